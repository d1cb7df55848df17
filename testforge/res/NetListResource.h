// The resources of the netlist testers' options: the "Output Genrad", "Output Spectrum" and
// "Output Teradyne" dialog templates in the three languages, their control ids and the names of
// the description items their lists show.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

constexpr UINT IDD_OUTPUT_GENRAD = 10037;
constexpr UINT IDD_OUTPUT_SPECTRUM = 5027;
constexpr UINT IDD_OUTPUT_TERADYNE = 14015;

// The description items.
constexpr UINT IDS_TESTFORGE_VALUE = 115;
constexpr UINT IDS_TESTFORGE_HEIGHT = 172;
constexpr UINT IDS_TESTFORGE_SIDE = 173;
constexpr UINT IDS_TESTFORGE_UNLOAD = 181;

// "Output Genrad".
constexpr int IDC_GENRAD_NET_NAME = 10181;
constexpr int IDC_GENRAD_NAIL_NO = 5146;
constexpr int IDC_GENRAD_NET_LENGTH_ON = 5148;
constexpr int IDC_GENRAD_NET_LENGTH = 5147;
constexpr int IDC_GENRAD_PART_LENGTH_ON = 5149;
constexpr int IDC_GENRAD_PART_LENGTH = 5150;
constexpr int IDC_GENRAD_INACCESS_PINS = 5062;
constexpr int IDC_GENRAD_SIGN_INACCESS = 5061;
constexpr int IDC_GENRAD_VBE_ON = 5082;
constexpr int IDC_GENRAD_VBE = 5142;
constexpr int IDC_GENRAD_DCR_ON = 5143;
constexpr int IDC_GENRAD_DCR = 5144;
constexpr int IDC_GENRAD_ITEMS = 5154;
constexpr int IDC_GENRAD_KELVIN = 5151;
constexpr int IDC_GENRAD_KV_LOW = 5166;
constexpr int IDC_GENRAD_KV_HIGH = 5167;
constexpr int IDC_GENRAD_KV_START = 5168;
constexpr int IDC_GENRAD_ADD_N = 5170;
constexpr int IDC_GENRAD_ADD_NP = 10226;
// "Output Spectrum".
constexpr int IDC_SPECTRUM_ITEMS = 5154;
constexpr int IDC_SPECTRUM_VAL_R = 5155;
constexpr int IDC_SPECTRUM_TOL_R = 5156;
// "Output Teradyne".
constexpr int IDC_TERADYNE_QMX = 5156;
constexpr int IDC_TERADYNE_CONT = 5157;

struct NetListDialogText {
  UINT nId;
  const char* apszText[3];  // English, simplified and traditional Chinese
  std::size_t anSize[3];
};
extern const NetListDialogText kNetListDialogs[3];
