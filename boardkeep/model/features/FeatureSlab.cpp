// CFeatureSlab: block and heap memory of feature objects. Each object is preceded by one
// pointer to the block it lives in, or null for an object of its own heap allocation.
#include "model/features/FeatureSlab.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

/// Objects per block: large enough to make allocation cheap, small enough that a count read
/// from a damaged file never reserves much memory ahead of the data.
constexpr size_t kBlockObjects = 1024;

thread_local CFeatureSlab::CScope* t_pScope = nullptr;

}  // namespace

// A block's live count is credited up front with every slot and one for the scope cutting
// from it, so that cutting needs no atomic step; the scope gives back its own one and the
// slots it did not use when it moves on.
struct CFeatureSlab::Block {
  std::atomic<long> nLive{0};
  unsigned char* Data() { return reinterpret_cast<unsigned char*>(this + 1); }
};

CFeatureSlab::CScope::CScope(int nCount) : m_pOuter(t_pScope), m_nLeft(nCount > 0 ? static_cast<size_t>(nCount) : 0) {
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
  const size_t nObjects = m_nLeft < kBlockObjects ? m_nLeft : kBlockObjects;
  void* pMemory = std::malloc(sizeof(Block) + nObjects * nSlot);
  if (pMemory == nullptr) return;
  m_pBlock = new (pMemory) Block;
  m_pBlock->nLive.store(static_cast<long>(1 + nObjects), std::memory_order_relaxed);
  m_pNext = m_pBlock->Data();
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
  std::free(pBlock);
}

void* CFeatureSlab::Allocate(size_t nSize, bool bThrow) {
  if (t_pScope != nullptr) {
    if (void* p = t_pScope->Take(nSize)) return p;
  }
  void* pMemory = std::malloc(kPrefix + nSize);
  if (pMemory == nullptr) {
    if (bThrow) throw std::bad_alloc();
    return nullptr;
  }
  *static_cast<Block**>(pMemory) = nullptr;
  return static_cast<unsigned char*>(pMemory) + kPrefix;
}

void CFeatureSlab::Free(void* p) noexcept {
  if (p == nullptr) return;
  unsigned char* pSlot = static_cast<unsigned char*>(p) - kPrefix;
  Block* pBlock = *reinterpret_cast<Block**>(pSlot);
  if (pBlock == nullptr) {
    std::free(pSlot);
    return;
  }
  ReleaseBlock(pBlock, 1);
}
