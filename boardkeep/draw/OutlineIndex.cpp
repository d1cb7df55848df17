// COutlineIndex: the edges of an outline filed in a grid of cells, with the winding along its
// column lines; COutlineIndexCache: one index an outline.
#include "OutlineIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using Wide = __int128;

// About this many edges a cell.
constexpr double kEdgesPerCell = 4;
constexpr double kMaxCells = 1 << 20;
constexpr int kMaxSide = 1 << 16;
// The columns (rows) are made no more than lets the edges cross this many of them each on average,
// or this many in all: an edge is filed in every cell it passes and counted on every line it
// crosses.
constexpr double kCrossingsPerEdge = 8;
constexpr double kCrossingsAtLeast = 1 << 20;
// How many times the grid is made twice as fine where its cells hold many long edges each.
constexpr int kRefinements = 8;

// floor(a / b) for b > 0, held to [0, nMax].
long long FloorDivHeld(Wide a, long long b, long long nMax) {
  Wide q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<long long>(std::clamp<Wide>(q, 0, nMax));
}

}  // namespace

COutlineIndex::COutlineIndex(const POINT* pPoints, int nCount) : m_pPoints(pPoints), m_nCount(nCount) {
  if (nCount <= 0) return;
  m_bounds = {pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
  for (int i = 1; i < nCount; ++i) {
    const POINT& p = pPoints[i];
    const auto take = [i](LONG nValue, LONG& nBound, int& nExtreme, bool bBeyond) {
      if (!bBeyond) return;
      nBound = nValue;
      nExtreme = i;
    };
    take(p.x, m_bounds.left, m_extremes[0], p.x < m_bounds.left);
    take(p.x, m_bounds.right, m_extremes[1], p.x > m_bounds.right);
    take(p.y, m_bounds.top, m_extremes[2], p.y < m_bounds.top);
    take(p.y, m_bounds.bottom, m_extremes[3], p.y > m_bounds.bottom);
  }
  for (int k = 0; k < kSamples; ++k) {
    m_samples[static_cast<size_t>(k)] = pPoints[static_cast<long long>(nCount - 1) * k / (kSamples - 1)];
  }
  FileEdges(ShapeGrid());
  m_lines.resize(static_cast<size_t>(m_nColumns) + 1);
  m_pointColumns = {};
  m_pointRows = {};
}

bool COutlineIndex::IsOf(const POINT* pPoints, int nCount) const {
  if (pPoints != m_pPoints || nCount != m_nCount || nCount <= 0) return false;
  for (int k = 0; k < kSamples; ++k) {
    const POINT& p = pPoints[static_cast<long long>(nCount - 1) * k / (kSamples - 1)];
    const POINT& q = m_samples[static_cast<size_t>(k)];
    if (p.x != q.x || p.y != q.y) return false;
  }
  return true;
}

namespace {

// The part of sorted lines [line k, line k + 1) holding v, held to the parts.
int PartOf(const std::vector<long long>& lines, long long v) {
  const auto n = static_cast<int>(std::upper_bound(lines.begin(), lines.end(), v) - lines.begin()) - 1;
  return std::clamp(n, 0, static_cast<int>(lines.size()) - 2);
}

}  // namespace

int COutlineIndex::ColumnOf(long long x) const {
  return PartOf(m_columnX, x);
}

int COutlineIndex::RowOf(long long y) const {
  return PartOf(m_rowY, y);
}

// Each point's value and index side by side, sorted by the value's low bits first, each pass keeping
// the order of the last among equal bits; a pass whose bits are the same for every point is skipped.
std::vector<int> COutlineIndex::OrderBy(bool bColumns) const {
  constexpr int kBits = 11;
  constexpr std::uint64_t kMask = (1U << kBits) - 1;
  constexpr int kPasses = 3;
  std::vector<std::uint64_t> keys(static_cast<size_t>(m_nCount));
  std::vector<std::array<int, (1U << kBits) + 1>> starts(kPasses);
  for (int i = 0; i < m_nCount; ++i) {
    const std::uint32_t nValue = static_cast<std::uint32_t>(bColumns ? m_pPoints[i].x : m_pPoints[i].y) ^ 0x80000000U;
    const std::uint64_t nKey = static_cast<std::uint64_t>(nValue) << 32 | static_cast<std::uint32_t>(i);
    keys[static_cast<size_t>(i)] = nKey;
    for (int p = 0; p < kPasses; ++p) ++starts[static_cast<size_t>(p)][((nKey >> (32 + p * kBits)) & kMask) + 1];
  }
  std::vector<std::uint64_t> spare(keys.size());
  for (int p = 0; p < kPasses; ++p) {
    std::array<int, (1U << kBits) + 1>& start = starts[static_cast<size_t>(p)];
    if (std::find(start.begin(), start.end(), m_nCount) != start.end()) continue;
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    for (std::uint64_t nKey : keys) spare[static_cast<size_t>(start[(nKey >> (32 + p * kBits)) & kMask]++)] = nKey;
    keys.swap(spare);
  }
  std::vector<int> order(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) order[k] = static_cast<int>(keys[k] & 0xFFFFFFFFU);
  return order;
}

std::vector<long long> COutlineIndex::Quantiles(const std::vector<int>& order, int nParts, bool bColumns,
                                                std::vector<int>* pParts, double* pCrossings) const {
  const double fBudget = std::max(kCrossingsPerEdge * m_nCount, kCrossingsAtLeast);
  const auto value = [&](size_t k) -> long long {
    const POINT& p = m_pPoints[order[k]];
    return bColumns ? p.x : p.y;
  };
  std::vector<int>& parts = *pParts;
  parts.resize(static_cast<size_t>(m_nCount));
  for (;; nParts = std::max(1, nParts / 2)) {
    std::vector<long long> lines = {value(0)};
    for (int k = 1; k < nParts; ++k) {
      const long long v = value(static_cast<size_t>(static_cast<long long>(order.size()) * k / nParts));
      if (v > lines.back()) lines.push_back(v);
    }
    lines.push_back(value(order.size() - 1) + 1);
    // Down the order, each point's part is the last line at or before it.
    size_t nPart = 0;
    for (size_t k = 0; k < order.size(); ++k) {
      while (lines[nPart + 1] <= value(k)) ++nPart;
      parts[static_cast<size_t>(order[k])] = static_cast<int>(nPart);
    }
    double fCrossings = 0;
    for (int i = 0; i < m_nCount && nParts > 1; ++i) {
      const int nNext = i + 1 < m_nCount ? i + 1 : 0;
      fCrossings += std::abs(parts[static_cast<size_t>(i)] - parts[static_cast<size_t>(nNext)]) + 1;
    }
    *pCrossings = fCrossings;
    if (nParts == 1 || fCrossings <= fBudget) return lines;
  }
}

// Cells about as many as the edges over a few, as many columns to rows as the box is wide to high;
// finer where long edges crowd the cells, coarser where they would cross too many.
std::vector<int> COutlineIndex::ShapeGrid() {
  const double fWidth = static_cast<double>(m_bounds.right) - m_bounds.left + 1;
  const double fHeight = static_cast<double>(m_bounds.bottom) - m_bounds.top + 1;
  const double fCells = std::clamp(m_nCount / kEdgesPerCell, 1.0, kMaxCells);
  const double fSide = std::sqrt(fWidth * fHeight / fCells);
  const double fColumns = fWidth / fSide;
  const double fRows = fHeight / fSide;
  const auto side = [](double fCount) { return static_cast<int>(std::clamp(std::ceil(fCount), 1.0, 1.0 * kMaxSide)); };
  const std::vector<int> byX = OrderBy(true);
  const std::vector<int> byY = OrderBy(false);
  const double fBudget = std::max(kCrossingsPerEdge * m_nCount, kCrossingsAtLeast);
  for (int k = 0;; ++k) {
    const double fScale = static_cast<double>(1 << k);
    double fCrossX = 0;
    double fCrossY = 0;
    m_columnX = Quantiles(byX, side(fColumns * fScale), true, &m_pointColumns, &fCrossX);
    m_rowY = Quantiles(byY, side(fRows * fScale), false, &m_pointRows, &fCrossY);
    m_nColumns = static_cast<int>(m_columnX.size()) - 1;
    m_nRows = static_cast<int>(m_rowY.size()) - 1;
    const double fCellsNow = static_cast<double>(m_nColumns) * m_nRows;
    if (k == kRefinements || 2 * (fCrossX + fCrossY) > fBudget || 4 * fCellsNow > kMaxCells) return {};
    // Finer while most cells hold many edges: long edges crossing everywhere, not a crowd of them
    // somewhere, which would make the cells fine everywhere else too.
    std::vector<int> loads = CellLoads();
    std::vector<int> order = loads;
    const auto quartile = order.begin() + static_cast<std::ptrdiff_t>(order.size() / 4);
    std::nth_element(order.begin(), quartile, order.end());
    if (*quartile <= 2 * kEdgesPerCell) return loads;
  }
}

// Column by column, the rows the edge's part over the column spans: its ends' rows where an end
// of the part is an end of the edge, else a hair more either way for the rounding.
template <class Visit>
void COutlineIndex::ForEachCellOf(int nEdge, const Visit& visit) const {
  const POINT& a = From(nEdge);
  const POINT& b = To(nEdge);
  const int nNext = nEdge + 1 < m_nCount ? nEdge + 1 : 0;
  const long long x1 = std::max(a.x, b.x);
  const int ra = m_pointRows[static_cast<size_t>(nEdge)];
  const int rb = m_pointRows[static_cast<size_t>(nNext)];
  const int c0 = std::min(m_pointColumns[static_cast<size_t>(nEdge)], m_pointColumns[static_cast<size_t>(nNext)]);
  const int c1 = std::max(m_pointColumns[static_cast<size_t>(nEdge)], m_pointColumns[static_cast<size_t>(nNext)]);
  if (c0 == c1) {
    visit(c0, std::min(ra, rb), std::max(ra, rb));
    return;
  }
  const double fSlope = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x);
  constexpr double kHair = 1.0 / 64;
  const int nLeftRow = a.x < b.x ? ra : rb;
  const int nRightRow = a.x < b.x ? rb : ra;
  // The row of the edge's point at column x, x within the edge's columns, found from nNear on;
  // bLow: the lower bound.
  const auto rowAt = [&](long long x, bool bLow, int nNear) {
    if (x >= x1) return nRightRow;
    const double y = a.y + (static_cast<double>(x) - a.x) * fSlope;
    return RowFrom(nNear, static_cast<long long>(std::floor(bLow ? y - kHair : y + kHair)));
  };
  // The part over column c runs from its left side to the one before its right: the rows at
  // each side are those at the next column's left.
  int nLow = nLeftRow;
  int nHigh = nLeftRow;
  for (int c = c0; c <= c1; ++c) {
    const int nNextLow = c == c1 ? nRightRow : rowAt(LineX(c + 1), true, nLow);
    const int nNextHigh = c == c1 ? nRightRow : rowAt(LineX(c + 1), false, nHigh);
    visit(c, std::min({nLow, nHigh, nNextLow, nNextHigh}), std::max({nLow, nHigh, nNextLow, nNextHigh}));
    nLow = nNextLow;
    nHigh = nNextHigh;
  }
}

int COutlineIndex::RowFrom(int nRow, long long y) const {
  while (nRow > 0 && y < m_rowY[static_cast<size_t>(nRow)]) --nRow;
  while (nRow + 1 < m_nRows && y >= m_rowY[static_cast<size_t>(nRow) + 1]) ++nRow;
  return nRow;
}

std::vector<int> COutlineIndex::CellLoads() const {
  std::vector<int> loads(static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows), 0);
  for (int i = 0; i < m_nCount; ++i) {
    ForEachCellOf(i, [&](int c, int r0, int r1) {
      for (int r = r0; r <= r1; ++r) ++loads[static_cast<size_t>(r) * static_cast<size_t>(m_nColumns) + c];
    });
  }
  return loads;
}

// Counted first, then filed: the edges of a cell lie side by side, ascending.
void COutlineIndex::FileEdges(std::vector<int> loads) {
  if (loads.empty()) loads = CellLoads();
  m_starts.assign(loads.size() + 1, 0);
  const auto cell = [this](int c, int r) { return static_cast<size_t>(r) * static_cast<size_t>(m_nColumns) + c; };
  for (size_t k = 0; k < loads.size(); ++k) m_starts[k + 1] = m_starts[k] + loads[k];
  m_filed.resize(static_cast<size_t>(m_starts.back()));
  std::vector<int> next(m_starts.begin(), m_starts.end() - 1);
  for (int i = 0; i < m_nCount; ++i) {
    ForEachCellOf(i, [&](int c, int r0, int r1) {
      for (int r = r0; r <= r1; ++r) m_filed[static_cast<size_t>(next[cell(c, r)]++)] = i;
    });
  }
}

COutlineIndex::LeftRows COutlineIndex::RowsLeftOf(int nEdge, long long x) const {
  LeftRows rows;
  const POINT& a = From(nEdge);
  const POINT& b = To(nEdge);
  if (a.y == b.y) return rows;
  rows.nDir = b.y > a.y ? 1 : -1;
  const POINT& p = a.y < b.y ? a : b;
  const POINT& q = a.y < b.y ? b : a;
  // Row p.y + t lies left of x where p.x + t * dx / h < x, for t from 0 to h - 1.
  const long long h = static_cast<long long>(q.y) - p.y;
  const long long dx = static_cast<long long>(q.x) - p.x;
  const Wide k = static_cast<Wide>(x - p.x) * h;
  long long t0 = 0;
  long long t1 = h;
  if (dx == 0) {
    if (p.x >= x) t1 = 0;
  } else if (dx > 0) {
    t1 = FloorDivHeld(k + dx - 1, dx, h);  // t < k / dx: up to ceil(k / dx)
  } else {
    t0 = -k < 0 ? 0 : FloorDivHeld(-k, -dx, h - 1) + 1;  // t > k / dx: from floor(k / dx) + 1
  }
  if (t0 >= t1) t0 = t1 = 0;
  rows.nFrom = static_cast<LONG>(p.y + t0);
  rows.nTo = static_cast<LONG>(p.y + t1);
  return rows;
}

// Left of x, the rows of the edges wholly there cancel where one meets the next: each adds its rows
// from its first point's row on and takes them off from its last point's. What is left of them
// lies at the points of the edges crossing x, where the edges wholly left begin or end, and there
// it cancels the crossing edge's own rows left of x at that end: each crossing edge changes the
// winding at the other end of its rows left of x alone, by one for an edge ending left of x and
// minus one for one starting there.
const COutlineIndex::Line& COutlineIndex::LineOf(int nLine) const {
  std::lock_guard<std::mutex> lock(m_lineMutex);
  Line& line = m_lines[static_cast<size_t>(nLine)];
  if (line.bMade) return line;
  line.bMade = true;
  if (nLine == 0 || nLine == m_nColumns) return line;
  const long long x = LineX(nLine);
  const std::vector<int> edges = EdgesAcross(nLine);
  std::vector<std::pair<LONG, int>> changes;
  changes.reserve(edges.size());
  for (int nEdge : edges) {
    const bool bFromLeft = From(nEdge).x < x;
    const LONG nLeftRow = bFromLeft ? From(nEdge).y : To(nEdge).y;
    const LeftRows rows = RowsLeftOf(nEdge, x);
    const LONG nRow = rows.nFrom == rows.nTo ? nLeftRow : rows.nFrom == nLeftRow ? rows.nTo : rows.nFrom;
    changes.emplace_back(nRow, bFromLeft ? -1 : 1);
  }
  std::sort(changes.begin(), changes.end());
  int nSum = 0;
  for (size_t k = 0; k < changes.size();) {
    const LONG nRow = changes[k].first;
    int nBy = 0;
    for (; k < changes.size() && changes[k].first == nRow; ++k) nBy += changes[k].second;
    if (nBy == 0) continue;
    nSum += nBy;
    line.rows.push_back(nRow);
    line.windings.push_back(nSum);
  }
  return line;
}

// Every edge crossing the line passes through the column left of it.
std::vector<int> COutlineIndex::EdgesAcross(int nLine) const {
  const long long x = LineX(nLine);
  std::vector<int> edges;
  for (int r = 0; r < m_nRows; ++r) {
    const size_t nCell = static_cast<size_t>(r) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(nLine - 1);
    for (int k = m_starts[nCell]; k < m_starts[nCell + 1]; ++k) {
      const int nEdge = m_filed[static_cast<size_t>(k)];
      if ((From(nEdge).x < x) != (To(nEdge).x < x)) edges.push_back(nEdge);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

void COutlineIndex::EdgesInCells(int c0, int c1, int r0, int r1, std::vector<int>* pEdges, long long* pCells,
                                 long long* pHanded) const {
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const size_t nCell = static_cast<size_t>(r) * static_cast<size_t>(m_nColumns) + c;
      ++*pCells;
      *pHanded += m_starts[nCell + 1] - m_starts[nCell];
      pEdges->insert(pEdges->end(), m_filed.begin() + m_starts[nCell], m_filed.begin() + m_starts[nCell + 1]);
    }
  }
  std::sort(pEdges->begin(), pEdges->end());
  pEdges->erase(std::unique(pEdges->begin(), pEdges->end()), pEdges->end());
}

void COutlineIndex::EdgesInRows(LONG nTop, LONG nBottom, std::vector<int>* pEdges) const {
  pEdges->clear();
  if (m_nCount <= 0 || nBottom < m_bounds.top || nTop > m_bounds.bottom) return;
  long long nCells = 0;
  long long nHanded = 0;
  EdgesInCells(0, m_nColumns - 1, RowOf(nTop), RowOf(nBottom), pEdges, &nCells, &nHanded);
  const auto away = [&](int nEdge) {
    return std::max(From(nEdge).y, To(nEdge).y) < nTop || std::min(From(nEdge).y, To(nEdge).y) > nBottom;
  };
  pEdges->erase(std::remove_if(pEdges->begin(), pEdges->end(), away), pEdges->end());
}

void COutlineIndex::EdgesNearBox(const RECT& rc, bool bRight, BoxEdges* pOut) const {
  pOut->edges.clear();
  pOut->changes.clear();
  pOut->nWinding = 0;
  pOut->nCells = 0;
  pOut->nHanded = 0;
  // The last line at or left of two columns left of the box, or the first at or right of two right.
  const auto lines = m_columnX.begin();
  const int nLine =
      bRight ? std::min(m_nColumns, static_cast<int>(std::lower_bound(lines, m_columnX.end(), rc.right + 2LL) - lines))
             : std::max(0, static_cast<int>(std::upper_bound(lines, m_columnX.end(), rc.left - 2LL) - lines) - 1);
  pOut->nLine = LineX(nLine);
  if (m_nCount <= 0 || rc.bottom < m_bounds.top || rc.top > m_bounds.bottom) return;
  const long long x0 = bRight ? rc.left - 1LL : pOut->nLine;
  const long long x1 = bRight ? pOut->nLine : rc.right + 1LL;
  if (x1 >= m_bounds.left && x0 <= m_bounds.right) {
    EdgesInCells(ColumnOf(x0), ColumnOf(x1), RowOf(rc.top), RowOf(rc.bottom), &pOut->edges, &pOut->nCells,
                 &pOut->nHanded);
  }
  const Line& line = LineOf(nLine);
  auto k = static_cast<size_t>(std::upper_bound(line.rows.begin(), line.rows.end(), rc.top) - line.rows.begin());
  const int nSign = bRight ? -1 : 1;
  int nWinding = k > 0 ? line.windings[k - 1] : 0;
  pOut->nWinding = nSign * nWinding;
  ++pOut->nCells;
  for (; k < line.rows.size() && line.rows[k] <= rc.bottom; ++k) {
    ++pOut->nCells;
    pOut->changes.emplace_back(line.rows[k], nSign * (line.windings[k] - nWinding));
    nWinding = line.windings[k];
  }
}

const COutlineIndex& COutlineIndexCache::Get(const POINT* pPoints, int nCount) {
  std::unique_ptr<COutlineIndex>& pIndex = m_indexes[pPoints];
  if (!pIndex || !pIndex->IsOf(pPoints, nCount)) pIndex = std::make_unique<COutlineIndex>(pPoints, nCount);
  return *pIndex;
}
