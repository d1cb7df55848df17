// The application framework library's own resources: its string table and its dialogs in the
// three languages, and the board view's cursor.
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
constexpr UINT IDS_STAGEHAND_PRINT_APPLY = 61716;
constexpr UINT IDS_STAGEHAND_PAGE_SPACE_TOO_LARGE = 61717;

/// The board view's own cursor.
constexpr UINT IDC_STAGEHAND_VIEW = 153;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& StagehandResources();
/// One of the library's strings in the thread's language.
CString StagehandString(UINT nId);
