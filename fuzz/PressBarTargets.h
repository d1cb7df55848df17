// The target over the press-bar component list: a list text read against a fixed part list.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// The whole input is the list text.
LoadResult RunPressBarList(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
