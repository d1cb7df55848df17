// Painting of the peers: WM_ERASEBKGND and WM_PAINT, and showing the backing bitmap of windows
// that draw themselves.
#pragma once

#include "Peer.h"

namespace vx::ui {

/// Handles a Qt paint event of the peer w of pWnd.
void PaintPeer(CWnd* pWnd, QWidget* w, QEvent* e, const NativeEvent& native);

/// TRUE for a window that draws itself (no standard control class).
bool IsSelfDrawn(const CWnd* pWnd);

}  // namespace vx::ui
