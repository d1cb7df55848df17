// CKeyRuns: the runs of equal keys in an array sorted by key, found by key through an
// open-addressed table, so that an index of many points by cell needs no allocation per cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Key>
class CKeyRuns {
public:
  /// Entries nBegin to nEnd - 1 of the sorted array have the key.
  struct Run {
    Key key{};
    size_t nBegin = 0;
    size_t nEnd = 0;  // 0: an empty slot
  };

  /// Reads the runs of the sorted array of nCount entries; keyOf(i) is the key of entry i.
  template <class KeyOf>
  void Build(size_t nCount, KeyOf keyOf) {
    size_t nSlots = 16;
    while (nSlots < 2 * nCount) nSlots *= 2;
    m_slots.assign(nSlots, Run{});
    for (size_t nBegin = 0; nBegin < nCount;) {
      const Key key = keyOf(nBegin);
      size_t nEnd = nBegin + 1;
      while (nEnd < nCount && keyOf(nEnd) == key) ++nEnd;
      size_t h = Slot(key);
      while (m_slots[h].nEnd != 0) h = (h + 1) & (m_slots.size() - 1);
      m_slots[h] = {key, nBegin, nEnd};
      nBegin = nEnd;
    }
  }

  /// The run of the key, null when no entry has it.
  const Run* Find(Key key) const {
    if (m_slots.empty()) return nullptr;
    for (size_t h = Slot(key);; h = (h + 1) & (m_slots.size() - 1)) {
      if (m_slots[h].nEnd == 0) return nullptr;
      if (m_slots[h].key == key) return &m_slots[h];
    }
  }

private:
  size_t Slot(Key key) const {
    uint64_t z = static_cast<uint64_t>(key) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<size_t>(z ^ (z >> 31)) & (m_slots.size() - 1);
  }

  std::vector<Run> m_slots;
};
