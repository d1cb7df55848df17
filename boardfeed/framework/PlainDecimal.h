// Plain decimals ("-12", "0.254", "+3.") and integers read without the C library's general conversion: the
// readers of large line files read several numbers on every line, and most of them are short
// decimals whose value a double holds after a single exact division. The scanning functions are
// inline: a reader that splits its fields itself values them in the same pass over the line.
#pragma once

#include <common/Saturate.h>

#include <array>
#include <cstdint>
#include <string_view>

/// The value of s when the whole of s is a plain decimal (an optional sign, digits with at most
/// one point, at most 15 digits, at least one of them); the value is the one strtod gives.
/// FALSE for any other text, which the caller then reads its own way.
bool ReadPlainDecimal(std::string_view s, double& dValue);
/// The value of s when the whole of s is a plain integer (an optional sign and at most 15
/// digits) within the range of int. FALSE for any other text.
bool ReadPlainInt(std::string_view s, int& nValue);

namespace plaindecimal {

inline constexpr int kMaxDigits = 15;

// Up to 15 digits form an integer that a double holds exactly, and so does the power of ten (at
// most 10^15) that divides it: one IEEE division of two exact values is correctly rounded, as
// strtod's result is.
inline constexpr std::array<double, kMaxDigits + 1> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

inline bool IsDigit(char c) {
  return static_cast<unsigned>(c - '0') < 10u;
}

}  // namespace plaindecimal

/// The plain decimal that [p, pEnd) starts with, read as ReadPlainDecimal reads a whole text: the
/// first character after it, or nullptr when no plain decimal starts at p.
inline const char* ScanPlainDecimal(const char* p, const char* pEnd, double& dValue) {
  using namespace plaindecimal;
  const bool bNegative = p < pEnd && *p == '-';
  if (p < pEnd && (*p == '-' || *p == '+')) ++p;
  // Too many digits wrap the unsigned mantissa harmlessly: the count refuses them below.
  uint64_t nMantissa = 0;
  const char* pDigits = p;
  for (; p < pEnd && IsDigit(*p); ++p) nMantissa = nMantissa * 10 + static_cast<unsigned>(*p - '0');
  int nDigits = static_cast<int>(p - pDigits);
  int nFraction = 0;
  if (p < pEnd && *p == '.') {
    const char* pFraction = ++p;
    for (; p < pEnd && IsDigit(*p); ++p) nMantissa = nMantissa * 10 + static_cast<unsigned>(*p - '0');
    nFraction = static_cast<int>(p - pFraction);
    nDigits += nFraction;
  }
  if (nDigits == 0 || nDigits > kMaxDigits) return nullptr;
  // An integer needs no division: dividing by 1 would give the same value.
  const double dWhole = static_cast<double>(nMantissa);
  const double dMagnitude = nFraction == 0 ? dWhole : dWhole / kPowers[static_cast<size_t>(nFraction)];
  dValue = bNegative ? -dMagnitude : dMagnitude;
  return p;
}

/// The plain integer within the range of int that [p, pEnd) starts with, read as ReadPlainInt
/// reads a whole text: the first character after it, or nullptr.
inline const char* ScanPlainInt(const char* p, const char* pEnd, int& nValue) {
  using namespace plaindecimal;
  const bool bNegative = p < pEnd && *p == '-';
  if (p < pEnd && (*p == '-' || *p == '+')) ++p;
  const char* pDigits = p;
  int64_t nMagnitude = 0;
  for (; p < pEnd && IsDigit(*p) && p - pDigits < kMaxDigits; ++p) nMagnitude = nMagnitude * 10 + (*p - '0');
  // A sixteenth digit makes no plain integer, nor does a sign alone.
  if (p == pDigits || (p < pEnd && IsDigit(*p))) return nullptr;
  const int64_t n = bNegative ? -nMagnitude : nMagnitude;
  if (!InLongRange(n)) return nullptr;
  nValue = static_cast<int>(n);
  return p;
}
