// Resource numbers of the mill-polygon commands: their dialogs, controls and texts.
#pragma once

#include <base/ResourceModule.h>
#include <base/WinTypes.h>

#include <vector>

constexpr UINT IDD_ADD_MILL = 3060;  // "Add mill"

constexpr int IDC_MILL_TOOL = 3330;  // "Tool no.:"
constexpr int IDC_MILL_Z = 3331;     // "Z value:"
constexpr int IDC_MILL_VOID = 3332;  // "Void region"

constexpr UINT IDS_ADD_MILL_POLY = 9300;  // command text of the mill-polygon add tools
constexpr UINT IDS_ADD_MILL_RECT_KEYS = 9301;

/// The mill commands' dialog templates in the three languages.
std::vector<vx::ResourceEntry> MillDialogResources();
