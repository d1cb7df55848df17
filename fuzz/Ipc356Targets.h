// The targets over the IPC-D-356 netlist reader: the bytes read as a netlist into a new board.
#pragma once

#include "LoadTargets.h"

class CFunction_InputIPC356;

namespace vxfuzz {

LoadResult RunIpc356(const BYTE* pData, size_t nSize);
/// The bytes read as a netlist by the reader given (the plain one or a subclass) into a new board.
LoadResult ReadIpc356With(CFunction_InputIPC356& reader, const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
