// CBCGPListCtrl: the report list with colours per cell, asked of the subclass whenever a cell is
// drawn, and header titles that may span two lines ("Pad\nCount").
#pragma once

#include <ui/ListCtrl.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CBCGPListCtrl : public CListCtrl {
public:
  /// The colour answers of the list's own look.
  static constexpr COLORREF kDefaultColor = 0xFFFFFFFFu;

  /// Creates the list; cell colours are asked from then on.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  /// The text and background colours of a cell; kDefaultColor for the list's own.
  virtual COLORREF OnGetCellTextColor(int nRow, int nColumn);
  virtual COLORREF OnGetCellBkColor(int nRow, int nColumn);

  BOOL SetColumnTitle(int nColumn, LPCTSTR lpszTitle);
  CString GetColumnTitle(int nColumn) const;
  /// Redraws the cells, for colours that changed outside the list.
  void RedrawCells();
};
