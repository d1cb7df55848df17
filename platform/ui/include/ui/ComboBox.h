// CComboBox: drop-down (editable) and drop-list combo boxes, sorted or in insertion order, with
// pointer-sized item data.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CComboBox : public CWnd {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int AddString(LPCTSTR lpszString);
  int InsertString(int nIndex, LPCTSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszString);
  int GetLBText(int nIndex, LPTSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
  BOOL LimitText(int nMaxChars);
  void ShowDropDown(BOOL bShowIt = TRUE);
  BOOL GetDroppedState() const;
  int SetDroppedWidth(UINT nWidth);
  /// The width of the drop-down list: the one set, and at least the box's own.
  int GetDroppedWidth() const;
  DWORD GetEditSel() const;
  BOOL SetEditSel(int nStartChar, int nEndChar);
  /// Chooses an item as a person would: the selection changes and CBN_SELCHANGE is sent.
  void Choose(int nIndex);
};
