// The store of large surface memory: a few blocks kept after their surfaces went, reused by size.
#include "SurfaceMemory.h"

#include <base/LargeMemory.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Smaller surfaces come and go through the ordinary heap, which keeps such blocks itself. A
// window-sized canvas is above this: touched page by page it costs more than its first frame.
constexpr size_t kLargeBytes = size_t(1) << 20;
// Kept memory beyond this is returned to the system: a few canvases of tiles of 3000 pixels
// square, so that a program does not hold much memory it no longer paints on.
constexpr size_t kKeptLimit = size_t(128) << 20;
// A kept block serves a request down to this fraction of its size, so little of it lies unused.
constexpr size_t kFitDivisor = 4;

struct Block {
  BYTE* p;
  size_t nCapacity;
};

class CStore {
public:
  // A kept block of at least nBytes and at most a quarter more than fresh memory for them would
  // take, the smallest first; null when none fits.
  BYTE* Take(size_t nBytes, size_t nFresh, size_t* pCapacity) {
    const std::lock_guard<std::mutex> lock(m_lock);
    auto best = m_kept.end();
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
      if (it->nCapacity < nBytes || it->nCapacity > nFresh + nFresh / kFitDivisor) continue;
      if (best == m_kept.end() || it->nCapacity < best->nCapacity) best = it;
    }
    if (best == m_kept.end()) return nullptr;
    BYTE* p = best->p;
    *pCapacity = best->nCapacity;
    m_nKept -= best->nCapacity;
    m_kept.erase(best);
    return p;
  }
  // Keeps the block, giving back the longest kept ones to the system while over the limit.
  void Keep(BYTE* p, size_t nCapacity) {
    std::vector<Block> dropped;
    {
      const std::lock_guard<std::mutex> lock(m_lock);
      m_kept.push_back({p, nCapacity});
      m_nKept += nCapacity;
      while (m_nKept > kKeptLimit) {
        dropped.push_back(m_kept.front());
        m_nKept -= m_kept.front().nCapacity;
        m_kept.erase(m_kept.begin());
      }
    }
    for (const Block& block : dropped) vx::UnmapLargeMemory(block.p, block.nCapacity);
  }
  size_t KeptBytes() {
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_nKept;
  }

private:
  std::mutex m_lock;
  std::vector<Block> m_kept;
  size_t m_nKept = 0;
};

CStore& Store() {
  static auto* store = new CStore;
  return *store;
}

}  // namespace

namespace gdi {

void SurfaceMemoryFree::operator()(BYTE* p) const {
  if (p == nullptr) return;
  if (nCapacity == 0) {
    delete[] p;
    return;
  }
  Store().Keep(p, nCapacity);
}

SurfaceMemory NewSurfaceMemory(size_t nBytes, bool bZeroed) {
  if (nBytes < kLargeBytes) {
    BYTE* p = bZeroed ? new (std::nothrow) BYTE[nBytes]() : new (std::nothrow) BYTE[nBytes];
    return SurfaceMemory(p, SurfaceMemoryFree{0});
  }
  const size_t nFresh = vx::LargeMemoryLength(nBytes);
  size_t nCapacity = 0;
  if (BYTE* p = Store().Take(nBytes, nFresh, &nCapacity)) {
    if (bZeroed) std::memset(p, 0, nBytes);
    return SurfaceMemory(p, SurfaceMemoryFree{nCapacity});
  }
  // Fresh memory straight from the system: zero until touched, in large pages where it may be.
  return SurfaceMemory(static_cast<BYTE*>(vx::MapLargeMemory(nFresh)), SurfaceMemoryFree{nFresh});
}

size_t GetKeptSurfaceBytes() {
  return Store().KeptBytes();
}

}  // namespace gdi
