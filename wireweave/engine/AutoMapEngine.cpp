// The auto-map engine: cells, their visit order and entry points, and the walk that orders the
// points of each cell between the previous cell's end and the next cell's entry.
#include "engine/AutoMapEngine.h"

#include <IProgressBar.h>
#include <base/Prompt.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IDrlPath.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <utility>

#include "res/WireweaveResource.h"

// Turns a set of points into a wiring order by laying a grid over the area, numbering its cells in
// visit order and ordering the points cell by cell. Run drives the stages MakeGrid, FillCells,
// OrderCells and WalkCells, and each needs the results of the one before. They share m_cells,
// which holds the occupied cells sorted by visit number. OrderCells must finish before WalkCells
// starts, because the path of a cell ends at the first point of the next one. The engine passes
// itself to the path optimiser, whose progress arrives here and goes on to the bar.
void CAutoMapEngine::SetPos(int nPos) {
  if (m_pBar != nullptr) m_pBar->SetPos(nPos);
}

void CAutoMapEngine::StepIt() {
  if (m_pBar != nullptr) m_pBar->StepIt();
}

CAutoMapEngine::GRID CAutoMapEngine::MakeGrid(int nx, int ny, BOOL bLeftStart, BOOL bBottomStart, BOOL bHorz, BOOL bZ,
                                              const CRect& area) {
  GRID g{};
  // The area may come with its corners in either order. The 64-bit values keep the differences
  // below from overflowing LONG.
  const int64_t x0 = std::min(area.left, area.right);
  const int64_t x1 = std::max(area.left, area.right);
  const int64_t y0 = std::min(area.top, area.bottom);
  const int64_t y1 = std::max(area.top, area.bottom);
  g.x0 = x0;
  g.y0 = y0;
  g.nx = nx;
  g.ny = ny;
  // The +1 makes the cells cover the whole area, its right and top edges included.
  g.w = (x1 - x0) / nx + 1;
  // For y from 0 to 100 and 4 rows the height is 26, so y = 100 falls into row 3, the last one. A
  // height of 25 would put it into row 4, outside the grid. The height also cannot be 0, which
  // matters for the division in FillCells.
  g.h = (y1 - y0) / ny + 1;
  g.bLeft = bLeftStart != FALSE;
  g.bBottom = bBottomStart != FALSE;
  g.bHorz = bHorz != FALSE;
  g.bZ = bZ != FALSE;
  return g;
}

// A line is a row when bHorz is set, otherwise a column. With bZ all lines run the same way;
// without it the odd ones run backwards.
bool CAutoMapEngine::LineFromLow(const GRID& g, int64_t nLine) {
  const bool bFirst = g.bHorz ? g.bLeft : g.bBottom;
  if (!g.bZ && nLine % 2 == 1) return !bFirst;
  return bFirst;
}

int64_t CAutoMapEngine::VisitOf(const GRID& g, int64_t col, int64_t row) {
  if (g.bHorz) {
    const int64_t nLine = g.bBottom ? row : g.ny - 1 - row;
    const int64_t nAlong = LineFromLow(g, nLine) ? col : g.nx - 1 - col;
    return nLine * g.nx + nAlong;
  }
  const int64_t nLine = g.bLeft ? col : g.nx - 1 - col;
  const int64_t nAlong = LineFromLow(g, nLine) ? row : g.ny - 1 - row;
  return nLine * g.ny + nAlong;
}

void CAutoMapEngine::CellAt(const GRID& g, int64_t nVisit, int64_t& col, int64_t& row) {
  const int64_t nLength = g.bHorz ? g.nx : g.ny;
  const int64_t nLine = nVisit / nLength;
  const int64_t nAlong = nVisit % nLength;
  const int64_t nRun = LineFromLow(g, nLine) ? nAlong : nLength - 1 - nAlong;
  if (g.bHorz) {
    col = nRun;
    row = g.bBottom ? nLine : g.ny - 1 - nLine;
  } else {
    row = nRun;
    col = g.bLeft ? nLine : g.nx - 1 - nLine;
  }
}

// The right and bottom edges are the left and top of the neighbouring cells, and the outermost
// cells may reach past the area.
RECT CAutoMapEngine::CellRect(const GRID& g, int64_t col, int64_t row) {
  return RECT{SatLong(g.x0 + col * g.w), SatLong(g.y0 + row * g.h), SatLong(g.x0 + (col + 1) * g.w),
              SatLong(g.y0 + (row + 1) * g.h)};
}

POINT CAutoMapEngine::CellCentre(const GRID& g, int64_t nVisit) {
  int64_t col = 0;
  int64_t row = 0;
  CellAt(g, nVisit, col, row);
  const RECT rc = CellRect(g, col, row);
  // Added in 64 bits, since the sum of two LONG edges can overflow.
  return POINT{static_cast<LONG>((static_cast<int64_t>(rc.left) + rc.right) / 2),
               static_cast<LONG>((static_cast<int64_t>(rc.top) + rc.bottom) / 2)};
}

// A cell is entered from the side its line comes from; the first cell of every line but the
// first of a serpentine is entered from the line before it.
int CAutoMapEngine::EntrySide(const GRID& g, int64_t nVisit) {
  const int64_t nLength = g.bHorz ? g.nx : g.ny;
  const int64_t nLine = nVisit / nLength;
  // In the 3 by 2 serpentine, visit 3 opens row 1 directly above the end of row 0, so it is
  // entered from the low y side and not from the side its row runs from.
  if (!g.bZ && nLine > 0 && nVisit % nLength == 0) {
    if (g.bHorz) return g.bBottom ? SIDE_MIN_Y : SIDE_MAX_Y;
    return g.bLeft ? SIDE_MIN_X : SIDE_MAX_X;
  }
  if (g.bHorz) return LineFromLow(g, nLine) ? SIDE_MIN_X : SIDE_MAX_X;
  return LineFromLow(g, nLine) ? SIDE_MIN_Y : SIDE_MAX_Y;
}

int CAutoMapEngine::ExitSide(const GRID& g, int64_t nVisit) {
  const int64_t nLine = nVisit / (g.bHorz ? g.nx : g.ny);
  if (g.bHorz) return LineFromLow(g, nLine) ? SIDE_MAX_X : SIDE_MIN_X;
  return LineFromLow(g, nLine) ? SIDE_MAX_Y : SIDE_MIN_Y;
}

POINT CAutoMapEngine::StartCorner(const GRID& g, const RECT& rc) {
  // CellRect stores the low y in top, so a bottom start means rc.top here.
  return POINT{g.bLeft ? rc.left : rc.right, g.bBottom ? rc.top : rc.bottom};
}

// Across the lines the wiring ends opposite its start; along them it ends opposite the start
// after an odd number of lines and back on the start side after an even number.
POINT CAutoMapEngine::EndCorner(const GRID& g, const RECT& rc) {
  if (g.bHorz) {
    const bool bOpposite = g.ny % 2 == 1;
    // One comparison serves both start sides: a left start with 3 rows gives true == true and the
    // right edge, a right start with 2 rows gives false == false and also the right edge.
    const LONG x = (g.bLeft == bOpposite) ? rc.right : rc.left;
    return POINT{x, g.bBottom ? rc.bottom : rc.top};
  }
  const bool bOpposite = g.nx % 2 == 1;
  const LONG y = (g.bBottom == bOpposite) ? rc.bottom : rc.top;
  return POINT{g.bLeft ? rc.right : rc.left, y};
}

void CAutoMapEngine::FillCells(const GRID& g, const CArray<POINT, POINT&>& points) {
  const int n = static_cast<int>(points.GetSize());
  std::vector<std::pair<int64_t, int>> visits;
  visits.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Points outside the area are taken into the nearest edge cell: with x0 = 0, width 26 and 4
    // columns, x = 130 gives 5 and is clamped to 3.
    const int64_t col = std::clamp<int64_t>((points[i].x - g.x0) / g.w, 0, g.nx - 1);
    const int64_t row = std::clamp<int64_t>((points[i].y - g.y0) / g.h, 0, g.ny - 1);
    visits.emplace_back(VisitOf(g, col, row), i);
  }
  // Stable, so the points of a cell keep their input order.
  std::stable_sort(visits.begin(), visits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  m_cells.clear();
  for (const auto& [nVisit, i] : visits) {
    // After the sort a new visit number means a new cell, so no stored cell is empty. The later
    // stages take the first point of a cell without asking.
    if (m_cells.empty() || m_cells.back().nVisit != nVisit) {
      AUTOMAP_CELL& cell = m_cells.emplace_back();
      cell.nVisit = nVisit;
      int64_t col = 0;
      int64_t row = 0;
      CellAt(g, nVisit, col, row);
      cell.rect = CellRect(g, col, row);
    }
    m_cells.back().points.push_back(points[i]);
    m_cells.back().indices.push_back(i);
  }
}

// The comparisons are strict, so among equal points the first one wins. -1 is returned for an
// empty cell alone.
int CAutoMapEngine::FindExtremePoint(const AUTOMAP_CELL& cell, int nSide) {
  int nBest = -1;
  for (size_t i = 0; i < cell.points.size(); ++i) {
    const POINT& pt = cell.points[i];
    if (nBest < 0) {
      nBest = static_cast<int>(i);
      continue;
    }
    const POINT& best = cell.points[static_cast<size_t>(nBest)];
    const bool bBetter = (nSide == SIDE_MIN_X && pt.x < best.x) || (nSide == SIDE_MAX_X && pt.x > best.x) ||
                         (nSide == SIDE_MIN_Y && pt.y < best.y) || (nSide == SIDE_MAX_Y && pt.y > best.y);
    if (bBetter) nBest = static_cast<int>(i);
  }
  return nBest;
}

void CAutoMapEngine::SwapPoints(AUTOMAP_CELL& cell, size_t a, size_t b) {
  if (a == b) return;
  // Both arrays must move together, or indices would no longer name the input points.
  std::swap(cell.points[a], cell.points[b]);
  std::swap(cell.indices[a], cell.indices[b]);
}

void CAutoMapEngine::OrderCells(const GRID& g) {
  const int64_t nLast = g.nx * g.ny - 1;
  for (AUTOMAP_CELL& cell : m_cells) {
    // The entry point goes to the front, where the path of the preceding cell looks for its
    // target.
    SwapPoints(cell, 0, static_cast<size_t>(FindExtremePoint(cell, EntrySide(g, cell.nVisit))));
    if (cell.nVisit != nLast) continue;
    SwapPoints(cell, cell.points.size() - 1, static_cast<size_t>(FindExtremePoint(cell, ExitSide(g, cell.nVisit))));
  }
}

void CAutoMapEngine::PinCornerPoint(AUTOMAP_CELL& cell, const POINT& corner, bool bToFront) {
  size_t nBest = 0;
  LONG nBestDist = IMath::CalDisp(&corner, &cell.points[0]);
  for (size_t i = 1; i < cell.points.size(); ++i) {
    const LONG nDist = IMath::CalDisp(&corner, &cell.points[i]);
    if (nDist < nBestDist) {
      nBestDist = nDist;
      nBest = i;
    }
  }
  SwapPoints(cell, bToFront ? 0 : cell.points.size() - 1, nBest);
}

namespace {

// Whether the optimiser handed back every path index exactly once.
bool IsPermutation(const std::vector<int>& order, size_t n) {
  std::vector<bool> seen(n, false);
  for (size_t i = 0; i < n; ++i) {
    const int k = order[i];
    if (k < 0 || static_cast<size_t>(k) >= n || seen[static_cast<size_t>(k)]) return false;
    seen[static_cast<size_t>(k)] = true;
  }
  return true;
}

}  // namespace

void CAutoMapEngine::WalkCells(const GRID& g, IDrlPath* pPath, const CArray<POINT, POINT&>& points,
                               CArray<int, int>& order) {
  const int64_t nLast = g.nx * g.ny - 1;
  POINT ptEnd = {0, 0};
  int nCount = 0;
  for (size_t c = 0; c < m_cells.size(); ++c) {
    AUTOMAP_CELL& cell = m_cells[c];
    // Before the first point is written the wiring stands at the centre of the empty cell last
    // passed.
    if (nCount == 0 && cell.nVisit > 0) ptEnd = CellCentre(g, cell.nVisit - 1);
    if (cell.nVisit == 0 && cell.points.size() >= 2) PinCornerPoint(cell, StartCorner(g, cell.rect), true);
    if (cell.nVisit == nLast && nLast != 0 && cell.points.size() >= 2)
      PinCornerPoint(cell, EndCorner(g, cell.rect), false);
    const bool bHead = cell.nVisit > 0;
    const bool bTail = c + 1 < m_cells.size();
    m_path.clear();
    // The previous end and the next cell's entry are context for the optimiser. They are filtered
    // out again when the order is written.
    if (bHead) m_path.push_back(ptEnd);
    m_path.insert(m_path.end(), cell.points.begin(), cell.points.end());
    if (bTail) m_path.push_back(m_cells[c + 1].points.front());
    const size_t n = m_path.size();
    m_pathOrder.resize(n);
    bool bSorted = false;
    if (n > 3) {
      bSorted = pPath->SortPath(m_path.data(), static_cast<int>(n), m_pathOrder.data(), this, nullptr, TRUE, nullptr, 0,
                                TRUE) &&
                IsPermutation(m_pathOrder, n);
    }
    // If the optimiser was not called, failed or returned a broken order, the points keep their
    // present order, so none is lost or written twice.
    if (!bSorted) {
      for (size_t i = 0; i < n; ++i) m_pathOrder[i] = static_cast<int>(i);
    }
    const int nFirst = bHead ? 1 : 0;
    const int nEnd = static_cast<int>(bTail ? n - 1 : n);
    for (size_t i = 0; i < n; ++i) {
      const int k = m_pathOrder[i];
      // With both context points around 3 cell points, n is 5, nFirst 1 and nEnd 4: k = 0 and k =
      // 4 are skipped, and k = 2 stands for indices[1].
      if (k < nFirst || k >= nEnd) continue;
      order[nCount++] = cell.indices[static_cast<size_t>(k - nFirst)];
    }
    ptEnd = points[order[nCount - 1]];
  }
}

BOOL CAutoMapEngine::Run(const CArray<POINT, POINT&>& points, CArray<int, int>& order, int nx, int ny, BOOL bLeftStart,
                         BOOL bBottomStart, BOOL bHorz, BOOL bZ, const CRect& area) {
  // Checked before anything is written to order; it also keeps MakeGrid from dividing by zero.
  if (nx < 1 || ny < 1 || order.GetSize() < points.GetSize()) return FALSE;
  CQvRef<IDrlPath> path(CreateIDrlPath());
  if (!path) {
    AfxMessageBox(WireweaveString(IDS_WIREWEAVE_NO_DRL_PATH), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  const GRID g = MakeGrid(nx, ny, bLeftStart, bBottomStart, bHorz, bZ, area);
  FillCells(g, points);
  OrderCells(g);
  WalkCells(g, path.Get(), points, order);
  m_cells.clear();
  return TRUE;
}
