// MacroLine: a stroke with round ends between two points, a primitive of an aperture macro; it
// keeps its own ends and leaves the position at the origin.
#pragma once

#include "MacroPrimitive.h"

class MacroLine : public MacroPrimitive {
public:
  MacroLine() = default;
  MacroLine(const POINT& from, const POINT& to, LONG nWidth, int nExposure)
      : MacroPrimitive(POINT{0, 0}, nExposure), m_from(from), m_to(to), m_nWidth(nWidth) {}

  void Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
            BOOL bMirrorX, BOOL bMirrorY) const override;
  void GetRect(RECT* pOut) const override;
  int GetType() const override { return MACRO_LINE; }
  /// The distance to the segment when within half the width.
  int HitTest(const POINT* pPoint) const override;
  BOOL IsSame(const MacroPrimitive* pOther) const override;
  void CopyFrom(const MacroPrimitive* pOther) override;
  MacroPrimitive* Clone() const override;
  BOOL Serialize(CArchive& ar) override;
  bool HasValidSizes() const override;
  BOOL ToLines(IDCodeToLineInfo* pSink) const override;
  /// Scales both ends; the width takes the factor of the axis the line runs closer to.
  void Scale(double fScaleX, double fScaleY) override;
  void Rotate(float fAngle, MacroPrimitive** ppReplacement) override;
  void Mirror(BOOL bMirrorX, BOOL bMirrorY) override;
  void Offset(const POINT* pDelta) override;
  /// A centre line between two circles, so that the stroke keeps its round ends.
  void WriteAm(int nRotation, double fDivisor, CString* pOut) const override;

  const POINT& GetFrom() const { return m_from; }
  const POINT& GetTo() const { return m_to; }
  LONG GetWidth() const { return m_nWidth; }

private:
  POINT m_from{0, 0};
  POINT m_to{0, 0};
  LONG m_nWidth = 0;
};
