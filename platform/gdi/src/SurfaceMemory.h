// The pixel memory of surfaces. A large canvas is costly to touch for the first time (the system
// maps and clears it page by page, which for tens of megabytes costs more than painting it), so
// the memory of large surfaces is kept a while after their bitmaps are deleted and handed to the
// next surface of about the same size, and fresh large memory is asked for in large pages.
#pragma once

#include <gdi/GdiTypes.h>

#include <cstddef>
#include <memory>

namespace gdi {

// Gives a surface's memory back to the store.
struct SurfaceMemoryFree {
  size_t nCapacity = 0;
  void operator()(BYTE* p) const;
};

using SurfaceMemory = std::unique_ptr<BYTE[], SurfaceMemoryFree>;

/// nBytes of memory for pixels, zeroed when bZeroed; null when there is none.
SurfaceMemory NewSurfaceMemory(size_t nBytes, bool bZeroed);

/// The bytes of large surface memory kept for reuse (for tests and measurements).
size_t GetKeptSurfaceBytes();

}  // namespace gdi
