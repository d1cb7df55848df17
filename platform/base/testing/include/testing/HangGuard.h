// The one limit on how long a test waits for something that must happen: a worker's message, a
// window on the screen, a thread's end. It guards against a hang only; it lies far above any
// wait on a loaded or instrumented machine, so it never decides the result of a test that works.
#pragma once

#include <base/WinTypes.h>

#include <chrono>
#include <thread>

namespace vx::test {

/// Milliseconds a test waits for an event that must come before it fails as hung.
inline constexpr DWORD kHangGuardMs = 120000;

/// Looks at `done` every few milliseconds until it holds (true) or the hang guard runs out
/// (false): for an event of another thread or process that sends no word of its own.
template <class Done>
bool WaitUntil(const Done& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangGuardMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace vx::test
