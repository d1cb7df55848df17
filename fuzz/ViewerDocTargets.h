// The viewer document target: a ".vvw" file opened through the viewer's own document, every
// prompt answered with OK (an empty password), and a board that opens stored and read back.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

LoadResult RunViewerDocument(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
