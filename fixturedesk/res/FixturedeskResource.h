// The ICT command host's resource ids and its resource module: the string table and dialog
// templates in English, simplified and traditional Chinese.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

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
constexpr UINT IDS_TP_BACKUP = 70;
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

const CResourceModule& FixturedeskResources();
/// One string of the table in the thread's language.
CString FixturedeskString(UINT nId);
