// The component-command library's own resources: its string table and its dialog templates in
// the three languages.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

class CResourceModule;
struct HBITMAP__;

// Strings.
constexpr UINT IDS_DECALWORK_ANGLE_OR_TYPE_ERROR = 12;
constexpr UINT IDS_DECALWORK_PLCC_NO_FIRST_PIN = 13;
constexpr UINT IDS_DECALWORK_STUDY_COMPONENT = 2;
constexpr UINT IDS_DECALWORK_SELECT_WORK_LAYER = 7;
constexpr UINT IDS_DECALWORK_DONE = 8;
constexpr UINT IDS_DECALWORK_NEW_COMPONENT_COUNT = 19;
constexpr UINT IDS_DECALWORK_ONE_TWO_ROW = 22;
constexpr UINT IDS_DECALWORK_FOUR_ROW = 24;
constexpr UINT IDS_DECALWORK_CAN_NOT_SET = 43;
constexpr UINT IDS_DECALWORK_AUTO_SET_PACKAGE = 44;
constexpr UINT IDS_DECALWORK_AUTO_SET_PACKAGE_DOING = 45;
constexpr UINT IDS_DECALWORK_STUDY_RECT_KEYS = 54;
constexpr UINT IDS_DECALWORK_FOUR_ROW_INCORRECT = 55;
constexpr UINT IDS_DECALWORK_PADS_COPIED = 58;
constexpr UINT IDS_DECALWORK_STUDY_COUNT = 66;
constexpr UINT IDS_DECALWORK_NAME_OVERLAPPED = 75;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& DecalworkResources();
/// One of the library's strings in the thread's language.
CString DecalworkString(UINT nId);

// "Component study checking".
constexpr UINT IDD_DECALWORK_CHECK_STUDY = 12008;
constexpr int IDC_DECALWORK_NEW_LAYER_NAME = 14000;
constexpr int IDC_DECALWORK_INCLUDE_UNMASK = 12070;

/// The templates of the study dialogs in the three languages.
std::vector<vx::ResourceEntry> StudyDialogResources();

// "Custom package".
constexpr UINT IDD_DECALWORK_CUSTOM_PACKAGE = 10047;
constexpr int IDC_DECALWORK_MODE_ONE_TWO = 12067;
constexpr int IDC_DECALWORK_MODE_FOUR = 12068;
constexpr int IDC_DECALWORK_PRESET_1 = 10225;
constexpr int IDC_DECALWORK_PRESET_2 = 10226;
constexpr int IDC_DECALWORK_PRESET_3 = 10227;
constexpr int IDC_DECALWORK_PRESET_4 = 10228;
constexpr int IDC_DECALWORK_PRESET_5 = 10229;
constexpr int IDC_DECALWORK_PRESET_6 = 10230;
constexpr int IDC_DECALWORK_CUSTOM_ORDER = 10232;
constexpr int IDC_DECALWORK_CORNER_1 = 10241;
constexpr int IDC_DECALWORK_CORNER_2 = 10242;
constexpr int IDC_DECALWORK_CORNER_3 = 10243;
constexpr int IDC_DECALWORK_CORNER_4 = 10244;
constexpr int IDC_DECALWORK_ORIENT_1 = 10245;
constexpr int IDC_DECALWORK_ORIENT_2 = 10246;
constexpr int IDC_DECALWORK_ORIENT_3 = 10247;
/// The row ends 0..7 are the buttons IDC_DECALWORK_ROW_END_1 + 0..7.
constexpr int IDC_DECALWORK_ROW_END_1 = 12059;
// The pictures of its buttons.
constexpr UINT IDB_DECALWORK_PRESET_1 = 16962;
constexpr UINT IDB_DECALWORK_PRESET_5 = 16971;
constexpr UINT IDB_DECALWORK_CORNER_1 = 16973;
constexpr UINT IDB_DECALWORK_ORIENT_ROWS = 16977;
constexpr UINT IDB_DECALWORK_ORIENT_ALTERNATE = 16979;
/// The bitmap of four-row preset 0..5, start corner 0..3 and orientation 0..2.
UINT DecalworkPresetBitmap(int nPreset);
UINT DecalworkCornerBitmap(int nCorner);
UINT DecalworkOrientBitmap(int nOrient);
/// The pictures of the "Custom package" buttons.
std::vector<vx::ResourceEntry> StudyPictureResources();

// "Change component property".
constexpr UINT IDD_DECALWORK_PART_PROPERTY = 10019;
constexpr int IDC_DECALWORK_NAME = 14000;
constexpr int IDC_DECALWORK_PROP_ANGLE = 14027;
constexpr int IDC_DECALWORK_PROP_PACKAGE = 14028;
constexpr int IDC_DECALWORK_SET_PIN_NO = 10095;
constexpr int IDC_DECALWORK_BGA_NORMAL = 10115;
constexpr int IDC_DECALWORK_BGA_OUTER = 10152;
constexpr int IDC_DECALWORK_HORIZONTAL = 10151;
constexpr int IDC_DECALWORK_CLOCKWISE = 10067;
constexpr int IDC_DECALWORK_AA_AFTER_A = 12001;
constexpr int IDC_DECALWORK_CONTINUOUS = 12137;
constexpr int IDC_DECALWORK_ROW_SUMMARY = 10224;
constexpr int IDC_DECALWORK_CUSTOM = 10225;

// "Study component"; it shares the name, numbering, direction and custom controls above.
constexpr UINT IDD_DECALWORK_STUDY_PART = 14000;
constexpr int IDC_DECALWORK_PACKAGE_LIST = 10179;
constexpr int IDC_DECALWORK_STUDY_SAMES = 10066;
/// "Normal", "Outer->inner" and "Unregular" in a row.
constexpr int IDC_DECALWORK_STUDY_NORMAL = 10115;
constexpr int IDC_DECALWORK_CREATE_NEW = 12007;
constexpr int IDC_DECALWORK_NEW_OUTLINE = 12008;
constexpr int IDC_DECALWORK_EXIST_OUTLINE = 12006;
constexpr int IDC_DECALWORK_TOLERANCE = 12073;
constexpr int IDC_DECALWORK_REFER_TO_DB = 12090;
/// The eight angles 0 to 315 in a row.
constexpr int IDC_DECALWORK_ANGLE_0 = 12158;
/// The six package types in PACKAGE_TYPE order.
constexpr int IDC_DECALWORK_TYPE_SOT23 = 10060;

// Component heights and outlines.
constexpr UINT IDS_DECALWORK_CAN_NOT_FOUND = 14;
constexpr UINT IDS_DECALWORK_SET_HEIGHT_COUNT = 21;
/// The tooltips of the five outline tools in a row.
constexpr UINT IDS_DECALWORK_TOOL_ZOOM = 26;
constexpr UINT IDS_DECALWORK_EDIT_SELECTED_ONLY = 31;
constexpr UINT IDS_DECALWORK_DELETE_ALL_OUTLINES = 42;
constexpr UINT IDS_DECALWORK_UNUSED_DELETED_COUNT = 46;
constexpr UINT IDS_DECALWORK_DELETE_UNUSED = 47;
constexpr UINT IDS_DECALWORK_OUTLINE_NAME_OVERLAPPED = 51;
constexpr UINT IDS_DECALWORK_PINS_DIFFERENT = 52;
constexpr UINT IDS_DECALWORK_EXIST_ALREADY = 53;
constexpr UINT IDS_DECALWORK_SELECT_POINT = 56;
constexpr UINT IDS_DECALWORK_SELECT_RECT = 57;
constexpr UINT IDS_DECALWORK_UNDO = 59;
constexpr UINT IDS_DECALWORK_REDO = 60;
constexpr UINT IDS_DECALWORK_UPDATE_OUTLINE = 61;
constexpr UINT IDS_DECALWORK_CORNER_BLOCKS = 79;
constexpr UINT IDS_DECALWORK_AUTO_CREATE_DECAL = 32000;
constexpr UINT IDS_DECALWORK_FAIL_TO_DO = 32001;
constexpr UINT IDS_DECALWORK_SET_HEIGHT_UNDO = 32002;

/// The templates of the height and outline dialogs in the three languages.
std::vector<vx::ResourceEntry> OutlineDialogResources();

// "Component height".
constexpr UINT IDD_DECALWORK_PART_HEIGHT = 10023;
constexpr int IDC_DECALWORK_HEIGHT_BY_CLASS = 10176;
constexpr int IDC_DECALWORK_HEIGHT_BY_PACKAGE = 10180;
constexpr int IDC_DECALWORK_HEIGHT_BY_VALUE = 10181;
constexpr int IDC_DECALWORK_HEIGHT_BY_DESCRIPTION = 10183;
constexpr int IDC_DECALWORK_HEIGHT_CLASS = 14028;
constexpr int IDC_DECALWORK_HEIGHT_PACKAGE = 10179;
constexpr int IDC_DECALWORK_HEIGHT_VALUE = 10182;
constexpr int IDC_DECALWORK_HEIGHT_DESCRIPTION = 10184;
constexpr int IDC_DECALWORK_HEIGHT_ALL = 10186;
constexpr int IDC_DECALWORK_HEIGHT = 10106;

// "Set component height".
constexpr UINT IDD_DECALWORK_SET_PART_HEIGHT = 12006;
constexpr int IDC_DECALWORK_SET_HEIGHT_OUTLINE = 12045;
constexpr int IDC_DECALWORK_SET_HEIGHT_PARTS = 12046;
constexpr int IDC_DECALWORK_SET_HEIGHT_NEW = 12047;

// "Create component outline".
constexpr UINT IDD_DECALWORK_CREATE_DECAL = 12000;
constexpr int IDC_DECALWORK_CREATE_BY_VALUE = 12002;
constexpr int IDC_DECALWORK_CREATE_BY_DESCRIPTION = 12003;

// "Advanced[part outline]".
constexpr UINT IDD_DECALWORK_DECAL_ADVANCED = 12020;
constexpr int IDC_DECALWORK_ADVANCED_SET = 12144;
constexpr int IDC_DECALWORK_ADVANCED_X = 12145;
constexpr int IDC_DECALWORK_ADVANCED_Y = 12146;

// "Compose component outline".
constexpr UINT IDD_DECALWORK_COMPOSE_DECAL = 12004;
constexpr int IDC_DECALWORK_COMPOSE_NAME = 12037;
constexpr int IDC_DECALWORK_COMPOSE_DELETE = 12036;

// "Discompose outline".
constexpr UINT IDD_DECALWORK_DISCOMPOSE_DECAL = 12003;
constexpr int IDC_DECALWORK_DISCOMPOSE_NAME = 12033;
constexpr int IDC_DECALWORK_DISCOMPOSE_LIST = 12034;

// "Change outline".
constexpr UINT IDD_DECALWORK_CHANGE_DECAL = 12005;
constexpr int IDC_DECALWORK_CHANGE_FOCUS = 12044;
constexpr int IDC_DECALWORK_CHANGE_NEW = 10060;
constexpr int IDC_DECALWORK_CHANGE_NEW_NAME = 12041;
constexpr int IDC_DECALWORK_CHANGE_EXIST = 12042;
constexpr int IDC_DECALWORK_CHANGE_EXIST_LIST = 12043;

// "Create new outline".
constexpr UINT IDD_DECALWORK_NEW_DECAL = 12009;
constexpr int IDC_DECALWORK_NEW_DECAL_NAME = 14000;

// "Component outline editor".
constexpr UINT IDD_DECALWORK_DECAL_EDITOR = 14031;
constexpr int IDC_DECALWORK_EDITOR_OUTLINES = 10245;
constexpr int IDC_DECALWORK_EDITOR_PREVIOUS = 12024;
constexpr int IDC_DECALWORK_EDITOR_NEXT = 12023;
constexpr int IDC_DECALWORK_EDITOR_CLEAR_UNUSED = 12009;
constexpr int IDC_DECALWORK_EDITOR_PARTS = 10255;
constexpr int IDC_DECALWORK_EDITOR_FIND_TEXT = 10262;
constexpr int IDC_DECALWORK_EDITOR_FIND = 10261;
constexpr int IDC_DECALWORK_EDITOR_REFER_DB = 12010;
constexpr int IDC_DECALWORK_EDITOR_MILL_INFLATE = 12004;
constexpr int IDC_DECALWORK_EDITOR_APPLY_ALL = 12057;
constexpr int IDC_DECALWORK_EDITOR_DISCOMPOSE = 12028;
constexpr int IDC_DECALWORK_EDITOR_COMPOSE = 12029;
constexpr int IDC_DECALWORK_EDITOR_SHOW_OFF = 10248;
constexpr int IDC_DECALWORK_EDITOR_SHOW_SILK = 12005;
constexpr int IDC_DECALWORK_EDITOR_SHOW_MILL = 12068;
constexpr int IDC_DECALWORK_EDITOR_HEIGHT = 10106;
constexpr int IDC_DECALWORK_EDITOR_SET_HEIGHT = 12031;
constexpr int IDC_DECALWORK_EDITOR_OUTPUT = 12048;
constexpr int IDC_DECALWORK_EDITOR_TOOL_ZOOM = 10258;
constexpr int IDC_DECALWORK_EDITOR_TOOL_MOVE_NODE = 10259;
constexpr int IDC_DECALWORK_EDITOR_TOOL_DELETE_NODE = 10260;
constexpr int IDC_DECALWORK_EDITOR_TOOL_RECT = 10263;
constexpr int IDC_DECALWORK_EDITOR_TOOL_ROUND = 10264;
constexpr int IDC_DECALWORK_EDITOR_UNDO = 12071;
constexpr int IDC_DECALWORK_EDITOR_REDO = 12072;
constexpr int IDC_DECALWORK_EDITOR_CORNER_BLOCKS = 10267;
constexpr int IDC_DECALWORK_EDITOR_SELECT_POINT = 10265;
constexpr int IDC_DECALWORK_EDITOR_SELECT_RECT = 10266;
constexpr int IDC_DECALWORK_EDITOR_INFLATE = 10268;
constexpr int IDC_DECALWORK_EDITOR_INFLATE_AMOUNT = 10269;
constexpr int IDC_DECALWORK_EDITOR_ADVANCED = 12141;
constexpr int IDC_DECALWORK_EDITOR_PREVIEW = 10247;
constexpr int IDC_DECALWORK_EDITOR_X = 10252;
constexpr int IDC_DECALWORK_EDITOR_Y = 10253;
constexpr int IDC_DECALWORK_EDITOR_W = 10254;
constexpr int IDC_DECALWORK_EDITOR_H = 10256;
constexpr int IDC_DECALWORK_EDITOR_MESSAGE = 10257;
/// The picture of an outline editor button: 0-4 the tools, 5 and 6 the selection modes, 7 undo,
/// 8 redo, 9 corner blocks. The caller owns it.
HBITMAP__* OutlineButtonBitmap(int nPicture);

// The package database and the outline editor's device report and package reference.
constexpr UINT IDS_DECALWORK_FAIL_OPEN_FILE = 1;
constexpr UINT IDS_DECALWORK_FAIL_SAVE_SETTING = 4;
constexpr UINT IDS_DECALWORK_FAIL_LOAD_SETTING = 20;
constexpr UINT IDS_DECALWORK_REPLACE_SAME_PINS = 36;
constexpr UINT IDS_DECALWORK_SAVE_TO_SYSTEM = 49;
constexpr UINT IDS_DECALWORK_DELETE_PACKAGE = 63;
constexpr UINT IDS_DECALWORK_LOAD_FROM_SYSTEM = 64;
constexpr UINT IDS_DECALWORK_FAIL_CREATE_DIR = 65;
constexpr UINT IDS_DECALWORK_REFER_COUNT = 67;
constexpr UINT IDS_DECALWORK_SORT_UNREFERRED = 68;
constexpr UINT IDS_DECALWORK_REPLACE_OTHER_PINS = 69;
constexpr UINT IDS_DECALWORK_ADD_ALL_COUNT = 70;
/// The tooltips of "Load", "Save", "Delete" and "Rotate" in a row.
constexpr UINT IDS_DECALWORK_PACKAGE_LOAD = 32400;
constexpr UINT IDS_DECALWORK_PACKAGE_FILES = 32404;

/// The templates of the package database dialogs in the three languages.
std::vector<vx::ResourceEntry> PackageDialogResources();

// "Package database".
constexpr UINT IDD_DECALWORK_PACKAGE_DB = 12011;
constexpr int IDC_DECALWORK_PKG_LIST = 12078;
constexpr int IDC_DECALWORK_PKG_COUNT = 12119;
constexpr int IDC_DECALWORK_PKG_LOAD = 14063;
constexpr int IDC_DECALWORK_PKG_SAVE = 14064;
constexpr int IDC_DECALWORK_PKG_DELETE = 12081;
constexpr int IDC_DECALWORK_PKG_ROTATE = 12082;
constexpr int IDC_DECALWORK_PKG_TYPE = 14028;
constexpr int IDC_DECALWORK_PKG_MILL_INFLATE = 12004;
constexpr int IDC_DECALWORK_PKG_HEIGHT = 10106;
constexpr int IDC_DECALWORK_PKG_REF_SET = 12144;
constexpr int IDC_DECALWORK_PKG_REF_X = 12145;
constexpr int IDC_DECALWORK_PKG_REF_Y = 12146;
constexpr int IDC_DECALWORK_PKG_OUTLINES = 12043;
constexpr int IDC_DECALWORK_PKG_OUTLINE_COUNT = 12120;
constexpr int IDC_DECALWORK_PKG_NOT_IN_DB = 12124;
constexpr int IDC_DECALWORK_PKG_PARTS = 12079;
constexpr int IDC_DECALWORK_PKG_GO_TO_PART = 12084;
constexpr int IDC_DECALWORK_PKG_NAME = 12083;
constexpr int IDC_DECALWORK_PKG_ADD = 12080;
constexpr int IDC_DECALWORK_PKG_ADD_ALL = 12092;
constexpr int IDC_DECALWORK_PKG_SAVE_TO_SYS = 12087;
constexpr int IDC_DECALWORK_PKG_LOAD_FROM_SYS = 12088;
constexpr int IDC_DECALWORK_PKG_NEW_DB = 12095;
constexpr int IDC_DECALWORK_PKG_STATUS = 12096;
constexpr int IDC_DECALWORK_PKG_PREVIEW = 10247;
// The pictures of its icon buttons.
constexpr UINT IDB_DECALWORK_PKG_LOAD = 16932;
constexpr UINT IDB_DECALWORK_PKG_SAVE = 16931;
constexpr UINT IDB_DECALWORK_PKG_DELETE = 16930;
constexpr UINT IDB_DECALWORK_PKG_ROTATE = 16984;
/// The picture of one of the four icon buttons by its bitmap id; the caller owns it.
HBITMAP__* PackageButtonBitmap(UINT nBitmap);

// "Confirm package replace"; its answers are 1 "Yes", 2 "Yes to all", 3 "No", 0 closed.
constexpr UINT IDD_DECALWORK_PACKAGE_REPLACE = 12017;
constexpr int IDC_DECALWORK_REPLACE_TEXT = 12123;
constexpr int IDC_DECALWORK_REPLACE_YES_ALL = 12122;
constexpr int IDC_DECALWORK_REPLACE_NO = 12121;

// "Refer to package database".
constexpr UINT IDD_DECALWORK_REFER_PACKAGE = 12016;
constexpr int IDC_DECALWORK_REFER_OUTLINE = 12112;
constexpr int IDC_DECALWORK_REFER_HEIGHT = 12113;
constexpr int IDC_DECALWORK_REFER_INFLATE = 12114;
constexpr int IDC_DECALWORK_REFER_PROBE_POS = 12144;
constexpr int IDC_DECALWORK_REFER_BY_NAME = 12132;
constexpr int IDC_DECALWORK_REFER_RENAME = 12134;

// The component class commands.
constexpr UINT IDS_DECALWORK_FORMAT_ERROR = 33700;
constexpr UINT IDS_DECALWORK_PART_NOT_EXIST = 33701;
constexpr UINT IDS_DECALWORK_PART_LISTED_TWICE = 33702;
constexpr UINT IDS_DECALWORK_CLASS_NOT_DEFINED = 33703;
constexpr UINT IDS_DECALWORK_PART_NOT_IN_FILE = 33704;
constexpr UINT IDS_DECALWORK_OUTLINE_NOT_DEFINED = 33705;
constexpr UINT IDS_DECALWORK_LINE_TOO_LONG = 33706;
constexpr UINT IDS_DECALWORK_INPUT_CLASS = 33707;
constexpr UINT IDS_DECALWORK_IMPORT_CLASS_DOING = 33708;
constexpr UINT IDS_DECALWORK_CONTINUE_AFTER_ERRORS = 33709;
constexpr UINT IDS_DECALWORK_CLASS_BY_SETTING = 33710;
constexpr UINT IDS_DECALWORK_IMPORT_CLASS_UNDO = 33711;
constexpr UINT IDS_DECALWORK_CLASS_BY_NAME_UNDO = 33712;
constexpr UINT IDS_DECALWORK_STAT_OTHER = 33713;
constexpr UINT IDS_DECALWORK_STAT_TOTAL = 33714;
/// The captions "Type", "Name front ", "Value", "TOL+", "TOL-", "TYPE" and "Count" in a row.
constexpr UINT IDS_DECALWORK_CLASS_COLUMN = 33715;

/// The template of the class setting dialog in the three languages.
std::vector<vx::ResourceEntry> ClassDialogResources();

// "Component class setting".
constexpr UINT IDD_DECALWORK_CLASS_SETTING = 10018;
constexpr int IDC_DECALWORK_CLASS_LIST = 12125;
constexpr int IDC_DECALWORK_CLASS_HEADERS = 12126;
constexpr int IDC_DECALWORK_CLASS_STAT_LIST = 12128;
constexpr int IDC_DECALWORK_CLASS_TOL_MINUS = 12129;
constexpr int IDC_DECALWORK_CLASS_UPDATE = 12135;
constexpr int IDC_DECALWORK_CLASS_VALUE = 12153;
constexpr int IDC_DECALWORK_CLASS_TOL_PLUS = 12154;
constexpr int IDC_DECALWORK_CLASS_TYPE = 12170;
constexpr int IDC_DECALWORK_CLASS_BY_NAME = 10060;
constexpr int IDC_DECALWORK_CLASS_BY_CLASS = 10102;
constexpr int IDC_DECALWORK_CLASS_SAVE_STAT = 10103;
constexpr int IDC_DECALWORK_CLASS_LOAD = 14063;
constexpr int IDC_DECALWORK_CLASS_SAVE = 14064;
