// MacroOutline: a filled polygon primitive of an aperture macro; it keeps its own points and
// leaves the position at the origin.
#pragma once

#include <vector>

#include "MacroPrimitive.h"

class MacroOutline : public MacroPrimitive {
public:
  /// Above this many points the point test gives up and reports a miss.
  static constexpr int MAX_HIT_POINTS = 1000;

  MacroOutline() = default;
  /// Copies the points.
  MacroOutline(const POINT* pPoints, int nCount, int nExposure);

  void Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
            BOOL bMirrorX, BOOL bMirrorY) const override;
  void GetRect(RECT* pOut) const override;
  int GetType() const override { return MACRO_OUTLINE; }
  int HitTest(const POINT* pPoint) const override;
  /// Same count and every point within 10 board units in x and in y.
  BOOL IsSame(const MacroPrimitive* pOther) const override;
  void CopyFrom(const MacroPrimitive* pOther) override;
  MacroPrimitive* Clone() const override;
  BOOL Serialize(CArchive& ar) override;
  bool HasValidSizes() const override;
  BOOL ToLines(IDCodeToLineInfo* pSink) const override;
  void Scale(double fScaleX, double fScaleY) override;
  void Rotate(float fAngle, MacroPrimitive** ppReplacement) override;
  void Mirror(BOOL bMirrorX, BOOL bMirrorY) override;
  void Offset(const POINT* pDelta) override;
  void WriteAm(int nRotation, double fDivisor, CString* pOut) const override;

  const std::vector<POINT>& GetPoints() const { return m_points; }

private:
  std::vector<POINT> m_points;
};
