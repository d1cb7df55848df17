// ISort: in-place ascending sorts of integers, key records, strings and double-keyed records.
// Obtained from CreateISort and released by the caller.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include "CorekitExport.h"

/// A value carried along with two signed keys, compared first key first.
struct SORT_KEY_RECORD {
  int nValue;
  int nKey1;
  int nKey2;
};

/// A value carried along with a text key.
struct SORT_KEY_STRING {
  int nValue;
  CString sText;
};

/// Eight bytes carried along with a double key: two 32-bit words, or a pointer.
struct SORT_DOUBLE_RECORD {
  union {
    int nWord[2];
    void* pData;
  } data;
  double fKey;
};

class ISort {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Quicksort; not stable.
  virtual void SortInt(int* pValues, int n) = 0;
  /// Quicksort by first key, then second key; the carried value takes no part.
  virtual void SortKeyRecord(SORT_KEY_RECORD* pRecords, int n) = 0;
  /// Quicksort by byte value, case-sensitive.
  virtual void SortString(CString* pStrings, int n) = 0;
  virtual void SortKeyString(SORT_KEY_STRING* pRecords, int n) = 0;
  /// Quicksort by the double key; a NaN key counts as smaller than any other.
  virtual void SortDoubleRecord(SORT_DOUBLE_RECORD* pRecords, int n) = 0;
  /// Bubble sort by the double key; stable.
  virtual void BubbleSortDoubleRecord(SORT_DOUBLE_RECORD* pRecords, int n) = 0;

  virtual ~ISort() = default;
};

/// A new sorter with reference count 1.
COREKIT_API ISort* CreateISort();
