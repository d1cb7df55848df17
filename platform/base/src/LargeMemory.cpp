// Large buffers mapped from the system and advised into large pages.
#include <base/LargeMemory.h>

#include <sys/mman.h>

namespace vx {

// A length of whole large pages lets the system place the mapping on a large-page boundary.
void* MapLargeMemory(std::size_t nBytes) noexcept {
  if (nBytes == 0 || nBytes > (std::size_t{1} << 46)) return nullptr;
  const std::size_t nLength = LargeMemoryLength(nBytes);
  void* p = ::mmap(nullptr, nLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  ::madvise(p, nLength, MADV_HUGEPAGE);
  return p;
}

void UnmapLargeMemory(void* p, std::size_t nBytes) noexcept {
  if (p == nullptr) return;
  ::munmap(p, LargeMemoryLength(nBytes));
}

}  // namespace vx
