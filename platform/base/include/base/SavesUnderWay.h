// The saves of this process under way (see base/SaveFile.h), for an end that cannot wait for them.
#pragma once

#include "platform_baseExport.h"

namespace vx {

/// Removes the temporaries of the saves this process has under way, for a signal that ends the
/// program before they finish; safe to call from a signal handler. A temporary made a moment
/// before its save noted it may stay.
PLATFORM_BASE_API void RemoveSavesUnderWay() noexcept;

}  // namespace vx
