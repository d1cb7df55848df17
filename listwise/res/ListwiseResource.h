// The special BOM library's own resources: its string table in the three languages and the
// "Input custom BOM" dialog.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

// Strings.
constexpr UINT IDS_LISTWISE_OPEN_FAIL = 1;
constexpr UINT IDS_LISTWISE_NO_VALUE = 2;
constexpr UINT IDS_LISTWISE_END = 3;
constexpr UINT IDS_LISTWISE_ROW_ERROR = 4;
constexpr UINT IDS_LISTWISE_NO_COMPONENT = 5;
constexpr UINT IDS_LISTWISE_NO_BOM = 6;
constexpr UINT IDS_LISTWISE_MIXED_CLASSES = 7;
constexpr UINT IDS_LISTWISE_UNIT_INCORRECT = 8;

// The dialog and its controls.
constexpr UINT IDD_SPECIAL_BOM = 10062;
constexpr int IDC_SPECIAL_BOM_FORMAT = 10305;
constexpr int IDC_SPECIAL_BOM_PATH = 14019;
constexpr int IDC_SPECIAL_BOM_BROWSE = 14020;
constexpr int IDC_SPECIAL_BOM_SECOND_PATH = 14021;
constexpr int IDC_SPECIAL_BOM_SECOND_BROWSE = 14022;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& ListwiseResources();
/// One of the library's strings in the thread's language.
CString ListwiseString(UINT nId);
