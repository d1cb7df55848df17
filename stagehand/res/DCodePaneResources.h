// The D-code pane's own resources: its strings, toolbar with images, context menu and the
// templates of its tool dialogs, each in three languages. Ids of this block only.
#pragma once

#include <base/ResourceModule.h>

#include <span>

constexpr UINT IDS_DCODE_COL_DCODE = 61900;
constexpr UINT IDS_DCODE_COL_SHAPE = 61901;
constexpr UINT IDS_DCODE_COL_WIDTH = 61902;
constexpr UINT IDS_DCODE_COL_HEIGHT = 61903;
constexpr UINT IDS_DCODE_COL_COUNT = 61904;
constexpr UINT IDS_DCODE_COL_TOOL = 61905;
constexpr UINT IDS_DCODE_COL_SIZE = 61906;
constexpr UINT IDS_DCODE_COL_ZSTEP = 61907;
constexpr UINT IDS_DCODE_COL_Z = 61908;
constexpr UINT IDS_DCODE_COL_COLOR = 61909;
constexpr UINT IDS_DCODE_UNDEFINED = 61910;
constexpr UINT IDS_DCODE_IN_USE = 61911;         // refusal of Remove
constexpr UINT IDS_DCODE_DELETE_DCODE = 61912;   // "Delete D-code %d?"
constexpr UINT IDS_DCODE_DELETE_TOOL = 61913;    // "Delete tool %d?"
constexpr UINT IDS_DCODE_REMOVE_UNUSED = 61914;  // question of Remove unused
constexpr UINT IDS_DCODE_REMOVED = 61915;        // "%s total %d be deleted."
constexpr UINT IDS_DCODE_TOOL_EXISTS = 61916;    // "Tool %d is exist!"
constexpr UINT IDS_DCODE_FAIL_OPEN = 61917;      // Save list cannot create the file
constexpr UINT IDS_DCODE_FAIL_WRITE = 61918;     // Save list failed while writing
constexpr UINT IDS_DCODE_OUT_OF_RANGE = 61919;   // a length beyond the board (row, column, text)
constexpr UINT IDS_DCODE_TIP_SORT = 61920;       // toolbar tooltips and undo descriptions
constexpr UINT IDS_DCODE_TIP_NEW = 61921;
constexpr UINT IDS_DCODE_TIP_REMOVE = 61922;
constexpr UINT IDS_DCODE_TIP_REMOVE_UNUSED = 61923;
constexpr UINT IDS_DCODE_TIP_EDIT = 61924;
constexpr UINT IDS_DCODE_TIP_SAVE = 61925;
constexpr UINT IDS_DCODE_APPLY_COLOR = 61926;
constexpr UINT IDS_DCODE_TEXT_FILTER = 61927;  // the filter of Save list

constexpr UINT IDD_TOOL_SORT = 61850;    // "Sort Tool"
constexpr UINT IDD_NEW_TOOL = 61851;     // "New Tool"
constexpr UINT IDD_TOOL_EDITOR = 61852;  // "Tool editor"
constexpr UINT IDR_DCODE_BAR = 61853;    // the pane's toolbar and its images
constexpr UINT IDR_DCODE_MENU = 61854;   // the pane's context menu ("DcodeTool")

// Commands of the pane's toolbar and context menu.
constexpr UINT ID_DCODE_SORT_TOOL = 34013;
constexpr UINT ID_DCODE_EDIT = 34014;
constexpr UINT ID_DCODE_NEW = 34026;
constexpr UINT ID_DCODE_REMOVE_UNUSED = 34027;
constexpr UINT ID_DCODE_REMOVE = 34028;
constexpr UINT ID_DCODE_APPLY_COLOR = 34029;
constexpr UINT ID_DCODE_SAVE = 35022;

// Controls of the tool dialogs.
constexpr int IDC_TOOL_GRID = 3001;
constexpr int IDC_SORT_BY_SIZE = 3002;
constexpr int IDC_SHOW_BY_NEW = 3003;
constexpr int IDC_NEW_TOOL_NUMBER = 3035;
constexpr int IDC_NEW_TOOL_SIZE = 3036;
constexpr int IDC_NEW_TOOL_ZF = 3037;
constexpr int IDC_NEW_TOOL_S = 3038;
constexpr int IDC_NEW_TOOL_B = 3039;
constexpr int IDC_NEW_TOOL_H = 3040;
constexpr int IDC_NEW_TOOL_Z = 3041;
constexpr int IDC_NEW_TOOL_ZSTEP = 3042;
constexpr int IDC_NEW_TOOL_XYF = 3043;

std::span<const vx::StringEntry> DCodePaneStrings();
std::span<const vx::ResourceEntry> DCodePaneResources();
