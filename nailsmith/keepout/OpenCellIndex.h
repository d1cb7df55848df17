// COpenCellIndex: finds the most open free cell of a keep-out raster, the cell with the
// greatest reach (the free cells at every second step in the four axis directions), first in
// scan order on ties, and keeps that answer current while discs are blocked around placed pins.
// Runs are kept per row and per column and the best reach per block of a row, so a placement
// costs the rows and columns it touches instead of a rescan of the whole raster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CCellCanvas;

class COpenCellIndex {
public:
  /// pBottom, when given, is the other side's raster that paired searches test cells against.
  COpenCellIndex(const CCellCanvas& top, const CCellCanvas* pBottom);

  /// Paired: only cells also free on the bottom raster qualify (none without one).
  void SetPaired(bool bPaired);
  /// The most open qualifying cell; false when no cell has a reach above 0.
  bool Best(int& x, int& y) const;
  /// The top raster changed within [x0, x1) x [y0, y1).
  void TopChanged(int x0, int y0, int x1, int y1);
  /// The bottom raster changed within [x0, x1) x [y0, y1).
  void BottomChanged(int x0, int y0, int x1, int y1);

  /// The reach of a cell by the rule, from the kept runs.
  int Reach(int x, int y) const;

private:
  static constexpr int kBlock = 64;
  struct BEST {
    int nReach;
    int x;
  };

  bool Free(int x, int y) const;
  bool Qualifies(int x, int y) const;
  void RowRuns(int y);
  void ColumnRuns(int x);
  void RescanBlock(int y, int nBlock);
  void RescanBlocks(int x0, int y0, int x1, int y1);
  size_t At(int x, int y) const { return static_cast<size_t>(y) * m_nWidth + x; }

  const CCellCanvas& m_top;
  const CCellCanvas* m_pBottom;
  int m_nWidth;
  int m_nHeight;
  int m_nBlocks;
  bool m_bPaired = false;
  std::vector<uint16_t> m_hRun;
  std::vector<uint16_t> m_vRun;
  std::vector<BEST> m_best;
  std::vector<int> m_before;
  std::vector<int> m_after;
};
