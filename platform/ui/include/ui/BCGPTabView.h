// CBCGPTabView: windows behind a row of tabs, one shown at a time, filling the area below the
// tabs. The tab windows are made by the caller as children of the tab view.
#pragma once

#include <ui/Wnd.h>

#include <memory>
#include <vector>

#include "platform_uiExport.h"

class CTabCtrl;

class PLATFORM_UI_API CBCGPTabView : public CWnd {
public:
  CBCGPTabView();
  ~CBCGPTabView() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  /// Adds a child window as a tab at iIndex (the end for -1); its index, or -1 for a window that
  /// is null, not a child of the view, or already a tab.
  int AddTab(CWnd* pTabWnd, LPCTSTR lpszLabel, int iIndex = -1);
  /// Removes a tab; the window stays the caller's, hidden.
  BOOL RemoveTab(int iTab);
  int GetTabsNum() const { return static_cast<int>(m_tabs.size()); }
  CWnd* GetTabWnd(int iTab) const;
  CString GetTabLabel(int iTab) const;
  int GetActiveTab() const { return m_nActive; }
  CWnd* GetActiveWnd() const { return GetTabWnd(m_nActive); }
  /// Shows tab iTab, as a click on it does.
  BOOL SetActiveTab(int iTab);
  CTabCtrl* GetTabControl() const { return m_pTabs.get(); }

  /// Called after a tab came to the front.
  virtual void OnActivateView(CWnd* pView);

  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  void AdjustLayout();

  std::unique_ptr<CTabCtrl> m_pTabs;
  std::vector<CWnd*> m_tabs;
  int m_nActive = -1;
};
