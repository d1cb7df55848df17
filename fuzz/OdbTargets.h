// The job reader's targets: damaged pieces of a job read by the reader's own parts, the feature
// lines into a counting image, the EDA and component files into a recording callback object.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// Lines of a layer features file.
LoadResult RunOdbFeatures(const BYTE* pData, size_t nSize);
/// An EDA data file, or a components file when the first byte is odd.
LoadResult RunOdbEda(const BYTE* pData, size_t nSize);
/// A matrix file, then the same lines as a step header.
LoadResult RunOdbMatrix(const BYTE* pData, size_t nSize);
/// A compressed file, decoded line by line.
LoadResult RunOdbLzw(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
