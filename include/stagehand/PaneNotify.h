// The WM_NOTIFY codes a docking pane sends its owner (its parent when it has none) to ask the
// host window to act.
#pragma once

/// Bring the pane into view (output, layer and help panes; a double click in the part pane).
constexpr int PANE_NOTIFY_SHOW = -100;
/// A right click in the part pane.
constexpr int PANE_NOTIFY_RCLICK = -99;
