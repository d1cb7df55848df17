// A forked child holds a lock while this process's change waits for it.
#include <testing/LockRace.h>

#include <base/FileLock.h>
#include <base/Registry.h>

#include <chrono>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Only catches a change that never waits: one that does waits within moments.
constexpr auto kWaiterGuard = std::chrono::seconds(20);

// The pipe that tells the child this process waits for its lock, and the one whose end the
// child's end closes.
int g_nTellFd = -1;
int g_nChildEndFd = -1;

// The wait of this process between two tries of the child's lock: the first tells the child and
// lasts until the child has ended, its lock let go with it, however long that takes.
void WaitForChild(DWORD) {
  if (g_nTellFd < 0) return;
  const char c = 1;
  const bool bTold = ::write(g_nTellFd, &c, 1) == 1;
  ::close(g_nTellFd);
  g_nTellFd = -1;
  char d = 0;
  while (bTold && ::read(g_nChildEndFd, &d, 1) > 0) {
  }
}

bool AwaitWaiter(int nHeldFd, int nWaitingFd) {
  const char c = 1;
  if (::write(nHeldFd, &c, 1) != 1) return false;
  pollfd waiting = {nWaitingFd, POLLIN, 0};
  const int nGuardMs = static_cast<int>(std::chrono::milliseconds(kWaiterGuard).count());
  char d = 0;
  return ::poll(&waiting, 1, nGuardMs) == 1 && ::read(nWaitingFd, &d, 1) == 1;
}

}  // namespace

bool vx::test::ChangeWhileChildHoldsLock(const std::function<bool(const std::function<bool()>& awaitWaiter)>& child,
                                         const std::function<void()>& change) {
  int held[2], waiting[2], childEnd[2];
  if (::pipe(held) != 0 || ::pipe(waiting) != 0 || ::pipe(childEnd) != 0) return false;
  const pid_t nChild = ::fork();
  if (nChild < 0) return false;
  if (nChild == 0) {
    ::close(held[0]);
    ::close(waiting[1]);
    ::close(childEnd[0]);
    const bool bWell = child([held, waiting] { return AwaitWaiter(held[1], waiting[0]); });
    ::_exit(bWell ? 0 : 1);
  }
  ::close(held[1]);
  ::close(waiting[0]);
  ::close(childEnd[1]);
  char c = 0;
  const bool bHeld = ::read(held[0], &c, 1) == 1;
  ::close(held[0]);
  g_nTellFd = waiting[1];
  g_nChildEndFd = childEnd[0];
  const CFileLock::WAIT_PUMP pfnOld = CFileLock::SetWaitPump(WaitForChild);
  if (bHeld) change();
  CFileLock::SetWaitPump(pfnOld);
  if (g_nTellFd >= 0) ::close(g_nTellFd);
  g_nTellFd = -1;
  ::close(g_nChildEndFd);
  g_nChildEndFd = -1;
  int nStatus = 0;
  const bool bEnded = ::waitpid(nChild, &nStatus, 0) == nChild;
  return bHeld && bEnded && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

vx::test::CStoreHolder::CStoreHolder(const std::function<void()>& inHold) {
  int held[2], letGo[2];
  if (::pipe(held) != 0 || ::pipe(letGo) != 0) return;
  m_nPid = ::fork();
  if (m_nPid == 0) {
    ::close(held[0]);
    ::close(letGo[1]);
    {
      const CRegistryHold hold;
      inHold();
      const char c = 1;
      if (::write(held[1], &c, 1) != 1) ::_exit(2);
      // Until this process closes its end.
      char d = 0;
      while (::read(letGo[0], &d, 1) > 0) {
      }
    }
    ::_exit(0);
  }
  ::close(held[1]);
  ::close(letGo[0]);
  m_nLetGoFd = letGo[1];
  char c = 0;
  m_bHolding = m_nPid > 0 && ::read(held[0], &c, 1) == 1;
  ::close(held[0]);
}

void vx::test::CStoreHolder::LetGo() {
  if (m_nLetGoFd >= 0) ::close(m_nLetGoFd);
  m_nLetGoFd = -1;
  int nStatus = 0;
  if (m_nPid > 0) ::waitpid(m_nPid, &nStatus, 0);
  m_nPid = -1;
}
