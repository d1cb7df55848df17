// The one-pixel frame in the button-shadow colour that the framework's panes draw around their
// content control.
#pragma once

#include <base/Geometry.h>

class CDC;
class CWnd;

/// Draws the frame around pChild (which lies in pParent's client area); nothing without a window.
void DrawPaneFrame(CDC& dc, CWnd* pParent, CWnd* pChild);
