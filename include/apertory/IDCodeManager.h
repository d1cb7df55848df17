// IDCodeManager: the aperture (D-code) table of one graphic or test layer. Numbers run from 10
// to 99999; features refer to apertures only by their number in their own layer's table.
#pragma once

#include <apertory/DCodeDrawContext.h>
#include <apertory/IDCodeToLineInfo.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include "ApertoryExport.h"

class CArchive;
class CDC;

class IDCodeManager {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  // Plain apertures. Each is inserted at nDCode (10..99999, replacing what was there), or with
  // -1 at the first equal aperture under nTolerance, else at the first free number. The result
  // is the number, or -1 when the number or the shape is refused (sizes must be positive).
  virtual int AddCircle(LONG nDiameter, int nDCode, int nTolerance) = 0;
  virtual int AddDonut(LONG nOuter, LONG nInner, int nDCode, int nTolerance) = 0;
  virtual int AddRect(LONG nWidth, LONG nHeight, float fAngle, int nDCode, int nTolerance) = 0;
  virtual int AddOblong(LONG nWidth, LONG nHeight, float fAngle, int nDCode, int nTolerance) = 0;
  /// A corner of 0 means half the shorter side.
  virtual int AddRoundRect(LONG nWidth, LONG nHeight, float fAngle, int nDCode, LONG nCorner,
                           int nTolerance) = 0;

  // Macro apertures: BeginMacro starts one (discarding an unfinished one), the MacroAdd
  // operations add primitives about the aperture's centre (index of the primitive, -1 when no
  // macro is being built), EndMacro inserts it like a plain aperture. With a tolerance above 0
  // a plain aperture that covers the same area is inserted instead. An empty macro is dropped.
  virtual BOOL BeginMacro(LPCSTR pszName) = 0;
  virtual int EndMacro(int nDCode, int nTolerance) = 0;
  virtual int MacroAddCircle(const POINT* pPos, LONG nDiameter, int nExposure) = 0;
  virtual int MacroAddRect(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                           int nExposure) = 0;
  virtual int MacroAddRoundRect(const POINT* pPos, LONG nWidth, LONG nHeight, LONG nCorner,
                                float fAngle, int nExposure) = 0;
  virtual int MacroAddOblong(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                             int nExposure) = 0;
  virtual int MacroAddDonut(const POINT* pPos, LONG nOuter, LONG nInner, int nExposure) = 0;
  virtual int MacroAddPolygon(const POINT* pPoints, int nCount, int nExposure) = 0;
  virtual int MacroAddMoire(const POINT* pPos, LONG nDiameter, LONG nRingThickness, LONG nGap,
                            int nMaxRings, LONG nCrosshairLength, LONG nCrosshairThickness,
                            double fAngle, int nExposure) = 0;
  virtual int MacroAddThermal(const POINT* pPos, LONG nOuter, LONG nInner, LONG nGap,
                              double fAngle, int nExposure) = 0;
  virtual int MacroAddLine(const POINT* pFrom, const POINT* pTo, LONG nWidth, int nExposure) = 0;
  virtual int MacroAddArc(const POINT* pCentre, float fStart, float fSweep, LONG nRadius,
                          LONG nWidth, int nExposure) = 0;
  virtual int MacroAddArc3(const POINT* pCentre, const POINT* pStart, const POINT* pEnd,
                           LONG nWidth, int nExposure) = 0;
  /// Adds aperture nSourceDCode of another table at pPos.
  virtual int MacroAddDCode(const POINT* pPos, IDCodeManager* pSource, int nSourceDCode,
                            int nExposure) = 0;

  /// Fills every output that is not null: bounding-box width and height of the turned shape,
  /// shape code (DCodeShape), extent about the centre, corner or inner diameter, angle. FALSE
  /// when the number is not defined.
  virtual BOOL GetDCodeInfo(int nDCode, LONG* pWidth, LONG* pHeight, int* pShape, RECT* pExtent,
                            LONG* pExtra, float* pAngle) = 0;
  /// The shape word or the macro's name.
  virtual BOOL GetDCodeName(int nDCode, CString* pOut) = 0;
  /// One more than the highest number ever placed.
  virtual int GetDCodeCount() = 0;
  /// The extent of the aperture turned by nAngle degrees.
  virtual BOOL GetRotatedExtent(int nDCode, int nAngle, RECT* pOut) = 0;
  /// The RS-274-X definition (nUnit 1 millimetres, else inches). *pMacroCounter numbers the
  /// macros generated for shapes the standard apertures cannot express; the caller keeps it
  /// across one output file. Empty for an undefined number.
  virtual void GetRs274xText(int nDCode, int nRotation, int nUnit, int* pMacroCounter,
                             CString* pOut) = 0;
  /// 0 when the point (relative to the aperture's centre) is inside, else -1.
  virtual int HitTest(const POINT* pPoint, int nDCode) = 0;
  virtual BOOL IsDCodeDefined(int nDCode) = 0;
  virtual BOOL IsSameDCodeAs(int nDCode, IDCodeManager* pOther, int nOtherDCode,
                             int nTolerance) = 0;
  virtual BOOL IsSameDCode(int nDCode, int nDCode2, int nTolerance) = 0;
  /// TRUE for a round aperture and for an undefined number.
  virtual BOOL IsRoundDCode(int nDCode) = 0;
  /// The number of the aperture turned (mirrored), added when the table has no equal one; -1
  /// when nDCode is not defined.
  virtual int GetRotatedDCode(int nDCode, float fAngle) = 0;
  virtual int GetMirroredDCode(int nDCode, BOOL bMirrorX, BOOL bMirrorY) = 0;
  /// With nDCode -1 the whole table becomes a copy of the source (result -1); otherwise the
  /// source's aperture is inserted at the same number (bKeepNumber) or as a new one.
  virtual int CopyFrom(IDCodeManager* pSource, int nDCode, BOOL bKeepNumber, int nTolerance) = 0;
  virtual BOOL DeleteDCode(int nDCode) = 0;
  /// Opens the aperture editor for nDCode, or for a new aperture with -1, in the display unit
  /// nUnit (0 inch, 1 mm, 2 mil). TRUE when the user confirmed a change.
  virtual BOOL EditDCode(int nDCode, int nUnit, int* pApplyToSeveralLayers) = 0;
  /// With -1 every aperture grows in place (those that would vanish are deleted) and the result
  /// is -1; otherwise the number of a grown copy.
  virtual int InflateDCode(LONG nDelta, int nDCode) = 0;
  virtual void DCodeToLines(int nDCode, IDCodeToLineInfo* pSink) = 0;
  virtual void DrawDCode(CDC* pDC, const POINT* pPos, int nDCode,
                         const DCodeDrawContext* pContext, int nAngle, BOOL bMirrorX,
                         BOOL bMirrorY) = 0;
  /// Stores or loads the whole table; FALSE when a record cannot be written or is refused. An
  /// archive exception (data ending early) reaches the caller; a failed load leaves the table as
  /// it was, and CLoadError says which aperture was being read.
  virtual BOOL Serialize(CArchive& ar) = 0;
  /// The compact size text ("r10.0", "rect10.0x5.0") in the unit.
  virtual BOOL GetSymbolName(int nDCode, int nUnit, CString* pOut) = 0;
  virtual int GetDCodeFlag(int nDCode) = 0;
  virtual void SetDCodeFlag(int nDCode, int nValue) = 0;
  /// Gives every macro a name no lower-numbered macro has.
  virtual void MakeMacroNamesUnique() = 0;
  virtual void OffsetMacro(int nDCode, const POINT* pDelta) = 0;

  virtual ~IDCodeManager() = default;
};

/// A new, empty table (count 1); null when memory runs out. The caller releases it.
APERTORY_API IDCodeManager* CreateIDCodeManager();
