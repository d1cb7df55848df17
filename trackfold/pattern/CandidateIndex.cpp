// The position indexes of the group matcher.
#include "pattern/CandidateIndex.h"

#include <algorithm>

namespace groupmatch {

namespace {

// The cell of a coordinate, rounded towards minus infinity.
long long CellOf(long long n, long long nCell) {
  const long long q = n / nCell;
  return (n % nCell != 0 && n < 0) ? q - 1 : q;
}

uint64_t SplitMix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

CCandidateIndex::CCandidateIndex(const std::vector<POINT>& refs, int nCell, int nTolerance)
    : m_nCell(std::max(nCell, 1)), m_nTolerance(nTolerance) {
  m_entries.reserve(refs.size());
  for (size_t i = 0; i < refs.size(); ++i) m_entries.emplace_back(Key(Cell(refs[i].x), Cell(refs[i].y)), i);
  std::sort(m_entries.begin(), m_entries.end());
  size_t nSlots = 16;
  while (nSlots < 2 * m_entries.size()) nSlots *= 2;
  m_slots.assign(nSlots, Slot{});
  for (size_t nBegin = 0; nBegin < m_entries.size();) {
    size_t nEnd = nBegin + 1;
    while (nEnd < m_entries.size() && m_entries[nEnd].first == m_entries[nBegin].first) ++nEnd;
    size_t h = Hash(m_entries[nBegin].first);
    while (m_slots[h].nEnd != 0) h = (h + 1) & (m_slots.size() - 1);
    m_slots[h] = {m_entries[nBegin].first, nBegin, nEnd};
    nBegin = nEnd;
  }
}

long long CCandidateIndex::Cell(long long n) const {
  return CellOf(n, m_nCell);
}

size_t CCandidateIndex::Hash(long long nKey) const {
  return static_cast<size_t>(SplitMix(static_cast<uint64_t>(nKey))) & (m_slots.size() - 1);
}

const CCandidateIndex::Slot* CCandidateIndex::Find(long long nKey) const {
  for (size_t h = Hash(nKey);; h = (h + 1) & (m_slots.size() - 1)) {
    if (m_slots[h].nEnd == 0) return nullptr;
    if (m_slots[h].nKey == nKey) return &m_slots[h];
  }
}

// Each candidate marks the cells its nearness square touches: at most two a side, since the
// square is narrower than a cell.
CNearFilter::CNearFilter(const std::vector<POINT>& refs, int nTolerance)
    : m_nCell(2 * static_cast<long long>(std::max(nTolerance, 1))) {
  size_t nBits = 1024;
  while (nBits < 32 * refs.size()) nBits *= 2;
  m_nMask = nBits - 1;
  m_bits.assign(nBits / 64, 0);
  const long long nReach = static_cast<long long>(nTolerance) - 1;
  if (nReach < 0) return;
  for (const POINT& p : refs) {
    for (long long cx = Cell(p.x - nReach); cx <= Cell(p.x + nReach); ++cx) {
      for (long long cy = Cell(p.y - nReach); cy <= Cell(p.y + nReach); ++cy) {
        const uint64_t nHash = Mix(Key(cx, cy));
        Set(nHash);
        Set(nHash >> 32);
      }
    }
  }
}

long long CNearFilter::Cell(long long n) const {
  return CellOf(n, m_nCell);
}

uint64_t CNearFilter::Mix(uint64_t z) {
  return SplitMix(z);
}

}  // namespace groupmatch
