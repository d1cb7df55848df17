// The message side of the docking panes' hold: what a held pane does not let through.
#pragma once

#include <ui/WinDefs.h>

class CWnd;

namespace vx::ui {

/// TRUE when the panes are held and the message is user input for a pane or a window inside
/// one, or a command, notification or registered message sent to a pane.
bool PaneDropsMessage(CWnd* pWnd, UINT message);

}  // namespace vx::ui
