// The position indexes of the group matcher: the candidates of a pattern feature bucketed by
// reference point, and a filter of the cells near any candidate that turns most places without
// one away with a single look.
#pragma once

#include <base/WinTypes.h>
#include <common/KeyRuns.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace groupmatch {

/// A candidate lies near a point when both its coordinates differ from the point's by less than
/// the tolerance.
inline bool Near(long long a, long long b, int nTolerance) {
  return (a > b ? a - b : b - a) < nTolerance;
}

/// Candidates bucketed by reference point in square cells, each bucket in list order: one sorted
/// array of (cell, candidate) and the runs of its cells, so a layer of many pads is indexed
/// without an allocation per cell.
class CCandidateIndex {
public:
  CCandidateIndex(const std::vector<POINT>& refs, int nCell, int nTolerance);

  /// The first candidate (list order) accepted by fn among those in the cells a candidate near
  /// (x, y) may lie in; -1 when there is none.
  template <class Fn>
  long long First(long long x, long long y, Fn fn) const {
    long long nBest = -1;
    const long long nReach = static_cast<long long>(m_nTolerance) - 1;
    if (nReach < 0) return nBest;
    for (long long cx = Cell(x - nReach); cx <= Cell(x + nReach); ++cx) {
      for (long long cy = Cell(y - nReach); cy <= Cell(y + nReach); ++cy) {
        const CKeyRuns<long long>::Run* pRun = m_runs.Find(Key(cx, cy));
        if (pRun == nullptr) continue;
        for (size_t k = pRun->nBegin; k < pRun->nEnd; ++k) {
          const size_t i = m_entries[k].second;
          if (nBest != -1 && static_cast<long long>(i) >= nBest) break;
          if (fn(i)) {
            nBest = static_cast<long long>(i);
            break;
          }
        }
      }
    }
    return nBest;
  }

private:
  long long Cell(long long n) const;
  static long long Key(long long x, long long y) { return (x << 32) ^ (y & 0xFFFFFFFFLL); }

  long long m_nCell;
  int m_nTolerance;
  std::vector<std::pair<long long, size_t>> m_entries;
  CKeyRuns<long long> m_runs;
};

/// The cells (twice the tolerance wide) that hold a point near some candidate, as bits of a table
/// addressed by two hashes of the cell: a place whose cell has either bit clear has no candidate
/// near it; a place whose bits are both set may have one.
class CNearFilter {
public:
  CNearFilter(const std::vector<POINT>& refs, int nTolerance);

  bool MayHave(long long x, long long y) const {
    const uint64_t nHash = Mix(Key(Cell(x), Cell(y)));
    return Bit(nHash) && Bit(nHash >> 32);
  }

private:
  long long Cell(long long n) const;
  static uint64_t Key(long long x, long long y) {
    return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint64_t>(y & 0xFFFFFFFFLL);
  }
  static uint64_t Mix(uint64_t z);
  bool Bit(uint64_t nHash) const {
    const size_t n = static_cast<size_t>(nHash) & m_nMask;
    return ((m_bits[n >> 6] >> (n & 63)) & 1) != 0;
  }
  void Set(uint64_t nHash) {
    const size_t n = static_cast<size_t>(nHash) & m_nMask;
    m_bits[n >> 6] |= uint64_t{1} << (n & 63);
  }

  long long m_nCell;
  size_t m_nMask = 0;
  std::vector<uint64_t> m_bits;
};

}  // namespace groupmatch
