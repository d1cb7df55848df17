// CLenientNumber: the one home of the readings that take the number a text begins with and
// drop what follows, or give 0 when no number begins it. Every other number field is read whole
// through CNumberScan (corekit/NumberScan.h) and refused when it is not a number.
//
// A lenient reading is right only where the format or its writers put a number followed by more
// in the field on purpose: a value text and its unit ("4K7", "1K5"), a statement's number before
// its ";", a D-code word before the next word ("D01M02"), a parameter that a writer may leave
// empty for 0. Each call carries its reason on the same line, as the conventions check asks:
//
//   const double fWidth = CLenientNumber::Real(sText);  // lenient: HP-GL parameters end where the next begins
//
// A call without a "// lenient: <why>" comment on its statement's lines fails
// scripts/check-conventions.sh, and so does any other spelling of a lenient reading (atoi, strtol
// with no end or an end never read, std::stoi, sscanf of numbers, ">>" from a string stream, an
// unchecked std::from_chars, a scanner result turned into 0, a digit loop). The mark passes this
// call only, and the call stands where the field is read: a function that hands its caller's text
// to CLenientNumber and returns the reading hides its callers' fields, and fails the check too.
//
// The syntax is the checked scanner's, read only as far as it goes: blanks (space, tab, CR, LF)
// first, then a sign, decimal digits with at most one point and, for a real, an exponent whose
// "e" is followed by digits. No hexadecimal, no "nan" or "inf", no thousands separators, the same
// in every locale.
#pragma once

#include <climits>
#include <string_view>

#include "CorekitExport.h"

class COREKIT_API CLenientNumber {
public:
  /// The real number the text begins with: "12abc" is 12, "1.2.3" is 1.2, "1-2" is 1, "5e" is 5;
  /// 0 when no digit begins it ("", "-", "N/A", ".", "nan"). A number beyond a double gives
  /// +-HUGE_VAL, one below the smallest double 0 with its sign.
  [[nodiscard]] static double Real(std::string_view sText);
  /// As Real, without an exponent: "1e3" is 1 (formats whose numbers never carry one, where an
  /// "e" after the digits belongs to the next word).
  [[nodiscard]] static double Fixed(std::string_view sText);
  /// The integer the text begins with (a sign and digits; "12.7" is 12), 0 without digits, held
  /// at the ends of the range: a thousand digits read as LLONG_MAX.
  [[nodiscard]] static long long Int64(std::string_view sText);
  /// As Int64, held at INT_MIN and INT_MAX.
  [[nodiscard]] static int Int(std::string_view sText);
  /// The integer the text begins with, as Int64; false, and nValue unchanged, when it lies
  /// beyond an int.
  [[nodiscard]] static bool IntInRange(std::string_view sText, int& nValue);
  /// The field read whole as CNumberScan reads it, or fOtherwise when it is no number as a
  /// whole: for a preview of a field still being typed, a hint, or a text the program wrote
  /// itself and reads back ("12abc" gives fOtherwise, not 12).
  [[nodiscard]] static double RealOr(std::string_view sField, double fOtherwise);
  /// As RealOr, for an integer between INT_MIN and INT_MAX.
  [[nodiscard]] static int IntOr(std::string_view sField, int nOtherwise);
  /// The characters of the number the text begins with, blanks in front included: where the
  /// rest of the field starts (0 when no number begins it).
  [[nodiscard]] static size_t RealLength(std::string_view sText);
};
