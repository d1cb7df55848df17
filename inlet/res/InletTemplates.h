// The import library's dialogs, menus and bitmaps: ids and the resource table.
#pragma once

#include <base/ResourceModule.h>

#include <span>

constexpr UINT IDD_DATA_FORMAT = 11000;   // Data Format
constexpr UINT IDD_DATA_INPUT = 13000;    // Import Gerber/Drl
constexpr UINT IDD_SELECT_STEP = 14004;   // steps
constexpr UINT IDD_UNITS = 14005;         // Units
constexpr UINT IDD_WHEEL = 1002;          // Wheel
constexpr UINT IDD_DCODE_STUDY = 1003;    // D-code Study
constexpr UINT IDD_RECORD_KIND = 1005;    // Record
constexpr UINT IDD_LOAD_TEMPLATE = 1008;  // Load Template
constexpr UINT IDR_FILE_MENU = 1001;      // the file list's context menu
constexpr UINT IDB_ALL_ON = 16936;
constexpr UINT IDB_ALL_OFF = 16937;

// Controls of the Import Gerber/Drl dialog.
constexpr int IDC_ALL_ON = 1026;
constexpr int IDC_ALL_OFF = 1027;
constexpr int IDC_FOLDER = 1087;
constexpr int IDC_BROWSE = 1088;
constexpr int IDC_FILE_LIST = 1424;
constexpr int IDC_INCLUDE = 1427;
constexpr int IDC_EXCLUDE = 1428;
constexpr int IDC_APPLY = 1430;
constexpr int IDC_FILE_PATH_LABEL = 1431;
constexpr int IDC_IDENTIFY = 13004;
constexpr int IDC_GERBER_UNIT = 13007;
constexpr int IDC_DRILL_UNIT = 13008;

// Controls of the Data Format dialog.
constexpr int IDC_WHEEL_COMBO = 1001;
constexpr int IDC_ASSOCIATE_LABEL = 1002;
constexpr int IDC_ARC_90 = 1003;
constexpr int IDC_ARC_360 = 1004;
constexpr int IDC_APPLY_ALL = 1006;
constexpr int IDC_WHEEL_APPLY_ALL = 1007;
constexpr int IDC_TOOL_UNITS_LABEL = 1024;
constexpr int IDC_TOOL_MIL = 1027;
constexpr int IDC_UNIT_INCH = 1029;
constexpr int IDC_UNIT_METRIC = 1030;
constexpr int IDC_TOOL_INCH = 1031;
constexpr int IDC_TOOL_MM = 1032;
constexpr int IDC_ZERO_DECIMAL = 1033;
constexpr int IDC_ZERO_NONE = 1035;
constexpr int IDC_ABSOLUTE = 1090;
constexpr int IDC_INCREMENTAL = 1091;
constexpr int IDC_ZERO_LEADING = 1092;
constexpr int IDC_ZERO_TRAILING = 1093;
constexpr int IDC_INTEGER_DIGITS = 1094;
constexpr int IDC_DECIMAL_DIGITS = 1095;
constexpr int IDC_CHARSET = 13009;

// Controls of the Wheel, Units and steps dialogs.
constexpr int IDC_WHEEL_NAMES = 1001;
constexpr int IDC_UNITS_INCH = 1028;
constexpr int IDC_UNITS_MM = 1029;
constexpr int IDC_UNITS_MIL = 1030;
constexpr int IDC_STEP_LIST = 14006;

// Controls of the D-code Study dialog and its Record and Load Template dialogs.
constexpr int IDC_STUDY_REPORT = 1424;
constexpr int IDC_STUDY_ANALYZE = 1018;
constexpr int IDC_STUDY_LOAD = 1019;
constexpr int IDC_STUDY_KIND = 1023;
constexpr int IDC_STUDY_GRID_FRAME = 1016;
constexpr int IDC_STUDY_CHECK = 1013;
constexpr int IDC_STUDY_ADD = 1014;
constexpr int IDC_STUDY_RECORDS = 1009;
constexpr int IDC_STUDY_REMOVE = 1017;
constexpr int IDC_STUDY_REMOVE_ALL = 1020;
constexpr int IDC_STUDY_UNIT = 1021;
constexpr int IDC_STUDY_SCALE = 1025;
constexpr int IDC_STUDY_NAME = 1015;
constexpr int IDC_STUDY_GRID = 30850;  // the property grid made in the frame's place
constexpr int IDC_RECORD_KINDS = 1020;
constexpr int IDC_TEMPLATE_NAMES = 1022;

// Commands of the file list's context menu: the kind's entry is ID_FORMAT_BASE + kind.
constexpr UINT ID_PARAMETER = 32771;
constexpr UINT ID_DCODE_STUDY = 32772;
constexpr UINT ID_FORMAT_BASE = 32772;

/// Every template, menu and bitmap of the library, in the three languages.
std::span<const vx::ResourceEntry> InletTemplates();
