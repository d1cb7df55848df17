// The target over the SMD offset text: a typed table read in one of the display units.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// The first byte picks the unit (inch, mm, mil), the rest is the text.
LoadResult RunSmdOffsetText(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
