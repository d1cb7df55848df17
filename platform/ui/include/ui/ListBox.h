// CListBox: single and multiple selection, sorted, owner-draw fixed (rows drawn by DrawItem
// through our CDC), with strings and pointer-sized item data; and CCheckListBox.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CListBox : public CWnd {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetSelItems(int nMaxItems, LPINT rgIndex) const;
  int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int GetCaretIndex() const;
  int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
  int AddString(LPCTSTR lpszItem);
  int InsertString(int nIndex, LPCTSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int FindString(int nStartAfter, LPCTSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszItem);
  int GetText(int nIndex, LPTSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  /// The text shown in a tip while the pointer rests on the item; empty for none.
  int SetItemTip(int nIndex, LPCTSTR lpszTip);
  CString GetItemTip(int nIndex) const;
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
  int GetItemHeight(int nIndex) const;
  int SetItemHeight(int nIndex, UINT cyItemHeight);
  int GetItemRect(int nIndex, LPRECT lpRect) const;
  /// Tab stops of a list with LBS_USETABSTOPS, in dialog units: every 32 units (none given),
  /// every cxEachStop units, or at the positions given and then at the last step's spacing.
  void SetTabStops();
  BOOL SetTabStops(const int& cxEachStop);
  BOOL SetTabStops(int nTabStops, LPINT rgTabStops);
  int GetHorizontalExtent() const;
  void SetHorizontalExtent(int cxExtent);
  /// The item at a client point; bOutside is TRUE when the point lies below the last item.
  UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
  /// Selects an item as a person clicking it would: the selection changes and LBN_SELCHANGE
  /// is sent (in a multiple-selection list the item's selection toggles).
  void Choose(int nIndex);

  /// Owner-draw sorted lists order their items through this (base: by text).
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
};

class PLATFORM_UI_API CCheckListBox : public CListBox {
public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetCheckStyle(UINT nStyle);
  UINT GetCheckStyle() const;
  void SetCheck(int nIndex, int nCheck);
  int GetCheck(int nIndex) const;
  void Enable(int nIndex, BOOL bEnabled = TRUE);
  BOOL IsEnabled(int nIndex) const;
  /// Toggles an item's check box as a click would, sending CLBN_CHKCHANGE.
  void ToggleCheck(int nIndex);
};
