// The ICT command host's resource ids and its resource module: the string table and the dialog
// templates in English, simplified and traditional Chinese.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

// Rows of the visibility and editability lists.
constexpr UINT IDS_COMPONENT = 47;
constexpr UINT IDS_GUIDE_PIN = 49;
constexpr UINT IDS_ASSISTANT_HOLE = 50;
constexpr UINT IDS_TEST_PROBE = 51;
constexpr UINT IDS_MAP_LINE = 52;
constexpr UINT IDS_BACKUP_TP = 70;
constexpr UINT IDS_PROBE = 83;
constexpr UINT IDS_BACKUP_PROBE = 172;
constexpr UINT IDS_GRID = 173;
constexpr UINT IDS_FIXTURE_HOLES = 174;
constexpr UINT IDS_PRESS_BAR_SPACE = 176;
constexpr UINT IDS_PROBE_SPACE = 207;

// "Show" of the wiring-map view.
constexpr UINT IDD_MAP_SHOW = 10064;
constexpr int IDC_MAP_TEST_NAIL = 10310;
constexpr int IDC_MAP_TEST_LINE = 10311;
constexpr int IDC_MAP_PRESS_NAIL = 10314;
constexpr int IDC_MAP_PRESS_LINE = 10315;
constexpr int IDC_MAP_TRANS_NAIL = 10316;
constexpr int IDC_MAP_TRANS_LINE = 10317;
constexpr int IDC_MAP_ASSIST_LIST = 10318;
constexpr int IDC_NAIL_TEXT = 10319;
constexpr int IDC_MAP_SECOND_LINE = 10320;
constexpr int IDC_MAP_SW_NAIL = 10321;
constexpr int IDC_MAP_SW_LINE = 10322;
constexpr int IDC_MAP_TJET_NAIL = 10323;
constexpr int IDC_MAP_TJET_LINE = 10324;
constexpr int IDC_MAP_SHOW_RANGE = 10342;
constexpr int IDC_MAP_RANGE_FROM = 10343;
constexpr int IDC_MAP_RANGE_TO = 10344;
constexpr int IDC_MAP_PRESS_SPACE = 10350;
constexpr int IDC_MAP_PRESS_EXTRA = 10355;
constexpr int IDC_MAP_PRESS_EXTRA_DIST = 10356;
constexpr int IDC_MAP_EC_NAIL = 10357;
constexpr int IDC_MAP_EC_LINE = 10358;
constexpr int IDC_MAP_LINE_EDITABLE = 10376;
constexpr int IDC_MAP_TEXT_EDITABLE = 10377;
constexpr int IDC_MAP_ASSIST_LINK = 10456;
constexpr int IDC_MAP_RANGE_COMBO = 10465;
constexpr int IDC_GUIDE_PIN = 10116;
constexpr int IDC_BACKUP_TP = 10213;

// "Show" of the viewer.
constexpr UINT IDD_VIEW_SHOW = 10078;
constexpr int IDC_VIEW_ASSIST_PIN = 10117;
constexpr int IDC_VIEW_COMPONENT = 10126;
constexpr int IDC_VIEW_PROBE = 10130;
constexpr int IDC_VIEW_LINE = 10406;
constexpr int IDC_VIEW_PAD = 10408;
constexpr int IDC_VIEW_PROBE_SPACE = 10413;
constexpr int IDC_VIEW_PRESS_EXTRA = 10415;
constexpr int IDC_VIEW_SECOND_TP = 10417;
constexpr int IDC_VIEW_MAP = 10420;
constexpr int IDC_VIEW_MAP_LINE = 10421;
constexpr int IDC_VIEW_GRAPHIC = 10423;
constexpr int IDC_VIEW_SMD_PROBE = 10428;
constexpr int IDC_VIEW_HOLE_PROBE = 10429;
constexpr int IDC_VIEW_PRESS_BAR = 10432;
constexpr int IDC_VIEW_SW_PROBE = 10433;
constexpr int IDC_VIEW_EC_PROBE = 10434;
constexpr int IDC_VIEW_TRANS_PROBE = 10435;
constexpr int IDC_VIEW_OTHER = 10436;

constexpr UINT IDS_FAIL_TO_OPEN_FILE = 1;  // a file cannot be opened, read or written

// The design-rule check.
constexpr UINT IDS_TP_NO_NET = 13;
constexpr UINT IDS_TP_NO_NAIL = 14;
constexpr UINT IDS_TWO_NAILS_IN_NET = 15;
constexpr UINT IDS_PART_NAME_EMPTY = 16;
constexpr UINT IDS_PIN_NO_PAD = 17;
constexpr UINT IDS_PART_NO_BOM = 18;
constexpr UINT IDS_DRC = 19;
constexpr UINT IDS_ERROR_COUNT = 20;
constexpr UINT IDS_PIN_LACK = 21;
constexpr UINT IDS_PIN_NO_NET = 38;
constexpr UINT IDS_PIN_NO_NAIL = 39;
constexpr UINT IDS_PART_NAME_SAME = 41;
constexpr UINT IDS_PIN_NOT_ON_SIDE = 93;
constexpr UINT IDS_PART_HEIGHT_ZERO = 170;
constexpr UINT IDS_DRC_DOING = 9500;  // busy text of the check
constexpr UINT IDS_OK = 9501;         // summary of a check without findings

// The "Other information" rows of the ICT query.
constexpr UINT IDS_NAIL_NO = 32;
constexpr UINT IDS_PROBE_COUNT = 33;
constexpr UINT IDS_TP_TYPE = 66;
constexpr UINT IDS_TP_FIRST = 67;
constexpr UINT IDS_TP_SECOND = 68;
constexpr UINT IDS_TP_ASSISTANT = 69;
constexpr UINT IDS_TP_BACKUP = IDS_BACKUP_TP;
constexpr UINT IDS_PIN_CONNECTS = 104;
constexpr UINT IDS_OTHER_INFORMATION = 9502;

// The view-information files.
constexpr UINT IDS_VIEW_FILE_FILTER = 9503;

// The "DRC" dialog.
constexpr UINT IDD_DRC_CHECK = 10014;
constexpr int IDC_DRC_FOOT_NAIL = 10071;
constexpr int IDC_DRC_PART_BOM = 10072;
constexpr int IDC_DRC_ALL_PARTS = 10073;
constexpr int IDC_DRC_SOME_PARTS = 10074;
constexpr int IDC_DRC_CLASSES = 10107;
constexpr int IDC_DRC_UNIQUE_NAME = 10228;
constexpr int IDC_DRC_HEIGHT = 10229;
constexpr int IDC_DRC_TOP = 10045;
constexpr int IDC_DRC_BOTTOM = 10050;

// The CAD design import and the ICT image import.
constexpr UINT IDS_DONE = 23;
constexpr UINT IDS_PIN_NO_PAD_ADDED = 63;
constexpr UINT IDS_PIN_NO_INVALID = 64;
constexpr UINT IDS_PART_NO_PIN_ADDED = 65;
constexpr UINT IDS_PIN_NO_ERR = 106;
constexpr UINT IDS_NO_NET_ON_PIN = 146;
constexpr UINT IDS_SET_PIN_NET = 158;
constexpr UINT IDS_MERGE_SILKSCREEN = 189;
constexpr UINT IDS_INPUT = 201;
constexpr UINT IDS_DOUBLE_SIDE_PARTS = 219;
constexpr UINT IDS_IMPORT_FAILED = 9504;    // last line of an import that failed
constexpr UINT IDS_IMPORT_STOPPED = 9505;   // last line of an import the user stopped
constexpr UINT IDS_PIN_NO_LAYER = 9506;     // a pin with neither pad nor layer for one
constexpr UINT IDS_NETS_SHARE_NAME = 9507;  // "%s" the nets as spelled with their numbers, "%s" the name

// The test-point selection.
constexpr UINT IDS_SELECT_TP_DOING = 9560;    // busy text and heading of a run
constexpr UINT IDS_FAIL_LOAD_SETTING = 9561;  // the default rule file could not be read
constexpr UINT IDS_INITIALIZE_PAD = 9562;
constexpr UINT IDS_INITIALIZE_PROBE = 9563;
constexpr UINT IDS_FORCE_FAILED = 9564;         // a force-select name that names no pin
constexpr UINT IDS_FOUR_WIRE_FAILED = 9565;     // a four-wire name that names no pin
constexpr UINT IDS_CANNOT_ASSIGN_PROBE = 9566;  // a forced candidate no probe fits
constexpr UINT IDS_SMD_OFFSET_INVALID = 9567;   // the rule set's SMD offset table is not usable
constexpr UINT IDS_BEGIN_SELECT = 9568;
constexpr UINT IDS_FIRST_SELECT = 9569;
constexpr UINT IDS_OPTIMIZE = 9570;
constexpr UINT IDS_SET_TEST_POINT = 9571;
constexpr UINT IDS_DOWN_SIZE_PROBE = 9572;       // title of the down-size passes and the enlargement
constexpr UINT IDS_ADJUST_POSITION = 9573;       // title of the other passes
constexpr UINT IDS_REMOVE_FOR_NO_ACCESS = 9574;  // a test point given up, with the ones in its way
constexpr UINT IDS_TP_COUNT_LESS = 9576;         // "%d,%d": wanted and selected test points
constexpr UINT IDS_FOUR_WIRE_PROBE_LESS = 9577;  // "%s": a four-wire pin of a short net
constexpr UINT IDS_FOUR_WIRE_REPORT_ASK = 9578;  // "%d": nets without their four-wire probes
constexpr UINT IDS_TEXT_FILE_FILTER = 9579;

// The probe assignment, the test-point edit tools and the commands that add and clear test points.
constexpr UINT IDD_ASSIGN_PROBE = 14027;
constexpr int IDC_AP_TOP = 14082;
constexpr int IDC_AP_BOTTOM = 14083;
constexpr int IDC_AP_DIP_BY_BOM = 10191;
constexpr int IDC_AP_NOT_USE_PROBES = 10206;
constexpr int IDC_AP_PROBE_TYPES = 10207;
constexpr int IDC_AP_NAIL_ACCESS = 10095;
constexpr int IDC_AP_BACKUP_DIP = 10293;
constexpr UINT IDD_CHANGE_TEST_TYPE = 10072;
constexpr int IDC_CTT_OLD_SECOND = 10039;  // the old kind's radios, then the new kind's
constexpr int IDC_CTT_OLD_ASSISTANT = 10040;
constexpr int IDC_CTT_OLD_BACKUP = 10041;
constexpr int IDC_CTT_NEW_SECOND = 10042;
constexpr int IDC_CTT_NEW_ASSISTANT = 10043;
constexpr int IDC_CTT_NEW_BACKUP = 10044;
constexpr UINT IDD_ADD_TESTS = 10081;
constexpr int IDC_ADD_TESTS_PARTS = 10467;
constexpr UINT IDS_ASSIGN_PROBE_DOING = 31400;  // busy text
constexpr UINT IDS_ASSIGN_PROBE_HEADING = 31401;
constexpr UINT IDS_NO_SPACE_COLLISION = 31402;
constexpr UINT IDS_NO_SIDE_CHOSEN = 31403;
constexpr UINT IDS_ADD_TEST_POINT = 31404;
constexpr UINT IDS_DELETE_TEST_POINT = 31405;
constexpr UINT IDS_CHANGE_TEST_TYPE = 31406;
constexpr UINT IDS_UNMASK_PAD_ASK = 31407;
constexpr UINT IDS_DELETE_TP_ASK = 31408;  // "%d": the number of pads
constexpr UINT IDS_FOUND_NO_COMPONENT = 31409;
constexpr UINT IDS_CLEAR_ALL_TP_ASK = 31410;

const CResourceModule& FixturedeskResources();
/// One string of the table in the thread's language.
CString FixturedeskString(UINT nId);

// The test-file, CAD XY and document-information imports.
constexpr UINT IDS_FAILURE = 6;
constexpr UINT IDS_INPUT_TEST_DOING = 9540;    // busy text of the test-file import
constexpr UINT IDS_INPUT_TEST_START = 9541;    // first output line of a run
constexpr UINT IDS_COMPONENT_NO_ANGLE = 9542;  // "%s": the part name
constexpr UINT IDS_COMPONENT_NO_PIN = 9543;    // "%s": the part name
constexpr UINT IDS_SOME_COMPONENT_NO_PIN = 9544;
constexpr UINT IDS_TEST_FILE_FILTER = 9545;
constexpr UINT IDS_TEST_FILE_UNREAD = 9546;         // "%s": the path; output line and box line
constexpr UINT IDS_TEST_FILES_UNREAD = 9547;        // heading of the closing box
constexpr UINT IDS_SHORT_ROWS_SKIPPED = 9548;       // "%s" the file, "%d" the rows
constexpr UINT IDS_COORDINATE_OUT_OF_RANGE = 9549;  // "%s": the value
constexpr UINT IDS_CADXY_TITLE = 9550;
constexpr UINT IDS_CADXY_FILTER = 9551;
constexpr UINT IDS_ADD_SORT_LINE = 9552;
constexpr UINT IDS_NO_DATA = 9553;
constexpr UINT IDS_CADXY_MISSING_FIELD = 9554;  // "%s": the column name; an error-list line
constexpr UINT IDS_DOC_INFO_FILTER = 9555;
constexpr UINT IDS_FIELD_NOT_NUMBER = 9556;    // "%s" the column, "%s" the scanner's reason
constexpr UINT IDS_CADXY_MAY_BE_CUT = 9596;    // "%s": the end line a position file lacks
constexpr UINT IDS_LIST_NO_HEADER = 9557;      // "%s": the word the header line begins with
constexpr UINT IDS_TEST_FILES_APPLIED = 9558;  // "%s": the paths; a closing output line
constexpr UINT IDS_TEST_FILES_REFUSED = 9559;  // "%s": the paths; a closing output line

// "Input Test File".
constexpr UINT IDD_INPUT_TEST = 10029;
constexpr int IDC_INPUT_NAILS_PATH = 10119;
constexpr int IDC_INPUT_PARTS_PATH = 10120;
constexpr int IDC_INPUT_PINS_PATH = 10121;
constexpr int IDC_INPUT_NAILS_BROWSE = 10122;
constexpr int IDC_INPUT_PARTS_BROWSE = 10123;
constexpr int IDC_INPUT_PINS_BROWSE = 10124;
constexpr int IDC_INPUT_READ_NAILS = 10125;
constexpr int IDC_INPUT_READ_PARTS = 10126;
constexpr int IDC_INPUT_INCH = 10157;
constexpr int IDC_INPUT_MM = 10158;

// "Font" of the CAD XY import.
constexpr UINT IDD_FONT_SIZE = 10011;
constexpr int IDC_FONT_SIZE = 10064;

/// The dialog templates of the three imports above, in the three languages.
std::span<const vx::ResourceEntry> TestImportDialogResources();

// The test-point name import.
constexpr UINT IDS_TPNAME_TITLE = 9700;
constexpr UINT IDS_TPNAME_FILTER = 9701;
constexpr UINT IDS_TPNAME_DOING = 9702;
constexpr UINT IDS_TPNAME_ERROR_ROW = 9703;
constexpr UINT IDS_TPNAME_LINE_TOO_LONG = 9704;
constexpr UINT IDS_TPNAME_OUT_OF_RANGE = 9705;  // after the entry's name; an output line
constexpr UINT IDD_INPUT_TP_NAME = 10060;
constexpr int IDC_TPNAME_RADIUS = 10292;
constexpr int IDC_TPNAME_OFFSET_X = 3006;
constexpr int IDC_TPNAME_OFFSET_Y = 3007;
constexpr int IDC_TPNAME_TIP_SETTING = 11021;

/// "Input TestPoint Name" in the three languages.
std::span<const vx::ResourceEntry> TpNameDialogResources();

// The test-point rule dialogs, the testability report and the untested-net browser.
constexpr UINT IDD_SELECT_ITEM = 10066;
constexpr int IDC_ITEM_LEVEL = 10092;
constexpr int IDC_ITEM_LAYER = 14047;
constexpr int IDC_ITEM_HOLE = 14028;
constexpr int IDC_ITEM_HOLE_MIN = 10445;
constexpr int IDC_ITEM_HOLE_MAX = 10446;
constexpr int IDC_ITEM_PAD_MIN = 14053;
constexpr int IDC_ITEM_PAD_MAX = 14054;
constexpr int IDC_ITEM_SHAPE = 14049;
constexpr int IDC_ITEM_ON_PART_PIN = 14050;
constexpr int IDC_ITEM_SMD_PIN_NET = 10298;
constexpr int IDC_ITEM_ALL_PARTS = 10085;
constexpr int IDC_ITEM_BY_CLASS = 10080;
constexpr int IDC_ITEM_THE_ONE = 10082;
constexpr int IDC_ITEM_BY_PACKAGE = 10086;
constexpr int IDC_ITEM_CLASS_LIST = 10081;
constexpr int IDC_ITEM_PART_LIST = 10083;
constexpr int IDC_ITEM_PACKAGE_LIST = 10088;
constexpr int IDC_ITEM_TP_ATTRIBUTE = 10214;
constexpr int IDC_ITEM_BACKUP = 10090;
constexpr int IDC_ITEM_NOT_FIRST = 10451;
constexpr int IDC_ITEM_SET_NAIL_TYPE = 10091;
constexpr int IDC_ITEM_NAIL_TYPES = 10349;

constexpr UINT IDD_ADVANCED_OPTION = 10044;
constexpr int IDC_ADV_SOLDER_MASK = 10089;
constexpr int IDC_ADV_COUNT_PER_NET = 10309;
constexpr int IDC_ADV_LIMIT_BACKUP = 10448;
constexpr int IDC_ADV_BACKUP_LIMIT = 10449;
constexpr int IDC_ADV_BY_SIZE = 10204;
constexpr int IDC_ADV_BY_LEVEL = 10205;
constexpr int IDC_ADV_LEVEL = 10210;
constexpr int IDC_ADV_NAIL_ACCESS = 10095;
constexpr int IDC_ADV_BACKUP_DIP = 10293;
constexpr int IDC_ADV_ALL_TP_ATTRIBUTE = 10093;
constexpr int IDC_ADV_NC_PIN = 10094;
constexpr int IDC_ADV_TWO_NAILS_SMD = 10348;
constexpr int IDC_ADV_SAME_SIDE = 10365;
constexpr int IDC_ADV_NET_WITHOUT_PART = 10373;
constexpr int IDC_ADV_VIA_MASK = 10369;
constexpr int IDC_ADV_VIA_MASK_MIN = 10370;
constexpr int IDC_ADV_DIP_BY_BOM = 10191;
constexpr int IDC_ADV_NOT_USE_PROBES = 10206;
constexpr int IDC_ADV_PROBE_TYPES = 10207;
constexpr int IDC_ADV_SMD_OFFSET = 10452;
constexpr int IDC_ADV_SMD_OFFSET_TEXT = 10035;

constexpr UINT IDD_SELECT_TEST_PT = 14016;
constexpr int IDC_STP_TITLE = 14000;
constexpr int IDC_STP_NO_DCODE = 10159;
constexpr int IDC_STP_TOP_DCODES = 10160;
constexpr int IDC_STP_BOT_DCODES = 10161;
constexpr int IDC_STP_SECOND_TIME = 10289;
constexpr int IDC_STP_NET_GRID = 14057;
constexpr int IDC_STP_RULE_LIST = 14056;
constexpr int IDC_STP_FOUR_WIRE = 10212;
constexpr int IDC_STP_FOUR_WIRE_PINS = 10213;
constexpr int IDC_STP_FORCE_PIN = 10208;
constexpr int IDC_STP_FORCE_TAB = 10442;
constexpr int IDC_STP_FORCE_OTHER = 10443;
constexpr int IDC_STP_FORCE_SAME = 10444;
constexpr int IDC_STP_FORCE_BOTH = 10445;
constexpr int IDC_STP_ADVANCED = 10211;
constexpr int IDC_STP_SAVE = 14066;
constexpr int IDC_STP_LOAD = 14067;
constexpr int IDC_STP_GRID_INSERT = 10077;
constexpr int IDC_STP_GRID_DELETE = 10078;
constexpr int IDC_STP_ADD = 14053;
constexpr int IDC_STP_EDIT = 10000;
constexpr int IDC_STP_LOAD_FILE = 14063;
constexpr int IDC_STP_SAVE_AS = 14064;

constexpr UINT IDD_TEST_PT_REPORT = 10001;
constexpr int IDC_REPORT_ALL_UNIT = 10032;
constexpr int IDC_REPORT_TP_GRID = 10149;
constexpr int IDC_REPORT_NET_GRID = 10150;
constexpr int IDC_REPORT_TP_LABEL = 10163;
constexpr int IDC_REPORT_NET_LABEL = 10164;
constexpr int IDC_REPORT_BROWSE = 14020;
constexpr int IDC_REPORT_SAVE_AS = 1095;

// Strings of the rule dialogs.
constexpr UINT IDS_RULE_VALUE_INVALID = 30600;
constexpr UINT IDS_PROBE_TYPE_INCORRECT = 30601;
constexpr UINT IDS_NET_COUNT_INVALID = 30602;
constexpr UINT IDS_DCODE_INVALID = 30603;
constexpr UINT IDS_FORCE_PIN_INCORRECT = 30604;
constexpr UINT IDS_FOUR_WIRE_INCORRECT = 30605;
constexpr UINT IDS_FAIL_CREATE_DIRECTORY = 30606;
constexpr UINT IDS_FAIL_SAVE_SETTING = 30607;
constexpr UINT IDS_RULE_FILE_FILTER = 30608;
constexpr UINT IDS_GRID_INSERT = 30609;
constexpr UINT IDS_GRID_DELETE = 30610;
constexpr UINT IDS_RULE_ADD = 30611;
constexpr UINT IDS_RULE_EDIT = 30612;
constexpr UINT IDS_RULE_LOAD_FILE = 30613;
constexpr UINT IDS_RULE_SAVE_AS = 30614;
constexpr UINT IDS_NET_NAME = 30615;
constexpr UINT IDS_NET_TP_COUNT = 30616;
constexpr UINT IDS_TAB_OTHER_SIDE = 30617;
constexpr UINT IDS_TAB_THE_SIDE = 30618;
constexpr UINT IDS_BOTH_SIDE = 30619;
constexpr UINT IDS_TOP_SIDE = 30620;
constexpr UINT IDS_BOTTOM_SIDE = 30621;
constexpr UINT IDS_NOT_DRILL = 30622;
constexpr UINT IDS_DRILL = 30623;
constexpr UINT IDS_DRILL_AND_NOT = 30624;
constexpr UINT IDS_HOLE_DIAMETER = 30625;  // "%s - %s": the two lengths
constexpr UINT IDS_PAD_SIZE = 30626;       // "%s - %s": the two lengths
constexpr UINT IDS_ON_PART_PIN = 30627;
constexpr UINT IDS_NET_ON_PART_PIN = 30628;
constexpr UINT IDS_COMPONENT_CLASS = 30629;
constexpr UINT IDS_COMPONENT_NAME = 30630;
constexpr UINT IDS_COMPONENT_DESCRIPTION = 30631;
constexpr UINT IDS_NOT_ON_PART_PIN = 30632;
constexpr UINT IDS_SHAPE_ROUND = 30633;
constexpr UINT IDS_SHAPE_RECTANGLE = 30634;
constexpr UINT IDS_SHAPE_BOTH = 30635;
constexpr UINT IDS_BACKUP_TP_ONLY = 30636;
constexpr UINT IDS_CHOICE_TOP = 30637;  // the choices of "Layer:" and "Hole:" in "Select item"
constexpr UINT IDS_CHOICE_BOTTOM = 30638;
constexpr UINT IDS_CHOICE_BOTH = 30639;
constexpr UINT IDS_CHOICE_NO_HOLE = 30666;
constexpr UINT IDS_CHOICE_HOLE = 30667;
constexpr UINT IDS_CHOICE_HOLE_BOTH = 30668;
// Strings of the testability report and the untested-net browser.
constexpr UINT IDS_REPORT_TOTAL = 30640;
constexpr UINT IDS_REPORT_ON_VIA = 30641;
constexpr UINT IDS_REPORT_NO_PART_PIN = 30642;
constexpr UINT IDS_REPORT_SMD_NC_PIN = 30643;
constexpr UINT IDS_REPORT_NET_ROW1 = 30644;  // the ten row labels of the net grid, in order
constexpr UINT IDS_REPORT_NET_COUNT = 30654;
constexpr UINT IDS_REPORT_PERCENT = 30655;
constexpr UINT IDS_BROWSE_BRACKET_ONLY = 30656;
constexpr UINT IDS_REPORT_FONT = 30657;
constexpr UINT IDS_REPORT_HEADING_FONT = 30658;
constexpr UINT IDS_HTML_FILE_FILTER = 30659;
constexpr UINT IDS_REPORT_TIME = 30660;  // "%d:%d:%d"
constexpr UINT IDS_REPORT_DATE = 30661;  // "%d/%d/%d"
constexpr UINT IDS_REPORT_JOB = 30662;
constexpr UINT IDS_NO_INACCESSIBLE_NET = 30663;
constexpr UINT IDS_REPORT_MAKER = 30664;
// Strings of the BOM import.
constexpr UINT IDS_INPUT_BOM = 4;
constexpr UINT IDS_BOM_COL_NAME = 10;
constexpr UINT IDS_BOM_COL_DESCRIPTION = 36;
constexpr UINT IDS_BOM_UNIT_INCORRECT = 46;
constexpr UINT IDS_BOM_FOUND_NO_COMPONENT = 134;
constexpr UINT IDS_BOM_COL_SERIAL = 151;
constexpr UINT IDS_BOM_COL_HEIGHT = 152;
constexpr UINT IDS_BOM_COL_SKIP = 153;
constexpr UINT IDS_BOM_COL_CLASS = 217;
constexpr UINT IDS_BOM_HEIGHT_REFUSED = 32900;  // "%s": the scanner's reason; the row is refused

// The small images of the rule list's and the net grid's buttons.
constexpr UINT IDB_RULE_ADD = 30690;
constexpr UINT IDB_RULE_EDIT = 30691;
constexpr UINT IDB_RULE_LOAD = 30692;
constexpr UINT IDB_RULE_SAVE = 30693;
constexpr UINT IDB_GRID_INSERT = 30694;
constexpr UINT IDB_GRID_DELETE = 30695;

/// The templates and images of the rule dialogs and the testability report, in the three languages.
std::span<const vx::ResourceEntry> TestPtDialogResources();

// The find sheet and its three pages.
constexpr UINT IDS_FIND = 130;
constexpr UINT IDS_FOUND_COUNT = 131;  // "%d": the results
constexpr UINT IDS_CANNOT_FIND = 37;   // followed by the name
constexpr UINT IDS_TOOL = 100;
constexpr UINT IDS_CLASS_OTHER = 212;
constexpr UINT IDS_MOUNT_ALL = 213;             // the mount filter's first choice
constexpr UINT IDS_FIND_NEGATIVE = 32810;       // a count or nail number below 0
constexpr UINT IDS_FIND_FROM_ABOVE_TO = 32811;  // a range whose first number is above its second
constexpr UINT IDB_FIND_PAGES = 10075;          // the pages' three 48 x 48 icons, magenta transparent
constexpr UINT IDD_FIND_PART = 106;
constexpr int IDC_FIND_BY_NAME = 10388;  // the eight methods, in order
constexpr int IDC_FIND_BY_OUTLINE = 10389;
constexpr int IDC_FIND_BY_BOM = 10390;
constexpr int IDC_FIND_BY_DCODE = 10073;
constexpr int IDC_FIND_BY_CLASS = 10080;
constexpr int IDC_FIND_BY_NET = 10391;
constexpr int IDC_FIND_BY_PIN_COUNT = 10392;
constexpr int IDC_FIND_BY_NAIL = 10042;
constexpr int IDC_FIND_MOUNT = 10296;
constexpr int IDC_FIND_NAME = 14000;
constexpr int IDC_FIND_OUTLINE = 10381;
constexpr int IDC_FIND_BOM = 10071;
constexpr int IDC_FIND_DCODE = 10393;
constexpr int IDC_FIND_CLASS = 10394;
constexpr int IDC_FIND_NET = 10162;
constexpr int IDC_FIND_PIN_FROM = 10395;
constexpr int IDC_FIND_PIN_TO = 10396;
constexpr int IDC_FIND_NAIL = 10119;
constexpr UINT IDD_FIND_NET = 14033;
constexpr int IDC_FIND_NET_BY_NAME = 10388;  // the four methods, in order
constexpr int IDC_FIND_NET_BY_NAIL = 10042;
constexpr int IDC_FIND_NET_BY_PARTS = 10044;
constexpr int IDC_FIND_NET_BY_TPS = 10045;
constexpr int IDC_FIND_NET_NAME = 10380;
constexpr int IDC_FIND_PARTS_FROM = 10382;
constexpr int IDC_FIND_PARTS_TO = 10383;
constexpr int IDC_FIND_TPS_FROM = 10384;
constexpr int IDC_FIND_TPS_TO = 10385;
constexpr UINT IDD_FIND_PROBE = 14034;
constexpr int IDC_FIND_OBJ_PAD = 10404;  // the three find objects, in order
constexpr int IDC_FIND_OBJ_PROBE = 10320;
constexpr int IDC_FIND_OBJ_NAIL = 10405;
constexpr int IDC_FIND_BY_NAILS = 10042;
constexpr int IDC_FIND_BY_BELOW = 10398;
constexpr int IDC_FIND_NAIL_LIST = 10119;
constexpr int IDC_FIND_USE_SIZE = 10457;
constexpr int IDC_FIND_SIZE_MIN = 10402;
constexpr int IDC_FIND_SIZE_MAX = 10388;
constexpr int IDC_FIND_USE_KIND = 10384;
constexpr int IDC_FIND_KIND = 10382;
constexpr int IDC_FIND_USE_PROBE = 10130;
constexpr int IDC_FIND_PROBE_BY_SIZE = 10041;
constexpr int IDC_FIND_PROBE_BY_NAME = 10401;
constexpr int IDC_FIND_SIZE_CLASS = 10400;
constexpr int IDC_FIND_PROBE_NAME = 10169;
constexpr int IDC_FIND_USE_DCODE = 10387;
constexpr int IDC_FIND_USE_NET = 10389;

// "Setting": the display settings sheet.
constexpr UINT IDS_SETTING = 84;
constexpr UINT IDS_AUTOMATIC_COLOR = 32800;
constexpr UINT IDS_OTHER_COLOR = 32801;
constexpr UINT IDS_SECTION_LENGTH_INVALID = 32802;
constexpr UINT IDS_NC_PIN_BY_CONDITION = 32803;  // the three choices of the NC-pin list, in order
constexpr UINT IDD_COLOR_SETTING = 10059;
constexpr UINT IDD_NORMAL_SETTING = 14029;
constexpr int IDC_LINE_WIDTH_MAP = 10175;  // the four widths, in order
constexpr int IDC_GRID_STEP = 10302;
constexpr int IDC_PRESS_GRID_STEP = 10301;
constexpr int IDC_BACKUP_SIGN_SIZE = 10362;
constexpr int IDC_COLOR_PRINT = 10288;
constexpr int IDC_SINGLE_KEY = 10306;
constexpr int IDC_FONT_NAME = 14036;
constexpr int IDC_MAP_LINE_ORIENT = 10188;
constexpr int IDC_NC_PIN = 10455;
constexpr int IDC_TP_VIA = 10460;
constexpr UINT IDD_SECTION_COLOR = 14032;
constexpr int IDC_SECTION_FIRST_COLOR = 10275;   // then 3031 to 3049
constexpr int IDC_SECTION_FIRST_LENGTH = 10321;  // to 10340
constexpr int IDC_SECTION_PER_COLOR = 10276;
constexpr int IDC_SECTION_EQUAL = 10341;
constexpr int IDC_SECTION_LENGTH = 10277;

// "Net information setting".
constexpr UINT IDS_OVERLAPPED = 94;
constexpr UINT IDS_NET_NOT_EXIST = 95;  // "%s": the name
constexpr UINT IDS_NET_INFO = 96;
constexpr UINT IDS_NUMBER = 97;
constexpr UINT IDS_NAME = IDS_BOM_COL_NAME;  // one "Name" entry serves both
constexpr UINT IDS_COMPONENT_COUNT = 105;
constexpr UINT IDS_NAME_OVERLAPPED = 162;  // "%d" the net, "%s" the name
constexpr UINT IDD_SPECIAL_NET = 10038;
constexpr int IDC_GND_COMBO = 10182;
constexpr int IDC_GND_LIST = 10183;
constexpr int IDC_GND_ADD = 10184;
constexpr int IDC_VCC_COMBO = 10185;
constexpr int IDC_VCC_LIST = 10186;
constexpr int IDC_VCC_ADD = 10187;
constexpr int IDC_GND_REMOVE = 10188;
constexpr int IDC_VCC_REMOVE = 10189;
constexpr UINT IDD_NET_NAME = 10039;
constexpr int IDC_SORT_BY_NUMBER = 10200;
constexpr int IDC_SORT_BY_COUNT = 10201;
constexpr int IDC_NET_NAME_GRID = 14057;

// "Delete Jumper Line".
constexpr UINT IDS_DELETE_LINE_COUNT = 208;  // "%d": the lines deleted
constexpr UINT IDD_DISJOIN_JUMPER = 10073;
constexpr int IDC_JUMPER_LIST = 10368;

// "Character scan".
constexpr UINT IDS_CHARACTER_SCAN = 3;
constexpr UINT IDS_NO_MATCHING_FONT = 35;

// The ICT panel result's map copy.
constexpr UINT IDS_PANEL_MAP_COLLIDES = 33900;   // "%s" the entry, "%d" its highest map number
constexpr UINT IDS_PANEL_MAP_TOO_LARGE = 33901;  // "%s" the entry, "%lld" the offset
constexpr UINT IDD_CHAR_SCAN = 14013;
constexpr int IDC_SCAN_CHARACTER = 14035;
constexpr int IDC_SCAN_ANGLE = 14027;

/// The templates and the page icons of the sheets above, in the three languages.
std::span<const vx::ResourceEntry> SheetDialogResources();
/// The colour button of a map-text section 0-19 on "Section Color".
int SectionColorId(int nSection);

// The reference test, its dialog and the import of test files as a board.
constexpr UINT IDS_PART_IGNORED_COUNT = 57;
constexpr UINT IDS_NAIL_IGNORED_NO_NET = 58;
constexpr UINT IDS_NAIL_IGNORED_NO_PAD = 59;
constexpr UINT IDS_NO_PROBE_IN_DATABASE = 60;
constexpr UINT IDS_PART_PIN_IGNORED = 78;
constexpr UINT IDS_NAIL_IGNORED_OVERLAPPED = 124;
constexpr UINT IDS_XY = 139;
constexpr UINT IDS_NET = 140;
constexpr UINT IDS_COMPARE_REPORT = 142;
constexpr UINT IDS_TEST_POINT_REFERENCE = 143;
constexpr UINT IDS_COMPONENT_REFERENCE = 144;
constexpr UINT IDS_FAIL_REFER_PROBE = 155;
constexpr UINT IDS_TWO_MORE_TOP = 164;
constexpr UINT IDS_TWO_MORE_BOTTOM = 165;
constexpr UINT IDS_UPDATE_PROBE_INFO = 168;
constexpr UINT IDS_UPDATE_MAP_INFO = 169;
constexpr UINT IDS_NAIL_POS_DIFF = 171;
constexpr UINT IDS_PIN_POS_DIFF = 210;
constexpr UINT IDS_OFFSET = 211;
constexpr UINT IDS_REFER_TEST_DOING = 34000;
constexpr UINT IDS_REPORT_UNIT = 34001;
constexpr UINT IDS_REFER_SIDE_FAILED = 34002;  // "%s" the side prefix
constexpr UINT IDS_ADD_PART_FAILED = 34003;    // "%s" the test part's name
constexpr UINT IDS_INPUT_AS_PCB_DOING = 34010;
constexpr UINT IDS_INPUT_NAIL = 34011;
constexpr UINT IDS_INPUT_PART = 34012;
constexpr UINT IDS_IGNORE_ROW = 34013;
constexpr UINT IDS_PIN_NET_ERR = 34014;
constexpr UINT IDS_SET_PART_PIN = 34015;
constexpr UINT IDS_SET_TEXT = 34016;
constexpr UINT IDD_REFER_TEST = 10030;
constexpr int IDC_REFER_TOP_LAYER = 10126;
constexpr int IDC_REFER_BOT_LAYER = 10127;
constexpr int IDC_REFER_PART = 10128;
constexpr int IDC_REFER_TEST_PT = 10129;
constexpr int IDC_REFER_PROBE = 10130;
constexpr int IDC_REFER_MAP_NO = 10131;
constexpr int IDC_REFER_STEP_TEXT = 10134;
constexpr int IDC_REFER_COMPARE_NET = 10230;
constexpr int IDC_REFER_NET_NAME = 10231;
constexpr int IDC_REFER_COMPARE_POS = 10237;
constexpr int IDC_REFER_NAIL_TO_NAIL = 10238;
constexpr int IDC_REFER_COMPARE_FOOT = 10239;
constexpr int IDC_REFER_COMPARE_BOM = 10240;
constexpr int IDC_REFER_REPORT_FILE = 10281;
constexpr int IDC_REFER_SAVE_REPORT = 10283;
constexpr int IDC_REFER_MASK_OVERLAP = 10300;
constexpr int IDC_REFER_COLLISION = 10301;
constexpr int IDC_REFER_TOLERANCE = 10345;
constexpr int IDC_REFER_ASSIST_HOLE = 10351;
constexpr int IDC_REFER_ASSIST_LIST = 10352;
constexpr int IDC_REFER_COMPARE_VIA = 10354;
constexpr int IDC_REFER_COMPARE_PART = 10438;
constexpr int IDC_REFER_TEST_JOB = 10439;
constexpr int IDC_REFER_TIDY_TIPS = 10441;
constexpr int IDC_REFER_NET_PREFIX = 10463;
constexpr int IDC_REFER_COMPARE_TP_NET = 10468;
constexpr int IDC_REFER_COMPARE_NAIL = 10469;
constexpr int IDC_REFER_BROWSE = 14020;
constexpr int IDC_TIP_SETTING = 11021;
constexpr UINT IDD_INPUT_AS_PCB = 10061;
constexpr int IDC_AS_PCB_HOLE_SIZE = 10297;
constexpr int IDC_AS_PCB_STEP = 14080;
/// The templates of "Test Referance and Compare" and "Input Test File as PCB".
std::span<const vx::ResourceEntry> ReferTestDialogResources();
// The comparison and check stages of the reference test.
constexpr UINT IDS_PARTS_EXIT_ONLY = 123;  // "%s": the job or the board view
constexpr UINT IDS_PART_PIN_DIFFERENT = 125;
constexpr UINT IDS_PART_POS_DIFFERENT = 126;
constexpr UINT IDS_PIN_NO_DIFFERENT = 127;
constexpr UINT IDS_PART_COMPARE = 128;
constexpr UINT IDS_BOM_DIFFERENT = 129;
constexpr UINT IDS_CHECK_NAIL_MASK = 166;
constexpr UINT IDS_CHECK_NAIL_OVERLAP = 167;
constexpr UINT IDS_ASSIST_NO_PROBE = 177;
constexpr UINT IDS_ASSIST_COLLISION = 178;
constexpr UINT IDS_ASSIST_NO_COMPONENT = 179;
constexpr UINT IDS_REFER_ASSIST_HOLES = 180;
constexpr UINT IDS_PIN_COUNT = 218;
constexpr UINT IDS_TP_POS_COMPARE = 34100;
constexpr UINT IDS_TP_EXIT_ONLY = 34101;  // "%s": the job or the board view
constexpr UINT IDS_NAIL_NET_DIFFERENT = 34102;
constexpr UINT IDS_NAIL_NO_DIFFERENT = 34103;
constexpr UINT IDS_MAP_TO_MAP = 34104;
constexpr UINT IDS_VIA_COMPARE = 34105;
constexpr UINT IDS_VIA_DESCRIPTION = 34106;
constexpr UINT IDS_VIA_LAYER = 34107;
constexpr UINT IDS_VIA_SIZE_DIFFERENT = 34108;
constexpr UINT IDS_VIA_DRILL_DIFFERENT = 34109;
constexpr UINT IDS_VIA_MASK_DIFFERENT = 34110;
constexpr UINT IDS_VIA_EXIT_ONLY = 34111;  // "%s": the job or the board view
