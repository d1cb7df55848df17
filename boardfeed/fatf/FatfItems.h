// Small readers of a tokenized FATF record's items: kinds, texts and integers.
#pragma once

#include <base/String.h>
#include <common/Saturate.h>

#include <cstdlib>

#include "fatf/FatfTokenizer.h"

namespace fatf {

/// The text read as an integer in the way of atoi (leading blanks, a sign, the digits that
/// follow), held in the int range so that bounds checks see a number that is too large.
inline int ReadInt(const CString& sText) {
  return SatLong(std::strtoll(sText, nullptr, 10));
}

inline BOOL IsText(const CFatfList& list, int i) {
  CString sText;
  return CFatfTokenizer::GetText(list, i, sText);
}

inline BOOL IsList(const CFatfList& list, int i) {
  const CFatfList* pChild = nullptr;
  return CFatfTokenizer::GetList(list, i, pChild);
}

inline int CountOf(const CFatfList& list) {
  return static_cast<int>(list.size());
}

/// The number of item i when it is a text; FALSE otherwise.
inline BOOL NumberAt(const CFatfList& list, int i, int& nNumber) {
  CString sText;
  if (!CFatfTokenizer::GetText(list, i, sText)) return FALSE;
  nNumber = ReadInt(sText);
  return TRUE;
}

/// The number of item i when it is a text number in nLow to nHigh.
inline BOOL NumberInRange(const CFatfList& list, int i, int nLow, int nHigh, int& nNumber) {
  return NumberAt(list, i, nNumber) && nNumber >= nLow && nNumber <= nHigh;
}

inline BOOL AllText(const CFatfList& list) {
  for (const CFatfToken& token : list) {
    if (token.IsList()) return FALSE;
  }
  return TRUE;
}

inline CString TextAt(const CFatfList& list, int i) {
  CString sText;
  CFatfTokenizer::GetText(list, i, sText);
  return sText;
}

}  // namespace fatf
