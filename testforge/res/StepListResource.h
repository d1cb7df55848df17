// The resources of the step-list testers' options: the "Output Okano", "Output san xing",
// "Output Src", "Output Tescon" and "Output Takaya" dialog templates in the three languages and
// their control ids (the rows of the library's resource table come from here).
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

constexpr UINT IDD_OUTPUT_SANXING = 5020;
constexpr UINT IDD_OUTPUT_SRC = 5022;
constexpr UINT IDD_OUTPUT_OKANO = 5024;
constexpr UINT IDD_OUTPUT_TESCON = 14013;
constexpr UINT IDD_OUTPUT_TAKAYA = 14014;

// The boxes of the Okano, Tescon and Takaya dialogs.
constexpr int IDC_STEP_ADD_NP = 10226;
constexpr int IDC_STEP_ADD_NC = 10227;
constexpr int IDC_STEP_NAME_HEAD = 5081;
constexpr int IDC_STEP_DIODE_REVERSE = 5093;
constexpr int IDC_OKANO_IC_TO_TX3 = 5082;
// "Output san xing".
constexpr int IDC_SANXING_CONNECTOR_SHORT = 5083;
constexpr int IDC_SANXING_IC_SHORT = 5082;
constexpr int IDC_SANXING_OUTPUT_NP = 5094;
constexpr int IDC_SANXING_ADD_NP = 10226;
// "Output Src".
constexpr int IDC_SRC_NORMAL = 5102;
constexpr int IDC_SRC_6001 = 5103;
constexpr int IDC_SRC_ADD_NC = 10227;
constexpr int IDC_SRC_ADD_NP = 10226;

struct StepListDialogText {
  UINT nId;
  const char* apszText[3];  // English, simplified and traditional Chinese
  std::size_t anSize[3];
};
extern const StepListDialogText kStepListDialogs[5];
