// Window grabs into PNG files.
#include "WindowGrab.h"

#include <testing/HangGuard.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>
#include <utility>

namespace vx::test {

namespace {
QWidget* WidgetOf(CWnd* pWnd) {
  return pWnd != nullptr && pWnd->m_hWnd != nullptr ? reinterpret_cast<QWidget*>(pWnd->m_hWnd) : nullptr;
}
}  // namespace

BOOL GrabWindowToPng(CWnd* pWnd, const char* path) {
  BOOL ok = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pWnd);
    if (w != nullptr) ok = w->grab().save(QString::fromUtf8(path), "PNG");
  });
  return ok;
}

BOOL GrabScreenOfWindowToPng(CWnd* pWnd, const char* path) {
  BOOL ok = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pWnd);
    QScreen* screen = w != nullptr ? w->screen() : nullptr;
    if (screen == nullptr) return;
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    ok = screen->grabWindow(0, origin.x(), origin.y(), w->width(), w->height()).save(QString::fromUtf8(path), "PNG");
  });
  return ok;
}

BOOL ShowTooltipOf(CWnd* pWnd) {
  BOOL ok = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr || w->toolTip().isEmpty()) return;
    QToolTip::showText(w->mapToGlobal(QPoint(w->width() / 2, w->height())), w->toolTip(), w);
    ok = TRUE;
  });
  return ok;
}

namespace {

// TRUE once the window system shows the top-level window pWindow.
bool IsExposed(QWidget* pWindow) {
  return pWindow->windowHandle() != nullptr && pWindow->windowHandle()->isExposed();
}

// TRUE when pObject is a widget of the modal window now open and that window is exposed.
bool IsInShownModal(QObject* pObject) {
  QWidget* pModal = QApplication::activeModalWidget();
  return pModal != nullptr && pObject->isWidgetType() && static_cast<QWidget*>(pObject)->window() == pModal &&
         IsExposed(pModal);
}

// Grabs the next modal window once it has painted on the screen, and closes it.
class CModalWatch final : public QObject {
public:
  CModalWatch(std::string file, CModalGrab* pGrab) : m_file(std::move(file)), m_pGrab(pGrab) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~CModalWatch() override { Stop(); }

  bool eventFilter(QObject* pObject, QEvent* pEvent) override {
    if (pEvent->type() != QEvent::Paint || m_bStarted || !IsInShownModal(pObject)) return false;
    // The grab comes once this paint and its flush to the screen are done.
    m_bStarted = true;
    QTimer::singleShot(0, this, [this] { Grab(); });
    return false;
  }

private:
  void Stop() {
    if (QCoreApplication* pApp = QCoreApplication::instance()) pApp->removeEventFilter(this);
  }

  void Grab() {
    Stop();
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return;
    QScreen* screen = w->screen();
    const QRect area = w->geometry();
    m_pGrab->bGrabbed = screen != nullptr && screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                                 .save(QString::fromStdString(m_file), "PNG");
    if (auto* pBox = qobject_cast<QMessageBox*>(w)) m_pGrab->sText = pBox->text().remove(QChar(0x200B)).toUtf8().constData();
    m_pGrab->size = CSize(area.width(), area.height());
    if (auto* pDialog = qobject_cast<QDialog*>(w)) {
      pDialog->reject();
    } else {
      w->close();
    }
  }

  std::string m_file;
  CModalGrab* m_pGrab;
  bool m_bStarted = false;
};

}  // namespace

CFileDialogGrab::CFileDialogGrab(std::string sPath) : m_sPath(std::move(sPath)) {
  AfxRunOnUiThread([this] {
    auto* pTimer = new QTimer;
    m_pWatch = std::shared_ptr<void>(pTimer, [](void* p) { delete static_cast<QTimer*>(p); });
    QObject::connect(pTimer, &QTimer::timeout, [this, pTimer] {
      auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* pModel = pDialog != nullptr ? pDialog->findChild<QFileSystemModel*>() : nullptr;
      if (pModel == nullptr || pModel->rowCount(pModel->index(pDialog->directory().absolutePath())) == 0) return;
      pTimer->stop();
      // The rows in the order the dialog shows them once its sort, which it may still owe, is done.
      if (auto* pView = pDialog->findChild<QTreeView*>())
        pModel->sort(pView->header()->sortIndicatorSection(), pView->header()->sortIndicatorOrder());
      m_sFolder = pDialog->directory().absolutePath().toUtf8().constData();
      m_bGrabbed = pDialog->grab().save(QString::fromStdString(m_sPath), "PNG");
      pDialog->reject();
    });
    pTimer->start(20);
  });
}

CFileDialogGrab::~CFileDialogGrab() {
  AfxRunOnUiThread([this] { m_pWatch.reset(); });
}

void GrabNextModalToPng(const char* path, CModalGrab* pGrab) {
  const std::string file(path);
  AfxRunOnUiThread([file, pGrab] {
    pGrab->pWatch =
        std::shared_ptr<void>(new CModalWatch(file, pGrab), [](void* p) { delete static_cast<CModalWatch*>(p); });
  });
}

void ForceWindowSize(CWnd* pWnd, int cx, int cy) {
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr) return;
    w = w->window();
    // A least size set by hand stands: the window's layout no longer raises it.
    w->setMinimumSize(1, 1);
    w->resize(cx, cy);
  });
}

void AskWindowSystemSize(CWnd* pWnd, int cx, int cy) {
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr || w->window()->windowHandle() == nullptr) return;
    w->window()->windowHandle()->resize(cx, cy);
  });
}

BOOL DragPaneEdge(CWnd* pPane, int dx) {
  BOOL bDragged = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pPane);
    QDockWidget* dock = nullptr;
    for (; w != nullptr && dock == nullptr; w = w->parentWidget()) dock = qobject_cast<QDockWidget*>(w);
    auto* main = dock != nullptr ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    if (main == nullptr) return;
    const Qt::DockWidgetArea area = main->dockWidgetArea(dock);
    if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea) return;
    // The separator lies in the gap between the pane's column and the view.
    const QRect rc = dock->geometry();
    const int nGap = main->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, main);
    const int x = area == Qt::LeftDockWidgetArea ? rc.right() + 1 + nGap / 2 : rc.left() - 1 - nGap / 2;
    const QPoint from(x, rc.center().y());
    const QPoint to = from + QPoint(dx, 0);
    const auto send = [main](QEvent::Type type, const QPoint& pt, Qt::MouseButtons buttons) {
      QMouseEvent event(type, pt, main->mapToGlobal(pt), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(main, &event);
    };
    send(QEvent::MouseMove, from, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    // The layout follows the edge at its next turn of the event loop, before the button goes.
    QCoreApplication::processEvents();
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    bDragged = TRUE;
  });
  return bDragged;
}

BOOL WaitUntilShown(CWnd* pWnd) {
  BOOL bShown = FALSE;
  AfxRunOnUiThread([&] {
    QWidget* w = WidgetOf(pWnd);
    if (w == nullptr || !w->window()->isVisible()) return;
    QWidget* pWindow = w->window();
    // The window system exposes the window when it is mapped; the first paint follows at once.
    QTimer guard;
    guard.setSingleShot(true);
    guard.start(static_cast<int>(kHangGuardMs));
    while (!IsExposed(pWindow) && guard.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!IsExposed(pWindow)) return;
    // What the test changed is painted now, and the paint is sent to the screen before the grab.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    pWindow->repaint();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    bShown = TRUE;
  });
  return bShown;
}

}  // namespace vx::test
