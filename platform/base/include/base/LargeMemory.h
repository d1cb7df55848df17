// Memory for large buffers straight from the system, in large pages where the system allows
// them: a buffer of many megabytes is then touched in a few faults instead of one for every small
// page, which on a big job is much of what a load or a first picture would otherwise wait for.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

#include "platform_baseExport.h"

namespace vx {

/// Requests of at least this many bytes are worth a mapping of their own: one large page.
constexpr std::size_t kLargeMemoryBytes = std::size_t{2} << 20;

/// The length MapLargeMemory takes for nBytes: whole large pages.
inline std::size_t LargeMemoryLength(std::size_t nBytes) {
  return (nBytes + kLargeMemoryBytes - 1) / kLargeMemoryBytes * kLargeMemoryBytes;
}

/// nBytes of zeroed memory (whole large pages are taken), or nullptr when the system has none.
PLATFORM_BASE_API void* MapLargeMemory(std::size_t nBytes) noexcept;
/// Gives back memory of MapLargeMemory, with the nBytes it was asked for.
PLATFORM_BASE_API void UnmapLargeMemory(void* p, std::size_t nBytes) noexcept;

/// Large requests from MapLargeMemory, smaller ones from the ordinary heap; throws
/// std::bad_alloc when there is no memory.
inline void* AllocateBuffer(std::size_t nBytes) {
  if (nBytes < kLargeMemoryBytes) return ::operator new(nBytes);
  void* p = MapLargeMemory(nBytes);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

/// Gives back memory of AllocateBuffer, with the nBytes it was asked for.
inline void FreeBuffer(void* p, std::size_t nBytes) noexcept {
  if (nBytes < kLargeMemoryBytes) {
    ::operator delete(p);
    return;
  }
  UnmapLargeMemory(p, nBytes);
}

/// Gives memory of AllocateBuffer back with the size it was made with.
struct BufferFree {
  std::size_t nBytes = 0;
  void operator()(void* p) const noexcept { FreeBuffer(p, nBytes); }
};

/// A buffer of AllocateBuffer that gives itself back.
template <class T>
using Buffer = std::unique_ptr<T[], BufferFree>;

/// nCount elements of a trivial type T, unset, in a Buffer; throws std::bad_alloc, also for a
/// count whose bytes would not fit a size.
template <class T>
Buffer<T> NewBuffer(std::size_t nCount) {
  if (nCount > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
  const std::size_t nBytes = nCount * sizeof(T);
  return Buffer<T>(static_cast<T*>(AllocateBuffer(nBytes)), BufferFree{nBytes});
}

}  // namespace vx
