// CLayerListBox: the owner-drawn rows of the layer pane, one per layer: the work box, the display
// box in the layer's colours, the kind icon and the name. Presses on the boxes change the rows and
// tell the pane (its parent) through the layer messages, which apply them to the board.
#pragma once

#include <ui/ListBox.h>

#include <memory>
#include <vector>

/// Messages the list sends its parent: wParam the new state, lParam the row.
constexpr UINT WM_WORKLAYERCHANGE = 0x496;
constexpr UINT WM_LAYERSHOWCHANGE = 0x497;
constexpr UINT WM_LAYERLOCKCHANGE = 0x498;
/// The list asks for its context menu; no parameters.
constexpr UINT WM_LAYERBARCONTEXTMENU = 0x499;

/// The state of one row as the list last received it.
struct LAYER_ROW {
  COLORREF crLine = 0;
  COLORREF crPad = 0;
  BOOL bWork = FALSE;
  BOOL bShown = FALSE;
  BOOL bLocked = FALSE;
  BOOL bHasSelection = FALSE;
  CString sName;
  int nType = 0;
  int nKind = 0;
  BOOL bLinesShown = FALSE;
  BOOL bPadsShown = FALSE;
};

class CLayerListBox : public CListBox {
public:
  static constexpr int kRowHeight = 14;

  CLayerListBox();
  ~CLayerListBox() override;

  /// Creates the list with fixed-height owner-drawn rows.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int AddRow(const LAYER_ROW& row);
  void DeleteRow(int nRow);
  void RemoveAllRows();
  /// The record of a row; null outside the rows.
  const LAYER_ROW* GetRow(int nRow) const;
  /// Takes the name, colours, type, kind and lines/pads flags of `values`; repaints the row only
  /// when one of them changed.
  void UpdateRow(int nRow, const LAYER_ROW& values);
  /// Selects a row without telling the parent.
  void SelectRow(int nRow);

  void SetWork(int nRow, BOOL bWork);
  void SetShown(int nRow, BOOL bShown);
  void SetLocked(int nRow, BOOL bLocked);
  /// All on (every row shown; a work layer is made when none is) or all off (every row hidden
  /// and not the work layer).
  void SetAllShown(BOOL bShown);

  /// The width the rows need to show every name whole, in the font the names are drawn in.
  int GetWholeRowsWidth();
  /// Gives each row whose name the list's width cuts a tip with the whole name, the others none.
  void UpdateTips();

  /// The row and box (0 work, 1 display) under a client point; FALSE when no box is there.
  BOOL HitTest(CPoint point, int& nRow, int& nColumn) const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;

private:
  LAYER_ROW* Row(int nRow) const;
  /// Each row's name width in the list's font, in pixels.
  std::vector<int> NameWidths() const;
  /// A press on a box, as the left button and a double click on it act.
  void PressBox(int nRow, int nColumn);
  /// The list's own selection of the row under the point, with its notification.
  void SelectAt(CPoint point);
  void RepaintRow(int nRow);
  void DrawDisplayBox(CDC* pDC, const CRect& box, const LAYER_ROW& row);
  HICON KindIcon(int nKind) const;

  std::vector<std::unique_ptr<LAYER_ROW>> m_rows;
  HICON m_hIcons[6] = {};
};
