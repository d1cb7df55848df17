// The end signals taken as File > Exit: the handler only writes to a pipe; the user-interface
// thread reads it from its message loop and sends the exit command once no box is open. An end
// asked from outside by other means waits for the boxes in the same way.
#include "EndSignal.h"

#include <base/SavesUnderWay.h>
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
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
/// The first end signal taken, 0 before one came.
volatile sig_atomic_t g_nEndSignal = 0;

// Ends the program by nSignal's own default action, as if it had not been taken, once the
// temporaries of its saves under way are gone. Async-signal-safe.
[[noreturn]] void EndBySignal(int nSignal) {
  vx::RemoveSavesUnderWay();
  ::signal(nSignal, SIG_DFL);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, nSignal);
  ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  ::raise(nSignal);
  ::_exit(128 + nSignal);
}

// Async-signal-safe: one write, errno kept. A second end signal ends a program whose close hangs
// at once.
void OnEndSignal(int nSignal) {
  if (g_nEndSignal != 0) EndBySignal(nSignal);
  g_nEndSignal = nSignal;
  const int nSaved = errno;
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_nSignalPipe[1], &c, 1);
  errno = nSaved;
}

void InstallHandler(int nSignal) {
  struct sigaction old {};
  if (::sigaction(nSignal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (const int nOther : kEndSignals) sigaddset(&action.sa_mask, nOther);
  action.sa_flags = SA_RESTART;
  ::sigaction(nSignal, &action, nullptr);
}

// Without a main window there is nothing to close: the signal ends the program as it would have.
[[noreturn]] void EndAsBefore() {
  EndBySignal(g_nEndSignal != 0 ? static_cast<int>(g_nEndSignal) : SIGTERM);
}

// The end asked by a signal, sent once no box is open.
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
  g_nEndSignal = 0;
  for (const int nSignal : kEndSignals) InstallHandler(nSignal);
}

}  // namespace vx::ui
