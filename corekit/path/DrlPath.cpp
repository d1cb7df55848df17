// Path ordering: the sorting road of the wiring map, the method runner with its cell grid, and
// the length of a path.
#include "DrlPath.h"

#include <base/String.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <vector>

#include "PathOptimizer.h"

namespace {

// Radius of the neighbour lists of SortPath, in inches.
constexpr double kSortRadius = 0.2;

// Cells are created only when a point falls into them, so points is never empty; EntryPoint relies
// on that when it reads front().
struct Cell {
  int nCol;
  int nRow;
  std::vector<int> points;  // input indices, in input order
};

// The cell's exit rule picks the entry point of the next cell.
enum class Exit { Leftmost, Rightmost, Lowest };

// The comparisons are strict, so on a tie the point that comes first in the input wins.
int EntryPoint(const POINT* pPoints, const std::vector<int>& cell, Exit rule) {
  int nBest = cell.front();
  for (const int p : cell) {
    const POINT& a = pPoints[p];
    const POINT& b = pPoints[nBest];
    if ((rule == Exit::Leftmost && a.x < b.x) || (rule == Exit::Rightmost && a.x > b.x) ||
        (rule == Exit::Lowest && a.y < b.y))
      nBest = p;
  }
  return nBest;
}

// Puts the first and last local points back at the ends of a local order that moved them, so
// that the cells still join into one permutation.
void RestoreEnds(std::vector<int>& order) {
  // Needs at least two entries, or index 0 would be written twice. The inner points keep their
  // relative order: {2, 0, 3, 1} becomes {0, 2, 1, 3}.
  const int nLast = static_cast<int>(order.size()) - 1;
  std::vector<int> inner;
  for (const int p : order)
    if (p != 0 && p != nLast) inner.push_back(p);
  order.clear();
  order.push_back(0);
  order.insert(order.end(), inner.begin(), inner.end());
  order.push_back(nLast);
}

}  // namespace

IDrlPath* CreateIDrlPath() { return new (std::nothrow) CDrlPath; }

// LoadPoints starts with the identity order, so the points are measured in the order given. A
// result of 0 can also mean that they could not be loaded.
float CDrlPath::GetPathLength(const POINT* pPoints, int n) {
  if (!pPoints || n < 2) return 0;
  CPathOptimizer optimizer(nullptr);
  if (!optimizer.LoadPoints(pPoints, n)) return 0;
  return static_cast<float>(optimizer.PathLength());
}

bool CDrlPath::SortPath(const POINT* pPoints, int n, int* pOrder, IDrlPathProgress* pProgress, float* pLength,
                        BOOL bKeepLast, const int* pGroups, int nGroups, BOOL bFirstAtStart) {
  if (!pOrder) return false;
  CPathOptimizer optimizer(pProgress);
  if (!optimizer.LoadPoints(pPoints, n)) return false;
  CPathOptimizer::Groups groups;
  // pGroups is a flat list of first, last index pairs; a pair whose first is not below its last is
  // dropped. The pair 3, 5 asks for the joins 3-4 and 4-5.
  for (int g = 0; pGroups && g < nGroups; ++g)
    if (pGroups[2 * g] < pGroups[2 * g + 1]) groups.emplace_back(pGroups[2 * g], pGroups[2 * g + 1]);

  // A reference to the optimiser's own order: the join and the passes below change it in place.
  std::vector<int>& order = optimizer.Order();
  // With bKeepLast the join covers only the first n - 1 points, so the last point keeps the final
  // entry.
  const bool bJoined = optimizer.GreedyJoin(bKeepLast ? n - 1 : n, groups);
  // Copied before the result is checked, so pOrder is written even when the join fails or is
  // stopped. A false return further down leaves this order, without the swap for bFirstAtStart.
  std::copy(order.begin(), order.end(), pOrder);
  if (!bJoined) return false;
  // Both improvement passes leave entry 0 where it is, so point 0 stays at the start from here on.
  if (bFirstAtStart) std::iter_swap(order.begin(), std::find(order.begin(), order.end(), 0));
  if (optimizer.IsStopped()) return false;
  if (!optimizer.BuildNeighbours(kSortRadius)) return false;

  bool bTwoOpt = true;
  for (;;) {
    const double fGain = bTwoOpt ? optimizer.TwoOptPass(groups) : optimizer.SegmentMovePass(groups);
    // Gains are negative when the path gets shorter. The first pass that saves no more than a
    // millionth ends the loop, even if that is the opening 2-opt pass.
    if (fGain >= -0.000001 || optimizer.IsStopped()) break;
    bTwoOpt = !bTwoOpt;
  }
  optimizer.FreeNeighbours();
  std::copy(order.begin(), order.end(), pOrder);
  if (pLength) *pLength = static_cast<float>(optimizer.PathLength());
  return true;
}

float CDrlPath::OptimizePath(const POINT* pPoints, int n, int* pOrder, int nMethod, IDrlPathProgress* pProgress,
                             int* pParameters) {
  // RunMethod reads further entries of pParameters depending on the method, up to index 9 for
  // method 9, so the array must reach that far.
  if (!pPoints || !pOrder || !pParameters || n < 1) return 0;
  if (pParameters[0] == 1 && pParameters[1] == 1) {
    CPathOptimizer optimizer(pProgress);
    if (!optimizer.LoadPoints(pPoints, n)) return 0;
    // A single cell has no neighbours to join, so the ends of the path are left free.
    optimizer.RunMethod(nMethod, pParameters, false);
    std::copy(optimizer.Order().begin(), optimizer.Order().end(), pOrder);
    const double fLength = optimizer.PathLength();
    if (pProgress) pProgress->ShowLength(fLength);
    return static_cast<float>(fLength);
  }
  if (pParameters[0] < 1 || pParameters[1] < 1) return 0;
  return OptimizeGridded(pPoints, n, pOrder, nMethod, pProgress, pParameters);
}

float CDrlPath::OptimizeGridded(const POINT* pPoints, int n, int* pOrder, int nMethod, IDrlPathProgress* pProgress,
                                const int* pParameters) {
  const std::int64_t nx = pParameters[0];
  const std::int64_t ny = pParameters[1];
  std::int64_t left = pPoints[0].x, right = pPoints[0].x, top = pPoints[0].y, bottom = pPoints[0].y;
  for (int i = 1; i < n; ++i) {
    left = std::min<std::int64_t>(left, pPoints[i].x);
    right = std::max<std::int64_t>(right, pPoints[i].x);
    top = std::min<std::int64_t>(top, pPoints[i].y);
    bottom = std::max<std::int64_t>(bottom, pPoints[i].y);
  }
  left -= 200;
  top -= 200;
  right += 200;
  bottom += 200;
  // The added 1 keeps every column index below nx and the divisor above zero: if all points
  // coincide, the range is 400, and with 1000 columns 400 / 1000 gives 0.
  const std::int64_t w = (right - left) / nx + 1;
  const std::int64_t h = (bottom - top) / ny + 1;

  // Only the cells that hold points are made, keyed by their place in the visiting order: rows
  // upwards, even rows left to right, odd rows right to left.
  std::map<std::int64_t, Cell> cells;
  for (int i = 0; i < n; ++i) {
    const std::int64_t row = (pPoints[i].y - top) / h;
    const std::int64_t col = row % 2 == 0 ? (pPoints[i].x - left) / w : nx - 1 - (right - pPoints[i].x) / w;
    const std::int64_t visit = row % 2 == 0 ? col : nx - 1 - col;
    // With three columns, column 2 of row 0 has key 2 and column 2 of row 1 has key 3, so the walk
    // turns upwards within the same column.
    Cell& cell = cells[row * nx + visit];
    cell.nCol = static_cast<int>(col);
    cell.nRow = static_cast<int>(row);
    cell.points.push_back(i);
  }

  std::vector<const Cell*> visit;
  for (const auto& entry : cells) visit.push_back(&entry.second);
  std::size_t nWrite = 0;
  int nPrevLast = -1;
  for (std::size_t c = 0; c < visit.size(); ++c) {
    const Cell& cell = *visit[c];
    if (pProgress) {
      CString sText;
      sText.Format("单元：x%dy%d", cell.nCol, cell.nRow);
      pProgress->SetText(sText);
    }
    // A cell is solved together with the last point of the cell before and an entry point of the
    // cell after, both held as fixed ends, so that its own points are ordered with regard to where
    // the path comes from and goes.
    std::vector<int> local;
    if (nPrevLast >= 0) local.push_back(nPrevLast);
    local.insert(local.end(), cell.points.begin(), cell.points.end());
    if (c + 1 < visit.size()) {
      const bool bEven = cell.nRow % 2 == 0;
      const Exit rule = bEven ? (cell.nCol < nx - 1 ? Exit::Leftmost : Exit::Lowest)
                              : (cell.nCol > 0 ? Exit::Rightmost : Exit::Lowest);
      local.push_back(EntryPoint(pPoints, visit[c + 1]->points, rule));
    }

    std::vector<int> localOrder(local.size());
    for (std::size_t k = 0; k < local.size(); ++k) localOrder[k] = static_cast<int>(k);
    // With fewer than three points nothing lies between the fixed ends, so the identity order
    // stands.
    if (local.size() >= 3) {
      std::vector<POINT> localPoints;
      for (const int p : local) localPoints.push_back(pPoints[p]);
      CPathOptimizer optimizer(pProgress);
      if (!optimizer.LoadPoints(localPoints.data(), static_cast<int>(localPoints.size()))) return 0;
      optimizer.RunMethod(nMethod, pParameters, true);
      localOrder = optimizer.Order();
      // Method 7 ignores the request for fixed ends and may move them.
      if (localOrder.front() != 0 || localOrder.back() != static_cast<int>(local.size()) - 1) RestoreEnds(localOrder);
    }
    for (std::size_t k = 0; k < localOrder.size() && nWrite + k < static_cast<std::size_t>(n); ++k)
      pOrder[nWrite + k] = local[static_cast<std::size_t>(localOrder[k])];
    if (c + 1 < visit.size()) {
      // The two last slots written are provisional: the next cell starts on this cell's last own
      // point and overwrites the borrowed entry point. With cells of 3 and 2 points, the first
      // fills slots 0 to 3 and nWrite becomes 2; the second rewrites slot 2 with the same point
      // and fills 3 and 4.
      nPrevLast = local[static_cast<std::size_t>(localOrder[localOrder.size() - 2])];
      nWrite += localOrder.size() - 2;
    }
  }
  // Measured afresh over the joined order, because the local paths overlap in the borrowed points
  // and their lengths cannot simply be added.
  std::vector<POINT> path;
  for (int k = 0; k < n; ++k) path.push_back(pPoints[pOrder[k]]);
  return GetPathLength(path.data(), n);
}
