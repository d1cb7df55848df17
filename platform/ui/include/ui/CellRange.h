// CCellID and CCellRange: a cell of the grid control and a rectangular block of its cells.
#pragma once

#include <base/WinTypes.h>

// Cell addresses and rectangular blocks of them, held as plain values that know nothing of the
// grid's size. Both types start at -1, meaning no cell, and store whatever they are given, so
// validity is tested on demand by IsValid.
class CCellID {
public:
  explicit CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}

  int row;
  int col;

  BOOL IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CCellID& o) const { return row == o.row && col == o.col; }
  bool operator!=(const CCellID& o) const { return !(*this == o); }
};

class CCellRange {
public:
  explicit CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
      : m_nMinRow(nMinRow), m_nMinCol(nMinCol), m_nMaxRow(nMaxRow), m_nMaxCol(nMaxCol) {}

  // Omitted arguments become -1, so Set() without any makes the range invalid again.
  void Set(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1) {
    *this = CCellRange(nMinRow, nMinCol, nMaxRow, nMaxCol);
  }
  /// A valid range has its corners in order and none of them negative.
  BOOL IsValid() const { return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= m_nMinRow && m_nMaxCol >= m_nMinCol; }
  BOOL InRange(int nRow, int nCol) const {
    // Both corners are inside. Without the IsValid test a default range would contain cell (-1,
    // -1).
    return IsValid() && nRow >= m_nMinRow && nRow <= m_nMaxRow && nCol >= m_nMinCol && nCol <= m_nMaxCol;
  }
  BOOL InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
  int Count() const { return IsValid() ? GetRowSpan() * GetColSpan() : 0; }
  // Inclusive, so rows 2 to 4 span 3. An invalid range is not caught here: the default one gives
  // 1, which is why Count checks first.
  int GetRowSpan() const { return m_nMaxRow - m_nMinRow + 1; }
  int GetColSpan() const { return m_nMaxCol - m_nMinCol + 1; }
  CCellID GetTopLeft() const { return CCellID(m_nMinRow, m_nMinCol); }

  int GetMinRow() const { return m_nMinRow; }
  int GetMinCol() const { return m_nMinCol; }
  int GetMaxRow() const { return m_nMaxRow; }
  int GetMaxCol() const { return m_nMaxCol; }
  // The setters do not reorder corners; a minimum moved past its maximum leaves the range invalid.
  void SetMinRow(int n) { m_nMinRow = n; }
  void SetMinCol(int n) { m_nMinCol = n; }
  void SetMaxRow(int n) { m_nMaxRow = n; }
  void SetMaxCol(int n) { m_nMaxCol = n; }

  bool operator==(const CCellRange& o) const {
    return m_nMinRow == o.m_nMinRow && m_nMinCol == o.m_nMinCol && m_nMaxRow == o.m_nMaxRow && m_nMaxCol == o.m_nMaxCol;
  }

private:
  int m_nMinRow;
  int m_nMinCol;
  int m_nMaxRow;
  int m_nMaxCol;
};
