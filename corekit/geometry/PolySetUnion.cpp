// The many-polygon union engine of IMath::MergePolys.
#include "PolySetUnion.h"

#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "PolyUnion.h"
#include "WorkPolygon.h"
#include "SamePoint.h"

namespace {

using Wide = __int128;

// Sign of the cross product (b - a) x (c - a): positive when c lies left of a->b (y up).
int Orient(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t cx, std::int64_t cy) {
  const Wide v = static_cast<Wide>(bx - ax) * (cy - ay) - static_cast<Wide>(by - ay) * (cx - ax);
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

int Orient(const POINT& a, const POINT& b, const POINT& c) {
  return Orient(a.x, a.y, b.x, b.y, c.x, c.y);
}

// Whether p, known to lie on the line through a and b, lies on the closed segment.
bool WithinBox(const POINT& p, const POINT& a, const POINT& b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Position of p along the edge a->b on its longer axis, growing from a towards b.
std::int64_t Along(const POINT& a, const POINT& b, const POINT& p) {
  const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x;
  const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
  if (std::llabs(dx) >= std::llabs(dy))
    return dx >= 0 ? p.x - static_cast<std::int64_t>(a.x) : a.x - static_cast<std::int64_t>(p.x);
  return dy >= 0 ? p.y - static_cast<std::int64_t>(a.y) : a.y - static_cast<std::int64_t>(p.y);
}

bool PointLess(const POINT& a, const POINT& b) {
  return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// Where a point given in doubled coordinates lies against a polygon.
enum class Place { Outside, Inside, AlongSame, AlongOpposite };

Place Locate(const POINT* pPoly, int n, std::int64_t mx, std::int64_t my, std::int64_t dx, std::int64_t dy) {
  bool bInside = false;
  for (int i = 0; i < n; ++i) {
    const POINT& a = pPoly[i];
    const POINT& b = pPoly[i + 1 < n ? i + 1 : 0];
    const std::int64_t ax = 2 * static_cast<std::int64_t>(a.x), ay = 2 * static_cast<std::int64_t>(a.y);
    const std::int64_t bx = 2 * static_cast<std::int64_t>(b.x), by = 2 * static_cast<std::int64_t>(b.y);
    const int o = Orient(ax, ay, bx, by, mx, my);
    if (o == 0 && std::min(ax, bx) <= mx && mx <= std::max(ax, bx) && std::min(ay, by) <= my &&
        my <= std::max(ay, by)) {
      const Wide dot = static_cast<Wide>(bx - ax) * dx + static_cast<Wide>(by - ay) * dy;
      return dot > 0 ? Place::AlongSame : Place::AlongOpposite;
    }
    if ((ay <= my && by > my && o > 0) || (ay > my && by <= my && o < 0)) bInside = !bInside;
  }
  return bInside ? Place::Inside : Place::Outside;
}

// Twice the signed area: positive for a counter-clockwise ring (y up).
Wide SignedArea(const std::vector<POINT>& v) {
  Wide area = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const POINT& a = v[i];
    const POINT& b = v[(i + 1) % v.size()];
    area += static_cast<Wide>(a.x) * b.y - static_cast<Wide>(b.x) * a.y;
  }
  return area;
}

// Turns the ring to run in the given direction from the given point; false when the point is
// not on it.
bool Align(std::vector<POINT>& ring, const POINT& start, bool bCounterClockwise) {
  if ((SignedArea(ring) > 0) != bCounterClockwise) std::reverse(ring.begin(), ring.end());
  const auto it = std::find_if(ring.begin(), ring.end(), [&](const POINT& p) { return SamePoint(p, start); });
  if (it == ring.end()) return false;
  std::rotate(ring.begin(), it, ring.end());
  return true;
}

}  // namespace

bool CPolySetUnion::Run(const POINT* pPoints, const int* pCounts, int nPolys, std::vector<POINT>& out) {
  if (!Load(pPoints, pCounts, nPolys)) return false;
  BuildGrid();
  FindCuts();
  MakePieces();
  std::vector<int> order;
  if (!Link(order)) return false;
  std::vector<POINT> ring;
  MakeRing(order, ring);
  CWorkPolygon result(ring.data(), static_cast<int>(ring.size()));
  result.RemoveCollinear();
  if (result.Size() < 3) return false;
  if (m_bFollowSteps) FollowSteps(pPoints, pCounts, nPolys, result.m_points);
  out.insert(out.end(), result.m_points.begin(), result.m_points.end());
  return true;
}

// Uniting the polygons one by one keeps the start and direction of the union so far until a
// polygon whose box holds the start point comes; that step is replayed with the two-polygon
// union on the union so far, which gives the new start and direction. The ring takes the
// start and direction of the last step when every step could be replayed (a few of them at
// most); otherwise it keeps those of the first polygon with an edge of its own.
void CPolySetUnion::FollowSteps(const POINT* pPoints, const int* pCounts, int nPolys, std::vector<POINT>& ring) const {
  constexpr int kMaxReplays = 8;
  std::vector<POINT> acc(pPoints, pPoints + pCounts[0]);
  POINT start = acc[0];
  bool bCounterClockwise = SignedArea(acc) > 0;
  bool bAccFresh = true;
  int nReplays = 0;
  std::size_t nAt = static_cast<std::size_t>(pCounts[0]);
  for (int k = 1; k < nPolys; ++k) {
    const POINT* pPoly = pPoints + nAt;
    const int nCount = pCounts[k];
    nAt += static_cast<std::size_t>(nCount);
    RECT box{pPoly[0].x, pPoly[0].y, pPoly[0].x, pPoly[0].y};
    for (int i = 0; i < nCount; ++i) IMath::RectOrPt(&box, &pPoly[i]);
    if (start.x < box.left || start.x > box.right || start.y < box.top || start.y > box.bottom) {
      bAccFresh = false;
      continue;
    }
    if (++nReplays > kMaxReplays) return;
    if (!bAccFresh) {
      CPolySetUnion prefix(false);
      acc.clear();
      if (!prefix.Run(pPoints, pCounts, k, acc) || !Align(acc, start, bCounterClockwise)) return;
    }
    std::vector<POINT> step;
    CPolyUnion pair;
    if (!pair.Run(acc.data(), static_cast<int>(acc.size()), pPoly, nCount, step)) return;
    acc.swap(step);
    start = acc[0];
    bCounterClockwise = SignedArea(acc) > 0;
    bAccFresh = true;
  }
  std::vector<POINT> aligned(ring);
  if (Align(aligned, start, bCounterClockwise)) ring.swap(aligned);
}

bool CPolySetUnion::Load(const POINT* pPoints, const int* pCounts, int nPolys) {
  if (!pPoints || !pCounts || nPolys < 1) return false;
  m_first.assign(1, 0);
  std::size_t nAt = 0;
  for (int p = 0; p < nPolys; ++p) {
    if (pCounts[p] < 3) return false;
    CWorkPolygon poly(pPoints + nAt, pCounts[p]);
    nAt += static_cast<std::size_t>(pCounts[p]);
    poly.RemoveCollinear();
    if (poly.Size() < 3) return false;
    std::vector<POINT>& v = poly.m_points;
    const Wide area = SignedArea(v);
    m_reversed.push_back(area < 0);
    if (area < 0) std::reverse(v.begin(), v.end());
    RECT box{v[0].x, v[0].y, v[0].x, v[0].y};
    for (const POINT& q : v) IMath::RectOrPt(&box, &q);
    m_boxes.push_back(box);
    m_points.insert(m_points.end(), v.begin(), v.end());
    m_polyOf.insert(m_polyOf.end(), v.size(), p);
    m_first.push_back(static_cast<int>(m_points.size()));
  }
  return true;
}

int CPolySetUnion::CellCol(std::int64_t x) const {
  return static_cast<int>(std::clamp<std::int64_t>((x - m_nMinX) / m_nCell, 0, m_nCols - 1));
}

int CPolySetUnion::CellRow(std::int64_t y) const {
  return static_cast<int>(std::clamp<std::int64_t>((y - m_nMinY) / m_nCell, 0, m_nRows - 1));
}

void CPolySetUnion::BuildGrid() {
  std::int64_t nMaxX = m_boxes[0].right, nMaxY = m_boxes[0].bottom;
  m_nMinX = m_boxes[0].left;
  m_nMinY = m_boxes[0].top;
  for (const RECT& r : m_boxes) {
    m_nMinX = std::min<std::int64_t>(m_nMinX, r.left);
    m_nMinY = std::min<std::int64_t>(m_nMinY, r.top);
    nMaxX = std::max<std::int64_t>(nMaxX, r.right);
    nMaxY = std::max<std::int64_t>(nMaxY, r.bottom);
  }
  // About one edge per cell, never many more cells than edges.
  const double w = static_cast<double>(nMaxX - m_nMinX + 1), h = static_cast<double>(nMaxY - m_nMinY + 1);
  const double fEdges = static_cast<double>(m_points.size());
  m_nCell = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::sqrt(w * h / fEdges)));
  while ((w / m_nCell + 1) * (h / m_nCell + 1) > 4 * fEdges + 16) m_nCell *= 2;
  m_nCols = static_cast<int>((nMaxX - m_nMinX) / m_nCell) + 1;
  m_nRows = static_cast<int>((nMaxY - m_nMinY) / m_nCell) + 1;

  // Fills start/items with, for every cell, the ids whose box meets it (counting sort).
  auto bucket = [this](int nIds, auto boxOf, std::vector<int>& start, std::vector<int>& items) {
    const std::size_t nCells = static_cast<std::size_t>(m_nCols) * static_cast<std::size_t>(m_nRows);
    start.assign(nCells + 1, 0);
    auto forCells = [this](const RECT& r, auto f) {
      const int c1 = CellCol(r.right), r1 = CellRow(r.bottom);
      for (int row = CellRow(r.top); row <= r1; ++row)
        for (int c = CellCol(r.left); c <= c1; ++c)
          f(static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nCols) + static_cast<std::size_t>(c));
    };
    for (int id = 0; id < nIds; ++id) forCells(boxOf(id), [&](std::size_t k) { ++start[k + 1]; });
    for (std::size_t k = 0; k < nCells; ++k) start[k + 1] += start[k];
    items.resize(static_cast<std::size_t>(start[nCells]));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int id = 0; id < nIds; ++id)
      forCells(boxOf(id), [&](std::size_t k) { items[static_cast<std::size_t>(fill[k]++)] = id; });
  };
  bucket(
      static_cast<int>(m_points.size()), [this](int e) { return BoxOf(e); }, m_edgeStart, m_edgeCells);
  bucket(
      static_cast<int>(m_boxes.size()), [this](int p) { return m_boxes[static_cast<std::size_t>(p)]; }, m_polyStart,
      m_polyCells);
}

const POINT& CPolySetUnion::EndOf(int e) const {
  const std::size_t nNext = static_cast<std::size_t>(e) + 1;
  const int p = m_polyOf[static_cast<std::size_t>(e)];
  return m_points[nNext < static_cast<std::size_t>(m_first[static_cast<std::size_t>(p) + 1])
                      ? nNext
                      : static_cast<std::size_t>(m_first[static_cast<std::size_t>(p)])];
}

RECT CPolySetUnion::BoxOf(int e) const {
  const POINT& a = m_points[static_cast<std::size_t>(e)];
  const POINT& b = EndOf(e);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void CPolySetUnion::FindCuts() {
  m_cuts.clear();
  for (int row = 0; row < m_nRows; ++row) {
    for (int col = 0; col < m_nCols; ++col) {
      const std::size_t k =
          static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nCols) + static_cast<std::size_t>(col);
      const int* pBegin = m_edgeCells.data() + m_edgeStart[k];
      const int* pEnd = m_edgeCells.data() + m_edgeStart[k + 1];
      for (const int* pe = pBegin; pe != pEnd; ++pe) {
        const RECT be = BoxOf(*pe);
        for (const int* pf = pe + 1; pf != pEnd; ++pf) {
          if (m_polyOf[static_cast<std::size_t>(*pe)] == m_polyOf[static_cast<std::size_t>(*pf)]) continue;
          const RECT bf = BoxOf(*pf);
          const LONG nLeft = std::max(be.left, bf.left), nTop = std::max(be.top, bf.top);
          if (nLeft > std::min(be.right, bf.right) || nTop > std::min(be.bottom, bf.bottom)) continue;
          // A pair whose boxes share several cells is tested in the cell of their common corner.
          if (CellCol(nLeft) != col || CellRow(nTop) != row) continue;
          TestPair(*pe, *pf);
        }
      }
    }
  }
}

void CPolySetUnion::TestPair(int e, int f) {
  const POINT& a = m_points[static_cast<std::size_t>(e)];
  const POINT& b = EndOf(e);
  const POINT& c = m_points[static_cast<std::size_t>(f)];
  const POINT& d = EndOf(f);
  const int o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
  // Ends lying on the other edge cut it there; along a shared line both edges are cut at the
  // ends of their overlap.
  if (o1 == 0 && WithinBox(c, a, b)) AddCut(e, c);
  if (o2 == 0 && WithinBox(d, a, b)) AddCut(e, d);
  if (o3 == 0 && WithinBox(a, c, d)) AddCut(f, a);
  if (o4 == 0 && WithinBox(b, c, d)) AddCut(f, b);
  if (o1 * o2 >= 0 || o3 * o4 >= 0) return;
  // A true crossing, rounded as the two-polygon union rounds it: the later polygon's edge first.
  const bool bLaterF = m_polyOf[static_cast<std::size_t>(f)] > m_polyOf[static_cast<std::size_t>(e)];
  const POINT& s0 = bLaterF ? c : a;
  const POINT& s1 = bLaterF ? d : b;
  const POINT& l0 = bLaterF ? a : c;
  const POINT& l1 = bLaterF ? b : d;
  POINT x{0, 0};
  int bParallel = 0;
  if (!IMath::RecBeelineIntersect(s0.x, s0.y, s1.x, s1.y, l0.x, l0.y, l1.x, l1.y, x, bParallel) || bParallel) return;
  AddCut(e, x);
  AddCut(f, x);
}

void CPolySetUnion::AddCut(int e, const POINT& p) {
  const POINT& a = m_points[static_cast<std::size_t>(e)];
  const POINT& b = EndOf(e);
  if (SamePoint(p, a) || SamePoint(p, b)) return;
  m_cuts.push_back(Cut{e, Along(a, b, p), p});
}

void CPolySetUnion::MakePieces() {
  std::sort(m_cuts.begin(), m_cuts.end(), [](const Cut& u, const Cut& v) {
    return u.nEdge < v.nEdge ||
           (u.nEdge == v.nEdge && (u.nAlong < v.nAlong || (u.nAlong == v.nAlong && PointLess(u.point, v.point))));
  });
  m_kept.clear();
  std::size_t nCut = 0;
  for (int e = 0; e < static_cast<int>(m_points.size()); ++e) {
    POINT from = m_points[static_cast<std::size_t>(e)];
    auto take = [&](const POINT& to) {
      if (SamePoint(from, to)) return;
      Piece piece{from, to, e, false};
      if (IsKept(piece)) m_kept.push_back(piece);
      from = to;
    };
    for (; nCut < m_cuts.size() && m_cuts[nCut].nEdge == e; ++nCut) take(m_cuts[nCut].point);
    take(EndOf(e));
  }
}

// A piece is on the outline when no other polygon covers its middle; where outlines run along
// each other, the piece stays once when both polygons lie on the same side (the first
// polygon's), and not at all when they lie on both sides.
bool CPolySetUnion::IsKept(Piece& piece) const {
  const int p = m_polyOf[static_cast<std::size_t>(piece.nEdge)];
  const std::int64_t mx = static_cast<std::int64_t>(piece.from.x) + piece.to.x;
  const std::int64_t my = static_cast<std::int64_t>(piece.from.y) + piece.to.y;
  const std::int64_t dx = static_cast<std::int64_t>(piece.to.x) - piece.from.x;
  const std::int64_t dy = static_cast<std::int64_t>(piece.to.y) - piece.from.y;
  const std::size_t k = static_cast<std::size_t>(CellRow(my / 2)) * static_cast<std::size_t>(m_nCols) +
                        static_cast<std::size_t>(CellCol(mx / 2));
  for (int t = m_polyStart[k]; t < m_polyStart[k + 1]; ++t) {
    const int q = m_polyCells[static_cast<std::size_t>(t)];
    const RECT& r = m_boxes[static_cast<std::size_t>(q)];
    if (q == p || mx < 2 * static_cast<std::int64_t>(r.left) || mx > 2 * static_cast<std::int64_t>(r.right) ||
        my < 2 * static_cast<std::int64_t>(r.top) || my > 2 * static_cast<std::int64_t>(r.bottom))
      continue;
    const int nFirst = m_first[static_cast<std::size_t>(q)];
    const Place place =
        Locate(m_points.data() + nFirst, m_first[static_cast<std::size_t>(q) + 1] - nFirst, mx, my, dx, dy);
    if (place == Place::Inside || place == Place::AlongOpposite || (place == Place::AlongSame && q < p)) return false;
    if (place == Place::AlongSame) piece.bShared = true;
  }
  return true;
}

// The kept pieces must form one ring that uses each of them once. Where the outline meets itself
// at a point (a hole touching it there), two pieces leave the point: the walk keeps to the side
// it came along, as uniting the polygons one by one does: the polygon that came last there, or
// the ones before it.
bool CPolySetUnion::Link(std::vector<int>& ring) const {
  const std::size_t n = m_kept.size();
  if (n < 3) return false;
  std::vector<int> byFrom(n);
  for (std::size_t k = 0; k < n; ++k) byFrom[k] = static_cast<int>(k);
  auto fromLess = [this](int u, int v) {
    return PointLess(m_kept[static_cast<std::size_t>(u)].from, m_kept[static_cast<std::size_t>(v)].from);
  };
  std::sort(byFrom.begin(), byFrom.end(), fromLess);
  std::vector<bool> used(n, false);
  ring.clear();
  int nAt = 0;
  for (std::size_t nStep = 0; nStep < n; ++nStep) {
    used[static_cast<std::size_t>(nAt)] = true;
    ring.push_back(nAt);
    const Piece& piece = m_kept[static_cast<std::size_t>(nAt)];
    const auto range = std::equal_range(byFrom.begin(), byFrom.end(), static_cast<int>(n), [&](int u, int v) {
      const POINT& pu = static_cast<std::size_t>(u) < n ? m_kept[static_cast<std::size_t>(u)].from : piece.to;
      const POINT& pv = static_cast<std::size_t>(v) < n ? m_kept[static_cast<std::size_t>(v)].from : piece.to;
      return PointLess(pu, pv);
    });
    const auto nOut = range.second - range.first;
    if (nOut < 1 || nOut > 2) return false;
    int nNext = *range.first;
    if (nOut == 2) {
      const int u = range.first[0], v = range.first[1];
      const int pu = PolyOfPiece(u), pv = PolyOfPiece(v);
      if (pu == pv) return false;
      const int nLast = std::max(pu, pv);
      const bool bCameOnLast = PolyOfPiece(nAt) == nLast;
      nNext = (pu == nLast) == bCameOnLast ? u : v;
    }
    if (nNext == ring.front()) return nStep + 1 == n;
    if (used[static_cast<std::size_t>(nNext)]) return false;
    nAt = nNext;
  }
  return false;
}

int CPolySetUnion::PolyOfPiece(int k) const {
  return m_polyOf[static_cast<std::size_t>(m_kept[static_cast<std::size_t>(k)].nEdge)];
}

// The ring runs as the first polygon with a piece of its own on the outline runs, from the
// start of that piece: the place where uniting the polygons one by one in their order starts
// its walk (a piece shared with another outline counts as inside it there), as long as no later
// polygon covers that place.
void CPolySetUnion::MakeRing(const std::vector<int>& order, std::vector<POINT>& ring) const {
  const int n = static_cast<int>(order.size());
  int nBest = 0;
  bool bFound = false;
  for (int t = 0; t < n; ++t) {
    const Piece& u = m_kept[static_cast<std::size_t>(order[static_cast<std::size_t>(t)])];
    if (u.bShared) continue;
    if (!bFound || IsEarlierStart(order[static_cast<std::size_t>(t)], order[static_cast<std::size_t>(nBest)]))
      nBest = t;
    bFound = true;
  }
  const bool bReversed =
      bFound && m_reversed[static_cast<std::size_t>(PolyOfPiece(order[static_cast<std::size_t>(nBest)]))];
  ring.clear();
  for (int t = 0; t < n; ++t) {
    const int k = bReversed ? ((nBest + 1 - t) % n + n) % n : (nBest + t) % n;
    ring.push_back(m_kept[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])].from);
  }
}

// Whether the walk of the polygons' own order meets piece u before piece v: the lower polygon
// first, then in the order the polygon was given (pieces of a clockwise one in reverse).
bool CPolySetUnion::IsEarlierStart(int u, int v) const {
  const int pu = PolyOfPiece(u), pv = PolyOfPiece(v);
  if (pu != pv) return pu < pv;
  // Kept pieces are in edge order and along each edge. A clockwise polygon was turned round:
  // its given edge i is edge n - 2 - i (cyclically) run backwards.
  if (!m_reversed[static_cast<std::size_t>(pu)]) return u < v;
  const int nFirst = m_first[static_cast<std::size_t>(pu)];
  const int nPts = m_first[static_cast<std::size_t>(pu) + 1] - nFirst;
  auto given = [&](int k) {
    return ((nPts - 2 - (m_kept[static_cast<std::size_t>(k)].nEdge - nFirst)) % nPts + nPts) % nPts;
  };
  const int gu = given(u), gv = given(v);
  return gu != gv ? gu < gv : u > v;
}
