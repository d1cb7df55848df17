// Decimal prefixes and comma-separated number lists.
#include "PlotNumber.h"

#include <charconv>
#include <cmath>

#include "reader/CharClass.h"

namespace {

const char* SkipDigits(const char* p) {
  while (IsDigit(*p)) ++p;
  return p;
}

/// The end of the decimal body starting at p (after the sign), or p when it holds no digit.
const char* DecimalEnd(const char* p) {
  const char* pEnd = SkipDigits(p);
  bool bDigits = pEnd != p;
  if (*pEnd == '.') {
    const char* pFraction = SkipDigits(pEnd + 1);
    bDigits = bDigits || pFraction != pEnd + 1;
    pEnd = pFraction;
  }
  if (!bDigits) return p;
  if (*pEnd == 'e' || *pEnd == 'E') {
    const char* pExponent = pEnd + 1;
    if (*pExponent == '+' || *pExponent == '-') ++pExponent;
    if (IsDigit(*pExponent)) pEnd = SkipDigits(pExponent);
  }
  return pEnd;
}

}  // namespace

double DecimalPrefix(const char* pszText) {
  const char* p = pszText;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  const bool bNegative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const char* pEnd = DecimalEnd(p);
  if (pEnd == p) return 0.0;
  // Whole numbers of up to 15 digits, most of those in plot files, are exact in a double and
  // summed directly; the others go through the full conversion.
  double fValue = 0.0;
  if (SkipDigits(p) == pEnd && pEnd - p <= 15) {
    long long nValue = 0;
    for (const char* q = p; q != pEnd; ++q) nValue = nValue * 10 + (*q - '0');
    return bNegative ? -static_cast<double>(nValue) : static_cast<double>(nValue);
  }
  std::from_chars(p, pEnd, fValue);
  if (!std::isfinite(fValue)) fValue = HUGE_VAL;
  return bNegative ? -fValue : fValue;
}

std::vector<double> ParameterNumbers(const CString& text) {
  std::vector<double> numbers;
  const char* p = text.GetString();
  for (;;) {
    while (*p == ',' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (*p == 0) return numbers;
    numbers.push_back(DecimalPrefix(p));
    while (*p != 0 && *p != ',' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
  }
}
