// The component-command library's own resources: its string table in the three languages.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

// Strings.
constexpr UINT IDS_DECALWORK_ANGLE_OR_TYPE_ERROR = 12;
constexpr UINT IDS_DECALWORK_PLCC_NO_FIRST_PIN = 13;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& DecalworkResources();
/// One of the library's strings in the thread's language.
CString DecalworkString(UINT nId);
