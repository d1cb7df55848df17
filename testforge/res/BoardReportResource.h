// The strings and the dialog of the board reports and the job information file.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

constexpr UINT IDS_BOARD_SELECT_WORK_LAYER = 80;
constexpr UINT IDS_BOARD_NO = 105;
constexpr UINT IDS_BOARD_PART = 169;
constexpr UINT IDS_BOARD_TEST_POINT = 170;
constexpr UINT IDS_BOARD_NAIL = 171;
constexpr UINT IDS_BOARD_SIZE = 174;
constexpr UINT IDS_BOARD_OUTPUT_STARTED = 33200;
constexpr UINT IDS_BOARD_VDI_FILTER = 33201;
constexpr UINT IDS_BOARD_NAIL_TOO_LARGE = 33202;

// "Output job information".
constexpr UINT IDD_OUTPUT_DOC_INFO = 5009;
constexpr int IDC_DOC_INFO_LAYERS = 14028;
constexpr int IDC_DOC_INFO_TYPES = 5070;
constexpr int IDC_DOC_INFO_ASSIST = 5077;
constexpr int IDC_DOC_INFO_PART = 5073;
constexpr int IDC_DOC_INFO_VIA = 5074;
constexpr int IDC_DOC_INFO_PATH = 14019;
constexpr int IDC_DOC_INFO_BROWSE = 14020;

/// The "Output job information" template in English, Simplified and Traditional Chinese.
extern const char* const kDocInfoDialogs[3];
extern const std::size_t kDocInfoDialogSizes[3];
