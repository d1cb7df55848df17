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
