// The load target of the test-point selection: a rule file read from the bytes, then the run
// preparation and the candidate pad and probe stages on a small fixed board.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

LoadResult RunSelectRules(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
