// The SMD offset text: reading a table from its one-line form and writing it back.
#include <IUnitInfo.h>
#include <common/Saturate.h>
#include <testforge/SmdOffset.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// The leading integer of a text as atoi reads it, held far beyond any percentage instead of
// overflowing.
int64_t LeadingInt(const char* psz) {
  const char* p = SkipBlanks(psz);
  const bool bNegative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int64_t n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (n < 1000000) n = n * 10 + (*p - '0');
  }
  return bNegative ? -n : n;
}

// The leading number of a text as atof reads it, in the C locale whatever the user's locale.
double LeadingDouble(const char* psz) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(psz, nullptr, cLocale);
}

// A length typed in the current unit as board units; FALSE unless it is at least one unit and
// within the board's range.
bool ReadLength(const CString& sToken, IUnitInfo* pUnit, int& nValue) {
  const double dValue = LeadingDouble(sToken);
  if (!FitsLong(dValue) || !FitsLong(dValue * pUnit->GetUnitScale(kCurrentUnit))) return false;
  const long nUnits = pUnit->ValueFromUnit(dValue, kCurrentUnit);
  if (nUnits < 1 || !InLongRange(nUnits)) return false;
  nValue = static_cast<int>(nUnits);
  return true;
}

// An offset token: "p%" with p from 1 to 100 (stored as -p), or a length.
bool ReadOffset(const CString& sToken, IUnitInfo* pUnit, int& nValue) {
  const int nLength = sToken.GetLength();
  if (sToken[nLength - 1] != '%') return ReadLength(sToken, pUnit, nValue);
  const int64_t nPercent = LeadingInt(sToken.Left(nLength - 1));
  if (nPercent < 1 || nPercent > 100) return false;
  nValue = -static_cast<int>(nPercent);
  return true;
}

CString Token(const CString& sText, int nFrom, int nTo) {
  CString sToken = sText.Mid(nFrom, nTo - nFrom);
  sToken.TrimRight();
  return sToken;
}

}  // namespace

BOOL ParseSmdOffsetText(CString& sText, CArray<int, int>& offsets, CArray<int, int>& thresholds, IUnitInfo* pUnit) {
  offsets.RemoveAll();
  thresholds.RemoveAll();
  if (pUnit == nullptr || sText.GetLength() > kMaxSmdOffsetText) return FALSE;
  int nLastThreshold = 0;
  int nPos = 0;
  for (;;) {
    const int nOpen = sText.Find('[', nPos);
    const CString sOffset = Token(sText, nPos, nOpen < 0 ? sText.GetLength() : nOpen);
    int nOffset = 0;
    if (sOffset.IsEmpty() || !ReadOffset(sOffset, pUnit, nOffset)) return FALSE;
    offsets.Add(nOffset);
    if (nOpen < 0) break;
    const int nClose = sText.Find(']', nOpen + 1);
    if (nClose < 0) return FALSE;
    const CString sThreshold = Token(sText, nOpen + 1, nClose);
    int nThreshold = 0;
    if (sThreshold.IsEmpty() || !ReadLength(sThreshold, pUnit, nThreshold) || nThreshold <= nLastThreshold)
      return FALSE;
    thresholds.Add(nThreshold);
    nLastThreshold = nThreshold;
    nPos = nClose + 1;
  }
  return offsets.GetSize() == thresholds.GetSize() + 1;
}

CString FormatSmdOffsetText(CArray<int, int>& offsets, CArray<int, int>& thresholds, IUnitInfo* pUnit) {
  if (pUnit == nullptr || offsets.GetSize() != thresholds.GetSize() + 1) return CString();
  const UINT nDecimals = pUnit->GetUnitDecimal(nullptr, kCurrentUnit);
  CString sText;
  for (INT_PTR i = 0; i < offsets.GetSize(); ++i) {
    if (i > 0) sText += "[" + pUnit->ValueToString(thresholds[i - 1], kCurrentUnit, nDecimals, FALSE, FALSE) + "]";
    if (offsets[i] < 0) {
      sText.AppendFormat("%ld%%", static_cast<long>(SatNeg(offsets[i])));
    } else {
      sText += pUnit->ValueToString(offsets[i], kCurrentUnit, nDecimals, FALSE, FALSE);
    }
  }
  return sText;
}

BOOL SmdOffset_FromString(CString& sText, CArray<int, int>& offsets, CArray<int, int>& thresholds, IUnitInfo* pUnit) {
  return ParseSmdOffsetText(sText, offsets, thresholds, pUnit);
}

CString SmdOffset_ToString(CArray<int, int>& offsets, CArray<int, int>& thresholds, IUnitInfo* pUnit) {
  return FormatSmdOffsetText(offsets, thresholds, pUnit);
}

bool IsSmdOffsetTableValid(const CArray<int, int>& offsets, const CArray<int, int>& thresholds) {
  if (offsets.GetSize() != thresholds.GetSize() + 1 || offsets.GetSize() > kMaxSmdOffsetEntries) return false;
  for (INT_PTR i = 0; i < offsets.GetSize(); ++i) {
    if (offsets[i] == 0 || offsets[i] < -100) return false;
  }
  int nLast = 0;
  for (INT_PTR i = 0; i < thresholds.GetSize(); ++i) {
    if (thresholds[i] <= nLast) return false;
    nLast = thresholds[i];
  }
  return true;
}
