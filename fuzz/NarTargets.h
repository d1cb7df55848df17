// The target over the NAR files of the NAR compare.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// The whole input is a NAR file, read and matched against a fixed small job.
LoadResult RunNarRead(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
