// The most-open-cell index of the press-bar placement.
#include "keepout/OpenCellIndex.h"

#include <algorithm>

#include "keepout/CellCanvas.h"

COpenCellIndex::COpenCellIndex(const CCellCanvas& top, const CCellCanvas* pBottom)
    : m_top(top),
      m_pBottom(pBottom),
      m_nWidth(top.Width()),
      m_nHeight(top.Height()),
      m_nBlocks((top.Width() + kBlock - 1) / kBlock),
      m_hRun(static_cast<size_t>(top.Width()) * top.Height()),
      m_vRun(static_cast<size_t>(top.Width()) * top.Height()),
      m_best(static_cast<size_t>(m_nBlocks) * top.Height()),
      m_before(std::max(top.Width(), top.Height())),
      m_after(std::max(top.Width(), top.Height())) {
  for (int y = 0; y < m_nHeight; ++y) RowRuns(y);
  for (int x = 0; x < m_nWidth; ++x) ColumnRuns(x);
  RescanBlocks(0, 0, m_nWidth, m_nHeight);
}

bool COpenCellIndex::Free(int x, int y) const {
  return m_top.Get(x, y) != 0;
}

bool COpenCellIndex::Qualifies(int x, int y) const {
  if (!m_bPaired) return true;
  return m_pBottom != nullptr && m_pBottom->Get(x, y) != 0;
}

void COpenCellIndex::SetPaired(bool bPaired) {
  m_bPaired = bPaired;
  RescanBlocks(0, 0, m_nWidth, m_nHeight);
}

// Runs of free cells at every second step to either side; a cell keeps the shorter one.
void COpenCellIndex::RowRuns(int y) {
  for (int x = m_nWidth - 1; x >= 0; --x) m_after[x] = x + 2 < m_nWidth && Free(x + 2, y) ? 1 + m_after[x + 2] : 0;
  for (int x = 0; x < m_nWidth; ++x) {
    m_before[x] = x >= 2 && Free(x - 2, y) ? 1 + m_before[x - 2] : 0;
    m_hRun[At(x, y)] = static_cast<uint16_t>(std::min({m_before[x], m_after[x], 0xFFFF}));
  }
}

void COpenCellIndex::ColumnRuns(int x) {
  for (int y = m_nHeight - 1; y >= 0; --y) m_after[y] = y + 2 < m_nHeight && Free(x, y + 2) ? 1 + m_after[y + 2] : 0;
  for (int y = 0; y < m_nHeight; ++y) {
    m_before[y] = y >= 2 && Free(x, y - 2) ? 1 + m_before[y - 2] : 0;
    m_vRun[At(x, y)] = static_cast<uint16_t>(std::min({m_before[y], m_after[y], 0xFFFF}));
  }
}

int COpenCellIndex::Reach(int x, int y) const {
  if (x < 1 || y < 1 || x > m_nWidth - 2 || y > m_nHeight - 2 || !Free(x, y)) return 0;
  const int m = std::min({x, y, m_nWidth - 1 - x, m_nHeight - 1 - y});
  const int nRuns = std::min(m_hRun[At(x, y)], m_vRun[At(x, y)]);
  return std::min(m & ~1, 2 * nRuns);
}

void COpenCellIndex::RescanBlock(int y, int nBlock) {
  BEST best{0, -1};
  const int x1 = std::min(m_nWidth, (nBlock + 1) * kBlock);
  for (int x = nBlock * kBlock; x < x1; ++x) {
    const int nReach = Reach(x, y);
    if (nReach > best.nReach && Qualifies(x, y)) best = BEST{nReach, x};
  }
  m_best[static_cast<size_t>(y) * m_nBlocks + nBlock] = best;
}

void COpenCellIndex::RescanBlocks(int x0, int y0, int x1, int y1) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(m_nWidth, x1);
  y1 = std::min(m_nHeight, y1);
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    for (int b = x0 / kBlock; b <= (x1 - 1) / kBlock; ++b) RescanBlock(y, b);
  }
}

void COpenCellIndex::TopChanged(int x0, int y0, int x1, int y1) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(m_nWidth, x1);
  y1 = std::min(m_nHeight, y1);
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) RowRuns(y);
  for (int x = x0; x < x1; ++x) ColumnRuns(x);
  RescanBlocks(0, y0, m_nWidth, y1);
  RescanBlocks(x0, 0, x1, m_nHeight);
}

void COpenCellIndex::BottomChanged(int x0, int y0, int x1, int y1) {
  if (m_bPaired) RescanBlocks(x0, y0, x1, y1);
}

bool COpenCellIndex::Best(int& x, int& y) const {
  BEST best{0, -1};
  int nRow = -1;
  for (int row = 0; row < m_nHeight; ++row) {
    for (int b = 0; b < m_nBlocks; ++b) {
      const BEST& block = m_best[static_cast<size_t>(row) * m_nBlocks + b];
      if (block.nReach > best.nReach) {
        best = block;
        nRow = row;
      }
    }
  }
  if (nRow < 0) return false;
  x = best.x;
  y = nRow;
  return true;
}
