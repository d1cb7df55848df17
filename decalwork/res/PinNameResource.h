// The resources of the pin tools and the component name commands: their strings and the
// templates of "Add part pin", "Delete part pin", "Component name reference" and "Change
// component name".
#pragma once

#include <base/ResourceModule.h>
#include <base/WinTypes.h>

#include <vector>

// Strings.
constexpr UINT IDS_DECALWORK_ADD_PART_PIN = 48;
constexpr UINT IDS_DECALWORK_ADD_PIN_KEYS = 62;
constexpr UINT IDS_DECALWORK_NO_PART_ON_WORK_LAYER = 34300;
constexpr UINT IDS_DECALWORK_NAME_REFERENCE = 34301;
constexpr UINT IDS_DECALWORK_CAN_NOT_REFER_NAME = 34302;
constexpr UINT IDS_DECALWORK_NAME_NOT_REFERRED = 34303;
constexpr UINT IDS_DECALWORK_REFERENCE_COUNT = 34304;
constexpr UINT IDS_DECALWORK_CLEAR_ALL_NAMES = 34305;
constexpr UINT IDS_DECALWORK_CHANGE_NAME_BY_RECT = 34306;

// "Add part pin".
constexpr UINT IDD_DECALWORK_ADD_PART_PIN = 12010;
constexpr int IDC_DECALWORK_ADD_PIN_TARGET = 12044;
constexpr int IDC_DECALWORK_ADD_PIN_BEFORE = 12076;

// "Delete part pin".
constexpr UINT IDD_DECALWORK_DELETE_PART_PIN = 12001;
constexpr int IDC_DECALWORK_DELETE_PIN_LIST = 12021;

// "Component name reference".
constexpr UINT IDD_DECALWORK_NAME_REFERENCE = 14014;
constexpr int IDC_DECALWORK_REFERENCE_LAYER = 14028;

// "Change component name".
constexpr UINT IDD_DECALWORK_CHANGE_PART_NAME = 12002;
constexpr int IDC_DECALWORK_RENAME_NAME = 14000;
constexpr int IDC_DECALWORK_RENAME_NEXT = 12023;
constexpr int IDC_DECALWORK_RENAME_PREVIOUS = 12024;

/// The templates of the four dialogs in the three languages.
std::vector<vx::ResourceEntry> PinNameDialogResources();
