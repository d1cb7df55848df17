// CBCGPTabView: the tab row and the window of the chosen tab below it.
#include <ui/BCGPTabView.h>

#include <ui/TabCtrl.h>

#include <algorithm>
#include <cstdio>

namespace {
// Shows one of several child windows at a time below a row of tabs. m_tabs keeps the windows in
// the order of the tab control's items, so one index serves both, and m_nActive is the index of
// the shown window, negative if there is none. Create must come before AddTab. Code and clicks,
// which arrive through OnNotify, both switch through SetActiveTab.
constexpr UINT kTabsId = 1;
constexpr int kTabHeight = 24;
}  // namespace

CBCGPTabView::CBCGPTabView() = default;
CBCGPTabView::~CBCGPTabView() = default;

BOOL CBCGPTabView::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(nullptr, "", dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  m_pTabs = std::make_unique<CTabCtrl>();
  if (!m_pTabs->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, kTabHeight), this, kTabsId)) return FALSE;
  AdjustLayout();
  return TRUE;
}

int CBCGPTabView::AddTab(CWnd* pTabWnd, LPCTSTR lpszLabel, int iIndex) {
  const bool placed = std::find(m_tabs.begin(), m_tabs.end(), pTabWnd) != m_tabs.end();
  if (!m_pTabs || pTabWnd == nullptr || pTabWnd->GetParent() != this || placed || iIndex < -1 ||
      iIndex > GetTabsNum()) {
    std::fprintf(
        stderr,
        "platform_ui: tab view: \"%s\" (index %d of %d tabs) is no child window of the view that is not a tab yet\n",
        lpszLabel != nullptr ? lpszLabel : "", iIndex, GetTabsNum());
    return -1;
  }
  const int at = iIndex < 0 ? GetTabsNum() : iIndex;
  m_tabs.insert(m_tabs.begin() + at, pTabWnd);
  m_pTabs->InsertItem(at, lpszLabel != nullptr ? lpszLabel : "");
  // An insertion at or before the active tab moves it right: with tab 1 active, inserting at 0
  // makes it 2.
  if (m_nActive >= at) ++m_nActive;
  pTabWnd->ShowWindow(SW_HIDE);
  AdjustLayout();
  if (m_nActive < 0)
    SetActiveTab(at);
  else
    m_pTabs->SetCurSel(m_nActive);
  return at;
}

BOOL CBCGPTabView::RemoveTab(int iTab) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  m_tabs[size_t(iTab)]->ShowWindow(SW_HIDE);
  m_tabs.erase(m_tabs.begin() + iTab);
  m_pTabs->DeleteItem(iTab);
  if (m_nActive == iTab) {
    // Without this SetActiveTab would return early when the next window has moved into the same
    // index. Removing the last of three tabs picks min(2, 1), which is 1.
    m_nActive = -1;
    if (GetTabsNum() > 0) SetActiveTab(std::min(iTab, GetTabsNum() - 1));
  } else if (m_nActive > iTab) {
    --m_nActive;
    m_pTabs->SetCurSel(m_nActive);
  }
  return TRUE;
}

CWnd* CBCGPTabView::GetTabWnd(int iTab) const {
  return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[size_t(iTab)] : nullptr;
}

CString CBCGPTabView::GetTabLabel(int iTab) const {
  TCITEM item{};
  char text[256] = "";
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  if (GetTabWnd(iTab) == nullptr || !m_pTabs->GetItem(iTab, &item)) return CString();
  return CString(text);
}

BOOL CBCGPTabView::SetActiveTab(int iTab) {
  CWnd* pWnd = GetTabWnd(iTab);
  if (pWnd == nullptr) return FALSE;
  // Choosing the active tab again must not call OnActivateView a second time.
  if (iTab == m_nActive) return TRUE;
  if (CWnd* old = GetActiveWnd()) old->ShowWindow(SW_HIDE);
  // Set before SetCurSel, so a selection notice arriving meanwhile finds the tab already active.
  m_nActive = iTab;
  m_pTabs->SetCurSel(iTab);
  pWnd->ShowWindow(SW_SHOW);
  OnActivateView(pWnd);
  return TRUE;
}

void CBCGPTabView::OnActivateView(CWnd*) {}

void CBCGPTabView::AdjustLayout() {
  // A size message may arrive while the window is being created, before the tab control exists.
  if (!m_pTabs) return;
  CRect rc;
  GetClientRect(&rc);
  m_pTabs->MoveWindow(0, 0, rc.Width(), kTabHeight);
  // A view lower than the tab row gives its windows a height of 0, not a negative one.
  for (CWnd* p : m_tabs) p->MoveWindow(0, kTabHeight, rc.Width(), std::max(0, rc.Height() - kTabHeight));
}

void CBCGPTabView::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  AdjustLayout();
}

BOOL CBCGPTabView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr != nullptr && hdr->idFrom == kTabsId && hdr->code == TCN_SELCHANGE) {
    SetActiveTab(m_pTabs->GetCurSel());
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}
