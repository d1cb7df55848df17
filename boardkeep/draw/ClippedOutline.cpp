// CClippedOutline: what of a closed outline shows in a box of target points.
#include "ClippedOutline.h"

#include <algorithm>
#include <cstdlib>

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

// The edge's part in the board rows runs between its columns where it meets the rows' ends; a
// unit of margin for the arithmetic. Left and right in the board may be swapped in the target.
CClippedOutline::EKind CClippedOutline::BoardKindOf(const POINT& a, const POINT& b) const {
  const LONG nTop = m_rcBoard.top;
  const LONG nBottom = m_rcBoard.bottom;
  if (std::max(a.y, b.y) < nTop || std::min(a.y, b.y) > nBottom) return EKind::Away;
  double xa = a.x;
  double xb = b.x;
  if (a.y != b.y) {
    const double fSlope = (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
    const auto xAt = [&](LONG y) { return a.x + (static_cast<double>(std::clamp(y, nTop, nBottom)) - a.y) * fSlope; };
    xa = xAt(a.y);
    xb = xAt(b.y);
  }
  if (std::max(xa, xb) < m_rcBoard.left - 1.0) return m_bFlipX ? EKind::Right : EKind::Left;
  if (std::min(xa, xb) > m_rcBoard.right + 1.0) return m_bFlipX ? EKind::Left : EKind::Right;
  return EKind::Kept;
}

POINT CClippedOutline::At(int nPoint, const POINT* pPoints, const std::function<POINT(const POINT&)>& toTarget) {
  if (nPoint != m_nLastPoint) {
    m_nLastPoint = nPoint;
    m_lastPoint = Convert(pPoints[nPoint], toTarget);
  }
  return m_lastPoint;
}

LONG CClippedOutline::SideRow(int nPoint, const POINT* pPoints, const std::function<POINT(const POINT&)>& toTarget) {
  const LONG y = pPoints[nPoint].y;
  if (y < m_rcBoard.top) return m_bFlipY ? m_rcBox.bottom : m_rcBox.top;
  if (y > m_rcBoard.bottom) return m_bFlipY ? m_rcBox.top : m_rcBox.bottom;
  return std::clamp(At(nPoint, pPoints, toTarget).y, m_rcBox.top, m_rcBox.bottom);
}

// An edge down the rows adds one on each row from its top to the row before its bottom, an edge
// up takes one.
void CClippedOutline::AddLeft(LONG y0, LONG y1) {
  if (y0 == y1) return;
  const int nDir = y1 > y0 ? 1 : -1;
  m_leftEnds.emplace_back(std::min(y0, y1), nDir);
  m_leftEnds.emplace_back(std::max(y0, y1), -nDir);
}

LONG CClippedOutline::TargetRow(long long y, const std::function<POINT(const POINT&)>& toTarget) {
  if (y < m_rcBoard.top) return m_bFlipY ? m_rcBox.bottom : m_rcBox.top;
  if (y > m_rcBoard.bottom) return m_bFlipY ? m_rcBox.top : m_rcBox.bottom;
  return std::clamp(Convert({m_rcBoard.left, static_cast<LONG>(y)}, toTarget).y, m_rcBox.top, m_rcBox.bottom);
}

// As nBy edges down the rows would: each board row's sum is its target row's, whatever the rows
// are converted to.
void CClippedOutline::AddLeftRows(long long y0, long long y1, int nBy,
                                  const std::function<POINT(const POINT&)>& toTarget) {
  y0 = std::max<long long>(y0, m_rcBoard.top);
  y1 = std::min<long long>(y1, m_rcBoard.bottom + 1LL);
  if (nBy == 0 || y0 >= y1) return;
  const LONG t0 = TargetRow(y0, toTarget);
  const LONG t1 = TargetRow(y1, toTarget);
  if (t0 == t1) return;
  const int nDir = t1 > t0 ? nBy : -nBy;
  m_leftEnds.emplace_back(std::min(t0, t1), nDir);
  m_leftEnds.emplace_back(std::max(t0, t1), -nDir);
}

// Beyond a line left of the box an edge lies on the rows left of it; beyond one right of it, on
// the rows of its own less those.
void CClippedOutline::TakeBeyondLine(const COutlineIndex& index, const POINT* pPoints, int nEdge,
                                     const std::function<POINT(const POINT&)>& toTarget) {
  const COutlineIndex::LeftRows rows = index.RowsLeftOf(nEdge, m_near.nLine);
  if (rows.nDir == 0) return;
  AddLeftRows(rows.nFrom, rows.nTo, m_bFlipX ? rows.nDir : -rows.nDir, toTarget);
  if (!m_bFlipX) return;
  const POINT& a = pPoints[nEdge];
  const POINT& b = pPoints[nEdge + 1 < m_nCount ? nEdge + 1 : 0];
  AddLeftRows(std::min(a.y, b.y), std::max(a.y, b.y), -rows.nDir, toTarget);
}

void CClippedOutline::AddLineWinding(const std::function<POINT(const POINT&)>& toTarget) {
  const long long nEnd = m_rcBoard.bottom + 1LL;
  AddLeftRows(m_rcBoard.top, nEnd, m_near.nWinding, toTarget);
  for (const auto& [nRow, nBy] : m_near.changes) AddLeftRows(nRow, nEnd, nBy, toTarget);
}

void CClippedOutline::AddEdge(int nEdge, const POINT* pPoints, const std::function<POINT(const POINT&)>& toTarget) {
  const int nNext = nEdge + 1 < m_nCount ? nEdge + 1 : 0;
  const POINT& a = pPoints[nEdge];
  const POINT& b = pPoints[nNext];
  const EKind eBoard = BoardKindOf(a, b);
  if (eBoard == EKind::Away || eBoard == EKind::Right) return;
  if (eBoard == EKind::Left) {
    const LONG y0 = SideRow(nEdge, pPoints, toTarget);
    AddLeft(y0, SideRow(nNext, pPoints, toTarget));
    return;
  }
  const POINT from = At(nEdge, pPoints, toTarget);
  const POINT to = At(nNext, pPoints, toTarget);
  switch (KindOf(from, to)) {
    case EKind::Kept:
      m_kept.push_back(nEdge);
      m_from.push_back(from);
      m_to.push_back(to);
      return;
    case EKind::Left:
      AddLeft(std::clamp(from.y, m_rcBox.top, m_rcBox.bottom), std::clamp(to.y, m_rcBox.top, m_rcBox.bottom));
      return;
    default: return;
  }
}

bool CClippedOutline::Follows(size_t j1, size_t j2) const {
  const int nEdge = m_kept[j1];
  return m_kept[j2] == (nEdge + 1 < m_nCount ? nEdge + 1 : 0);
}

CClippedOutline::EResult CClippedOutline::Make(const COutlineIndex& index, const POINT* pPoints, int nCount,
                                               const RECT& rcBox, const RECT& rcBoard, int nPen, bool bWinding,
                                               const std::function<POINT(const POINT&)>& toTarget) {
  m_rcBox = rcBox;
  m_rcBoard = rcBoard;
  m_bWinding = bWinding;
  m_nCount = nCount;
  m_nConverted = 0;
  m_fill.clear();
  m_strokePoints.clear();
  m_strokeCounts.clear();
  m_kept.clear();
  m_from.clear();
  m_to.clear();
  m_leftEnds.clear();
  m_nLastPoint = -1;
  m_near = {};
  const POINT corner0 = Convert({rcBoard.left, rcBoard.top}, toTarget);
  const POINT corner1 = Convert({rcBoard.right, rcBoard.bottom}, toTarget);
  // Where the board box does not come back as a box, which way the target turns is not known.
  if (corner0.x == corner1.x || corner0.y == corner1.y) return EResult::Whole;
  m_bFlipX = corner0.x > corner1.x;
  m_bFlipY = corner0.y > corner1.y;
  // The line lies on the target's left of the box.
  index.EdgesNearBox(rcBoard, m_bFlipX, &m_near);
  if (m_near.edges.empty() && m_near.nWinding == 0 && m_near.changes.empty()) return EResult::Nothing;
  if (m_near.edges.size() >= static_cast<size_t>(nCount)) return EResult::Whole;
  if (nPen > 1 && !ShowsThreePoints(index, pPoints, toTarget)) return EResult::Whole;
  for (int nEdge : m_near.edges) {
    AddEdge(nEdge, pPoints, toTarget);
    TakeBeyondLine(index, pPoints, nEdge, toTarget);
  }
  AddLineWinding(toTarget);
  MakeFill();
  if (m_fill.empty() && m_kept.empty()) return EResult::Nothing;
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

// The level segments to and from the right side cross no row, and the right side lies right of
// every pixel inside the box.
void CClippedOutline::EmitPiece(const POINT* pPoints, size_t n) {
  Emit({m_rcBox.right, pPoints[0].y});
  for (size_t i = 0; i < n; ++i) Emit(pPoints[i]);
  Emit({m_rcBox.right, pPoints[n - 1].y});
}

void CClippedOutline::MakeFill() {
  std::vector<POINT> run;
  for (size_t j = 0; j < m_kept.size(); ++j) {
    if (j == 0 || !Follows(j - 1, j)) {
      if (!run.empty()) EmitPiece(run.data(), run.size());
      run.assign(1, m_from[j]);
    }
    run.push_back(m_to[j]);
  }
  if (!run.empty()) EmitPiece(run.data(), run.size());
  EmitLeftSide();
}

// The sum the left edges add to each row, from the rows where they start and stop: each span of
// rows of one sum becomes that many vertical edges on the left side, or, by the alternate rule,
// one where the sum is odd.
void CClippedOutline::EmitLeftSide() {
  std::sort(m_leftEnds.begin(), m_leftEnds.end());
  int nSum = 0;
  int nRun = 0;
  LONG nRunTop = 0;
  for (size_t i = 0; i < m_leftEnds.size();) {
    const LONG y = m_leftEnds[i].first;
    for (; i < m_leftEnds.size() && m_leftEnds[i].first == y; ++i) nSum += m_leftEnds[i].second;
    const int nEdges = m_bWinding ? nSum : nSum & 1;
    if (nEdges == nRun) continue;
    const POINT down[2] = {{m_rcBox.left, nRunTop}, {m_rcBox.left, y}};
    const POINT up[2] = {down[1], down[0]};
    for (int k = 0; k < std::abs(nRun); ++k) EmitPiece(nRun > 0 ? down : up, 2);
    nRun = nEdges;
    nRunTop = y;
  }
}

// A round pen strokes each edge as its segment and a disc at each end, a closed figure as an
// open one: the runs of edges that reach the box paint there what the whole figure paints.
void CClippedOutline::MakeStroke() {
  const size_t m = m_kept.size();
  // A run starts where an edge does not follow the one before; not every edge is kept, so some
  // run has a start.
  size_t nStart = m;
  for (size_t j = 0; j < m && nStart == m; ++j) {
    if (!Follows(j > 0 ? j - 1 : m - 1, j)) nStart = j;
  }
  if (nStart == m) return;
  for (size_t t = 0; t < m; ++t) {
    const size_t j = (nStart + t) % m;
    if (t == 0 || !Follows((j > 0 ? j : m) - 1, j)) {
      m_strokeCounts.push_back(1);
      m_strokePoints.push_back(m_from[j]);
    }
    m_strokePoints.push_back(m_to[j]);
    ++m_strokeCounts.back();
  }
}
