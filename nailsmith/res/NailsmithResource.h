// The probe and fixture command library's own resources: its string table in the three
// languages and its dialog templates.
#pragma once

#include <base/PromptRequests.h>
#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

class CResourceModule;

// Strings.
constexpr UINT IDS_NAILSMITH_NO_COMPONENT = 1;
constexpr UINT IDS_NAILSMITH_ASK_IGNORE_ATTACHED = 2;
constexpr UINT IDS_NAILSMITH_SPACING_CHECK = 3;
constexpr UINT IDS_NAILSMITH_TOP = 4;
constexpr UINT IDS_NAILSMITH_BOTTOM = 5;
constexpr UINT IDS_NAILSMITH_TOTAL_COUNT = 6;
constexpr UINT IDS_NAILSMITH_OK = 7;
constexpr UINT IDS_NAILSMITH_SPACING_ERRORS = 8;
constexpr UINT IDS_NAILSMITH_PAIR_HEADER = 9;
constexpr UINT IDS_NAILSMITH_COMPONENT_HEADER = 10;
constexpr UINT IDS_NAILSMITH_TOP_LAYER = 11;
constexpr UINT IDS_NAILSMITH_BOTTOM_LAYER = 12;
constexpr UINT IDS_NAILSMITH_TOTAL = 13;
constexpr UINT IDS_NAILSMITH_UNDEFINED = 14;
constexpr UINT IDS_NAILSMITH_COST = 15;
constexpr UINT IDS_NAILSMITH_NOT_PROBED = 16;
constexpr UINT IDS_NAILSMITH_UNIT_COUNT = 17;
constexpr UINT IDS_NAILSMITH_OPEN_FILE_FAIL = 18;
constexpr UINT IDS_NAILSMITH_HTML_FILTER = 19;
constexpr UINT IDS_NAILSMITH_KIND_SMD = 20;
constexpr UINT IDS_NAILSMITH_KIND_HOLE = 21;
constexpr UINT IDS_NAILSMITH_KIND_GUIDE = 22;
constexpr UINT IDS_NAILSMITH_KIND_ASSIST = 23;
constexpr UINT IDS_NAILSMITH_ADD_PROBE_CMD = 24;
constexpr UINT IDS_NAILSMITH_PROBE_NOT_VISIBLE = 25;
constexpr UINT IDS_NAILSMITH_SELECT_WORK_LAYER = 26;
constexpr UINT IDS_NAILSMITH_FAIL_PROBE_SPACING = 27;
constexpr UINT IDS_NAILSMITH_FAIL_PART_SPACING = 28;
constexpr UINT IDS_NAILSMITH_OTHER_SIDE = 29;
constexpr UINT IDS_NAILSMITH_FORCE_ADD = 30;
constexpr UINT IDS_NAILSMITH_SMD = 31;
constexpr UINT IDS_NAILSMITH_DIP = 32;
constexpr UINT IDS_NAILSMITH_ADD_BY_PART = 33;
constexpr UINT IDS_NAILSMITH_ADD_BY_DRILL = 34;
constexpr UINT IDS_NAILSMITH_ADDED = 35;
constexpr UINT IDS_NAILSMITH_FORCE_ADDED = 36;
constexpr UINT IDS_NAILSMITH_FAIL_TO_ADD = 37;
constexpr UINT IDS_NAILSMITH_USER_CONFIRM = 38;
constexpr UINT IDS_NAILSMITH_ADD_SUMMARY = 39;
constexpr UINT IDS_NAILSMITH_DRILL_POS = 40;
constexpr UINT IDS_NAILSMITH_SELECT_WORKING_LAYER = 41;
constexpr UINT IDS_NAILSMITH_NO_PIN_TYPE = 42;
constexpr UINT IDS_NAILSMITH_BAD_MATRIX = 43;
constexpr UINT IDS_NAILSMITH_FAIL_RANGE = 44;
constexpr UINT IDS_NAILSMITH_AUTO_PRESS_BAR = 224;
constexpr UINT IDS_NAILSMITH_INITIALIZE = 225;
constexpr UINT IDS_NAILSMITH_GET_INFORMATION = 226;
constexpr UINT IDS_NAILSMITH_BEGIN_ADDING = 227;
constexpr UINT IDS_NAILSMITH_FAILURE = 228;
constexpr UINT IDS_NAILSMITH_NO_OUTLINE = 229;
constexpr UINT IDS_NAILSMITH_PRESS_LIST_INVALID = 230;
constexpr UINT IDS_NAILSMITH_USER_STOP = 231;
constexpr UINT IDS_NAILSMITH_ERROR = 232;
constexpr UINT IDS_NAILSMITH_DONE = 233;
constexpr UINT IDS_NAILSMITH_AUTO_BALANCE_DOING = 234;
constexpr UINT IDS_NAILSMITH_RASTER_TOO_LARGE = 235;
constexpr UINT IDS_NAILSMITH_LIST_DIFF_PRESS = 236;
constexpr UINT IDS_NAILSMITH_PRESS_REPORT = 237;
constexpr UINT IDS_NAILSMITH_TOO_MANY_REGIONS = 238;
constexpr UINT IDS_NAILSMITH_TWISTED_PAIR = 239;
constexpr UINT IDS_NAILSMITH_ADDED_COUNT = 241;
constexpr UINT IDS_NAILSMITH_NAILS_INCORRECT = 242;
constexpr UINT IDS_NAILSMITH_NETS_NO_EXIST = 243;
constexpr UINT IDS_NAILSMITH_TWISTED_DOING = 244;
constexpr UINT IDS_NAILSMITH_TEXT_FILTER = 245;
constexpr UINT IDS_NAILSMITH_NAIL_FILTER = 246;

// The press-bar component dialog and its list.
constexpr UINT IDD_PRESS_BAR_PART = 12001;
constexpr int IDC_PRESS_BAR_LIST = 12101;

// The probe count report and its controls.
constexpr UINT IDD_PROBE_REPORT = 12002;
constexpr int IDC_REPORT_UNITS = 12111;
constexpr int IDC_REPORT_BACKUP = 12112;
constexpr int IDC_REPORT_SAVE_AS = 12113;
constexpr int IDC_REPORT_GRID = 12114;

// The probe kind and connected component choices.
constexpr UINT IDD_PROBE_KIND = 12003;
constexpr UINT IDD_CONNECT_PART = 12004;
constexpr int IDC_KIND_SMD = 12130;  ///< radio buttons SMD, hole, guide, assistant in a row
constexpr int IDC_KIND_HOLE = 12131;
constexpr int IDC_KIND_GUIDE = 12132;
constexpr int IDC_KIND_ASSIST = 12133;
constexpr int IDC_KIND_COUNT_SMD = 12134;  ///< their read-only counts in the same order
constexpr int IDC_KIND_COUNT_HOLE = 12135;
constexpr int IDC_KIND_COUNT_GUIDE = 12136;
constexpr int IDC_KIND_COUNT_ASSIST = 12137;
constexpr int IDC_CONNECT_NAME = 12138;

// The add-probe tool's dialog and the dialogs it opens.
constexpr UINT IDD_ADD_PROBE = 12005;
constexpr UINT IDD_PROBE_MATRIX = 12006;
constexpr UINT IDD_ADD_PROBE_SETTING = 12007;
constexpr UINT IDD_ADD_TO_PART = 12008;
constexpr UINT IDD_ADD_BY_DRILL = 12009;
constexpr int IDC_ADD_TYPE = 12140;
constexpr int IDC_ADD_IN_UNIT = 12141;
constexpr int IDC_ADD_BOTH_SIDES = 12142;
constexpr int IDC_ADD_MATRIX_CHECK = 12143;
constexpr int IDC_ADD_BACKUP = 12144;
constexpr int IDC_ADD_REFRESH = 12145;
constexpr int IDC_ADD_MATRIX = 12146;
constexpr int IDC_ADD_BY_PART = 12147;
constexpr int IDC_ADD_SETTING = 12148;
constexpr int IDC_ADD_BY_DRILL = 12149;
constexpr int IDC_MATRIX_COUNT_X = 12150;
constexpr int IDC_MATRIX_COUNT_Y = 12151;
constexpr int IDC_MATRIX_STEP_X = 12152;
constexpr int IDC_MATRIX_STEP_Y = 12153;
constexpr int IDC_SETTING_PAD_SAFETY = 12154;
constexpr int IDC_TO_PART_TEXT = 12155;
constexpr int IDC_TO_PART_DIFFERENT = 12156;
constexpr int IDC_TO_PART_BOTTOM_TYPE = 12157;
constexpr int IDC_BY_DRILL_LAYER = 12158;

/// The templates of the add-probe tool's dialogs and of the probe kind and component choices.
std::vector<vx::ResourceEntry> AddProbeDialogResources();
// The automatic press-bar placement dialog and its controls.
constexpr UINT IDD_AUTO_PRESS_BAR = 12203;
constexpr int IDC_APB_HOLE = 12301;
constexpr int IDC_APB_PAD = 12302;
constexpr int IDC_APB_IGNORE_TP = 12303;
constexpr int IDC_APB_IGNORE_MH = 12304;
constexpr int IDC_APB_IGNORE_DIP = 12305;
constexpr int IDC_APB_TOP_SIDE = 12306;
constexpr int IDC_APB_TOP_TYPE = 12307;
constexpr int IDC_APB_TOP_SPACING = 12308;
constexpr int IDC_APB_BOTTOM_SIDE = 12309;
constexpr int IDC_APB_BOT_TYPE = 12310;
constexpr int IDC_APB_BOT_SPACING = 12311;
constexpr int IDC_APB_GRID = 12312;
constexpr int IDC_APB_NEAR = 12313;

// The press report dialog and its controls.
constexpr UINT IDD_PRESS_REPORT = 12204;
constexpr int IDC_PRESS_EVERY = 12321;
constexpr int IDC_PRESS_ONLY = 12322;
constexpr int IDC_PRESS_IGNORE_ZERO = 12323;
constexpr int IDC_PRESS_COMPARE = 12324;
constexpr int IDC_PRESS_VALUE = 12325;
constexpr int IDC_PRESS_GRID = 12326;

// The twisted-pair holes dialog and its controls.
constexpr UINT IDD_TWISTED_PAIR = 12205;
constexpr int IDC_TWP_TYPE = 12331;
constexpr int IDC_TWP_DISTANCE = 12332;
constexpr int IDC_TWP_ALL = 12333;
constexpr int IDC_TWP_BY_NETS = 12334;
constexpr int IDC_TWP_BY_NAILS = 12335;
constexpr int IDC_TWP_PER_N = 12336;
constexpr int IDC_TWP_NETS = 12337;
constexpr int IDC_TWP_NAILS = 12338;
constexpr int IDC_TWP_N = 12339;
constexpr int IDC_TWP_ADDED = 12340;
constexpr int IDC_TWP_ADDED_BROWSE = 12341;
constexpr int IDC_TWP_NOT_ADDED = 12342;
constexpr int IDC_TWP_NOT_ADDED_BROWSE = 12343;
constexpr int IDC_TWP_ALL_NAILS = 12344;
constexpr int IDC_TWP_ALL_NAILS_BROWSE = 12345;

// The probe edit tools: their strings, the "Change probes" and "Move probe" dialogs, their
// controls and the move buttons' bitmaps.
constexpr UINT IDS_NAILSMITH_CHANGE_PROBE_CMD = 31000;
constexpr UINT IDS_NAILSMITH_FAIL_TO_CHANGE = 31001;
constexpr UINT IDS_NAILSMITH_NO_CORRESPONDING = 31002;
constexpr UINT IDS_NAILSMITH_SMALL_SPACING = 31003;
constexpr UINT IDS_NAILSMITH_UNPROBED = 31004;
constexpr UINT IDS_NAILSMITH_MOVE_PROBE_CMD = 31005;
constexpr UINT IDS_NAILSMITH_MOVE_PROBE_KEYS = 31006;
constexpr UINT IDS_NAILSMITH_BAK_SIGN_CMD = 31007;
constexpr UINT IDS_NAILSMITH_DELETE_SIGN_CMD = 31008;
constexpr UINT IDS_NAILSMITH_DELETE_PROBE_CMD = 31009;
constexpr UINT IDS_NAILSMITH_FAIL_TO_MOVE = 31010;
constexpr UINT IDS_NAILSMITH_COL_NAME = 31011;  ///< the columns Name, Count, Type, Shape in order
constexpr UINT IDS_NAILSMITH_COL_COUNT = 31012;
constexpr UINT IDS_NAILSMITH_COL_TYPE = 31013;
constexpr UINT IDS_NAILSMITH_COL_SHAPE = 31014;
constexpr UINT IDS_NAILSMITH_MOVE_TIP_FIRST = 31015;  ///< nine tooltips, in the order of the directions
constexpr UINT IDD_CHANGE_PROBES = 31050;
constexpr UINT IDD_MOVE_PROBE = 31051;
constexpr int IDC_CHANGE_LIST = 31060;
constexpr int IDC_CHANGE_BY_PROBE = 31061;  ///< radio buttons Probe, Shape, Size in a row
constexpr int IDC_CHANGE_BY_SHAPE = 31062;
constexpr int IDC_CHANGE_BY_SIZE = 31063;
constexpr int IDC_CHANGE_PROBE_LIST = 31064;  ///< their lists in the same order
constexpr int IDC_CHANGE_SHAPE_LIST = 31065;
constexpr int IDC_CHANGE_SIZE_LIST = 31066;
constexpr int IDC_CHANGE_DIFFERENT = 31067;
constexpr int IDC_MOVE_STEP = 31070;
constexpr int IDC_MOVE_FIRST = 31071;             ///< nine buttons, in the order of the directions
constexpr UINT IDB_NAILSMITH_MOVE_FIRST = 31090;  ///< nine bitmaps, in the order of the directions

/// The templates, bitmaps and strings of the probe edit tools.
std::vector<vx::ResourceEntry> ProbeEditResources();
/// The strings of the probe edit tools.
std::vector<vx::StringEntry> ProbeEditStrings();

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& NailsmithResources();
/// One of the library's strings in the thread's language.
CString NailsmithString(UINT nId);

// The probe database and fixture setting editors, the "Made in" and "Nail type" dialogs, the
// around-hole and special-hole dialogs: templates, controls, bitmaps and strings.
constexpr UINT IDD_PROBE_DB = 31800;
constexpr UINT IDD_FIXTURE_SETTING = 31801;
constexpr UINT IDD_MADE_IN = 31802;
constexpr UINT IDD_NAIL_TYPE = 31803;
constexpr UINT IDD_AROUND_DRL = 31804;
constexpr UINT IDD_SPECIAL_DRL = 31805;
constexpr UINT IDB_NAILSMITH_NEW = 31806;
constexpr UINT IDB_NAILSMITH_DELETE = 31807;
constexpr UINT IDB_NAILSMITH_LOAD = 31808;
constexpr UINT IDB_NAILSMITH_SAVE = 31809;
constexpr int IDC_PDB_KIND = 31810;
constexpr int IDC_PDB_THRESHOLD = 31811;
constexpr int IDC_PDB_MADE_IN = 31812;
constexpr int IDC_PDB_NAIL_TYPE = 31813;
constexpr int IDC_PDB_NEW = 31814;         ///< New, Delete, Up, Down, Load, Save in a row
constexpr int IDC_PDB_GRID_FIRST = 31820;  ///< one grid per probe kind, in kind order
constexpr int IDC_PDB_LOAD_DEFAULTS = 31824;
constexpr int IDC_PDB_SAVE_DEFAULTS = 31825;
constexpr int IDC_PDB_TOP_FIXTURE = 31826;
constexpr int IDC_PDB_BOTTOM_FIXTURE = 31827;
constexpr int IDC_FIX_GRID = 31830;
constexpr int IDC_FIX_SHOWN = 31831;
constexpr int IDC_FIX_WIDTH = 31832;
constexpr int IDC_FIX_HEIGHT = 31833;
constexpr int IDC_FIX_NEW = 31834;  ///< New, Delete, Up, Down, Load, Save in a row
constexpr int IDC_MADE_IN_LIST = 31840;
constexpr int IDC_NAIL_TYPE_GRID = 31841;
constexpr int IDC_DRL_NAME = 31842;
constexpr int IDC_DRL_INPUT = 31843;
constexpr int IDC_DRL_PREVIEW = 31844;
constexpr int IDC_DRL_LIST = 31845;
constexpr int IDC_DRL_CLEAR = 31846;
constexpr int IDC_DRL_COLOR = 31847;
constexpr int IDC_DRL_FRAME_LEFT = 31820;       ///< left, right, top, bottom; in the special-hole dialog only
constexpr int IDC_DRL_GRID = 31838;             ///< in the special-hole dialog only
constexpr UINT IDS_NAILSMITH_COL_SIZE = 31850;  ///< the probe database grid's headers in order
constexpr UINT IDS_NAILSMITH_COL_SHOW_SIZE = 31851;
constexpr UINT IDS_NAILSMITH_COL_PROBE_PROBE = 31852;
constexpr UINT IDS_NAILSMITH_COL_PROBE_BOARD = 31853;
constexpr UINT IDS_NAILSMITH_COL_PART_LOW = 31854;
constexpr UINT IDS_NAILSMITH_COL_PART_HIGH = 31855;
constexpr UINT IDS_NAILSMITH_COL_COLOR = 31856;
constexpr UINT IDS_NAILSMITH_COL_MADE_IN = 31857;
constexpr UINT IDS_NAILSMITH_COL_PAD_USAGE = 31858;
constexpr UINT IDS_NAILSMITH_COL_IN_USE = 31859;
constexpr UINT IDS_NAILSMITH_COL_MIN_PAD = 31860;
constexpr UINT IDS_NAILSMITH_COL_MAX_PAD = 31861;
constexpr UINT IDS_NAILSMITH_COL_MIN_HOLE = 31862;
constexpr UINT IDS_NAILSMITH_COL_MAX_HOLE = 31863;
constexpr UINT IDS_NAILSMITH_COL_SPECIAL = 31864;
constexpr UINT IDS_NAILSMITH_COL_JOIN_MAP = 31865;
constexpr UINT IDS_NAILSMITH_COL_CONNECT = 31866;
constexpr UINT IDS_NAILSMITH_COL_TOP_SIZE = 31867;
constexpr UINT IDS_NAILSMITH_COL_PRESS = 31868;
constexpr UINT IDS_NAILSMITH_COL_CANNULA = 31869;
constexpr UINT IDS_NAILSMITH_COL_TOP_PREFIX = 31870;
constexpr UINT IDS_NAILSMITH_COL_BOT_PREFIX = 31871;
constexpr UINT IDS_NAILSMITH_COL_TOOL = 31872;
constexpr UINT IDS_NAILSMITH_NO = 31873;
constexpr UINT IDS_NAILSMITH_YES = 31874;
constexpr UINT IDS_NAILSMITH_TIP_NEW = 31875;
constexpr UINT IDS_NAILSMITH_TIP_DELETE = 31876;
constexpr UINT IDS_NAILSMITH_TIP_LOAD = 31877;
constexpr UINT IDS_NAILSMITH_TIP_SAVE = 31878;
constexpr UINT IDS_NAILSMITH_PROBE_FILES = 31879;
constexpr UINT IDS_NAILSMITH_FIXTURE_FILES = 31880;
constexpr UINT IDS_NAILSMITH_FAIL_LOAD_SETTING = 31881;
constexpr UINT IDS_NAILSMITH_FAIL_SAVE_SETTING = 31882;
constexpr UINT IDS_NAILSMITH_FAIL_CREATE_DIR = 31883;
constexpr UINT IDS_NAILSMITH_SAVE_TO_SYSTEM = 31884;
constexpr UINT IDS_NAILSMITH_LOAD_FROM_SYSTEM = 31885;
constexpr UINT IDS_NAILSMITH_FAIL_TO_SAVE = 31886;
constexpr UINT IDS_NAILSMITH_COL_SUFFIX = 31887;
constexpr UINT IDS_NAILSMITH_COL_AROUND = 31888;
constexpr UINT IDS_NAILSMITH_BAD_CELL = 31889;
constexpr UINT IDS_NAILSMITH_PROBE_DB_CMD = 31890;
constexpr UINT IDS_NAILSMITH_TOOL_NO_BAD = 31891;
constexpr UINT IDS_NAILSMITH_NO_FIXTURE_AROUND = 31892;
constexpr UINT IDS_NAILSMITH_UNKNOWN_ERROR = 31893;
constexpr UINT IDS_NAILSMITH_DRILL_FILTER = 31894;
constexpr UINT IDS_NAILSMITH_COL_DRL_COUNT = 31895;
constexpr UINT IDS_NAILSMITH_ADJUST_AROUND_CMD = 31896;
constexpr UINT IDS_NAILSMITH_FIX_AROUND_NEXT_CMD = 31897;

/// The templates, bitmaps and strings of the probe database and fixture editors.
std::vector<vx::ResourceEntry> ProbeDBResources();
std::vector<vx::StringEntry> ProbeDBStrings();
constexpr UINT IDS_NAILSMITH_AUTOMATIC = 31898;
constexpr UINT IDS_NAILSMITH_OTHER_COLOR = 31899;

// The map style dialog and the probes-to-drills dialog.
constexpr UINT IDD_MAP_SHAPE_COLOR = 33400;
constexpr int IDC_MSC_LIST = 33401;
constexpr int IDC_MSC_SHAPE = 33402;
constexpr int IDC_MSC_COLOR = 33403;

/// The templates and strings of the map style and probes-to-drills dialogs.
std::vector<vx::ResourceEntry> DrillMapResources();
std::vector<vx::StringEntry> DrillMapStrings();
constexpr UINT IDD_CREATE_DRL_FROM_PROBE = 33410;
constexpr int IDC_CDP_TOP_LIST = 33411;
constexpr int IDC_CDP_BOTTOM_LIST = 33412;
constexpr int IDC_CDP_MIX_BAK = 33413;  ///< the check boxes in the order of the dialog's fields
constexpr int IDC_CDP_CREATE_AROUND = 33414;
constexpr int IDC_CDP_MIX_AROUND = 33415;
constexpr int IDC_CDP_BIG_HOLE = 33416;
constexpr int IDC_CDP_COPY_TOOL_INFO = 33417;
constexpr int IDC_CDP_COPY_TOOL_INDEX = 33418;
constexpr int IDC_CDP_BAK_TO_OTHER = 33419;
constexpr int IDC_CDP_SMD_DETACH = 33420;
constexpr int IDC_CDP_THRESHOLD = 33421;
constexpr int IDC_CDP_CIRCLE_TOOL = 33422;
constexpr int IDC_CDP_TOOL_TABLE = 33423;
constexpr UINT IDS_NAILSMITH_CHECK_PROBE = 33430;
constexpr UINT IDS_NAILSMITH_PROBE_LINE = 33431;
constexpr UINT IDS_NAILSMITH_SIDES_NOT_PROBED = 33432;
constexpr UINT IDS_NAILSMITH_MISSING_TOOLS = 33433;
