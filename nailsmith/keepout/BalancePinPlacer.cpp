// The press-bar and shore cell search.
#include "keepout/BalancePinPlacer.h"

#include <algorithm>
#include <cmath>

#include "keepout/CellCanvas.h"
#include "keepout/OpenCellIndex.h"

namespace {

// Distances of 255 and more are never chosen, so a larger stencil adds no candidate.
constexpr int64_t kFarthestUsedRadius = 256;

}  // namespace

// Places press bars on the open cells of the top raster and seeks a shore cell on the bottom
// raster for each. Run makes a paired pass and then a single one; each pass takes the best cell of
// its index, blocks a disc around it and reports the bar through a callback. FindShore then looks
// up distances in the stencil built here and picks the nearest free bottom cell. Blocked cells
// stay in the rasters, so the second pass works on what the first one left.
CDistanceStencil::CDistanceStencil(int64_t nRadius)
    : m_nRadius(static_cast<int>(std::clamp<int64_t>(nRadius, 0, kFarthestUsedRadius))) {
  const int n = Size();
  m_cells.assign(static_cast<size_t>(n) * n, 0);
  // The disc is measured from the centre cell, so that no shore lies beyond the radius.
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      const double d = std::hypot(row - m_nRadius, col - m_nRadius);
      if (d > m_nRadius) continue;
      // With radius 2 the grid is 4 x 4 and its centre is cell (2, 2). Cell (1, 1) lies 1.41 away
      // and stores 1, while cell (0, 0) at 2.83 is outside and stays 0.
      m_cells[static_cast<size_t>(row) * n + col] = static_cast<BYTE>(std::min(255.0, std::floor(d)));
    }
  }
}

CBalancePinPlacer::CBalancePinPlacer(CCellCanvas& top, CCellCanvas* pBottom, int64_t nTopStep, int64_t nBottomStep,
                                     const CDistanceStencil& stencil)
    : m_top(top), m_pBottom(pBottom), m_nTopStep(nTopStep), m_nBottomStep(nBottomStep), m_stencil(stencil) {}

bool CBalancePinPlacer::FindShore(POINT bar, POINT& shore) const {
  if (m_pBottom == nullptr) return false;
  if (m_pBottom->Get(bar.x, bar.y) != 0) {
    shore = bar;
    return true;
  }
  const int n = m_stencil.Size();
  const int64_t x0 = int64_t{bar.x} - n / 2;
  const int64_t y0 = int64_t{bar.y} - n / 2;
  int nBest = 255;
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      const int d = m_stencil.At(row, col);
      // Value 0 covers both the centre, already tested above, and the cells outside the disc. As
      // only a smaller distance replaces the best, the first cell in row order wins a tie.
      if (d < 1 || d >= nBest || !m_pBottom->Contains(x0 + col, y0 + row)) continue;
      if (m_pBottom->Get(static_cast<int>(x0 + col), static_cast<int>(y0 + row)) == 0) continue;
      nBest = d;
      shore = POINT{static_cast<LONG>(x0 + col), static_cast<LONG>(y0 + row)};
    }
  }
  return nBest < 255;
}

bool CBalancePinPlacer::Run(const CALLBACKS& callbacks) {
  if (!Pass(true, callbacks)) return false;
  return Pass(false, callbacks);
}

bool CBalancePinPlacer::Pass(bool bPaired, const CALLBACKS& callbacks) {
  COpenCellIndex index(m_top, m_pBottom, bPaired);
  // Width plus height exceeds any distance inside the raster, so the limit loses no coverage and
  // keeps the step within int.
  const auto topStep = static_cast<int>(std::min<int64_t>(m_nTopStep, int64_t{m_top.Width()} + m_top.Height()));
  const auto botStep = static_cast<int>(std::min<int64_t>(m_nBottomStep, int64_t{m_top.Width()} + m_top.Height()));
  int x = 0;
  int y = 0;
  while (index.Best(x, y)) {
    m_top.FillDisc(x, y, topStep, 0);
    // The index has to learn which cells were blocked before it is asked for the next best one.
    // The right and lower bounds lie one past the disc.
    index.TopChanged(x - topStep, y - topStep, x + topStep + 1, y + topStep + 1);
    callbacks.onBar(POINT{x, y});
    POINT shore;
    if (FindShore(POINT{x, y}, shore)) {
      m_pBottom->FillDisc(shore.x, shore.y, botStep, 0);
      callbacks.onShore(shore);
    }
    // Polled after the shore, so a stop never cuts a bar off from its shore search.
    if (callbacks.stopRequested && callbacks.stopRequested()) return false;
  }
  return true;
}
