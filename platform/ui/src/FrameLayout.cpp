// The frame's Qt layout.
#include "FrameLayout.h"

#include <ui/BCGPGlobalData.h>
#include <ui/FrameWnd.h>

#include "WndImpl.h"

#include <QEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace vx::ui {

namespace {
constexpr int kIdleUpdateMs = 250;
const char* const kBarProperty = "vxBarHolder";

// Runs the bars' first update as soon as the frame has shown, as its first idle moment would,
// not a timer period later: until then the bars would show their state and captions as made.
class CFirstShowUpdate : public QObject {
public:
  CFirstShowUpdate(QWidget* pPeer, std::function<void()> update) : QObject(pPeer), m_update(std::move(update)) {
    pPeer->installEventFilter(this);
  }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() != QEvent::Show) return false;
    pWatched->removeEventFilter(this);
    // After the events of the showing itself.
    QTimer::singleShot(0, this, [this] {
      m_update();
      deleteLater();
    });
    return false;
  }

private:
  std::function<void()> m_update;
};

// A holder shows its bar's name (in the frame's list of bars and on the holder when it floats),
// whenever the bar is given one.
class CHolderTitle : public QObject {
public:
  CHolderTitle(QWidget* pBar, QToolBar* pHolder) : QObject(pHolder), m_pHolder(pHolder) {
    pBar->installEventFilter(this);
    pHolder->setWindowTitle(pBar->windowTitle());
  }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::WindowTitleChange)
      m_pHolder->setWindowTitle(static_cast<QWidget*>(pWatched)->windowTitle());
    return false;
  }

private:
  QToolBar* m_pHolder;
};
}  // namespace

bool FrameLayout::Build() {
  QWidget* peer = Peer(m_pFrame);
  if (peer == nullptr) return false;
  m_pColumn = new QVBoxLayout(peer);
  m_pColumn->setContentsMargins(0, 0, 0, 0);
  m_pColumn->setSpacing(0);
  // A main window is a top-level window by birth; here it is the frame's inner layout.
  m_main = new QMainWindow(peer);
  m_main->setWindowFlags(Qt::Widget);
  // A right click on the bars' area (a toolbar's holder, a splitter, the tabs of docked panes)
  // asks the frame for its menu of bars, as a right click on a bar itself does. The view answers
  // its own right clicks: one that reaches the layout from there is no click on the bars.
  m_main->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(m_main, &QMainWindow::customContextMenuRequested, m_main, [this](const QPoint& pt) {
    if (InCentral(pt)) return;
    const QPoint g = m_main->mapToGlobal(pt);
    m_pFrame->SendMessage(BCGM_TOOLBARMENU, reinterpret_cast<WPARAM>(m_pFrame->m_hWnd),
                          MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
  });
  m_pColumn->addWidget(m_main, 1);
  m_main->show();
  m_pIdle = new QTimer(peer);
  const auto update = [this, peer] {
    if (peer->isVisible()) m_pFrame->UpdateControlBars();
  };
  QObject::connect(m_pIdle, &QTimer::timeout, peer, update);
  m_pIdle->start(kIdleUpdateMs);
  m_pFirstShow = new CFirstShowUpdate(peer, update);
  return true;
}

bool FrameLayout::InCentral(const QPoint& pt) const {
  const QWidget* pCentral = m_main->centralWidget();
  return pCentral != nullptr && pCentral->isVisible() && pCentral->geometry().contains(pt);
}

void FrameLayout::Stop() {
  if (m_pIdle != nullptr) m_pIdle->stop();
  delete m_pFirstShow;
}

void FrameLayout::SetCentral(CWnd* pView) {
  if (QWidget* w = Peer(pView)) m_main->setCentralWidget(w);
}

void FrameLayout::SetMenuBar(CWnd* pBar) {
  if (QWidget* w = Peer(pBar)) m_main->setMenuWidget(w);
}

void FrameLayout::SetStatusBar(CWnd* pBar) {
  if (QWidget* w = Peer(pBar)) m_pColumn->addWidget(w, 0);
}

QToolBar* FrameLayout::AddToolBar(CWnd* pBar, Qt::ToolBarArea area, CWnd* pLeftOf) {
  QWidget* w = Peer(pBar);
  if (w == nullptr) return nullptr;
  QToolBar* holder = HolderOf(pBar);
  if (holder == nullptr) {
    holder = new QToolBar(m_main);
    holder->setObjectName(QString("ToolBar-%1").arg(pBar->GetDlgCtrlID()));
    holder->setMovable(false);
    holder->setFloatable(false);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(w);
    w->setProperty(kBarProperty, QVariant::fromValue<QObject*>(holder));
    new CHolderTitle(w, holder);
    w->show();
  }
  QToolBar* before = HolderOf(pLeftOf);
  if (before != nullptr)
    m_main->insertToolBar(before, holder);
  else
    m_main->addToolBar(area, holder);
  return holder;
}

QToolBar* FrameLayout::HolderOf(CWnd* pBar) const {
  QWidget* w = Peer(pBar);
  return w != nullptr ? qobject_cast<QToolBar*>(w->property(kBarProperty).value<QObject*>()) : nullptr;
}

}  // namespace vx::ui
