// The bucket grid of the path optimiser.
#include "PointGrid.h"

#include <common/Saturate.h>

#include <algorithm>
#include <cmath>

// Sorts the points into square cells laid out row by row, so that ForEachNear can walk a run of
// neighbouring cells in one row as a single stretch of m_entries. Build fixes the origin, cell
// side and grid size first, because Row and Col depend on them.
void CPointGrid::Build(const CPathPointSet& points, int m, double fCell) {
  m_fMinX = m_fMinY = 1e30;
  double fMaxX = -1e30, fMaxY = -1e30;
  for (int p = 0; p < m; ++p) {
    m_fMinX = std::min(m_fMinX, static_cast<double>(points.X(p)));
    m_fMinY = std::min(m_fMinY, static_cast<double>(points.Y(p)));
    fMaxX = std::max(fMaxX, static_cast<double>(points.X(p)));
    fMaxY = std::max(fMaxY, static_cast<double>(points.Y(p)));
  }
  // The lower bound keeps the divisions below away from zero; the doubling then limits the cell
  // count for sparse points.
  m_fCell = std::max(fCell, 1e-6);
  while ((fMaxX - m_fMinX) / m_fCell * ((fMaxY - m_fMinY) / m_fCell) > 4.0 * m + 16) m_fCell *= 2;
  m_nCols = static_cast<int>((fMaxX - m_fMinX) / m_fCell) + 1;
  m_nRows = static_cast<int>((fMaxY - m_fMinY) / m_fCell) + 1;

  // Counting sort of the points by cell, in point order within a cell.
  const std::size_t nCells = static_cast<std::size_t>(m_nCols) * static_cast<std::size_t>(m_nRows);
  std::vector<std::size_t> cellOf(static_cast<std::size_t>(m));
  m_start.assign(nCells + 1, 0);
  for (int p = 0; p < m; ++p) {
    const std::size_t k = static_cast<std::size_t>(Row(points.Y(p))) * static_cast<std::size_t>(m_nCols) +
                          static_cast<std::size_t>(Col(points.X(p)));
    cellOf[static_cast<std::size_t>(p)] = k;
    ++m_start[k + 1];
  }
  // Running sums turn counts into starts: counts 2, 0, 3 give 0, 2, 2, 5.
  for (std::size_t k = 0; k < nCells; ++k) m_start[k + 1] += m_start[k];
  m_entries.resize(static_cast<std::size_t>(m));
  std::vector<std::size_t> fill(m_start.begin(), m_start.end() - 1);
  for (int p = 0; p < m; ++p)
    m_entries[fill[cellOf[static_cast<std::size_t>(p)]]++] = Entry{points.X(p), points.Y(p), p};
}

int CPointGrid::Col(double x) const {
  // Clamping sends places outside the grid to its edge cells, so a search square may overhang it.
  return std::clamp(TruncTo<int>(std::floor((x - m_fMinX) / m_fCell)), 0, m_nCols - 1);
}

int CPointGrid::Row(double y) const {
  return std::clamp(TruncTo<int>(std::floor((y - m_fMinY) / m_fCell)), 0, m_nRows - 1);
}
