// The targets over the fixture converters' readers: a GenRad SPN report read into a drill layer,
// and the tester's board file read with every output on.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// The whole input is the SPN report.
LoadResult RunSpnReport(const BYTE* pData, size_t nSize);
/// The whole input is the board file, read once in each wire mode.
LoadResult RunHPBoard(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
