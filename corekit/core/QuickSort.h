// The quicksort every sorter shares: the middle element becomes the pivot at the front of its
// range and a Lomuto partition moves the smaller elements after it. Callers inherit its order of
// equal keys, so the procedure itself stays; what changes is its cost on ties. A pivot that
// nothing in its range is below moves nothing: the step only swaps it to the front and goes on
// with the rest. After one such step has passed over the range, the rest is known to hold nothing
// below that pivot, and how many of its elements equal it; while the middle element is one of
// them the next steps are taken without passing over the range, so a run of equal keys costs
// linear time instead of quadratic.
#pragma once

#include <utility>

namespace quicksort {

/// Sorts [l, r]. The smaller part is sorted by recursion and the larger one by the loop, so the
/// depth stays logarithmic; the parts are disjoint, so the outcome is the same whichever goes
/// first. Less may call an element below itself (a NaN key below everything): such an element is
/// never the lowest of a range that holds another.
template <class T, class Less>
void Sort(T* a, int l, int r, const Less& less) {
  // The lowest key of [l, r] and how many elements hold it; none known when nHolding is 0.
  T low{};
  int nHolding = 0;
  while (l < r) {
    const int mid = l + (r - l) / 2;
    if (nHolding > 0 && !less(low, a[mid])) {
      std::swap(a[l], a[mid]);
      ++l;
      --nHolding;
      continue;
    }
    nHolding = 0;
    std::swap(a[l], a[mid]);
    int last = l;
    for (int i = l + 1; i <= r; ++i)
      if (less(a[i], a[l])) std::swap(a[++last], a[i]);
    std::swap(a[l], a[last]);
    if (last == l) {
      for (int i = l + 1; i <= r; ++i)
        if (!less(a[l], a[i])) ++nHolding;
      if (nHolding > 0) low = a[l];
    }
    if (last - l < r - last) {
      Sort(a, l, last - 1, less);
      l = last + 1;
    } else {
      Sort(a, last + 1, r, less);
      r = last - 1;
    }
  }
}

}  // namespace quicksort
