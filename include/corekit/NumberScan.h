// CNumberScan: the checked number scanner of the readers of outside text and of the fields a user
// types. A field is a number as a whole or it is refused: blanks (space, tab) may stand around it,
// nothing else. Decimal digits only: a sign, digits with at most one decimal point and an
// exponent for a real; no hexadecimal, no "nan" or "inf", no thousands separators, independent of
// the locale. A refusal comes with its reason, which Reason turns into the text of a message.
#pragma once

#include <base/String.h>

#include <climits>
#include <string_view>

#include "CorekitExport.h"

// A scanner result is never dropped, whichever function hands it out: a field that is no number
// would silently keep the value before. The compiler names a call whose result is not used.
// (The formatter takes an attribute of an enum for a part of its name.)
// clang-format off
enum [[nodiscard]] NUMBER_SCAN {
  NUMBER_OK,
  NUMBER_EMPTY,         ///< nothing but blanks
  NUMBER_NOT_NUMBER,    ///< a character that a number cannot hold, or a number followed by more
  NUMBER_OUT_OF_RANGE,  ///< a number too large for the type or the bounds asked for
};
// clang-format on

class COREKIT_API CNumberScan {
public:
  /// A real number; one too small to hold reads as 0 (with its sign).
  static NUMBER_SCAN Double(std::string_view sField, double& dValue);
  static NUMBER_SCAN Double(const char* pszField, double& dValue) { return Double(View(pszField), dValue); }
  /// An integer between nMin and nMax; a decimal point is refused.
  static NUMBER_SCAN Int(std::string_view sField, int& nValue, int nMin = INT_MIN, int nMax = INT_MAX);
  static NUMBER_SCAN Int(const char* pszField, int& nValue, int nMin = INT_MIN, int nMax = INT_MAX) {
    return Int(View(pszField), nValue, nMin, nMax);
  }
  static NUMBER_SCAN Int64(std::string_view sField, long long& nValue);
  static NUMBER_SCAN Int64(const char* pszField, long long& nValue) { return Int64(View(pszField), nValue); }

  /// The reason in the user's language, quoting the field (cut to 40 characters):
  /// "\"N/A\" is not a number", "Empty field where a number belongs", "\"1e999\" is out of range".
  static CString Reason(NUMBER_SCAN eResult, std::string_view sField);
  static CString Reason(NUMBER_SCAN eResult, const char* pszField) { return Reason(eResult, View(pszField)); }

private:
  static std::string_view View(const char* psz) { return psz != nullptr ? std::string_view(psz) : std::string_view(); }
};
