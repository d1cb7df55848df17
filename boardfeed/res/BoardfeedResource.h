// The board-import library's resource ids and its string table in three languages.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

constexpr UINT IDS_FAIL_OPEN_FILE = 1;
constexpr UINT IDS_FILE_FORMAT_ERROR = 2;
constexpr UINT IDS_LIKELY_GENCAD = 3;
constexpr UINT IDS_LIKELY_CADENCE = 4;
constexpr UINT IDS_FILE_NOT_EXIST = 5;
constexpr UINT IDS_SYNTAX_ERROR = 6;
constexpr UINT IDS_UNKNOWN_SECTION = 7;
constexpr UINT IDS_NO_PAD_ON_TEST_POINT = 8;
constexpr UINT IDS_COMPONENT_REF = 9;
constexpr UINT IDS_LINE_TYPE_REF = 10;
constexpr UINT IDS_ARTWORK_REF = 11;
constexpr UINT IDS_PACKAGE_REF = 12;
constexpr UINT IDS_PAD_STACK_REF = 13;
constexpr UINT IDS_PAD_REF = 14;
constexpr UINT IDS_DEVICE_REF = 15;
constexpr UINT IDS_COMPONENT_IGNORED = 16;
constexpr UINT IDS_FOOT_IGNORED = 17;
constexpr UINT IDS_VIA_IGNORED = 18;
constexpr UINT IDS_PAD_IGNORED = 19;
constexpr UINT IDS_ERROR = 20;
constexpr UINT IDS_WARNING = 21;
constexpr UINT IDS_VIA_REF = 22;
constexpr UINT IDS_UNKNOWN_SHAPE = 23;
constexpr UINT IDS_CUSTOM_PAD_REF = 24;
constexpr UINT IDS_CANNOT_BE_REFERRED = 25;
constexpr UINT IDS_FAIL_TO_INPUT = 26;
constexpr UINT IDS_INITIALIZE_VIA = 27;
constexpr UINT IDS_INITIALIZE_COMPONENT = 28;
constexpr UINT IDS_INITIALIZE_DEVICE = 29;
constexpr UINT IDS_INPUT = 30;
constexpr UINT IDS_FOOT_NO_NET = 31;
constexpr UINT IDS_UNKNOWN_UNIT = 32;
constexpr UINT IDS_UNKNOWN_KEYWORD = 33;
constexpr UINT IDS_USER_TO_STOP = 34;
constexpr UINT IDS_UNKNOWN_FORMAT = 35;
constexpr UINT IDS_UNDEFINED_NET = 36;
constexpr UINT IDS_FOOT_PAD_UNDEFINED = 37;
constexpr UINT IDS_NO_DRILL_SIZE = 38;
constexpr UINT IDS_LINE_TOO_LONG = 39;
constexpr UINT IDS_READER_NOT_AVAILABLE = 40;
constexpr UINT IDS_FILE_PATH = 41;
constexpr UINT IDS_LAYER_LIMIT = 42;
constexpr UINT IDS_LAYER_BEYOND_TABLE = 43;
constexpr UINT IDS_VALUE_OUT_OF_RANGE = 44;
constexpr UINT IDS_PADS_COORD_RANGE = 260;  // a value beyond the coordinate range (%s) and the range (%s to %s)
constexpr UINT IDS_ARC_NO_CENTRE = 45;
constexpr UINT IDS_FILES_PASSED_OVER = 46;
constexpr UINT IDS_PADSTACK_NO_HOLE = 245;
constexpr UINT IDS_PLACEMENT_DEFAULTS = 246;
constexpr UINT IDS_PADS_EXTRA_STACKS = 247;        // a decal with more pad stacks than it declares (%d, %d)
constexpr UINT IDS_PADS_DECAL_RESYNC = 248;        // lines of a decal skipped up to the next decal (%d)
constexpr UINT IDS_LAYER_UNNAMED = 249;            // a layer records use that no file names
constexpr UINT IDS_BUDGET_SPENT = 250;             // an import past the shared read budget (%llu, %d)
constexpr UINT IDS_HOLDS_NO_DESIGN = 251;          // a design file of blanks and line ends alone (%s)
constexpr UINT IDS_FILE_NOT_RECOGNISED = 252;      // a file of an import folder of no known kind
constexpr UINT IDS_NOTHING_RECOGNISED = 253;       // an import folder without a file of a known kind
constexpr UINT IDS_FILE_MAY_BE_CUT = 254;          // a file that ends before its end record or list (%s)
constexpr UINT IDS_HOLDS_NO_KIND_OF_DESIGN = 255;  // a file the reader took nothing from (%s file, %s kind)
constexpr UINT IDS_FIRST_REMARK = 256;             // the reader's first remark on a refused file (%s)
constexpr UINT IDS_OUTLINE_LEFT_OUT = 257;         // a board outline left out whole for a point out of range

// The board choice dialog of the Unidat reader.
constexpr UINT IDD_SELECT_BOARD = 14008;
constexpr UINT IDC_SELECT_BOARD_LIST = 14009;

const CResourceModule& BoardfeedResources();
/// One string of the table in the thread's language.
CString BoardfeedString(UINT nId);
