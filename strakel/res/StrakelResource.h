// The CAM and data-input library's resource ids and its resource module: the string table in
// English, simplified and traditional Chinese.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

class CResourceModule;

constexpr UINT IDS_FAIL_TO_CONVERT = 8;      // a layer conversion failed
constexpr UINT IDS_DONE = 14;                // a command finished
constexpr UINT IDS_CONVERT_TO_DRILL = 18;    // question before graphic to drill (%s layer name)
constexpr UINT IDS_CONVERT_TO_GRAPHIC = 31;  // question before drill to graphic (%s layer name)

// The edit-tool bases and the zoom, pan and selection tools.
constexpr UINT IDS_SELECTED_FEATURES = 7;       // selection summary head (%d total)
constexpr UINT IDS_SELECT_AREA = 65;            // command text of the selection tools
constexpr UINT IDS_ZOOM_AREA = 70;              // command text of "E_ZoomArea"
constexpr UINT IDS_ZOOM_IN_OUT = 71;            // command text of "E_ZoomInOut"
constexpr UINT IDS_ZOOM_PAN = 161;              // command text of "E_MoveScreen"
constexpr UINT IDS_SELECT_DCODE = 173;          // question before selecting a D-code (%d)
constexpr UINT IDS_SELECT_TOOL = 174;           // question before selecting a tool (%d)
constexpr UINT IDS_NO_FEATURE_SELECTED = 3201;  // selection summary when nothing is selected
constexpr UINT IDS_EDITED_FEATURES = 3202;      // edited count (%d this time, %d in total)
constexpr UINT IDC_PAN_DRAGGING = 3057;         // cursor of the pan tool while dragging
constexpr UINT IDC_PAN_IDLE = 3058;             // cursor of the pan tool otherwise

// Undo records and the value and text-template dialogs.
constexpr UINT IDS_ADD_FEATURE = 15;          // description of an undo record of added features
constexpr UINT IDS_DELETE_FEATURE = 16;       // description of an undo record of deleted features
constexpr UINT IDS_FAIL_TO_OPEN_FILE = 22;    // a file cannot be opened or created
constexpr UINT IDS_UNKNOWN_FORMAT = 176;      // a text sample file cannot be read
constexpr UINT IDS_FAIL_TO_SAVE_FILE = 9200;  // writing a file failed after it was created
constexpr UINT IDS_SHAPE_RECTANGLE = 9201;    // the shapes of "Input size", in list order
constexpr UINT IDS_SHAPE_ROUND = 9202;
constexpr UINT IDS_SHAPE_DIAMOND = 9203;
constexpr UINT IDS_SHAPE_DONUT = 9204;
constexpr UINT IDS_UNIT_INCH = 9205;  // the units of "Input parameter", in list order
constexpr UINT IDS_UNIT_MM = 9206;
constexpr UINT IDS_UNIT_MIL = 9207;
constexpr UINT IDS_TIP_NEW = 9208;  // tooltips of the text-template image buttons
constexpr UINT IDS_TIP_DELETE = 9209;

// The delete, conversion and change tools.
constexpr UINT IDS_PAD_TO_LINE = 74;      // command text of "E_PadToLine" and its record
constexpr UINT IDS_CONVERT_TO_LINE = 75;  // question before a conversion (%d count, %s word)
constexpr UINT IDS_TEXT_TO_LINE = 167;    // command text of "E_TextToLine" and its record
constexpr UINT IDS_DELETE_COUNT = 9210;   // after "Delete feature" in the question (%d)
constexpr UINT IDS_ARC_TO_LINE = 9211;    // command text of "E_ArcToLine" and its record
constexpr UINT IDS_WORD_ARC = 9212;       // the words of the conversion question
constexpr UINT IDS_WORD_PAD = 9213;
constexpr UINT IDS_WORD_TEXT = 9214;
constexpr UINT IDS_CHANGE_DCODE = 9215;       // command text of "E_ChangeDCode" and its record
constexpr UINT IDS_CHANGE_NET = 9216;         // command text of "E_ChangeFeatureNet"
constexpr UINT IDS_CHANGE_DRL_SIZE = 9217;    // command text of "E_ChangeDrlSize"
constexpr UINT IDS_DCODE = 9218;              // "D-code": grid title and message word
constexpr UINT IDS_UNDEFINED = 9219;          // shape of a flagged D-code; message word
constexpr UINT IDS_UNDEFINED_DCODE = 9220;    // "%s %d %s!"
constexpr UINT IDS_SIZE_NOT_POSITIVE = 9221;  // a drill size of 0 or less
constexpr UINT IDS_TOOL_NOT_DEFINED = 9222;   // "Change Tool no." with a missing tool
constexpr UINT IDS_ADD_NEW_TOOL = 9223;       // question before new tools (sizes follow)
constexpr UINT IDS_NET_NUMBER = 9224;         // a net without a name (%d)
constexpr UINT IDS_COL_SHAPE = 9225;          // grid titles of the change dialogs
constexpr UINT IDS_COL_WIDTH = 9226;
constexpr UINT IDS_COL_HEIGHT = 9227;
constexpr UINT IDS_COL_LINE_COUNT = 9228;
constexpr UINT IDS_COL_PAD_COUNT = 9229;
constexpr UINT IDS_COL_TOOL = 9230;
constexpr UINT IDS_COL_SIZE = 9231;
constexpr UINT IDS_COL_COUNT = 9232;
constexpr UINT IDS_VALUE_TOO_LARGE = 9233;  // a size beyond the board's range (%s the value)
constexpr UINT IDC_DELETE_FEATURE = 3059;   // cursor of the delete tool

constexpr UINT IDD_TEXT_TEMPLATE = 3020;    // "Text template"
constexpr UINT IDD_INPUT_SIZE = 3035;       // "Input size"
constexpr UINT IDD_INPUT_PARAMETER = 3037;  // "Input parameter"
constexpr UINT IDD_INPUT_RADIO = 3055;      // "Input radio"
constexpr UINT IDB_TEMPLATE_NEW = 16929;
constexpr UINT IDB_TEMPLATE_DELETE = 16930;

constexpr int IDC_TEMPLATE_LIST = 3067;
constexpr int IDC_SIZE_WIDTH = 3116;
constexpr int IDC_SIZE_SHAPE = 3117;
constexpr int IDC_PARAM_ROW_HEIGHT = 3118;
constexpr int IDC_PARAM_BLOCK_WIDTH = 3119;
constexpr int IDC_PARAM_BLOCK_HEIGHT = 3120;
constexpr int IDC_PARAM_TEXT_SPACE = 3121;
constexpr int IDC_PARAM_COLUMN = 3122;
constexpr int IDC_RADIO_VALUE = 3189;
constexpr int IDC_TEMPLATE_IMPORT = 3229;
constexpr int IDC_TEMPLATE_EXPORT = 3230;
constexpr int IDC_TEMPLATE_TEXT = 10024;
constexpr int IDC_PARAM_UNITS = 10057;
constexpr int IDC_TEMPLATE_NAME = 14000;
constexpr int IDC_SIZE_HEIGHT = 14040;
constexpr int IDC_SIZE_RING = 14041;
constexpr int IDC_TEMPLATE_NEW = 14059;
constexpr int IDC_TEMPLATE_DELETE = 14060;

constexpr UINT IDD_CHANGE_DCODE = 3060;  // "Change D-code"
constexpr UINT IDD_CHANGE_NET = 3061;    // "Change feature net"
constexpr UINT IDD_CHANGE_DRILL = 3062;  // "Change drill"
constexpr int IDC_CHANGE_GRID = 3001;
constexpr int IDC_NEW_DCODE = 3241;
constexpr int IDC_NET_BY_NAME = 3242;
constexpr int IDC_NET_NAMES = 3243;
constexpr int IDC_NET_BY_NUMBER = 3244;
constexpr int IDC_NET_NUMBER = 3245;
constexpr int IDC_DRILL_INFLATE = 3246;  // the three modes' radio buttons and their edits
constexpr int IDC_DRILL_INFLATE_VALUE = 3247;
constexpr int IDC_DRILL_SIZE = 3248;
constexpr int IDC_DRILL_SIZE_VALUE = 3249;
constexpr int IDC_DRILL_TOOL = 3250;
constexpr int IDC_DRILL_TOOL_VALUE = 3251;

/// The change dialogs' templates in three languages.
std::vector<vx::ResourceEntry> StrakelChangeDialogResources();
/// The value and text-template dialogs' templates in three languages and their button images.
std::vector<vx::ResourceEntry> StrakelDialogResources();

const CResourceModule& StrakelResources();
/// One string of the table in the thread's language.
CString StrakelString(UINT nId);
