// The board export library's own resources: its string table in the three languages.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

constexpr UINT IDS_FAB_NO_PACKAGE = 1;
constexpr UINT IDS_FAB_OPEN_FAIL = 2;
constexpr UINT IDS_FAB_OUTPUT = 3;
constexpr UINT IDS_FAB_INITIALIZE = 4;
constexpr UINT IDS_FAB_END = 5;
constexpr UINT IDS_FAB_NOT_SAME_PACKAGE = 6;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& FabscribeResources();
/// One of the library's strings in the thread's language.
CString FabscribeString(UINT nId);
