// A forked child holds a lock while this process's change waits for it.
#include <testing/LockRace.h>

#include <base/Path.h>

#include <chrono>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Only catches a change that never waits: one that does waits within moments.
constexpr auto kWaiterGuard = std::chrono::seconds(20);

// Whether /proc/locks names process nPid as waiting for a flock() lock.
bool WaitsForFlock(pid_t nPid) {
  std::string sLocks;
  int nErrno = 0;
  vx::ReadRegularFile("/proc/locks", sLocks, nErrno);
  return sLocks.find("-> FLOCK  ADVISORY  WRITE " + std::to_string(nPid) + " ") != std::string::npos;
}

bool AwaitWaiter(pid_t nParent, int nTellFd) {
  const char c = 1;
  if (::write(nTellFd, &c, 1) != 1) return false;
  const auto until = std::chrono::steady_clock::now() + kWaiterGuard;
  while (!WaitsForFlock(nParent)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

bool vx::test::ChangeWhileChildHoldsLock(const std::function<bool(const std::function<bool()>& awaitWaiter)>& child,
                                         const std::function<void()>& change) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t nParent = ::getpid();
  const pid_t nChild = ::fork();
  if (nChild < 0) return false;
  if (nChild == 0) {
    ::close(fds[0]);
    const bool bWell = child([nParent, fds] { return AwaitWaiter(nParent, fds[1]); });
    ::_exit(bWell ? 0 : 1);
  }
  ::close(fds[1]);
  char c = 0;
  const bool bHeld = ::read(fds[0], &c, 1) == 1;
  ::close(fds[0]);
  if (bHeld) change();
  int nStatus = 0;
  const bool bEnded = ::waitpid(nChild, &nStatus, 0) == nChild;
  return bHeld && bEnded && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}
