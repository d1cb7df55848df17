// The target over the typed part-name lists of the option dialogs.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// The bytes are the text, read against a board with a few parts.
LoadResult RunIcNames(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
