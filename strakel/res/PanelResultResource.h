// Resource ids of the panel result layers with their dialog and of the rout outline diagnosis,
// and their strings and dialog template in three languages.
#pragma once

#include <base/ResourceModule.h>
#include <base/WinTypes.h>

#include <span>
#include <vector>

constexpr UINT IDS_OUTLINE_FAIL_HEAD = 103;     // first line of the rout outline diagnosis
constexpr UINT IDS_OUTLINE_NO_REASON = 104;     // the outline builds
constexpr UINT IDS_OUTLINE_NO_FEATURE = 105;    // no slot or arc to chain
constexpr UINT IDS_OUTLINE_NO_REGION = 107;     // closed chains that make no region
constexpr UINT IDS_OUTLINE_UNUSED = 108;        // features left out of the outline
constexpr UINT IDS_SELECT_UNUSED = 109;         // question before selecting them
constexpr UINT IDS_AROUND_HOLES_COLUMN = 131;   // second column of the result rows
constexpr UINT IDS_SELECT_PANEL_LAYER = 132;    // the work layer is no panel layer
constexpr UINT IDS_OUTLINE_POS_ENTRY = 33900;   // "-- Pos %d"
constexpr UINT IDS_OUTLINE_SLOT_ENTRY = 33901;  // "-- Slot %d"

constexpr UINT IDD_PANEL_RESULT = 3044;  // "Panel->result"
constexpr int IDC_RESULT_LAYERS = 14028;
constexpr int IDC_RESULT_SOURCES = 3147;
constexpr int IDC_RESULT_AROUND = 3148;
constexpr int IDC_RESULT_ADD_AROUND = 3149;
constexpr int IDC_RESULT_COMPOSE = 3150;
constexpr int IDC_RESULT_ADJUST = 3151;
constexpr int IDC_RESULT_ADJUSTMENT = 3152;

std::span<const vx::StringEntry> PanelResultStrings();
std::vector<vx::ResourceEntry> PanelResultResources();
