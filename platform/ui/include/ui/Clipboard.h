// The system clipboard, plain text only (CF_TEXT, UTF-8 here): open it, empty it, hand it a
// global memory block or take the text out as one. Callable from any thread.
#pragma once

#include <base/GlobalMemory.h>
#include <ui/Wnd.h>

#include "platform_uiExport.h"

#define CF_TEXT 1

/// Opens the clipboard for this process; FALSE while it is open already (until CloseClipboard).
PLATFORM_UI_API BOOL OpenClipboard(HWND hWndNewOwner);
/// Closes it; blocks that GetClipboardData returned are freed now.
PLATFORM_UI_API BOOL CloseClipboard();
/// Clears the system clipboard; the clipboard must be open.
PLATFORM_UI_API BOOL EmptyClipboard();
/// Puts the text of hMem (up to its first NUL) on the system clipboard. The clipboard takes the
/// block and returns it; null (the block stays the caller's) when the clipboard is not open or
/// the format is not CF_TEXT.
PLATFORM_UI_API HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
/// The clipboard's text as a NUL-terminated block that the clipboard keeps (valid until it is
/// closed); null when it is not open, holds no text, or the format is not CF_TEXT.
PLATFORM_UI_API HANDLE GetClipboardData(UINT uFormat);
PLATFORM_UI_API BOOL IsClipboardFormatAvailable(UINT uFormat);
