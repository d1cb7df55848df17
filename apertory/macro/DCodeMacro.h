// CDCodeMacro: the definition a macro aperture owns: a name, the primitives in drawing order and
// their united extent.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <common/BoardUnits.h>

#include <memory>
#include <vector>

#include "MacroPrimitive.h"

class CArchive;
class CDC;
class CDCode;
struct DCodeDrawContext;

class CDCodeMacro {
public:
  explicit CDCodeMacro(const char* pszName = "");
  virtual ~CDCodeMacro();
  CDCodeMacro(const CDCodeMacro&) = delete;
  CDCodeMacro& operator=(const CDCodeMacro&) = delete;

  // Additions return the new primitive's index (the last one's when several are added), -1
  // when nothing could be added. Each grows the extent.
  int AddCircle(const POINT* pPos, LONG nDiameter, int nExposure);
  /// An axis-parallel rectangle, or with a non-zero angle an outline of its turned corners.
  int AddRect(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle, int nExposure);
  /// Four corner circles and two rectangles.
  int AddRoundRect(const POINT* pPos, LONG nWidth, LONG nHeight, LONG nCorner, float fAngle,
                   int nExposure);
  /// One round-ended line along the long axis.
  int AddOblong(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle, int nExposure);
  int AddPolygon(const POINT* pPoints, int nCount, int nExposure);
  int AddMoire(const POINT* pPos, LONG nDiameter, LONG nRingThickness, LONG nGap, int nMaxRings,
               LONG nCrosshairLength, LONG nCrosshairThickness, float fAngle, int nExposure);
  int AddThermal(const POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, float fAngle,
                 int nExposure);
  int AddLine(const POINT* pFrom, const POINT* pTo, LONG nWidth, int nExposure);
  int AddArc(const POINT* pCentre, float fStart, float fSweep, LONG nRadius, LONG nWidth,
             int nExposure);
  int AddArc3(const POINT* pCentre, const POINT* pStart, const POINT* pEnd, LONG nWidth,
              int nExposure);
  /// Clones of the source's primitives moved by pPos; exposure 0 inverts each clone's
  /// polarity.
  int AddMacro(const POINT* pPos, const CDCodeMacro* pSource, int nExposure);
  /// Appends a primitive (taking ownership) and grows the extent; its index.
  int AddPrimitive(MacroPrimitive* pPrimitive);

  void GetExtent(RECT* pOut) const { *pOut = m_extent; }
  /// Width and height of the extent; 0 for a macro without primitives.
  LONG GetExtentWidth() const;
  LONG GetExtentHeight() const;
  void RecalcExtent();

  /// "%AM" with the name, one line per primitive, the closing "%", then the aperture definition
  /// of nDCode; empty for a macro without primitives.
  void WriteRs274x(int nDCode, int nRotation, double fDivisor, CString* pOut) const;
  /// Draws the primitives in order about pOrigin. With a clear primitive in filled mode the
  /// macro is drawn through an off-screen bitmap whose background stays transparent, so that
  /// clear primitives cut the macro's dark ones and nothing beneath the aperture.
  void Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
            BOOL bMirrorX, BOOL bMirrorY) const;
  /// 0 when a dark primitive holds the point, else -1; clear primitives do not cut holes here.
  int HitTest(const POINT* pPoint) const;
  /// Each primitive's polarity then its outline; TRUE when any primitive had one.
  BOOL ToLines(IDCodeToLineInfo* pSink) const;
  /// Grows the extent by nDelta in width and height, scaling every primitive; FALSE (and no
  /// change) when the extent would vanish.
  BOOL Scale(LONG nDelta);
  void Rotate(float fAngle);
  void Mirror(BOOL bMirrorX, BOOL bMirrorY);
  void Offset(const POINT* pDelta);
  BOOL HasClearPrimitive() const;
  /// Same primitives in the same order; names are not compared.
  BOOL IsSameAs(const CDCodeMacro* pOther) const;
  /// Whether this macro and another aperture cover the same area: both are drawn on 8-bit
  /// rasters of 25 board units per pixel, and they differ only where a differing pixel has
  /// four differing neighbours (edges one or two pixels apart are tolerated). FALSE when the
  /// raster would exceed a million pixels or cannot be made.
  BOOL IsSameByRaster(const CDCode* pOther) const;
  /// Name, extent and a clone of every primitive.
  void CopyFrom(const CDCodeMacro* pSource);
  /// Name, extent as stored, count, then each primitive's type code and record. A load fails
  /// (FALSE) at a negative count, an unknown type code or a bad primitive record.
  BOOL Serialize(CArchive& ar);
  /// A new empty primitive of a stored type code; null for an unknown code.
  static MacroPrimitive* CreatePrimitive(int nType);

  const CString& GetName() const { return m_sName; }
  void SetName(const char* pszName) { m_sName = pszName; }
  int GetPrimitiveCount() const { return static_cast<int>(m_primitives.size()); }
  const MacroPrimitive* GetPrimitive(int i) const { return m_primitives[i].get(); }

private:
  void GrowExtent(const RECT& r);
  /// The extent as the primitives are drawn: turned by a quarter drawing angle, then mirrored.
  RECT DrawnExtent(int nAngle, BOOL bMirrorX, BOOL bMirrorY) const;
  void DrawThroughBitmap(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                         int nAngle, BOOL bMirrorX, BOOL bMirrorY) const;
  /// Dark primitives (every primitive in outline mode) with the selected pen and brush, clear
  /// ones in the background colour.
  void DrawPrimitives(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                      int nAngle, BOOL bMirrorX, BOOL bMirrorY, COLORREF crBackground) const;

  CString m_sName;
  /// Without primitives the empty extent, which the first primitive's rectangle replaces.
  RECT m_extent = BOARD_EMPTY_EXTENT;
  std::vector<std::unique_ptr<MacroPrimitive>> m_primitives;
};
