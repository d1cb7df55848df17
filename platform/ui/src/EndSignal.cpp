// SIGTERM taken as File > Exit: the handler only writes to a pipe; the user-interface thread
// reads it from its message loop and sends the exit command once no box is open. An end asked
// from outside by other means waits for the boxes in the same way.
#include "EndSignal.h"

#include <ui/StdIds.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace vx::ui {

namespace {

int g_nSignalPipe[2] = {-1, -1};
constexpr int kModalRetryMs = 100;

// Async-signal-safe: one write, errno kept. The handler is reset to the default before it runs
// (SA_RESETHAND), so a second SIGTERM ends a program whose close hangs.
void OnEndSignal(int) {
  const int nSaved = errno;
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_nSignalPipe[1], &c, 1);
  errno = nSaved;
}

void InstallHandler() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  ::sigaction(SIGTERM, &action, nullptr);
}

// Without a main window there is nothing to close: the signal ends the program as it would have.
[[noreturn]] void EndAsBefore() {
  ::signal(SIGTERM, SIG_DFL);
  ::raise(SIGTERM);
  ::_exit(128 + SIGTERM);
}

// The end asked by SIGTERM, sent once no box is open.
void ExitThroughMainWindow() {
  CWnd* pMain = AfxGetMainWnd();
  if (pMain == nullptr || pMain->m_hWnd == nullptr) EndAsBefore();
  pMain->SendMessage(WM_COMMAND, ID_APP_EXIT);
}

void OnSignalRead(int fd) {
  char buffer[16];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
  EndOnceNothingModal(ExitThroughMainWindow);
}

}  // namespace

// A modal box or a menu runs a loop of its own under the main window: it is closed, as Escape
// would, and the end is run once its loop has returned.
void EndOnceNothingModal(std::function<void()> end) {
  QWidget* pOpen = QApplication::activeModalWidget();
  if (pOpen == nullptr) pOpen = QApplication::activePopupWidget();
  if (pOpen == nullptr) {
    end();
    return;
  }
  pOpen->close();
  // Looked at again a moment later: a box that refuses to close is not asked in a busy loop.
  QTimer::singleShot(kModalRetryMs, QCoreApplication::instance(),
                     [end = std::move(end)]() mutable { EndOnceNothingModal(std::move(end)); });
}

void TakeEndSignalAsExit() {
  if (g_nSignalPipe[0] < 0) {
    if (::pipe2(g_nSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* pNotifier = new QSocketNotifier(g_nSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(pNotifier, &QSocketNotifier::activated, [] { OnSignalRead(g_nSignalPipe[0]); });
  }
  InstallHandler();
}

}  // namespace vx::ui
