// The user-interface thread: running work on it from any thread (blocking or queued), and the
// check that widgets are touched only there.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace vx {
void* QueryHandlerTag();
}

namespace vx::ui {

/// TRUE on the thread that owns the Qt application (or when there is none yet).
bool IsUiThread();

/// Makes the calling thread, which owns the Qt application, the user-interface thread of the
/// hand-over: work from other threads then reaches it through a queue under a standard mutex and
/// an eventfd, with no Qt call on the sending side, so thread checkers see every hand-over.
void InstallHandOver();

/// Runs fn on the user-interface thread and waits for it (a standard condition variable);
/// exceptions come back to the caller.
void RunOnUiThread(const std::function<void()>& fn);

/// Queues fn for the user-interface thread and returns at once.
void PostToUiThread(std::function<void()> fn);

/// Records a widget access; one made off the user-interface thread is counted as a fault.
void NoteWidgetAccess();

/// Wait cursor nesting: +1 begins, -1 ends, 0 restores after a prompt replaced it.
void WaitCursor(int nDelta);

template <class F>
auto CallOnUi(F&& fn) -> decltype(fn()) {
  using R = decltype(fn());
  if (IsUiThread())
    return fn();
  if constexpr (std::is_void_v<R>) {
    RunOnUiThread(fn);
  } else {
    std::optional<R> result;
    RunOnUiThread([&] { result.emplace(fn()); });
    return std::move(*result);
  }
}

}  // namespace vx::ui

// Moves the rest of a member function to the user-interface thread when called elsewhere.
#define VX_UI_THREAD(expr)                                       \
  do {                                                           \
    if (!vx::ui::IsUiThread())                                   \
      return vx::ui::CallOnUi([&]() { return expr; });           \
  } while (0)
