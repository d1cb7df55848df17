// What the framework's docking panes share: their locked toolbars and the notification that asks
// the host window to act.
#pragma once

#include <base/WinTypes.h>

class CBCGPToolBar;
class CWnd;

namespace pane {

/// Creates a pane's toolbar from resource nResId: locked, tooltips and fly-by texts, no gripper,
/// borders or dynamic sizing, the pane its owner and the target of its commands.
BOOL CreateToolBar(CBCGPToolBar& toolBar, CWnd* pPane, UINT nResId);
/// The toolbar's own fixed height.
int ToolBarHeight(CBCGPToolBar& toolBar);
/// Sends the pane's owner (its parent when it has none) a WM_NOTIFY from the pane with nCode.
void NotifyOwner(CWnd* pPane, int nCode);

}  // namespace pane
