// The docking framework's shared look: the fonts its bars draw their text with (a program may
// replace them), and its registered messages.
#pragma once

#include <gdi/Font.h>
#include <ui/WinDefs.h>

#include "platform_uiExport.h"

/// Sent to the frame when the user right-clicks a toolbar, the menu bar or a pane caption:
/// wParam the bar's window handle, lParam the screen point (x low word, y high word).
PLATFORM_UI_API extern const UINT BCGM_TOOLBARMENU;
/// Sent to the owner when a colour menu button's colour changed: wParam the command id.
PLATFORM_UI_API extern const UINT BCGM_COLOR_CHANGED;

class PLATFORM_UI_API CBCGPGlobalData {
public:
  CBCGPGlobalData();

  /// The bar font; a program replaces it (DeleteObject, CreateFontIndirect) before its bars are
  /// made. Empty: the desktop's font.
  CFont fontRegular;
  CFont fontBold;

  int GetTextHeight() const;
};

PLATFORM_UI_API extern CBCGPGlobalData globalData;

/// Releases what the docking framework keeps for the process (nothing to do here).
PLATFORM_UI_API void BCGCBProCleanUp();
