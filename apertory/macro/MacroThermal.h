// MacroThermal: a thermal-relief primitive of an aperture macro: a ring cut by two gaps
// crossing at its centre, turned by its own angle.
#pragma once

#include "MacroPrimitive.h"

class MacroThermal : public MacroPrimitive {
public:
  MacroThermal() = default;
  MacroThermal(const POINT& pos, LONG nOuter, LONG nInner, LONG nGap, float fAngle, int nExposure)
      : MacroPrimitive(pos, nExposure), m_nOuter(nOuter), m_nInner(nInner), m_nGap(nGap),
        m_fAngle(fAngle) {}

  void Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
            BOOL bMirrorX, BOOL bMirrorY) const override;
  void GetRect(RECT* pOut) const override;
  int GetType() const override { return MACRO_THERMAL; }
  /// Inside the ring; the gaps are not excluded. The result is the distance from the ring's
  /// middle circle.
  int HitTest(const POINT* pPoint) const override;
  BOOL IsSame(const MacroPrimitive* pOther) const override;
  void CopyFrom(const MacroPrimitive* pOther) override;
  MacroPrimitive* Clone() const override;
  BOOL Serialize(CArchive& ar) override;
  bool HasValidSizes() const override;
  /// A thermal has no outline for the line conversion.
  BOOL ToLines(IDCodeToLineInfo* pSink) const override;
  void Rotate(float fAngle, MacroPrimitive** ppReplacement) override;
  void Mirror(BOOL bMirrorX, BOOL bMirrorY) override;
  void WriteAm(int nRotation, double fDivisor, CString* pOut) const override;

  LONG GetOuter() const { return m_nOuter; }
  LONG GetInner() const { return m_nInner; }
  LONG GetGap() const { return m_nGap; }
  float GetAngle() const { return m_fAngle; }

private:
  LONG m_nOuter = 0;
  LONG m_nInner = 0;
  LONG m_nGap = 0;
  float m_fAngle = 0;
};
