// CListCtrl: the list view in report form: columns, check boxes, grid lines, full-row select,
// pointer-sized item data, label editing, sorting and item-state changes with notifications.
// Custom drawing: each paint asks the owner with NM_CUSTOMDRAW (an NMLVCUSTOMDRAW) at the
// pre-paint stage; an answer of CDRF_NOTIFYITEMDRAW asks again per row (CDDS_ITEMPREPAINT), and an
// answer of CDRF_NOTIFYSUBITEMDRAW there per cell (CDDS_ITEMPREPAINT | CDDS_SUBITEM). Where the
// owner answers CDRF_SKIPDEFAULT, the row or cell shows what it drew through hdc instead of the
// list's own drawing; the stage's rc says where. Other answers draw as usual.
#pragma once

#include <ui/Wnd.h>

#include <memory>

#include "platform_uiExport.h"

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_STATEIMAGEMASK 0xF000
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEM 0x000E
#define LVN_ITEMCHANGED (0U - 101U)
#define LVN_BEGINLABELEDIT (0U - 105U)
#define LVN_ENDLABELEDIT (0U - 106U)
#define LVN_COLUMNCLICK (0U - 108U)
#define LVN_DELETEITEM (0U - 103U)
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2

// Custom drawing (NM_CUSTOMDRAW): the stages a list asks its owner about, and the answers.
#define CDDS_PREPAINT 0x00000001
#define CDDS_ITEM 0x00010000
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_SUBITEM 0x00020000
#define CDRF_DODEFAULT 0x00000000
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_NOTIFYITEMDRAW 0x00000020
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDIS_SELECTED 0x0001
#define CDIS_FOCUS 0x0010

struct LVITEM {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPTSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;

/// What NM_CLICK and NM_DBLCLK of a list carry: the row and column hit and the point, in client
/// coordinates.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};

struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;  // draws into the list's client area; what it draws shows where the answer skips the default
  RECT rc;  // the item's or the cell's bounds, in the list's client coordinates
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};
typedef NMCUSTOMDRAW* LPNMCUSTOMDRAW;

struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iSubItem;
};
typedef NMLVCUSTOMDRAW* LPNMLVCUSTOMDRAW;

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};

typedef LVHITTESTINFO* LPLVHITTESTINFO;

typedef int (*PFNLVCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

class CEdit;
class CImageList;

class PLATFORM_UI_API CListCtrl : public CWnd {
public:
  CListCtrl();
  ~CListCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  /// Items show the images of this list by their image indexes; the list stays the caller's.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageListType) const;
  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;
  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  BOOL DeleteColumn(int nCol);
  int GetColumnCount() const;
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);

  int GetItemCount() const;
  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(const LVITEM* pItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  CString GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
  BOOL GetCheck(int nItem) const;
  UINT GetSelectedCount() const;
  int GetNextItem(int nItem, int nFlags) const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  /// The bounds of one cell in client coordinates (LVIR_BOUNDS and LVIR_LABEL: the whole cell;
  /// LVIR_ICON: the part that an item image takes at its left, empty without images).
  BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& ref) const;
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  /// The row and column under pInfo->pt (client coordinates); the row, or -1 with LVHT_NOWHERE.
  int SubItemHitTest(LPLVHITTESTINFO pInfo) const;
  /// Orders the items by pfnCompare over their item data.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
  /// Starts editing an item's label (LVS_EDITLABELS) in an edit control over the item, which it
  /// returns (null when the parent refuses). The parent hears LVN_BEGINLABELEDIT with the edit in
  /// place, then LVN_ENDLABELEDIT when Return or leaving the edit commits it (Escape cancels: a
  /// null text); the new label stays when the parent answers TRUE.
  CEdit* EditLabel(int nItem);
  /// The edit of the label being edited, else null.
  CEdit* GetEditControl() const;
  /// Ends a label edit as a person would: with new text (bCommit) or by cancelling.
  void FinishLabelEdit(LPCTSTR lpszText, BOOL bCommit = TRUE);
  /// Clicks an item as a person would: selection and LVN_ITEMCHANGED, then NM_CLICK.
  void Click(int nItem);
  /// Clicks one cell as a person would: the row is selected, then NM_CLICK at the cell's centre.
  void ClickSubItem(int nItem, int nSubItem);

private:
  std::unique_ptr<CEdit> m_pLabelEdit;  // made at the first label edit, hidden between edits
  int m_nLabelItem = -1;                // the item whose label is being edited
};
