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

const char* ScanPlainDecimal(const char* p, const char* pEnd, double& dValue) {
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
  const double dMagnitude = static_cast<double>(nMantissa) / kPowers[static_cast<size_t>(nFraction)];
  dValue = bNegative ? -dMagnitude : dMagnitude;
  return p;
}

const char* ScanPlainInt(const char* p, const char* pEnd, int& nValue) {
  const bool bNegative = p < pEnd && *p == '-';
  if (p < pEnd && (*p == '-' || *p == '+')) ++p;
  const char* pDigits = p;
  int64_t nMagnitude = 0;
  for (; p < pEnd && IsDigit(*p) && p - pDigits < kMaxDigits; ++p) nMagnitude = nMagnitude * 10 + (*p - '0');
  // A sixteenth digit makes no plain integer, nor does a sign alone.
  if (p == pDigits || (p < pEnd && IsDigit(*p))) return nullptr;
  const int64_t n = bNegative ? -nMagnitude : nMagnitude;
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return nullptr;
  nValue = static_cast<int>(n);
  return p;
}

bool ReadPlainDecimal(std::string_view s, double& dValue) {
  const char* pEnd = s.data() + s.size();
  double d = 0.0;
  const char* pStop = ScanPlainDecimal(s.data(), pEnd, d);
  if (pStop == nullptr || pStop != pEnd) return false;
  dValue = d;
  return true;
}

bool ReadPlainInt(std::string_view s, int& nValue) {
  const char* pEnd = s.data() + s.size();
  int n = 0;
  const char* pStop = ScanPlainInt(s.data(), pEnd, n);
  if (pStop == nullptr || pStop != pEnd) return false;
  nValue = n;
  return true;
}
