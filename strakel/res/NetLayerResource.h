// Resource ids of the net comparison, the net sorting and the small layer commands, and their
// strings and dialog templates in three languages.
#pragma once

#include <base/ResourceModule.h>
#include <base/WinTypes.h>

#include <span>
#include <vector>

constexpr UINT IDS_SORT_NET = 6;             // "Sort net": question, busy text and first line
constexpr UINT IDS_PASSED_THE_END = 84;      // browsing wrapped to the first candidate
constexpr UINT IDS_NO_CORRESPOND_PAD = 85;   // %s the test pad's position
constexpr UINT IDS_COLUMN_DESCRIPTION = 86;  // column titles of the comparison table
constexpr UINT IDS_REFER_NET_NAME_ASK = 87;  // naming question after shorts or opens
constexpr UINT IDS_COLUMN_CURRENT_NET = 88;
constexpr UINT IDS_OPEN = 89;
constexpr UINT IDS_SHORT = 90;
constexpr UINT IDS_COMPARE_NET = 91;  // title of the comparison
constexpr UINT IDS_COLUMN_COORDINATE = 92;
constexpr UINT IDS_COLUMN_STANDARD_NET = 93;
constexpr UINT IDS_COMPARE_REPORT = 95;           // title of the comparison report
constexpr UINT IDS_ADJUST_PAD_CENTER_ASK = 188;   // %s the layer name
constexpr UINT IDS_ADJUSTED_PAD_COUNT = 189;      // %d the adjusted pads
constexpr UINT IDS_COMPARE_NET_DOING = 33800;     // busy text of the comparison
constexpr UINT IDS_HTML_FILTER = 33801;           // file-dialog filter of the report
constexpr UINT IDS_NET_NOT_NAMED = 33802;         // %d a board net beyond the board's net count
constexpr UINT IDS_MACRO_OFFSET_SKIPPED = 33803;  // %d a D-code whose centring leaves 32 bits
constexpr UINT IDS_SORT_NET_NO_MEMORY = 33804;    // the sort could not be prepared

constexpr UINT IDD_COMPARE_NET = 3024;  // "Compare net"
constexpr int IDC_COMPARE_TOP = 10126;
constexpr int IDC_COMPARE_BOTTOM = 10127;
constexpr int IDC_COMPARE_REFER_NAME = 3092;
constexpr int IDC_COMPARE_SAVE_REPORT = 10283;
constexpr int IDC_COMPARE_REPORT_PATH = 10281;
constexpr int IDC_COMPARE_BROWSE = 1156;

constexpr UINT IDD_ADD_LAYER = 3010;  // "Add Layer"
constexpr int IDC_ADD_LAYER_COPY_COMBO = 3025;
constexpr int IDC_ADD_LAYER_NAME = 14000;
constexpr int IDC_ADD_LAYER_EMPTY = 3023;
constexpr int IDC_ADD_LAYER_COPY = 3024;
constexpr int IDC_ADD_LAYER_GRAPHIC = 3021;
constexpr int IDC_ADD_LAYER_DRILL = 3022;
constexpr int IDC_ADD_LAYER_MILL = 3041;
constexpr int IDC_ADD_LAYER_PANEL = 3027;
constexpr int IDC_ADD_LAYER_TEST = 3203;

std::span<const vx::StringEntry> NetLayerStrings();
std::vector<vx::ResourceEntry> NetLayerResources();
