// CBCGPDockingControlBar: the pane's dock widget, tabs, docking beside another pane, the
// auto-hide edge tab, and the hold.
#include <ui/BCGPDockingControlBar.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPGlobalData.h>
#include <ui/CmdTarget.h>
#include <ui/FrameWnd.h>

#include "DockingBarQt.h"
#include "FrameLayout.h"
#include "PaneHold.h"
#include "WndImpl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionDockWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <atomic>

namespace vx::ui {

Qt::DockWidgetArea AreaOf(unsigned long dwAlignment) {
  if (dwAlignment & CBRS_ALIGN_RIGHT) return Qt::RightDockWidgetArea;
  if (dwAlignment & CBRS_ALIGN_TOP) return Qt::TopDockWidgetArea;
  if (dwAlignment & CBRS_ALIGN_BOTTOM) return Qt::BottomDockWidgetArea;
  return Qt::LeftDockWidgetArea;
}

unsigned long AlignmentOf(Qt::DockWidgetArea area) {
  switch (area) {
    case Qt::LeftDockWidgetArea: return CBRS_ALIGN_LEFT;
    case Qt::RightDockWidgetArea: return CBRS_ALIGN_RIGHT;
    case Qt::TopDockWidgetArea: return CBRS_ALIGN_TOP;
    case Qt::BottomDockWidgetArea: return CBRS_ALIGN_BOTTOM;
    default: return 0;
  }
}

namespace {

// The dock properties of a pane with a tab text: the text, and the title its title bar shows.
constexpr char kTabTextProperty[] = "vxTabText";
constexpr char kTitleBarProperty[] = "vxTitleBar";

// Draws the title bar of a dock whose own title (the one its tab shows) is its pane's name with
// the pane's whole title instead.
class CTitleBarStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                   const QWidget* pWidget) const override {
    const auto* pTitle = qstyleoption_cast<const QStyleOptionDockWidget*>(pOption);
    const QVariant title = pWidget != nullptr ? pWidget->property(kTitleBarProperty) : QVariant();
    if (element != CE_DockWidgetTitle || pTitle == nullptr || !title.isValid()) {
      QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
      return;
    }
    QStyleOptionDockWidget titled(*pTitle);
    titled.title = title.toString();
    QProxyStyle::drawControl(element, &titled, pPainter, pWidget);
  }
};

// The one title-bar style, on the application's style; it outlives every dock.
QStyle* TitleBarStyle() {
  static QStyle* const pStyle = new CTitleBarStyle(QStyleFactory::create(QApplication::style()->name()));
  return pStyle;
}

// The dock takes the pane's tab text as its title, which its tab shows, and shows the pane's
// title in its title bar.
void ShowTabText(QDockWidget* dock, const QString& sTabText, const QString& sTitle) {
  if (dock->property(kTabTextProperty).toString() != sTabText) {
    dock->setProperty(kTabTextProperty, sTabText);
    dock->setStyle(TitleBarStyle());
  }
  if (dock->windowTitle() != sTabText) dock->setWindowTitle(sTabText);
  const QString sBar = sTitle.isEmpty() ? sTabText : sTitle;
  if (dock->property(kTitleBarProperty).toString() == sBar) return;
  dock->setProperty(kTitleBarProperty, sBar);
  dock->update();
}

// The least size of a pane's content: a column and a few lines of what it holds.
constexpr int kLeastPaneWidth = 100;
constexpr int kLeastPaneHeight = 60;
// A pane docked on another side keeps its size up to two fifths of the window.
constexpr int kKeptShareOf5 = 2;

// A pane that floated and docks again keeps the size it last had docked while its content showed:
// docked on another side of the window, it is as wide (in a column) or as high (in a row) as it
// was, within a share of the window. Its content lays its controls out by hand and asks for no
// size of its own: the window would give it the height of its title alone, and it would float at
// that size again.
class CPaneDock final : public QDockWidget {
public:
  CPaneDock(const QString& sTitle, QMainWindow* pMain) : QDockWidget(sTitle, pMain) {
    connect(this, &QDockWidget::topLevelChanged, this,
            [this](bool bFloating) { m_bFloated = m_bFloated || bFloating; });
    connect(this, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
      // A pane that floated (dragged, as a user docks it) docks again. The window gives a pane
      // on an empty side the least size it asks for; the size it had is set now, before the
      // window lays the pane out there, so that it stands at that size from the start. Set from
      // a later call, it waited for that call and the layout after it, and on a busy machine the
      // pane stood at its least size meanwhile.
      if (!m_bFloated || area == Qt::NoDockWidgetArea) return;
      m_bFloated = false;
      KeepAcross(area);
    });
  }

protected:
  void resizeEvent(QResizeEvent* pEvent) override {
    QDockWidget::resizeEvent(pEvent);
    const QWidget* pContent = widget();
    // A floating pane being dragged takes the size of the place it would dock in.
    if (isVisible() && !isFloating() && pContent != nullptr && pContent->width() >= kLeastPaneWidth &&
        pContent->height() >= kLeastPaneHeight)
      m_had = size();
  }

private:
  void KeepAcross(Qt::DockWidgetArea area) {
    auto* pMain = qobject_cast<QMainWindow*>(parentWidget());
    if (pMain == nullptr || !m_had.isValid()) return;
    const bool bColumn = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    const int nMost = (bColumn ? pMain->width() : pMain->height()) * kKeptShareOf5 / 5;
    const int nAcross = std::min(bColumn ? m_had.width() : m_had.height(), nMost);
    if ((bColumn ? width() : height()) < nAcross)
      pMain->resizeDocks({this}, {nAcross}, bColumn ? Qt::Horizontal : Qt::Vertical);
  }

  QSize m_had;
  bool m_bFloated = false;
};

Qt::DockWidgetAreas AreasOf(DWORD dwAlignment) {
  Qt::DockWidgetAreas areas;
  if (dwAlignment & CBRS_ALIGN_LEFT) areas |= Qt::LeftDockWidgetArea;
  if (dwAlignment & CBRS_ALIGN_RIGHT) areas |= Qt::RightDockWidgetArea;
  if (dwAlignment & CBRS_ALIGN_TOP) areas |= Qt::TopDockWidgetArea;
  if (dwAlignment & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomDockWidgetArea;
  return areas;
}

Qt::ToolBarArea ToolBarAreaOf(Qt::DockWidgetArea area) {
  switch (area) {
    case Qt::RightDockWidgetArea: return Qt::RightToolBarArea;
    case Qt::TopDockWidgetArea: return Qt::TopToolBarArea;
    case Qt::BottomDockWidgetArea: return Qt::BottomToolBarArea;
    default: return Qt::LeftToolBarArea;
  }
}

// The strip of edge tabs of auto-hidden panes at one side of the frame.
QToolBar* AutoHideStrip(QMainWindow* main, Qt::DockWidgetArea area) {
  const QString name = QString("AutoHide-%1").arg(static_cast<int>(area));
  if (auto* strip = main->findChild<QToolBar*>(name, Qt::FindDirectChildrenOnly)) return strip;
  auto* strip = new QToolBar(main);
  strip->setObjectName(name);
  strip->setMovable(false);
  strip->setFloatable(false);
  strip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  main->addToolBar(ToolBarAreaOf(area), strip);
  return strip;
}

std::atomic<BOOL (*)()> g_pfnHeld{nullptr};

// The panes that keep work for the end of the hold, in the order they first kept some.
std::vector<CBCGPDockingControlBar*>& Keeping() {
  static auto* const pPanes = new std::vector<CBCGPDockingControlBar*>;  // outlives every pane
  return *pPanes;
}

bool IsUserInput(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CONTEXTMENU: return true;
    default: return false;
  }
}

bool IsFromControls(UINT message) {
  return message == WM_COMMAND || message == WM_NOTIFY || (message >= 0xC000 && message <= 0xFFFF);
}

}  // namespace

QString TabText(QDockWidget* dock) {
  const QString sTabText = dock->property(kTabTextProperty).toString();
  if (!sTabText.isEmpty()) return sTabText;
  const QString sTitle = dock->widget() != nullptr ? dock->widget()->windowTitle() : QString();
  return sTitle.isEmpty() ? dock->windowTitle() : sTitle;
}

bool PaneDropsMessage(CWnd* pWnd, UINT message) {
  const bool bInput = IsUserInput(message);
  if ((!bInput && !IsFromControls(message)) || !CBCGPDockingControlBar::IsHeld()) return false;
  if (!bInput) return dynamic_cast<CBCGPDockingControlBar*>(pWnd) != nullptr;
  for (CWnd* p = pWnd; p != nullptr; p = p->GetParent())
    if (dynamic_cast<CBCGPDockingControlBar*>(p) != nullptr) return true;
  return false;
}

}  // namespace vx::ui

namespace {

// A pane widening itself takes at most two fifths of the frame's width.
constexpr int kWidenedShareOf5 = 2;

// Runs the kept work of the panes, one piece at a time (a piece may destroy a pane), once the
// hold has ended; asked again and again while it lasts.
void RunKeptWork() {
  if (CBCGPDockingControlBar::IsHeld()) return;
  auto& panes = vx::ui::Keeping();
  while (!panes.empty()) {
    CBCGPDockingControlBar* pPane = panes.front();
    auto& kept = pPane->Qt().kept;
    std::function<void()> fn = std::move(kept.front().second);
    kept.erase(kept.begin());
    if (kept.empty()) panes.erase(panes.begin());
    fn();
  }
}

void WatchHold() {
  static QTimer* pTimer = nullptr;
  if (pTimer == nullptr) {
    pTimer = new QTimer(QCoreApplication::instance());
    pTimer->setInterval(20);
    QObject::connect(pTimer, &QTimer::timeout, [] {
      RunKeptWork();
      if (vx::ui::Keeping().empty()) pTimer->stop();
    });
  }
  if (!pTimer->isActive()) pTimer->start();
}

void ForgetKeptWork(CBCGPDockingControlBar* pPane) {
  pPane->Qt().kept.clear();
  auto& panes = vx::ui::Keeping();
  panes.erase(std::remove(panes.begin(), panes.end(), pPane), panes.end());
}

}  // namespace

void CBCGPDockingControlBar::SetHoldTest(BOOL (*pfnHeld)()) {
  vx::ui::g_pfnHeld.store(pfnHeld);
}

BOOL CBCGPDockingControlBar::IsHeld() {
  BOOL (*pfnHeld)() = vx::ui::g_pfnHeld.load();
  return pfnHeld != nullptr && pfnHeld() ? TRUE : FALSE;
}

void CBCGPDockingControlBar::RunWhenFree(UINT nKey, std::function<void()> fn) {
  if (!IsHeld()) {
    fn();
    return;
  }
  auto& kept = m_pQt->kept;
  auto it = std::find_if(kept.begin(), kept.end(), [nKey](const auto& k) { return k.first == nKey; });
  if (it != kept.end()) {
    it->second = std::move(fn);
    return;
  }
  if (kept.empty()) vx::ui::Keeping().push_back(this);
  kept.emplace_back(nKey, std::move(fn));
  WatchHold();
}

BOOL CBCGPDockingControlBar::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  if (!IsHeld() || (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI))
    return CBCGPBaseControlBar::OnCmdMsg(nID, nCode, pExtra);
  if (nCode == CN_UPDATE_COMMAND_UI) static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
  return TRUE;
}

IMPLEMENT_SERIAL(CBCGPDockingControlBar, CBCGPBaseControlBar, 1)

CBCGPDockingControlBar::CBCGPDockingControlBar() : m_pQt(std::make_unique<vx::ui::DockingBarQt>()) {}

CBCGPDockingControlBar::~CBCGPDockingControlBar() {
  ForgetKeptWork(this);
  if (m_pQt->tab) delete m_pQt->tab;
}

BOOL CBCGPDockingControlBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL, UINT nID,
                                    DWORD dwStyle, DWORD, DWORD, CCreateContext*) {
  m_sizeDefault = CSize(rect.right - rect.left, rect.bottom - rect.top);
  m_dwBarStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_HIDE_INPLACE);
  auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (!CWnd::Create(nullptr, lpszCaption, WS_CHILD | WS_VISIBLE, CRect(rect), pParentWnd, nID)) return FALSE;
  if (pFrame == nullptr || pFrame->Layout().Main() == nullptr) return TRUE;
  auto* dock = new vx::ui::CPaneDock(vx::ui::ToQt(lpszCaption), pFrame->Layout().Main());
  dock->setObjectName(QString("Pane-%1").arg(nID));
  vx::ui::Peer(this)->setMinimumSize(vx::ui::kLeastPaneWidth, vx::ui::kLeastPaneHeight);
  dock->setWidget(vx::ui::Peer(this));
  dock->setAllowedAreas(Qt::NoDockWidgetArea);
  dock->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(dock, &QDockWidget::customContextMenuRequested, dock, [this, dock](const QPoint& pt) {
    const QPoint g = dock->mapToGlobal(pt);
    if (CFrameWnd* f = GetDockSite())
      f->SendMessage(BCGM_TOOLBARMENU, reinterpret_cast<WPARAM>(m_hWnd),
                     MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
  });
  m_pQt->dock = dock;
  if (!m_pQt->sTabText.isEmpty()) vx::ui::ShowTabText(dock, m_pQt->sTabText, vx::ui::ToQt(lpszCaption));
  if (auto* pDockingFrame = dynamic_cast<CBCGPFrameWnd*>(pFrame)) pDockingFrame->AddPane(this);
  ApplyBarFont();
  return TRUE;
}

BOOL CBCGPDockingControlBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                                    UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwBCGStyle) {
  return Create(lpszCaption, pParentWnd, CRect(0, 0, sizeDefault.cx, sizeDefault.cy), bHasGripper, nID, dwStyle,
                dwTabbedStyle, dwBCGStyle);
}

void CBCGPDockingControlBar::OnDestroy() {
  ForgetKeptWork(this);
  // The dock and the edge tab go after the pane: nothing of them may call it any more.
  if (m_pQt->dock) {
    m_pQt->dock->disconnect();
    m_pQt->dock->deleteLater();
  }
  if (m_pQt->tab) m_pQt->tab->disconnect();
  CBCGPBaseControlBar::OnDestroy();
}

void CBCGPDockingControlBar::EnableDocking(DWORD dwAlignment) {
  CBCGPBaseControlBar::EnableDocking(dwAlignment);
  if (m_pQt->dock) m_pQt->dock->setAllowedAreas(vx::ui::AreasOf(dwAlignment));
}

BOOL CBCGPDockingControlBar::DockToWindow(CBCGPDockingControlBar* pTargetWindow, DWORD dwAlignment, LPCRECT) {
  CFrameWnd* pFrame = GetDockSite();
  QDockWidget* me = m_pQt->dock;
  QDockWidget* target = pTargetWindow != nullptr ? pTargetWindow->m_pQt->dock : nullptr;
  if (pFrame == nullptr || me == nullptr || target == nullptr || me == target) return FALSE;
  QMainWindow* main = pFrame->Layout().Main();
  const Qt::DockWidgetArea area = main->dockWidgetArea(target);
  if (area == Qt::NoDockWidgetArea) return FALSE;
  const Qt::Orientation orientation = (dwAlignment & CBRS_ORIENT_HORZ) != 0 ? Qt::Vertical : Qt::Horizontal;
  const bool before = (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0;
  if (!before) {
    main->splitDockWidget(target, me, orientation);
    return TRUE;
  }
  // Splitting puts the second widget after the first: the pane goes before the target's tab
  // group by docking the group again after the pane (moving it, not removing it, keeps its
  // place in the layout).
  QList<QDockWidget*> group = main->tabifiedDockWidgets(target);
  if (main->dockWidgetArea(me) != area) main->addDockWidget(area, me, orientation);
  main->addDockWidget(area, target, orientation);
  for (QDockWidget* w : group) main->tabifyDockWidget(target, w);
  target->raise();
  return TRUE;
}

CBCGPDockingControlBar* CBCGPDockingControlBar::AttachToTabWnd(CBCGPDockingControlBar* pTabControlBarAttachTo,
                                                               BCGP_DOCK_METHOD, BOOL bSetActive,
                                                               CBCGPDockingControlBar** ppTabbedControlBar) {
  CFrameWnd* pFrame = GetDockSite();
  QDockWidget* me = m_pQt->dock;
  QDockWidget* target = pTabControlBarAttachTo != nullptr ? pTabControlBarAttachTo->m_pQt->dock : nullptr;
  if (ppTabbedControlBar != nullptr) *ppTabbedControlBar = nullptr;
  if (pFrame == nullptr || me == nullptr || target == nullptr || me == target) return nullptr;
  QMainWindow* main = pFrame->Layout().Main();
  if (main->dockWidgetArea(target) == Qt::NoDockWidgetArea) return nullptr;
  main->tabifyDockWidget(target, me);
  if (bSetActive) me->raise();
  if (ppTabbedControlBar != nullptr) *ppTabbedControlBar = pTabControlBarAttachTo;
  return pTabControlBarAttachTo;
}

BOOL CBCGPDockingControlBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment, CBCGPAutoHideToolBar*, BOOL) {
  CFrameWnd* pFrame = GetDockSite();
  QDockWidget* dock = m_pQt->dock;
  if (pFrame == nullptr || dock == nullptr) return FALSE;
  if (!bMode) {
    delete m_pQt->tab;
    if (!m_pQt->bUserHidden) dock->show();
    return TRUE;
  }
  if (m_pQt->tab) return TRUE;
  QMainWindow* main = pFrame->Layout().Main();
  Qt::DockWidgetArea area = main->dockWidgetArea(dock);
  if ((dwAlignment & CBRS_ALIGN_ANY) != 0 || area == Qt::NoDockWidgetArea) area = vx::ui::AreaOf(dwAlignment);
  auto* pDockingFrame = dynamic_cast<CBCGPFrameWnd*>(pFrame);
  if (pDockingFrame != nullptr && (pDockingFrame->GetAutoHideAlignment() & vx::ui::AlignmentOf(area)) == 0)
    return FALSE;
  QToolBar* strip = vx::ui::AutoHideStrip(main, area);
  auto* tab = new QToolButton(strip);
  tab->setObjectName(dock->objectName());
  tab->setText(dock->windowTitle());
  tab->setIcon(dock->windowIcon());
  tab->setCheckable(true);
  tab->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QObject::connect(tab, &QToolButton::clicked, tab, [this](bool checked) { SlideOut(checked); });
  strip->addWidget(tab);
  strip->setVisible(!m_pQt->bUserHidden);
  m_pQt->tab = tab;
  dock->hide();
  return TRUE;
}

BOOL CBCGPDockingControlBar::IsAutoHideMode() const {
  return m_pQt->tab != nullptr;
}

void CBCGPDockingControlBar::SlideOut(BOOL bShow) {
  if (!m_pQt->tab || !m_pQt->dock) return;
  m_pQt->tab->setChecked(bShow != FALSE);
  m_pQt->dock->setVisible(bShow != FALSE);
  if (bShow) m_pQt->dock->raise();
}

BOOL CBCGPDockingControlBar::IsSlidOut() const {
  return m_pQt->tab && m_pQt->dock && !m_pQt->dock->isHidden();
}

BOOL CBCGPDockingControlBar::IsTabbed() const {
  CFrameWnd* pFrame = GetDockSite();
  return pFrame != nullptr && m_pQt->dock && !pFrame->Layout().Main()->tabifiedDockWidgets(m_pQt->dock).isEmpty();
}

void CBCGPDockingControlBar::WidenClientTo(int cx) {
  const DWORD dwAlignment = GetCurrentAlignment();
  if ((dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0) return;
  QDockWidget* dock = m_pQt->dock;
  CRect client;
  GetClientRect(&client);
  // The view keeps its room: a pane widens itself to a share of the frame at most.
  CRect frame;
  GetDockSite()->GetClientRect(&frame);
  const int nMost = frame.Width() * kWidenedShareOf5 / 5;
  if (!GetDockSite()->IsWindowVisible()) {
    // Sizes given before the frame shows are lost in its first layout, which gives the pane its
    // default width.
    const int nFrame = 2 * dock->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, dock);
    m_sizeDefault.cx = std::max<LONG>(m_sizeDefault.cx, std::min(cx + nFrame, nMost));
    return;
  }
  if (client.Width() >= cx) return;
  const int nWidth = std::min(dock->width() + cx - client.Width(), nMost);
  if (nWidth > dock->width()) GetDockSite()->Layout().Main()->resizeDocks({dock}, {nWidth}, Qt::Horizontal);
}

BOOL CBCGPDockingControlBar::IsDocked() const {
  return GetCurrentAlignment() != 0;
}

DWORD CBCGPDockingControlBar::GetCurrentAlignment() const {
  CFrameWnd* pFrame = GetDockSite();
  if (pFrame == nullptr || !m_pQt->dock || m_pQt->dock->isFloating()) return 0;
  return static_cast<DWORD>(vx::ui::AlignmentOf(pFrame->Layout().Main()->dockWidgetArea(m_pQt->dock)));
}

BOOL CBCGPDockingControlBar::IsVisible() const {
  if (!m_pQt->dock) return CBCGPBaseControlBar::IsVisible();
  if (IsAutoHideMode()) return !m_pQt->bUserHidden;
  return !m_pQt->dock->isHidden();
}

void CBCGPDockingControlBar::ShowControlBar(BOOL bShow, BOOL, BOOL bActivate) {
  QDockWidget* dock = m_pQt->dock;
  if (!dock) {
    CBCGPBaseControlBar::ShowControlBar(bShow, FALSE, bActivate);
    return;
  }
  m_pQt->bUserHidden = !bShow;
  if (m_pQt->tab) {
    if (QWidget* strip = m_pQt->tab->parentWidget()) strip->setVisible(bShow != FALSE);
    if (!bShow) SlideOut(FALSE);
    return;
  }
  dock->setVisible(bShow != FALSE);
  if (bShow && bActivate) dock->raise();
}

void CBCGPDockingControlBar::SetTabText(LPCTSTR lpszText) {
  m_pQt->sTabText = vx::ui::ToQt(lpszText);
  QWidget* peer = vx::ui::Peer(this);
  if (m_pQt->dock && peer != nullptr && !m_pQt->sTabText.isEmpty())
    vx::ui::ShowTabText(m_pQt->dock, m_pQt->sTabText, peer->windowTitle());
}

void CBCGPDockingControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
  QDockWidget* dock = m_pQt->dock;
  QWidget* peer = vx::ui::Peer(this);
  if (!dock || peer == nullptr) return;
  if (!m_pQt->sTabText.isEmpty())
    vx::ui::ShowTabText(dock, m_pQt->sTabText, peer->windowTitle());
  else if (dock->windowTitle() != peer->windowTitle() && !peer->windowTitle().isEmpty())
    dock->setWindowTitle(peer->windowTitle());
  if (dock->windowIcon().cacheKey() != peer->windowIcon().cacheKey()) dock->setWindowIcon(peer->windowIcon());
  if (m_pQt->tab) m_pQt->tab->setIcon(peer->windowIcon());
}
