// The fixture converter library's own resources: its string table in the three languages and
// the converters' dialog templates.
#pragma once

#include <base/PromptRequests.h>
#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <string>

class CResourceModule;

// Strings.
constexpr UINT IDS_WIREBRIDGE_OPEN_FAIL = 1;
constexpr UINT IDS_WIREBRIDGE_NO_RECORD = 2;
constexpr UINT IDS_WIREBRIDGE_SUCCESS = 3;
constexpr UINT IDS_WIREBRIDGE_GR_FIXTURE_TITLE = 4;
constexpr UINT IDS_WIREBRIDGE_DONE = 5;
constexpr UINT IDS_WIREBRIDGE_HP_FIXTURE_TITLE = 6;
constexpr UINT IDS_WIREBRIDGE_NAR_MISSING = 7;
constexpr UINT IDS_WIREBRIDGE_FAIL = 8;
constexpr UINT IDS_WIREBRIDGE_HP_GROUND_TITLE = 9;
constexpr UINT IDS_WIREBRIDGE_REPLACE_FILE = 10;
constexpr UINT IDS_WIREBRIDGE_HP_WIRE_TITLE = 11;
constexpr UINT IDS_WIREBRIDGE_COL_NAME = 12;
constexpr UINT IDS_WIREBRIDGE_COL_PINS = 13;
constexpr UINT IDS_WIREBRIDGE_COL_GROUND = 14;
constexpr UINT IDS_WIREBRIDGE_SPN_TITLE = 15;

// The SPN to drill dialog and its controls.
constexpr UINT IDD_GR_SPN_TO_DRL = 3009;
constexpr int IDC_SPN_PATH = 3036;
constexpr int IDC_SPN_BROWSE = 3037;
constexpr int IDC_SPN_DATA_FORMAT = 3039;

// The fixture to nails dialog and its controls.
constexpr UINT IDD_HP_FIXTURE_TO_NAILS = 3001;
constexpr int IDC_HPF_FIXTURE_PATH = 1000;
constexpr int IDC_HPF_FIXTURE_BROWSE = 1001;
constexpr int IDC_HPF_OUTPUT_PATH = 1002;
constexpr int IDC_HPF_OUTPUT_BROWSE = 1003;
constexpr int IDC_HPF_INCH = 3002;
constexpr int IDC_HPF_MM = 3003;
constexpr int IDC_HPF_OUTPUT_LABEL = 3006;

// The normal test convert dialog and its controls.
constexpr UINT IDD_NORMAL_TEST_CONVERT = 3006;
constexpr int IDC_NTC_JET = 3021;
constexpr int IDC_NTC_JET_PATH = 3022;
constexpr int IDC_NTC_JET_BROWSE = 3023;
constexpr int IDC_NTC_TRI = 3024;
constexpr int IDC_NTC_TRI_PATH = 3025;
constexpr int IDC_NTC_TRI_BROWSE = 3026;
constexpr int IDC_NTC_MTS_PATH = 3028;
constexpr int IDC_NTC_MTS_BROWSE = 3029;
constexpr int IDC_NTC_MTS = 3030;
constexpr int IDC_NTC_IP5800 = 3031;
constexpr int IDC_NTC_IP5800_PATH = 3032;
constexpr int IDC_NTC_IP5800_BROWSE = 3033;
constexpr int IDC_NTC_GROUND_STEPS = 3034;
constexpr int IDC_NTC_NOT_NC = 3035;

// The IC selection dialog, its controls and the images of its two buttons.
constexpr UINT IDD_SELECT_IC = 3007;
constexpr int IDC_SELECT_IC_ALL_ON = 14061;
constexpr int IDC_SELECT_IC_ALL_OFF = 14062;
constexpr int IDC_SELECT_IC_LIST = 3028;
constexpr UINT IDB_WIREBRIDGE_ALL_ON = 16936;
constexpr UINT IDB_WIREBRIDGE_ALL_OFF = 16937;

// The IC-ground dialog and its grid.
constexpr UINT IDD_IC_GROUND = 3008;
constexpr int IDC_IC_GROUND_GRID = 3001;

// The GenRad fixture to nails dialog and its controls.
constexpr UINT IDD_GR_FIXTURE_TO_NAILS = 3002;
constexpr int IDC_GRF_FIXTURE_PATH = 1004;
constexpr int IDC_GRF_FIXTURE_BROWSE = 3001;
constexpr int IDC_GRF_OUTPUT_LABEL = 3006;
constexpr int IDC_GRF_OUTPUT_PATH = 3004;
constexpr int IDC_GRF_OUTPUT_BROWSE = 3005;
constexpr int IDC_GRF_BY_NAR = 3012;
constexpr int IDC_GRF_NAR_BY_NET = 3042;
constexpr int IDC_GRF_NAR_PATH = 3013;
constexpr int IDC_GRF_NAR_BROWSE = 3014;
constexpr int IDC_GRF_POWER_USE_PROBE = 3043;
constexpr int IDC_GRF_OUTPUT_CONTENT = 3009;
constexpr int IDC_GRF_INCH = 3002;
constexpr int IDC_GRF_MM = 3003;
constexpr int IDC_GRF_DATA_FORMAT = 3007;

// The wire report dialogs (to AT6, to ground) and their controls.
constexpr UINT IDD_HP_WIRE_TO_AT6 = 102;
constexpr UINT IDD_HP_WIRE_TO_GROUND = 3010;
constexpr int IDC_HPW_WIRES_PATH = 1000;
constexpr int IDC_HPW_WIRES_BROWSE = 1001;
constexpr int IDC_HPW_OUTPUT_PATH = 1002;
constexpr int IDC_HPW_OUTPUT_BROWSE = 1003;
constexpr int IDC_HPW_OUTPUT_LABEL = 3006;
constexpr int IDC_HPW_INCH = 3040;
constexpr int IDC_HPW_MM = 3041;

// The wire-to-wire dialog and its controls.
constexpr UINT IDD_HP_WIRE_TO_WIRE = 3005;
constexpr int IDC_HWW_DIR_LABEL = 3006;
constexpr int IDC_HWW_DIR = 3015;
constexpr int IDC_HWW_DIR_BROWSE = 3016;
constexpr int IDC_HWW_NAILS = 3018;
constexpr int IDC_HWW_NAILS_BROWSE = 1003;
constexpr int IDC_HWW_OFFSET_X = 3020;
constexpr int IDC_HWW_OFFSET_Y = 3021;
constexpr int IDC_HWW_SAVE = 3017;
constexpr int IDC_HWW_SAVE_BROWSE = 3019;

/// The templates of the wire report dialogs in one language (English, simplified or traditional
/// Chinese: 0, 1, 2).
const std::string& WireToAT6Template(int nLanguage);
const std::string& WireToGroundTemplate(int nLanguage);
const std::string& WireToWireTemplate(int nLanguage);

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& WirebridgeResources();
/// One of the library's strings in the thread's language.
CString WirebridgeString(UINT nId);
