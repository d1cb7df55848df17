// The target over the scan-edge texts: fuzzed bytes as value texts through the three value
// parsers, and as typed scan links split into tokens and searched on a small job.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// Loaded when the text converted into links, Refused when it named a missing or repeated
/// component; ContractBroken when a parser gives neither -1.0 nor a finite value, the tokens hold
/// an empty link or a name of no live component, or the search reports a net outside the job or
/// twice.
LoadResult RunScanEdge(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
