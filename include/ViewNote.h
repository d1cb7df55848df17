// A note on the status bar that tells of the part of the board the view shows, such as a point
// gone to that lies off the board: it holds only while that part and the display unit stay.
#pragma once

#include <base/WinTypes.h>

/// Sent to the board view's window with the note's text (LPARAM, a const char*; an empty text
/// takes the note away). A view that keeps such notes shows the text on the status bar, takes it
/// away at the next change of what it shows (zoom, pan, fit, a point gone to) or of the display
/// unit, and returns nonzero; a view that returns 0 keeps none, and the sender shows the text as
/// a plain status text.
constexpr UINT WM_SETVIEWNOTE = 0x46A;
