// The targets over the panel file reader and the key file: the bytes read as a panel file into a
// new panel, and as a key file whose sections and keys are then looked up and set.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

LoadResult RunPanelFile(const BYTE* pData, size_t nSize);
LoadResult RunKeyFile(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
