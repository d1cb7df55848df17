// Small readers of a tokenized FATF record's items: kinds, texts and integers.
#pragma once

#include <base/String.h>
#include <corekit/NumberScan.h>

#include "fatf/FatfTokenizer.h"

namespace fatf {

/// The integer the text holds as a whole; FALSE for any other text and past int.
inline BOOL ReadInt(const CString& sText, int& nValue) {
  return CNumberScan::Int(sText.str(), nValue) == NUMBER_OK ? TRUE : FALSE;
}

/// Item i when it is a text token, else null; no copy of its text.
inline const CString* TextPtr(const CFatfList& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  const CFatfToken& token = list[static_cast<size_t>(i)];
  return token.IsList() ? nullptr : &token.sText;
}

inline BOOL IsText(const CFatfList& list, int i) {
  return TextPtr(list, i) != nullptr;
}

inline BOOL IsList(const CFatfList& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<size_t>(i)].IsList();
}

inline int CountOf(const CFatfList& list) {
  return static_cast<int>(list.size());
}

/// The number of item i when it is a text holding an integer; FALSE otherwise.
inline BOOL NumberAt(const CFatfList& list, int i, int& nNumber) {
  const CString* pText = TextPtr(list, i);
  return pText != nullptr && ReadInt(*pText, nNumber);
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

/// Item i's text, empty when it is no text token; valid while the list is.
inline const CString& TextAt(const CFatfList& list, int i) {
  static const CString kNone;
  const CString* pText = TextPtr(list, i);
  return pText != nullptr ? *pText : kNone;
}

}  // namespace fatf
