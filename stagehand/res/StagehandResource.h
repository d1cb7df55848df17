// The application framework library's own resources: its string table in the three languages.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

/// Ids of the library's strings.
constexpr UINT IDS_STAGEHAND_DELETE_COMPONENT = 61700;
constexpr UINT IDS_STAGEHAND_UNDO_ACTIONS = 61701;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& StagehandResources();
/// One of the library's strings in the thread's language.
CString StagehandString(UINT nId);
