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

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>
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

// Exactly nCount whole numbers joined by ':'.
bool ParseNumbers(const std::string& text, long* v, int nCount) {
  const char* p = text.c_str();
  for (int i = 0; i < nCount; ++i) {
    char* end = nullptr;
    v[i] = std::strtol(p, &end, 10);
    if (end == p || (i < nCount - 1 && *end != ':') || (i == nCount - 1 && *end != '\0')) return false;
    p = end + 1;
  }
  return true;
}

bool ParseRecord(const std::string& text, PaneRecord& r) {
  long v[6] = {};
  if (!ParseNumbers(text, v, 6)) return false;
  r = PaneRecord{static_cast<UINT>(v[0]), v[1] != 0, v[2] != 0, static_cast<DWORD>(v[3]), static_cast<int>(v[4]),
                 static_cast<int>(v[5])};
  return v[0] > 0;
}

// A floating pane's place on the screen: "id:x:y:width:height".
struct FloatRecord {
  UINT nID = 0;
  QRect place;
};

bool ParseFloatRecord(const std::string& text, FloatRecord& r) {
  long v[5] = {};
  if (!ParseNumbers(text, v, 5) || v[0] <= 0) return false;
  r = FloatRecord{static_cast<UINT>(v[0]), QRect(static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]),
                                                 static_cast<int>(v[4]))};
  return true;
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

// A docking state kept as bytes.
QByteArray LayoutBytes(const std::vector<unsigned char>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Lays a saved docking state out in the main window, for the size the window has once it is
// laid out. Laying it out may resize the main window (its top-level window raises itself to a
// least size that a window system without a window manager let it go below, or that the panes
// shown raise); the layout ignores a size given while it restores, and would stand at the size
// it began with, the view cut short or out of sight. FALSE when the state is malformed.
bool RestoreLaidOut(QMainWindow* main, const QByteArray& state) {
  const QSize before = main->size();
  if (!main->restoreState(state)) return false;
  if (main->size() != before && main->layout() != nullptr) main->layout()->setGeometry(main->rect());
  return true;
}

// The records of a stored layout value, each ended by a semicolon.
std::vector<std::string> StoredRecords(LPCTSTR lpszSection, LPCTSTR lpszEntry) {
  std::vector<std::string> records;
  std::istringstream stored(AfxGetApp()->GetProfileString(lpszSection, lpszEntry, "").GetString());
  for (std::string text; std::getline(stored, text, ';');) records.push_back(text);
  return records;
}

// The stored records of the panes the frame has, each with its pane; malformed records and
// records of panes that are no longer there are reported and left out.
std::vector<std::pair<CBCGPDockingControlBar*, PaneRecord>> ReadPaneRecords(
    const std::vector<CBCGPDockingControlBar*>& panes, LPCTSTR lpszSection) {
  std::map<UINT, CBCGPDockingControlBar*> byId;
  for (CBCGPDockingControlBar* p : panes) byId[static_cast<UINT>(p->GetDlgCtrlID())] = p;
  std::vector<std::pair<CBCGPDockingControlBar*, PaneRecord>> records;
  for (const std::string& text : StoredRecords(lpszSection, "Panes")) {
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
    records.emplace_back(it->second, r);
  }
  return records;
}

// Keeps the panes' sizes through every window size. A window system without a window manager
// allows sizes below the least the layout asks for, where the panes are squeezed out of sight; a
// larger window then gives all the room it gains to the view, and a smaller one takes its room
// from every pane alike, so that a pane grown in a tall window ends as a thin strip in a usual
// one. The keeper notes the layout the panes were last given (by the first layout, an edge
// dragged, a pane shown, hidden or widened) and lays it out again at each new window size, so
// the panes come back whatever sizes the window went through. A layout stored while the window
// is squeezed is the noted one.
class CLayoutKeeper : public QObject {
public:
  static constexpr const char* kName = "vx-layout-keeper";

  explicit CLayoutKeeper(QMainWindow* main) : QObject(main), m_main(main) {
    setObjectName(kName);
    main->installEventFilter(this);
    for (QDockWidget* dock : Docks()) dock->installEventFilter(this);
  }

  static CLayoutKeeper* Of(QMainWindow* main) {
    return main != nullptr ? dynamic_cast<CLayoutKeeper*>(main->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
                           : nullptr;
  }

  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pWatched == m_main && pEvent->type() == QEvent::ChildAdded) {
      if (auto* dock = qobject_cast<QDockWidget*>(static_cast<QChildEvent*>(pEvent)->child()))
        dock->installEventFilter(this);
      return false;
    }
    if (pEvent->type() != QEvent::Resize) return false;
    if (pWatched != m_main) {
      // A pane resized while the window keeps its size: that is the layout the panes are given.
      if (!m_bFitting && m_main->isVisible()) NoteSoon();
      return false;
    }
    // The layout resizes the panes to the new size before this event is done; they are laid out
    // again once it is.
    m_bFitting = true;
    if (IsSqueezed(m_main->size())) m_bSqueezed = true;
    QMetaObject::invokeMethod(
        this, [this] { Settle(); }, Qt::QueuedConnection);
    return false;
  }

  /// The layout to store: the noted one while the window is squeezed.
  QByteArray StateToStore() const { return m_bSqueezed && !m_sound.isEmpty() ? m_sound : m_main->saveState(); }
  /// The size of dock to store, likewise.
  QSize SizeToStore(QDockWidget* dock) const {
    const auto it = m_sizes.find(dock);
    return m_bSqueezed && it != m_sizes.end() ? it->second : dock->size();
  }

private:
  bool IsSqueezed(const QSize& size) const {
    const QSize least = m_main->minimumSizeHint();
    return size.width() < least.width() || size.height() < least.height();
  }

  void Settle() {
    m_bSqueezed = IsSqueezed(m_main->size());
    if (!m_bSqueezed) {
      // The noted layout at this size, unless a pane was shown, hidden or moved since without a
      // pane's size changing: that layout would undo it.
      if (!m_sound.isEmpty() && Arrangement() == m_arrangement)
        RestoreLaidOut(m_main, m_sound);
      else
        Note();
    }
    m_bFitting = false;
  }

  void NoteSoon() {
    if (m_bNotePending) return;
    m_bNotePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          m_bNotePending = false;
          if (!m_bFitting && !IsSqueezed(m_main->size())) Note();
        },
        Qt::QueuedConnection);
  }

  void Note() {
    m_sound = m_main->saveState();
    m_arrangement = Arrangement();
    m_sizes.clear();
    for (QDockWidget* dock : Docks()) m_sizes[dock] = dock->size();
  }

  QList<QDockWidget*> Docks() const {
    return m_main->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
  }

  // Where each dock stands, whether it shows and whether it floats.
  std::map<QDockWidget*, std::tuple<Qt::DockWidgetArea, bool, bool>> Arrangement() const {
    std::map<QDockWidget*, std::tuple<Qt::DockWidgetArea, bool, bool>> arrangement;
    for (QDockWidget* dock : Docks())
      arrangement[dock] = {m_main->dockWidgetArea(dock), dock->isVisibleTo(m_main), dock->isFloating()};
    return arrangement;
  }

  QMainWindow* m_main;
  bool m_bSqueezed = false;
  bool m_bFitting = false;
  bool m_bNotePending = false;
  QByteArray m_sound;
  std::map<QDockWidget*, std::tuple<Qt::DockWidgetArea, bool, bool>> m_arrangement;
  std::map<QDockWidget*, QSize> m_sizes;
};

}  // namespace

IMPLEMENT_DYNCREATE(CBCGPFrameWnd, CFrameWnd)

CBCGPFrameWnd::CBCGPFrameWnd() = default;
CBCGPFrameWnd::~CBCGPFrameWnd() = default;

BOOL CBCGPFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  const QByteArray builtIn = Layout().Main()->saveState();
  m_builtInLayout.assign(builtIn.begin(), builtIn.end());
  new CLayoutKeeper(Layout().Main());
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

void CBCGPFrameWnd::RemoveControlBar(const CBCGPBaseControlBar* pBar) {
  std::erase_if(m_panes, [pBar](const CBCGPBaseControlBar* p) { return p == pBar; });
  std::erase_if(m_toolBars, [pBar](const CBCGPBaseControlBar* p) { return p == pBar; });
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

BOOL CBCGPFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CFrameWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message != WM_SYSKEYDOWN) return FALSE;
  CBCGPMenuBar* pBar = GetMenuBar();
  return pBar != nullptr && pBar->IsVisible() && pBar->ShowPopupOfKey(static_cast<UINT>(pMsg->wParam));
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

std::string CBCGPFrameWnd::LayoutToStore(std::string& sPanes) {
  const CLayoutKeeper* pKeeper = CLayoutKeeper::Of(Layout().Main());
  const QByteArray state = pKeeper != nullptr ? pKeeper->StateToStore() : Layout().Main()->saveState();
  std::ostringstream panes;
  for (CBCGPDockingControlBar* p : m_panes) {
    QDockWidget* dock = p->Qt().dock;
    if (dock == nullptr) continue;
    const QSize size = pKeeper != nullptr ? pKeeper->SizeToStore(dock) : dock->size();
    panes << p->GetDlgCtrlID() << ':' << (p->IsVisible() ? 1 : 0) << ':' << (p->IsAutoHideMode() ? 1 : 0) << ':'
          << p->GetCurrentAlignment() << ':' << size.width() << ':' << size.height() << ';';
  }
  sPanes = panes.str();
  return std::string(state.constData(), static_cast<size_t>(state.size()));
}

std::string CBCGPFrameWnd::FloatingToStore() {
  // A floating pane stands where it was left whatever the main window's size; the docked layout
  // kept while the window is squeezed does not hold it.
  std::ostringstream floating;
  for (CBCGPDockingControlBar* p : m_panes) {
    QDockWidget* dock = p->Qt().dock;
    if (dock == nullptr || !dock->isFloating() || p->IsAutoHideMode()) continue;
    const QRect place = dock->geometry();
    floating << p->GetDlgCtrlID() << ':' << place.x() << ':' << place.y() << ':' << place.width() << ':'
             << place.height() << ';';
  }
  return floating.str();
}

BOOL CBCGPFrameWnd::SaveDockState(LPCTSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr || Layout().Main() == nullptr) return FALSE;
  std::string sPanes;
  std::string state = LayoutToStore(sPanes);
  return pApp->WriteProfileBinary(lpszSection, "MainWindowState", reinterpret_cast<LPBYTE>(state.data()),
                                  static_cast<UINT>(state.size())) &&
         pApp->WriteProfileString(lpszSection, "Panes", sPanes.c_str()) &&
         pApp->WriteProfileString(lpszSection, "Floating", FloatingToStore().c_str());
}

void CBCGPFrameWnd::KeepChangedLayout() {
  CWinApp* pApp = AfxGetApp();
  CBCGPWorkspace* pWorkspace = CBCGPWorkspace::Get();
  if (pWorkspace == nullptr || pApp == nullptr || pApp->m_pMainWnd != this || Layout().Main() == nullptr) return;
  std::string sPanes;
  const std::string sLayout = LayoutToStore(sPanes) + sPanes + FloatingToStore();
  if (!std::exchange(m_bLayoutNoted, TRUE)) {
    m_sKeptLayout = sLayout;
    return;
  }
  if (sLayout == m_sKeptLayout) return;
  // Tried once: a layout the store does not take is told there, and waits for the next change.
  m_sKeptLayout = sLayout;
  pWorkspace->SaveState(this);
  OnLayoutKept();
}

void CBCGPFrameWnd::OnLayoutKept() {}

void CBCGPFrameWnd::UpdateControlBars() {
  CFrameWnd::UpdateControlBars();
  if (IsWindowVisible()) KeepChangedLayout();
}

BOOL CBCGPFrameWnd::LoadDockState(LPCTSTR lpszSection) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr || Layout().Main() == nullptr) return FALSE;
  LPBYTE pData = nullptr;
  UINT nBytes = 0;
  if (!pApp->GetProfileBinary(lpszSection, "MainWindowState", &pData, &nBytes)) return FALSE;
  const QByteArray state(reinterpret_cast<const char*>(pData), static_cast<int>(nBytes));
  delete[] pData;
  if (!RestoreLaidOut(Layout().Main(), state)) {
    ReportLayout(lpszSection, "the docking state is malformed");
    ResetDockState();
    return FALSE;
  }
  const std::vector<std::pair<CBCGPDockingControlBar*, PaneRecord>> records = ReadPaneRecords(m_panes, lpszSection);
  // A shown pane stored smaller than a pane can be made was squeezed out of sight in a window
  // smaller than the layout's least size: the stored arrangement would hide it, and the built-in
  // one, with the panes' default sizes, stands in for it.
  const auto squeezed = std::find_if(records.begin(), records.end(), [](const auto& record) {
    const PaneRecord& r = record.second;
    return r.visible && !r.autoHide && (r.cx < kMinPaneSize || r.cy < kMinPaneSize);
  });
  if (squeezed != records.end()) {
    CString reason;
    reason.Format("pane %u was stored squeezed to %d x %d: the built-in layout stands", squeezed->second.nID,
                  squeezed->second.cx, squeezed->second.cy);
    ReportLayout(lpszSection, reason);
    RestoreLaidOut(Layout().Main(), LayoutBytes(m_builtInLayout));
  }
  for (const auto& [p, r] : records) {
    if (r.autoHide) p->SetAutoHideMode(TRUE, r.alignment);
    p->ShowControlBar(r.visible, FALSE, FALSE);
    if (squeezed != records.end()) continue;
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
  FloatStoredPanes(lpszSection);
  return squeezed == records.end();
}

void CBCGPFrameWnd::FloatStoredPanes(LPCTSTR lpszSection) {
  for (const std::string& text : StoredRecords(lpszSection, "Floating")) {
    FloatRecord r;
    if (!ParseFloatRecord(text, r)) {
      ReportLayout(lpszSection, CString("malformed floating pane \"") + text.c_str() + "\"");
      continue;
    }
    const auto it = std::find_if(m_panes.begin(), m_panes.end(), [&r](CBCGPDockingControlBar* p) {
      return static_cast<UINT>(p->GetDlgCtrlID()) == r.nID;
    });
    const QSize size = r.place.size();
    if (it == m_panes.end() || (*it)->Qt().dock == nullptr || (*it)->IsAutoHideMode() || size.width() < kMinPaneSize ||
        size.height() < kMinPaneSize || size.width() > kMaxPaneSize || size.height() > kMaxPaneSize) {
      CString reason;
      reason.Format("floating pane %u is unknown or of an absurd size %d x %d", r.nID, size.width(), size.height());
      ReportLayout(lpszSection, reason);
      continue;
    }
    QDockWidget* dock = (*it)->Qt().dock;
    dock->setFloating(true);
    dock->setGeometry(r.place);
  }
}

void CBCGPFrameWnd::ResetDockState() {
  if (m_builtInLayout.empty() || Layout().Main() == nullptr) return;
  for (CBCGPDockingControlBar* p : m_panes) {
    p->SetAutoHideMode(FALSE, 0);
    p->ShowControlBar(TRUE, FALSE, FALSE);
  }
  RestoreLaidOut(Layout().Main(), LayoutBytes(m_builtInLayout));
}

void CBCGPFrameWnd::OnClose() {
  KeepChangedLayout();
  CFrameWnd::OnClose();
}
