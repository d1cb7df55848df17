// The load target of the whole CAD design import: the command that reads a design into a board
// and finishes it (hand-over, layers, classes, packages, pin masks, nets of exposed pads), as a
// user runs it.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

LoadResult RunCadCommand(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
