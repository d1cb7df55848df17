// The target over the nail correspondence files that renumber the wiring map.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// The whole input is a correspondence file, read and then applied to a fixed set of nails.
LoadResult RunNailMap(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
