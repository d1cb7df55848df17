// The wiring-map library's own resources: its string table in the three languages, the
// "Region setting" and "Auto map" dialog templates and the pictures of the wiring directions.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

// Strings.
constexpr UINT IDS_WIREWEAVE_SELECT_WORK_LAYER = 1;
constexpr UINT IDS_WIREWEAVE_SELECT_MAP_LAYER = 2;
constexpr UINT IDS_WIREWEAVE_DONE = 3;
// Undo descriptions.
constexpr UINT IDS_WIREWEAVE_UNDO_SET_NAIL_TIP = 4;
constexpr UINT IDS_WIREWEAVE_UNDO_AUTO_MAP = 5;
constexpr UINT IDS_WIREWEAVE_UNDO_DELETE_LINES = 6;
constexpr UINT IDS_WIREWEAVE_UNDO_ADD_LINE = 7;
constexpr UINT IDS_WIREWEAVE_UNDO_EXCHANGE = 8;
constexpr UINT IDS_WIREWEAVE_UNDO_DELETE_TIP = 9;
constexpr UINT IDS_WIREWEAVE_NO_DRL_PATH = 10;
constexpr UINT IDS_WIREWEAVE_UNDO_CLEAR_NUMBERS = 43;
constexpr UINT IDS_WIREWEAVE_UNDO_COPY_MAP = 46;
constexpr UINT IDS_WIREWEAVE_COUNT_X_BELOW_ONE = 47;
constexpr UINT IDS_WIREWEAVE_COUNT_Y_BELOW_ONE = 48;
constexpr UINT IDS_WIREWEAVE_JOB_COUNT_BELOW_ONE = 49;
constexpr UINT IDS_WIREWEAVE_FRAME_TEXT_TOO_LARGE = 50;
constexpr UINT IDS_WIREWEAVE_FRAME_TEXT_NOT_NUMBER = 51;
constexpr UINT IDS_WIREWEAVE_LINE_SOLID = 52;
constexpr UINT IDS_WIREWEAVE_LINE_DOT = 53;
constexpr UINT IDS_WIREWEAVE_LINE_NO = 54;
constexpr UINT IDS_WIREWEAVE_TRANSFER_COUNT = 55;
constexpr UINT IDS_WIREWEAVE_PLEASE_SELECT_MAP_LAYER = 56;
constexpr UINT IDS_WIREWEAVE_TIDY_ALL = 57;
constexpr UINT IDS_WIREWEAVE_TIP_OVERLAP = 58;
constexpr UINT IDS_WIREWEAVE_ASSIST_OVERLAP = 59;

// The "Region setting" dialog and its controls.
constexpr UINT IDD_MAP_REGION_SETTING = 12001;
constexpr int IDC_REGION_COUNT_X = 12101;
constexpr int IDC_REGION_COUNT_Y = 12102;
constexpr int IDC_REGION_LEFT_TO_RIGHT = 12103;
constexpr int IDC_REGION_RIGHT_TO_LEFT = 12104;
constexpr int IDC_REGION_TOP_TO_BOTTOM = 12105;
constexpr int IDC_REGION_BOTTOM_TO_TOP = 12106;
constexpr int IDC_REGION_H_LETTERS = 12107;
constexpr int IDC_REGION_H_DIGITS = 12108;
constexpr int IDC_REGION_H_ROTATE = 12109;
constexpr int IDC_REGION_V_LETTERS = 12110;
constexpr int IDC_REGION_V_DIGITS = 12111;
constexpr int IDC_REGION_V_ROTATE = 12112;
constexpr int IDC_REGION_SPACING_TP = 12113;
constexpr int IDC_REGION_SPACING_PRESS = 12114;
constexpr int IDC_REGION_SPACING_TURN = 12115;
constexpr int IDC_REGION_LINE_TYPE = 12116;
constexpr int IDC_REGION_FRAME_TEXT = 12117;
constexpr int IDC_REGION_NOT_SECOND_TP = 12118;

// The "Auto map" dialog and its controls.
constexpr UINT IDD_AUTO_MAP = 12002;
constexpr int IDC_AUTOMAP_NORMAL = 12201;
constexpr int IDC_AUTOMAP_EC = 12202;
constexpr int IDC_AUTOMAP_SW = 12203;
constexpr int IDC_AUTOMAP_PRESS = 12204;
constexpr int IDC_AUTOMAP_TURN = 12205;
constexpr int IDC_AUTOMAP_ROWS = 12206;
constexpr int IDC_AUTOMAP_COLUMNS = 12207;
constexpr int IDC_AUTOMAP_Z = 12208;
constexpr int IDC_AUTOMAP_RANGE = 12209;
constexpr int IDC_AUTOMAP_BY_LIST = 12210;
constexpr int IDC_AUTOMAP_FIRST = 12211;
constexpr int IDC_AUTOMAP_LAST = 12212;
constexpr int IDC_AUTOMAP_SECTIONS = 12213;

// The "Tip setting" dialog.
constexpr UINT IDD_TIP_SETTING = 12003;
constexpr int IDC_TIP_HEIGHT = 12401;
constexpr int IDC_TIP_LINE_LENGTH = 12402;
constexpr int IDC_TIP_VERTICAL = 12403;
constexpr int IDC_TIP_NO_PLACE = 12404;
constexpr int IDC_TIP_DOWN_SIZE = 12405;
constexpr int IDC_TIP_IGNORE_LINES = 12406;

// The "Set nail and tip" dialog.
constexpr UINT IDD_SET_NAIL_TIP = 12004;
constexpr int IDC_NAILTIP_START = 12501;
constexpr int IDC_NAILTIP_START_LABEL = 12502;
constexpr int IDC_NAILTIP_STEP = 12503;
constexpr int IDC_NAILTIP_SHARE = 12504;
constexpr int IDC_NAILTIP_SHARE_NUMBER = 12505;
constexpr int IDC_NAILTIP_REFER_TP = 12506;
constexpr int IDC_NAILTIP_OTHER_SIDE = 12507;
constexpr int IDC_NAILTIP_TIP_SETTING = 12508;
constexpr int IDC_NAILTIP_GROUP = 12509;

// The "Overlap-checking" dialog.
constexpr UINT IDD_OVERLAP_CHECK = 12005;
constexpr int IDC_OVERLAP_TIP_TIP = 12601;
constexpr int IDC_OVERLAP_TIP_LINE = 12602;
constexpr int IDC_OVERLAP_ASSIST = 12603;

// The serpentine pictures: base + (bLeftStart ? 1 : 0) + (bBottomStart ? 2 : 0).
constexpr UINT IDB_AUTOMAP_ROWS = 12300;
constexpr UINT IDB_AUTOMAP_COLUMNS = 12304;

/// The picture of a serpentine wiring by rows (bRows) or columns from the given corner.
UINT AutoMapPicture(bool bRows, bool bLeftStart, bool bBottomStart);

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& WireweaveResources();
/// One of the library's strings in the thread's language.
CString WireweaveString(UINT nId);
