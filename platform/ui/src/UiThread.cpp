// Running work on the user-interface thread, and counting widget accesses made elsewhere.
//
// Work from other threads goes into one queue under a standard mutex; an eventfd wakes the
// user-interface thread, whose socket notifier drains the queue. A caller that waits does so on
// a standard condition variable. Qt's own cross-thread calls (a blocking queued invocation waits
// on futexes) are left out of the hand-over, so ThreadSanitizer sees each one.
#include "UiThread.h"

#include <base/FileLock.h>

#include <QApplication>
#include <QCursor>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vx::ui {

namespace {
std::atomic<long> g_nOffThreadAccesses{0};
int g_nWaitCursor = 0;

class CHandOver {
public:
  // Never destroyed: a detached worker may still hand something over while the process exits.
  static CHandOver& Instance() {
    static CHandOver* const handOver = new CHandOver;
    return *handOver;
  }

  void Install() {
    if (m_nFd.load() >= 0) return;
    const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0) return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [fd] {
      eventfd_t count = 0;
      eventfd_read(fd, &count);
      Instance().Drain();
    });
    m_uiThread.store(std::this_thread::get_id());
    m_nFd.store(fd);
  }

  std::thread::id UiThread() const { return m_uiThread.load(); }

  void Post(std::function<void()> fn) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_queue.push_back(std::move(fn));
    }
    const int fd = m_nFd.load();
    if (fd >= 0) {
      eventfd_write(fd, 1);
      return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { Instance().Drain(); }, Qt::QueuedConnection);
  }

  void Drain() {
    for (;;) {
      std::function<void()> fn;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_queue.empty()) return;
        fn = std::move(m_queue.front());
        m_queue.pop_front();
      }
      fn();
    }
  }

private:
  std::mutex m_mutex;
  std::deque<std::function<void()>> m_queue;
  std::atomic<int> m_nFd{-1};
  std::atomic<std::thread::id> m_uiThread{};
};

// The rendezvous of a caller waiting for its work on the user-interface thread.
struct Rendezvous {
  std::mutex mutex;
  std::condition_variable done;
  bool bDone = false;
  std::exception_ptr error;
};

// The wait between two tries of a lock another program holds: on the user-interface thread the
// window keeps painting and its timers run meanwhile; what the user types or clicks waits for
// the change in hand to be done.
void WaitKeepingWindowAlive(DWORD nMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
  if (QCoreApplication::instance() != nullptr && IsUiThread())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, static_cast<int>(nMs));
  std::this_thread::sleep_until(until);
}

}  // namespace

long OffThreadWidgetAccesses() { return g_nOffThreadAccesses.load(); }

void InstallHandOver() {
  CHandOver::Instance().Install();
  CFileLock::SetWaitPump(WaitKeepingWindowAlive);
}

bool IsUiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return true;
  const std::thread::id ui = CHandOver::Instance().UiThread();
  if (ui != std::thread::id()) return std::this_thread::get_id() == ui;
  return QThread::currentThread() == app->thread();
}

void RunOnUiThread(const std::function<void()>& fn) {
  if (IsUiThread()) {
    fn();
    return;
  }
  auto rendezvous = std::make_shared<Rendezvous>();
  CHandOver::Instance().Post([rendezvous, &fn] {
    std::exception_ptr error;
    try {
      fn();
    } catch (...) {
      error = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(rendezvous->mutex);
    rendezvous->error = error;
    rendezvous->bDone = true;
    rendezvous->done.notify_one();
  });
  std::unique_lock<std::mutex> lock(rendezvous->mutex);
  rendezvous->done.wait(lock, [&] { return rendezvous->bDone; });
  if (rendezvous->error)
    std::rethrow_exception(rendezvous->error);
}

void PostToUiThread(std::function<void()> fn) {
  if (QCoreApplication::instance() == nullptr)
    return;
  CHandOver::Instance().Post(std::move(fn));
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
