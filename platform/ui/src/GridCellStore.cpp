// The grid control's cell table.
#include "GridCellStore.h"

#include <gdi/GdiTypes.h>
#include <ui/GridCtrl.h>

namespace vx::ui {

namespace {
constexpr UINT kDefaultFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

GridCell DefaultCell() {
  GridCell c;
  // CLR_DEFAULT means that the cell has no colour of its own, and DrawCell then uses the grid's.
  c.crBk = CLR_DEFAULT;
  c.crFg = CLR_DEFAULT;
  c.nFormat = kDefaultFormat;
  return c;
}
}  // namespace

CGridCellStore::CGridCellStore() = default;

std::unique_ptr<CGridCellStore::Row> CGridCellStore::NewRow() const {
  return std::make_unique<Row>(Row{std::vector<GridCell>(m_columns.size(), DefaultCell()), m_nDefaultHeight});
}

void CGridCellStore::Resize(int nRows, int nCols) {
  // Columns are settled before rows, because NewRow gives a row as many cells as there are columns
  // at that moment.
  if (nCols != Columns()) {
    m_columns.resize(size_t(nCols));
    for (auto& r : m_rows) r->cells.resize(size_t(nCols), DefaultCell());
  }
  if (nRows < Rows()) {
    m_rows.resize(size_t(nRows));
    return;
  }
  m_rows.reserve(size_t(nRows));
  while (Rows() < nRows) m_rows.push_back(NewRow());
}

void CGridCellStore::InsertRow(int nRow) {
  // nRow may equal Rows(), which appends. The range is the caller's to check.
  m_rows.insert(m_rows.begin() + nRow, NewRow());
}

void CGridCellStore::EraseRow(int nRow) {
  m_rows.erase(m_rows.begin() + nRow);
}

void CGridCellStore::MoveRow(int nFrom, int nTo) {
  std::unique_ptr<Row> moved = std::move(m_rows[size_t(nFrom)]);
  m_rows.erase(m_rows.begin() + nFrom);
  // Taking the row out moves the later ones up by one: row 1 moved before row 4 goes in at 3.
  m_rows.insert(m_rows.begin() + (nTo > nFrom ? nTo - 1 : nTo), std::move(moved));
}

}  // namespace vx::ui
