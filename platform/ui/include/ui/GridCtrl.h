// CGridCtrl: a table of text cells with fixed header rows and columns, per-cell colours, states,
// formats and pointer-sized data; column types for combo-list, button and colour cells; in-place
// editing; row insertion, deletion and moves that carry every cell attribute with the row.
// Dialog templates place it with the window class "MFCGridCtrl".
#pragma once

#include <base/Collections.h>
#include <ui/CellRange.h>
#include <ui/Wnd.h>

#include <memory>

#include "platform_uiExport.h"

class CComboBox;
class CDataExchange;
class CEdit;
class CScrollBar;

namespace vx::ui {
class CGridCellStore;
}

#define GRIDCTRL_CLASSNAME "MFCGridCtrl"

// A cell colour that follows the grid's own.
#ifndef CLR_DEFAULT
#define CLR_DEFAULT 0xFF000000u
#endif

// Cell states.
#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_DROPHILITED 0x0004
#define GVIS_READONLY 0x0008
#define GVIS_FIXED 0x0010

// Column types (SetColType).
#define GVCT_TEXT 0
#define GVCT_COMBO 1
#define GVCT_BUTTON 2
#define GVCT_COLOR 3

// Notifications to the parent (WM_NOTIFY with an NM_GRIDVIEW), besides NM_CLICK and NM_DBLCLK.
#define GVN_BEGINLABELEDIT (0U - 301U)
#define GVN_ENDLABELEDIT (0U - 302U)
#define GVN_SELCHANGING (0U - 303U)
#define GVN_SELCHANGED (0U - 304U)
#define GVN_BUTTONCLICK (0U - 305U)

struct NM_GRIDVIEW {
  NMHDR hdr;
  int iRow;
  int iColumn;
};

class PLATFORM_UI_API CGridCtrl : public CWnd {
public:
  CGridCtrl();
  ~CGridCtrl() override;

  BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID,
              DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);

  /// Sets the grid up in one call: counts, titles of the fixed column (pRowTitles, nRows entries)
  /// and of the fixed row (pColTitles, nCols entries), either may be null; the height of every
  /// row (raised to show a line of the grid's font whole); the column widths (null keeps 64 pixels). FALSE, with
  /// nothing changed, for negative counts, more fixed rows or columns than rows or columns, or a row height below 1.
  BOOL InitGrid(int nRows, int nCols, const CString* pRowTitles, const CString* pColTitles, int nRowHeight,
                const int* pColWidths, int nFixedRows, int nFixedCols);

  // Shape.
  int GetRowCount() const;
  int GetColumnCount() const;
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  /// Grows with empty rows or shrinks from the end; emptied cells go through OnEmptyCell.
  BOOL SetRowCount(int nRows);
  BOOL SetColumnCount(int nCols);
  BOOL SetFixedRowCount(int nFixedRows);
  BOOL SetFixedColumnCount(int nFixedCols);
  int GetRowHeight(int nRow) const;
  BOOL SetRowHeight(int nRow, int nHeight);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int nWidth);

  // Cells. Setters answer FALSE for a cell outside the grid, getters an empty value.
  BOOL SetItemText(int nRow, int nCol, LPCTSTR lpszText);
  CString GetItemText(int nRow, int nCol) const;
  BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
  LPARAM GetItemData(int nRow, int nCol) const;
  /// CLR_DEFAULT gives the cell back the grid's colour.
  BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemBkColour(int nRow, int nCol) const;
  BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemFgColour(int nRow, int nCol) const;
  BOOL SetItemState(int nRow, int nCol, UINT nState);
  UINT GetItemState(int nRow, int nCol) const;
  /// DT_ flags for drawing the text (DT_LEFT, DT_RIGHT, DT_VCENTER, DT_SINGLELINE, DT_END_ELLIPSIS...).
  BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
  UINT GetItemFormat(int nRow, int nCol) const;
  BOOL IsValid(int nRow, int nCol) const;
  BOOL IsCellFixed(int nRow, int nCol) const { return nRow < m_nFixedRows || nCol < m_nFixedCols; }
  /// Editable: inside the grid, not fixed, not read-only, and the grid's editing on.
  BOOL IsCellEditable(int nRow, int nCol) const;

  // Column types.
  BOOL SetColType(int nCol, int nType);
  int GetColType(int nCol) const;
  /// The choices of a combo-list column's in-place list.
  BOOL SetColComoboItems(int nCol, const CStringArray& items);
  BOOL GetColComoboItems(int nCol, CStringArray& items) const;

  // Rows.
  /// Inserts an empty row at nRow (the end for -1) with its fixed-column heading; the new row's
  /// index, or -1 for a place outside the grid or a grid without columns.
  int InsertRow(LPCTSTR lpszHeading, int nRow = -1);
  /// Inserts an empty data row where a person asks for one: before the focus row when it is a
  /// data row, else at the end (before the trailing empty row while rows are added
  /// automatically). The new row's index.
  int InsertNewRow();
  /// Deletes a non-fixed row; its cells go through OnEmptyCell first.
  BOOL DeleteRow(int nRow);
  BOOL DeleteNonFixedRows();
  /// Moves data row nFrom to stand before the row now at nTo (nTo may be the row count: to the
  /// end), with every attribute of its cells.
  BOOL MoveRow(int nFrom, int nTo);

  // Options.
  /// The fixed column shows the data rows' numbers, 1 on.
  void EnableFixedRowIsNo(BOOL bEnable = TRUE);
  /// An edit of the last row that leaves text in it appends a new empty row.
  void EnableAutoAddRow(BOOL bEnable = TRUE);
  /// Rows can be dragged by their fixed-column cell and dropped before another row.
  void EnableDragAndDrop(BOOL bEnable = TRUE);
  void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
  BOOL IsEditable() const { return m_bEditable; }

  // Colours.
  void SetFixedBkColor(COLORREF cr);
  COLORREF GetFixedBkColor() const { return m_crFixedBk; }
  void SetFixedTextColor(COLORREF cr);
  COLORREF GetFixedTextColor() const { return m_crFixedText; }
  void SetGridColor(COLORREF cr);
  COLORREF GetGridColor() const { return m_crGrid; }
  /// The background and text colours of cells that have none of their own.
  void SetTextBkColor(COLORREF cr);
  COLORREF GetTextBkColor() const { return m_crTextBk; }
  void SetTextColor(COLORREF cr);
  COLORREF GetTextColor() const { return m_crText; }
  void SetBkColor(COLORREF cr);
  COLORREF GetBkColor() const { return m_crBk; }

  // Focus and selection.
  CCellID GetFocusCell() const { return m_focus; }
  /// Makes a cell the focus cell and the selection (GVN_SELCHANGED when it changes); a cell
  /// outside the grid clears both.
  BOOL SetFocusCell(int nRow, int nCol);
  BOOL SetFocusCell(CCellID cell) { return SetFocusCell(cell.row, cell.col); }
  CCellRange GetSelectedCellRange() const { return m_selection; }
  /// The number of selected cells.
  int GetSelectedCount() const { return m_selection.Count(); }
  /// Selects a block of non-fixed cells; FALSE for a block outside the grid.
  BOOL SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol);
  BOOL SetSelectedRange(const CCellRange& range);
  void ResetSelectedRange();
  BOOL EnsureVisible(int nRow, int nCol);
  /// The cell under a client point; an invalid cell outside the cells.
  CCellID GetCellFromPt(CPoint point) const;
  BOOL GetCellRect(int nRow, int nCol, LPRECT pRect) const;
  int GetTopRow() const { return m_nTopRow; }

  // Editing, as a person does it.
  /// Acts on a cell as a double click or F2 does: a text cell gets an edit over it, a combo-list
  /// cell a drop list of its column's choices (both returned, GVN_BEGINLABELEDIT first); a
  /// colour cell asks the colour picker and takes the colour as its background; a button cell
  /// sends GVN_BUTTONCLICK. Null for a cell that cannot be edited or that needs no editor.
  CWnd* EditCell(int nRow, int nCol);
  /// The in-place editor while a cell is being edited, else null.
  CWnd* GetInPlaceEditor() const;
  CCellID GetEditCell() const { return m_editCell; }
  /// Ends the in-place edit: with bCommit the editor's text becomes the cell's and
  /// GVN_ENDLABELEDIT follows (a parent answering -1 refuses it: the old text comes back).
  void EndEditing(BOOL bCommit = TRUE);

  /// Called once for every cell holding item data when the grid empties it (rows deleted or cut,
  /// columns cut, the window destroyed), before the cell is dropped: subclasses free what their
  /// item data owns here.
  virtual void OnEmptyCell(int nRow, int nCol, LPARAM lParam);

  // Handlers.
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  int LeastRowHeight();
  BOOL CheckCell(int nRow, int nCol, const char* what) const;
  BOOL CheckColumn(int nCol, const char* what) const;
  LRESULT Notify(UINT code, int nRow, int nCol);
  void EmptyRows(int nFirst, int nLast);
  void EmptyColumns(int nFirst, int nLast);
  void KeepFocusInGrid();
  void AfterRowsChanged();
  void UpdateScrollBars();
  void ScrollTo(int nTopRow, int nLeftCol);
  int MaxTopRow() const;
  int MaxLeftColumn() const;
  int RowTop(int nRow) const;
  int ColumnLeft(int nCol) const;
  void DrawCell(CDC& dc, int nRow, int nCol, const CRect& rc);
  CString DisplayText(int nRow, int nCol) const;
  void CommitEdit(const CString& sText);
  void ChooseCellColour(int nRow, int nCol);

  std::unique_ptr<vx::ui::CGridCellStore> m_pStore;
  int m_nFixedRows = 0;
  int m_nFixedCols = 0;
  BOOL m_bEditable = TRUE;
  BOOL m_bRowIsNo = FALSE;
  BOOL m_bAutoAddRow = FALSE;
  BOOL m_bDragDrop = FALSE;
  COLORREF m_crFixedBk;
  COLORREF m_crFixedText;
  COLORREF m_crGrid;
  COLORREF m_crTextBk;
  COLORREF m_crText;
  COLORREF m_crBk;
  CCellID m_focus;
  CCellRange m_selection;
  CCellID m_editCell;
  int m_nTopRow = 0;   // first non-fixed row shown
  int m_nLeftCol = 0;  // first non-fixed column shown
  int m_nDragRow = -1;
  std::unique_ptr<CEdit> m_pEdit;
  std::unique_ptr<CComboBox> m_pCombo;
  std::unique_ptr<CScrollBar> m_pVScroll;
  std::unique_ptr<CScrollBar> m_pHScroll;
};

/// Binds a dialog's grid member to its "MFCGridCtrl" control.
PLATFORM_UI_API void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl);
