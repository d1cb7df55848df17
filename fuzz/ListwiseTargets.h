// The target over the BOM imports: the first byte chooses one of the seventeen report layouts,
// or the column-described list of the BOM import command, for the rest of the input.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// Byte 0 modulo 18: a report layout (0 to 16) over the rest, or (17) the column-described
/// list with the column types from the next nine bytes.
LoadResult RunBomReport(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
