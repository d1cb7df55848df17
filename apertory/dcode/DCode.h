// CDCode: one aperture (D-code) of a table: round, rectangle, rounded rectangle (oblong
// included), donut or macro, always kept in one canonical form.
#pragma once

#include <apertory/DCodeDrawContext.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <memory>

class CArchive;
class CDC;
class CDCodeMacro;
class IDCodeToLineInfo;

/// The stored kinds. Kind 2 is never stored: rounded rectangles and oblongs share kind 3.
enum DCodeKind : int {
  KIND_ROUND = 0,
  KIND_RECT = 1,
  KIND_ROUNDRECT = 3,
  KIND_DONUT = 4,
  KIND_MACRO = 5,
};

class CDCode {
public:
  CDCode();
  virtual ~CDCode();
  CDCode(const CDCode&) = delete;
  CDCode& operator=(const CDCode&) = delete;

  /// Destroys the aperture; a null object is ignored.
  static void Delete(CDCode* pDCode) { delete pDCode; }

  /// Width of the axis-parallel bounding box of the turned shape.
  virtual LONG GetExtentWidth() const;
  virtual LONG GetExtentHeight() const;
  /// The shape's word from the library's string table, or the macro's name.
  virtual void GetShapeName(CString* pOut) const;
  /// The bounding rectangle about the centre; a macro's extent (empty without primitives).
  virtual void GetExtent(RECT* pOut) const;
  virtual int GetShape() const;
  virtual float GetAngle() const { return m_fAngle; }
  /// Corner (rounded rectangle) or inner diameter (donut); 0 for other kinds.
  virtual LONG GetExtra() const;
  /// Sizes within the tolerance, the same angle, kind and extra; a macro is compared by raster
  /// when the tolerance is above 0, else primitive by primitive.
  virtual BOOL IsSame(const CDCode* pOther, int nTolerance) const;
  /// 0 when the point (relative to the centre) is inside, -1 outside.
  virtual int HitTest(const POINT* pPoint) const;

  // Setting a shape first discards any macro definition. FALSE (and no change) for negative
  // sizes and for a donut whose inner diameter is not below the outer one.
  virtual BOOL SetRound(LONG nDiameter);
  virtual BOOL SetRect(LONG nWidth, LONG nHeight, float fAngle);
  virtual BOOL SetDonut(LONG nOuter, LONG nInner);
  virtual BOOL SetOblong(LONG nWidth, LONG nHeight, float fAngle);
  virtual BOOL SetRoundRect(LONG nWidth, LONG nHeight, LONG nCorner, float fAngle);
  /// Becomes an empty macro of that name.
  virtual BOOL SetMacro(LPCSTR pszName);

  // Macro additions (see CDCodeMacro): the new primitive's index, -1 when not a macro. The
  // sizes follow the macro's extent.
  virtual int MacroAddCircle(const POINT* pPos, LONG nDiameter, int nExposure);
  virtual int MacroAddRect(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                           int nExposure);
  virtual int MacroAddRoundRect(const POINT* pPos, LONG nWidth, LONG nHeight, LONG nCorner,
                                float fAngle, int nExposure);
  virtual int MacroAddOblong(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                             int nExposure);
  virtual int MacroAddPolygon(const POINT* pPoints, int nCount, int nExposure);
  virtual int MacroAddMoire(const POINT* pPos, LONG nDiameter, LONG nRingThickness, LONG nGap,
                            int nMaxRings, LONG nCrosshairLength, LONG nCrosshairThickness,
                            float fAngle, int nExposure);
  virtual int MacroAddThermal(const POINT* pPos, LONG nOuter, LONG nInner, LONG nGap,
                              float fAngle, int nExposure);
  virtual int MacroAddLine(const POINT* pFrom, const POINT* pTo, LONG nWidth, int nExposure);
  virtual int MacroAddArc(const POINT* pCentre, float fStart, float fSweep, LONG nRadius,
                          LONG nWidth, int nExposure);
  virtual int MacroAddArc3(const POINT* pCentre, const POINT* pStart, const POINT* pEnd,
                           LONG nWidth, int nExposure);
  /// Adds another aperture's shape as primitives at pPos.
  virtual int MacroAddDCode(const POINT* pPos, const CDCode* pSource, int nExposure);
  /// TRUE for a macro with at least one primitive.
  virtual BOOL HasPrimitives() const;

  virtual BOOL Rotate(float fAngle);
  virtual BOOL Mirror(BOOL bMirrorX, BOOL bMirrorY);
  /// Moves a macro's primitives; other kinds are not moved.
  virtual BOOL Offset(const POINT* pDelta);
  /// Draws the aperture centred at pCentre (board units), turned by nAngle plus its own angle
  /// and mirrored, with the pen and brush the caller selected (filled shapes drawn with a wide
  /// pen take the context's colour). A shape less than a pixel across becomes a line or a pixel.
  virtual void Draw(CDC* pDC, const POINT* pCentre, const DCodeDrawContext* pContext, int nAngle,
                    BOOL bMirrorX, BOOL bMirrorY) const;
  /// Deep copy, the macro definition included.
  virtual void CopyFrom(const CDCode* pSource);
  /// Sizes, kind, angle, then the extra or the macro record; the flag is not stored. Storing a
  /// macro without a definition fails before anything is written. A load fails (FALSE, the
  /// aperture unchanged) on an unknown kind, a negative size or a bad macro record.
  virtual BOOL Serialize(CArchive& ar);
  /// The outline as strokes, arcs and polygons; FALSE for an unknown kind or a macro without
  /// any outline.
  virtual BOOL ToLines(IDCodeToLineInfo* pSink) const;
  /// Grows (or shrinks) by nDelta; FALSE and no change when a size would vanish.
  virtual BOOL Inflate(LONG nDelta);
  /// The RS-274-X definition of nDCode turned by nRotation (nUnit 1 mm, else inch). Shapes
  /// the standard apertures cannot express become macros "M_<*pMacroCounter>".
  virtual void GetRs274xText(int nDCode, int nRotation, int nUnit, int* pMacroCounter,
                             CString* pOut) const;
  virtual BOOL IsRound() const { return m_nKind == KIND_ROUND; }
  /// The compact size text in a display unit (0 inch, 1 mm, 2 mil).
  virtual void GetSymbolName(int nUnit, CString* pOut) const;
  virtual int GetFlag() const { return m_byFlag; }
  virtual void SetFlag(int nValue) { m_byFlag = static_cast<BYTE>(nValue); }
  /// Renames the macro; no effect on other kinds.
  virtual void SetMacroName(LPCSTR pszName);

  int GetKind() const { return m_nKind; }
  LONG GetWidth() const { return m_nWidth; }
  LONG GetHeight() const { return m_nHeight; }
  const CDCodeMacro* GetMacro() const { return m_pMacro.get(); }

private:
  void DiscardMacro();
  void NormaliseKind();
  void NormaliseAngle();
  /// Sizes from the macro's extent after a change of the macro.
  void SizeFromMacro();
  /// Forwards a macro addition and keeps the sizes in step.
  template <class F>
  int AddToMacro(F add);
  /// The length written as value / scale for the size names.
  static CString SizeText(LONG nValue, int nUnit);
  BOOL IsOblong() const;
  void RectToLines(IDCodeToLineInfo* pSink, LONG nWidth, LONG nHeight) const;
  /// The drawing angle in [0, 360): the caller's plus the aperture's, then mirrored.
  int DrawingAngle(int nAngle, BOOL bMirrorX, BOOL bMirrorY) const;
  void DrawRect(CDC* pDC, const RECT& box, int nAngle, const DCodeDrawContext* pContext) const;
  void DrawRoundRect(CDC* pDC, const RECT& box, int nAngle,
                     const DCodeDrawContext* pContext) const;
  void DrawDonut(CDC* pDC, const RECT& box, const DCodeDrawContext* pContext) const;

  LONG m_nWidth = 0;
  LONG m_nHeight = 0;
  int m_nKind = KIND_ROUND;
  LONG m_nExtra = 0;
  std::unique_ptr<CDCodeMacro> m_pMacro;
  float m_fAngle = 0;
  BYTE m_byFlag = 0;
};
