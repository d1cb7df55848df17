// The targets over the step writers' user texts: the device setting file, and the BOM value and
// name texts.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// The bytes are a device setting file.
LoadResult RunDeviceSetting(const BYTE* pData, size_t nSize);
/// The bytes are lines: the first byte of each picks a part class for the rest, read as a BOM
/// value and made a tester name.
LoadResult RunBomText(const BYTE* pData, size_t nSize);
/// The bytes are the HP 3070 options file, split once as read and once with its fixed-node block.
LoadResult RunHPOptions(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
