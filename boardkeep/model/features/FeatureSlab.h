// CFeatureSlab: the memory of feature objects. A list read from an archive holds many features
// of one class, made one after another; inside a CFeatureSlab::CScope they are cut from shared
// blocks instead of taking one heap allocation each. Every feature, from a block or not, still
// dies alone through its own Release; a block is freed when its last feature has gone.
#pragma once

#include <cstddef>

#include "BoardkeepExport.h"

class BOARDKEEP_API CFeatureSlab {
  struct Block;

public:
  /// While it lives, allocations of this thread that share one object size (the first one
  /// made) come from blocks holding up to nCount objects in all; it is meant to bracket the
  /// loading of one list of nCount features.
  class CScope {
  public:
    explicit CScope(int nCount);
    ~CScope();
    CScope(const CScope&) = delete;
    CScope& operator=(const CScope&) = delete;

  private:
    friend class CFeatureSlab;
    void* Take(size_t nSize);
    void NewBlock(size_t nSlot);
    void LeaveBlock();

    CScope* m_pOuter;
    size_t m_nLeft;
    size_t m_nSlot = 0;
    Block* m_pBlock = nullptr;
  };

  /// Memory for one feature object; null only for a failed allocation when bThrow is false
  /// (bThrow raises std::bad_alloc instead).
  static void* Allocate(size_t nSize, bool bThrow);
  /// Gives back memory from Allocate.
  static void Free(void* p) noexcept;

private:
  /// Drops nCount of the block's live count; frees it at zero.
  static void ReleaseBlock(Block* pBlock, long nCount) noexcept;
};
