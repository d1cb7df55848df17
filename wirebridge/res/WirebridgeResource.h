// The fixture converter library's own resources: its string table in the three languages and
// the converters' dialog templates.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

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

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& WirebridgeResources();
/// One of the library's strings in the thread's language.
CString WirebridgeString(UINT nId);
