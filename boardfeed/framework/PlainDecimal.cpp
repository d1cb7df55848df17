// Plain decimals as correctly rounded doubles: up to 15 digits the digits form an integer that a
// double holds exactly, and so does the power of ten (at most 10^15) that divides it; one IEEE
// division of two exact values is correctly rounded, as strtod's result is.
#include "framework/PlainDecimal.h"

#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr int kMaxDigits = 15;

constexpr std::array<double, kMaxDigits + 1> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IsDigit(char c) {
  return static_cast<unsigned>(c - '0') < 10u;
}

}  // namespace

bool ReadPlainDecimal(std::string_view s, double& dValue) {
  const char* p = s.data();
  const char* pEnd = p + s.size();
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
  if (p != pEnd || nDigits == 0 || nDigits > kMaxDigits) return false;
  // An integer needs no division: dividing by 1 would give the same value.
  const double dWhole = static_cast<double>(nMantissa);
  const double dMagnitude = nFraction == 0 ? dWhole : dWhole / kPowers[static_cast<size_t>(nFraction)];
  dValue = bNegative ? -dMagnitude : dMagnitude;
  return true;
}

bool ReadPlainInt(std::string_view s, int& nValue) {
  size_t i = 0;
  const bool bNegative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) i = 1;
  if (i == s.size() || s.size() - i > kMaxDigits) return false;
  int64_t nMagnitude = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (!IsDigit(c)) return false;
    nMagnitude = nMagnitude * 10 + (c - '0');
  }
  const int64_t n = bNegative ? -nMagnitude : nMagnitude;
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
  nValue = static_cast<int>(n);
  return true;
}
