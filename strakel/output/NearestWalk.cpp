// The nearest-neighbour walk over a grid that coarsens as the points are used up.
#include "NearestWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr double kFar = 2147483647.0;

double Distance(const POINT& a, const POINT& b) {
  const double dx = static_cast<double>(static_cast<int64_t>(b.x) - a.x) * 0.0001;
  const double dy = static_cast<double>(static_cast<int64_t>(b.y) - a.y) * 0.0001;
  return std::sqrt(dx * dx + dy * dy) * 10000;
}

// The plain step over the candidates, in list order, with the running best and its box filter;
// -1 when every candidate lies beyond the starting best (no board is that large, but then the
// walk goes on with the first unvisited point rather than losing the rest).
int NearestOf(const POINT& from, const std::vector<POINT>& points, const std::vector<int>& candidates) {
  double fBest = kFar;
  int nBest = -1;
  for (int j : candidates) {
    const POINT& p = points[static_cast<size_t>(j)];
    const double dx = std::fabs(static_cast<double>(static_cast<int64_t>(p.x) - from.x));
    const double dy = std::fabs(static_cast<double>(static_cast<int64_t>(p.y) - from.y));
    if (dx > fBest || dy > fBest) continue;
    const double d = Distance(from, p);
    if (d < fBest) {
      fBest = d;
      nBest = j;
    }
  }
  return nBest;
}

class CPointGrid {
public:
  CPointGrid(const std::vector<POINT>& points, const std::vector<int>& live) : m_points(points) { Build(live); }

  int Remaining() const { return m_nRemaining; }
  int BuiltWith() const { return m_nBuilt; }

  void Build(const std::vector<int>& live) {
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (int i : live) {
      const POINT& p = m_points[static_cast<size_t>(i)];
      x0 = std::min<int64_t>(x0, p.x), y0 = std::min<int64_t>(y0, p.y);
      x1 = std::max<int64_t>(x1, p.x), y1 = std::max<int64_t>(y1, p.y);
    }
    m_x0 = x0, m_y0 = y0;
    const double fSpan = static_cast<double>(std::max<int64_t>({x1 - x0, y1 - y0, 1}));
    const int nSide = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(live.size()) / 2.0)));
    m_fCell = std::max(1.0, std::ceil(fSpan / nSide));
    m_nCols = static_cast<int>(static_cast<double>(x1 - x0) / m_fCell) + 1;
    m_nRows = static_cast<int>(static_cast<double>(y1 - y0) / m_fCell) + 1;
    m_cells.assign(static_cast<size_t>(m_nCols) * static_cast<size_t>(m_nRows), {});
    m_slot.assign(m_points.size(), -1);
    for (int i : live) Insert(i);
    m_nRemaining = static_cast<int>(live.size());
    m_nBuilt = m_nRemaining;
  }

  void Remove(int i) {
    std::vector<int>& cell = m_cells[CellOf(m_points[static_cast<size_t>(i)])];
    const int nSlot = m_slot[static_cast<size_t>(i)];
    const int nMoved = cell.back();
    cell[static_cast<size_t>(nSlot)] = nMoved;
    m_slot[static_cast<size_t>(nMoved)] = nSlot;
    cell.pop_back();
    --m_nRemaining;
  }

  // The unvisited point first in list order.
  int FirstLive() const {
    const std::vector<int> live = Live();
    return *std::min_element(live.begin(), live.end());
  }

  std::vector<int> Live() const {
    std::vector<int> live;
    for (const std::vector<int>& cell : m_cells) live.insert(live.end(), cell.begin(), cell.end());
    return live;
  }

  // Every point that can be the nearest: rings of cells around the point's cell until the
  // ring lies beyond the nearest distance found, with a margin for the rounding of doubles.
  void Candidates(const POINT& from, std::vector<int>& out) const {
    out.clear();
    const int cx = Clamp(Column(from.x), m_nCols), cy = Clamp(Row(from.y), m_nRows);
    double fBest = kFar;
    for (int r = 0;; ++r) {
      if (cx - r < 0 && cy - r < 0 && cx + r >= m_nCols && cy + r >= m_nRows) break;
      for (int y = cy - r; y <= cy + r; ++y) {
        if (y < 0 || y >= m_nRows) continue;
        const bool bEdgeRow = y == cy - r || y == cy + r;
        for (int x = cx - r; x <= cx + r; x += (bEdgeRow ? 1 : std::max(1, 2 * r))) {
          if (x < 0 || x >= m_nCols) continue;
          for (int j : m_cells[static_cast<size_t>(y) * static_cast<size_t>(m_nCols) + static_cast<size_t>(x)]) {
            out.push_back(j);
            fBest = std::min(fBest, Distance(from, m_points[static_cast<size_t>(j)]));
          }
        }
      }
      // Points outside rings 0..r lie at least r cells from the point's own cell.
      if (fBest < kFar && fBest * (1 + 1e-9) + 2.0 < r * m_fCell) break;
    }
  }

private:
  int Column(LONG x) const { return static_cast<int>(std::floor(static_cast<double>(x - m_x0) / m_fCell)); }
  int Row(LONG y) const { return static_cast<int>(std::floor(static_cast<double>(y - m_y0) / m_fCell)); }
  static int Clamp(int n, int nCount) { return std::clamp(n, 0, nCount - 1); }
  size_t CellOf(const POINT& p) const {
    return static_cast<size_t>(Row(p.y)) * static_cast<size_t>(m_nCols) + static_cast<size_t>(Column(p.x));
  }
  void Insert(int i) {
    std::vector<int>& cell = m_cells[CellOf(m_points[static_cast<size_t>(i)])];
    m_slot[static_cast<size_t>(i)] = static_cast<int>(cell.size());
    cell.push_back(i);
  }

  const std::vector<POINT>& m_points;
  std::vector<std::vector<int>> m_cells;
  std::vector<int> m_slot;
  int64_t m_x0 = 0, m_y0 = 0;
  double m_fCell = 1.0;
  int m_nCols = 1, m_nRows = 1;
  int m_nRemaining = 0, m_nBuilt = 0;
};

}  // namespace

std::vector<int> NearestWalkOrderPlain(const std::vector<POINT>& points) {
  std::vector<int> order;
  if (points.empty()) return order;
  std::vector<int> live;
  for (int i = 1; i < static_cast<int>(points.size()); ++i) live.push_back(i);
  order.push_back(0);
  while (!live.empty()) {
    int nNext = NearestOf(points[static_cast<size_t>(order.back())], points, live);
    if (nNext < 0) nNext = live.front();
    live.erase(std::find(live.begin(), live.end(), nNext));
    order.push_back(nNext);
  }
  return order;
}

std::vector<int> NearestWalkOrder(const std::vector<POINT>& points) {
  std::vector<int> order;
  if (points.empty()) return order;
  order.push_back(0);
  std::vector<int> live;
  for (int i = 1; i < static_cast<int>(points.size()); ++i) live.push_back(i);
  if (live.empty()) return order;
  CPointGrid grid(points, live);
  std::vector<int> candidates;
  while (grid.Remaining() > 0) {
    const POINT& from = points[static_cast<size_t>(order.back())];
    grid.Candidates(from, candidates);
    // The plain search reads the points in list order.
    std::sort(candidates.begin(), candidates.end());
    int nNext = NearestOf(from, points, candidates);
    if (nNext < 0) nNext = grid.FirstLive();
    grid.Remove(nNext);
    order.push_back(nNext);
    if (grid.Remaining() > 64 && grid.Remaining() * 4 < grid.BuiltWith()) grid.Build(grid.Live());
  }
  return order;
}
