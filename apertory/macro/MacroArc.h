// MacroArc: an arc stroke about the position (its centre), running counter-clockwise from the
// start angle by the sweep; a primitive of an aperture macro.
#pragma once

#include "MacroPrimitive.h"

class MacroArc : public MacroPrimitive {
public:
  /// Upper bound of the circles an arc is written as; a wider step is taken beyond it so that
  /// a hair-thin arc of a huge radius cannot produce an endless macro.
  static constexpr int MAX_AM_CIRCLES = 100000;

  MacroArc() = default;
  MacroArc(const POINT& centre, float fStart, float fSweep, LONG nRadius, LONG nWidth,
           int nExposure)
      : MacroPrimitive(centre, nExposure), m_nRadius(nRadius), m_fStart(fStart), m_fSweep(fSweep),
        m_nWidth(nWidth) {}
  /// The arc about the centre from the direction of the start point to that of the end point;
  /// the radius is the start point's distance.
  MacroArc(const POINT& centre, const POINT& start, const POINT& end, LONG nWidth, int nExposure);

  void Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext, int nAngle,
            BOOL bMirrorX, BOOL bMirrorY) const override;
  void GetRect(RECT* pOut) const override;
  int GetType() const override { return MACRO_ARC; }
  int HitTest(const POINT* pPoint) const override;
  BOOL IsSame(const MacroPrimitive* pOther) const override;
  void CopyFrom(const MacroPrimitive* pOther) override;
  MacroPrimitive* Clone() const override;
  BOOL Serialize(CArchive& ar) override;
  bool HasValidSizes() const override;
  BOOL ToLines(IDCodeToLineInfo* pSink) const override;
  void Rotate(float fAngle, MacroPrimitive** ppReplacement) override;
  /// Mirroring in one axis reverses the arc's direction, so the start moves to the other end.
  void Mirror(BOOL bMirrorX, BOOL bMirrorY) override;
  /// A chain of circles along the arc, a quarter of the width apart in angle terms.
  void WriteAm(int nRotation, double fDivisor, CString* pOut) const override;

  LONG GetRadius() const { return m_nRadius; }
  float GetStart() const { return m_fStart; }
  float GetSweep() const { return m_fSweep; }
  LONG GetWidth() const { return m_nWidth; }

private:
  /// Whether the direction fAngle (degrees, in [0, 360)) lies on the arc.
  bool IsOnArc(double fAngle) const;
  /// The point of the arc's middle circle in the direction fAngle (degrees).
  POINT PointAt(double fAngle) const;

  LONG m_nRadius = 0;
  float m_fStart = 0;
  float m_fSweep = 0;
  LONG m_nWidth = 0;
};
