// CPropertySheet: pages behind tabs with OK, Cancel and Apply; leaving a page validates it
// (OnKillActive), Apply and OK apply every changed page.
#pragma once

#include <ui/Button.h>
#include <ui/Dialog.h>
#include <ui/PropertyPage.h>
#include <ui/TabCtrl.h>

#include <vector>

#include "platform_uiExport.h"

#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020
#define PSH_NOAPPLYNOW 0x00000080u

namespace vx::ui {
class CSheetNavigationBar;
}
class CImageList;

struct PROPSHEETHEADER {
  DWORD dwFlags = 0;
};

class PLATFORM_UI_API CPropertySheet : public CDialog {
public:
  /// The look: tabs over the pages, or a navigation pane of page icons left of them.
  enum PropSheetLook { PropSheetLook_Tabs, PropSheetLook_OutlookBar };

  explicit CPropertySheet(LPCTSTR pszCaption = nullptr, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  PROPSHEETHEADER m_psh;

  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_nActive; }
  int GetPageIndex(CPropertyPage* pPage) const;
  /// Moves to a page as the tabs do: the current page must let go (OnKillActive).
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
  void SetTitle(LPCTSTR lpszText);
  CTabCtrl* GetTabControl() const;
  /// Enables Apply when any page is modified.
  void UpdateApply();

  /// Chooses the look before the sheet is shown; nNavControlWidth is the navigation pane's width.
  void SetLook(PropSheetLook look, int nNavControlWidth = 100);
  PropSheetLook GetLook() const { return m_look; }
  /// The pages' icons for the navigation pane: bitmap resource uiImageListResID holds them side
  /// by side, cx pixels wide each, clrTransparent where they have no colour. FALSE, with a
  /// message, for a missing or bad bitmap.
  BOOL SetIconsList(UINT uiImageListResID, int cx, COLORREF clrTransparent = RGB(255, 0, 255));
  const CImageList* GetIconsList() const { return m_pIcons.get(); }
  /// The navigation pane while a sheet in the Outlook-bar look is shown, else null.
  CWnd* GetNavigationBar() const;

  BOOL BeginModal(const vx::DialogPrompt& prompt) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

private:
  BOOL Apply();
  /// The size of the largest page and the pages' captions; FALSE, with the create error, when a
  /// page's template is missing.
  BOOL LoadPages(CSize& page, std::vector<CString>& captions);
  void ShowPage(int nPage);
  /// The area left to the pages: under the tabs, or right of the navigation pane.
  CRect PageArea(int width, int height) const;

  CString m_sCaption;
  std::vector<CPropertyPage*> m_pages;
  int m_nActive = -1;
  UINT m_nStartPage;
  CTabCtrl m_tab;
  CButton* m_pApply = nullptr;
  std::vector<std::unique_ptr<CWnd>> m_buttons;
  PropSheetLook m_look = PropSheetLook_Tabs;
  int m_nNavWidth = 100;
  std::unique_ptr<CImageList> m_pIcons;
  std::unique_ptr<vx::ui::CSheetNavigationBar> m_pNav;
};
