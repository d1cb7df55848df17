// The reader of typed part-name lists.
#include "IcNameList.h"

#include <boardkeep/IPartManager.h>

#include <cctype>

namespace {

// The unknown-name box lists this many names; the rest are counted.
constexpr int kMissingNamesShown = 20;

// A carriage return does not separate names; in "R1\r\nR2" it stays on R1 until the blank trimming
// removes it.
bool IsSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\n';
}

bool IsBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Counts beyond the limit but stops adding names there.
void AddMissing(IcNameReading& reading, const CString& sName) {
  ++reading.nMissing;
  if (reading.nMissing > kMissingNamesShown) return;
  if (reading.nMissing > 1) reading.sMissing += ",";
  reading.sMissing += "\"" + sName + "\"";
}

}  // namespace

// Adds the index of each known name in the order typed; a name typed twice is added and counted
// twice. With a null pParts all names count as missing.
IcNameReading ReadIcNames(const CString& sText, CArray<int, int>& indexes, IPartManager* pParts) {
  CString sUpper = sText;
  sUpper.MakeUpper();
  const char* p = sUpper.GetString();
  const int nLength = sUpper.GetLength();
  IcNameReading reading;
  for (int nStart = 0; nStart < nLength;) {
    int nEnd = nStart;
    while (nEnd < nLength && !IsSeparator(p[nEnd])) ++nEnd;
    int nFirst = nStart;
    int nLast = nEnd;
    while (nFirst < nLast && IsBlank(p[nFirst])) ++nFirst;
    while (nLast > nFirst && IsBlank(p[nLast - 1])) --nLast;
    nStart = nEnd + 1;
    // Skips the empty piece between neighbouring separators, as in "R1,,R2".
    if (nLast == nFirst) continue;
    const CString sName(p + nFirst, nLast - nFirst);
    const int nIndex = pParts != nullptr ? pParts->FindPart(sName) : -1;
    if (nIndex < 0) {
      AddMissing(reading, sName);
      continue;
    }
    indexes.Add(nIndex);
    ++reading.nFound;
  }
  if (reading.nMissing > kMissingNamesShown) {
    CString sMore;
    // The number is the total of missing names, not the remainder: 25 of them give 20 names and
    // "(25)".
    sMore.Format(", ... (%d)", reading.nMissing);
    reading.sMissing += sMore;
  }
  return reading;
}
