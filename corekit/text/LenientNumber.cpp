// CLenientNumber: the number a text begins with is found by its extent, then read by the
// checked scanner, so a lenient reading and a whole one agree on every number they both take.
#include <common/Saturate.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>

#include <cmath>

namespace {

constexpr size_t kExactDigits = 15;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t SkipBlanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
  return i;
}

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

size_t SkipSign(std::string_view s, size_t i) {
  return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

/// The end of the number that starts at i (blanks skipped), or i when none starts there.
size_t NumberEnd(std::string_view s, size_t i, bool bReal, bool bExponent) {
  const size_t nStart = i;
  i = SkipSign(s, i);
  const size_t nIntEnd = SkipDigits(s, i);
  size_t nEnd = nIntEnd;
  bool bDigits = nIntEnd > i;
  if (bReal && nEnd < s.size() && s[nEnd] == '.') {
    const size_t nFraction = SkipDigits(s, nEnd + 1);
    bDigits = bDigits || nFraction > nEnd + 1;
    nEnd = nFraction;
  }
  if (!bDigits) return nStart;
  if (bExponent && nEnd < s.size() && (s[nEnd] == 'e' || s[nEnd] == 'E')) {
    const size_t nSign = SkipSign(s, nEnd + 1);
    const size_t nDigits = SkipDigits(s, nSign);
    if (nDigits > nSign) nEnd = nDigits;
  }
  return nEnd;
}

double LeadingReal(std::string_view sText, bool bExponent) {
  const size_t nStart = SkipBlanks(sText);
  const size_t nEnd = NumberEnd(sText, nStart, true, bExponent);
  if (nEnd == nStart) return 0.0;
  const std::string_view sNumber = sText.substr(nStart, nEnd - nStart);
  // Whole numbers of up to 15 digits, most of those in plot and report files, are exact in a
  // double and summed directly.
  const size_t nSign = sNumber.front() == '+' || sNumber.front() == '-' ? 1 : 0;
  if (sNumber.size() - nSign <= kExactDigits && SkipDigits(sNumber, nSign) == sNumber.size()) {
    long long nValue = 0;
    for (size_t i = nSign; i < sNumber.size(); ++i) nValue = nValue * 10 + (sNumber[i] - '0');
    return sNumber.front() == '-' ? -static_cast<double>(nValue) : static_cast<double>(nValue);
  }
  double fValue = 0.0;
  if (CNumberScan::Double(sNumber, fValue) == NUMBER_OK) return fValue;
  return sNumber.front() == '-' ? -HUGE_VAL : HUGE_VAL;
}

}  // namespace

double CLenientNumber::Real(std::string_view sText) {
  return LeadingReal(sText, true);
}

double CLenientNumber::Fixed(std::string_view sText) {
  return LeadingReal(sText, false);
}

long long CLenientNumber::Int64(std::string_view sText) {
  const size_t nStart = SkipBlanks(sText);
  const size_t nEnd = NumberEnd(sText, nStart, false, false);
  if (nEnd == nStart) return 0;
  const std::string_view sNumber = sText.substr(nStart, nEnd - nStart);
  long long nValue = 0;
  if (CNumberScan::Int64(sNumber, nValue) == NUMBER_OK) return nValue;
  return sNumber.front() == '-' ? LLONG_MIN : LLONG_MAX;
}

int CLenientNumber::Int(std::string_view sText) {
  return SatLong(Int64(sText));
}

bool CLenientNumber::IntInRange(std::string_view sText, int& nValue) {
  const long long nRead = Int64(sText);
  if (!InLongRange(nRead)) return false;
  nValue = static_cast<int>(nRead);
  return true;
}

size_t CLenientNumber::RealLength(std::string_view sText) {
  const size_t nStart = SkipBlanks(sText);
  const size_t nEnd = NumberEnd(sText, nStart, true, true);
  return nEnd == nStart ? 0 : nEnd;
}

double CLenientNumber::RealOr(std::string_view sField, double fOtherwise) {
  double fValue = 0.0;
  return CNumberScan::Double(sField, fValue) == NUMBER_OK ? fValue : fOtherwise;
}

int CLenientNumber::IntOr(std::string_view sField, int nOtherwise) {
  int nValue = 0;
  return CNumberScan::Int(sField, nValue) == NUMBER_OK ? nValue : nOtherwise;
}
