// The CAM and data-input library's resource ids and its resource module: the string table in
// English, simplified and traditional Chinese.
#pragma once

#include <base/PromptRequests.h>
#include <base/Resource.h>
#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <span>
#include <vector>

class CResourceModule;

constexpr UINT IDS_FAIL_TO_CONVERT = 8;      // a layer conversion failed
constexpr UINT IDS_DONE = 14;                // a command finished
constexpr UINT IDS_CONVERT_TO_DRILL = 18;    // question before graphic to drill (%s layer name)
constexpr UINT IDS_CONVERT_TO_GRAPHIC = 31;  // question before drill to graphic (%s layer name)
constexpr UINT IDS_CONVERT_SKIPPED = 9218;   // features a conversion left out (%d count)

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
constexpr UINT IDC_PENCIL = 3063;               // cursor of the line and rectangle tools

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

// The data-input command and its error report.
constexpr UINT IDS_FAIL_TO_CONVERT_TO_DRILL = 56;  // followed by the layer name
constexpr UINT IDS_TOP_BOTTOM_NOT_NEGATIVE = 57;   // followed by the layer name
constexpr UINT IDS_SET_INPUT_ORIGIN = 141;         // Yes/No question after an import
constexpr UINT IDS_CANT_CREATE_DATA_INPUT = 9210;  // the import object cannot be made
constexpr UINT IDS_AUTO_INPUT_GERBER = 9211;       // what the photoplot import is doing
constexpr UINT IDS_INPUT_ODB = 9212;               // what the ODB++ import is doing
constexpr UINT IDD_ERROR_REPORT = 14009;           // "Error report"
constexpr int IDC_ERROR_REPORT_LIST = 14030;
constexpr int IDC_ERROR_REPORT_SAVE = 3169;

// The layer command dialogs.
constexpr UINT IDS_COLOR = 58;         // grid title of the drill default colours
constexpr UINT IDS_SIZE = 79;          // grid title of the drill default colours
constexpr UINT IDS_TIP_ALL_ON = 9214;  // tooltips of the image buttons
constexpr UINT IDS_TIP_ALL_OFF = 9215;
constexpr UINT IDS_TIP_UP = 9216;
constexpr UINT IDS_TIP_DOWN = 9217;
constexpr UINT IDS_AUTOMATIC_COLOR = 9219;      // the colour buttons' automatic entry
constexpr UINT IDS_OTHER_COLOR = 9220;          // the colour buttons' entry that opens the picker
constexpr UINT IDD_LAYER_DEFAULT_COLOR = 3008;  // "Layer default color"
constexpr int IDC_LAYER_COLOR_RESET = 3056;
constexpr UINT IDD_BROWSE_NET = 147;           // "Browse net"
constexpr UINT IDD_LOGIC_LAYER_EDIT = 3021;    // "Logic layer edit"
constexpr UINT IDD_VISIBLE_EDITABLE = 10027;   // "Visible,Editable"
constexpr UINT IDD_DRL_DEFAULT_COLOR = 14032;  // "Drill default color"
constexpr UINT IDD_REMOVE_LAYERS = 14037;      // "Remove layers"
constexpr UINT IDB_DOWN = 14021;
constexpr UINT IDB_UP = 14022;
constexpr UINT IDB_ALL_ON = 16936;
constexpr UINT IDB_ALL_OFF = 16937;
constexpr int IDC_ALL_ON = 1019;
constexpr int IDC_ALL_OFF = 1021;
constexpr int IDC_BROWSE_NET_NO = 1013;
constexpr int IDC_DRL_COLOR_GRID = 3001;
constexpr int IDC_DRL_COLOR_NEW = 14059;
constexpr int IDC_DRL_COLOR_DELETE = 14060;
constexpr int IDC_LOGIC_MODE_DISCOMPOSE = 3022;
constexpr int IDC_LOGIC_LAYER_COMBO = 3025;
constexpr int IDC_LOGIC_MODE_COMPOSE = 3078;
constexpr int IDC_LOGIC_CANDIDATES = 3079;
constexpr int IDC_LOGIC_COMPOSE_LIST = 3080;
constexpr int IDC_LOGIC_TO_COMPOSE = 3081;
constexpr int IDC_LOGIC_TO_CANDIDATES = 3082;
constexpr int IDC_LOGIC_NEW_NAME = 14000;
constexpr int IDC_LOGIC_UP = 14061;
constexpr int IDC_LOGIC_DOWN = 14062;
constexpr int IDC_REMOVE_LAYER_LIST = 3038;
constexpr int IDC_ALL_VISIBLE = 3062;
constexpr int IDC_ALL_EDITABLE = 3064;
constexpr int IDC_VISIBLE_LIST = 10118;
constexpr int IDC_EDITABLE_LIST = 10123;
// The delete, conversion and change tools.
constexpr UINT IDS_PAD_TO_LINE = 74;      // command text of "E_PadToLine" and its record
constexpr UINT IDS_CONVERT_TO_LINE = 75;  // question before a conversion (%d count, %s word)
constexpr UINT IDS_TEXT_TO_LINE = 167;    // command text of "E_TextToLine" and its record
constexpr UINT IDS_DELETE_COUNT = 9300;   // after "Delete feature" in the question (%d)
constexpr UINT IDS_ARC_TO_LINE = 9301;    // command text of "E_ArcToLine" and its record
constexpr UINT IDS_WORD_ARC = 9302;       // the words of the conversion question
constexpr UINT IDS_WORD_PAD = 9303;
constexpr UINT IDS_WORD_TEXT = 9304;
constexpr UINT IDS_CHANGE_DCODE = 9305;       // command text of "E_ChangeDCode" and its record
constexpr UINT IDS_CHANGE_NET = 9306;         // command text of "E_ChangeFeatureNet"
constexpr UINT IDS_CHANGE_DRL_SIZE = 9307;    // command text of "E_ChangeDrlSize"
constexpr UINT IDS_DCODE = 9308;              // "D-code": grid title and message word
constexpr UINT IDS_UNDEFINED = 9309;          // shape of a flagged D-code; message word
constexpr UINT IDS_UNDEFINED_DCODE = 9310;    // "%s %d %s!"
constexpr UINT IDS_SIZE_NOT_POSITIVE = 9311;  // a drill size of 0 or less
constexpr UINT IDS_TOOL_NOT_DEFINED = 9312;   // "Change Tool no." with a missing tool
constexpr UINT IDS_ADD_NEW_TOOL = 9313;       // question before new tools (sizes follow)
constexpr UINT IDS_NET_NUMBER = 9314;         // a net without a name (%d)
constexpr UINT IDS_COL_SHAPE = 9315;          // grid titles of the change dialogs
constexpr UINT IDS_COL_WIDTH = 9316;
constexpr UINT IDS_COL_HEIGHT = 9317;
constexpr UINT IDS_COL_LINE_COUNT = 9318;
constexpr UINT IDS_COL_PAD_COUNT = 9319;
constexpr UINT IDS_COL_TOOL = 9320;
constexpr UINT IDS_COL_SIZE = 9321;
constexpr UINT IDS_COL_COUNT = 9322;
constexpr UINT IDS_VALUE_TOO_LARGE = 9323;     // a size beyond the board's range (%s the value)
constexpr UINT IDS_BEYOND_COORDINATES = 9324;  // %s the value, %s %s the coordinate range
constexpr UINT IDS_POINT_OFF_BOARD = 9325;     // %s the point; X from %s to %s, Y from %s to %s
constexpr UINT IDS_VALUE_OFF_BOARD = 9326;     // %s the value, %s the axis, %s %s the board's extent
constexpr UINT IDS_BEYOND_AXIS = 9327;         // %s the value, %s the axis, %s %s the coordinate range
constexpr UINT IDS_SAVE_NO_PATH = 9328;
constexpr UINT IDS_SAVE_NO_FOLDER = 9329;        // %s: the folder
constexpr UINT IDS_SAVE_FOLDER_READONLY = 9330;  // %s: the folder
constexpr UINT IDS_SAVE_PATH_IS_FOLDER = 9331;   // %s: the path typed
constexpr UINT IDS_SAVE_NOT_A_FILE = 9332;       // %s: the path typed
constexpr UINT IDS_SAVE_NOT_A_FOLDER = 9333;     // %s: what the path goes on below
constexpr UINT IDC_DELETE_FEATURE = 3059;        // cursor of the delete tool

// The drawing tools and their dialogs.
constexpr UINT IDS_ADD_LINE = 9400;  // command texts and key prompts of the drawing tools
constexpr UINT IDS_ADD_LINE_KEYS = 9401;
constexpr UINT IDS_ADD_LINE_MILL_KEYS = 9402;
constexpr UINT IDS_ADD_ROUND = 9403;
constexpr UINT IDS_ADD_ROUND_KEYS = 9404;
constexpr UINT IDS_ADD_LINE_ARC = 9405;
constexpr UINT IDS_ADD_LINE_ARC_KEYS = 9406;
constexpr UINT IDS_ADD_DIST = 9407;
constexpr UINT IDS_ADD_DIST_KEYS = 9408;
constexpr UINT IDS_ADD_PAD = 9409;
constexpr UINT IDS_SNAP_RECT_KEY = 9410;
constexpr UINT IDS_ADD_RECT = 9411;
constexpr UINT IDS_ADD_RECT_KEYS = 9412;
constexpr UINT IDS_ADD_SURFACE = 9413;
constexpr UINT IDS_ADD_SURFACE_KEYS = 9414;
constexpr UINT IDS_NODE_SNAP_KEYS = 120;         // key prompt of the vertex editor
constexpr UINT IDS_DELETE_NODE = 122;            // command text of "E_DeleteNode"
constexpr UINT IDS_MOVE_NODE = 123;              // command text of "E_ModifySurface"
constexpr UINT IDS_DELETE_NODES_QUESTION = 133;  // question before a rectangle deletion (%d)
constexpr UINT IDS_ADD_TEXT = 9417;              // command text of "E_AddText"
constexpr UINT IDS_ALIGN_LEFT = 9418;            // the alignments of "Text option"
constexpr UINT IDS_ALIGN_CENTER = 9419;
constexpr UINT IDS_ALIGN_RIGHT = 9420;
constexpr UINT IDS_ALIGN_BOTTOM = 9421;
constexpr UINT IDS_ALIGN_TOP = 9422;
constexpr UINT IDS_COLOR_AUTOMATIC = 9415;  // entries of the colour buttons
constexpr UINT IDS_COLOR_OTHER = 9416;

constexpr UINT IDD_ADD_LINE = 3031;     // "Add Line"
constexpr UINT IDD_TEXT_OPTION = 3004;  // "Text option"
// Reports, the tool editor and the shared dialogs.
constexpr UINT IDS_REPORT_TITLE_FONT = 94;  // the face of a table file's title
constexpr UINT IDS_REPORT_BODY_FONT = 102;  // the face of a table file's body
constexpr UINT IDS_FAIL_TO_LOAD_SETTING = 23;
constexpr UINT IDS_FAIL_TO_SAVE_SETTING = 24;
constexpr UINT IDS_FAIL_TO_CREATE_DIRECTORY = 25;
constexpr UINT IDS_SAVE_TO_SYSTEM = 26;
constexpr UINT IDS_LOAD_FROM_SYSTEM = 27;
constexpr UINT IDS_BAD_TOOL_ROW = 9800;  // a tool editor row that cannot be stored (%d row, %s column)
constexpr UINT IDS_TIP_LOAD = 9801;      // tooltips of the tool editor's image buttons
constexpr UINT IDS_TIP_SAVE = 9802;
constexpr UINT IDS_REPLACE_FILE = 9805;   // question before a listed file is chosen for saving
constexpr UINT IDS_BAD_FILE_NAME = 9806;  // a save name that is not one file of the folder (%s)
constexpr UINT IDS_FIELD_HEADER = 9807;   // the text-import setup's field list headers
constexpr UINT IDS_TYPE_HEADER = 9808;

constexpr UINT IDD_TOOL_EDITOR = 3009;     // "Tool editor"
constexpr UINT IDD_OPEN_ONE_TYPE = 3016;   // "Input File"
constexpr UINT IDD_TEXT_VIEWER = 10002;    // "Texts"
constexpr UINT IDD_TEXT_IMPORT = 14015;    // the text-import setup
constexpr UINT IDD_SAVE_ONE_TYPE = 14034;  // "Save file"
constexpr UINT IDB_TOOL_DOWN = IDB_DOWN;   // the images of the layer dialogs
constexpr UINT IDB_TOOL_UP = IDB_UP;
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
constexpr int IDC_LINE_WIDTH = 3140;
constexpr int IDC_TEXT_CONTENT = 3150;
constexpr int IDC_TEXT_TEMPLATE_LIST = 3151;
constexpr int IDC_TEXT_TEMPLATES = 3152;
constexpr int IDC_TEXT_HEIGHT = 3153;
constexpr int IDC_TEXT_WEIGHT = 3154;
constexpr int IDC_TEXT_ANGLE = 3155;
constexpr int IDC_TEXT_FONT = 3156;
constexpr int IDC_TEXT_MIRROR = 3157;
constexpr int IDC_TEXT_HORZ = 3158;
constexpr int IDC_TEXT_VERT = 3159;
constexpr int IDC_TEXT_COLOR = 3160;
constexpr int IDC_TEXT_ROW_SPACE = 3161;
constexpr int IDC_LINE_COLOR = 3141;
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

// The layer setting, logic-layer, removal and side commands.
constexpr UINT IDS_CANT_SET_LAYER_TYPE = 17;  // "Layer [%s] can not set as "%s"!" (name, type)
constexpr UINT IDS_LAYER_NAME = 28;           // titles of the layer setting grid
constexpr UINT IDS_LAYER_INIT_NAME = 29;
constexpr UINT IDS_LAYER_TYPE = 30;
constexpr UINT IDS_BAD_DRILL_SPAN = 49;  // a drill span other than 0-0 or 0 < from < to
constexpr UINT IDS_FROM_LAYER = 50;
constexpr UINT IDS_TO_LAYER = 51;
constexpr UINT IDS_INIT_PATH = 111;
constexpr UINT IDS_LAYER_LINE = 9600;
constexpr UINT IDS_LAYER_PAD = 9601;
constexpr UINT IDS_REMOVE_LAYERS_QUESTION = 9602;  // before a removal (%d layers, %d components)
constexpr UINT IDS_EMPTY_LAYER_NAME = 9603;        // a layer's name emptied in the grid (its name)
constexpr UINT IDD_LAYER_SETTING = 14002;          // "Layer setting"
constexpr int IDC_LAYER_SETTING_GRID = 3001;
constexpr int IDC_LAYER_DEFAULT_COLOR = 3075;
constexpr int IDC_LAYER_DEFAULT_ORDER = 14004;
constexpr int IDC_LAYER_DEFAULT_NAME = 14005;
constexpr int IDC_LAYER_SETTING_UP = 14061;
constexpr int IDC_LAYER_SETTING_DOWN = 14062;

/// A dialog template of the resources, in one language.
template <size_t N>
vx::ResourceEntry StrakelDialogTemplate(UINT nId, LANGID lang, const char (&text)[N]) {
  return {RT_DIALOG, nId, lang, text, N - 1};
}

/// The shapes of the library's image buttons.
enum class ButtonShape { Plus, Cross, Check, Box, Up, Down };
/// A button image in the form of a bitmap resource.
std::vector<BYTE> StrakelButtonImage(ButtonShape shape);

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
/// The layer command dialogs' templates in three languages and their button images.
std::vector<vx::ResourceEntry> StrakelLayerDialogResources();

// Net analysis and redundant-pad removal.
constexpr UINT IDS_OVERLAPPED_PAD_DELETED = 3;     // "%d Overlapped PAD be deleted!"
constexpr UINT IDS_DELETE_OVERLAPPED_PAD = 4;      // progress text and undo description
constexpr UINT IDS_FAIL_TO_DO = 5;                 // common failure of the analysis commands
constexpr UINT IDS_NO_DATA = 10;                   // no board layer to analyse
constexpr UINT IDS_NET_COUNT = 11;                 // "Net count: %d (PAD), %d (All)."
constexpr UINT IDS_SCAN_NET = 12;                  // first output line of the net analysis
constexpr UINT IDS_PAD_NO_NET = 41;                // "Layer %s PAD %d no net!"
constexpr UINT IDS_SEARCH_OVERLAPPED_PAD = 42;     // followed by the layer name
constexpr UINT IDS_SET_HOLE_INFO = 44;             // progress text of the hole records
constexpr UINT IDS_SET_MASK_INFO = 45;             // progress text of the mask records
constexpr UINT IDS_FAIL_SET_HOLE_INFO = 46;        // output line when the hole records fail
constexpr UINT IDS_FAIL_SET_MASK_INFO = 47;        // output line when the mask records fail
constexpr UINT IDS_NO_DRILL_LAYER = 48;            // several board layers and no drill layer
constexpr UINT IDS_TWO_TOP_LAYERS = 100;           // "Found 2 more Top layer!"
constexpr UINT IDS_TWO_BOTTOM_LAYERS = 101;        // "Found 2 more bottom layer!"
constexpr UINT IDS_STOP_ERROR = 142;               // caption of a stopped run
constexpr UINT IDS_STOP_USER = 143;                // text of a stopped run
constexpr UINT IDS_ANALYZE_NET = 14900;            // busy text of the net analysis
constexpr UINT IDS_REMOVE_REDUNDANT_PADS = 14901;  // busy text of the redundant-pad removal
constexpr UINT IDS_TOO_MANY_FEATURES = 14902;      // a layer numbers more features than a pixel holds
constexpr UINT IDS_TOO_MANY_TILES = 14903;         // the raster of the board is too large
constexpr UINT IDD_DELETE_OVERLAPPED_PAD = 14008;
constexpr UINT IDD_SCAN_NET = 14023;
constexpr UINT IDC_OVERLAP_LAYERS = 14028;
constexpr UINT IDC_OVERLAP_TOLERANCE = 14029;
constexpr UINT IDC_OVERLAP_CONTAINED = 3048;
constexpr UINT IDC_SCAN_PRECISION = 14070;
constexpr UINT IDC_SCAN_PRECISION_TEXT = 14071;

// Line-pad conversion: the manual and automatic commands and the "Auto convert line-pad" dialog.
constexpr UINT IDS_LINE_PAD_CONVERT = 63;        // command text of the manual conversion
constexpr UINT IDS_CONVERTED_PAD = 15001;        // status text with the pads made
constexpr UINT IDS_AUTO_CONVERT_RESULT = 15002;  // message with the pads made, overlapped and shorted
constexpr UINT IDS_AUTO_CONVERT_LINE_PAD = 15003;
constexpr UINT IDD_AUTO_CONVERT_LINE_PAD = 150;
constexpr UINT IDC_AUTO_MASK_LAYER = 1014;
constexpr UINT IDC_AUTO_LINE_PAD_LAYER = 1015;
constexpr UINT IDC_AUTO_REPORT = 1016;
constexpr UINT IDC_AUTO_DEFLATE = 1017;
constexpr UINT IDC_AUTO_INCLUDE_OVERLAPPED = 1018;
/// The "Auto convert line-pad" dialog in three languages.
std::vector<vx::ResourceEntry> LinePadDialogResources();
// The view, query and measuring commands.
constexpr UINT IDS_DISTANCE = 9;               // "Distance:%s" of the ruler
constexpr UINT IDS_QUERY = 64;                 // command text of "E_Query"
constexpr UINT IDS_SELECT_NET = 66;            // command text of "E_SelectNet"
constexpr UINT IDS_SELECT_BROWSE_NET = 67;     // command text of "E_SelectNetBrowse"
constexpr UINT IDS_MEASURE = 72;               // command text of "E_Ruler"
constexpr UINT IDS_SET_USER_ORIGIN = 110;      // command text of "E_SetUserOrigin"
constexpr UINT IDS_RULER_KEY = 139;            // key prompt of the ruler
constexpr UINT IDS_ORIGIN_KEY = 140;           // key prompt of the user-origin tool
constexpr UINT IDS_CURRENT_NET_NAMED = 9470;   // status text of a browsed net (%s name, %d number)
constexpr UINT IDS_CURRENT_NET_NUMBER = 9471;  // status text of a browsed net without a name
constexpr UINT IDC_NET = 16919;                // cursor of the net selection and browsing tools
constexpr UINT IDC_QUERY = 16920;              // cursor of the query tool
constexpr UINT IDD_STEP_MATRIX = 3003;         // "Step repeat"
constexpr int IDC_STEP_COLUMNS = 3241;
constexpr int IDC_STEP_ROWS = 3242;
constexpr int IDC_STEP_COLUMN_OFFSET = 3243;
constexpr int IDC_STEP_ROW_OFFSET = 3244;

/// Their strings and dialog templates.
std::span<const vx::StringEntry> ViewCommandStrings();
std::vector<vx::ResourceEntry> ViewCommandResources();
// Drill output: the command "OutputDrl", its dialog, the layer list and the origin dialog.
constexpr UINT IDS_DRILL_ROUND_SLOT = 144;       // circles and slots left out (%s layer name)
constexpr UINT IDS_FILE_EXIST = 160;             // overwrite question, followed by "--" and the file
constexpr UINT IDS_FORMAT_NOT_SUPPORTED = 9700;  // an output format with no writer
constexpr UINT IDS_FORMAT_EXCELLON = 9701;       // entries of "File format:", in list order
constexpr UINT IDS_FORMAT_SIEB_MEYER = 9702;
constexpr UINT IDS_FORMAT_G_CODE = 9703;
constexpr UINT IDS_FORMAT_PIM = 9704;
constexpr UINT IDS_QUADRANT_FIRST = 9705;  // entries of the quadrant combo
constexpr UINT IDS_QUADRANT_FOURTH = 9706;
constexpr UINT IDS_ZERO_SETTING_FILTER = 9707;  // file filter of the zero-setting files
constexpr UINT IDS_COL_LAYER = 9708;            // columns of the output layer list
constexpr UINT IDS_COL_MIRROR = 9709;
constexpr UINT IDS_COL_ROTATION = 9710;
constexpr UINT IDD_OUTPUT_DRILL = 3000;       // "Output drill"
constexpr UINT IDD_ORIGIN_SETTING = 3054;     // "Origin setting"
constexpr UINT IDR_OUTPUT_LAYER_MENU = 3043;  // the Mirror and Rotation popups of the layer list
constexpr int IDC_OUTPUT_FOLDER = 1154;
constexpr int IDC_OUTPUT_BROWSE = 1156;
constexpr int IDC_OUTPUT_FOLDER_LABEL = 1157;
constexpr int IDC_OUTPUT_LAYERS = 14028;
constexpr int IDC_OUTPUT_DATA_FORMAT = 1048;
constexpr int IDC_DRILL_SPACE_CHECK = 1344;
constexpr int IDC_DRILL_SPACE = 1345;
constexpr int IDC_OPTIMIZE_MOVING = 3000;
constexpr int IDC_FILE_FORMAT = 3016;
constexpr int IDC_NOT_OMIT_SAME_XY = 3168;
constexpr int IDC_INIT_Z = 3223;
constexpr int IDC_Z_STEP = 3097;
constexpr int IDC_THICKNESS = 3043;
constexpr int IDC_ADD_ATC = 3225;
constexpr int IDC_ADD_QUADRANT = 3226;
constexpr int IDC_QUADRANT = 3228;
constexpr int IDC_ORIGIN_SETTING = 3185;
constexpr int IDC_ORIGIN_REFERENCE = 3156;
constexpr int IDC_ORIGIN_CENTER = 3182;
constexpr int IDC_ORIGIN_OFFSET = 3183;
constexpr int IDC_ORIGIN_OFFSET_X = 3013;
constexpr int IDC_ORIGIN_OFFSET_Y = 3014;
constexpr int IDC_ORIGIN_REL_X = 3043;
constexpr int IDC_ORIGIN_REL_Y = 3044;
constexpr int IDC_ORIGIN_REL_CURRENT = 3184;
constexpr int IDC_ORIGIN_REL_AFTER = 3181;
constexpr int IDC_ORIGIN_LOAD = 14063;
constexpr int IDC_ORIGIN_SAVE = 14064;
constexpr UINT ID_MIRROR_X = 32771;  // commands of the layer list's popups
constexpr UINT ID_MIRROR_Y = 32772;
constexpr UINT ID_ROTATE_90 = 32773;
constexpr UINT ID_ROTATE_180 = 32774;
constexpr UINT ID_ROTATE_270 = 32775;
constexpr UINT ID_ROTATE_0 = 32776;
constexpr UINT ID_MIRROR_X_ALL = 32777;
constexpr UINT ID_MIRROR_Y_ALL = 32778;
constexpr UINT ID_ROTATE_ALL_0 = 32779;
constexpr UINT ID_ROTATE_ALL_90 = 32780;
constexpr UINT ID_ROTATE_ALL_180 = 32781;
constexpr UINT ID_ROTATE_ALL_270 = 32782;
/// The drill output dialogs' templates and the layer list's menu, in three languages.
std::vector<vx::ResourceEntry> StrakelOutputResources();
// The move, turn, copy, contraposition and unit tools.
constexpr UINT IDS_MOVE_FEATURE = 53;      // command text of "E_OffsetFeature" and its record
constexpr UINT IDS_MOVE_KEYS = 137;        // the offset tool's key hint
constexpr UINT IDS_ROTATE_FEATURE = 168;   // command text of "E_RotateFeature" and its record
constexpr UINT IDD_MOVE = 3022;            // "Move", modeless
constexpr UINT IDD_ROTATE_FEATURE = 9560;  // "Rotate feature"
constexpr int IDC_MOVE_X = 3006;           // X and Y of the Move and Rotate feature dialogs
constexpr int IDC_MOVE_Y = 3007;
constexpr int IDC_ROTATE_ANGLE = 3205;
constexpr UINT IDS_COPY_FEATURE = 9500;          // command text of "E_CopyFeature"
constexpr UINT IDS_COPY_KEYS = 9501;             // the copy tool's key hint
constexpr UINT IDS_COPY = 9502;                  // record of one drop of copies
constexpr UINT IDS_COPY_TO_OTHER_LAYER = 9503;   // record of a copy or cut to other layers
constexpr UINT IDS_CONTRAPOSITION = 9504;        // command text of "E_LayerContraposition"
constexpr UINT IDS_CONTRAPOSITION_LAYER = 9505;  // its record, with the layer name
constexpr UINT IDS_ADD_UNIT = 20;                // record of added units
constexpr UINT IDS_DELETE_UNIT = 21;             // record of deleted units
constexpr UINT IDS_SET_UNIT_ORDER = 69;          // command text of "E_UnitOrder" and its record
constexpr UINT IDS_STEP_REPEAT = 68;             // command text of "E_StepRepeat"
constexpr UINT IDS_TOO_MANY_UNITS = 9506;        // a matrix over the cap (%lld count, %ld cap)
constexpr UINT IDD_STEP_REPEAT = 3002;           // "Step repeat", modeless
constexpr int IDC_STEP_ONE = 3010;               // the option radio buttons: One, Many
constexpr int IDC_STEP_MANY = 3011;
constexpr int IDC_STEP_APPLY = 1337;
constexpr int IDC_STEP_MATRIX = 3008;  // opens the matrix dialog
constexpr int IDC_STEP_ROTATE = 1338;
constexpr int IDC_STEP_MIRROR = 1339;
constexpr UINT IDD_COPY_TO_LAYER = 9561;  // "Copy/Cut to layer"
constexpr int IDC_COPY_LAYERS = 3210;
constexpr int IDC_COPY_EXISTING = 3211;  // the two target radio buttons
constexpr int IDC_COPY_NEW = 3212;
constexpr int IDC_COPY_NEW_NAME = 3213;
constexpr int IDC_COPY_ACTION = 3214;  // the two action radio buttons: copy, cut
constexpr int IDC_COPY_CUT = 3215;
/// The move and turn dialogs' templates in three languages.
std::vector<vx::ResourceEntry> StrakelMoveDialogResources();

const CResourceModule& StrakelResources();
/// One string of the table in the thread's language.
CString StrakelString(UINT nId);

// The mirror and turn commands of whole layers and the step-unit order.
constexpr UINT IDS_MIRROR_LAYER_QUESTION = 32;  // before a single-layer mirror (%s layer name)
constexpr UINT IDS_ROTATE_LAYER_QUESTION = 33;  // before a single-layer turn (%s layer name)
constexpr UINT IDS_ROTATE_LAYERS = 171;         // undo text of a multi-layer turn
constexpr UINT IDS_ROTATE_LAYER = 172;          // undo text of a single-layer turn
constexpr UINT IDS_MIRROR_LAYERS = 16100;       // undo text of a multi-layer mirror
constexpr UINT IDS_MIRROR_LAYER = 16101;        // undo text of a single-layer mirror
constexpr UINT IDD_ROTATE_LAYERS = 3015;        // "Rotate layers"
constexpr UINT IDD_UNIT_ORDER = 3019;           // "Unit order"
constexpr UINT IDD_MIRROR_LAYERS = 14033;       // "Mirror layers"
constexpr int IDC_TURN_LAYER_LIST = 3038;
constexpr int IDC_TURN_90 = 3040;
constexpr int IDC_TURN_180 = 3041;
constexpr int IDC_TURN_270 = 3042;
constexpr int IDC_TURN_X = 3043;
constexpr int IDC_TURN_Y = 3044;
constexpr int IDC_TURN_LAYERS_CENTER = 3045;
constexpr int IDC_TURN_SET_TO = 3046;
constexpr int IDC_TURN_MIRROR_X = 3047;
constexpr int IDC_TURN_MIRROR_Y = 3048;
constexpr int IDC_ORDER_LEFT_RIGHT = 3057;
constexpr int IDC_ORDER_RIGHT_LEFT = 3058;
constexpr int IDC_ORDER_TOP_BOTTOM = 3059;
constexpr int IDC_ORDER_BOTTOM_TOP = 3060;
constexpr int IDC_ORDER_ROWS_FIRST = 3061;

/// Their strings and dialog templates in three languages.
std::span<const vx::StringEntry> LayerTurnStrings();
std::vector<vx::ResourceEntry> LayerTurnResources();

// Gerber output and the IPC-D-356 netlist writer and reader.
constexpr UINT IDS_FORMAT_RS274X = 9950;  // entries of the Gerber "File format:", in list order
constexpr UINT IDS_FORMAT_DPF = 9951;
constexpr UINT IDS_FORMAT_FIRE9XXX = 9952;
constexpr UINT IDS_GERBER_VALUE_TOO_WIDE = 9953;  // %lld file value, %d.%d the number format
constexpr UINT IDS_IPC_OUTPUT_FILTER = 9954;      // save dialog filter of the netlist writer
constexpr UINT IDS_IPC_INPUT_FILTER = 9955;       // open dialog filter of the netlist reader
constexpr UINT IDS_INPUT_IPC356 = 9956;           // output pane line when reading starts
constexpr UINT IDS_IPC_COORD_TOO_WIDE = 9957;     // %s pad, %s value: nothing written
constexpr UINT IDS_IPC_SIZE_TOO_WIDE = 9958;      // %s pad, %s value: written as 9999
constexpr UINT IDS_IPC_PART_CUT = 9959;           // %s the part's name, %s as written
constexpr UINT IDS_IPC_PIN_CUT = 9960;            // %s the part, %s the pin's name, %s as written
constexpr UINT IDS_IPC_PARTS_SHARE = 9961;        // %s the parts' names, %s the name written for all
constexpr UINT IDS_IPC_PINS_SHARE = 9962;         // %s the part, %s the pins' names, %s as written
constexpr UINT IDS_IPC_NETS_MERGED = 9963;        // %s the spellings read, %s the one net's name
constexpr UINT IDS_IPC_NETS_SHARE = 9964;         // %s the nets as the file named them, %s the name
constexpr UINT IDS_IPC_NETS_READ_AS_ONE = 9965;   // %s the nets' names, %s the one net a reader takes
constexpr UINT IDS_IPC_NOTHING_TO_WRITE = 9966;   // %s the netlist not written: no pad with a net
constexpr UINT IDS_IPC_NO_NETLIST = 9967;         // a netlist file without a test record
constexpr UINT IDD_OUTPUT_GERBER = 14031;         // "Output Gerber"
constexpr UINT IDD_OUTPUT_IPC356 = 3049;          // "Output IPC-356-D"
constexpr int IDC_IPC_PATH = 1154;
constexpr int IDC_IPC_BROWSE = 1156;
constexpr int IDC_IPC_INCH = 10157;
constexpr int IDC_IPC_MM = 10158;
/// Their strings and dialog templates in three languages.
std::span<const vx::StringEntry> CamNetlistStrings();
std::vector<vx::ResourceEntry> CamNetlistResources();

// The navigation commands, mill display by depth and the panel preview.
constexpr UINT IDS_FAIL_TO_SET = 117;        // "Set as default" found depths the default table lacks
constexpr UINT IDS_MILL_THROUGH = 135;       // the row of the depth 0
constexpr UINT IDS_FILL_SOLID = 16200;       // the last entry of "Fill type:"
constexpr UINT IDS_TIP_MILL_ALL_ON = 16201;  // tooltips of the mill dialog's image buttons
constexpr UINT IDS_TIP_MILL_ALL_OFF = 16202;
constexpr UINT IDD_JUMP_XY = 3014;         // "Jump to XY", modeless
constexpr UINT IDD_MILL_SHOW_BY_Z = 3030;  // "Mill show by z"
constexpr UINT IDD_PANEL_PREVIEW = 3045;   // "Panel preview"
constexpr int IDC_JUMP_XY_TEXT = 3036;
constexpr int IDC_MILL_Z_LIST = 3103;
constexpr int IDC_MILL_FILL_TYPE = 3104;
constexpr int IDC_MILL_Z_COLOR = 3017;
constexpr int IDC_MILL_LINE_WIDTH = 11014;
constexpr int IDC_MILL_LINE_SPACING = 3214;
constexpr int IDC_MILL_SET_DEFAULT = 3108;
constexpr int IDC_MILL_DEFAULT_SETTING = 3109;
constexpr int IDC_PANEL_LAYERS = 14028;
/// Their strings and dialog templates in three languages.
std::span<const vx::StringEntry> PreviewCommandStrings();
std::vector<vx::ResourceEntry> PreviewCommandResources();

// The hole offset dialog: its template, controls and arrow images.
constexpr UINT IDD_AROUND_OFFSET = 10052;
constexpr int IDC_OFFSET_PREVIEW = 10236;
constexpr int IDC_OFFSET_UP = 14061;
constexpr int IDC_OFFSET_RIGHT = 14079;
constexpr int IDC_OFFSET_LEFT = 14077;
constexpr int IDC_OFFSET_DOWN = 14062;
constexpr int IDC_OFFSET_CENTER = 14081;
constexpr int IDC_OFFSET_STEP = 14078;
constexpr UINT IDB_OFFSET_LEFT = 16933;
constexpr UINT IDB_OFFSET_RIGHT = 16934;
constexpr UINT IDB_OFFSET_CENTER = 16935;
std::vector<vx::ResourceEntry> AroundOffsetResources();
// The board checks: net spacing with plane nets, mill spacing and soldermask shorts.
constexpr UINT IDS_INITIALIZE = 13;                 // followed by " -- " and a layer name
constexpr UINT IDS_CHECK_NET_SPACE = 97;            // first output line of the net spacing check
constexpr UINT IDS_CHECK_MASK_SHORT = 98;           // first output line of the soldermask check
constexpr UINT IDS_SCAN = 99;                       // the soldermask check's search begins
constexpr UINT IDS_SELECT_WORKING_LAYER = 134;      // the current layer is not a mill layer
constexpr UINT IDS_CHECK_MILL_SPACING = 156;        // first output line of the mill spacing check
constexpr UINT IDS_NET_NUM_TO_MAX = 32100;          // no nets, or more than a run handles
constexpr UINT IDS_CHECK_NET_SPACING_BUSY = 32101;  // busy texts
constexpr UINT IDS_CHECK_MILL_SPACING_BUSY = 32102;
constexpr UINT IDS_CHECK_SOLDERMASK_BUSY = 32103;
constexpr UINT IDS_LAYER_NET_OUT_OF_RANGE = 32104;  // %s layer, %d net, %d net count
constexpr UINT IDS_LAYER_NOT_GROUPED = 32105;       // %s layer whose polygons were not grouped
constexpr UINT IDS_MASK_NOT_GROUPED = 32106;        // %s layer whose features were not grouped
constexpr UINT IDS_MASK_NO_EXTENT = 32107;          // %s mask layer: the layers have no extent
constexpr UINT IDS_MASK_NO_RASTER = 32108;          // %s mask layer: the rasters were not made
constexpr UINT IDS_DISC_TOO_LARGE = 32109;          // %lld disc pixels, %d tile pixels
constexpr UINT IDS_PLANE_TOO_LARGE = 32110;         // %s MB needed, %s MB allowed
constexpr UINT IDS_RIM_TOO_LARGE = 32111;           // %s MB needed, %s MB allowed
constexpr UINT IDD_CHECK_NET_SPACE = 3025;          // "Check net spacing"
constexpr UINT IDD_CHECK_SOLDERMASK = 3027;         // "Check short"
constexpr UINT IDD_CHECK_MILL_SPACE = 14036;        // "Check spacing"
constexpr int IDC_CHECK_SPACING = 3093;
constexpr int IDC_CHECK_PRECISION = 3094;
constexpr int IDC_CHECK_SIDE_TOP = 3096;
constexpr int IDC_CHECK_SIDE_BOTTOM = 3097;
constexpr int IDC_CHECK_DIFF_Z = 3190;
/// Their strings and dialog templates in three languages.
std::span<const vx::StringEntry> BoardCheckStrings();
std::vector<vx::ResourceEntry> BoardCheckResources();

// The mill and drill layer tools: polylines to mill polygons, the drill spacing check, small
// mill void removal, the mill path check and the default Z show setting.
constexpr UINT IDS_FAIL_TO_CLOSE = 106;   // a chain of lines that does not close
constexpr UINT IDS_BE_OVERLAPPED = 116;   // two Z rows of the same value
constexpr UINT IDS_SPACE_CHECKING = 138;  // first output line of the drill spacing check
constexpr UINT IDS_Z_VALUE = 157;         // column titles of the polyline layer list
constexpr UINT IDS_LAYER_COLUMN = 158;
constexpr UINT IDS_POLYLINE_TO_MILL = 159;         // output title and undo step of the conversion
constexpr UINT IDS_DELETE_SMALL_VOID = 187;        // output title and undo step of the void removal
constexpr UINT IDS_CONVERT_POLYLINE_BUSY = 32600;  // busy texts
constexpr UINT IDS_DELETE_SMALL_VOID_BUSY = 32601;
constexpr UINT IDS_VOIDS_DELETED = 32602;       // "Delete: %d"
constexpr UINT IDS_CHECKING = 32603;            // first output line of the mill path check
constexpr UINT IDS_CHECK_TOTAL = 32604;         // its closing line with findings (%d)
constexpr UINT IDS_CHECK_OK = 32605;            // a check without findings
constexpr UINT IDD_MILL_Z_SHOW_SETTING = 3032;  // "Default Z show setting"
constexpr UINT IDD_DRILL_SPACING = 3048;        // "Drill spacing"
constexpr UINT IDD_POLYLINE_TO_MILL = 3056;     // "PolyLine->Mill"
constexpr UINT IDD_DELETE_SMALL_VOID = 3063;    // "Delete small-void"
constexpr int IDC_TO_MILL_LAYERS = 3199;
constexpr int IDC_TO_MILL_CREATE_NEW = 3030;
constexpr int IDC_TO_MILL_EXISTING = 3198;
constexpr int IDC_TO_MILL_NAME = 3031;
constexpr int IDC_TO_MILL_THICKNESS = 3196;
constexpr int IDC_TO_MILL_LAYER = 3197;
constexpr int IDC_TO_MILL_TOOL = 3201;
constexpr int IDC_TO_MILL_TOOL_SIZE = 3202;
constexpr int IDC_TO_MILL_CONTAINED = 3226;
constexpr int IDC_Z_SETTING_LIST = 3103;
constexpr int IDC_Z_SETTING_VALUE = 3041;
constexpr int IDC_Z_SETTING_FILL = 3104;
constexpr int IDC_Z_SETTING_COLOR = 3017;
constexpr int IDC_Z_SETTING_NEW = 3111;
constexpr int IDC_Z_SETTING_DELETE = 14060;
constexpr int IDC_SMALL_VOID_LAYER = 3025;
constexpr int IDC_SMALL_VOID_AREA = 3220;
constexpr int IDC_DRILL_SPACING_LAYERS = 14028;
constexpr int IDC_DRILL_SPACING_VALUE = 1345;
constexpr int IDC_DRILL_SPACING_OVERLAPPED = 3165;
/// Their strings and dialog templates in three languages.
std::span<const vx::StringEntry> MillDrillToolStrings();
std::vector<vx::ResourceEntry> MillDrillToolResources();
