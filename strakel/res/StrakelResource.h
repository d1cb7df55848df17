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

// Reports, the tool editor and the shared dialogs.
constexpr UINT IDS_REPORT_TITLE_FONT = 94;  // the face of a table file's title
constexpr UINT IDS_REPORT_BODY_FONT = 102;  // the face of a table file's body
constexpr UINT IDS_FAIL_TO_LOAD_SETTING = 23;
constexpr UINT IDS_FAIL_TO_SAVE_SETTING = 24;
constexpr UINT IDS_FAIL_TO_CREATE_DIRECTORY = 25;
constexpr UINT IDS_SAVE_TO_SYSTEM = 26;
constexpr UINT IDS_LOAD_FROM_SYSTEM = 27;
constexpr UINT IDS_BAD_TOOL_ROW = 9230;  // a tool editor row that cannot be stored (%d row, %s column)
constexpr UINT IDS_TIP_LOAD = 9231;      // tooltips of the tool editor's image buttons
constexpr UINT IDS_TIP_SAVE = 9232;
constexpr UINT IDS_TIP_UP = 9233;
constexpr UINT IDS_TIP_DOWN = 9234;
constexpr UINT IDS_REPLACE_FILE = 9235;   // question before a listed file is chosen for saving
constexpr UINT IDS_BAD_FILE_NAME = 9236;  // a save name that is not one file of the folder (%s)
constexpr UINT IDS_FIELD_HEADER = 9237;   // the text-import setup's field list headers
constexpr UINT IDS_TYPE_HEADER = 9238;

constexpr UINT IDD_TOOL_EDITOR = 3009;     // "Tool editor"
constexpr UINT IDD_OPEN_ONE_TYPE = 3016;   // "Input File"
constexpr UINT IDD_TEXT_VIEWER = 10002;    // "Texts"
constexpr UINT IDD_TEXT_IMPORT = 14015;    // the text-import setup
constexpr UINT IDD_SAVE_ONE_TYPE = 14034;  // "Save file"
constexpr UINT IDB_TOOL_DOWN = 14021;
constexpr UINT IDB_TOOL_UP = 14022;
constexpr UINT IDB_TOOL_SAVE = 16931;
constexpr UINT IDB_TOOL_LOAD = 16932;

constexpr int IDC_TOOL_GRID = 3001;
constexpr int IDC_TOOL_NEW = 14059;
constexpr int IDC_TOOL_DELETE = 14060;
constexpr int IDC_TOOL_UP = 14061;
constexpr int IDC_TOOL_DOWN = 14062;
constexpr int IDC_TOOL_LOAD = 14063;
constexpr int IDC_TOOL_SAVE = 14064;
constexpr int IDC_TOOL_SAVE_SYSTEM = 14066;
constexpr int IDC_TOOL_LOAD_SYSTEM = 14067;
constexpr int IDC_TEXT_VIEWER_TEXT = 10024;
constexpr int IDC_TEXT_VIEWER_SAVE_AS = 10025;
constexpr int IDC_IMPORT_PATH = 1154;
constexpr int IDC_IMPORT_BROWSE = 1156;
constexpr int IDC_IMPORT_SCALE = 3019;
constexpr int IDC_IMPORT_END_BUTTON = 10056;
constexpr int IDC_IMPORT_UNIT = 10057;
constexpr int IDC_IMPORT_UNIT_LABEL = 10058;
constexpr int IDC_IMPORT_FIELD_FRAME = 14003;
constexpr int IDC_IMPORT_LINES = 14022;
constexpr int IDC_IMPORT_BEGIN_BUTTON = 14024;
constexpr int IDC_IMPORT_BEGIN = 14025;
constexpr int IDC_IMPORT_END = 14026;
constexpr int IDC_ONE_TYPE_FOLDER = 1154;
constexpr int IDC_ONE_TYPE_BROWSE = 1156;
constexpr int IDC_ONE_TYPE_LIST = 3051;
constexpr int IDC_ONE_TYPE_OTHER = 3052;
constexpr int IDC_ONE_TYPE_FOLDER_LABEL = 3053;
constexpr int IDC_ONE_TYPE_NAME = 14000;

/// The templates of the tool editor, the text viewer, the text-import setup and the one-type
/// file dialogs in three languages, and the tool editor's button images.
std::vector<vx::ResourceEntry> StrakelSharedDialogResources();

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

/// The value and text-template dialogs' templates in three languages and their button images.
std::vector<vx::ResourceEntry> StrakelDialogResources();

const CResourceModule& StrakelResources();
/// One string of the table in the thread's language.
CString StrakelString(UINT nId);
