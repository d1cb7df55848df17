// The tester-output library's own resources: its string table in the three languages, its
// dialog templates and the button images of its dialogs.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

// Strings.
constexpr UINT IDS_TESTFORGE_CREATE_DIR_FAIL = 1;
constexpr UINT IDS_TESTFORGE_OPEN_FILE_FAIL = 8;
constexpr UINT IDS_TESTFORGE_FAIL_TO_DO = 9;
constexpr UINT IDS_TESTFORGE_FILE_EXISTS = 10;
constexpr UINT IDS_TESTFORGE_ALL_ON = 11;
constexpr UINT IDS_TESTFORGE_ALL_OFF = 12;
constexpr UINT IDS_TESTFORGE_VIEW_FILTER = 13;
constexpr UINT IDS_TESTFORGE_END = 3;
constexpr UINT IDS_TESTFORGE_PART_NOT_EXIST = 84;
constexpr UINT IDS_TESTFORGE_SELECTED_ONLY = 91;
constexpr UINT IDS_TESTFORGE_DIR_EXISTS = 164;
constexpr UINT IDS_TESTFORGE_CHECK_ADVANCED = 179;
constexpr UINT IDS_TESTFORGE_PIN_COUNT_ERROR = 96;
constexpr UINT IDS_TESTFORGE_BGA_ADJACENT_FAIL = 146;
constexpr UINT IDS_TESTFORGE_BOM_UNIT_INVALID = 150;
constexpr UINT IDS_TESTFORGE_NO_NAME = 151;
constexpr UINT IDS_TESTFORGE_PIN_LAYER = 168;
constexpr UINT IDS_TESTFORGE_NAIL_TWO_NETS = 92;
constexpr UINT IDS_TESTFORGE_ASSOCIATE_NO_NAIL = 93;
constexpr UINT IDS_TESTFORGE_NO_ASSOCIATE_COMPONENT = 94;
constexpr UINT IDS_TESTFORGE_MORE_ASSOCIATE_COMPONENT = 95;
constexpr UINT IDS_TESTFORGE_SWITCH_NAIL_COUNT = 97;
constexpr UINT IDS_TESTFORGE_EC_NAIL_COUNT = 98;
constexpr UINT IDS_TESTFORGE_NAIL_NO_RANGE = 180;
constexpr UINT IDS_TESTFORGE_SETTING_LOAD_FAIL = 153;
constexpr UINT IDS_TESTFORGE_PART_NOT_FOUND = 183;
constexpr UINT IDS_TESTFORGE_NOT_TRANSISTOR = 184;
constexpr UINT IDS_TESTFORGE_PART_REPEAT = 185;
// The step-list programs.
constexpr UINT IDS_TESTFORGE_SAVE_FILE_FAIL = 30900;
constexpr UINT IDS_TESTFORGE_NODE_TOO_LONG = 30901;

// The viewer document output dialog and its controls.
constexpr UINT IDD_OUTPUT_VIEW = 10032;
constexpr int IDC_VIEW_PASSWORD = 10141;
constexpr int IDC_VIEW_CORP_NAME = 10138;
constexpr int IDC_VIEW_WORK_NO = 10098;
constexpr int IDC_VIEW_DESCRIPTION = 10140;
constexpr int IDC_VIEW_LAYERS = 10142;
constexpr int IDC_VIEW_OUTPUT_LINE = 10143;
constexpr int IDC_VIEW_PATH = 14019;
constexpr int IDC_VIEW_BROWSE = 14020;
constexpr int IDC_VIEW_ALL_ON = 14091;
constexpr int IDC_VIEW_ALL_OFF = 14092;

// The test position offset dialog and its controls.
constexpr UINT IDD_OFFSET_TEST_PT = 10005;
constexpr int IDC_OFFSET_PACKAGES = 14031;
constexpr int IDC_OFFSET_TABLE = 10035;

// The tester output's "Output option" dialog and its controls.
constexpr UINT IDD_OUTPUT_OPTION = 14011;
constexpr int IDC_OPTION_MASK = 5043;
constexpr int IDC_OPTION_MECHANICAL = 5042;
constexpr int IDC_OPTION_TEST_POINT = 5044;
constexpr int IDC_OPTION_GND_PIN_FIRST = 5114;
constexpr int IDC_OPTION_GRID_EXCHANGE = 5082;
constexpr int IDC_OPTION_ADVANCED = 5135;
constexpr int IDC_OUTPUT_FOLDER = 14019;
constexpr int IDC_OUTPUT_FOLDER_BROWSE = 14020;
constexpr int IDC_OUTPUT_FOLDER_LABEL = 14022;

// The "Setting" dialog of the basic ASCII options and its controls.
constexpr UINT IDD_BASIC_SETTING = 5026;
constexpr int IDC_SETTING_FOOT_NAME = 5013;
constexpr int IDC_SETTING_INCH = 5058;
constexpr int IDC_SETTING_MM = 5086;
constexpr int IDC_SETTING_ALL = 5121;
constexpr int IDC_SETTING_SOME = 5122;
constexpr int IDC_SETTING_BGA = 5123;
constexpr int IDC_SETTING_PARTS = 5124;
constexpr int IDC_SETTING_IGNORE_NC = 5139;
constexpr int IDC_SETTING_BACKUP_TP = 5082;
constexpr int IDC_SETTING_MULTI_UNIT = 5083;
constexpr int IDC_SETTING_FORMAT_NET = 5152;

// The "Output Path" dialog (its edit, Browse button and label are those of "Output option").
constexpr UINT IDD_OUTPUT_PATH = 5005;

// Button images.
constexpr UINT IDB_TESTFORGE_ALL_ON = 16936;
constexpr UINT IDB_TESTFORGE_ALL_OFF = 16937;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& TestforgeResources();
/// One of the library's strings in the thread's language.
CString TestforgeString(UINT nId);
