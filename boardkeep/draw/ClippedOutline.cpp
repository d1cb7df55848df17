// CClippedOutline: what of a closed outline shows in a box of target points.
#include "ClippedOutline.h"

#include <algorithm>

#include "OutlineIndex.h"

namespace {

bool SameTargetPoint(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace

POINT CClippedOutline::Convert(const POINT& p, const std::function<POINT(const POINT&)>& toTarget) {
  ++m_nConverted;
  return toTarget(p);
}

// A wide pen strokes a closed figure of two distinct points as its one segment without ends,
// not as the round-ended runs drawn here: such an outline is drawn whole. Three distinct
// extremes prove it has more.
bool CClippedOutline::ShowsThreePoints(const COutlineIndex& index, const POINT* pPoints,
                                       const std::function<POINT(const POINT&)>& toTarget) {
  std::vector<POINT> distinct;
  for (int i : index.Extremes()) {
    const POINT p = Convert(pPoints[i], toTarget);
    const auto same = [&p](const POINT& q) { return SameTargetPoint(p, q); };
    if (std::none_of(distinct.begin(), distinct.end(), same)) distinct.push_back(p);
  }
  return distinct.size() >= 3;
}

CClippedOutline::EKind CClippedOutline::KindOf(const POINT& a, const POINT& b) const {
  if (std::max(a.y, b.y) <= m_rcBox.top || std::min(a.y, b.y) >= m_rcBox.bottom) return EKind::Away;
  if (std::max(a.x, b.x) <= m_rcBox.left) return EKind::Left;
  if (std::min(a.x, b.x) >= m_rcBox.right) return EKind::Right;
  return EKind::Kept;
}

bool CClippedOutline::Follows(size_t j1, size_t j2) const {
  const int nEdge = m_edges[m_band[j1]];
  return m_edges[m_band[j2]] == (nEdge + 1 < m_nCount ? nEdge + 1 : 0);
}

CClippedOutline::EResult CClippedOutline::Make(const COutlineIndex& index, const POINT* pPoints, int nCount,
                                               const RECT& rcBox, LONG nTop, LONG nBottom, int nPen,
                                               const std::function<POINT(const POINT&)>& toTarget) {
  m_rcBox = rcBox;
  m_nCount = nCount;
  m_nConverted = 0;
  m_fill.clear();
  m_strokePoints.clear();
  m_strokeCounts.clear();
  index.EdgesInRows(nTop, nBottom, &m_edges);
  if (m_edges.empty()) return EResult::Nothing;
  if (m_edges.size() >= static_cast<size_t>(nCount)) return EResult::Whole;
  if (nPen > 1 && !ShowsThreePoints(index, pPoints, toTarget)) return EResult::Whole;
  const size_t nEdges = m_edges.size();
  m_from.resize(nEdges);
  m_to.resize(nEdges);
  m_kinds.resize(nEdges);
  m_band.clear();
  for (size_t k = 0; k < nEdges; ++k) {
    const int nEdge = m_edges[k];
    const bool bJoined = k > 0 && m_edges[k - 1] + 1 == nEdge;
    m_from[k] = bJoined ? m_to[k - 1] : Convert(pPoints[nEdge], toTarget);
    m_to[k] = Convert(pPoints[nEdge + 1 < nCount ? nEdge + 1 : 0], toTarget);
    m_kinds[k] = KindOf(m_from[k], m_to[k]);
    if (m_kinds[k] != EKind::Away) m_band.push_back(k);
  }
  if (m_band.empty()) return EResult::Nothing;
  MakeFill();
  MakeStroke();
  return EResult::Clipped;
}

void CClippedOutline::Emit(const POINT& p) {
  const size_t n = m_fill.size();
  if (n > 0 && SameTargetPoint(m_fill[n - 1], p)) return;
  // Vertical edges one after another on one column cross each row as often, each way, as the
  // one edge between their ends.
  if (n >= 2 && m_fill[n - 1].x == p.x && m_fill[n - 2].x == p.x) {
    m_fill[n - 1] = p;
    return;
  }
  m_fill.push_back(p);
}

void CClippedOutline::EmitPiece(size_t k) {
  const POINT& a = m_from[k];
  const POINT& b = m_to[k];
  switch (m_kinds[k]) {
    case EKind::Left:
      Emit({m_rcBox.left, a.y});
      Emit({m_rcBox.left, b.y});
      return;
    case EKind::Right:
      Emit({m_rcBox.right, a.y});
      Emit({m_rcBox.right, b.y});
      return;
    default: Emit(a); Emit(b);
  }
}

// Between two pieces that do not follow each other on the outline, the edges left out lie on one
// side of the box's rows, and so do the pieces' ends: the segment joining them crosses none of
// the rows.
void CClippedOutline::MakeFill() {
  for (size_t k : m_band) EmitPiece(k);
}

// A round pen strokes each edge as its segment and a disc at each end, a closed figure as an
// open one: the runs of edges that reach the box paint there what the whole figure paints.
void CClippedOutline::MakeStroke() {
  const size_t m = m_band.size();
  const auto kept = [this](size_t j) { return m_kinds[m_band[j]] == EKind::Kept; };
  // A run starts where a kept edge does not follow a kept edge; not every edge is in the band,
  // so some run has a start.
  size_t nStart = m;
  for (size_t j = 0; j < m && nStart == m; ++j) {
    const size_t jPrev = j > 0 ? j - 1 : m - 1;
    if (kept(j) && !(kept(jPrev) && Follows(jPrev, j))) nStart = j;
  }
  if (nStart == m) return;
  size_t jPrev = m;
  for (size_t t = 0; t < m; ++t) {
    const size_t j = (nStart + t) % m;
    if (!kept(j)) {
      jPrev = m;
      continue;
    }
    if (jPrev == m || !Follows(jPrev, j)) {
      m_strokeCounts.push_back(1);
      m_strokePoints.push_back(m_from[m_band[j]]);
    }
    m_strokePoints.push_back(m_to[m_band[j]]);
    ++m_strokeCounts.back();
    jPrev = j;
  }
}
