// The target over the IPC-D-356 netlist reader: the bytes read as a netlist into a new board.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

LoadResult RunIpc356(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
