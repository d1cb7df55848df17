// The resources of the basic fixture-file command: its "Output basic info" dialog template in
// the three languages and its control ids (the rows of the library's resource table come from
// here).
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

// Strings.
constexpr UINT IDS_TESTFORGE_INITIALIZE = 2;

// The "Output basic info" dialog and its controls.
constexpr UINT IDD_OUTPUT_BASIC = 10043;
constexpr int IDC_BASIC_FILES = 10202;
constexpr int IDC_BASIC_SELECTED_ONLY = 10279;
constexpr int IDC_BASIC_ADVANCED = 5132;
constexpr int IDC_BASIC_ALL_ON = 14091;
constexpr int IDC_BASIC_ALL_OFF = 14092;

/// The dialog template in English, Simplified and Traditional Chinese.
extern const char kOutputBasicDialogEnglish[];
extern const char kOutputBasicDialogSimplified[];
extern const char kOutputBasicDialogTraditional[];
extern const std::size_t kOutputBasicDialogSizes[3];
