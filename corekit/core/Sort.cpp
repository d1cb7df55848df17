// The sorters: one quicksort shared by every form (core/QuickSort.h), and a bubble sort for the
// stable double-record form.
#include "Sort.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "QuickSort.h"

namespace {

// Turns a count into the inclusive bounds quicksort::Sort takes; a null array or fewer than two
// elements is left alone.
template <class T, class Less>
void Sort(T* a, int n, const Less& less) {
  if (!a || n < 2) return;
  quicksort::Sort(a, 0, n - 1, less);
}

bool TextLess(const CString& a, const CString& b) { return std::strcmp(a, b) < 0; }

// Puts NaN keys first. A NaN record is even below itself, which quicksort::Sort allows but
// std::sort would not.
bool DoubleLess(const SORT_DOUBLE_RECORD& a, const SORT_DOUBLE_RECORD& b) {
  return std::isnan(a.fKey) || a.fKey < b.fKey;
}

}  // namespace

ISort* CreateISort() { return new (std::nothrow) CSort; }

void CSort::SortInt(int* pValues, int n) {
  Sort(pValues, n, [](int a, int b) { return a < b; });
}

void CSort::SortKeyRecord(SORT_KEY_RECORD* pRecords, int n) {
  Sort(pRecords, n, [](const SORT_KEY_RECORD& a, const SORT_KEY_RECORD& b) {
    return a.nKey1 != b.nKey1 ? a.nKey1 < b.nKey1 : a.nKey2 < b.nKey2;
  });
}

void CSort::SortString(CString* pStrings, int n) { Sort(pStrings, n, TextLess); }

void CSort::SortKeyString(SORT_KEY_STRING* pRecords, int n) {
  Sort(pRecords, n, [](const SORT_KEY_STRING& a, const SORT_KEY_STRING& b) { return TextLess(a.sText, b.sText); });
}

void CSort::SortDoubleRecord(SORT_DOUBLE_RECORD* pRecords, int n) { Sort(pRecords, n, DoubleLess); }

// Pass k carries the smallest remaining key down to index k - 1, so later passes stop there, and a
// pass without a swap ends the sort. Keys 3, 1, 2 become 1, 3, 2 and then 1, 2, 3.
void CSort::BubbleSortDoubleRecord(SORT_DOUBLE_RECORD* pRecords, int n) {
  if (!pRecords || n < 2) return;
  bool bSwapped = true;
  for (int k = 1; k < n && bSwapped; ++k) {
    bSwapped = false;
    for (int j = n - 2; j >= k - 1; --j) {
      // The strict comparison keeps records with equal keys in their order.
      if (pRecords[j].fKey > pRecords[j + 1].fKey) {
        std::swap(pRecords[j], pRecords[j + 1]);
        bSwapped = true;
      }
    }
  }
}
