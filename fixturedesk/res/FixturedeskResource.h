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
constexpr UINT IDS_IMPORT_FAILED = 9504;   // last line of an import that failed
constexpr UINT IDS_IMPORT_STOPPED = 9505;  // last line of an import the user stopped
constexpr UINT IDS_PIN_NO_LAYER = 9506;    // a pin with neither pad nor layer for one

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
