// The target over the tester writers' text operations: value and unit parsing, tolerances,
// parallel equivalents, part name keys and the BGA grid of pin names.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// The bytes are lines: the first byte of each picks a part class for its value; consecutive
/// lines are combined as parallel values; all lines together are a BGA part's pin names.
LoadResult RunWriterText(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
