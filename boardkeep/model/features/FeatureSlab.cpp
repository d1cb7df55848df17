// CFeatureSlab: block and heap memory of feature objects. The blocks are cut from one range of
// address space reserved on first use and are aligned to their size, so an object finds its
// block from its own address, and an object outside the range came from the heap. A block given
// back waits for the next load with its memory in place (up to a limit, beyond which the memory
// goes back to the system), so a job loaded again writes into memory that is already there.
// Where the system refuses the reservation, and in builds checked by the address sanitizer
// (which then sees every feature alone), every feature comes from the heap.
#include "model/features/FeatureSlab.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VX_FEATURES_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_FEATURES_ON_HEAP 1
#endif
#endif

namespace {

constexpr size_t kBlockBytes = size_t{1} << 16;
/// The block's live count sits alone at its start.
constexpr size_t kHeaderBytes = 64;
/// Addresses only: memory is taken where blocks are written.
constexpr size_t kRangeBytes = size_t{1} << 35;
/// Memory of given-back blocks kept for the next load.
constexpr size_t kKeptBytes = size_t{256} << 20;
/// Lists shorter than this take their features from the heap.
constexpr int kLeastSlabCount = 256;

thread_local CFeatureSlab::CScope* t_pScope = nullptr;

class CBlockRange {
public:
  /// The process's range; it lives until the process ends, so features released during exit
  /// still find it.
  static CBlockRange& Instance() {
    static CBlockRange* const pRange = new CBlockRange;
    return *pRange;
  }

  bool Holds(const void* p) const {
    const auto* q = static_cast<const unsigned char*>(p);
    return q >= m_pBase && q < m_pBase + m_nBytes;
  }

  /// A block's memory, null when the range is used up or missing.
  unsigned char* Take() {
    std::lock_guard<std::mutex> lock(m_lock);
    for (std::vector<unsigned char*>* pList : {&m_kept, &m_returned}) {
      if (pList->empty()) continue;
      unsigned char* pBlock = pList->back();
      pList->pop_back();
      return pBlock;
    }
    if (m_nBytes - m_nCut < kBlockBytes) return nullptr;
    unsigned char* pBlock = m_pBase + m_nCut;
    m_nCut += kBlockBytes;
    return pBlock;
  }

  void Give(unsigned char* pBlock) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_kept.size() * kBlockBytes < kKeptBytes) {
      m_kept.push_back(pBlock);
      return;
    }
    ::madvise(pBlock, kBlockBytes, MADV_DONTNEED);
    m_returned.push_back(pBlock);
  }

  size_t BytesInUse() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nCut - (m_kept.size() + m_returned.size()) * kBlockBytes;
  }

private:
  CBlockRange() {
#ifdef VX_FEATURES_ON_HEAP
    return;
#endif
    void* p = ::mmap(nullptr, kRangeBytes + kBlockBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return;
    const auto nAddress = reinterpret_cast<uintptr_t>(p);
    m_pBase = static_cast<unsigned char*>(p) + ((kBlockBytes - nAddress % kBlockBytes) % kBlockBytes);
    m_nBytes = kRangeBytes;
    // Large pages: a big job's blocks fault in a few steps and cost few address translations.
    ::madvise(m_pBase, m_nBytes, MADV_HUGEPAGE);
  }

  unsigned char* m_pBase = nullptr;
  size_t m_nBytes = 0;
  std::mutex m_lock;
  /// Bytes of the range cut into blocks so far.
  size_t m_nCut = 0;
  std::vector<unsigned char*> m_kept;
  std::vector<unsigned char*> m_returned;
};

}  // namespace

// A block's live count is credited up front with every slot and one for the scope cutting
// from it, so that cutting needs no atomic step; the scope gives back its own one and the
// slots it did not use when it moves on.
struct CFeatureSlab::Block {
  std::atomic<long> nLive{0};
};

CFeatureSlab::CScope::CScope(int nCount)
    : m_pOuter(t_pScope), m_nLeft(nCount >= kLeastSlabCount ? static_cast<size_t>(nCount) : 0) {
  t_pScope = this;
}

CFeatureSlab::CScope::~CScope() {
  LeaveBlock();
  t_pScope = m_pOuter;
}

void CFeatureSlab::CScope::LeaveBlock() {
  if (m_pBlock == nullptr) return;
  const size_t nUnused = static_cast<size_t>(m_pEnd - m_pNext) / m_nSlot;
  ReleaseBlock(m_pBlock, static_cast<long>(1 + nUnused));
  m_pBlock = nullptr;
  m_pNext = m_pEnd = nullptr;
}

void CFeatureSlab::CScope::NewBlock(size_t nSlot) {
  LeaveBlock();
  const size_t nFit = GetBlockObjects(nSlot);
  const size_t nObjects = m_nLeft < nFit ? m_nLeft : nFit;
  if (nObjects == 0) return;
  unsigned char* pMemory = CBlockRange::Instance().Take();
  if (pMemory == nullptr) return;
  m_pBlock = new (pMemory) Block;
  m_pBlock->nLive.store(static_cast<long>(1 + nObjects), std::memory_order_relaxed);
  m_pNext = pMemory + kHeaderBytes;
  m_pEnd = m_pNext + nObjects * nSlot;
  m_nLeft -= nObjects;
}

void* CFeatureSlab::CScope::TakeFromNewBlock(size_t nSize) {
  const size_t nSlot = SlotOf(nSize);
  if (m_nSlot == 0) m_nSlot = nSlot;
  if (nSlot != m_nSlot || m_pNext != m_pEnd || m_nLeft == 0) return nullptr;
  NewBlock(nSlot);
  if (m_pBlock == nullptr) return nullptr;
  return Take(nSize);
}

void CFeatureSlab::ReleaseBlock(Block* pBlock, long nCount) noexcept {
  if (pBlock->nLive.fetch_sub(nCount, std::memory_order_acq_rel) != nCount) return;
  pBlock->~Block();
  CBlockRange::Instance().Give(reinterpret_cast<unsigned char*>(pBlock));
}

void* CFeatureSlab::Allocate(size_t nSize, bool bThrow) {
  if (t_pScope != nullptr) {
    if (void* p = t_pScope->Take(nSize)) return p;
  }
  void* pMemory = std::malloc(nSize);
  if (pMemory == nullptr && bThrow) throw std::bad_alloc();
  return pMemory;
}

void CFeatureSlab::Free(void* p) noexcept {
  if (p == nullptr) return;
  if (!CBlockRange::Instance().Holds(p)) {
    std::free(p);
    return;
  }
  const auto nAddress = reinterpret_cast<uintptr_t>(p);
  ReleaseBlock(reinterpret_cast<Block*>(nAddress - nAddress % kBlockBytes), 1);
}

size_t CFeatureSlab::GetBlockBytes() {
  return CBlockRange::Instance().BytesInUse();
}

size_t CFeatureSlab::GetBlockObjects(size_t nSize) {
  return (kBlockBytes - kHeaderBytes) / SlotOf(nSize);
}
