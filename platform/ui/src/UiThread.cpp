// Running work on the user-interface thread, and counting widget accesses made elsewhere.
#include "UiThread.h"

#include <QApplication>
#include <QCursor>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace vx::ui {

namespace {
std::atomic<long> g_nOffThreadAccesses{0};
int g_nWaitCursor = 0;
}  // namespace

long OffThreadWidgetAccesses() { return g_nOffThreadAccesses.load(); }

bool IsUiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void RunOnUiThread(const std::function<void()>& fn) {
  if (IsUiThread()) {
    fn();
    return;
  }
  std::exception_ptr error;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        try {
          fn();
        } catch (...) {
          error = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (error)
    std::rethrow_exception(error);
}

void PostToUiThread(std::function<void()> fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr)
    return;
  QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void NoteWidgetAccess() {
  if (IsUiThread())
    return;
  ++g_nOffThreadAccesses;
  std::fprintf(stderr, "platform_ui: a widget was touched off the user-interface thread\n");
}

void WaitCursor(int nDelta) {
  if (!IsUiThread()) {
    PostToUiThread([nDelta] { WaitCursor(nDelta); });
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return;
  if (nDelta > 0) {
    if (g_nWaitCursor++ == 0)
      QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else if (nDelta < 0) {
    if (g_nWaitCursor > 0 && --g_nWaitCursor == 0)
      QApplication::restoreOverrideCursor();
  } else if (g_nWaitCursor > 0 && QApplication::overrideCursor() == nullptr) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
}

}  // namespace vx::ui
