// SIGTERM, SIGHUP and SIGINT on the program: the end asked from outside, taken as File > Exit.
#pragma once

namespace vx::ui {

/// Makes SIGTERM (a log-out, `kill`), SIGHUP (its terminal closed) and SIGINT (Ctrl+C) end the
/// program through its main window's exit command, from the message loop, as File > Exit does,
/// so that every window and command stores its settings. A modal box open then is closed first.
/// Without a main window, and at a second such signal, the signal ends the program at once as
/// before, the temporaries of its saves under way removed first. A signal the program was
/// started with ignored (nohup, a background job) stays ignored. Needs the Qt application.
void TakeEndSignalAsExit();

}  // namespace vx::ui
