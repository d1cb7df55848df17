// The resources of the nail numbering commands, the map report and the map maintenance
// commands: their strings, the "Special net nail", "Map report" and "Custom tip" dialogs and the
// row buttons' pictures, numbered from 32500.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <span>
#include <vector>

// Renumbering from a correspondence file.
constexpr UINT IDS_MAPNO_INPUT = 32500;
constexpr UINT IDS_MAPNO_FAILURE = 32501;
constexpr UINT IDS_MAPNO_ERROR = 32502;
constexpr UINT IDS_MAPNO_READING_GROUP = 32503;
constexpr UINT IDS_MAPNO_GROUP_ERROR = 32504;
constexpr UINT IDS_MAPNO_NAIL_SAME = 32505;
constexpr UINT IDS_MAPNO_FROM = 32506;
constexpr UINT IDS_MAPNO_TO = 32507;
constexpr UINT IDS_MAPNO_NOT_IN_JOB = 32508;
constexpr UINT IDS_MAPNO_NO_PARTNER = 32509;
constexpr UINT IDS_MAPNO_CONTINUE = 32510;
constexpr UINT IDS_MAPNO_SET_SECTIONS = 32511;
constexpr UINT IDS_MAPNO_OPEN_FAIL = 32512;
constexpr UINT IDS_MAPNO_FILTER = 32513;
constexpr UINT IDS_MAPNO_LINE_TOO_LONG = 32514;
constexpr UINT IDS_MAPNO_GROUPS_LEFT_OUT = 32515;
constexpr UINT IDS_MAPNO_UNDO = 32516;

// Special-net nails.
constexpr UINT IDS_SPECIAL_BUSY = 32517;
constexpr UINT IDS_SPECIAL_TITLE = 32518;
constexpr UINT IDS_SPECIAL_INCORRECT = 32519;
constexpr UINT IDS_SPECIAL_NET_NAME = 32520;
constexpr UINT IDS_SPECIAL_NAIL = 32521;
constexpr UINT IDS_SPECIAL_INSERT = 32522;
constexpr UINT IDS_SPECIAL_DELETE = 32523;
constexpr UINT IDS_SPECIAL_SHARED_NAIL = 32524;
constexpr UINT IDS_SPECIAL_PASTE_TOO_LONG = 32525;
constexpr UINT IDS_SPECIAL_LIST_DAMAGED = 32526;
constexpr UINT IDS_SPECIAL_UNDO = 32527;

// The map report.
constexpr UINT IDS_REPORT_MAPPED = 32528;
constexpr UINT IDS_REPORT_RANGE = 32529;
constexpr UINT IDS_REPORT_UNMAPPED = 32530;
constexpr UINT IDS_REPORT_TOTAL = 32531;
constexpr UINT IDS_REPORT_TOP = 32532;
constexpr UINT IDS_REPORT_BOTTOM = 32533;
constexpr UINT IDS_REPORT_EC = 32534;
constexpr UINT IDS_REPORT_SWITCH = 32535;
constexpr UINT IDS_REPORT_PRESS = 32536;
constexpr UINT IDS_REPORT_TRANSITION = 32537;
constexpr UINT IDS_REPORT_HTML_FILTER = 32538;

// The maintenance commands.
constexpr UINT IDS_MAINT_DELETE_ALL = 32539;
constexpr UINT IDS_MAINT_MODIFIED_TIP = 32543;
constexpr UINT IDS_MAINT_UNDO_CUSTOM_TIP = 32544;
constexpr UINT IDS_MAINT_UNDO_BACKUP = 32545;

// "Special net nail".
constexpr UINT IDD_SPECIAL_NET_NAIL = 32540;
constexpr int IDC_SPECIAL_INSERT = 32550;
constexpr int IDC_SPECIAL_DELETE = 32551;
constexpr int IDC_SPECIAL_GRID = 32552;
constexpr int IDC_SPECIAL_TIP_SETTING = 32553;
constexpr int IDC_SPECIAL_PASTE = 32554;

// "Map report".
constexpr UINT IDD_MAP_REPORT = 32541;
constexpr int IDC_MAPREPORT_UNITS = 32555;
constexpr int IDC_MAPREPORT_SAVE_AS = 32556;
constexpr int IDC_MAPREPORT_GRID = 32557;

// "Custom tip".
constexpr UINT IDD_CUSTOM_TIP = 32542;
constexpr int IDC_CUSTOM_NUMBER = 32558;
constexpr int IDC_CUSTOM_TEXT = 32559;
constexpr int IDC_CUSTOM_TEST = 32560;
constexpr int IDC_CUSTOM_PRESS = 32561;
constexpr int IDC_CUSTOM_TRANSITION = 32562;

// The row buttons' pictures.
constexpr UINT IDB_SPECIAL_INSERT = 32570;
constexpr UINT IDB_SPECIAL_DELETE = 32571;

/// The strings, to join the library's table.
std::span<const vx::StringEntry> MapNumberStrings();
/// Appends the dialog templates in the three languages and the pictures.
void AppendMapNumberResources(std::vector<vx::ResourceEntry>& entries);
/// One of these strings in the thread's language.
CString MapNumberString(UINT nId);
