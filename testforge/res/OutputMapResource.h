// The resources of the pin-map output: its dialog template in the three languages, its control
// ids and its strings (the rows of the library's tables come from here).
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

// Strings.
constexpr UINT IDS_MAP_GERBER_FILTER = 380;
constexpr UINT IDS_MAP_DXF_FILTER = 381;
constexpr UINT IDS_MAP_ALL_FILTER = 382;
constexpr UINT IDS_MAP_WIDTH_RANGE = 383;

// The "Output Pin-map" dialog and its controls.
constexpr UINT IDD_OUTPUT_MAP = 10007;
constexpr int IDC_MAP_FORMAT = 10044;
constexpr int IDC_MAP_TOP = 10045;
constexpr int IDC_MAP_TOP_PATH = 10046;
constexpr int IDC_MAP_TOP_BROWSE = 10047;
constexpr int IDC_MAP_TOP_MIRROR_X = 10048;
constexpr int IDC_MAP_TOP_MIRROR_Y = 10049;
constexpr int IDC_MAP_BOTTOM = 10050;
constexpr int IDC_MAP_BOTTOM_PATH = 10051;
constexpr int IDC_MAP_BOTTOM_BROWSE = 10052;
constexpr int IDC_MAP_BOTTOM_MIRROR_X = 10053;
constexpr int IDC_MAP_BOTTOM_MIRROR_Y = 10054;
constexpr int IDC_MAP_DATA_FORMAT = 10055;
constexpr int IDC_MAP_DXF_UNIT = 10057;
constexpr int IDC_MAP_LINE_WIDTH = 10060;
constexpr int IDC_MAP_TEXT_WIDTH = 10061;
constexpr int IDC_MAP_NAIL_WIDTH = 10062;
constexpr int IDC_MAP_GUIDE_PIN = 10116;
constexpr int IDC_MAP_SUPPORT = 10117;
constexpr int IDC_MAP_ASSISTANT = 10135;
constexpr int IDC_MAP_ASSIST_TYPES = 5024;
constexpr int IDC_MAP_TEST_PIN = 10310;
constexpr int IDC_MAP_EC_PIN = 10313;
constexpr int IDC_MAP_SWITCH_PIN = 5080;
constexpr int IDC_MAP_PRESS_BAR = 10314;
constexpr int IDC_MAP_TRANS_PIN = 10316;
constexpr int IDC_MAP_TESTJET = 5082;
constexpr int IDC_MAP_FOLDER_LABEL = 1157;
constexpr int IDC_MAP_FOLDER = 14019;
constexpr int IDC_MAP_FOLDER_BROWSE = 14020;
constexpr int IDC_MAP_MISC_LAYERS = 14028;

/// The dialog template in English, Simplified and Traditional Chinese.
extern const char kOutputMapDialogEnglish[];
extern const char kOutputMapDialogSimplified[];
extern const char kOutputMapDialogTraditional[];
extern const std::size_t kOutputMapDialogEnglishSize;
extern const std::size_t kOutputMapDialogSimplifiedSize;
extern const std::size_t kOutputMapDialogTraditionalSize;
