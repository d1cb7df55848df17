// Small helpers of the recognition rules over pad centres: a coordinate by axis, the distance of
// two coordinates in 64 bits, and the shared double-keyed sort.
#pragma once

#include <base/WinTypes.h>
#include <corekit/ISort.h>

#include <vector>

namespace patternpoints {

inline LONG Coordinate(const POINT& pt, BOOL bByX) {
  return bByX ? pt.x : pt.y;
}

/// |a - b| without overflow.
inline LONGLONG Distance(LONG a, LONG b) {
  const LONGLONG d = static_cast<LONGLONG>(a) - b;
  return d < 0 ? -d : d;
}

/// Sorts through ISort::SortDoubleRecord, so that ties end as that quicksort leaves them; FALSE
/// when no sorter can be made.
BOOL SortRecords(std::vector<SORT_DOUBLE_RECORD>* pRecords);

}  // namespace patternpoints
