// CNearPointIndex: the cell grid of numbered points and the nine-cell search.
#include "gencad/NearPointIndex.h"

#include <cstdlib>

namespace {

// C++ division rounds toward zero, which would put -50 and 50 into the same cell 0 at a distance
// of 100. Rounding down gives -1 and 0, so cells have one width on both sides of zero.
int64_t FloorDiv(int64_t n, int64_t d) {
  const int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

}  // namespace

// The distance is also the divisor in KeyOf, so it must not be 0. At 1 only equal positions match.
CNearPointIndex::CNearPointIndex(LONG nDistance) : m_nDistance(nDistance < 1 ? 1 : nDistance) {}

size_t CNearPointIndex::KeyHash::operator()(const Key& key) const {
  const uint64_t h = static_cast<uint64_t>(key.nCellX) * 0x9E3779B97F4A7C15ULL ^
                     static_cast<uint64_t>(key.nCellY) * 0xC2B2AE3D27D4EB4FULL ^ static_cast<uint64_t>(key.nNet);
  return static_cast<size_t>(h ^ (h >> 29));
}

CNearPointIndex::Key CNearPointIndex::KeyOf(int nNet, POINT pos) const {
  return Key{nNet, FloorDiv(pos.x, m_nDistance), FloorDiv(pos.y, m_nDistance)};
}

void CNearPointIndex::Add(int nNumber, int nNet, POINT pos) {
  m_cells[KeyOf(nNet, pos)].push_back(Entry{nNumber, pos});
}

// Two values less than one cell width apart lie in the same or neighbouring cells: at distance
// 100, 95 and 190 fall into cells 0 and 1.
int CNearPointIndex::Find(int nNet, POINT pos, BOOL bExactFirst, const std::function<bool(int)>& accept) const {
  const Key centre = KeyOf(nNet, pos);
  int nExact = -1;
  int nNear = -1;
  for (int64_t dx = -1; dx <= 1; ++dx) {
    for (int64_t dy = -1; dy <= 1; ++dy) {
      const auto it = m_cells.find(Key{nNet, centre.nCellX + dx, centre.nCellY + dy});
      if (it == m_cells.end()) continue;
      for (const Entry& entry : it->second) {
        // Widened first, since the difference of two LONGs may not fit a LONG.
        const int64_t nDx = std::llabs(static_cast<int64_t>(entry.pos.x) - pos.x);
        const int64_t nDy = std::llabs(static_cast<int64_t>(entry.pos.y) - pos.y);
        if (nDx >= m_nDistance || nDy >= m_nDistance) continue;
        if (accept && !accept(entry.nNumber)) continue;
        if (nDx == 0 && nDy == 0 && (nExact < 0 || entry.nNumber < nExact)) nExact = entry.nNumber;
        if (nNear < 0 || entry.nNumber < nNear) nNear = entry.nNumber;
      }
    }
  }
  return (bExactFirst && nExact >= 0) ? nExact : nNear;
}
