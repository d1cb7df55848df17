// The load target of the CAD import sink: a sequence of reader calls, decoded from the bytes,
// driven into the host's sink on a live board, then the package steps that follow an import.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

LoadResult RunImportSink(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
