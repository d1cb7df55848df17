// How the one open of an input file opens the file it looked at with O_PATH: through
// /proc/self/fd. A test puts another way in its place to stand for a system without /proc, or
// to change what the name stands for between the look and the open.
#pragma once

#include "platform_baseExport.h"

namespace vx {

/// A descriptor open for reading on the file the O_PATH descriptor nLook looks at; -1 with errno
/// set else.
using ReopenLooked = int (*)(int nLook);

/// Puts pfnReopen in place (nullptr: the open through /proc/self/fd) and returns the one it
/// replaces.
PLATFORM_BASE_API ReopenLooked SetReopenLooked(ReopenLooked pfnReopen);

}  // namespace vx
