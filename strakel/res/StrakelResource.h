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
constexpr UINT IDC_PENCIL = 3059;               // cursor of the line and rectangle tools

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

// The drawing tools and their dialogs.
constexpr UINT IDS_ADD_LINE = 9210;  // command texts and key prompts of the drawing tools
constexpr UINT IDS_ADD_LINE_KEYS = 9211;
constexpr UINT IDS_ADD_LINE_MILL_KEYS = 9212;
constexpr UINT IDS_ADD_ROUND = 9213;
constexpr UINT IDS_ADD_ROUND_KEYS = 9214;
constexpr UINT IDS_ADD_LINE_ARC = 9215;
constexpr UINT IDS_ADD_LINE_ARC_KEYS = 9216;
constexpr UINT IDS_ADD_DIST = 9217;
constexpr UINT IDS_ADD_DIST_KEYS = 9218;
constexpr UINT IDS_ADD_PAD = 9219;
constexpr UINT IDS_SNAP_RECT_KEY = 9220;
constexpr UINT IDS_ADD_RECT = 9221;
constexpr UINT IDS_ADD_RECT_KEYS = 9222;
constexpr UINT IDS_ADD_SURFACE = 9223;
constexpr UINT IDS_ADD_SURFACE_KEYS = 9224;
constexpr UINT IDS_NODE_SNAP_KEYS = 120;         // key prompt of the vertex editor
constexpr UINT IDS_DELETE_NODE = 122;            // command text of "E_DeleteNode"
constexpr UINT IDS_MOVE_NODE = 123;              // command text of "E_ModifySurface"
constexpr UINT IDS_DELETE_NODES_QUESTION = 133;  // question before a rectangle deletion (%d)
constexpr UINT IDS_ADD_TEXT = 9227;              // command text of "E_AddText"
constexpr UINT IDS_ALIGN_LEFT = 9228;            // the alignments of "Text option"
constexpr UINT IDS_ALIGN_CENTER = 9229;
constexpr UINT IDS_ALIGN_RIGHT = 9230;
constexpr UINT IDS_ALIGN_BOTTOM = 9231;
constexpr UINT IDS_ALIGN_TOP = 9232;
constexpr UINT IDS_COLOR_AUTOMATIC = 9225;  // entries of the colour buttons
constexpr UINT IDS_COLOR_OTHER = 9226;

constexpr UINT IDD_ADD_LINE = 3031;         // "Add Line"
constexpr UINT IDD_TEXT_OPTION = 3004;      // "Text option"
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

/// The value and text-template dialogs' templates in three languages and their button images.
std::vector<vx::ResourceEntry> StrakelDialogResources();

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

const CResourceModule& StrakelResources();
/// One string of the table in the thread's language.
CString StrakelString(UINT nId);
