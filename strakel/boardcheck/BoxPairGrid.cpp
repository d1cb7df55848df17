// The grid of boxes: cell size from the boxes' median size and the points' density.
#include "boardcheck/BoxPairGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// With the side at least extent / 2048 + 1, an axis gets at most 2048 cells, which bounds m_aStart
// however far apart the points lie.
constexpr LONGLONG kMaxCellsPerAxis = 2048;

}  // namespace

CBoxPairGrid::CBoxPairGrid(const std::vector<POINT>& aCentres, const std::vector<LONGLONG>& aHalf) {
  const size_t n = std::min(aCentres.size(), aHalf.size());
  // Two zeros describe one empty cell, which fits the default of one column and one row, so both
  // For methods run on an empty grid and call nothing.
  m_aStart.assign(2, 0);
  if (n == 0) return;
  m_aBoxes.resize(n);
  BOX all{aCentres[0].x, aCentres[0].y, aCentres[0].x, aCentres[0].y};
  for (size_t i = 0; i < n; ++i) {
    const LONGLONG h = std::max<LONGLONG>(0, aHalf[i]);
    m_aBoxes[i] = {aCentres[i].x - h, aCentres[i].y - h, aCentres[i].x + h, aCentres[i].y + h};
    all = {std::min(all.left, m_aBoxes[i].left), std::min(all.top, m_aBoxes[i].top),
           std::max(all.right, m_aBoxes[i].right), std::max(all.bottom, m_aBoxes[i].bottom)};
  }
  std::vector<LONGLONG> sides(n);
  // Edges are inclusive, so a box of half side 0 has side 1.
  for (size_t i = 0; i < n; ++i) sides[i] = m_aBoxes[i].right - m_aBoxes[i].left + 1;
  // The median is found without a full sort. Unlike a maximum or mean, it is not driven up by a
  // few huge boxes, which would make the cells coarse for all the others.
  std::nth_element(sides.begin(), sides.begin() + static_cast<std::ptrdiff_t>(n / 2), sides.end());
  const LONGLONG nWidth = all.right - all.left + 1;
  const LONGLONG nHeight = all.bottom - all.top + 1;
  // The side at which the covered area holds about one cell per box: 100 boxes over 1000 by 1000
  // give 100.
  const double fSpread = std::sqrt(static_cast<double>(nWidth) * static_cast<double>(nHeight) / static_cast<double>(n));
  // The largest candidate wins. The median keeps a typical box to at most two cells per axis, the
  // spread keeps the cell count near n, and the 1 keeps the divisor in Column and Row above zero.
  m_nSide = std::max<LONGLONG>(
      {1, sides[n / 2], static_cast<LONGLONG>(fSpread), nWidth / kMaxCellsPerAxis + 1, nHeight / kMaxCellsPerAxis + 1});
  m_nLeft = all.left;
  m_nTop = all.top;
  m_nColumns = nWidth / m_nSide + 1;
  m_nRows = nHeight / m_nSide + 1;
  const auto nCells = static_cast<size_t>(m_nColumns * m_nRows);
  m_aStart.assign(nCells + 1, 0);
  const auto ForCells = [this](const BOX& box, auto f) {
    for (LONGLONG r = Row(box.top); r <= Row(box.bottom); ++r) {
      for (LONGLONG c = Column(box.left); c <= Column(box.right); ++c) f(static_cast<size_t>(r * m_nColumns + c));
    }
  };
  // Each cell's count goes one slot further on, so the running sum below leaves the start of cell
  // k in m_aStart[k] and its end in m_aStart[k + 1]. Counts of 2, 0 and 3 become 0, 2, 2, 5.
  for (size_t i = 0; i < n; ++i) ForCells(m_aBoxes[i], [this](size_t k) { ++m_aStart[k + 1]; });
  for (size_t k = 0; k < nCells; ++k) m_aStart[k + 1] += m_aStart[k];
  // The fill positions move in a copy, because m_aStart must keep the cell starts for later
  // queries.
  std::vector<size_t> aFill(m_aStart.begin(), m_aStart.end() - 1);
  m_aItems.resize(m_aStart[nCells]);
  for (size_t i = 0; i < n; ++i) ForCells(m_aBoxes[i], [&](size_t k) { m_aItems[aFill[k]++] = i; });
}

LONGLONG CBoxPairGrid::Column(LONGLONG x) const {
  // Boxes of the grid fall inside by construction. The clamp serves query rectangles that reach
  // past it, which then use the border cells.
  return std::clamp<LONGLONG>((x - m_nLeft) / m_nSide, 0, m_nColumns - 1);
}

LONGLONG CBoxPairGrid::Row(LONGLONG y) const {
  return std::clamp<LONGLONG>((y - m_nTop) / m_nSide, 0, m_nRows - 1);
}

bool CBoxPairGrid::OwnsPair(size_t k, size_t i, size_t j) const {
  const BOX& a = m_aBoxes[i];
  const BOX& b = m_aBoxes[j];
  const LONGLONG nLeft = std::max(a.left, b.left);
  const LONGLONG nTop = std::max(a.top, b.top);
  if (nLeft > std::min(a.right, b.right) || nTop > std::min(a.bottom, b.bottom)) return false;
  // The top left corner of the overlap belongs to both boxes, so both are listed in its cell. A
  // pair that shares four cells is therefore reported from that one and refused in the other
  // three.
  return static_cast<size_t>(Row(nTop) * m_nColumns + Column(nLeft)) == k;
}
