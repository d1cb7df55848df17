// The number-format guess.
#include "NumberFormat.h"

#include "ExtentProbe.h"

#include <corekit/LenientNumber.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <common/BoardUnits.h>

namespace {

// Estimates how many trailing digits of undotted coordinates are decimals, from the drawing's
// larger side. ClassifyNumberText gathers the zero mode and digit count over the written numbers,
// so its results must be complete before GuessNumberFormat uses them. Mode 2 means dotted numbers,
// mode 1 leading zeros, mode 0 trailing zeros.
constexpr double kInchPerMm = 1.0 / MM_PER_INCH;
constexpr int kAlignedDigits = 9;

int DecimalLength(long long n) {
  int nLength = 1;
  while (n >= 10) {
    n /= 10;
    ++nLength;
  }
  return nLength;
}

/// The first power of ten that brings the size into the window; else the last one tried.
void SearchDecimals(long long nSize, int nLength, double fLowest, double fHighest, int& nDecimals, double& fSize) {
  // With 12000 and a window of 0.5 to 30, 1200 and 120 are too large, and 12 settles on three
  // decimals. Both bounds are exclusive.
  for (int i = 1; i < nLength; ++i) {
    fSize = static_cast<double>(nSize) / std::pow(10.0, i);
    if (fSize > fLowest && fSize < fHighest) {
      nDecimals = i;
      return;
    }
  }
  fSize = static_cast<double>(nSize) / std::pow(10.0, nLength - 1);
  nDecimals = static_cast<double>(nSize) * 0.1 > fLowest ? nLength : 0;
}

}  // namespace

bool GuessNumberFormat(const ExtentProbe& probe, double fLowest, double fHighest, int nZeroMode, int nDigitCount,
                       int& nInchDecimals, int& nMetricDecimals, double& fInchSize, double& fMetricSize) {
  if (probe.IsEmpty()) return false;
  long long nSize = std::max(static_cast<long long>(probe.m_nMaxX) - probe.m_nMinX,
                             static_cast<long long>(probe.m_nMaxY) - probe.m_nMinY);
  if (nSize <= 0) return false;
  if (nZeroMode == 1) {
    // Drops the digits beyond the written width: a count of 6 turns 123456000 into 123456.
    for (int i = 0; i < kAlignedDigits - nDigitCount; ++i) nSize /= 10;
  }
  const int nLength = DecimalLength(nSize);
  if (nZeroMode == 2) {
    nInchDecimals = nMetricDecimals = 0;
    fInchSize = static_cast<double>(nSize);
    fMetricSize = static_cast<double>(nSize) * kInchPerMm;
    return true;
  }
  if (nLength < 2 || nLength > 10) return false;
  SearchDecimals(nSize, nLength, fLowest, fHighest, nInchDecimals, fInchSize);
  SearchDecimals(nSize, nLength, fLowest * MM_PER_INCH, fHighest * MM_PER_INCH, nMetricDecimals, fMetricSize);
  // The search ran in mm against a window scaled to mm; this brings the size back to inches,
  // comparable with fInchSize.
  fMetricSize *= kInchPerMm;
  return true;
}

void ClassifyNumberText(const CString& text, int& nZeroMode, int& nDigitCount, int& nSettled) {
  CString number = text;
  number.Trim();
  if (number.IsEmpty()) return;
  if (number.Find('.') >= 0) {
    nZeroMode = 2;
    return;
  }
  // An all-zero text both starts and ends in 0, so it tells nothing about the zero mode; it still
  // counts towards the width.
  const bool bNonZero = CLenientNumber::Int64(number.GetString()) != 0;  // lenient: a classification, no value read
  if (bNonZero) {
    if (number[number.GetLength() - 1] == '0') {
      nZeroMode = 0;
      nSettled = 1;
    } else if (!nSettled) {
      if (number[0] == '+' || number[0] == '-') {
        number = number.Mid(1);
        number.TrimLeft();
        if (number.IsEmpty()) return;
      }
      if (number[0] == '0') nZeroMode = 1;
    }
  }
  nDigitCount = std::max(nDigitCount, number.GetLength());
}
