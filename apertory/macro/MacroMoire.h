// MacroMoire: a moire primitive of an aperture macro: concentric rings and a crosshair turned
// by its own angle.
#pragma once

#include "MacroPrimitive.h"

class MacroMoire : public MacroPrimitive {
public:
  MacroMoire() = default;
  MacroMoire(const POINT& pos, LONG nDiameter, LONG nRingThickness, LONG nGap, int nMaxRings,
             LONG nCrosshairLength, LONG nCrosshairThickness, float fAngle, int nExposure)
      : MacroPrimitive(pos, nExposure), m_nDiameter(nDiameter), m_nRingThickness(nRingThickness),
        m_nGap(nGap), m_nMaxRings(nMaxRings), m_nCrosshairLength(nCrosshairLength),
        m_nCrosshairThickness(nCrosshairThickness), m_fAngle(fAngle) {}

  void Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
            BOOL bMirrorX, BOOL bMirrorY) const override;
  void GetRect(RECT* pOut) const override;
  int GetType() const override { return MACRO_MOIRE; }
  int HitTest(const POINT* pPoint) const override;
  BOOL IsSame(const MacroPrimitive* pOther) const override;
  void CopyFrom(const MacroPrimitive* pOther) override;
  MacroPrimitive* Clone() const override;
  BOOL Serialize(CArchive& ar) override;
  bool HasValidSizes() const override;
  /// A moire has no outline for the line conversion.
  BOOL ToLines(IDCodeToLineInfo* pSink) const override;
  void Rotate(float fAngle, MacroPrimitive** ppReplacement) override;
  void Mirror(BOOL bMirrorX, BOOL bMirrorY) override;
  void WriteAm(int nRotation, double fDivisor, CString* pOut) const override;

  LONG GetDiameter() const { return m_nDiameter; }
  float GetAngle() const { return m_fAngle; }

private:
  /// The box of a crosshair bar of the given along and across lengths turned by the angle.
  void AddBarBox(RECT* pRect, LONG nAlong, LONG nAcross) const;
  void DrawBar(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
               BOOL bMirrorX, BOOL bMirrorY, float fAngle) const;

  LONG m_nDiameter = 0;
  LONG m_nRingThickness = 0;
  LONG m_nGap = 0;
  int m_nMaxRings = 0;
  LONG m_nCrosshairLength = 0;
  LONG m_nCrosshairThickness = 0;
  float m_fAngle = 0;
};
