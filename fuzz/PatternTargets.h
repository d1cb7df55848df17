// The target over the package recognition engine and the placement search: fuzzed pad centres,
// package type, angle and options, as the engine meets them on every imported part.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// A header of options, then pad centres (two 32-bit words each). Loaded when the match
/// succeeded, Refused when it failed cleanly.
LoadResult RunPatternMatch(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
