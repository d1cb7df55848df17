// The resources of the Jet and TRI options: the "Output Jet", "Output Tri" and "Transistor
// setting" dialog templates in the three languages and their control ids (the rows of the
// library's resource table come from here).
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

// "Output Jet", "Output Tri" and their shared check boxes.
constexpr UINT IDD_OUTPUT_JET = 10049;
constexpr UINT IDD_OUTPUT_TRI = 14012;
constexpr int IDC_JETTRI_ADD_NC = 10227;
constexpr int IDC_JETTRI_ADD_NP = 10226;
constexpr int IDC_JETTRI_CONNECTOR_AS_IC = 5082;
constexpr int IDC_JETTRI_DIODE_REVERSE = 5093;
constexpr int IDC_JETTRI_NAME_HEAD = 5081;
constexpr int IDC_JETTRI_ADD_TB = 5048;
constexpr int IDC_JETTRI_SECOND_NAIL = 5087;
constexpr int IDC_JETTRI_USE_BCE = 5060;
constexpr int IDC_JETTRI_ADD_SKIP = 10228;
constexpr int IDC_JETTRI_ADD_BL_C = 5142;
constexpr int IDC_JETTRI_ADD_BL_R = 5159;
constexpr int IDC_TRI_FILE_VERSION = 5084;
constexpr int IDC_TRI_ADD_SP = 5140;
constexpr int IDC_TRI_IGNORE_O = 5158;
constexpr int IDC_TRI_SKIP_SIGN = 5160;
constexpr int IDC_TRI_TRANSISTOR_STEP = 5161;
constexpr int IDC_TRI_NO_LIMIT_NAME = 5172;

// "Transistor setting": the four name lists and the six value texts, row by row.
constexpr UINT IDD_TRANSISTOR_SETTING = 5030;
constexpr int IDC_TRANS_NPN = 5031;
constexpr int IDC_TRANS_PNP = 5032;
constexpr int IDC_TRANS_NFET = 5033;
constexpr int IDC_TRANS_PFET = 5034;
constexpr int IDC_TRANS_BC_BOM = 5035;
constexpr int IDC_TRANS_BC_EXPECT = 5036;
constexpr int IDC_TRANS_CEB_BOM = 5037;
constexpr int IDC_TRANS_CEB_EXPECT = 5038;
constexpr int IDC_TRANS_FET_BOM = 5039;
constexpr int IDC_TRANS_FET_EXPECT = 5040;

extern const char kOutputJetEnglish[];
extern const char kOutputJetSimplified[];
extern const char kOutputJetTraditional[];
extern const std::size_t kOutputJetSizes[3];
extern const char kOutputTriEnglish[];
extern const char kOutputTriSimplified[];
extern const char kOutputTriTraditional[];
extern const std::size_t kOutputTriSizes[3];
extern const char kTransistorEnglish[];
extern const char kTransistorSimplified[];
extern const char kTransistorTraditional[];
extern const std::size_t kTransistorSizes[3];
