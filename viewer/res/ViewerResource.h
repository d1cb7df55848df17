// The viewer program's own resources: its string table, menus, accelerators, toolbar, dialogs
// and bitmaps in the three languages, and the ids of its commands and status panes.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

// Resources.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_VIEWER_POPUPS = 130;
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_PASSWORD = 152;
constexpr UINT IDB_SPLASH = 163;
constexpr UINT IDI_OUTPUT_BAR = 135;
constexpr UINT IDI_PROPERTY_BAR = 153;
constexpr UINT IDI_LAYER_BAR = 168;
constexpr UINT IDI_NAVIGATE_BAR = 171;

// Controls.
constexpr int IDC_PASSWORD_EDIT = 1000;
constexpr int IDC_ABOUT_VERSION = 1001;

// Submenus of the popup menu resource.
constexpr int POPUP_BARS = 0;
constexpr int POPUP_LAYER_BAR = 1;
constexpr int POPUP_UNIT = 2;
constexpr int POPUP_OUTPUT = 3;
constexpr int POPUP_GRAPHIC_VIEW = 4;

// Commands of the view and the frame that no module serves.
constexpr UINT ID_VIEW_TOOLBAR_LIST = 32777;
constexpr UINT ID_SHOW_NET_PART_ONLY = 32781;
constexpr UINT ID_BAK_TP = 32798;
constexpr UINT ID_DRAW_MIRROR_X = 32801;
constexpr UINT ID_ZOOM_PREV = 32814;
constexpr UINT ID_OUTPUT_CLEAR = 32818;
constexpr UINT ID_PAN_80 = 32823;
constexpr UINT ID_PAN_60 = 32824;
constexpr UINT ID_PAN_40 = 32825;
constexpr UINT ID_PAN_20 = 32826;
constexpr UINT ID_SHOW_ORIGIN = 32833;
constexpr UINT ID_RESET_SELECT = 32834;
constexpr UINT ID_SHOW_PROBE = 32835;
constexpr UINT ID_SHOW_MAP = 32836;
constexpr UINT ID_DRL_COLOR = 32847;
constexpr UINT ID_DEFAULT_WINDOWS = 32848;
constexpr UINT ID_DRAW_TRANSPARENT = 32854;
constexpr UINT ID_DRAW_INVERSE = 32858;
constexpr UINT ID_SNAP_MODE = 32979;
constexpr UINT ID_ZOOM_HOME = 34012;

// The docking panes' show commands (popup T).
constexpr UINT ID_PROPERTY_BAR = 32772;
constexpr UINT ID_LAYER_BAR = 32773;
constexpr UINT ID_PREVIEW_BAR = 32779;
constexpr UINT ID_OUTPUT_BAR = 32780;
constexpr UINT ID_NAVIGATE_BAR = 32988;

// Status panes.
constexpr UINT ID_INDICATOR_X = 32807;
constexpr UINT ID_INDICATOR_Y = 32808;
constexpr UINT ID_INDICATOR_UNIT = 32809;
constexpr UINT ID_INDICATOR_PROGRESS = 32810;
constexpr UINT ID_INDICATOR_COMMAND = 32811;
constexpr UINT ID_INDICATOR_MESSAGE = 32812;

// Command ranges.
constexpr UINT ID_VIEW_COMMAND_FIRST = 33000;
constexpr UINT ID_VIEW_COMMAND_LAST = 33999;
constexpr UINT ID_FRAME_COMMAND_FIRST = 34000;
constexpr UINT ID_FRAME_COMMAND_LAST = 34500;
constexpr UINT ID_VIEW_BAR_FIRST = 32970;
constexpr UINT ID_VIEW_BAR_LAST = 32999;

// Strings.
constexpr UINT IDS_VIEWER_NOT_FILE = 61800;
constexpr UINT IDS_VIEWER_VERSION_NEWER = 61801;
constexpr UINT IDS_VIEWER_PASSWORD_WRONG = 61802;
constexpr UINT IDS_SPLASH_FONT = 61803;
constexpr UINT IDS_SPLASH_NOTICE = 61804;
constexpr UINT IDS_VIEWER_VERSION_TEXT = 61805;
constexpr UINT IDS_PANE_OUTPUT = 61806;
constexpr UINT IDS_PANE_NAVIGATOR = 61807;
constexpr UINT IDS_PANE_LAYER = 61808;
constexpr UINT IDS_PANE_PREVIEW = 61809;
constexpr UINT IDS_VIEWER_NO_PASSWORD = 61810;
constexpr UINT IDS_VIEWER_USAGE = 61811;
constexpr UINT IDS_TOOLBAR_NAME = 61812;           // the name of the window's toolbar
constexpr UINT IDS_VIEWER_UNKNOWN_OPTION = 61813;  // %s: the option as typed

/// The program's resource module, the default one of the process.
const CResourceModule& ViewerResources();
/// One of the program's strings in the thread's language.
CString ViewerString(UINT nId);

class CWnd;
/// Pops up submenu nSubMenu of the popup menu resource at the screen point, owned by pOwner.
void ShowViewerPopup(int nSubMenu, CWnd* pOwner, int x, int y);
