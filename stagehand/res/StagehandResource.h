// The application framework library's own resources: its string table in the three languages.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

/// Ids of the library's strings.
constexpr UINT IDS_STAGEHAND_DELETE_COMPONENT = 61700;
constexpr UINT IDS_STAGEHAND_UNDO_ACTIONS = 61701;
constexpr UINT IDS_STAGEHAND_VERSION_ERROR = 61702;
constexpr UINT IDS_STAGEHAND_SAVE_AS = 61703;
constexpr UINT IDS_STAGEHAND_SAVE_COPY = 61704;
constexpr UINT IDS_STAGEHAND_USER_XY = 61705;
constexpr UINT IDS_STAGEHAND_ABS_XY = 61706;
constexpr UINT IDS_STAGEHAND_NO_SNAP = 61707;
constexpr UINT IDS_STAGEHAND_SNAP = 61708;
constexpr UINT IDS_STAGEHAND_PROCESSING = 61709;
constexpr UINT IDS_STAGEHAND_RESET_ALL = 61710;
constexpr UINT IDS_STAGEHAND_APPLY_NEXT = 61711;
constexpr UINT IDS_STAGEHAND_AUTOMATIC = 61712;
constexpr UINT IDS_STAGEHAND_MORE_COLORS = 61713;
constexpr UINT IDS_STAGEHAND_ALL_FILES = 61714;
constexpr UINT IDS_STAGEHAND_BAR_FONT = 61715;

// The docking panes: the output, property and preview panes.
constexpr UINT IDS_STAGEHAND_FIND_TO_END = 61740;
constexpr UINT IDS_STAGEHAND_FAIL_OPEN_FILE = 61741;
constexpr UINT IDS_STAGEHAND_TEXT_FILTER = 61742;
constexpr UINT IDS_STAGEHAND_FAIL_CHANGE = 61743;
constexpr UINT IDS_STAGEHAND_PROPERTY = 61744;
constexpr UINT IDS_STAGEHAND_OTHER_COLOR = 61745;

/// The panes' context menus: "Output" and "Navigate" popups, in that order.
constexpr UINT IDR_STAGEHAND_PANE_MENU = 1000;
constexpr UINT ID_OUTPUT_CLOSE_OTHER_LAYER = 35001;
constexpr UINT ID_OUTPUT_SAVE_AS = 35002;
constexpr UINT ID_OUTPUT_CLEAR_ALL = 35006;
constexpr UINT ID_OUTPUT_MARK_ALL = 35010;
constexpr UINT ID_OUTPUT_CANCEL_MARK_ALL = 35011;
constexpr UINT ID_OUTPUT_SET_FOCUS_FEATURE = 35012;
constexpr UINT ID_OUTPUT_PAN_ONLY = 35019;
constexpr UINT ID_OUTPUT_SELECT_ALL = 35021;
constexpr UINT ID_OUTPUT_CLEAR_ONE = 35023;
constexpr UINT ID_OUTPUT_CANCEL_SELECT_ALL = 35025;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& StagehandResources();
/// One of the library's strings in the thread's language.
CString StagehandString(UINT nId);
