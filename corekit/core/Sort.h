// CSort: the ISort implementation.
#pragma once

#include <common/QvUnknown.h>
#include <corekit/ISort.h>

// Declares no data of its own; the methods sort the caller's array in place. Equal keys keep their
// order in BubbleSortDoubleRecord, not in the quicksort forms.
class CSort : public IQvUnknownImpl<ISort> {
public:
  void SortInt(int* pValues, int n) override;
  void SortKeyRecord(SORT_KEY_RECORD* pRecords, int n) override;
  void SortString(CString* pStrings, int n) override;
  void SortKeyString(SORT_KEY_STRING* pRecords, int n) override;
  void SortDoubleRecord(SORT_DOUBLE_RECORD* pRecords, int n) override;
  void BubbleSortDoubleRecord(SORT_DOUBLE_RECORD* pRecords, int n) override;
};
