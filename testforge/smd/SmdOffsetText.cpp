// The SMD offset text: reading a table from its one-line form and writing it back.
#include <IUnitInfo.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <testforge/SmdOffset.h>

namespace {

// A length typed in the current unit as board units; FALSE unless it is at least one unit and
// within the board's range.
bool ReadLength(const CString& sToken, IUnitInfo* pUnit, int& nValue) {
  double dValue = 0;
  // The typed number and its scaled value are both range-checked before the conversion, whose
  // result is a long.
  if (CNumberScan::Double(sToken.GetString(), dValue) != NUMBER_OK || !FitsLong(dValue) ||
      !FitsLong(dValue * pUnit->GetUnitScale(kCurrentUnit)))
    return false;
  const long nUnits = pUnit->ValueFromUnit(dValue, kCurrentUnit);
  // Lengths that come out below one board unit are refused, which keeps 0 out of the table.
  if (nUnits < 1 || !InLongRange(nUnits)) return false;
  nValue = static_cast<int>(nUnits);
  return true;
}

// An offset token: "p%" with p from 1 to 100 (stored as -p), or a length.
bool ReadOffset(const CString& sToken, IUnitInfo* pUnit, int& nValue) {
  const int nLength = sToken.GetLength();
  // Reads the last character, so the token must not be empty; the parser tests that before
  // calling.
  if (sToken[nLength - 1] != '%') return ReadLength(sToken, pUnit, nValue);
  int nPercent = 0;
  if (CNumberScan::Int(sToken.Left(nLength - 1).GetString(), nPercent, 1, 100) != NUMBER_OK) return false;
  // The sign separates the two kinds of entry in a single int array: "20%" is stored as -20, a
  // length as a positive number.
  nValue = -nPercent;
  return true;
}

CString Token(const CString& sText, int nFrom, int nTo) {
  CString sToken = sText.Mid(nFrom, nTo - nFrom);
  sToken.TrimRight();
  return sToken;
}

}  // namespace

// The text alternates offsets and bracketed thresholds. If typed units equal board units,
// "50[400]20%" gives offsets {50, -20} and thresholds {400}. On FALSE the arrays may hold the part
// read so far, so callers should pass scratch arrays.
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
    // An offset is required after each closing bracket, so "50[400]" fails here on its empty last
    // token.
    if (sOffset.IsEmpty() || !ReadOffset(sOffset, pUnit, nOffset)) return FALSE;
    offsets.Add(nOffset);
    if (nOpen < 0) break;
    const int nClose = sText.Find(']', nOpen + 1);
    if (nClose < 0) return FALSE;
    const CString sThreshold = Token(sText, nOpen + 1, nClose);
    int nThreshold = 0;
    // Thresholds must rise strictly, because the table lookup stops at the first one that is large
    // enough.
    if (sThreshold.IsEmpty() || !ReadLength(sThreshold, pUnit, nThreshold) || nThreshold <= nLastThreshold)
      return FALSE;
    thresholds.Add(nThreshold);
    nLastThreshold = nThreshold;
    nPos = nClose + 1;
  }
  return offsets.GetSize() == thresholds.GetSize() + 1;
}

CString FormatSmdOffsetText(CArray<int, int>& offsets, CArray<int, int>& thresholds, IUnitInfo* pUnit) {
  // An empty table, as on a first start, has no text form and gives an empty string.
  if (pUnit == nullptr || offsets.GetSize() != thresholds.GetSize() + 1) return CString();
  const UINT nDecimals = pUnit->GetUnitDecimal(nullptr, kCurrentUnit);
  CString sText;
  for (INT_PTR i = 0; i < offsets.GetSize(); ++i) {
    // Threshold i - 1 stands between offsets i - 1 and i, so it is written before each offset but
    // the first.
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

// There is one offset more than there are thresholds, the last one covering all longer pads; two
// empty arrays are therefore not valid. Offsets are positive lengths or percentages from -1 to
// -100, and thresholds rise strictly from above 0.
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
