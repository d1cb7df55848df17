// The resources of the HP 3070 output: the "Output HP3070" dialog template in the three languages
// and its control ids (the rows of the library's resource table come from here).
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

constexpr UINT IDD_OUTPUT_HP3070 = 5006;
constexpr int IDC_HP_INCH = 5058;
constexpr int IDC_HP_TENTH_MIL = 5054;
constexpr int IDC_HP_ALL_UNITS = 5059;
constexpr int IDC_HP_TRANSISTOR_PIN_LIBRARY = 5082;
constexpr int IDC_HP_SIGN_SENSOR = 5125;
constexpr int IDC_HP_DIODE_AC = 5151;

extern const char kOutputHPEnglish[];
extern const char kOutputHPSimplified[];
extern const char kOutputHPTraditional[];
extern const std::size_t kOutputHPSizes[3];
