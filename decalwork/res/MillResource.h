// The resources of the pin drill, outline mill and mill check commands: their strings and the
// templates of their three dialogs.
#pragma once

#include <base/ResourceModule.h>
#include <base/WinTypes.h>

#include <vector>

// Strings.
constexpr UINT IDS_DECALWORK_CHECK_MILL_PROBE_ASK = 77;
// String ids are looked up apart from dialog and control ids, so they only have to differ from
// other string ids.
constexpr UINT IDS_DECALWORK_CHECKING_MILL_PROBE = 78;
constexpr UINT IDS_DECALWORK_PART_MILL_OVERLAP = 82;
constexpr UINT IDS_DECALWORK_MILL_FAIL_TO_DO = 83;
// These four continue in a range of their own, 33600 to 33603, away from the low numbers above.
constexpr UINT IDS_DECALWORK_PIN_DRILL_UNDO = 33600;
constexpr UINT IDS_DECALWORK_OUTLINE_MILL_UNDO = 33601;
constexpr UINT IDS_DECALWORK_MILL_PROBE_DOING = 33602;
constexpr UINT IDS_DECALWORK_PART_MILL_DOING = 33603;

/// The templates of the three dialogs in the three languages.
std::vector<vx::ResourceEntry> MillDialogResources();

// "DIP pin mill".
constexpr UINT IDD_DECALWORK_DIP_PIN_MILL = 12013;
// The ids of the two radios are not neighbours: the edit ids 12052, 12053, 12097 and 12098 lie
// between them. Do not treat them as a contiguous radio range, as CheckRadioButton expects.
constexpr int IDC_DECALWORK_DIP_DRILL_MODE = 12115;
constexpr int IDC_DECALWORK_DIP_MILL_MODE = 12042;
constexpr int IDC_DECALWORK_DIP_TOP_NAME = 12097;
constexpr int IDC_DECALWORK_DIP_BOTTOM_NAME = 12098;
constexpr int IDC_DECALWORK_DIP_INFLATE = 12116;
constexpr int IDC_DECALWORK_DIP_Z = 12117;
constexpr int IDC_DECALWORK_DIP_TOOL = 12118;
// This number and the next also name the tool size and board thickness edits of the outline mill
// dialog. That works because a control id has to be unique only within its own dialog.
constexpr int IDC_DECALWORK_DIP_TOOL_SIZE = 12053;
constexpr int IDC_DECALWORK_DIP_THICKNESS = 12052;
constexpr int IDC_DECALWORK_DIP_DISTANCE = 12130;
constexpr int IDC_DECALWORK_DIP_CIRCLE = 12138;
constexpr int IDC_DECALWORK_DIP_IGNORE_TESTED = 12167;
constexpr int IDC_DECALWORK_DIP_UNUSED_HOLES = 12168;

// "Create component outline mill".
constexpr UINT IDD_DECALWORK_OUTLINE_MILL = 12007;
constexpr int IDC_DECALWORK_MILL_TOP = 10045;
constexpr int IDC_DECALWORK_MILL_TOP_NAME = 12049;
constexpr int IDC_DECALWORK_MILL_BOTTOM = 10050;
constexpr int IDC_DECALWORK_MILL_BOTTOM_NAME = 12051;
constexpr int IDC_DECALWORK_MILL_THICKNESS = 12052;
constexpr int IDC_DECALWORK_MILL_TOOL_SIZE = 12053;
constexpr int IDC_DECALWORK_MILL_DEPTH_SPACING = 12054;
constexpr int IDC_DECALWORK_MILL_PRECISION = 12055;
constexpr int IDC_DECALWORK_MILL_TOOL = 12057;
constexpr int IDC_DECALWORK_MILL_TOP_PRESS = 12059;
constexpr int IDC_DECALWORK_MILL_BOTTOM_PRESS = 12060;
// The overlap dialog has a check box with the same text but the id 12169, so code shared by the
// two dialogs needs the id passed in.
constexpr int IDC_DECALWORK_MILL_ZERO_HEIGHT = 12056;
constexpr int IDC_DECALWORK_MILL_NOT_INFLATE = 12058;

// "Part-mill overlap checking".
constexpr UINT IDD_DECALWORK_PART_MILL_OVERLAP = 3062;
// The side check boxes use the same numbers, 10045 and 10050, as those of the outline mill dialog.
constexpr int IDC_DECALWORK_OVERLAP_TOP = 10045;
constexpr int IDC_DECALWORK_OVERLAP_TOP_LAYER = 3219;
constexpr int IDC_DECALWORK_OVERLAP_BOTTOM = 10050;
constexpr int IDC_DECALWORK_OVERLAP_BOTTOM_LAYER = 3221;
constexpr int IDC_DECALWORK_OVERLAP_ZERO_HEIGHT = 12169;
