// Resource ids of the panel output, the add-panel tool and the selected-feature listing, and
// their strings and dialog templates in three languages.
#pragma once

#include <base/ResourceModule.h>
#include <base/WinTypes.h>

#include <span>
#include <vector>

constexpr UINT IDS_SELECTED_FEATURE_HEAD = 170;  // first line of the selected-feature listing
constexpr UINT IDS_NOT_PANEL_FILE = 33300;
constexpr UINT IDS_PANEL_VERSION_HIGHER = 33301;
constexpr UINT IDS_ADD_PANEL = 33302;           // command text of "E_AddPanel"
constexpr UINT IDS_PANEL_FILTER = 33303;        // file-dialog filter of panel files
constexpr UINT IDS_PANEL_DAMAGED = 33304;       // followed by where the load failed
constexpr UINT IDS_PANEL_NOT_ADDED = 33305;     // the work layer is missing or not a panel layer
constexpr UINT IDS_PANEL_NO_OUTLINE = 33306;    // %s the drill layer
constexpr UINT IDS_PANEL_XY_RANGE = 33307;      // the reference point lies beyond the board range
constexpr UINT IDS_PANEL_LAYER_COLUMN = 33308;  // column titles of the content list
constexpr UINT IDS_PANEL_NAME_COLUMN = 33309;

constexpr UINT IDD_OUTPUT_PANEL = 3041;  // "Output panel"
constexpr int IDC_PANEL_OUTLINE = 3139;
constexpr int IDC_PANEL_CONTENT = 14022;
constexpr int IDC_PANEL_PATH = 1154;
constexpr int IDC_PANEL_BROWSE = 1156;
constexpr int IDC_PANEL_INCLUDE_GRAPHIC = 3143;
constexpr int IDC_PANEL_LAYER_NAME = 3142;
constexpr int IDC_PANEL_X = 3006;
constexpr int IDC_PANEL_Y = 3007;
constexpr int IDC_PANEL_CENTER = 3144;
constexpr int IDC_PANEL_SET_TO = 3022;

constexpr UINT IDD_ADD_PANEL = 33320;  // "Add Panel"
constexpr int IDC_ADD_PANEL_PATH = 33321;
constexpr int IDC_ADD_PANEL_BROWSE = 33322;
constexpr int IDC_ADD_PANEL_NAME = 33323;

constexpr UINT IDD_SELECTED_TO_OUTPUT = 10080;  // "Selected feature->output window"
constexpr int IDC_SELECTED_TYPES = 10286;

std::span<const vx::StringEntry> PanelStrings();
std::vector<vx::ResourceEntry> PanelResources();
