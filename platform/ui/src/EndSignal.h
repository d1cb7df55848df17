// The end asked from outside: SIGTERM, SIGHUP and SIGINT taken as File > Exit, and the wait for
// the boxes open.
#pragma once

#include <functional>

namespace vx::ui {

/// Makes SIGTERM (a log-out, `kill`), SIGHUP (its terminal closed) and SIGINT (Ctrl+C) end the
/// program through its main window's exit command, from the message loop, as File > Exit does,
/// so that every window and command stores its settings. A modal box open then is closed first.
/// Without a main window, and at a second such signal, the signal ends the program at once as
/// before, the temporaries of its saves under way removed first. A signal the program was
/// started with ignored (nohup, a background job) stays ignored. Needs the Qt application.
void TakeEndSignalAsExit();

/// Runs `end` from the message loop once no modal box, dialog or menu is open: each one open is
/// closed first, as Escape would, and looked at again a moment later, when the loop it ran has
/// returned to the handler that opened it. An end asked from outside goes this way, so that no
/// window is torn down under a handler still on the stack.
void EndOnceNothingModal(std::function<void()> end);

}  // namespace vx::ui
