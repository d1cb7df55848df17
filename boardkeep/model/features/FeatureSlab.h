// CFeatureSlab: the memory of feature objects. A list read from an archive holds many features
// of one class, made one after another; inside a CFeatureSlab::CScope they are cut from shared
// blocks instead of taking one heap allocation each. Every feature, from a block or not, still
// dies alone through its own Release; a block is given back when its last feature has gone.
#pragma once

#include <cstddef>
#include <new>

class CFeatureSlab {
  struct Block;

public:
  /// While it lives, allocations of this thread that share one object size (the first one
  /// made) come from blocks holding up to nCount objects in all; it is meant to bracket the
  /// loading of one list of nCount features. Short lists keep to the heap.
  class CScope {
  public:
    explicit CScope(int nCount);
    ~CScope();
    CScope(const CScope&) = delete;
    CScope& operator=(const CScope&) = delete;

    /// A new T from the scope's blocks, or from the heap when they can't serve it; null only
    /// when memory runs out. T is a feature class, whose delete gives either kind back.
    template <class T>
    T* Make() {
      static_assert(alignof(T) <= kAlign, "a block slot holds objects of ordinary alignment");
      void* p = Take(sizeof(T));
      return p != nullptr ? ::new (p) T : new (std::nothrow) T;
    }

  private:
    friend class CFeatureSlab;
    /// A slot of the current block.
    void* Take(size_t nSize) {
      if (SlotOf(nSize) != m_nSlot || m_pNext == m_pEnd) return TakeFromNewBlock(nSize);
      unsigned char* pSlot = m_pNext;
      m_pNext += m_nSlot;
      // Objects are written one after another: the lines a few objects on are asked for
      // ahead, so that writing them does not wait for memory.
      __builtin_prefetch(pSlot + kWriteAhead, 1);
      return pSlot;
    }
    void* TakeFromNewBlock(size_t nSize);
    void NewBlock(size_t nSlot);
    void LeaveBlock();

    CScope* m_pOuter;
    /// Objects the scope may still put into new blocks.
    size_t m_nLeft;
    size_t m_nSlot = 0;
    Block* m_pBlock = nullptr;
    unsigned char* m_pNext = nullptr;
    unsigned char* m_pEnd = nullptr;
  };

  /// Memory for one feature object; null only for a failed allocation when bThrow is false
  /// (bThrow raises std::bad_alloc instead).
  static void* Allocate(size_t nSize, bool bThrow);
  /// Gives back memory from Allocate.
  static void Free(void* p) noexcept;
  /// The bytes of the blocks that hold features now.
  static size_t GetBlockBytes();
  /// How many objects of nSize bytes one block holds.
  static size_t GetBlockObjects(size_t nSize);

private:
  static constexpr size_t kAlign = alignof(void*);
  static constexpr size_t kWriteAhead = 1024;
  static constexpr size_t SlotOf(size_t nSize) { return (nSize + kAlign - 1) / kAlign * kAlign; }
  /// Drops nCount of the block's live count; gives it back at zero.
  static void ReleaseBlock(Block* pBlock, long nCount) noexcept;
};
