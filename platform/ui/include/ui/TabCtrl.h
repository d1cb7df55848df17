// CTabCtrl: a row of tabs; changing the tab sends TCN_SELCHANGING and TCN_SELCHANGE.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008
#define TCN_SELCHANGE (0U - 551U)
#define TCN_SELCHANGING (0U - 552U)

struct TCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPTSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

class PLATFORM_UI_API CTabCtrl : public CWnd {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetItemCount() const;
  LONG InsertItem(int nItem, LPCTSTR lpszItem);
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
  int GetCurSel() const;
  int SetCurSel(int nItem);
  BOOL GetItemRect(int nItem, LPRECT lpRect) const;
  /// The display area below the tabs (bLarger FALSE: from a window rectangle to its display area).
  void AdjustRect(BOOL bLarger, LPRECT lpRect);
  /// Selects a tab as a click would, with the notifications (a TRUE answer to TCN_SELCHANGING
  /// keeps the current tab).
  void Choose(int nItem);
};
