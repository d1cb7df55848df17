// Dialog templates: a library's dialogs are text in the resource-script form, one per language,
// kept in its resource module as RT_DIALOG entries:
//
//   DIALOG 0, 0, 240, 120
//   STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//   CAPTION "D-code Editor"
//   BEGIN
//     LTEXT "D-code:", IDC_STATIC, 7, 9, 40, 8
//     EDITTEXT 7000, 50, 7, 60, 14, ES_AUTOHSCROLL
//     CONTROL "", 7018, "RichEdit20A", ES_MULTILINE | WS_BORDER, 7, 30, 120, 40
//     DEFPUSHBUTTON "OK", IDOK, 183, 7, 50, 14
//   END
//
// Positions and sizes are dialog units. Parsing checks every keyword, class and style name.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>
#include <ui/WinDefs.h>

#include <vector>

#include "platform_uiExport.h"

namespace vx {

struct DialogItemTemplate {
  CString sClass;  // "Button", "Edit", "Static", "ComboBox", "ListBox", "SysListView32", ...
  CString sText;
  int nId = 0;
  DWORD dwStyle = 0;
  DWORD dwExStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
  CString sCaption;
  DWORD dwStyle = 0;
  DWORD dwExStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::vector<DialogItemTemplate> items;
};

/// Parses a template; FALSE with a message naming the line and the offending word on error.
PLATFORM_UI_API BOOL ParseDialogTemplate(const char* text, DialogTemplate& out, CString& sError);

/// Loads template nId from the resource module in force, in the thread's language (English when
/// missing); FALSE with a message naming the template on error.
PLATFORM_UI_API BOOL LoadDialogTemplate(UINT nId, DialogTemplate& out, CString& sError);

/// Dialog units to pixels, for the one dialog font every dialog uses.
PLATFORM_UI_API CRect DialogUnitsToPixels(int x, int y, int cx, int cy);

}  // namespace vx
