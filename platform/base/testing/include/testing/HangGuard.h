// The one limit on how long a test waits for something that must happen: a worker's message, a
// window on the screen, a thread's end. It guards against a hang only; it lies far above any
// wait on a loaded or instrumented machine, so it never decides the result of a test that works.
#pragma once

#include <base/WinTypes.h>

namespace vx::test {

/// Milliseconds a test waits for an event that must come before it fails as hung.
inline constexpr DWORD kHangGuardMs = 120000;

}  // namespace vx::test
