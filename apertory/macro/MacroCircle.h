// MacroCircle: a filled circle primitive of an aperture macro.
#pragma once

#include "MacroPrimitive.h"

// Describes a filled disc by one diameter on top of the exposure and position held by the base
// class. It adds no Rotate, Mirror or Offset of its own, because a disc looks the same turned or
// mirrored and only its centre has to move, which the base versions do.
class MacroCircle : public MacroPrimitive {
public:
  MacroCircle() = default;
  MacroCircle(const POINT& pos, LONG nDiameter, int nExposure)
      : MacroPrimitive(pos, nExposure), m_nDiameter(nDiameter) {}

  void Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
            BOOL bMirrorX, BOOL bMirrorY) const override;
  void GetRect(RECT* pOut) const override;
  int GetType() const override { return MACRO_CIRCLE; }
  int HitTest(const POINT* pPoint) const override;
  BOOL IsSame(const MacroPrimitive* pOther) const override;
  void CopyFrom(const MacroPrimitive* pOther) override;
  MacroPrimitive* Clone() const override;
  BOOL Serialize(CArchive& ar) override;
  bool HasValidSizes() const override;
  BOOL ToLines(IDCodeToLineInfo* pSink) const override;
  void WriteAm(int nRotation, double fDivisor, CString* pOut) const override;

  LONG GetDiameter() const { return m_nDiameter; }

private:
  LONG m_nDiameter = 0;
};
