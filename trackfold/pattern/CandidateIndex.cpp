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
  m_runs.Build(m_entries.size(), [this](size_t i) { return m_entries[i].first; });
}

long long CCandidateIndex::Cell(long long n) const {
  return CellOf(n, m_nCell);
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
