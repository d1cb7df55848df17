// CBCGPFrameWnd: docking bars, the popup hook, customising, and the stored layout.
#include <ui/BCGPDockingControlBar.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPMenuBar.h>
#include <ui/BCGPStatusBar.h>
#include <ui/BCGPToolBar.h>
#include <ui/BCGPToolbarCustomize.h>
#include <ui/BCGPWorkspace.h>
#include <ui/WinApp.h>

#include "DockingBarQt.h"
#include "FrameLayout.h"
#include "UiResources.h"
#include "WndImpl.h"

#include <QMainWindow>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr int kMinPaneSize = 16;
constexpr int kMaxPaneSize = 8192;

// One pane's stored flags and size: "id:visible:autohide:alignment:width:height".
struct PaneRecord {
  UINT nID = 0;
  bool visible = true;
  bool autoHide = false;
  DWORD alignment = 0;
  int cx = 0;
  int cy = 0;
};

bool ParseRecord(const std::string& text, PaneRecord& r) {
  long v[6] = {};
  const char* p = text.c_str();
  for (int i = 0; i < 6; ++i) {
    char* end = nullptr;
    v[i] = std::strtol(p, &end, 10);
    if (end == p || (i < 5 && *end != ':') || (i == 5 && *end != '\0')) return false;
    p = end + 1;
  }
  r = PaneRecord{static_cast<UINT>(v[0]), v[1] != 0, v[2] != 0, static_cast<DWORD>(v[3]), static_cast<int>(v[4]),
                 static_cast<int>(v[5])};
  return v[0] > 0;
}

void ReportLayout(LPCTSTR lpszSection, const CString& reason) {
  std::fprintf(stderr, "platform_ui: %s\n", vx::ui::UiString(vx::ui::IDS_BAD_LAYOUT, lpszSection, reason).GetString());
}

// The panes of the left and right areas stand in columns, those of the top and bottom in rows.
bool IsColumn(Qt::DockWidgetArea area) {
  return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
}

// The width a row of tabs needs to show the title of every pane of dock's tab group whole, in
// the main window's font and style, with the dock's frame on each side; 0 for a pane on its own.
int WholeTabsWidth(QMainWindow* main, QDockWidget* dock) {
  QList<QDockWidget*> group = main->tabifiedDockWidgets(dock);
  if (group.isEmpty()) return 0;
  QTabBar bar(main);
  bar.hide();
  bar.setDrawBase(true);
  bar.setElideMode(Qt::ElideNone);
  for (QDockWidget* tab : group << dock) bar.addTab(vx::ui::TabText(tab));
  return bar.sizeHint().width() + 2 * main->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth);
}

// A docked pane's size across its area: its default width in a column, widened to show its tab
// group's titles whole, or its default height in a row; -1 when it is not docked.
int AcrossSize(QMainWindow* main, CBCGPDockingControlBar* p) {
  QDockWidget* dock = p->Qt().dock;
  const Qt::DockWidgetArea area = dock != nullptr ? main->dockWidgetArea(dock) : Qt::NoDockWidgetArea;
  if (area == Qt::NoDockWidgetArea) return -1;
  return IsColumn(area) ? std::max<int>(p->GetDefaultSize().cx, WholeTabsWidth(main, dock)) : p->GetDefaultSize().cy;
}

}  // namespace

IMPLEMENT_DYNCREATE(CBCGPFrameWnd, CFrameWnd)

CBCGPFrameWnd::CBCGPFrameWnd() = default;
CBCGPFrameWnd::~CBCGPFrameWnd() = default;

BOOL CBCGPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  const QByteArray builtIn = Layout().Main()->saveState();
  m_builtInLayout.assign(builtIn.begin(), builtIn.end());
  if (CBCGPWorkspace* pWorkspace = CBCGPWorkspace::Get()) m_bStoredLayout = pWorkspace->LoadState(this);
  return TRUE;
}

void CBCGPFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  const BOOL bShown = IsWindowVisible();
  CFrameWnd::InitialUpdateFrame(pDoc, bMakeVisible);
  if (m_bStoredLayout || !bMakeVisible || bShown) return;
  // Sizes given before the frame shows are lost in the first layout: they apply now, once, with
  // the titles of the panes' tabs as the panes have them for the first picture, so that nothing
  // moves once the frame has shown. The widest across an area comes last: a column or row of
  // panes is as wide as its widest pane asks.
  QMainWindow* main = Layout().Main();
  std::vector<std::pair<int, QDockWidget*>> sizes;
  for (CBCGPDockingControlBar* p : m_panes)
    if (const int nAcross = AcrossSize(main, p); nAcross >= 0) sizes.emplace_back(nAcross, p->Qt().dock);
  std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [nAcross, dock] : sizes)
    main->resizeDocks({dock}, {nAcross}, IsColumn(main->dockWidgetArea(dock)) ? Qt::Horizontal : Qt::Vertical);
}

BOOL CBCGPFrameWnd::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
  return TRUE;
}

BOOL CBCGPFrameWnd::EnableAutoHideBars(DWORD dwDockStyle, BOOL) {
  m_dwAutoHideStyle = dwDockStyle & CBRS_ALIGN_ANY;
  return TRUE;
}

void CBCGPFrameWnd::DockControlBar(CBCGPBaseControlBar* pBar, UINT, LPCRECT) {
  if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
  if (pBar->IsKindOf(RUNTIME_CLASS(CBCGPMenuBar))) {
    Layout().SetMenuBar(pBar);
    return;
  }
  if (auto* pToolBar = dynamic_cast<CBCGPToolBar*>(pBar)) {
    DockControlBarLeftOf(pToolBar, nullptr);
    return;
  }
  auto* pPane = dynamic_cast<CBCGPDockingControlBar*>(pBar);
  if (pPane == nullptr || !pPane->Qt().dock) return;
  QDockWidget* dock = pPane->Qt().dock;
  const Qt::DockWidgetArea area = vx::ui::AreaOf(pPane->GetBarStyle() & CBRS_ALIGN_ANY);
  Layout().Main()->addDockWidget(area, dock);
  const CSize size = pPane->GetDefaultSize();
  const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
  Layout().Main()->resizeDocks({dock}, {vertical ? size.cx : size.cy}, vertical ? Qt::Horizontal : Qt::Vertical);
  AddPane(pPane);
}

void CBCGPFrameWnd::AddPane(CBCGPDockingControlBar* pPane) {
  if (pPane != nullptr && std::find(m_panes.begin(), m_panes.end(), pPane) == m_panes.end()) m_panes.push_back(pPane);
}

void CBCGPFrameWnd::DockControlBarLeftOf(CBCGPToolBar* pBar, CBCGPToolBar* pLeftOf) {
  if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
  QToolBar* holder = Layout().AddToolBar(pBar, Qt::TopToolBarArea, pLeftOf);
  if (holder != nullptr) holder->setMovable((pBar->GetBarStyle() & CBRS_GRIPPER) != 0);
  if (std::find(m_toolBars.begin(), m_toolBars.end(), pBar) == m_toolBars.end()) m_toolBars.push_back(pBar);
}

void CBCGPFrameWnd::ShowControlBar(CBCGPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (pBar != nullptr) pBar->ShowControlBar(bShow, bDelay, bActivate);
}

CBCGPBaseControlBar* CBCGPFrameWnd::GetControlBar(UINT nID) const {
  for (CBCGPDockingControlBar* p : m_panes)
    if (static_cast<UINT>(p->GetDlgCtrlID()) == nID) return p;
  for (CBCGPToolBar* p : m_toolBars)
    if (static_cast<UINT>(p->GetDlgCtrlID()) == nID) return p;
  return dynamic_cast<CBCGPBaseControlBar*>(GetDlgItem(static_cast<int>(nID)));
}

CBCGPMenuBar* CBCGPFrameWnd::GetMenuBar() const {
  return dynamic_cast<CBCGPMenuBar*>(GetDlgItem(AFX_IDW_MENUBAR));
}

BOOL CBCGPFrameWnd::OnShowPopupMenu(CBCGPPopupMenu*) {
  return TRUE;
}

void CBCGPFrameWnd::ShowCustomizeDialog() {
  CBCGPToolbarCustomize dlg(this);
  dlg.DoModal();
}

BOOL CBCGPFrameWnd::SaveDockState(LPCTSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr || Layout().Main() == nullptr) return FALSE;
  QByteArray state = Layout().Main()->saveState();
  std::ostringstream panes;
  for (CBCGPDockingControlBar* p : m_panes) {
    const QDockWidget* dock = p->Qt().dock;
    if (dock == nullptr) continue;
    panes << p->GetDlgCtrlID() << ':' << (p->IsVisible() ? 1 : 0) << ':' << (p->IsAutoHideMode() ? 1 : 0) << ':'
          << p->GetCurrentAlignment() << ':' << dock->width() << ':' << dock->height() << ';';
  }
  return pApp->WriteProfileBinary(lpszSection, "MainWindowState", reinterpret_cast<LPBYTE>(state.data()),
                                  static_cast<UINT>(state.size())) &&
         pApp->WriteProfileString(lpszSection, "Panes", panes.str().c_str());
}

BOOL CBCGPFrameWnd::LoadDockState(LPCTSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr || Layout().Main() == nullptr) return FALSE;
  LPBYTE pData = nullptr;
  UINT nBytes = 0;
  if (!pApp->GetProfileBinary(lpszSection, "MainWindowState", &pData, &nBytes)) return FALSE;
  const QByteArray state(reinterpret_cast<const char*>(pData), static_cast<int>(nBytes));
  delete[] pData;
  if (!Layout().Main()->restoreState(state)) {
    ReportLayout(lpszSection, "the docking state is malformed");
    ResetDockState();
    return FALSE;
  }
  std::map<UINT, CBCGPDockingControlBar*> byId;
  for (CBCGPDockingControlBar* p : m_panes) byId[static_cast<UINT>(p->GetDlgCtrlID())] = p;
  std::istringstream records(pApp->GetProfileString(lpszSection, "Panes", "").GetString());
  std::string text;
  while (std::getline(records, text, ';')) {
    PaneRecord r;
    if (!ParseRecord(text, r)) {
      ReportLayout(lpszSection, CString("malformed pane record \"") + text.c_str() + "\"");
      continue;
    }
    const auto it = byId.find(r.nID);
    if (it == byId.end()) {
      CString reason;
      reason.Format("pane %u is unknown", r.nID);
      ReportLayout(lpszSection, reason);
      continue;
    }
    CBCGPDockingControlBar* p = it->second;
    if (r.autoHide) p->SetAutoHideMode(TRUE, r.alignment);
    p->ShowControlBar(r.visible, FALSE, FALSE);
    if (r.cx < kMinPaneSize || r.cx > kMaxPaneSize || r.cy < kMinPaneSize || r.cy > kMaxPaneSize) {
      CString reason;
      reason.Format("pane %u has an absurd size %d x %d", r.nID, r.cx, r.cy);
      ReportLayout(lpszSection, reason);
      continue;
    }
    QDockWidget* dock = p->Qt().dock;
    const Qt::DockWidgetArea area = Layout().Main()->dockWidgetArea(dock);
    const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    if (!r.autoHide && area != Qt::NoDockWidgetArea)
      Layout().Main()->resizeDocks({dock}, {vertical ? r.cx : r.cy}, vertical ? Qt::Horizontal : Qt::Vertical);
  }
  return TRUE;
}

void CBCGPFrameWnd::ResetDockState() {
  if (m_builtInLayout.empty() || Layout().Main() == nullptr) return;
  for (CBCGPDockingControlBar* p : m_panes) {
    p->SetAutoHideMode(FALSE, 0);
    p->ShowControlBar(TRUE, FALSE, FALSE);
  }
  Layout().Main()->restoreState(
      QByteArray(reinterpret_cast<const char*>(m_builtInLayout.data()), static_cast<int>(m_builtInLayout.size())));
}

void CBCGPFrameWnd::OnClose() {
  CWinApp* pApp = AfxGetApp();
  CBCGPWorkspace* pWorkspace = CBCGPWorkspace::Get();
  if (pWorkspace != nullptr && pApp != nullptr && pApp->m_pMainWnd == this) pWorkspace->SaveState(this);
  CFrameWnd::OnClose();
}
