// MacroArc: drawing, geometry, transforms, outline and RS-274-X circle chain of the arc primitive.
#include "MacroArc.h"

#include <common/Saturate.h>
#include <apertory/IDCodeToLineInfo.h>
#include <base/Archive.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>

#include <algorithm>
#include <cmath>

#include "../draw/DrawScope.h"
#include "../draw/ScreenShape.h"

namespace {
// The direction from c to p in degrees, [0, 360), measured as the arc's three-point form does.
double DirectionOf(const POINT& c, const POINT& p) {
  // The arc cosine covers only 0 to 180 degrees, so points with a smaller y than the centre are
  // taken as 360 less the angle: straight towards negative y gives 90, then 270. Coinciding points
  // have no direction and count as 0, which also avoids dividing by zero.
  const double fLen = IMath::CalDispDouble(&p, &c);
  if (fLen == 0) return 0;
  // Clamped because rounding could push the quotient just past 1, where acos gives no number.
  const double fCos = std::clamp((static_cast<double>(p.x) - c.x) / fLen, -1.0, 1.0);
  double f = std::acos(fCos) * IMath::RAD_TO_DEG;
  if (p.y < c.y) f = 360 - f;
  return f;
}
}  // namespace

MacroArc::MacroArc(const POINT& centre, const POINT& start, const POINT& end, LONG nWidth,
                   int nExposure)
    : MacroPrimitive(centre, nExposure), m_nWidth(nWidth) {
  m_nRadius = IMath::CalDisp(&start, &centre);
  const double fStart = DirectionOf(centre, start);
  double fSweep = DirectionOf(centre, end) - fStart;
  // The sweep runs from start to end with rising angle, so a difference of 0 or less goes once
  // round: from 270 to 90 is -180, hence 180. Equal directions give a full circle. The end point's
  // distance from the centre is not used.
  if (fSweep <= 0) fSweep += 360;
  m_fStart = static_cast<float>(fStart);
  m_fSweep = static_cast<float>(fSweep);
}

bool MacroArc::IsOnArc(double fAngle) const {
  // An angle below the start is counted one turn on, for arcs that pass 0. With start 300 and
  // sweep 120, 30 becomes 390 and lies 90 along the arc; 90 becomes 450, 150 along, and is off it.
  const double f = fAngle >= m_fStart ? fAngle : fAngle + 360;
  return f - m_fStart <= m_fSweep;
}

POINT MacroArc::PointAt(double fAngle) const {
  const double fRad = fAngle * IMath::DEG_TO_RAD;
  return {IMath::Long(m_pos.x + m_nRadius * std::cos(fRad)),
          IMath::Long(m_pos.y + m_nRadius * std::sin(fRad))};
}

// Boxes the two end points, then moves a side out to the full radius wherever the arc crosses that
// axis direction. With radius 100 about the origin, start 45 and sweep 90, the ends reach y 71,
// but 90 degrees is on the arc and makes the bottom 100. Half the stroke width is added last.
void MacroArc::GetRect(RECT* pOut) const {
  const POINT a = PointAt(m_fStart), b = PointAt(static_cast<double>(m_fStart) + m_fSweep);
  RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (IsOnArc(0)) r.right = SatAdd(m_pos.x, m_nRadius);
  if (IsOnArc(90)) r.bottom = SatAdd(m_pos.y, m_nRadius);
  if (IsOnArc(180)) r.left = SatSub(m_pos.x, m_nRadius);
  if (IsOnArc(270)) r.top = SatSub(m_pos.y, m_nRadius);
  const LONG w = m_nWidth / 2;
  *pOut = {SatSub(r.left, w), SatSub(r.top, w), SatAdd(r.right, w), SatAdd(r.bottom, w)};
}

int MacroArc::HitTest(const POINT* pPoint) const {
  const LONG nReach = SatAdd(m_nRadius, m_nWidth / 2);
  // A cheap box test that turns away distant points before the square root and the arc tangent.
  if (pPoint->x < SatSub(m_pos.x, nReach) || pPoint->x > SatAdd(m_pos.x, nReach) ||
      pPoint->y < SatSub(m_pos.y, nReach) || pPoint->y > SatAdd(m_pos.y, nReach))
    return -1;
  const double d = std::fabs(m_nRadius - IMath::CalDispDouble(pPoint, &m_pos));
  if (d > m_nWidth / 2.0) return -1;
  // A full circle has no ends, so the direction need not be checked.
  if (m_fSweep != 360) {
    double f = std::atan2(static_cast<double>(pPoint->y) - m_pos.y,
                          static_cast<double>(pPoint->x) - m_pos.x) *
               IMath::RAD_TO_DEG;
    // atan2 yields -180 to 180, while IsOnArc expects 0 to 360.
    if (f < 0) f += 360;
    if (!IsOnArc(f)) return -1;
  }
  return IMath::Long(d);
}

BOOL MacroArc::IsSame(const MacroPrimitive* pOther) const {
  if (!MacroPrimitive::IsSame(pOther)) return FALSE;
  // The cast is unchecked and relies on the base comparison to have turned away other types.
  const auto* p = static_cast<const MacroArc*>(pOther);
  return p->m_fStart == m_fStart && p->m_fSweep == m_fSweep && p->m_nRadius == m_nRadius &&
         p->m_nWidth == m_nWidth;
}

void MacroArc::CopyFrom(const MacroPrimitive* pOther) { *this = *static_cast<const MacroArc*>(pOther); }

MacroPrimitive* MacroArc::Clone() const { return new MacroArc(*this); }

BOOL MacroArc::Serialize(CArchive& ar) {
  MacroPrimitive::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nRadius << m_fStart << m_fSweep << m_nWidth;
    return TRUE;
  }
  ar >> m_nRadius >> m_fStart >> m_fSweep >> m_nWidth;
  // Loading applies the same size check as AddPrimitive, so a negative radius or width fails the
  // load.
  return HasValidSizes();
}

bool MacroArc::HasValidSizes() const { return m_nRadius >= 0 && m_nWidth >= 0; }

BOOL MacroArc::ToLines(IDCodeToLineInfo* pSink) const {
  POINT centre = m_pos;
  pSink->AddArc(&centre, m_nRadius, m_fStart, m_fSweep, m_nWidth);
  return TRUE;
}

// A turned arc is still an arc: the start moves on, radius and sweep stay, and this class sets no
// replacement itself.
void MacroArc::Rotate(float fAngle, MacroPrimitive** ppReplacement) {
  MacroPrimitive::Rotate(fAngle, ppReplacement);
  m_fStart = AddAngleOnce(m_fStart, fAngle);
}

void MacroArc::Mirror(BOOL bMirrorX, BOOL bMirrorY) {
  MacroPrimitive::Mirror(bMirrorX, bMirrorY);
  m_fStart = MirrorAngle(m_fStart, bMirrorX, bMirrorY);
  // Mirroring in both axes is a half turn and keeps the direction. In one axis the mirrored start
  // is the far end, so the start steps back by the sweep: start 30, sweep 60 mirrored in x gives
  // 150, then 90, and the arc runs from 90 to 150.
  if ((bMirrorX != 0) != (bMirrorY != 0)) {
    m_fStart -= m_fSweep;
    if (m_fStart < 0) m_fStart += 360;
  }
}

void MacroArc::WriteAm(int nRotation, double fDivisor, CString* pOut) const {
  const POINT c = RotatedPosition(nRotation);
  const int e = ExposureFlag();
  const double w = m_nWidth / fDivisor;
  auto circleAt = [&](double fRad) {
    const double x = c.x + m_nRadius * std::cos(fRad), y = c.y + m_nRadius * std::sin(fRad);
    pOut->AppendFormat("1, %d, %.6f, %.6f, %.6f*\n", e, w, x / fDivisor, y / fDivisor);
  };
  const double fSweepRad = m_fSweep * IMath::DEG_TO_RAD;
  // In radians, so that neighbouring centres lie a quarter of the width apart along the arc.
  // Radius 1000 and width 100 give 0.025; a quarter circle of 1.5708 then takes 63 circles, plus
  // the one at the end.
  double fStep = static_cast<double>(m_nWidth) / (4.0 * m_nRadius);
  // A zero width gives 0, a zero radius infinity and both together no number; the negated
  // comparison catches the last case too.
  if (!(fStep > 0) || !std::isfinite(fStep)) fStep = fSweepRad > 0 ? fSweepRad : 1;
  if (fSweepRad / fStep >= MAX_AM_CIRCLES) fStep = fSweepRad / (MAX_AM_CIRCLES - 1);
  const int n = 1 + static_cast<int>(fSweepRad > 0 ? fSweepRad / fStep : 0);
  const double t0 = (nRotation + static_cast<double>(m_fStart)) * IMath::DEG_TO_RAD;
  for (int i = 0; i < n; ++i) circleAt(t0 + i * fStep);
  double fEnd = nRotation + static_cast<double>(m_fStart) + m_fSweep;
  if (fEnd >= 360) fEnd -= 360;
  // The steps seldom land exactly on the end, so a last circle is placed there.
  circleAt(fEnd * IMath::DEG_TO_RAD);
}

void MacroArc::Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                    int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  IZoom* pZoom = pContext->pZoom;
  const POINT c = ToScreen(m_pos, pOrigin, pContext, nAngle, bMirrorX, bMirrorY);
  // The points of the other primitives turn only by quarter angles; the arc follows them.
  const bool bQuarter = nAngle == 90 || nAngle == 180 || nAngle == 270;
  float fStart = m_fStart + (bQuarter ? static_cast<float>(nAngle) : 0.0f);
  if (fStart >= 360) fStart -= 360;
  float fSweep = m_fSweep;
  // Unlike Mirror, this keeps the mirrored start and negates the sweep, since AngleArc accepts a
  // negative one.
  if (bMirrorX) {
    fStart = 180 - fStart;
    if (fStart < 0) fStart += 360;
    fSweep = -fSweep;
  }
  if (bMirrorY) {
    fStart = 360 - fStart;
    if (fStart >= 360) fStart -= 360;
    fSweep = -fSweep;
  }
  CScreenShape::ArcToScreen(pZoom, &fStart, &fSweep);
  const LONG r = pZoom->LPtoDP(m_nRadius), w = pZoom->LPtoDP(m_nWidth);
  const double t = fStart * IMath::DEG_TO_RAD;
  // The y part is subtracted because device y grows downward. AngleArc first draws a line from the
  // current position to the arc's start, so the pen must already stand there.
  const POINT start{c.x + IMath::Long(r * std::cos(t)), c.y - IMath::Long(r * std::sin(t))};
  CPen pen(PS_SOLID, w, pContext->crColor);
  // Thin arcs and outline mode pass no pen of their own and leave the choice to the caller's.
  CDrawScope scope(pDC, (w > 1 && !pContext->bOutlineOnly) ? &pen : nullptr, nullptr);
  pDC->MoveTo(start);
  pDC->AngleArc(c.x, c.y, r, fStart, fSweep);
}
