// Two processes meeting at a lock: a forked child takes a lock and holds it until this process
// has come to wait for it, then makes its own change and ends, releasing the lock; this process
// meanwhile runs the change under test. A change that reads before it takes the lock reads what
// the child then overwrites, so it shows as a lost change of the child's.
#pragma once

#include <functional>
#include <sys/types.h>

namespace vx::test {

/// Forks a child that runs `child` and then ends: `child` takes the lock, calls the `awaitWaiter`
/// it is given (which tells this process the lock is held and returns true once this process
/// waits for a lock (CFileLock), false when it does not in a long while), makes its change and
/// returns whether all went well, its lock then released. `change` runs in this process once the
/// child holds the lock; its wait for a lock lasts until the child has ended, however long the
/// child takes. True when the child saw this process wait and ended well.
bool ChangeWhileChildHoldsLock(const std::function<bool(const std::function<bool()>& awaitWaiter)>& child,
                               const std::function<void()>& change);

/// Another process holding the settings store's lock through a hold of its own (CRegistryHold)
/// from construction until LetGo(): a forked child that runs `inHold` in the hold (a change a
/// program makes to the store under its lock) and then waits to be let go.
class CStoreHolder {
public:
  explicit CStoreHolder(const std::function<void()>& inHold = [] {});
  ~CStoreHolder() { LetGo(); }
  CStoreHolder(const CStoreHolder&) = delete;
  CStoreHolder& operator=(const CStoreHolder&) = delete;

  /// Whether the child holds the store.
  bool IsHolding() const { return m_bHolding; }
  pid_t Pid() const { return m_nPid; }
  /// Lets the child go and waits for its end, its hold then ended.
  void LetGo();

private:
  int m_nLetGoFd = -1;
  pid_t m_nPid = -1;
  bool m_bHolding = false;
};

}  // namespace vx::test
