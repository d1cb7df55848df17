// Resource numbers of the DXF and mill output commands: their strings and the "Output DXF",
// "Output MILL" and "Output attached layer" dialogs.
#pragma once

#include <base/Resource.h>

#include <span>
#include <vector>

constexpr UINT IDS_FORMAT_DXF = 9790;             // the DXF entry of the mill dialog's "File format:"
constexpr UINT IDD_OUTPUT_DXF = 3046;             // "Output DXF"
constexpr UINT IDD_OUTPUT_MILL = 14035;           // "Output MILL"
constexpr UINT IDD_OUTPUT_ATTACHED_LAYER = 3039;  // "Output attached layer"
constexpr int IDC_DXF_PATH = 1154;
constexpr int IDC_DXF_BROWSE = 1156;
constexpr int IDC_DXF_LAYERS = 14028;
constexpr int IDC_DXF_UNIT = 10057;
constexpr int IDC_MILL_OUTPUT_LN = 3114;
constexpr int IDC_MILL_NEW_TOOL_THROUGH = 3115;
constexpr int IDC_MILL_INIT_Z = 3041;
constexpr int IDC_MILL_ADD_M00 = 3204;
constexpr int IDC_ATTACHED_LAYERS = 3125;
constexpr int IDC_ATTACHED_MILL_LAYER = 3124;
constexpr int IDC_ATTACHED_LINE_WIDTH = 5007;

/// Their strings and dialog templates in three languages.
std::span<const vx::StringEntry> DxfMillStrings();
std::vector<vx::ResourceEntry> DxfMillResources();
