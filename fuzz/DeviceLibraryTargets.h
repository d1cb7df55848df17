// The target over the device library reader: fuzzed file bytes read into a small job and
// applied to it, as "PartClassImport" meets a file from outside.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// Loaded when the file read without a reported problem, Refused when problems were reported;
/// ContractBroken when a component ends with a class outside -1..30 or an outline the job lacks.
LoadResult RunDeviceLibrary(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
