// The load targets of the fixture-list imports: the nails, parts and pins lists read into test
// layers and tidied, a CAD XY list read with a column map taken from the bytes, and a
// document-information file read and appended to a live board.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

LoadResult RunTestLists(const BYTE* pData, size_t nSize);
LoadResult RunCadXyList(const BYTE* pData, size_t nSize);
LoadResult RunDocInfo(const BYTE* pData, size_t nSize);
/// A test-point name list read with a column map, unit, decimals and rows taken from the bytes.
LoadResult RunTpNameList(const BYTE* pData, size_t nSize);
/// The nails, parts and pins lists built into a new board as pads and components, the second
/// dialog answered from the first bytes.
LoadResult RunTestAsPcb(const BYTE* pData, size_t nSize);
/// An IPC-D-356 netlist read by the ICT command into a new board: components become test parts.
LoadResult RunIctIpc356(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
