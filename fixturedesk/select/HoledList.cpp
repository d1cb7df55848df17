// The holed list of the optimisation passes.
#include "select/HoledList.h"

#include <algorithm>
#include <cstdint>

// Takes entries out by nulling their places, which Close later sweeps up in one pass. RemoveLast
// builds a hash index of last places on first use, Add keeps it current, and Close discards it
// because closing holes shifts the places. Until then, readers must skip nulls.
void CHoledList::Clear(INT_PTR i) {
  m_list[i] = nullptr;
  m_bHoles = true;
}

// The search ends because Index keeps the table at most half full; the mask needs a power-of-two
// size.
size_t CHoledList::SlotOf(const void* p) const {
  const size_t nMask = m_last.size() - 1;
  const auto nKey = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p) >> 4);
  for (size_t i = static_cast<size_t>((nKey * 0x9E3779B97F4A7C15ULL) >> 32) & nMask;; i = (i + 1) & nMask)
    if (m_last[i].p == nullptr || m_last[i].p == p) return i;
}

void CHoledList::Index(const void* p, INT_PTR nPlace) {
  // With 64 slots the 33rd entry triggers the doubling, as 33 * 2 exceeds 64.
  if ((m_nIndexed + 1) * 2 > m_last.size()) {
    std::vector<LAST> old(std::max<size_t>(64, m_last.size() * 2), LAST{nullptr, -1});
    old.swap(m_last);
    for (const LAST& last : old)
      if (last.p != nullptr) m_last[SlotOf(last.p)] = last;
  }
  LAST& last = m_last[SlotOf(p)];
  if (last.p == nullptr) ++m_nIndexed;
  last = LAST{p, nPlace};
}

void CHoledList::RemoveLast(const void* p) {
  if (!m_bIndexed) {
    for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
      if (m_list[i] != nullptr) Index(m_list[i], i);
    m_bIndexed = true;
  }
  if (!m_last.empty() && p != nullptr) {
    LAST& last = m_last[SlotOf(p)];
    if (last.p == p && last.nPlace >= 0) {
      Clear(last.nPlace);
      // The slot keeps its pointer, since emptying it would cut off entries stored further along
      // the probe chain.
      last.nPlace = -1;
      return;
    }
  }
  // An entry held twice: the earlier places are not indexed.
  for (INT_PTR i = m_list.GetSize() - 1; i >= 0; --i) {
    if (m_list[i] != p) continue;
    Clear(i);
    return;
  }
}

void CHoledList::Add(void* p) {
  m_list.Add(p);
  if (m_bIndexed && p != nullptr) Index(p, m_list.GetSize() - 1);
}

void CHoledList::Close() {
  if (!m_bHoles) return;
  INT_PTR nKept = 0;
  for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
    if (m_list[i] != nullptr) m_list[nKept++] = m_list[i];
  m_list.SetSize(nKept);
  m_bHoles = false;
  m_last.clear();
  m_nIndexed = 0;
  m_bIndexed = false;
}
