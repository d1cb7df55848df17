// The resources of the hand-editing tools of the wiring map: their strings, dialogs and
// controls, numbered from 31900.
#pragma once

#include <base/ResourceModule.h>
#include <base/WinTypes.h>

#include <span>
#include <vector>

// Numbers the strings, dialogs and controls of the hand-editing tools and declares the two
// functions that hand over their resources. The string table and the dialog list use these
// constants, but the templates spell the control numbers out as digits, so a control number has to
// be changed in both places. Strings take 31900 to 31917, dialogs 31940 to 31944 and controls
// 31950 to 31975.
constexpr UINT IDS_WIREWEAVE_INSERT_NODE = 31900;
constexpr UINT IDS_WIREWEAVE_DELETE_NODE = 31901;
constexpr UINT IDS_WIREWEAVE_HIDE_LINE = 31902;
constexpr UINT IDS_WIREWEAVE_HIDE_LINE_KEYS = 31903;
constexpr UINT IDS_WIREWEAVE_MOVE_TIP = 31904;
constexpr UINT IDS_WIREWEAVE_MOVE_TIP_KEYS = 31905;
constexpr UINT IDS_WIREWEAVE_CHANGE_TIP_SIZE = 31906;
constexpr UINT IDS_WIREWEAVE_ADD_REMARK = 31907;
constexpr UINT IDS_WIREWEAVE_ADD_REMARK_KEYS = 31908;
constexpr UINT IDS_WIREWEAVE_MIRROR_TEXT_LINE = 31909;
constexpr UINT IDS_WIREWEAVE_COPY_OTHER_SIDE = 31910;
constexpr UINT IDS_WIREWEAVE_UNDO_COPY_OTHER_LAYER = 31911;
// The text holds one %s, which comes before the colon.
constexpr UINT IDS_WIREWEAVE_VALUE_OUT_OF_RANGE = 31912;
// The text holds one %d, the number of a nail.
constexpr UINT IDS_WIREWEAVE_NUMBER_OUT_OF_RANGE = 31913;
constexpr UINT IDS_WIREWEAVE_NET_OUT_OF_RANGE = 31914;

// "Map orient".
constexpr UINT IDD_MAP_ORIENT = 31940;
// First of four picture buttons in one radio group: 31950 and 31951 form the upper row, 31952 and
// 31953 the lower.
constexpr int IDC_MAPORIENT_COLUMNS = 31950;
constexpr int IDC_MAPORIENT_ROWS = 31951;
constexpr int IDC_MAPORIENT_COLUMNS_Z = 31952;
constexpr int IDC_MAPORIENT_ROWS_Z = 31953;
constexpr int IDC_MAPORIENT_DO_NOT_SHOW = 31954;

// "Show/Hide lines".
constexpr UINT IDD_SHOW_HIDE_LINES = 31941;
constexpr int IDC_SHOWHIDE_FIRST = 31955;
constexpr int IDC_SHOWHIDE_LAST = 31956;
constexpr int IDC_SHOWHIDE_HIDE = 31957;
constexpr int IDC_SHOWHIDE_SHOW = 31958;
constexpr int IDC_SHOWHIDE_LINES = 31959;
constexpr int IDC_SHOWHIDE_LEADERS = 31960;
constexpr int IDC_SHOWHIDE_TIPS = 31961;

// "Copy map".
constexpr UINT IDD_COPY_MAP = 31942;
constexpr int IDC_COPYMAP_UNIT = 31962;
constexpr int IDC_COPYMAP_ADD = 31963;

// "Mirror".
constexpr UINT IDD_MIRROR_MAP = 31943;
constexpr int IDC_MIRROR_X = 31964;
constexpr int IDC_MIRROR_Y = 31965;
constexpr int IDC_MIRROR_REGION = 31966;
constexpr int IDC_MIRROR_SET = 31967;
// Left one of the two edit fields beside the "Set to:" button.
constexpr int IDC_MIRROR_REL_X = 31968;
constexpr int IDC_MIRROR_REL_Y = 31969;
constexpr int IDC_MIRROR_OWNER_CENTER = 31970;

// "Input parameter" of the nail description.
constexpr UINT IDD_REMARK_PARAMETER = 31944;
constexpr int IDC_REMARK_ROW_HEIGHT = 31971;
constexpr int IDC_REMARK_AUTO = 31972;
constexpr int IDC_REMARK_TEXT_SPACE = 31973;
constexpr int IDC_REMARK_COLUMNS = 31974;
constexpr int IDC_REMARK_UNITS = 31975;
// Continues the string numbers after 31914, so the next free one is 31918.
constexpr UINT IDS_WIREWEAVE_ROW_HEIGHT = 31915;
constexpr UINT IDS_WIREWEAVE_TEXT_SPACING = 31916;
constexpr UINT IDS_WIREWEAVE_COLUMN_COUNT = 31917;

/// The tools' strings, to join the library's table.
std::span<const vx::StringEntry> MapToolStrings();
/// Appends the tools' dialog templates in the three languages.
void AppendMapToolResources(std::vector<vx::ResourceEntry>& entries);
