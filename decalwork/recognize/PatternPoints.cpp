// The shared sort of the recognition rules.
#include "recognize/PatternPoints.h"

#include <common/QvRef.h>

namespace patternpoints {

BOOL SortRecords(std::vector<SORT_DOUBLE_RECORD>* pRecords) {
  CQvRef<ISort> sort(CreateISort());
  if (!sort) return FALSE;
  sort->SortDoubleRecord(pRecords->data(), static_cast<int>(pRecords->size()));
  return TRUE;
}

}  // namespace patternpoints
