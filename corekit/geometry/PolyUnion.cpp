// The polygon union engine of IMath::MergePoly.
#include "PolyUnion.h"

#include <corekit/IMath.h>
#include <corekit/ISort.h>

#include <algorithm>
#include <cstddef>

#include "WorkPolygon.h"
#include "SamePoint.h"

namespace {

// Copies the points into a work polygon first, so the caller's array stays as given; the result
// can hold fewer than n points, which Run checks again.
std::vector<POINT> Cleaned(const POINT* pPoints, int n) {
  CWorkPolygon poly(pPoints, n);
  poly.RemoveCollinear();
  return poly.m_points;
}

// One hit on the current edge of s: nOther is the index of the matching vertex in l.points, which
// exists by the time the record is made.
struct Crossing {
  POINT point;
  int nOther;
};

int Size(const std::vector<POINT>& v) { return static_cast<int>(v.size()); }

}  // namespace

// Cleans both polygons, gives them a common vertex wherever their outlines meet, flags the edges
// not to be walked, then walks the rest into one ring. The order is fixed: flags are indexed by
// edge, so Classify must wait until no more points are inserted. The ring is appended to out, and
// out is untouched on false.
bool CPolyUnion::Run(const POINT* pFirst, int nFirst, const POINT* pSecond, int nSecond,
                     std::vector<POINT>& out) {
  if (!pFirst || !pSecond || nFirst < 3 || nSecond < 3) return false;
  for (int k = 0; k < 2; ++k) {
    Side& side = m_sides[k];
    side.points = k == 0 ? Cleaned(pFirst, nFirst) : Cleaned(pSecond, nSecond);
    if (side.points.size() < 3) return false;
    side.cross.assign(side.points.size(), -1);
  }
  // The polygon with fewer points becomes s; on a tie it is the second one.
  if (m_sides[0].points.size() < m_sides[1].points.size())
    InsertCrossings(m_sides[0], m_sides[1]);
  else
    InsertCrossings(m_sides[1], m_sides[0]);
  Classify(m_sides[0], pSecond, nSecond);
  Classify(m_sides[1], pFirst, nFirst);

  // A failed walk is no result: the caller's array is left as it was.
  std::vector<POINT> ring;
  if (!Walk(ring)) return false;
  // Only the new ring is cleaned: whatever the caller's array held before stays as it was.
  CWorkPolygon result(ring.data(), Size(ring));
  result.RemoveCollinear();
  out.insert(out.end(), result.m_points.begin(), result.m_points.end());
  return true;
}

void CPolyUnion::InsertCrossings(Side& s, Side& l) {
  RECT box{l.points[0].x, l.points[0].y, l.points[0].x, l.points[0].y};
  for (const POINT& p : l.points) IMath::RectOrPt(&box, &p);

  ISort* pSort = CreateISort();
  int i = 0;
  while (i < Size(s.points)) {
    const int i1 = (i + 1) % Size(s.points);
    const POINT a = s.points[i];
    const POINT b = s.points[i1];
    if (std::max(a.x, b.x) < box.left || std::min(a.x, b.x) > box.right || std::max(a.y, b.y) < box.top ||
        std::min(a.y, b.y) > box.bottom) {
      ++i;
      continue;
    }
    std::vector<Crossing> found;
    int j = 0;
    while (j < Size(l.points)) {
      const int j1 = (j + 1) % Size(l.points);
      POINT x{0, 0};
      if (!IMath::RecLineIntersect(a, b, l.points[j], l.points[j1], x)) {
        ++j;
        continue;
      }
      // The hit is already a vertex of l, so it is only recorded; inserting it again would create
      // an edge of zero length.
      if (SamePoint(x, l.points[j]) || SamePoint(x, l.points[j1])) {
        found.push_back(Crossing{x, SamePoint(x, l.points[j]) ? j : j1});
        ++j;
        continue;
      }
      l.points.insert(l.points.begin() + j + 1, x);
      l.cross.insert(l.cross.begin() + j + 1, -1);
      // Vertices of l from j + 1 on moved up by one: with j = 3, a stored 4 becomes 5. Entries
      // already in found need no shift, as their indices are at most j.
      for (int& c : s.cross)
        if (c >= j + 1) ++c;
      found.push_back(Crossing{x, j + 1});
      // Steps over the new vertex and the remaining half of the split edge, which has just been
      // tested as a whole.
      j += 2;
    }

    if (found.size() > 1) {
      const bool bVertical = a.x == b.x;
      // Hits must run from a to b, as they are inserted in that order. On a backward edge the keys
      // are negated: from x = 10 to x = 2, hits at 8 and 5 get -8 and -5, so 8 sorts first.
      const bool bBackward = bVertical ? b.y < a.y : b.x < a.x;
      std::vector<SORT_DOUBLE_RECORD> keys(found.size());
      for (std::size_t k = 0; k < found.size(); ++k) {
        keys[k].data.nWord[0] = static_cast<int>(k);
        const double v = bVertical ? found[k].point.y : found[k].point.x;
        keys[k].fKey = bBackward ? -v : v;
      }
      pSort->SortDoubleRecord(keys.data(), static_cast<int>(keys.size()));
      std::vector<Crossing> sorted;
      for (const SORT_DOUBLE_RECORD& k : keys) {
        const Crossing& c = found[static_cast<std::size_t>(k.data.nWord[0])];
        // A point met through two edges of L that share it is one crossing.
        if (!sorted.empty() && sorted.back().nOther == c.nOther) continue;
        sorted.push_back(c);
      }
      found.swap(sorted);
    }

    // Hits on a or b link to the existing vertex of s; only those between nFront and nBack become
    // new vertices.
    std::size_t nFront = 0;
    while (nFront < found.size() && SamePoint(found[nFront].point, a)) {
      if (nFront == 0) s.cross[i] = found[0].nOther;
      l.cross[found[nFront].nOther] = i;
      ++nFront;
    }
    std::size_t nBack = found.size();
    while (nBack > nFront && SamePoint(found[nBack - 1].point, b)) --nBack;

    const int nInserted = static_cast<int>(nBack - nFront);
    // Makes room for the vertices about to be inserted after i: with i = 2 and two insertions, a
    // stored 5 becomes 7. This must come before the new links are written, or they would be
    // shifted too.
    for (int& c : l.cross)
      if (c > i) c += nInserted;
    for (int k = 0; k < nInserted; ++k) {
      const Crossing& c = found[nFront + static_cast<std::size_t>(k)];
      const int nAt = i + 1 + k;
      s.points.insert(s.points.begin() + nAt, c.point);
      s.cross.insert(s.cross.begin() + nAt, c.nOther);
      l.cross[c.nOther] = nAt;
    }
    // Where b ends up after the insertions; on the closing edge b is vertex 0, which does not
    // move.
    const int nEnd = i1 == 0 ? 0 : i + 1 + nInserted;
    for (std::size_t k = nBack; k < found.size(); ++k) {
      if (k + 1 == found.size()) s.cross[nEnd] = found[k].nOther;
      l.cross[found[k].nOther] = nEnd;
    }
    i += nInserted + 1;
  }
  pSort->Release();
}

// Sets flags[i] to 0 when the edge from vertex i to the next lies outside the other polygon, and
// leaves 1 otherwise. Edges are already cut at the crossings, so one end that is no crossing
// settles it.
void CPolyUnion::Classify(Side& p, const POINT* pOther, int nOther) {
  const int n = Size(p.points);
  p.flags.assign(p.points.size(), 1);
  for (int i = 0; i < n; ++i) {
    const int i1 = (i + 1) % n;
    const bool bCross0 = p.cross[i] >= 0;
    const bool bCross1 = p.cross[i1] >= 0;
    const POINT& a = p.points[i];
    const POINT& b = p.points[i1];
    bool bOutside = (!bCross0 && !IMath::PtInPolygon(a, pOther, nOther)) ||
                    (!bCross1 && !IMath::PtInPolygon(b, pOther, nOther));
    if (bCross0 && bCross1) {
      // Both ends lie on the other outline and tell nothing, so the middle decides. The sum is
      // widened because two LONG values could overflow.
      const POINT mid{static_cast<LONG>((static_cast<long long>(a.x) + b.x) / 2),
                      static_cast<LONG>((static_cast<long long>(a.y) + b.y) / 2)};
      bOutside = !IMath::PtInPolygon(mid, pOther, nOther);
    }
    if (bOutside) p.flags[static_cast<std::size_t>(i)] = 0;
  }
}

// Fallback where neither edge at v is free: follows an edge shared by both outlines, recognised by
// a neighbour of v that coincides with a neighbour of u.
bool CPolyUnion::OverlapRule(int nQ, int v, int nP, int u, const std::vector<POINT>& out, bool& bForward) const {
  const std::vector<POINT>& q = m_sides[nQ].points;
  const std::vector<POINT>& p = m_sides[nP].points;
  const int nq = Size(q);
  const int np = Size(p);
  const POINT& uPrev = p[(u + np - 1) % np];
  const POINT& uNext = p[(u + 1) % np];
  const POINT& vPrev = q[(v + nq - 1) % nq];
  const POINT& vNext = q[(v + 1) % nq];
  // The ring's last point is the current vertex, so w is the one before it; excluding it keeps the
  // walk from turning straight back.
  const POINT w = out.size() >= 2 ? out[out.size() - 2] : POINT{IMath::PEN_UP, IMath::PEN_UP};
  auto touchesU = [&](const POINT& x) { return SamePoint(x, uPrev) || SamePoint(x, uNext); };
  if (touchesU(vPrev) && !SamePoint(vPrev, w)) {
    bForward = false;
    return true;
  }
  if (touchesU(vNext) && !SamePoint(vNext, w)) {
    bForward = true;
    return true;
  }
  return false;
}

// Prefers the free edge leaving nVertex, then the free edge arriving there, walked backwards, and
// last a shared edge.
bool CPolyUnion::ChooseEdge(int nPoly, int nVertex, int nFromPoly, int nFromVertex,
                            const std::vector<POINT>& out, int& nEdge, bool& bForward) const {
  const Side& side = m_sides[nPoly];
  const int n = Size(side.points);
  const int nBack = (nVertex + n - 1) % n;
  if (!side.flags[static_cast<std::size_t>(nVertex)]) {
    bForward = true;
    nEdge = nVertex;
    return true;
  }
  if (!side.flags[static_cast<std::size_t>(nBack)]) {
    bForward = false;
    nEdge = nBack;
    return true;
  }
  if (!OverlapRule(nPoly, nVertex, nFromPoly, nFromVertex, out, bForward)) return false;
  nEdge = bForward ? nVertex : nBack;
  return true;
}

// Uses up the flags: each edge walked is set to 1, so Classify must run again before another walk.
bool CPolyUnion::Walk(std::vector<POINT>& out) {
  int nPoly = -1;
  int nVertex = 0;
  for (int k = 0; k < 2 && nPoly < 0; ++k) {
    const auto& flags = m_sides[k].flags;
    const auto it = std::find(flags.begin(), flags.end(), 0);
    if (it != flags.end()) {
      nPoly = k;
      nVertex = static_cast<int>(it - flags.begin());
    }
  }
  if (nPoly < 0) return false;
  const POINT start = m_sides[nPoly].points[static_cast<std::size_t>(nVertex)];
  out.push_back(start);

  // Every step uses an edge; consistent crossing data returns to the start within the total
  // number of edges, so a longer walk means the data cannot be followed.
  const std::size_t nMaxSteps = m_sides[0].points.size() + m_sides[1].points.size();
  bool bForward = true;
  for (std::size_t nStep = 0; nStep < nMaxSteps; ++nStep) {
    Side* side = &m_sides[nPoly];
    int n = Size(side->points);
    int nEdge = bForward ? nVertex : (nVertex + n - 1) % n;
    if (side->flags[static_cast<std::size_t>(nEdge)]) {
      const int nOther = 1 - nPoly;
      const int nAt = side->cross[static_cast<std::size_t>(nVertex)];
      if (nAt < 0) return false;
      // Tries the other polygon first; if it offers no edge, the walk stays on this one, where it
      // may now change direction.
      if (!ChooseEdge(nOther, nAt, nPoly, nVertex, out, nEdge, bForward)) {
        const int nBackAt = m_sides[nOther].cross[static_cast<std::size_t>(nAt)];
        if (nBackAt < 0 || !ChooseEdge(nPoly, nBackAt, nOther, nAt, out, nEdge, bForward)) return false;
        nVertex = nBackAt;
      } else {
        nPoly = nOther;
        nVertex = nAt;
      }
      side = &m_sides[nPoly];
      n = Size(side->points);
    }
    side->flags[static_cast<std::size_t>(nEdge)] = 1;
    nVertex = bForward ? (nEdge + 1) % n : nEdge;
    const POINT& p = side->points[static_cast<std::size_t>(nVertex)];
    if (SamePoint(p, start)) {
      if (out.size() < 3) return false;
      // An edge still at 0 belongs to a second ring. Two polygons apart from each other end here:
      // the first is walked round, the second's edges remain, and the union is refused.
      for (const Side& s : m_sides)
        if (std::find(s.flags.begin(), s.flags.end(), 0) != s.flags.end()) return false;
      return true;
    }
    out.push_back(p);
  }
  return false;
}
