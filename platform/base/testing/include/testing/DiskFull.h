// A full disk for the tests, that stops writes even for root (who writes through read-only
// modes): while a CDiskFull lives, the process may not make a file larger than the given size,
// so a write beyond it fails with EFBIG as it would with ENOSPC on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace vx::test {

class CDiskFull {
public:
  /// Files may hold at most nBytes bytes until the end of the scope (0: no byte can be written).
  explicit CDiskFull(rlim_t nBytes = 0);
  ~CDiskFull();
  CDiskFull(const CDiskFull&) = delete;
  CDiskFull& operator=(const CDiskFull&) = delete;

private:
  rlimit m_old{};
  struct sigaction m_oldAction {};
};

}  // namespace vx::test
