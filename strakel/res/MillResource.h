// Resource numbers of the mill-polygon commands: their dialogs, controls and texts.
#pragma once

#include <base/ResourceModule.h>
#include <base/WinTypes.h>

#include <vector>

constexpr UINT IDD_ADD_MILL = 3092;          // "Add mill"
constexpr UINT IDD_CHANGE_MILL = 3029;       // "Change mill"
constexpr UINT IDD_CREATE_TOOL_PATH = 3093;  // "Create Tool Path"
constexpr UINT IDD_INFLATE_REGION = 3059;    // "Inflate/deflate region"

constexpr int IDC_MILL_TOOL = 3330;  // "Tool no.:"
constexpr int IDC_MILL_Z = 3331;     // "Z value:"
constexpr int IDC_MILL_VOID = 3332;  // "Void region"
constexpr int IDC_INFLATE_SIZE = 3089;
constexpr int IDC_PATH_CCW = 3340;
constexpr int IDC_PATH_IN_TO_OUT = 3341;
constexpr int IDC_PATH_NORMAL = 3342;
constexpr int IDC_PATH_TRIM = 3343;
constexpr int IDC_PATH_MODE_ONE = 3344;
constexpr int IDC_PATH_MODE_TWO = 3345;
constexpr int IDC_PATH_GRID_FRAME = 3346;
constexpr int IDC_PATH_GRID = 3347;
constexpr int IDC_INFLATE_RING = 3216;
constexpr int IDC_CHANGE_TOOL = 3035;
constexpr int IDC_CHANGE_TRIM = 3036;
constexpr int IDC_CHANGE_Z = 3041;
constexpr int IDC_CHANGE_TOOL_ON = 3100;
constexpr int IDC_CHANGE_TRIM_ON = 3101;
constexpr int IDC_CHANGE_Z_ON = 3102;

constexpr UINT IDS_ADD_MILL_POLY = 9900;  // command text of the mill-polygon add tools
constexpr UINT IDS_ADD_MILL_RECT_KEYS = 9901;
constexpr UINT IDS_INFLATE_REGION = 9902;     // command text and undo step of "E_InflateMillPoly"
constexpr UINT IDS_ADD_Z_REMARK = 9908;       // command text of "E_AddMillZBrushRemark"
constexpr UINT IDS_SET_PARAMETER_KEY = 9909;  // its key help
constexpr UINT IDS_CREATE_PATH = 9903;        // command text of "E_CreatePolyMillPath"
constexpr UINT IDS_PATH_TOOL = 9904;          // the columns of its grid
constexpr UINT IDS_PATH_SIZE = 9905;
constexpr UINT IDS_PATH_COVER = 9906;
constexpr UINT IDS_PATHLESS_COUNT = 9907;  // its report of polygons left without path (%d)
constexpr UINT IDS_MERGE_POLYGON = 113;    // command text of "E_MergeMillPoly"
constexpr UINT IDS_CHANGE_MILL = 115;      // command text of "E_ModifyMill"
constexpr UINT IDS_SELECT_NO_PATH = 118;   // question of the Space key
constexpr UINT IDS_SELECTED_MILLS = 119;   // its report (%d)
constexpr UINT IDS_NO_PATH_KEY = 121;      // key help of the mill-polygon tools
constexpr UINT IDS_MERGE_NO_PATH = 136;    // question before a merge

/// The mill commands' dialog templates in the three languages.
std::vector<vx::ResourceEntry> MillDialogResources();
