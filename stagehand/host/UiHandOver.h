// Calls of a worker command into the board view or a pane run on the user-interface thread while
// the worker waits, so that windows are touched only there and the board is read by one thread.
#pragma once

#include <ui/WinApp.h>

#include <functional>

namespace vx {

/// Runs f on the user-interface thread when called elsewhere; TRUE when the call was handed
/// over (the caller then returns), FALSE on that thread.
template <class F>
bool HandedToUiThread(F f) {
  if (AfxIsUiThread()) return false;
  AfxRunOnUiThread(std::function<void()>(f));
  return true;
}

}  // namespace vx
