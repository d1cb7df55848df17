// Grabs a window, with its children, into a PNG file: for looking at what a test showed.
#pragma once

#include <ui/Wnd.h>

namespace vx::test {

/// Renders pWnd and its children into a PNG at path; FALSE when the window or file fails.
BOOL GrabWindowToPng(CWnd* pWnd, const char* path);

/// Captures the screen area of a shown top-level window (what a person sees, frame excluded)
/// into a PNG; FALSE without a screen or on failure.
BOOL GrabScreenOfWindowToPng(CWnd* pWnd, const char* path);

/// Shows the tooltip of the shown control pWnd under its middle, as resting the pointer on it
/// does; FALSE when the control has no tooltip.
BOOL ShowTooltipOf(CWnd* pWnd);

/// What GrabNextModalToPng saw of the modal window.
struct CModalGrab {
  BOOL bGrabbed = FALSE;  ///< the picture was written
  CString sText;          ///< a message box's text
  CSize size;             ///< the window's size
};

/// Once the modal window that opens next (a message box) has shown for nDelayMs, captures its
/// screen area into a PNG at path, notes in *pGrab what it shows, and closes it as its Escape
/// key does.
void GrabNextModalToPng(const char* path, int nDelayMs, CModalGrab* pGrab);

}  // namespace vx::test
