// The targets over the wire converters' readers: the trace report, the transfer nails list,
// the wire listing rewritten against a fixed transfer map, and the wire report's lines as the
// AT6 and ground converters read them.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// The whole input is a trace report.
LoadResult RunHPTrace(const BYTE* pData, size_t nSize);
/// The whole input is a transfer nails list.
LoadResult RunTransferNails(const BYTE* pData, size_t nSize);
/// The first byte chooses the offsets; the rest is a wire listing, rewritten against a fixed
/// map of transfers and nails.
LoadResult RunWireListing(const BYTE* pData, size_t nSize);
/// The whole input is a wire report, converted to AT6 and split into ground wires.
LoadResult RunHPWireReport(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
