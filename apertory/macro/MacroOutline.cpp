// MacroOutline: drawing, geometry, point test, outline and RS-274-X line of the polygon primitive.
#include "MacroOutline.h"

#include <apertory/IDCodeToLineInfo.h>
#include <base/Archive.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <gdi/DC.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Keeps a polygon as a list of points about the macro's origin and derives its box, hit test, text
// and drawing from that list. The closing edge is implied rather than added to the list: HitTest
// wraps around to the first point, while WriteAm and Draw repeat it at the end. The transforms
// change the points and leave the inherited position alone. The constructor needs nCount readable
// points at pPoints.
MacroOutline::MacroOutline(const POINT* pPoints, int nCount, int nExposure)
    : MacroPrimitive(POINT{0, 0}, nExposure), m_points(pPoints, pPoints + nCount) {}

void MacroOutline::GetRect(RECT* pOut) const {
  if (m_points.empty()) {
    *pOut = {0, 0, 0, 0};
    return;
  }
  // Starts at the first point; starting from zeros would pull the origin into the box of a polygon
  // that lies away from it.
  RECT r{m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
  for (const POINT& p : m_points) IMath::RectOrPt(&r, &p);
  *pOut = r;
}

// Non-zero winding rule, as the polygon region of the outline fills it.
int MacroOutline::HitTest(const POINT* pPoint) const {
  const int n = static_cast<int>(m_points.size());
  if (n < 3 || n > MAX_HIT_POINTS) return -1;
  int nWinding = 0;
  const double px = pPoint->x, py = pPoint->y;
  for (int i = 0; i < n; ++i) {
    const POINT& a = m_points[i];
    const POINT& b = m_points[(i + 1) % n];
    // The sign tells on which side of the edge the point lies. Doubles keep the products of large
    // coordinates from overflowing an integer.
    const double cross = (static_cast<double>(b.x) - a.x) * (py - a.y) - (px - a.x) * (static_cast<double>(b.y) - a.y);
    // An edge counts only if it starts at or below py and ends above it, or the reverse, so a
    // corner shared by two edges is not counted twice. In the square (0, 0), (10, 0), (10, 10),
    // (0, 10), the point (5, 5) gets +1 from the right side (cross = 50) and nothing from the
    // left, so it is inside.
    if (a.y <= py) {
      if (b.y > py && cross > 0) ++nWinding;
    } else if (b.y <= py && cross < 0) {
      --nWinding;
    }
  }
  if (nWinding == 0) return -1;
  // The distance is measured to the inherited position, not to the polygon's centre or edge.
  return IMath::CalDisp(pPoint, &m_pos);
}

BOOL MacroOutline::IsSame(const MacroPrimitive* pOther) const {
  if (!MacroPrimitive::IsSame(pOther)) return FALSE;
  const auto& other = static_cast<const MacroOutline*>(pOther)->m_points;
  if (other.size() != m_points.size()) return FALSE;
  for (size_t i = 0; i < m_points.size(); ++i) {
    // Points are paired by index, so the same polygon starting at another corner is different. A
    // gap of 10 still matches, 11 does not.
    if (std::labs(static_cast<long>(other[i].x) - m_points[i].x) > 10) return FALSE;
    if (std::labs(static_cast<long>(other[i].y) - m_points[i].y) > 10) return FALSE;
  }
  return TRUE;
}

void MacroOutline::CopyFrom(const MacroPrimitive* pOther) {
  MacroPrimitive::CopyFrom(pOther);
  m_points = static_cast<const MacroOutline*>(pOther)->m_points;
}

MacroPrimitive* MacroOutline::Clone() const { return new MacroOutline(*this); }

// The points are read one by one, so that a count larger than the record holds ends in the
// archive's end-of-data error rather than in a giant allocation.
BOOL MacroOutline::Serialize(CArchive& ar) {
  MacroPrimitive::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<int>(m_points.size());
    for (const POINT& p : m_points) ar << p.x << p.y;
    return TRUE;
  }
  int nCount = 0;
  ar >> nCount;
  // A refused count leaves the old points in place, though exposure and position are already
  // replaced.
  if (nCount <= 0) return FALSE;
  // Loading into an outline that has points would otherwise append to them.
  m_points.clear();
  for (int i = 0; i < nCount; ++i) {
    POINT p;
    ar >> p.x >> p.y;
    m_points.push_back(p);
  }
  return TRUE;
}

// An empty outline would be stored with count 0, which Serialize refuses to load.
bool MacroOutline::HasValidSizes() const { return !m_points.empty(); }

BOOL MacroOutline::ToLines(IDCodeToLineInfo* pSink) const {
  std::vector<POINT> points = m_points;
  pSink->AddPoly(points.data(), static_cast<int>(points.size()));
  return TRUE;
}

void MacroOutline::Scale(double fScaleX, double fScaleY) {
  for (POINT& p : m_points) {
    p.x = IMath::Long(p.x * fScaleX);
    p.y = IMath::Long(p.y * fScaleY);
  }
}

void MacroOutline::Rotate(float fAngle, MacroPrimitive** /*ppReplacement*/) {
  const double fRad = fAngle * IMath::DEG_TO_RAD;
  const double fCos = std::cos(fRad), fSin = std::sin(fRad);
  // Sine and cosine are worked out once for the whole list. The replacement pointer is not used,
  // so MacroRect::Rotate can pass null.
  for (POINT& p : m_points) IMath::Rotate(&p, fCos, fSin);
}

void MacroOutline::Mirror(BOOL bMirrorX, BOOL bMirrorY) {
  for (POINT& p : m_points) {
    if (bMirrorX) p.x = SatNeg(p.x);
    if (bMirrorY) p.y = SatNeg(p.y);
  }
}

void MacroOutline::Offset(const POINT* pDelta) {
  for (POINT& p : m_points) {
    p.x = SatAdd(p.x, pDelta->x);
    p.y = SatAdd(p.y, pDelta->y);
  }
}

void MacroOutline::WriteAm(int nRotation, double fDivisor, CString* pOut) const {
  if (m_points.empty()) return;
  // The count leaves out the repeated first point: a triangle writes 3, followed by four
  // coordinate pairs.
  pOut->AppendFormat("4, %d, %d,", ExposureFlag(), static_cast<int>(m_points.size()));
  for (const POINT& p : m_points) {
    const POINT q = RotatedPoint(p, nRotation);
    pOut->AppendFormat(" %.6f, %.6f,", q.x / fDivisor, q.y / fDivisor);
  }
  const POINT first = RotatedPoint(m_points[0], nRotation);
  pOut->AppendFormat(" %.6f, %.6f*\n", first.x / fDivisor, first.y / fDivisor);
}

void MacroOutline::Draw(CDC* pDC, const POINT* pOrigin, const DCodeDrawContext* pContext,
                        int nAngle, BOOL bMirrorX, BOOL bMirrorY) const {
  if (m_points.empty()) return;
  std::vector<POINT> screen;
  screen.reserve(m_points.size() + 1);
  for (const POINT& p : m_points)
    screen.push_back(ToScreen(p, pOrigin, pContext, nAngle, bMirrorX, bMirrorY));
  screen.push_back(screen.front());
  pDC->Polygon(screen.data(), static_cast<int>(screen.size()));
}
