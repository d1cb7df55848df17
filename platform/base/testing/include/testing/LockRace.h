// Two processes meeting at a lock: a forked child takes a lock and holds it until this process
// has come to wait for it, then makes its own change and ends, releasing the lock; this process
// meanwhile runs the change under test. A change that reads before it takes the lock reads what
// the child then overwrites, so it shows as a lost change of the child's.
#pragma once

#include <functional>

namespace vx::test {

/// Forks a child that runs `child` and then ends: `child` takes the lock, calls the `awaitWaiter`
/// it is given (which tells this process the lock is held and returns true once this process
/// waits for a flock() lock, false when it does not in a long while), makes its change and
/// returns whether all went well, its lock then released. `change` runs in this process once the
/// child holds the lock. True when the child saw this process wait and ended well.
bool ChangeWhileChildHoldsLock(const std::function<bool(const std::function<bool()>& awaitWaiter)>& child,
                               const std::function<void()>& change);

}  // namespace vx::test
