// The polygon offset engine of IMath::InflatePoly.
#include "PolyOffset.h"

#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "SamePoint.h"

namespace {

// Separates the rings in the output, so code that walks the points must skip it, as the d < 0 pass
// in Run does.
constexpr POINT kPenUp{IMath::PEN_UP, IMath::PEN_UP};

// Direction angle in [0, 2*pi) of (vx, vy), with the system's pi.
double DirectionAngle(double vx, double vy) {
  // The differences are whole numbers, so vy >= 1 means upward.
  if (vx == 0) return vy >= 1 ? IMath::PI_HALF : 3 * IMath::PI_HALF;
  double a = std::atan(vy / vx);
  // atan cannot tell opposite directions apart; (-1, -1) gives 45 degrees, and adding 180 makes it
  // 225.
  if (vx < 0) a += IMath::PI;
  if (a < 0) a += IMath::PI2;
  return a;
}

double Dx(const POINT& a, const POINT& b) { return static_cast<double>(static_cast<std::int64_t>(b.x) - a.x); }
double Dy(const POINT& a, const POINT& b) { return static_cast<double>(static_cast<std::int64_t>(b.y) - a.y); }

bool IsCounterClockwise(const CWorkPolygon& poly) {
  return IMath::IsCounterClockwise(poly.m_points.data(), static_cast<int>(poly.Size())) != 0;
}

}  // namespace

// Moves the corners, cuts the result into simple rings where it crosses itself, then trims and
// appends them. False means fewer than three usable points, and out is untouched; true can come
// with an empty out.
bool CPolyOffset::Run(const POINT* pPolygon, int n, LONG d, std::vector<POINT>& out) {
  if (!pPolygon || n < 3) return false;
  m_source = CWorkPolygon(pPolygon, n);
  m_source.RemoveDuplicates();
  m_source.RemoveCollinear();
  if (m_source.Size() < 3) return false;

  m_bCounterClockwise = IsCounterClockwise(m_source);
  // BuildRawOffset moves along the bisector that points inward for a counter-clockwise polygon and
  // outward for a clockwise one. The sign makes a positive d grow both.
  m_fOffset = m_bCounterClockwise ? -static_cast<double>(d) : static_cast<double>(d);
  BuildRawOffset();
  BuildBesideSegments();
  out.clear();

  // Split moves points of the polygon it is given, while m_raw must stay whole for the fallback
  // below.
  CWorkPolygon work = m_raw;
  std::vector<CWorkPolygon> rings;
  if (Split(work, rings)) {
    int nAppended = 0;
    // Split puts the remaining main outline last, so going backwards writes it first.
    for (auto it = rings.rbegin(); it != rings.rend(); ++it) {
      CWorkPolygon& ring = *it;
      if (ring.Size() < 3) continue;
      // When shrinking, a ring that runs the other way comes from edges that moved past each
      // other, so it is dropped.
      if (d <= 0 && IsCounterClockwise(ring) != m_bCounterClockwise) continue;
      Trim(ring);
      if (ring.Size() <= 2) continue;
      const std::size_t nBefore = out.size();
      AppendRing(ring, out);
      if (out.size() > nBefore) ++nAppended;
    }
    // Growing is expected to give one outline; with none or several, the raw offset is returned
    // untrimmed.
    if (d > 0 && nAppended != 1) out = m_raw.m_points;
  } else {
    // Here the whole polygon has turned inside out: nothing is left of it, which is a success with
    // an empty result.
    if (d <= 0 && IsCounterClockwise(work) != m_bCounterClockwise) return true;
    Trim(work);
    AppendRing(work, out);
  }

  if (d < 0) {
    // Points outside the source polygon are erased from the back, so the indices still to be
    // visited do not shift.
    for (std::size_t i = out.size(); i-- > 0;) {
      if (SamePoint(out[i], kPenUp)) continue;
      if (!IMath::PtInPolygon(out[i], pPolygon, n)) out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return true;
}

// Moves each vertex along the bisector of its two edges by offset / sin(half the angle), which
// shifts both edges by the offset. For the corner (0, 0) of a counter-clockwise square with d =
// 10, the angle is 90 degrees, r is -14.14 before the limit, and the corner lands on (-10, -10).
void CPolyOffset::BuildRawOffset() {
  const std::size_t m = m_source.Size();
  const std::vector<POINT>& v = m_source.m_points;
  const double fMaxMove = MAX_MITRE * std::fabs(m_fOffset);
  m_raw.Clear();
  for (std::size_t i = 0; i < m; ++i) {
    const POINT& c = v[i];
    const POINT& p = v[(i + m - 1) % m];
    const POINT& q = v[(i + 1) % m];
    const double a = DirectionAngle(Dx(c, p), Dy(c, p));
    const double b = DirectionAngle(Dx(c, q), Dy(c, q));
    double fTheta = a - b;
    if (fTheta < 0) fTheta += IMath::PI2;
    // Neighbours in the same direction leave no corner to move along: the vertex stays.
    double r = fTheta == 0 ? 0 : m_fOffset / std::sin(fTheta / 2);
    // At a sharp spike the sine nears zero and the move would grow without bound.
    r = std::clamp(r, -fMaxMove, fMaxMove);
    double fBeta = b + fTheta / 2;
    if (fBeta >= IMath::PI2) fBeta -= IMath::PI2;
    m_raw.Add(POINT{IMath::Long(c.x + r * std::cos(fBeta)), IMath::Long(c.y + r * std::sin(fBeta))}, 0,
              static_cast<int>(i));
  }
  for (std::size_t i = 0; i < m; ++i) {
    const POINT& o0 = m_raw.m_points[i];
    const POINT& o1 = m_raw.m_points[(i + 1) % m];
    const POINT& v0 = v[i];
    const POINT& v1 = v[(i + 1) % m];
    // Flags an edge whose direction flipped, meaning its ends moved past each other; Trim removes
    // runs of these. It needs both moved ends, hence the second loop.
    const bool bReversed = v0.x != v1.x ? (o1.x > o0.x) != (v1.x > v0.x) : (o1.y > o0.y) != (v1.y > v0.y);
    m_raw.m_flags[i] = bReversed ? 1 : 0;
  }
}

// For each source edge, finds where the perpendiculars through its two ends meet the line of its
// offset edge. The stretch between these feet lies beside the edge, and Trim cuts against it. An
// edge whose offset shrank to a point, or runs along the perpendicular, stays invalid.
void CPolyOffset::BuildBesideSegments() {
  const std::size_t m = m_source.Size();
  m_beside.assign(m, Beside{});
  for (std::size_t e = 0; e < m; ++e) {
    const POINT& a = m_source.m_points[e];
    const POINT& b = m_source.m_points[(e + 1) % m];
    const POINT& o0 = m_raw.m_points[e];
    const POINT& o1 = m_raw.m_points[(e + 1) % m];
    if (SamePoint(o0, o1)) continue;
    // Perpendicular to ab through a point: direction (px, py).
    const double px = -Dy(a, b);
    const double py = Dx(a, b);
    const double ox = Dx(o0, o1);
    const double oy = Dy(o0, o1);
    const double fCross = ox * py - oy * px;
    if (fCross == 0) continue;
    // The foot's x is rounded first and its y taken from the rounded x along the perpendicular.
    auto foot = [&](const POINT& base) {
      POINT f{base.x, 0};
      // The general formula divides by px, which is zero here; ox is not, since fCross would then
      // be zero too.
      if (px == 0) {  // ab is horizontal, the perpendicular vertical
        f.y = IMath::Long(o0.y + Dx(o0, f) * oy / ox);
        return f;
      }
      const double t = (Dx(o0, base) * py - Dy(o0, base) * px) / fCross;
      f.x = IMath::Long(o0.x + t * ox);
      f.y = IMath::Long(base.y + Dx(base, f) * py / px);
      return f;
    };
    m_beside[e] = Beside{true, foot(a), foot(b)};
  }
}

// Cuts poly at its self-crossings. For (0, 0), (10, 10), (10, 0), (0, 10), edges 0 and 2 meet at
// (5, 5): the ring (5, 5), (10, 10), (10, 0) is split off and (0, 0), (5, 5), (0, 10) remains.
// False means no crossing, with poly and rings unchanged.
bool CPolyOffset::Split(CWorkPolygon& poly, std::vector<CWorkPolygon>& rings) const {
  const std::size_t k = poly.Size();
  if (k < 4) return false;
  std::vector<CWorkPolygon> found;
  CWorkPolygon next;
  next.AddFrom(poly, 0);
  std::size_t i = 0;
  while (i + 1 < k) {
    const POINT a = poly.m_points[i];
    const POINT b = poly.m_points[i + 1];
    bool bHit = false;
    POINT best{0, 0};
    std::size_t nBestJ = 0;
    double fBest = 0;
    for (std::size_t j = i + 2; j < k; ++j) {
      // The first and last edges share point 0, which would be reported as a crossing.
      if (i == 0 && j == k - 1) continue;
      POINT x{0, 0};
      if (!IMath::RecLineIntersect(a, b, poly.m_points[j], poly.m_points[(j + 1) % k], x)) continue;
      const double fDist = IMath::CalDisp(&a, &x);
      // Takes the crossing nearest to the start of the edge; on a tie the later edge wins, which
      // cuts off the longer loop.
      if (!bHit || fDist <= fBest) {
        bHit = true;
        best = x;
        nBestJ = j;
        fBest = fDist;
      }
    }
    if (!bHit) {
      next.AddFrom(poly, i + 1);
      ++i;
      continue;
    }
    CWorkPolygon ring;
    ring.Add(best, poly.m_flags[i], poly.m_edges[i]);
    for (std::size_t t = i + 1; t <= nBestJ; ++t) ring.AddFrom(poly, t);
    ring.RemoveDuplicates();
    std::vector<CWorkPolygon> sub;
    // The loop may cross itself again, so it is split until its parts are simple.
    if (Split(ring, sub))
      found.insert(found.end(), sub.begin(), sub.end());
    else
      found.push_back(ring);
    // The walk goes on from the crossing along edge nBestJ, whose remaining part may hold further
    // crossings.
    poly.m_points[nBestJ] = best;
    next.AddFrom(poly, nBestJ);
    i = nBestJ;
  }
  if (found.empty()) return false;
  next.RemoveDuplicates();
  found.push_back(next);
  rings.insert(rings.end(), found.begin(), found.end());
  return true;
}

// Finds the crossing of ab with a beside segment that is nearest to near, ignoring two edges.
// Without one, out is not written, and Trim leaves the corner where it was.
bool CPolyOffset::NearestBesideCrossing(const POINT& a, const POINT& b, int nSkip1, int nSkip2,
                                        const POINT& near, POINT& out) const {
  bool bFound = false;
  double fBest = 0;
  for (std::size_t e = 0; e < m_beside.size(); ++e) {
    if (static_cast<int>(e) == nSkip1 || static_cast<int>(e) == nSkip2 || !m_beside[e].bValid) continue;
    POINT x{0, 0};
    if (!IMath::RecLineIntersect(a, b, m_beside[e].from, m_beside[e].to, x)) continue;
    const double fDist = IMath::CalDispDouble(&near, &x);
    if (!bFound || fDist < fBest) {
      bFound = true;
      fBest = fDist;
      out = x;
    }
  }
  return bFound;
}

// Replaces each run of reversed edges by a direct link between the forward edges around it, whose
// facing ends are first pulled back to the nearest beside segment. A ring with no forward edge
// before its last point is cleared.
void CPolyOffset::Trim(CWorkPolygon& poly) const {
  const std::size_t k0 = poly.Size();
  std::size_t nFirst = 0;
  while (nFirst + 1 < k0 && poly.m_flags[nFirst]) ++nFirst;
  if (nFirst + 1 >= k0) {
    poly.Clear();
    return;
  }
  // Work on the polygon turned to start at its first forward point, so a run of reversed edges
  // never wraps past the walk's start; the original start is restored afterwards.
  std::vector<std::size_t> origin(k0);
  for (std::size_t t = 0; t < k0; ++t) origin[t] = (t + nFirst) % k0;
  std::rotate(poly.m_points.begin(), poly.m_points.begin() + static_cast<std::ptrdiff_t>(nFirst), poly.m_points.end());
  std::rotate(poly.m_flags.begin(), poly.m_flags.begin() + static_cast<std::ptrdiff_t>(nFirst), poly.m_flags.end());
  std::rotate(poly.m_edges.begin(), poly.m_edges.begin() + static_cast<std::ptrdiff_t>(nFirst), poly.m_edges.end());

  const int m = static_cast<int>(m_source.Size());
  std::size_t i = 0;
  while (i + 1 < poly.Size()) {
    if (!poly.m_flags[i + 1]) {
      ++i;
      continue;
    }
    const std::size_t k = poly.Size();
    std::size_t j = i + 2;
    while (j < k && poly.m_flags[j]) ++j;
    // A run that reaches the end of the list is followed by point 0, which is forward after the
    // rotation.
    const std::size_t jw = j % k;
    const POINT pi = poly.m_points[i];
    const POINT pi1 = poly.m_points[i + 1];
    const POINT pj = poly.m_points[jw];
    const POINT pj1 = poly.m_points[(jw + 1) % k];
    const int ei = poly.m_edges[i];
    const int ej = poly.m_edges[jw];
    const int ej1 = poly.m_edges[(jw + 1) % k];
    POINT x{0, 0};
    if (NearestBesideCrossing(pi, pi1, ei, (ei + m - 1) % m, pi, x)) poly.m_points[i + 1] = x;
    if (NearestBesideCrossing(pj, pj1, ej, ej1, pj1, x)) poly.m_points[jw] = x;
    // Points i + 1 and j stay as the ends of the link; those between go, from the back so the
    // indices hold. origin is erased in step with them.
    for (std::size_t t = j; t-- > i + 2;) {
      poly.RemoveAt(t);
      origin.erase(origin.begin() + static_cast<std::ptrdiff_t>(t));
    }
    i += 2;
  }
  // The smallest origin marks the surviving point that came first in the original order.
  const auto itFirst = std::min_element(origin.begin(), origin.end());
  const std::ptrdiff_t nShift = itFirst - origin.begin();
  std::rotate(poly.m_points.begin(), poly.m_points.begin() + nShift, poly.m_points.end());
  std::rotate(poly.m_flags.begin(), poly.m_flags.begin() + nShift, poly.m_flags.end());
  std::rotate(poly.m_edges.begin(), poly.m_edges.begin() + nShift, poly.m_edges.end());
}

void CPolyOffset::AppendRing(CWorkPolygon& ring, std::vector<POINT>& out) const {
  ring.RemoveDuplicates();
  ring.RemoveCollinear();
  // A ring that collapses adds nothing, not even a separator; Run notices this by the unchanged
  // size of out.
  if (ring.Size() <= 2) return;
  if (!out.empty()) out.push_back(kPenUp);
  out.insert(out.end(), ring.m_points.begin(), ring.m_points.end());
}
