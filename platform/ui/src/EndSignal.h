// SIGTERM on the program: the end asked from outside, taken as File > Exit.
#pragma once

namespace vx::ui {

/// Makes SIGTERM end the program through its main window's exit command, from the message loop,
/// as File > Exit does, so that every window and command stores its settings. A modal box open
/// then is closed first. Without a main window, and at a second SIGTERM, the signal ends the
/// program at once as before. Installed once; needs the Qt application.
void TakeEndSignalAsExit();

}  // namespace vx::ui
