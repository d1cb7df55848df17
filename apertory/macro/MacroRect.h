// MacroRect: an axis-parallel filled rectangle primitive (a centre line) of an aperture macro.
#pragma once

#include "MacroPrimitive.h"

class MacroRect : public MacroPrimitive {
public:
  MacroRect() = default;
  MacroRect(const POINT& pos, LONG nWidth, LONG nHeight, int nExposure)
      : MacroPrimitive(pos, nExposure), m_nWidth(nWidth), m_nHeight(nHeight) {}

  void Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
            BOOL bMirrorX, BOOL bMirrorY) const override;
  void GetRect(RECT* pOut) const override;
  int GetType() const override { return MACRO_RECT; }
  int HitTest(const POINT* pPoint) const override;
  BOOL IsSame(const MacroPrimitive* pOther) const override;
  void CopyFrom(const MacroPrimitive* pOther) override;
  MacroPrimitive* Clone() const override;
  BOOL Serialize(CArchive& ar) override;
  bool HasValidSizes() const override;
  BOOL ToLines(IDCodeToLineInfo* pSink) const override;
  void Scale(double fScaleX, double fScaleY) override;
  /// Quarter turns keep a rectangle; any other angle replaces it by an outline of its corners.
  void Rotate(float fAngle, MacroPrimitive** ppReplacement) override;
  void WriteAm(int nRotation, double fDivisor, CString* pOut) const override;

  LONG GetWidth() const { return m_nWidth; }
  LONG GetHeight() const { return m_nHeight; }

private:
  LONG m_nWidth = 0;
  LONG m_nHeight = 0;
};
