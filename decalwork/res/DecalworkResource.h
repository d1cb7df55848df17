// The component-command library's own resources: its string table and its dialog templates in
// the three languages.
#pragma once

#include <base/ResourceModule.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

class CResourceModule;

// Strings.
constexpr UINT IDS_DECALWORK_ANGLE_OR_TYPE_ERROR = 12;
constexpr UINT IDS_DECALWORK_PLCC_NO_FIRST_PIN = 13;
constexpr UINT IDS_DECALWORK_STUDY_COMPONENT = 2;
constexpr UINT IDS_DECALWORK_SELECT_WORK_LAYER = 7;
constexpr UINT IDS_DECALWORK_DONE = 8;
constexpr UINT IDS_DECALWORK_NEW_COMPONENT_COUNT = 19;
constexpr UINT IDS_DECALWORK_ONE_TWO_ROW = 22;
constexpr UINT IDS_DECALWORK_FOUR_ROW = 24;
constexpr UINT IDS_DECALWORK_CAN_NOT_SET = 43;
constexpr UINT IDS_DECALWORK_AUTO_SET_PACKAGE = 44;
constexpr UINT IDS_DECALWORK_AUTO_SET_PACKAGE_DOING = 45;
constexpr UINT IDS_DECALWORK_STUDY_RECT_KEYS = 54;
constexpr UINT IDS_DECALWORK_FOUR_ROW_INCORRECT = 55;
constexpr UINT IDS_DECALWORK_PADS_COPIED = 58;
constexpr UINT IDS_DECALWORK_STUDY_COUNT = 66;
constexpr UINT IDS_DECALWORK_NAME_OVERLAPPED = 75;

/// The library's resource module; open a CResourceScope on it before loading its resources.
const CResourceModule& DecalworkResources();
/// One of the library's strings in the thread's language.
CString DecalworkString(UINT nId);

// "Component study checking".
constexpr UINT IDD_DECALWORK_CHECK_STUDY = 12008;
constexpr int IDC_DECALWORK_NEW_LAYER_NAME = 14000;
constexpr int IDC_DECALWORK_INCLUDE_UNMASK = 12070;

/// The templates of the study dialogs in the three languages.
std::vector<vx::ResourceEntry> StudyDialogResources();

// "Custom package".
constexpr UINT IDD_DECALWORK_CUSTOM_PACKAGE = 10047;
constexpr int IDC_DECALWORK_MODE_ONE_TWO = 12067;
constexpr int IDC_DECALWORK_MODE_FOUR = 12068;
constexpr int IDC_DECALWORK_PRESET_1 = 10225;
constexpr int IDC_DECALWORK_PRESET_2 = 10226;
constexpr int IDC_DECALWORK_PRESET_3 = 10227;
constexpr int IDC_DECALWORK_PRESET_4 = 10228;
constexpr int IDC_DECALWORK_PRESET_5 = 10229;
constexpr int IDC_DECALWORK_PRESET_6 = 10230;
constexpr int IDC_DECALWORK_CUSTOM_ORDER = 10232;
constexpr int IDC_DECALWORK_CORNER_1 = 10241;
constexpr int IDC_DECALWORK_CORNER_2 = 10242;
constexpr int IDC_DECALWORK_CORNER_3 = 10243;
constexpr int IDC_DECALWORK_CORNER_4 = 10244;
constexpr int IDC_DECALWORK_ORIENT_1 = 10245;
constexpr int IDC_DECALWORK_ORIENT_2 = 10246;
constexpr int IDC_DECALWORK_ORIENT_3 = 10247;
/// The row ends 0..7 are the buttons IDC_DECALWORK_ROW_END_1 + 0..7.
constexpr int IDC_DECALWORK_ROW_END_1 = 12059;
// The pictures of its buttons.
constexpr UINT IDB_DECALWORK_PRESET_1 = 16962;
constexpr UINT IDB_DECALWORK_PRESET_5 = 16971;
constexpr UINT IDB_DECALWORK_CORNER_1 = 16973;
constexpr UINT IDB_DECALWORK_ORIENT_ROWS = 16977;
constexpr UINT IDB_DECALWORK_ORIENT_ALTERNATE = 16979;
/// The bitmap of four-row preset 0..5, start corner 0..3 and orientation 0..2.
UINT DecalworkPresetBitmap(int nPreset);
UINT DecalworkCornerBitmap(int nCorner);
UINT DecalworkOrientBitmap(int nOrient);
/// The pictures of the "Custom package" buttons.
std::vector<vx::ResourceEntry> StudyPictureResources();

// "Change component property".
constexpr UINT IDD_DECALWORK_PART_PROPERTY = 10019;
constexpr int IDC_DECALWORK_NAME = 14000;
constexpr int IDC_DECALWORK_PROP_ANGLE = 14027;
constexpr int IDC_DECALWORK_PROP_PACKAGE = 14028;
constexpr int IDC_DECALWORK_SET_PIN_NO = 10095;
constexpr int IDC_DECALWORK_BGA_NORMAL = 10115;
constexpr int IDC_DECALWORK_BGA_OUTER = 10152;
constexpr int IDC_DECALWORK_HORIZONTAL = 10151;
constexpr int IDC_DECALWORK_CLOCKWISE = 10067;
constexpr int IDC_DECALWORK_AA_AFTER_A = 12001;
constexpr int IDC_DECALWORK_CONTINUOUS = 12137;
constexpr int IDC_DECALWORK_ROW_SUMMARY = 10224;
constexpr int IDC_DECALWORK_CUSTOM = 10225;

// "Study component"; it shares the name, numbering, direction and custom controls above.
constexpr UINT IDD_DECALWORK_STUDY_PART = 14000;
constexpr int IDC_DECALWORK_PACKAGE_LIST = 10179;
constexpr int IDC_DECALWORK_STUDY_SAMES = 10066;
/// "Normal", "Outer->inner" and "Unregular" in a row.
constexpr int IDC_DECALWORK_STUDY_NORMAL = 10115;
constexpr int IDC_DECALWORK_CREATE_NEW = 12007;
constexpr int IDC_DECALWORK_NEW_OUTLINE = 12008;
constexpr int IDC_DECALWORK_EXIST_OUTLINE = 12006;
constexpr int IDC_DECALWORK_TOLERANCE = 12073;
constexpr int IDC_DECALWORK_REFER_TO_DB = 12090;
/// The eight angles 0 to 315 in a row.
constexpr int IDC_DECALWORK_ANGLE_0 = 12158;
/// The six package types in PACKAGE_TYPE order.
constexpr int IDC_DECALWORK_TYPE_SOT23 = 10060;
