// The resources of the Flying Takaya output: the "Output Flying-TAKAYA", "IC Name" and
// "Overlapped Component" dialog templates in the three languages, their control ids and the
// writer's strings (the rows of the library's tables come from here).
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstddef>

// Strings.
constexpr UINT IDS_FLYING_TOP = 56;
constexpr UINT IDS_FLYING_BOTTOM = 57;
constexpr UINT IDS_FLYING_COORDINATE = 86;
constexpr UINT IDS_FLYING_TYPE = 141;
constexpr UINT IDS_FLYING_BRP = 142;
constexpr UINT IDS_FLYING_ABRP = 143;
constexpr UINT IDS_FLYING_NO = 144;
constexpr UINT IDS_FLYING_FIDUCIAL_MISSING = 145;
constexpr UINT IDS_FLYING_CANT_ADD_VALUE = 148;
constexpr UINT IDS_FLYING_CHECKING_OVERLAP = 149;
constexpr UINT IDS_FLYING_NO_G1G2 = 166;
constexpr UINT IDS_FLYING_NO_PROBE_POSITION = 31700;
constexpr UINT IDS_FLYING_PIN_NO_ENTRY = 32200;
constexpr UINT IDS_FLYING_TOO_WIDE = 32201;
constexpr UINT IDS_FLYING_TOO_MANY_ENTRIES = 32202;
constexpr UINT IDS_FLYING_TOO_MANY_NETS = 32203;

// "Output Flying-TAKAYA".
constexpr UINT IDD_OUTPUT_FLYING_TAKAYA = 5003;
constexpr int IDC_FLY_IC_CAP = 5012;
constexpr int IDC_FLY_IC_OPEN = 5013;
constexpr int IDC_FLY_IC_DIODE = 5014;
constexpr int IDC_FLY_CA8 = 5015;
constexpr int IDC_FLY_CA9 = 5016;
constexpr int IDC_FLY_BGA_CUSTOM = 5017;
constexpr int IDC_FLY_SMD_OFFSET = 5018;
constexpr int IDC_FLY_OFFSET_LAYERS = 5019;
constexpr int IDC_FLY_BT = 5032;
constexpr int IDC_FLY_REF_LIST = 5033;
constexpr int IDC_FLY_REF_NO = 5034;
constexpr int IDC_FLY_REF_XY = 5035;
constexpr int IDC_FLY_REF_FIDUCIAL = 5036;
constexpr int IDC_FLY_X1 = 5037;
constexpr int IDC_FLY_Y1 = 5038;
constexpr int IDC_FLY_X2 = 5039;
constexpr int IDC_FLY_Y2 = 5040;
constexpr int IDC_FLY_FIDUCIAL1 = 5041;
constexpr int IDC_FLY_FIDUCIAL2 = 5042;
constexpr int IDC_FLY_BGA = 5043;
constexpr int IDC_FLY_MERGE_C = 5045;
constexpr int IDC_FLY_ONLY_ONE = 5047;
constexpr int IDC_FLY_OLD = 5108;
constexpr int IDC_FLY_NEW = 5109;
constexpr int IDC_FLY_INPUT_IC = 5110;
constexpr int IDC_FLY_SENSOR_OFFSET = 5111;
constexpr int IDC_FLY_MIN_DIST = 5112;
constexpr int IDC_FLY_MERGE_R = 5138;
constexpr int IDC_FLY_ADD_NC = 10227;
constexpr int IDC_FLY_GND_VCC = 10228;

// "IC Name".
constexpr UINT IDD_IC_NAME = 5023;
constexpr int IDC_IC_NAMES = 10274;

// "Overlapped Component".
constexpr UINT IDD_OVERLAPPED_COMPONENT = 5004;
constexpr int IDC_OVERLAP_LIST = 31701;
constexpr int IDC_OVERLAP_OUTPUT = 31702;
constexpr int IDC_OVERLAP_ALL_ON = 31703;
constexpr int IDC_OVERLAP_ALL_OFF = 31704;

struct FlyingDialogText {
  UINT nId;
  const char* apszText[3];  // English, simplified and traditional Chinese
  std::size_t anSize[3];
};
extern const FlyingDialogText kFlyingDialogs[3];

/// One of the library's strings in the thread's language.
CString FlyingString(UINT nId);
