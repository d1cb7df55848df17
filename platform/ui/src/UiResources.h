// The window layer's own resources: the standard messages of dialog data exchange, the names of
// the colour button's colours, the tooltips of the edit list box's buttons, and the messages and
// dialogs of printing.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <ui/Document.h>

namespace vx::ui {

constexpr UINT IDS_PARSE_INT = 1;
constexpr UINT IDS_PARSE_REAL = 2;
constexpr UINT IDS_PARSE_INT_RANGE = 3;
constexpr UINT IDS_PARSE_REAL_RANGE = 4;
constexpr UINT IDS_PARSE_STRING_SIZE = 5;
constexpr UINT IDS_PARSE_UINT = 6;
constexpr UINT IDS_PARSE_UINT_RANGE = 7;
// The colour button's palette, in its order (IDS_COLOR_FIRST + i).
constexpr UINT IDS_COLOR_FIRST = 200;
/// The message box's buttons: IDS_BUTTON_FIRST + the button's answer (IDOK ... IDNO).
constexpr UINT IDS_BUTTON_FIRST = 240;
/// A property sheet's Apply button.
constexpr UINT IDS_APPLY = 250;
constexpr UINT IDS_EDITLIST_NEW = 230;
constexpr UINT IDS_EDITLIST_DELETE = 231;
constexpr UINT IDS_EDITLIST_UP = 232;
constexpr UINT IDS_EDITLIST_DOWN = 233;
constexpr UINT IDS_UNTITLED = 20;
constexpr UINT IDS_SAVE_CHANGES = 21;
constexpr UINT IDS_ALL_FILES = 22;
constexpr UINT IDS_SAVE_AS = 23;
constexpr UINT IDS_OPEN = 24;
constexpr UINT IDS_OPEN_FAILED = AFX_IDP_FAILED_TO_OPEN_DOC;
constexpr UINT IDS_SAVE_FAILED = 26;
constexpr UINT IDS_READY = 27;
constexpr UINT IDS_AUTOMATIC = 28;
constexpr UINT IDS_OTHER_COLOR = 29;
constexpr UINT IDS_CUSTOMIZE = 30;
constexpr UINT IDS_BAD_LAYOUT = 31;
constexpr UINT IDD_CUSTOMIZE = 100;
constexpr int IDC_CUSTOMIZE_BARS = 1000;
constexpr int IDC_CUSTOMIZE_SHOW = 1001;
constexpr int IDC_CUSTOMIZE_HIDE = 1002;
constexpr int IDC_CUSTOMIZE_RESET = 1003;
constexpr UINT IDS_PRINT_TO_PDF = 60;
constexpr UINT IDS_PRINT_NO_PAGES = 61;
constexpr UINT IDS_PRINT_NO_FILE = 62;
constexpr UINT IDS_PRINT_CANNOT_OPEN = 63;
constexpr UINT IDS_PRINT_PAGE_FAILED = 64;
constexpr UINT IDS_PRINT_BAD_RANGE = 65;
constexpr UINT IDS_PRINT_BAD_SETTING = 66;
constexpr UINT IDS_PREVIEW_PAGES = 67;
/// The file dialog's type of a folder.
constexpr UINT IDS_FOLDER_TYPE = 68;

const CResourceModule& UiResources();

/// String id of the layer in the calling thread's language, with %1 and %2 replaced.
CString UiString(UINT nId, const char* p1 = nullptr, const char* p2 = nullptr);

}  // namespace vx::ui
