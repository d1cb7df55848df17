// CGridCtrl: the cell API over the plain cell store, drawing of the visible cells only, scroll
// bars, the in-place editors and the notifications to the parent.
#include <ui/GridCtrl.h>
#include <ui/GridHeadings.h>

#include <ui/ClientDC.h>
#include <ui/ColorDialog.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/Edit.h>
#include <ui/PaintDC.h>
#include <ui/ScrollBar.h>
#include <ui/SystemMetrics.h>

#include <gdi/DC.h>

#include "GridCellStore.h"
#include "InPlaceEdit.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr UINT kVkF2 = 0x71;
// Thickness of both scroll bars. The reckoning of what fits always sets this much aside, whether
// or not a bar is showing.
constexpr int kScrollBarSize = 16;
constexpr int kTextInset = 3;
/// A row's height beyond its text: the inset above and below and the grid line, with a pixel to
/// spare.
constexpr int kRowRoom = 4;
// The combo and the text editor share this ID; OnCommand tells them apart through
// GetInPlaceEditor.
constexpr UINT kEditorId = 1;
constexpr UINT kVScrollId = 2;
constexpr UINT kHScrollId = 3;
constexpr COLORREF kHighlight = RGB(51, 153, 255);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);

// Bad input is refused with a line naming it; the grid stays as it was.
template <class... A>
void Complain(const char* what, vx::FormatString<A...> fmt, A... args) {
  CString s;
  s.Format(fmt, args...);
  std::fprintf(stderr, "platform_ui: grid %s: %s\n", what, s.GetString());
}

}  // namespace

// m_crTextBk lies behind the data cells, while m_crBk fills the client area that no cell covers.
CGridCtrl::CGridCtrl()
    : m_pStore(std::make_unique<vx::ui::CGridCellStore>()),
      m_crFixedBk(::GetSysColor(COLOR_BTNFACE)),
      m_crFixedText(RGB(0, 0, 0)),
      m_crGrid(RGB(192, 192, 192)),
      m_crTextBk(RGB(255, 255, 255)),
      m_crText(RGB(0, 0, 0)),
      m_crBk(::GetSysColor(COLOR_WINDOW)) {}

// Defined here, where CGridCellStore is a complete type, as the unique_ptr needs that to delete
// the store.
CGridCtrl::~CGridCtrl() = default;

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
  return CWnd::Create(GRIDCTRL_CLASSNAME, "", dwStyle, rect, pParentWnd, nID);
}

BOOL CGridCtrl::InitGrid(int nRows, int nCols, const CString* pRowTitles, const CString* pColTitles, int nRowHeight,
                         const int* pColWidths, int nFixedRows, int nFixedCols) {
  // All arguments are checked before anything changes, so a refused call leaves the old table
  // whole.
  if (nRows < 0 || nCols < 0 || nFixedRows < 0 || nFixedCols < 0 || nFixedRows > nRows || nFixedCols > nCols ||
      nRowHeight < 1) {
    Complain("set-up refused", "%d x %d cells with %d fixed rows, %d fixed columns", nRows, nCols, nFixedRows,
             nFixedCols);
    return FALSE;
  }
  EndEditing(FALSE);
  // The old item data goes through OnEmptyCell while its cells still exist.
  EmptyRows(0, GetRowCount() - 1);
  // Shrinking to nothing first discards the old cells, widths, types and choices; resizing
  // directly would keep those that still fit.
  m_pStore->Resize(0, 0);
  // Set between the two resizes, because new rows take the default height when they are made.
  m_pStore->SetDefaultRowHeight(std::max(nRowHeight, LeastRowHeight()));
  m_pStore->Resize(nRows, nCols);
  m_nFixedRows = nFixedRows;
  m_nFixedCols = nFixedCols;
  for (int c = 0; c < nCols; ++c) {
    // A negative width becomes 0. Without a width array the columns keep the width GridColumn
    // starts with.
    if (pColWidths != nullptr) m_pStore->Column(c).nWidth = std::max(0, pColWidths[c]);
    if (pColTitles != nullptr && nFixedRows > 0) m_pStore->Cell(0, c).sText = pColTitles[c];
  }
  // Runs over all rows, the fixed ones too, so where both title arrays are given the corner cell
  // ends up with pRowTitles[0] and not pColTitles[0]. The array must hold nRows strings.
  for (int r = 0; pRowTitles != nullptr && nFixedCols > 0 && r < nRows; ++r) m_pStore->Cell(r, 0).sText = pRowTitles[r];
  m_focus = CCellID();
  m_selection = CCellRange();
  m_nTopRow = 0;
  m_nLeftCol = 0;
  AfterRowsChanged();
  return TRUE;
}

// A row shows a line of the grid's font whole, descenders too, inside its text inset and line.
int CGridCtrl::LeastRowHeight() {
  // Without a window there is no font to measure, and 1 sets no real lower limit, so InitGrid then
  // takes the height it was given.
  if (GetSafeHwnd() == nullptr) return 1;
  CClientDC dc(this);
  TEXTMETRIC tm = {};
  if (!dc.GetTextMetrics(&tm)) return 1;
  // A font 16 pixels high asks for rows of at least 20.
  return static_cast<int>(tm.tmHeight) + kRowRoom;
}

int CGridCtrl::GetRowCount() const {
  return m_pStore->Rows();
}
int CGridCtrl::GetColumnCount() const {
  return m_pStore->Columns();
}

BOOL CGridCtrl::SetRowCount(int nRows) {
  if (nRows < m_nFixedRows) {
    Complain("row count refused", "%d rows, below the %d fixed rows", nRows, m_nFixedRows);
    return FALSE;
  }
  // Ended before the row count is read below, because a commit can itself add a row when automatic
  // adding is on.
  EndEditing(TRUE);
  // When the table grows, the first row lies past the last one and nothing is emptied.
  EmptyRows(nRows, GetRowCount() - 1);
  m_pStore->Resize(nRows, GetColumnCount());
  AfterRowsChanged();
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols) {
  if (nCols < m_nFixedCols) {
    Complain("column count refused", "%d columns, below the %d fixed columns", nCols, m_nFixedCols);
    return FALSE;
  }
  EndEditing(TRUE);
  // Item data in the columns about to vanish is handed over first; when columns are added the
  // range is empty.
  EmptyColumns(nCols, GetColumnCount() - 1);
  m_pStore->Resize(GetRowCount(), nCols);
  AfterRowsChanged();
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows < 0) return FALSE;
  // The table grows to hold the fixed rows: asking for 3 in a grid of 2 rows makes a third.
  if (nFixedRows > GetRowCount() && !SetRowCount(nFixedRows)) return FALSE;
  m_nFixedRows = nFixedRows;
  AfterRowsChanged();
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols) {
  if (nFixedCols < 0) return FALSE;
  if (nFixedCols > GetColumnCount() && !SetColumnCount(nFixedCols)) return FALSE;
  m_nFixedCols = nFixedCols;
  AfterRowsChanged();
  return TRUE;
}

int CGridCtrl::GetRowHeight(int nRow) const {
  return nRow >= 0 && nRow < GetRowCount() ? m_pStore->RowHeight(nRow) : 0;
}

BOOL CGridCtrl::SetRowHeight(int nRow, int nHeight) {
  // Column 0 stands in for the row check, so a grid without columns refuses too. Height 0 is
  // accepted and hides the row, and the height is not raised to LeastRowHeight.
  if (!CheckCell(nRow, 0, "row height") || nHeight < 0) return FALSE;
  m_pStore->SetRowHeight(nRow, nHeight);
  AfterRowsChanged();
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int nCol) const {
  return nCol >= 0 && nCol < GetColumnCount() ? m_pStore->Column(nCol).nWidth : 0;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int nWidth) {
  if (!CheckColumn(nCol, "column width") || nWidth < 0) return FALSE;
  m_pStore->Column(nCol).nWidth = nWidth;
  AfterRowsChanged();
  return TRUE;
}

BOOL CGridCtrl::IsValid(int nRow, int nCol) const {
  return m_pStore->Contains(nRow, nCol);
}

BOOL CGridCtrl::CheckCell(int nRow, int nCol, const char* what) const {
  // Methods that change a cell come through here and report a bad index. The getters call IsValid
  // alone and quietly return a default.
  if (IsValid(nRow, nCol)) return TRUE;
  Complain(what, "cell (%d, %d) is outside the %d x %d cells", nRow, nCol, GetRowCount(), GetColumnCount());
  return FALSE;
}

BOOL CGridCtrl::CheckColumn(int nCol, const char* what) const {
  if (nCol >= 0 && nCol < GetColumnCount()) return TRUE;
  Complain(what, "column %d is outside the %d columns", nCol, GetColumnCount());
  return FALSE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR lpszText) {
  if (!CheckCell(nRow, nCol, "text")) return FALSE;
  // Null text is stored as empty. The parent is not notified, as only an in-place edit sends the
  // end-of-edit notice.
  m_pStore->Cell(nRow, nCol).sText = lpszText != nullptr ? lpszText : "";
  Invalidate(FALSE);
  return TRUE;
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const {
  return IsValid(nRow, nCol) ? m_pStore->Cell(nRow, nCol).sText : CString();
}

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam) {
  if (!CheckCell(nRow, nCol, "item data")) return FALSE;
  // The value replaced does not go through OnEmptyCell, so a caller whose value stands for
  // something it owns has to release that first. Item data is not drawn, so no repaint is needed.
  m_pStore->Cell(nRow, nCol).lParam = lParam;
  return TRUE;
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const {
  return IsValid(nRow, nCol) ? m_pStore->Cell(nRow, nCol).lParam : 0;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr) {
  if (!CheckCell(nRow, nCol, "background colour")) return FALSE;
  // CLR_DEFAULT gives the cell back to the grid's own colour.
  m_pStore->Cell(nRow, nCol).crBk = cr;
  Invalidate(FALSE);
  return TRUE;
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const {
  return IsValid(nRow, nCol) ? m_pStore->Cell(nRow, nCol).crBk : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr) {
  if (!CheckCell(nRow, nCol, "text colour")) return FALSE;
  m_pStore->Cell(nRow, nCol).crFg = cr;
  Invalidate(FALSE);
  return TRUE;
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const {
  return IsValid(nRow, nCol) ? m_pStore->Cell(nRow, nCol).crFg : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT nState) {
  if (!CheckCell(nRow, nCol, "state")) return FALSE;
  m_pStore->Cell(nRow, nCol).nState = nState;
  // A cell that becomes read-only while it is being edited drops the text typed so far.
  if (m_editCell == CCellID(nRow, nCol) && (nState & GVIS_READONLY) != 0) EndEditing(FALSE);
  Invalidate(FALSE);
  return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const {
  if (!IsValid(nRow, nCol)) return 0;
  UINT n = m_pStore->Cell(nRow, nCol).nState;
  // These three flags are worked out on each call from the fixed counts, the focus and the
  // selection, so they follow every move without the cells being rewritten.
  if (IsCellFixed(nRow, nCol)) n |= GVIS_FIXED;
  if (m_focus == CCellID(nRow, nCol)) n |= GVIS_FOCUSED;
  if (m_selection.InRange(nRow, nCol)) n |= GVIS_SELECTED;
  return n;
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat) {
  if (!CheckCell(nRow, nCol, "format")) return FALSE;
  m_pStore->Cell(nRow, nCol).nFormat = nFormat;
  Invalidate(FALSE);
  return TRUE;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const {
  return IsValid(nRow, nCol) ? m_pStore->Cell(nRow, nCol).nFormat : 0;
}

BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const {
  return m_bEditable && IsValid(nRow, nCol) && !IsCellFixed(nRow, nCol) &&
         (m_pStore->Cell(nRow, nCol).nState & GVIS_READONLY) == 0;
}

BOOL CGridCtrl::SetColType(int nCol, int nType) {
  if (!CheckColumn(nCol, "column type")) return FALSE;
  // The range test relies on text being the lowest type and colour the highest.
  if (nType < GVCT_TEXT || nType > GVCT_COLOR) {
    Complain("column type", "type %d of column %d is none of 0 text, 1 combo, 2 button, 3 colour", nType, nCol);
    return FALSE;
  }
  m_pStore->Column(nCol).nType = nType;
  Invalidate(FALSE);
  return TRUE;
}

int CGridCtrl::GetColType(int nCol) const {
  return nCol >= 0 && nCol < GetColumnCount() ? m_pStore->Column(nCol).nType : GVCT_TEXT;
}

BOOL CGridCtrl::SetColComoboItems(int nCol, const CStringArray& items) {
  if (!CheckColumn(nCol, "combo choices")) return FALSE;
  std::vector<CString>& choices = m_pStore->Column(nCol).choices;
  choices.clear();
  // The choices are copied, and EditCell fills its list from them each time it opens, so a change
  // shows from the next edit on.
  for (INT_PTR i = 0; i < items.GetSize(); ++i) choices.push_back(items[i]);
  return TRUE;
}

BOOL CGridCtrl::GetColComoboItems(int nCol, CStringArray& items) const {
  // Cleared even when the column is out of range, so the caller never keeps an earlier column's
  // choices.
  items.RemoveAll();
  if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  for (const CString& s : m_pStore->Column(nCol).choices) items.Add(s);
  return TRUE;
}

int CGridCtrl::InsertRow(LPCTSTR lpszHeading, int nRow) {
  // A negative index appends: with 5 rows it becomes 5. An index inside the fixed rows is refused,
  // and so is any row while there are no columns.
  const int nAt = nRow < 0 ? GetRowCount() : nRow;
  if (GetColumnCount() == 0 || nAt > GetRowCount() || nAt < m_nFixedRows) {
    Complain("insert", "row %d cannot be inserted among %d rows (%d fixed) of %d columns", nRow, GetRowCount(),
             m_nFixedRows, GetColumnCount());
    return -1;
  }
  EndEditing(TRUE);
  m_pStore->InsertRow(nAt);
  // The heading has a place only when column 0 is a fixed column; otherwise it is dropped.
  if (m_nFixedCols > 0 && lpszHeading != nullptr) m_pStore->Cell(nAt, 0).sText = lpszHeading;
  // The focus keeps to its row: inserting at 4 moves a focus on row 4 to 5, while one on row 3
  // stays.
  if (m_focus.IsValid() && m_focus.row >= nAt) ++m_focus.row;
  AfterRowsChanged();
  return nAt;
}

int CGridCtrl::InsertNewRow() {
  int nAt = GetRowCount();
  // The new row goes before the focused data row. Without one, and with automatic adding on, it
  // goes before the last row, so that the blank row kept for typing stays at the end. Otherwise it
  // is appended.
  if (m_focus.IsValid() && m_focus.row >= m_nFixedRows)
    nAt = m_focus.row;
  else if (m_bAutoAddRow && GetRowCount() > m_nFixedRows)
    nAt = GetRowCount() - 1;
  return InsertRow(nullptr, nAt);
}

BOOL CGridCtrl::DeleteRow(int nRow) {
  if (nRow < m_nFixedRows || nRow >= GetRowCount()) {
    Complain("delete", "row %d is not one of the data rows %d..%d", nRow, m_nFixedRows, GetRowCount() - 1);
    return FALSE;
  }
  EndEditing(TRUE);
  // Must come before the row is erased, as OnEmptyCell is given data still held in its cells.
  EmptyRows(nRow, nRow);
  m_pStore->EraseRow(nRow);
  // The focus disappears with its row; a focus further down moves up by one with the row it is on.
  if (m_focus.row == nRow)
    m_focus = CCellID();
  else if (m_focus.row > nRow)
    --m_focus.row;
  AfterRowsChanged();
  return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows() {
  return SetRowCount(m_nFixedRows);
}

BOOL CGridCtrl::MoveRow(int nFrom, int nTo) {
  const int n = GetRowCount();
  if (nFrom < m_nFixedRows || nFrom >= n || nTo < m_nFixedRows || nTo > n) {
    Complain("move", "row %d cannot move before row %d among the data rows %d..%d", nFrom, nTo, m_nFixedRows, n - 1);
    return FALSE;
  }
  // nTo counts positions before the move, so both values leave the row where it is.
  if (nTo == nFrom || nTo == nFrom + 1) return TRUE;
  EndEditing(TRUE);
  m_pStore->MoveRow(nFrom, nTo);
  // The focus stays on the row it was on, wherever that row now stands.
  const int nNew = nTo > nFrom ? nTo - 1 : nTo;
  // Moving row 2 before row 6 puts it at 5 and shifts rows 3 to 5 up, so a focus on 4 becomes 3.
  // Moving row 6 before row 2 puts it at 2 and shifts rows 2 to 5 down, so a focus on 4 becomes 5.
  if (m_focus.row == nFrom)
    m_focus.row = nNew;
  else if (m_focus.IsValid() && nFrom < m_focus.row && m_focus.row <= nNew)
    --m_focus.row;
  else if (m_focus.IsValid() && nNew <= m_focus.row && m_focus.row < nFrom)
    ++m_focus.row;
  AfterRowsChanged();
  return TRUE;
}

void CGridCtrl::EnableFixedRowIsNo(BOOL bEnable) {
  // The numbers are made by DisplayText while drawing and are not stored, so GetItemText still
  // returns the cell's own text.
  m_bRowIsNo = bEnable;
  Invalidate(FALSE);
}

void CGridCtrl::EnableAutoAddRow(BOOL bEnable) {
  // Read by CommitEdit, which adds a row after the last one is filled, and by InsertNewRow.
  // Turning it on adds no row by itself.
  m_bAutoAddRow = bEnable;
}
void CGridCtrl::EnableDragAndDrop(BOOL bEnable) {
  m_bDragDrop = bEnable;
}

void CGridCtrl::SetFixedBkColor(COLORREF cr) {
  m_crFixedBk = cr;
  Invalidate(FALSE);
}
void CGridCtrl::SetFixedTextColor(COLORREF cr) {
  m_crFixedText = cr;
  Invalidate(FALSE);
}
void CGridCtrl::SetGridColor(COLORREF cr) {
  m_crGrid = cr;
  Invalidate(FALSE);
}
void CGridCtrl::SetTextBkColor(COLORREF cr) {
  m_crTextBk = cr;
  Invalidate(FALSE);
}
void CGridCtrl::SetTextColor(COLORREF cr) {
  m_crText = cr;
  Invalidate(FALSE);
}
void CGridCtrl::SetBkColor(COLORREF cr) {
  m_crBk = cr;
  Invalidate(FALSE);
}

BOOL CGridCtrl::SetFocusCell(int nRow, int nCol) {
  // A cell outside the grid becomes the empty cell, so such a call clears the focus and returns
  // FALSE.
  const CCellID cell = IsValid(nRow, nCol) ? CCellID(nRow, nCol) : CCellID();
  if (cell == m_focus) return cell.IsValid();
  // Comes before the parent is asked, so an open edit is committed even when the move is then
  // refused.
  EndEditing(TRUE);
  // A negative answer from the parent keeps the old focus and selection.
  if (cell.IsValid() && Notify(GVN_SELCHANGING, nRow, nCol) < 0) return FALSE;
  m_focus = cell;
  m_selection = cell.IsValid() ? CCellRange(nRow, nCol, nRow, nCol) : CCellRange();
  if (cell.IsValid()) EnsureVisible(nRow, nCol);
  Invalidate(FALSE);
  // Sent after focus, selection and scroll position are settled, so the handler sees the new
  // state. It is sent for a cleared focus too.
  Notify(GVN_SELCHANGED, m_focus.row, m_focus.col);
  return cell.IsValid();
}

BOOL CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol) {
  const CCellRange range(nMinRow, nMinCol, nMaxRow, nMaxCol);
  if (!range.IsValid() || !IsValid(nMaxRow, nMaxCol)) {
    Complain("selection", "rows %d..%d, columns %d..%d do not lie in the grid", nMinRow, nMaxRow, nMinCol, nMaxCol);
    return FALSE;
  }
  // The focus does not move and no notice is sent. The range lasts until the focus changes or
  // KeepFocusInGrid shrinks it to the focus cell.
  m_selection = range;
  Invalidate(FALSE);
  return TRUE;
}

BOOL CGridCtrl::SetSelectedRange(const CCellRange& range) {
  return SetSelectedRange(range.GetMinRow(), range.GetMinCol(), range.GetMaxRow(), range.GetMaxCol());
}

void CGridCtrl::ResetSelectedRange() {
  m_selection = CCellRange();
  Invalidate(FALSE);
}

// Does nothing here. It is called with each non-zero item value just before the grid clears that
// value.
void CGridCtrl::OnEmptyCell(int, int, LPARAM) {}

void CGridCtrl::EmptyRows(int nFirst, int nLast) {
  for (int r = nFirst; r <= nLast; ++r)
    for (int c = 0; c < GetColumnCount(); ++c)
      if (LPARAM& data = m_pStore->Cell(r, c).lParam; data != 0) {
        OnEmptyCell(r, c, data);
        data = 0;
      }
}

void CGridCtrl::EmptyColumns(int nFirst, int nLast) {
  for (int r = 0; r < GetRowCount(); ++r)
    for (int c = nFirst; c <= nLast; ++c)
      if (LPARAM& data = m_pStore->Cell(r, c).lParam; data != 0) {
        OnEmptyCell(r, c, data);
        data = 0;
      }
}

void CGridCtrl::KeepFocusInGrid() {
  if (m_focus.IsValid() && !IsValid(m_focus.row, m_focus.col)) m_focus = CCellID();
  // Any change to the table's shape or sizes reduces a selected range to the focus cell, or to
  // nothing without a focus.
  m_selection = m_focus.IsValid() ? CCellRange(m_focus.row, m_focus.col, m_focus.row, m_focus.col) : CCellRange();
  // The cell being edited no longer exists, so its text cannot be committed.
  if (m_editCell.IsValid() && !IsValid(m_editCell.row, m_editCell.col)) EndEditing(FALSE);
}

void CGridCtrl::AfterRowsChanged() {
  // Comes first because UpdateScrollBars may scroll, and scrolling commits an open edit, which
  // needs a cell that still exists.
  KeepFocusInGrid();
  UpdateScrollBars();
  Invalidate(FALSE);
}

LRESULT CGridCtrl::Notify(UINT code, int nRow, int nCol) {
  // Zero, returned when there is no window or nobody to ask, reads as consent, since callers take
  // only a negative answer as a refusal.
  if (m_hWnd == nullptr) return 0;
  CWnd* pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pTarget == nullptr) return 0;
  // The record lives on the stack, so the receiver must not keep its address. The message is
  // handled before SendMessage returns, and the handler may change the table meanwhile, which is
  // why callers check their cell again.
  NM_GRIDVIEW nm{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code}, nRow, nCol};
  return pTarget->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
}

// Geometry: fixed rows and columns stay put; the others scroll by whole rows and columns.

int CGridCtrl::RowTop(int nRow) const {
  // Adds up the fixed rows, then the rows from the first scrolled one on. With 1 fixed row,
  // m_nTopRow 3 and heights of 20, the first data row shown is 4, row 5 starts at 40, and row 2
  // gives -1 because it is scrolled away.
  int y = 0;
  for (int r = 0; r < std::min(nRow, m_nFixedRows); ++r) y += m_pStore->RowHeight(r);
  if (nRow < m_nFixedRows) return y;
  const int nFirst = m_nFixedRows + m_nTopRow;
  if (nRow < nFirst) return -1;
  for (int r = nFirst; r < nRow; ++r) y += m_pStore->RowHeight(r);
  return y;
}

int CGridCtrl::ColumnLeft(int nCol) const {
  int x = 0;
  for (int c = 0; c < std::min(nCol, m_nFixedCols); ++c) x += m_pStore->Column(c).nWidth;
  if (nCol < m_nFixedCols) return x;
  const int nFirst = m_nFixedCols + m_nLeftCol;
  // -1 marks a column scrolled out of view; 0 cannot, as it is a real left edge.
  if (nCol < nFirst) return -1;
  for (int c = nFirst; c < nCol; ++c) x += m_pStore->Column(c).nWidth;
  return x;
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const {
  if (!IsValid(nRow, nCol) || pRect == nullptr) return FALSE;
  const int y = RowTop(nRow);
  const int x = ColumnLeft(nCol);
  // Only cells scrolled off above or to the left are refused. A rectangle may still reach past the
  // right or bottom edge of the window.
  if (x < 0 || y < 0) return FALSE;
  *pRect = CRect(x, y, x + m_pStore->Column(nCol).nWidth, y + m_pStore->RowHeight(nRow));
  return TRUE;
}

CCellID CGridCtrl::GetCellFromPt(CPoint point) const {
  CCellID cell;
  for (int r = 0, y = 0; r < GetRowCount(); ++r) {
    // Jumps from the fixed rows to the first scrolled one, as OnPaint does, and the two walks must
    // agree for a click to hit the cell drawn there. With 1 fixed row, m_nTopRow 3 and heights of
    // 20, the rows visited are 0, 4 and 5, so y = 45 finds row 5.
    if (r == m_nFixedRows) r += m_nTopRow;
    if (r >= GetRowCount()) break;
    y += m_pStore->RowHeight(r);
    if (point.y < y) {
      cell.row = r;
      break;
    }
  }
  for (int c = 0, x = 0; c < GetColumnCount(); ++c) {
    if (c == m_nFixedCols) c += m_nLeftCol;
    if (c >= GetColumnCount()) break;
    x += m_pStore->Column(c).nWidth;
    if (point.x < x) {
      cell.col = c;
      break;
    }
  }
  // A negative coordinate would pass the first comparison and look like row or column 0, so the
  // point itself is checked too.
  return cell.row >= 0 && cell.col >= 0 && point.x >= 0 && point.y >= 0 ? cell : CCellID();
}

namespace {

// The first scrolled line (row or column, counted after the fixed ones) that shows line nIndex
// whole, starting from nFirst: unchanged when it shows already, else the nearest that does.
int FirstToShow(int nIndex, int nFixed, int nFirst, int nSpace, const std::function<int(int)>& size) {
  // Fixed lines always show and need no scrolling.
  if (nIndex < nFixed) return nFirst;
  if (nIndex - nFixed < nFirst) return nIndex - nFixed;
  // The scrolled lines share only the space that the fixed ones leave.
  for (int i = 0; i < nFixed; ++i) nSpace -= size(i);
  // Walk back from the line while the lines before it still fit.
  int first = nIndex;
  for (int used = size(nIndex); first - 1 >= nFixed + nFirst; --first) {
    used += size(first - 1);
    if (used > nSpace) break;
  }
  return first - nFixed;
}

}  // namespace

BOOL CGridCtrl::EnsureVisible(int nRow, int nCol) {
  if (!IsValid(nRow, nCol)) return FALSE;
  CRect client;
  GetClientRect(&client);
  const vx::ui::CGridCellStore& store = *m_pStore;
  // Space for a scroll bar is always taken off, so the cell cannot end up behind one.
  const int nTop = FirstToShow(nRow, m_nFixedRows, m_nTopRow, client.bottom - kScrollBarSize,
                               [&store](int r) { return store.RowHeight(r); });
  const int nLeft = FirstToShow(nCol, m_nFixedCols, m_nLeftCol, client.right - kScrollBarSize,
                                [&store](int c) { return store.Column(c).nWidth; });
  ScrollTo(nTop, nLeft);
  return TRUE;
}

int CGridCtrl::MaxTopRow() const {
  CRect client;
  GetClientRect(&client);
  const vx::ui::CGridCellStore& store = *m_pStore;
  // The furthest useful position is the one that just shows the last row whole. An empty grid asks
  // for row -1, which counts as fixed and gives 0.
  return std::max(0, FirstToShow(GetRowCount() - 1, m_nFixedRows, 0, client.bottom - kScrollBarSize,
                                 [&store](int r) { return store.RowHeight(r); }));
}

int CGridCtrl::MaxLeftColumn() const {
  CRect client;
  GetClientRect(&client);
  const vx::ui::CGridCellStore& store = *m_pStore;
  // The same reckoning as MaxTopRow, with widths in place of heights.
  return std::max(0, FirstToShow(GetColumnCount() - 1, m_nFixedCols, 0, client.right - kScrollBarSize,
                                 [&store](int c) { return store.Column(c).nWidth; }));
}

void CGridCtrl::ScrollTo(int nTopRow, int nLeftCol) {
  // The view never scrolls past the point where the last row and column fill it.
  nTopRow = std::clamp(nTopRow, 0, MaxTopRow());
  nLeftCol = std::clamp(nLeftCol, 0, MaxLeftColumn());
  // Leaving here when nothing moves also keeps an open editor open.
  if (nTopRow == m_nTopRow && nLeftCol == m_nLeftCol) return;
  m_nTopRow = nTopRow;
  m_nLeftCol = nLeftCol;
  if (m_pVScroll && m_pVScroll->m_hWnd != nullptr) m_pVScroll->SetScrollPos(m_nTopRow);
  if (m_pHScroll && m_pHScroll->m_hWnd != nullptr) m_pHScroll->SetScrollPos(m_nLeftCol);
  // The editor window does not travel with its cell, so the edit is committed once the view moves.
  if (m_editCell.IsValid()) EndEditing(TRUE);
  Invalidate(FALSE);
}

void CGridCtrl::UpdateScrollBars() {
  if (m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int nDataRows = GetRowCount() - m_nFixedRows;
  const int nDataCols = GetColumnCount() - m_nFixedCols;
  int height = 0, width = 0;
  // Stops as soon as the rows are known not to fit, so a long table is not added up to its end.
  for (int r = 0; r < GetRowCount() && height <= client.Height(); ++r) height += m_pStore->RowHeight(r);
  for (int c = 0; c < GetColumnCount(); ++c) width += m_pStore->Column(c).nWidth;
  // Scrolling goes by whole rows, so a single data row gives a bar nothing to do.
  const bool vertical = height > client.Height() && nDataRows > 1;
  const bool horizontal = width > client.Width() && nDataCols > 1;
  // Made when first needed, then kept and only hidden, so later calls reuse it.
  if (vertical && !m_pVScroll) {
    m_pVScroll = std::make_unique<CScrollBar>();
    m_pVScroll->Create(WS_CHILD | SBS_VERT, CRect(0, 0, kScrollBarSize, kScrollBarSize), this, kVScrollId);
  }
  if (horizontal && !m_pHScroll) {
    m_pHScroll = std::make_unique<CScrollBar>();
    m_pHScroll->Create(WS_CHILD | SBS_HORZ, CRect(0, 0, kScrollBarSize, kScrollBarSize), this, kHScrollId);
  }
  if (m_pVScroll) {
    m_pVScroll->SetScrollRange(0, MaxTopRow());
    m_pVScroll->SetScrollPos(m_nTopRow);
    // With both bars showing, each leaves the corner free: in a client area of 300 x 200 the
    // vertical bar stands at x = 284 and is 184 high.
    m_pVScroll->MoveWindow(client.right - kScrollBarSize, 0, kScrollBarSize,
                           client.Height() - (horizontal ? kScrollBarSize : 0));
    m_pVScroll->ShowWindow(vertical ? SW_SHOW : SW_HIDE);
  }
  if (m_pHScroll) {
    m_pHScroll->SetScrollRange(0, MaxLeftColumn());
    m_pHScroll->SetScrollPos(m_nLeftCol);
    m_pHScroll->MoveWindow(0, client.bottom - kScrollBarSize, client.Width() - (vertical ? kScrollBarSize : 0),
                           kScrollBarSize);
    m_pHScroll->ShowWindow(horizontal ? SW_SHOW : SW_HIDE);
  }
  // Brings the old position back into range after the table shrank or the window grew. Without a
  // bar the view returns to the start.
  ScrollTo(vertical ? m_nTopRow : 0, horizontal ? m_nLeftCol : 0);
}

// Drawing.

CString CGridCtrl::DisplayText(int nRow, int nCol) const {
  // The numbering starts after the fixed rows: with 2 of them, row 2 shows 1 and row 5 shows 4.
  // Fixed rows keep their own text in column 0.
  if (m_bRowIsNo && nCol == 0 && m_nFixedCols > 0 && nRow >= m_nFixedRows) {
    CString s;
    s.Format("%d", nRow - m_nFixedRows + 1);
    return s;
  }
  return m_pStore->Cell(nRow, nCol).sText;
}

void CGridCtrl::DrawCell(CDC& dc, int nRow, int nCol, const CRect& rc) {
  const vx::ui::GridCell& cell = m_pStore->Cell(nRow, nCol);
  const bool fixed = IsCellFixed(nRow, nCol) != 0;
  // A fixed cell is drawn as text whatever its column's type, so a heading over a button or colour
  // column stays a plain heading.
  const int type = fixed ? GVCT_TEXT : m_pStore->Column(nCol).nType;
  // A colour cell is never painted as selected, because the highlight would cover the very colour
  // it shows.
  const bool selected = !fixed && type != GVCT_COLOR && m_selection.InRange(nRow, nCol);
  COLORREF bk = fixed ? m_crFixedBk : m_crTextBk;
  // The cell's own colour overrides the grid's, and the selection overrides both; the text colour
  // below follows the same order.
  if (cell.crBk != CLR_DEFAULT) bk = cell.crBk;
  if (selected) bk = kHighlight;
  COLORREF fg = fixed ? m_crFixedText : m_crText;
  if (cell.crFg != CLR_DEFAULT) fg = cell.crFg;
  if (selected) fg = kHighlightText;
  dc.FillSolidRect(&rc, bk);
  // The last pixel column and row are left out for the grid lines drawn at the end.
  CRect box(rc.left, rc.top, rc.right - 1, rc.bottom - 1);
  if (fixed || type == GVCT_BUTTON) dc.Draw3dRect(&box, RGB(255, 255, 255), RGB(128, 128, 128));
  if (type != GVCT_COLOR) {
    CRect text(box);
    text.DeflateRect(kTextInset, 1);
    // Room for the drop-down arrow, reserved even while the arrow is not drawn, so the text does
    // not shift when the cell gains the focus.
    if (type == GVCT_COMBO) text.right -= 10;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(fg);
    // A button's caption is centred whatever the cell's format says; DT_RIGHT is removed because
    // it conflicts with DT_CENTER.
    dc.DrawText(DisplayText(nRow, nCol), &text,
                type == GVCT_BUTTON ? (cell.nFormat & ~DT_RIGHT) | DT_CENTER : cell.nFormat);
    if (type == GVCT_COMBO && m_focus == CCellID(nRow, nCol)) {
      const int x = box.right - 9, y = box.top + box.Height() / 2 - 2;
      // Four lines of 7, 5, 3 and 1 pixels, each starting one pixel further right, form an arrow
      // pointing down.
      for (int i = 0; i < 4; ++i) dc.FillSolidRect(x + i, y + i, 7 - 2 * i, 1, fg);
    }
  }
  if (m_focus == CCellID(nRow, nCol) && !fixed) {
    CRect focus(box);
    focus.DeflateRect(1, 1);
    dc.Draw3dRect(&focus, RGB(0, 0, 0), RGB(0, 0, 0));
  }
  dc.FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_crGrid);
  dc.FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), m_crGrid);
}

void CGridCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_crBk);
  // Both loops stop at the edge of the client area, so painting costs as much as the cells in
  // view, not the whole table.
  for (int r = 0, y = 0; r < GetRowCount() && y < client.bottom; ++r) {
    if (r == m_nFixedRows) r += m_nTopRow;
    if (r >= GetRowCount()) break;
    const int h = m_pStore->RowHeight(r);
    for (int c = 0, x = 0; c < GetColumnCount() && x < client.right; ++c) {
      if (c == m_nFixedCols) c += m_nLeftCol;
      if (c >= GetColumnCount()) break;
      const int w = m_pStore->Column(c).nWidth;
      DrawCell(dc, r, c, CRect(x, y, x + w, y + h));
      x += w;
    }
    y += h;
  }
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  UpdateScrollBars();
}

void CGridCtrl::OnDestroy() {
  // Hands the remaining item data to OnEmptyCell before the window is torn down.
  EmptyRows(0, GetRowCount() - 1);
  CWnd::OnDestroy();
}

// Mouse and keys.

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  // An open combo loses the focus here and commits through OnCommand before the click is worked
  // out.
  SetFocus();
  const CCellID cell = GetCellFromPt(point);
  if (!cell.IsValid()) return;
  // A press on the fixed column of a data row starts dragging that row. The capture brings the
  // button's release here even when it happens outside the grid.
  if (m_bDragDrop && cell.col < m_nFixedCols && cell.row >= m_nFixedRows) {
    m_nDragRow = cell.row;
    SetCapture();
    return;
  }
  if (IsCellFixed(cell.row, cell.col)) return;
  if ((nFlags & MK_SHIFT) != 0 && m_focus.IsValid()) {
    // The focus stays as the anchor while the range is put in order: focus (5, 3) and a click on
    // (2, 4) select rows 2 to 5 and columns 3 to 4.
    SetSelectedRange(std::min(m_focus.row, cell.row), std::min(m_focus.col, cell.col), std::max(m_focus.row, cell.row),
                     std::max(m_focus.col, cell.col));
    return;
  }
  SetFocusCell(cell);
  Notify(NM_CLICK, cell.row, cell.col);
  // A button cell reacts to a single click; the other types wait for a double click, Enter or F2.
  if (GetColType(cell.col) == GVCT_BUTTON) EditCell(cell.row, cell.col);
}

void CGridCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  CWnd::OnLButtonUp(nFlags, point);
  if (m_nDragRow < 0) return;
  const int nFrom = m_nDragRow;
  // Cleared before the capture is let go, so the drag is over whatever the drop turns out to be.
  m_nDragRow = -1;
  ReleaseCapture();
  const CCellID cell = GetCellFromPt(point);
  if (!cell.IsValid() || cell.row < m_nFixedRows || cell.row == nFrom) return;
  // The dragged row takes the index of the row it is dropped on. Dropping 2 on 5 calls MoveRow(2,
  // 6), which puts it at 5; dropping 5 on 2 calls MoveRow(5, 2), which puts it at 2.
  MoveRow(nFrom, cell.row > nFrom ? cell.row + 1 : cell.row);
}

void CGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDblClk(nFlags, point);
  const CCellID cell = GetCellFromPt(point);
  if (!cell.IsValid()) return;
  Notify(NM_DBLCLK, cell.row, cell.col);
  // Button cells are left out because OnLButtonDown already answers their clicks.
  if (GetColType(cell.col) != GVCT_BUTTON) EditCell(cell.row, cell.col);
}

BOOL CGridCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // One notch of a usual wheel is 120, which makes 3 rows; turning it away from the user scrolls
  // up.
  ScrollTo(m_nTopRow - zDelta / 40, m_nLeftCol);
  return TRUE;
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_focus.IsValid()) return CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  CCellID next = m_focus;
  switch (nChar) {
    case VK_UP: --next.row; break;
    case VK_DOWN: ++next.row; break;
    case VK_LEFT: --next.col; break;
    case VK_RIGHT: ++next.col; break;
    case VK_RETURN:
    case kVkF2: EditCell(m_focus.row, m_focus.col); return;
    default: return CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  // An arrow key that would leave the grid or enter a fixed cell leaves the focus where it is.
  if (IsValid(next.row, next.col) && !IsCellFixed(next.row, next.col)) SetFocusCell(next);
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CRect client;
  GetClientRect(&client);
  // One row less than fits, so that a row of the old page stays in sight: 200 pixels at 20 a row
  // give 9. The inner max keeps the division from meeting zero, the outer one makes each page move
  // at least one row.
  const int page = std::max(1, client.Height() / std::max(1, m_pStore->DefaultRowHeight()) - 1);
  switch (nSBCode) {
    case SB_LINEUP: ScrollTo(m_nTopRow - 1, m_nLeftCol); break;
    case SB_LINEDOWN: ScrollTo(m_nTopRow + 1, m_nLeftCol); break;
    case SB_PAGEUP: ScrollTo(m_nTopRow - page, m_nLeftCol); break;
    case SB_PAGEDOWN: ScrollTo(m_nTopRow + page, m_nLeftCol); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(static_cast<int>(nPos), m_nLeftCol); break;
    case SB_TOP: ScrollTo(0, m_nLeftCol); break;
    // Past the end on purpose, as ScrollTo brings it back to the last useful position.
    case SB_BOTTOM: ScrollTo(GetRowCount(), m_nLeftCol); break;
    default: CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
  }
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  switch (nSBCode) {
    case SB_LINELEFT: ScrollTo(m_nTopRow, m_nLeftCol - 1); break;
    case SB_LINERIGHT: ScrollTo(m_nTopRow, m_nLeftCol + 1); break;
    // A page sideways is a fixed two columns, whatever their widths.
    case SB_PAGELEFT: ScrollTo(m_nTopRow, m_nLeftCol - 2); break;
    case SB_PAGERIGHT: ScrollTo(m_nTopRow, m_nLeftCol + 2); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(m_nTopRow, static_cast<int>(nPos)); break;
    default: CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
  }
}

// In-place editing.

CWnd* CGridCtrl::GetInPlaceEditor() const {
  // m_editCell alone says whether an edit is open. The editor windows are kept hidden between
  // edits, so their existence proves nothing.
  if (!m_editCell.IsValid()) return nullptr;
  if (GetColType(m_editCell.col) == GVCT_COMBO) return m_pCombo.get();
  return m_pEdit.get();
}

CWnd* CGridCtrl::EditCell(int nRow, int nCol) {
  if (!CheckCell(nRow, nCol, "edit") || !IsCellEditable(nRow, nCol)) return nullptr;
  // Only one cell is edited at a time, and the earlier edit is committed, not dropped.
  EndEditing(TRUE);
  if (m_focus != CCellID(nRow, nCol)) SetFocusCell(nRow, nCol);
  const int type = GetColType(nCol);
  // Button and colour cells have no editor: they act at once, and null is returned although the
  // call worked.
  if (type == GVCT_BUTTON) {
    Notify(GVN_BUTTONCLICK, nRow, nCol);
    return nullptr;
  }
  if (type == GVCT_COLOR) {
    ChooseCellColour(nRow, nCol);
    return nullptr;
  }
  if (Notify(GVN_BEGINLABELEDIT, nRow, nCol) < 0) return nullptr;
  CRect rc;
  // Checked before m_editCell is set, so that a cell scrolled out of view does not leave the grid
  // marked as editing with no editor showing.
  if (!GetCellRect(nRow, nCol, &rc)) return nullptr;
  const CString& text = m_pStore->Cell(nRow, nCol).sText;
  m_editCell = CCellID(nRow, nCol);
  if (type == GVCT_COMBO) {
    if (!m_pCombo) {
      m_pCombo = std::make_unique<CComboBox>();
      m_pCombo->Create(WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, rc, this, kEditorId);
    }
    // One combo serves all combo columns, so its list is filled anew for each edit.
    m_pCombo->ResetContent();
    for (const CString& s : m_pStore->Column(nCol).choices) m_pCombo->AddString(s);
    // Text that is not among the choices leaves nothing selected, and EndEditing then keeps the
    // stored text.
    m_pCombo->SetCurSel(m_pCombo->FindStringExact(-1, text));
    m_pCombo->MoveWindow(&rc);
    m_pCombo->ShowWindow(SW_SHOW);
    m_pCombo->SetFocus();
    return m_pCombo.get();
  }
  if (!m_pEdit) {
    // The editor reports its own end through this callback. The captured pointer holds because the
    // grid owns the editor.
    m_pEdit = std::make_unique<vx::ui::CInPlaceEdit>([this](bool bCommit) { EndEditing(bCommit ? TRUE : FALSE); });
    m_pEdit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc, this, kEditorId);
  }
  static_cast<vx::ui::CInPlaceEdit*>(m_pEdit.get())->Open(rc, text);
  return m_pEdit.get();
}

void CGridCtrl::EndEditing(BOOL bCommit) {
  CWnd* pEditor = GetInPlaceEditor();
  if (pEditor == nullptr) return;
  CString sText;
  if (pEditor == m_pCombo.get()) {
    const int nSel = m_pCombo->GetCurSel();
    // Without a selection the commit writes back the text the cell already had.
    if (nSel >= 0)
      m_pCombo->GetLBText(nSel, sText);
    else
      sText = m_pStore->Cell(m_editCell.row, m_editCell.col).sText;
  } else {
    pEditor->GetWindowText(sText);
  }
  // Read before the editor is hidden, as hiding may move the focus. The grid takes the focus back
  // only if the editor had it, so a click into another window is not undone.
  const bool hadFocus = pEditor->GetSafeHwnd() == ::GetFocus();
  const CCellID cell = m_editCell;
  // Ended first, so that the editor losing the focus as it hides does not end it again.
  m_editCell = CCellID();
  pEditor->ShowWindow(SW_HIDE);
  if (hadFocus) SetFocus();
  if (bCommit && IsValid(cell.row, cell.col)) {
    // Set again for the length of the commit, because CommitEdit finds its cell there and the
    // parent's handler can still reach the editor through GetInPlaceEditor.
    m_editCell = cell;
    CommitEdit(sText);
    m_editCell = CCellID();
  }
  Invalidate(FALSE);
}

void CGridCtrl::CommitEdit(const CString& sText) {
  const CCellID cell = m_editCell;
  CString& stored = m_pStore->Cell(cell.row, cell.col).sText;
  const CString sOld = stored;
  // Stored before the parent is asked, so its handler reads the new text with GetItemText. A
  // negative answer brings the old text back.
  stored = sText;
  if (Notify(GVN_ENDLABELEDIT, cell.row, cell.col) < 0 && IsValid(cell.row, cell.col)) {
    // The cell is looked up again and the earlier reference is not used, since the handler may
    // have rebuilt the table.
    m_pStore->Cell(cell.row, cell.col).sText = sOld;
    return;
  }
  // Typing into the last row adds another, so that a blank one stays ready; an empty text adds
  // nothing.
  if (m_bAutoAddRow && cell.row == GetRowCount() - 1 && !sText.IsEmpty()) {
    // InsertRow ends any open edit with a commit, which would send this same cell through here
    // again if it were still marked.
    m_editCell = CCellID();
    InsertRow(nullptr);
  }
}

void CGridCtrl::ChooseCellColour(int nRow, int nCol) {
  const COLORREF current = m_pStore->Cell(nRow, nCol).crBk;
  // The dialog opens on the cell's own background, or on the grid's when the cell has none.
  CColorDialog dlg(current == CLR_DEFAULT ? m_crTextBk : current, CC_FULLOPEN, this);
  // The table may have changed while the dialog was open, so the cell is checked again.
  if (dlg.DoModal() != IDOK || !IsValid(nRow, nCol)) return;
  m_pStore->Cell(nRow, nCol).crBk = dlg.GetColor();
  Invalidate(FALSE);
  // The answer is not looked at: unlike an edited text, a chosen colour cannot be refused by the
  // parent.
  Notify(GVN_ENDLABELEDIT, nRow, nCol);
}

BOOL CGridCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nCode = HIWORD(wParam);
  if (LOWORD(wParam) == kEditorId && m_pCombo && GetInPlaceEditor() == m_pCombo.get()) {
    // Picking a choice commits at once. That clears m_editCell, so the loss of focus that follows
    // finds no open editor and does not commit a second time.
    if (nCode == CBN_SELCHANGE) {
      EndEditing(TRUE);
      return TRUE;
    }
    if (nCode == CBN_KILLFOCUS) {
      EndEditing(TRUE);
      return TRUE;
    }
  }
  return CWnd::OnCommand(wParam, lParam);
}

void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl) {
  DDX_Control(pDX, nIDC, rControl);
}

void WidenColumnsToText(CGridCtrl& grid) {
  if (grid.GetSafeHwnd() == nullptr) return;
  CClientDC dc(&grid);
  constexpr int kRoom = 2 * kTextInset + 2;
  // A combo-list cell keeps room for its arrow.
  constexpr int kArrowRoom = 10;
  for (int nCol = 0; nCol < grid.GetColumnCount(); ++nCol) {
    const bool bCombo = grid.GetColType(nCol) == GVCT_COMBO;
    // A text 50 pixels wide asks for a column of 58, or 68 in a combo column.
    const int nExtra = bCombo ? kRoom + kArrowRoom : kRoom;
    int nWidth = grid.GetColumnWidth(nCol);
    for (int nRow = 0; nRow < grid.GetRowCount(); ++nRow)
      nWidth = std::max<int>(nWidth, dc.GetTextExtent(grid.GetItemText(nRow, nCol)).cx + nExtra);
    CStringArray choices;
    // The choices count as well as the texts now in the cells, so a choice made later still fits.
    if (bCombo && grid.GetColComoboItems(nCol, choices))
      for (INT_PTR i = 0; i < choices.GetSize(); ++i)
        nWidth = std::max<int>(nWidth, dc.GetTextExtent(choices[i]).cx + nExtra);
    // Columns are only ever widened. Each change of width recalculates the scroll bars, so
    // unchanged columns are skipped.
    if (nWidth > grid.GetColumnWidth(nCol)) grid.SetColumnWidth(nCol, nWidth);
  }
}

void WidenWindowToColumns(CGridCtrl& grid) {
  CWnd* pParent = grid.GetSafeHwnd() != nullptr ? grid.GetParent() : nullptr;
  if (pParent == nullptr) return;
  // Starts with the width of a vertical scroll bar, so that one fits beside the columns.
  int nColumns = GetSystemMetrics(SM_CXVSCROLL);
  for (int nCol = 0; nCol < grid.GetColumnCount(); ++nCol) nColumns += grid.GetColumnWidth(nCol);
  CRect rcClient;
  grid.GetClientRect(&rcClient);
  CRect rcParent;
  pParent->GetWindowRect(&rcParent);
  // Grows by what the columns lack, but not beyond the screen's width: 500 needed, 420 there and a
  // parent of 600 on a screen of 1920 give the smaller of 80 and 1320.
  const int nGrow = std::min(nColumns - rcClient.Width(), GetSystemMetrics(SM_CXSCREEN) - rcParent.Width());
  if (nGrow <= 0) return;
  CRect rcGrid;
  grid.GetWindowRect(&rcGrid);
  pParent->ScreenToClient(&rcGrid);
  for (CWnd* pChild = pParent->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    // Controls standing wholly to the right of the grid move over by the growth; those above,
    // below or to its left stay.
    if (pChild != &grid && rc.left >= rcGrid.right)
      pChild->MoveWindow(rc.left + nGrow, rc.top, rc.Width(), rc.Height());
  }
  grid.MoveWindow(rcGrid.left, rcGrid.top, rcGrid.Width() + nGrow, rcGrid.Height());
  // A dialog's own layout, if it has one, places its controls again as it grows.
  pParent->SetWindowPos(nullptr, 0, 0, rcParent.Width() + nGrow, rcParent.Height(), SWP_NOMOVE | SWP_NOZORDER);
  // A parent that is itself a child window is not centred on the screen.
  if ((pParent->GetStyle() & WS_CHILD) != 0) return;
  // Centred over its owner, a dialog as wide as the screen may reach past its edge.
  pParent->CenterWindow();
  pParent->GetWindowRect(&rcParent);
  const int nLeft =
      std::clamp<int>(rcParent.left, 0, std::max<int>(0, GetSystemMetrics(SM_CXSCREEN) - rcParent.Width()));
  // On a screen 1000 wide, a window of 980 may start at 20 at most, so one centred at 60 moves
  // back to 20. A window wider than the screen starts at 0.
  if (nLeft != rcParent.left) pParent->SetWindowPos(nullptr, nLeft, rcParent.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void WidenColumnsToHeadings(CGridCtrl& grid) {
  if (grid.GetSafeHwnd() == nullptr) return;
  CClientDC dc(&grid);
  // A cell's text stands inside its frame's right edge and the inset on either side, with a
  // pixel to spare.
  constexpr int kRoom = 2 * kTextInset + 2;
  for (int nCol = 0; nCol < grid.GetColumnCount(); ++nCol) {
    const bool bFixedColumn = nCol < grid.GetFixedColumnCount();
    int nWidth = grid.GetColumnWidth(nCol);
    for (int nRow = 0; nRow < grid.GetRowCount(); ++nRow) {
      // Ordinary columns are measured by their headings alone, while a fixed column holds the row
      // headings and is measured over all its rows.
      if (!bFixedColumn && nRow >= grid.GetFixedRowCount()) break;
      nWidth = std::max<int>(nWidth, dc.GetTextExtent(grid.GetItemText(nRow, nCol)).cx + kRoom);
    }
    if (nWidth > grid.GetColumnWidth(nCol)) grid.SetColumnWidth(nCol, nWidth);
  }
}
