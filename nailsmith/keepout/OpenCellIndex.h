// COpenCellIndex: finds the most open free cell of a keep-out raster, the cell with the
// greatest reach (the free cells at every second step in the four axis directions), first in
// scan order on ties, and keeps that answer current while discs are blocked around placed pins.
// Blocking only ever lowers a reach, so the cells wait in buckets by the reach they had when
// filed; the front of the highest bucket is checked against its present reach and moved down
// when it has fallen. Blocked cells are kept as bit rows and columns per step parity, so a
// reach is read a word at a time. A placement costs its disc and the cells it moves down,
// instead of a rescan of the rows and columns it touches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CCellCanvas;

class COpenCellIndex {
public:
  /// pBottom is the other side's raster; when bPaired, only cells free on it too qualify (none
  /// without one). Cells of the bottom raster may only become blocked while the index lives.
  COpenCellIndex(const CCellCanvas& top, const CCellCanvas* pBottom, bool bPaired = false);

  /// The most open qualifying cell; false when no cell has a reach above 0.
  bool Best(int& x, int& y);
  /// Cells of the top raster within [x0, x1) x [y0, y1) may have become blocked.
  void TopChanged(int x0, int y0, int x1, int y1);

  /// The reach of a cell by the rule.
  int Reach(int x, int y) const;

private:
  // Cells filed in scan order at the start, then cells moved down in a heap by scan order.
  struct BUCKET {
    std::vector<uint32_t> filed;
    size_t nNext = 0;
    std::vector<uint32_t> moved;
  };

  bool Free(int x, int y) const;
  bool Qualifies(int x, int y) const;
  void Block(int x, int y);
  uint64_t* RowBits(int y, int nParity) { return &m_rowBits[(static_cast<size_t>(y) * 2 + nParity) * m_nRowWords]; }
  const uint64_t* RowBits(int y, int nParity) const {
    return &m_rowBits[(static_cast<size_t>(y) * 2 + nParity) * m_nRowWords];
  }
  uint64_t* ColumnBits(int x, int nParity) {
    return &m_columnBits[(static_cast<size_t>(x) * 2 + nParity) * m_nColumnWords];
  }
  const uint64_t* ColumnBits(int x, int nParity) const {
    return &m_columnBits[(static_cast<size_t>(x) * 2 + nParity) * m_nColumnWords];
  }
  static bool Empty(const BUCKET& bucket) { return bucket.nNext == bucket.filed.size() && bucket.moved.empty(); }
  static uint32_t Front(const BUCKET& bucket);
  static void PopFront(BUCKET& bucket);
  void MoveDown(uint32_t nCell, int nReach);

  const CCellCanvas& m_top;
  const CCellCanvas* m_pBottom;
  bool m_bPaired;
  int m_nWidth;
  int m_nHeight;
  size_t m_nRowWords;
  size_t m_nColumnWords;
  std::vector<uint64_t> m_rowBits;
  std::vector<uint64_t> m_columnBits;
  std::vector<BUCKET> m_buckets;
  size_t m_nTop = 0;
};
