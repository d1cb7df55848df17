// Which parts a tester program covers and in which order, and their values read into the
// normalised number, unit and tolerances the tester formats print; with the small part and
// number operations the vendor writers share.
#include <corekit/LenientNumber.h>
#include <IOutputWnd.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/ISort.h>
#include <corekit/NumberScan.h>
#include <testforge/OutputIctWriter.h>

#include <climits>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "res/TestforgeResource.h"

namespace {

// Chooses and orders the parts of a tester program and reads their value texts into a number, a
// unit in fixed spelling and two tolerances. PrepareOutput runs CollectParts, SortParts and
// CheckPartValues in that order. GetPartValue fills gaps from the class table, splits the text
// through SplitValueUnit and normalises the tolerances. The unit spellings set here, such as Ko or
// uF, are the ones ValueInBaseUnit looks up, so the two must change together. Problems found go to
// the output window, if there is one, and do not stop the run.
bool IsResistorClass(int nClass) {
  return nClass == 3 || nClass == 4 || (nClass >= 22 && nClass <= 24);
}
bool IsCapacitorClass(int nClass) {
  return nClass == 5 || nClass == 6 || (nClass >= 25 && nClass <= 27);
}
constexpr int kChokeClass = 14;

bool EndsWith(const CString& s, const char* pszEnd) {
  const int n = static_cast<int>(std::strlen(pszEnd));
  return s.GetLength() >= n && std::strcmp(s.GetString() + s.GetLength() - n, pszEnd) == 0;
}

CString AsciiLower(const CString& s) {
  // Bytes outside A to Z stay as they are, which keeps the UTF-8 ohm signs intact for the
  // comparisons in ResistorUnit.
  std::string text = s.GetString();
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return CString(text.c_str(), static_cast<int>(text.size()));
}

// Leaves o, Ko or Mo in sUnit. KOhm becomes kohm, then ko, then Ko; an M in either case means mega
// here. Anything unknown also becomes o but returns FALSE, except *, which is accepted.
BOOL ResistorUnit(CString& sUnit) {
  if (sUnit.IsEmpty()) {
    sUnit = "o";
    return TRUE;
  }
  CString s = AsciiLower(sUnit);
  if (EndsWith(s, "\xCE\xA9"))  // the ohm sign as a Greek capital omega
    s = s.Left(s.GetLength() - 2) + "o";
  else if (EndsWith(s, "\xE2\x84\xA6"))  // the ohm sign of its own
    s = s.Left(s.GetLength() - 3) + "o";
  else if (EndsWith(s, "ohm"))
    s = s.Left(s.GetLength() - 2);
  if (s == "k" || s == "ko") s = "Ko";
  if (s == "m" || s == "mo") s = "Mo";
  if (s == "o" || s == "Ko" || s == "Mo") {
    sUnit = s;
    return TRUE;
  }
  // Read before the next line overwrites the unit.
  const BOOL bStar = sUnit == "*";
  sUnit = "o";
  return bStar;
}

// Capacitor and choke units: a bare prefix takes the base letter; sFallback for anything else.
BOOL PrefixedUnit(CString& sUnit, const char* pszPrefixes, char cBase, const char* pszFallback) {
  const CString s = AsciiLower(sUnit);
  const char cLowerBase = static_cast<char>(cBase - 'A' + 'a');
  const bool bBase = s.GetLength() == 1 && s[0] == cLowerBase;
  // Takes a prefix with or without the base letter: with base F, both U and uf become uF. The test
  // for '\0' is there because strchr also finds the string's end.
  const bool bPrefix = (s.GetLength() == 1 || (s.GetLength() == 2 && s[1] == cLowerBase)) && s[0] != cLowerBase &&
                       std::strchr(pszPrefixes, s[0]) != nullptr && s[0] != '\0';
  if (bBase) {
    sUnit = CString(&cBase, 1);
    return TRUE;
  }
  if (bPrefix) {
    const char acUnit[2] = {s[0], cBase};
    sUnit = CString(acUnit, 2);
    return TRUE;
  }
  const BOOL bStar = sUnit == "*";
  sUnit = pszFallback;
  return bStar;
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

// The indices of the keys in ascending key order (an unstable quicksort).
void OrderByKeys(const std::vector<double>& keys, CIntArray& indices) {
  const int n = static_cast<int>(keys.size());
  std::vector<SORT_DOUBLE_RECORD> records(keys.size());
  for (int i = 0; i < n; ++i) {
    // Each record carries its original index through the sort. Keys 30, 10, 20 give indices 1, 2,
    // 0; without a sorter the indices stay 0, 1, 2.
    records[static_cast<size_t>(i)].data.nWord[0] = i;
    records[static_cast<size_t>(i)].fKey = keys[static_cast<size_t>(i)];
  }
  CQvRef<ISort> sort(CreateISort());
  if (sort && n > 1) sort->SortDoubleRecord(records.data(), n);
  indices.SetSize(n);
  for (int i = 0; i < n; ++i) indices[i] = records[static_cast<size_t>(i)].data.nWord[0];
}

}  // namespace

void COutputIctTest::ReportPart(const CString& sText, IPart* pPart) {
  if (m_pOutputWnd == nullptr) return;
  ILayer* pLayer = pPart->GetPinCount() > 0 ? static_cast<ILayer*>(pPart->GetPinLayer(0)) : nullptr;
  m_pOutputWnd->OutputText(sText, pLayer, pPart);
}

// Appends to parts, so the caller empties the array first. A blank name, when names are checked,
// or a pin on a layer other than top and bottom is reported, but the part is still added.
void COutputIctTest::CollectParts(IPartManager* pParts, ILayer* pTop, ILayer* pBottom, CPartArray& parts) {
  if (pParts == nullptr) return;
  const CString sNoName = TestforgeString(IDS_TESTFORGE_NO_NAME);
  const CString sOffLayer = TestforgeString(IDS_TESTFORGE_PIN_LAYER);
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->GetPinCount() == 0 || pPart->IsTestPointPart()) continue;
    if (m_bOutputBySelect && !pPart->IsSelected()) continue;
    const int nClass = pPart->GetPartClass();
    if ((nClass == 21 && !m_bOutputMechanical) || (nClass == 11 && !m_bOutputMask) ||
        (nClass == PART_CLASS_TEST_POINT && !m_bOutputTestPoint))
      continue;
    CString sName;
    pPart->GetName(&sName);
    if (m_bCheckPartName && CString(sName).TrimLeft().IsEmpty()) ReportPart(sNoName, pPart);
    for (int nPos = 0; nPos < pPart->GetPinCount(); ++nPos) {
      auto* pLayer = static_cast<ILayer*>(pPart->GetPinLayer(nPos));
      if (pLayer == pTop || pLayer == pBottom) continue;
      int nNumber = 0;
      IFeature* pPin = pPart->GetPin(nPos, &nNumber);
      CString sText;
      sText.Format("%s[%s.%d]", sOffLayer, sName, nNumber);
      if (m_pOutputWnd != nullptr) m_pOutputWnd->OutputText(sText, pLayer, pPin);
    }
    parts.Add(pPart);
  }
  FilterParts(parts);
}

void COutputIctTest::FilterParts(CPartArray&) {}

void COutputIctTest::SortParts(CPartArray& parts) {
  const int n = static_cast<int>(parts.GetSize());
  CQvRef<ISort> sort(CreateISort());
  if (!sort || n < 2) return;
  std::vector<SORT_KEY_STRING> records(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    records[static_cast<size_t>(i)].nValue = i;
    GetPartTypeCode(records[static_cast<size_t>(i)].sText, parts[i]);
  }
  sort->SortKeyString(records.data(), n);
  CPartArray sorted;
  sorted.SetSize(n);
  for (int i = 0; i < n; ++i) sorted[i] = parts[records[static_cast<size_t>(i)].nValue];
  parts.Copy(sorted);
}

int COutputIctTest::CheckPartValues() {
  const CString sInvalid = TestforgeString(IDS_TESTFORGE_BOM_UNIT_INVALID);
  int nReported = 0;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    CString asTexts[PART_TEXT_COUNT];
    if (!pPart->GetValues(asTexts)) continue;
    CString sNumber, sUnit;
    if (SplitValueUnit(asTexts[PART_TEXT_VALUE], pPart->GetPartClass(), sNumber, sUnit)) continue;
    CString sName;
    pPart->GetName(&sName);
    ReportPart(sInvalid + ":" + sName + " -- " + asTexts[PART_TEXT_VALUE], pPart);
    ++nReported;
  }
  return nReported;
}

// The class table is asked only when the part lacks a value or a tolerance, and it fills just the
// missing ones. A value of * counts as missing.
void COutputIctTest::GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus,
                                  CString& sTolMinus) {
  CString asTexts[PART_TEXT_COUNT];
  if (!pPart->GetValues(asTexts)) asTexts[0] = asTexts[1] = asTexts[2] = CString();
  CString sText = asTexts[PART_TEXT_VALUE];
  sTolPlus = asTexts[PART_TEXT_TOL_PLUS];
  sTolMinus = asTexts[PART_TEXT_TOL_MINUS];
  const int nClass = pPart->GetPartClass();
  const bool bNoValue = sText.IsEmpty() || sText == "*";
  PART_CLASS* pClass = nullptr;
  if (nClass != -1 && (bNoValue || sTolPlus.IsEmpty() || sTolMinus.IsEmpty()) && m_pPartClassTable != nullptr)
    pClass = m_pPartClassTable->GetClass(nClass);
  if (pClass != nullptr) {
    if (bNoValue && !pClass->sValue.IsEmpty()) sText = pClass->sValue;
    if (sTolPlus.IsEmpty() && !pClass->sTolPlus.IsEmpty()) sTolPlus = pClass->sTolPlus;
    if (sTolMinus.IsEmpty() && !pClass->sTolMinus.IsEmpty()) sTolMinus = pClass->sTolMinus;
  }
  // The result can be ignored because a refused unit has already been replaced by a default one.
  SplitValueUnit(sText, nClass, sValue, sUnit);
  NormalizeTolerance(sTolPlus);
  NormalizeTolerance(sTolMinus);
  // Copying comes after normalising, so an unusable tolerance takes the other side's: +5% and an
  // empty text give 5 and 5. With neither usable both become 0.
  if (sTolPlus.IsEmpty()) sTolPlus = sTolMinus;
  if (sTolMinus.IsEmpty()) sTolMinus = sTolPlus;
  if (sTolPlus.IsEmpty()) sTolPlus = sTolMinus = "0";
}

// Cuts after the last digit or point: 4.7K in class 3 gives 4.7 and Ko. Resistor, capacitor and
// choke units are normalised; for other classes the rest is kept as written and accepted.
BOOL COutputIctTest::SplitValueUnit(const CString& sText, int nClass, CString& sNumber, CString& sUnit) {
  int nSplit = sText.GetLength();
  while (nSplit > 0 && !IsNumberChar(sText[nSplit - 1])) --nSplit;
  sNumber = sText.Left(nSplit);
  sUnit = sText.Mid(nSplit);
  BOOL bAccepted = TRUE;
  if (IsResistorClass(nClass))
    bAccepted = ResistorUnit(sUnit);
  else if (IsCapacitorClass(nClass))
    bAccepted = sUnit.IsEmpty() || PrefixedUnit(sUnit, "mnpu", 'F', "uF");
  else if (nClass == kChokeClass)
    bAccepted = sUnit.IsEmpty() ? (sUnit = "uH", TRUE) : PrefixedUnit(sUnit, "mnu", 'H', "uH");
  // Reached by an empty text of a class that is neither resistor nor choke, which then ends up
  // with o as well.
  if (sNumber.IsEmpty() && sUnit.IsEmpty()) sUnit = "o";
  return bAccepted;
}

void COutputIctTest::NormalizeTolerance(CString& sTolerance) {
  sTolerance.Trim();
  if (sTolerance.IsEmpty()) return;
  if (sTolerance[0] == '+') sTolerance = sTolerance.Mid(1);
  const int nPercent = sTolerance.Find('%');
  if (nPercent >= 0) sTolerance = sTolerance.Left(nPercent);
  double d = 0.0;
  // Written as a negated range so that NaN is refused too. 0 and 100.5 are emptied, 100 stays.
  if (CNumberScan::Double(sTolerance.GetString(), d) != NUMBER_OK || !(d > 0.0 && d <= 100.0)) sTolerance.Empty();
}

// Gives ohms, microfarads or microhenries: 4.7 with Ko is 4700, 100 with nF is 0.1. The spelling
// must match exactly, and a unit not in the table gives 0.
double COutputIctTest::ValueInBaseUnit(const CString& sNumber, const CString& sUnit) {
  static const struct {
    const char* pszUnit;
    double dFactor;
  } kFactors[] = {{"o", 1},     {"Ko", 1e3},  {"Mo", 1e6}, {"F", 1e6},  {"mF", 1e3}, {"uF", 1},
                  {"nF", 1e-3}, {"pF", 1e-6}, {"H", 1e6},  {"mH", 1e3}, {"uH", 1},   {"nH", 1e-3}};
  for (const auto& f : kFactors)
    if (sUnit == f.pszUnit) return CLenientNumber::Real(sNumber.GetString()) * f.dFactor;  // lenient: SplitNumberUnit's
  return 0.0;
}

// Cuts from the front, unlike SplitValueUnit, and leaves the unit as it is. 4.7Ko gives 4.7 and
// Ko; a text beginning with a letter gives an empty number.
void COutputIctTest::SplitNumberUnit(const CString& sText, CString& sNumber, CString& sUnit) {
  sNumber = sText.SpanIncluding("0123456789.-");
  sUnit = sText.Mid(sNumber.GetLength());
}

// Looks at the part alone: a class default does not count, and * is a value here, unlike in
// GetPartValue.
BOOL COutputIctTest::HasNoValue(IPart* pPart) {
  CString asTexts[PART_TEXT_COUNT];
  return !pPart->GetValues(asTexts) || asTexts[PART_TEXT_VALUE].IsEmpty();
}

void COutputIctTest::GetPinOrder(IPart* pPart, CIntArray& positions) {
  std::vector<double> numbers;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nNumber = 0;
    pPart->GetPin(i, &nNumber);
    numbers.push_back(nNumber);
  }
  OrderByKeys(numbers, positions);
}

CString& COutputIctTest::TruncateText(CString& sOut, const CString& sText, int nMax) {
  sOut = sText.GetLength() <= nMax ? sText : sText.Left(nMax < 0 ? 0 : nMax);
  return sOut;
}

// Pins 1 and 3 give the letters B and E. On FALSE sOut is left untouched.
BOOL COutputIctTest::GetTransistorPinText(CString& sOut, IPart* pPart, int nPin1, int nPin2,
                                          vx::FormatString<char, char> format) {
  const int nClass = pPart->GetPartClass();
  if (pPart->GetPinCount() != 3 || (nClass != 1 && nClass != 2 && nClass != 7)) return FALSE;
  if (nPin1 < 1 || nPin1 > 3 || nPin2 < 1 || nPin2 > 3) return FALSE;
  static const char kLetters[] = "BCE";
  sOut.Format(format, kLetters[nPin1 - 1], kLetters[nPin2 - 1]);
  return TRUE;
}

// Zeros mark free entries; other numbers are lowered by one and kept, and the free ones get the
// smallest unused numbers from 1 up. 3, 0, 0, 2 becomes 2, 3, 4, 1.
void COutputIctTest::FillFreeNumbers(CIntArray& numbers) {
  std::vector<bool> free(static_cast<size_t>(numbers.GetSize()));
  std::unordered_set<int> taken;
  for (INT_PTR i = 0; i < numbers.GetSize(); ++i) {
    // Remembered before the subtraction, since a 1 turns into 0 and would otherwise look free in
    // the second loop.
    free[static_cast<size_t>(i)] = numbers[i] == 0;
    if (numbers[i] == 0) continue;
    numbers[i] = SatSub(numbers[i], 1);
    taken.insert(numbers[i]);
  }
  int nNext = 1;
  for (INT_PTR i = 0; i < numbers.GetSize(); ++i) {
    if (!free[static_cast<size_t>(i)]) continue;
    while (taken.count(nNext) != 0) ++nNext;
    numbers[i] = nNext;
    taken.insert(nNext);
  }
}

void COutputIctTest::SortIndicesByValue(const CIntArray& values, CIntArray& indices) {
  OrderByKeys(std::vector<double>(values.GetData(), values.GetData() + values.GetSize()), indices);
}

// Pads the number to four digits so that names compare as text in number order: R9 gives R0010 and
// R10 gives R0011. Names that start with 1 to 9, or have more text after the number, such as U1A,
// come back unchanged.
CString COutputIctTest::MakeNameKey(const CString& sName) {
  int nPrefix = 0;
  while (nPrefix < sName.GetLength() && (sName[nPrefix] < '1' || sName[nPrefix] > '9')) ++nPrefix;
  // No digit from 1 to 9 was found, so the last character is tried as the number: R0 gives R0001,
  // GND stays.
  if (nPrefix == sName.GetLength()) --nPrefix;
  if (nPrefix <= 0) return sName;
  const CString sRest = sName.Mid(nPrefix);
  if (!ICorekit::IsIntText(sRest)) return sName;
  long long nValue = 0;
  for (int i = 0; i < sRest.GetLength(); ++i) {
    nValue = nValue * 10 + (sRest[i] - '0');
    if (nValue >= INT_MAX) return sName;  // the number plus one must fit an int too
  }
  CString sKey;
  sKey.Format("%s%.4d", sName.Left(nPrefix), static_cast<int>(nValue) + 1);
  return sKey;
}
