// The cells of the grid control: rows of plain cell records, with the per-row heights and the
// per-column widths, types and combo choices beside them. No window, no widget per cell.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <memory>
#include <vector>

namespace vx::ui {

struct GridCell {
  CString sText;
  LPARAM lParam = 0;
  COLORREF crBk;
  COLORREF crFg;
  UINT nState = 0;
  UINT nFormat;
};

struct GridColumn {
  int nWidth = 64;
  int nType = 0;
  std::vector<CString> choices;
};

class CGridCellStore {
public:
  CGridCellStore();

  int Rows() const { return static_cast<int>(m_rows.size()); }
  int Columns() const { return static_cast<int>(m_columns.size()); }
  BOOL Contains(int nRow, int nCol) const { return nRow >= 0 && nRow < Rows() && nCol >= 0 && nCol < Columns(); }

  GridCell& Cell(int nRow, int nCol) { return m_rows[size_t(nRow)]->cells[size_t(nCol)]; }
  const GridCell& Cell(int nRow, int nCol) const { return m_rows[size_t(nRow)]->cells[size_t(nCol)]; }
  GridColumn& Column(int nCol) { return m_columns[size_t(nCol)]; }
  const GridColumn& Column(int nCol) const { return m_columns[size_t(nCol)]; }
  int RowHeight(int nRow) const { return m_rows[size_t(nRow)]->nHeight; }
  void SetRowHeight(int nRow, int nHeight) { m_rows[size_t(nRow)]->nHeight = nHeight; }

  /// Resizes the table; new rows take the default height, new cells the defaults.
  void Resize(int nRows, int nCols);
  void InsertRow(int nRow);
  void EraseRow(int nRow);
  /// Moves row nFrom to stand before the row now at nTo (0..Rows()).
  void MoveRow(int nFrom, int nTo);
  void SetDefaultRowHeight(int nHeight) { m_nDefaultHeight = nHeight; }
  int DefaultRowHeight() const { return m_nDefaultHeight; }

private:
  struct Row {
    std::vector<GridCell> cells;
    int nHeight;
  };
  std::unique_ptr<Row> NewRow() const;

  // Rows are held by pointer so that inserting, deleting and moving rows shifts pointers only.
  std::vector<std::unique_ptr<Row>> m_rows;
  std::vector<GridColumn> m_columns;
  int m_nDefaultHeight = 20;
};

}  // namespace vx::ui
