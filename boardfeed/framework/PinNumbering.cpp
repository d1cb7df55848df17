// SortPinNames: pin numbers from pin names by the all-numeric, ball-grid, polarised and
// three-terminal rules, with 1 to n as the fallback.
#include "framework/PinNumbering.h"

#include <corekit/ICorekit.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRowLabelCount = 104;
/// The largest pin number the all-numeric rule takes from a name.
constexpr long long kLargestAllNumeric = 10000;
/// The numbers below it that the numeric rule takes from names.
constexpr long long kNumericLimit = 5000;

/// The value of an integer text, held at INT_MAX so that long digit runs stay comparable.
long long IntValue(const CString& sText) {
  long long n = 0;
  for (int i = 0; i < sText.GetLength(); ++i) {
    n = std::min<long long>(n * 10 + (sText[i] - '0'), 0x7fffffffLL);
  }
  return n;
}

/// The place of a row label in the order A, AA..AZ, B, BA..BZ, C, CA..CZ, D, E, ..., Z.
int RowLabelOrder(char cFirst, char cSecond) {
  const int nFirst = cFirst - 'A';
  const int nBase = nFirst <= 2 ? nFirst * 27 : 81 + (nFirst - 3);
  return cSecond == 0 ? nBase : nBase + 1 + (cSecond - 'A');
}

struct PinClass {
  BOOL bNumeric = FALSE;
  BOOL bGrid = FALSE;
  long long nValue = 0;  // numeric value, or the column of a ball-grid name
  int nRow = -1;         // the row label's place in the label order
};

BOOL IsUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

PinClass Classify(CString sName) {
  sName.MakeUpper();
  PinClass pin;
  if (ICorekit::IsIntText(sName)) {
    pin.bNumeric = TRUE;
    pin.nValue = IntValue(sName);
    return pin;
  }
  if (sName.GetLength() < 2 || !IsUpperLetter(sName[0])) return pin;
  const BOOL bTwoLetters = sName[0] <= 'C' && IsUpperLetter(sName[1]);
  if (bTwoLetters && sName.GetLength() < 3) return pin;
  const CString sColumn = sName.Mid(bTwoLetters ? 2 : 1);
  if (!ICorekit::IsIntText(sColumn) || IntValue(sColumn) <= 0) return pin;
  pin.bGrid = TRUE;
  pin.nValue = IntValue(sColumn);
  pin.nRow = RowLabelOrder(sName[0], bTwoLetters ? sName[1] : 0);
  return pin;
}

void DefaultNumbers(int nCount, int* pNumbers) {
  for (int i = 0; i < nCount; ++i) pNumbers[i] = i + 1;
}

BOOL AllNumeric(const CStringArray& names, int* pNumbers) {
  const int nCount = static_cast<int>(names.GetSize());
  // The numbers taken are few and small: a set of bits, not a node per pin.
  std::bitset<kLargestAllNumeric + 1> seen;
  for (int i = 0; i < nCount; ++i) {
    const long long nValue = IntValue(names[i]);
    if (nValue > kLargestAllNumeric || seen.test(static_cast<size_t>(nValue))) {
      DefaultNumbers(nCount, pNumbers);
      return TRUE;
    }
    seen.set(static_cast<size_t>(nValue));
    pNumbers[i] = static_cast<int>(nValue);
  }
  return TRUE;
}

/// The place of a name in a three-terminal group, 0 when it is not in it.
int PlaceIn(const char* pszGroup, const CString& sName) {
  for (int i = 0; i < 3; ++i) {
    if (sName.GetLength() == 1 && sName[0] == pszGroup[i]) return i + 1;
  }
  return 0;
}

BOOL ThreeTerminal(const CStringArray& names, const char* pszGroup, int* pNumbers) {
  std::array<BOOL, 3> covered{};
  std::array<int, 3> places{};
  for (int i = 0; i < 3; ++i) {
    places[static_cast<size_t>(i)] = PlaceIn(pszGroup, names[i]);
    if (places[static_cast<size_t>(i)] == 0) return FALSE;
    covered[static_cast<size_t>(places[static_cast<size_t>(i)] - 1)] = TRUE;
  }
  if (!covered[0] || !covered[1] || !covered[2]) return FALSE;
  for (int i = 0; i < 3; ++i) pNumbers[i] = places[static_cast<size_t>(i)];
  return TRUE;
}

/// The fixed conventions of parts whose names are neither numeric nor ball-grid.
BOOL Conventions(const CStringArray& names, int* pNumbers) {
  const INT_PTR nCount = names.GetSize();
  if (nCount == 1) return names[0] == "W";
  if (nCount == 2) {
    const CString sPair = names[0] + "," + names[1];
    if (sPair == "P,N" || sPair == "A,C") return TRUE;
    if (sPair != "N,P" && sPair != "C,A") return FALSE;
    pNumbers[0] = 2;
    pNumbers[1] = 1;
    return TRUE;
  }
  return nCount == 3 && (ThreeTerminal(names, "SGD", pNumbers) || ThreeTerminal(names, "EBC", pNumbers));
}

BOOL BallGrid(const std::vector<PinClass>& pins, int* pNumbers) {
  std::array<int, kRowLabelCount> rank{};
  long long nMaxColumn = 0;
  for (const PinClass& pin : pins) {
    if (!pin.bGrid) continue;
    rank[static_cast<size_t>(pin.nRow)] = 1;
    nMaxColumn = std::max(nMaxColumn, pin.nValue);
  }
  int nUsed = 0;
  for (int& nRank : rank) {
    const int bMarked = nRank;
    nRank = nUsed;
    nUsed += bMarked;
  }
  long long nLargest = 0;
  for (size_t i = 0; i < pins.size(); ++i) {
    if (!pins[i].bGrid) continue;
    const long long nNumber = rank[static_cast<size_t>(pins[i].nRow)] * nMaxColumn + pins[i].nValue;
    pNumbers[i] = static_cast<int>(std::min<long long>(nNumber, 0x7fffffffLL));
    nLargest = std::max<long long>(nLargest, pNumbers[i]);
  }
  for (size_t i = 0; i < pins.size(); ++i) {
    if (!pins[i].bGrid) pNumbers[i] = static_cast<int>(std::min<long long>(++nLargest, 0x7fffffffLL));
  }
  return TRUE;
}

BOOL Numeric(const std::vector<PinClass>& pins, int* pNumbers) {
  const int nCount = static_cast<int>(pins.size());
  std::bitset<kNumericLimit> used;
  for (int i = 0; i < nCount; ++i) {
    pNumbers[i] = -1;
    if (!pins[static_cast<size_t>(i)].bNumeric) continue;
    const long long nValue = pins[static_cast<size_t>(i)].nValue;
    if (nValue < 1 || nValue >= kNumericLimit || used.test(static_cast<size_t>(nValue))) {
      DefaultNumbers(nCount, pNumbers);
      return TRUE;
    }
    used.set(static_cast<size_t>(nValue));
    pNumbers[i] = static_cast<int>(nValue);
  }
  long long nNext = 0;
  for (int i = 0; i < nCount; ++i) {
    if (pNumbers[i] != -1) continue;
    do {
      ++nNext;
    } while (nNext < kNumericLimit && used.test(static_cast<size_t>(nNext)));
    pNumbers[i] = static_cast<int>(nNext);
  }
  return TRUE;
}

}  // namespace

BOOL SortPinNames(CStringArray* pNames, int* pNumbers) {
  if (pNames == nullptr || pNumbers == nullptr) return FALSE;
  const int nCount = static_cast<int>(pNames->GetSize());
  if (nCount == 0) return TRUE;
  DefaultNumbers(nCount, pNumbers);
  const CStringArray& names = *pNames;
  BOOL bAllNumeric = TRUE;
  for (int i = 0; i < nCount && bAllNumeric; ++i) bAllNumeric = ICorekit::IsIntText(names[i]);
  if (bAllNumeric) return AllNumeric(names, pNumbers);

  std::vector<PinClass> pins;
  pins.reserve(static_cast<size_t>(nCount));
  int nNumeric = 0;
  int nGrid = 0;
  for (int i = 0; i < nCount; ++i) {
    pins.push_back(Classify(names[i]));
    nNumeric += pins.back().bNumeric;
    nGrid += pins.back().bGrid;
  }
  if (nNumeric + nGrid == 0 && Conventions(names, pNumbers)) return TRUE;
  if (static_cast<double>(nNumeric + nGrid) / nCount < 0.75) return FALSE;
  return nNumeric < nGrid ? BallGrid(pins, pNumbers) : Numeric(pins, pNumbers);
}
