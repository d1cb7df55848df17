// CNumberScan: a field is checked against the decimal number syntax first and converted only
// when it passes, so that nothing strtod would also take (hexadecimal, "nan", "inf", the
// locale's decimal comma) slips through.
#include <base/LoadError.h>
#include <base/ResourceScope.h>
#include <corekit/NumberScan.h>

#include <charconv>
#include <cmath>

#include "../res/CorekitResource.h"

namespace {

constexpr int kQuotedMax = 40;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

/// The parts of a real in the decimal syntax: sign, mantissa digits with at most one point,
/// exponent.
struct REAL_TEXT {
  bool bNegative = false;
  std::string_view sMantissa;  ///< digits and the point
  long long nExponent = 0;     ///< clamped far beyond any double's exponent
  bool bNonZero = false;       ///< a digit other than 0 in the mantissa
  int nLeadPosition = 0;       ///< the decimal position of the first non-zero digit (1 for units)
};

bool Sign(std::string_view s, size_t& i) {
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    ++i;
    return s[i - 1] == '-';
  }
  return false;
}

bool SplitMantissa(std::string_view s, size_t& i, REAL_TEXT& real) {
  const size_t nStart = i;
  const size_t nIntEnd = SkipDigits(s, i);
  size_t nEnd = nIntEnd;
  if (nEnd < s.size() && s[nEnd] == '.') nEnd = SkipDigits(s, nEnd + 1);
  const size_t nDigits = nEnd - nStart - (nEnd > nIntEnd ? 1 : 0);
  if (nDigits == 0) return false;
  real.sMantissa = s.substr(nStart, nEnd - nStart);
  for (size_t k = nStart; k < nEnd; ++k) {
    if (s[k] == '.' || s[k] == '0') continue;
    real.bNonZero = true;
    real.nLeadPosition = k < nIntEnd ? static_cast<int>(nIntEnd - k) : -static_cast<int>(k - nIntEnd - 1);
    break;
  }
  i = nEnd;
  return true;
}

bool SplitExponent(std::string_view s, size_t& i, REAL_TEXT& real) {
  if (i == s.size() || (s[i] != 'e' && s[i] != 'E')) return true;
  ++i;
  const bool bNegative = Sign(s, i);
  const size_t nEnd = SkipDigits(s, i);
  if (nEnd == i) return false;
  long long nValue = 0;
  for (; i < nEnd; ++i) nValue = std::min(nValue * 10 + (s[i] - '0'), 100000000LL);
  real.nExponent = bNegative ? -nValue : nValue;
  return true;
}

NUMBER_SCAN SplitReal(std::string_view s, REAL_TEXT& real) {
  if (s.empty()) return NUMBER_EMPTY;
  size_t i = 0;
  real.bNegative = Sign(s, i);
  if (!SplitMantissa(s, i, real) || !SplitExponent(s, i, real) || i != s.size()) return NUMBER_NOT_NUMBER;
  return NUMBER_OK;
}

/// from_chars takes no leading '+'; an out-of-range result below 1 is an underflow.
double Convert(const REAL_TEXT& real, std::string_view sField, bool& bRange) {
  double dValue = 0;
  const char* pFirst = sField.data() + (sField.front() == '+' ? 1 : 0);
  const auto result = std::from_chars(pFirst, sField.data() + sField.size(), dValue);
  bRange = result.ec == std::errc::result_out_of_range;
  if (!bRange) return dValue;
  const long long nMagnitude = real.nLeadPosition + real.nExponent;
  if (nMagnitude <= 0) {
    bRange = false;
    return real.bNegative ? -0.0 : 0.0;
  }
  return 0;
}

// The field as a message quotes it: cut after kQuotedMax characters, its control characters by
// code.
CString Quoted(std::string_view sField) {
  sField = Trimmed(sField);
  CString sText("\"");
  if (static_cast<int>(sField.size()) <= kQuotedMax) {
    sText += CLoadError::Visible(CString(sField));
  } else {
    sText += CLoadError::Visible(CString(sField.substr(0, kQuotedMax)));
    sText += "...";
  }
  return sText + "\"";
}

CString LoadCorekitString(UINT nID) {
  CString sText;
  CResourceScope scope(CorekitResources());
  sText.LoadString(nID);
  return sText;
}

}  // namespace

NUMBER_SCAN CNumberScan::Double(std::string_view sField, double& dValue) {
  sField = Trimmed(sField);
  REAL_TEXT real;
  const NUMBER_SCAN eSyntax = SplitReal(sField, real);
  if (eSyntax != NUMBER_OK) return eSyntax;
  bool bRange = false;
  const double dRead = Convert(real, sField, bRange);
  if (bRange || !std::isfinite(dRead)) return NUMBER_OUT_OF_RANGE;
  dValue = dRead;
  return NUMBER_OK;
}

NUMBER_SCAN CNumberScan::Int64(std::string_view sField, long long& nValue) {
  sField = Trimmed(sField);
  if (sField.empty()) return NUMBER_EMPTY;
  size_t i = 0;
  Sign(sField, i);
  if (i == sField.size() || SkipDigits(sField, i) != sField.size()) return NUMBER_NOT_NUMBER;
  long long nRead = 0;
  const char* pFirst = sField.data() + (sField.front() == '+' ? 1 : 0);
  const auto result = std::from_chars(pFirst, sField.data() + sField.size(), nRead);
  if (result.ec == std::errc::result_out_of_range) return NUMBER_OUT_OF_RANGE;
  nValue = nRead;
  return NUMBER_OK;
}

NUMBER_SCAN CNumberScan::Int(std::string_view sField, int& nValue, int nMin, int nMax) {
  long long nRead = 0;
  const NUMBER_SCAN eResult = Int64(sField, nRead);
  if (eResult != NUMBER_OK) return eResult;
  if (nRead < nMin || nRead > nMax) return NUMBER_OUT_OF_RANGE;
  nValue = static_cast<int>(nRead);
  return NUMBER_OK;
}

CString CNumberScan::Reason(NUMBER_SCAN eResult, std::string_view sField) {
  if (eResult == NUMBER_EMPTY) return LoadCorekitString(IDS_COREKIT_NUMBER_EMPTY);
  CString sText;
  sText.Format(LoadCorekitString(eResult == NUMBER_OUT_OF_RANGE ? IDS_COREKIT_NUMBER_RANGE : IDS_COREKIT_NUMBER_NOT),
               Quoted(sField).GetString());
  return sText;
}
