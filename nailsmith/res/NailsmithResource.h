// The probe and fixture command library's own resources: its string table in the three
// languages and its dialog templates.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

// Strings.
constexpr UINT IDS_NAILSMITH_NO_COMPONENT = 1;
constexpr UINT IDS_NAILSMITH_ASK_IGNORE_ATTACHED = 2;
constexpr UINT IDS_NAILSMITH_SPACING_CHECK = 3;
constexpr UINT IDS_NAILSMITH_TOP = 4;
constexpr UINT IDS_NAILSMITH_BOTTOM = 5;
constexpr UINT IDS_NAILSMITH_TOTAL_COUNT = 6;
constexpr UINT IDS_NAILSMITH_OK = 7;
constexpr UINT IDS_NAILSMITH_SPACING_ERRORS = 8;
constexpr UINT IDS_NAILSMITH_PAIR_HEADER = 9;
constexpr UINT IDS_NAILSMITH_COMPONENT_HEADER = 10;
constexpr UINT IDS_NAILSMITH_TOP_LAYER = 11;
constexpr UINT IDS_NAILSMITH_BOTTOM_LAYER = 12;
constexpr UINT IDS_NAILSMITH_TOTAL = 13;
constexpr UINT IDS_NAILSMITH_UNDEFINED = 14;
constexpr UINT IDS_NAILSMITH_COST = 15;
constexpr UINT IDS_NAILSMITH_NOT_PROBED = 16;
constexpr UINT IDS_NAILSMITH_UNIT_COUNT = 17;
constexpr UINT IDS_NAILSMITH_OPEN_FILE_FAIL = 18;
constexpr UINT IDS_NAILSMITH_HTML_FILTER = 19;
constexpr UINT IDS_NAILSMITH_KIND_SMD = 20;
constexpr UINT IDS_NAILSMITH_KIND_HOLE = 21;
constexpr UINT IDS_NAILSMITH_KIND_GUIDE = 22;
constexpr UINT IDS_NAILSMITH_KIND_ASSIST = 23;

// The press-bar component dialog and its list.
constexpr UINT IDD_PRESS_BAR_PART = 12001;
constexpr int IDC_PRESS_BAR_LIST = 12101;

// The probe count report and its controls.
constexpr UINT IDD_PROBE_REPORT = 12002;
constexpr int IDC_REPORT_UNITS = 12111;
constexpr int IDC_REPORT_BACKUP = 12112;
constexpr int IDC_REPORT_SAVE_AS = 12113;
constexpr int IDC_REPORT_GRID = 12114;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& NailsmithResources();
/// One of the library's strings in the thread's language.
CString NailsmithString(UINT nId);
