// The values of an ACCEL file: decimals and integers, lengths with their unit suffixes (and the
// file's habit of writing 0.5 as "05"), and points of two to four arguments. Every value is
// checked before it becomes a board coordinate: a malformed number, NaN, an infinity or a value
// outside 32 bits is refused, never turned into 0 or a clamped end.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <string>
#include <string_view>

/// A decimal text: an optional sign, digits with an optional fraction and exponent, all of the
/// text. false for anything else and for a value that is not finite.
bool ParseAccelDecimal(std::string_view text, double& dValue);

/// A decimal within the 32-bit range, truncated to an int (P-CAD writes "(rotation 90.0)" where
/// a whole number is meant).
bool ParseAccelInt(std::string_view text, int& nValue);

/// A length as the file writes it.
struct AccelLength {
  bool bValid = false;       ///< a number whose board value lies in the 32-bit range
  LONG nValue = 0;           ///< board units
  std::string sUnknownUnit;  ///< a unit suffix the reader does not know (factor 1.0 taken)
};

/// The board units per file unit of a unit word ("mil", "mm", "inch"), or 0 for another word.
double AccelUnitFactor(std::string_view unit);

/// Reads a length: a number followed by an optional unit suffix (the trailing run of letters
/// a to z); without a suffix the number is in the default unit of dDefaultFactor.
AccelLength ReadAccelLength(std::string_view text, double dDefaultFactor);

/// The text of a length item: its one argument, or its first two joined ("10 mil").
CString AccelLengthText(const CStringArray& args);

/// A point read from the arguments of "pt".
struct AccelPoint {
  bool bShaped = false;  ///< the arguments form two lengths (2 to 4 of them, the unit words placed right)
  AccelLength x;
  AccelLength y;
  CString sText;  ///< the arguments joined by blanks, for messages
};

AccelPoint ReadAccelPoint(const CStringArray& args, double dDefaultFactor);
