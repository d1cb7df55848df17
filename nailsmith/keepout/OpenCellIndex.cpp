// The most-open-cell index of the press-bar placement.
#include "keepout/OpenCellIndex.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "keepout/CellCanvas.h"

namespace {

// Answers repeated requests for the most open cell by correcting outdated reaches only when they
// come to the front. The constructor turns blocked cells into bits and files each qualifying cell
// under its reach. After the raster changes, TopChanged refreshes the bits but leaves the buckets
// alone; Best then checks the front cell and refiles it lower if its reach has fallen. This works
// only because cells are never freed again, and TopChanged must run before the next Best.
constexpr size_t kWordBits = 64;

size_t WordsFor(int nCells) {
  // Holds one bit for each cell of one parity, rounded up to whole words: 100 cells need 51 bits
  // and one word, 130 need 66 bits and two.
  return (static_cast<size_t>(nCells) / 2 + 1 + kWordBits - 1) / kWordBits;
}

// Free steps after bit k before the first blocked one, looking at most nLimit steps ahead.
int RunAfter(const uint64_t* pBits, int k, int nLimit) {
  const int nEnd = k + nLimit;
  for (int nPos = k + 1; nPos <= nEnd; nPos = (nPos | 63) + 1) {
    const uint64_t nWord = pBits[nPos / kWordBits] >> (nPos % kWordBits);
    // The shift puts bit nPos lowest, so trailing zeros count free steps. With k = 5 and bit 9
    // blocked, 6 + 3 - 5 - 1 = 3. The word can hold a blocked bit beyond the limit, hence the min.
    if (nWord != 0) return std::min(nPos + std::countr_zero(nWord) - k - 1, nLimit);
  }
  return nLimit;
}

// Free steps before bit k down to the first blocked one, looking at most nLimit steps back.
int RunBefore(const uint64_t* pBits, int k, int nLimit) {
  const int nEnd = k - nLimit;
  for (int nPos = k - 1; nPos >= nEnd; nPos = (nPos & ~63) - 1) {
    // Mirror image of RunAfter: bit nPos moves to the top and leading zeros are counted. With k =
    // 9 and bit 5 blocked, 9 - (8 - 3) - 1 = 3.
    const uint64_t nWord = pBits[nPos / kWordBits] << (63 - nPos % kWordBits);
    if (nWord != 0) return std::min(k - (nPos - std::countl_zero(nWord)) - 1, nLimit);
  }
  return nLimit;
}

}  // namespace

COpenCellIndex::COpenCellIndex(const CCellCanvas& top, const CCellCanvas* pBottom, bool bPaired)
    : m_top(top),
      m_pBottom(pBottom),
      m_bPaired(bPaired),
      m_nWidth(top.Width()),
      m_nHeight(top.Height()),
      m_nRowWords(WordsFor(top.Width())),
      m_nColumnWords(WordsFor(top.Height())),
      m_rowBits(m_nRowWords * 2 * static_cast<size_t>(top.Height())),
      m_columnBits(m_nColumnWords * 2 * static_cast<size_t>(top.Width())),
      m_buckets(1) {
  // All bits must be set before the first Reach, which also looks at rows further down.
  for (int y = 0; y < m_nHeight; ++y) {
    for (int x = 0; x < m_nWidth; ++x) {
      if (!Free(x, y)) Block(x, y);
    }
  }
  for (int y = 0; y < m_nHeight; ++y) {
    for (int x = 0; x < m_nWidth; ++x) {
      const int nReach = Qualifies(x, y) ? Reach(x, y) : 0;
      // Cells without reach are left out for good, since a reach cannot grow.
      if (nReach == 0) continue;
      const auto nBucket = static_cast<size_t>(nReach / 2);
      if (nBucket >= m_buckets.size()) m_buckets.resize(nBucket + 1);
      m_buckets[nBucket].filed.push_back(static_cast<uint32_t>(y) * static_cast<uint32_t>(m_nWidth) + x);
    }
  }
  m_nTop = m_buckets.size() - 1;
}

bool COpenCellIndex::Free(int x, int y) const {
  return m_top.Get(x, y) != 0;
}

bool COpenCellIndex::Qualifies(int x, int y) const {
  if (!m_bPaired) return true;
  return m_pBottom != nullptr && m_pBottom->Get(x, y) != 0;
}

void COpenCellIndex::Block(int x, int y) {
  const auto nAlongRow = static_cast<size_t>(x / 2);
  const auto nAlongColumn = static_cast<size_t>(y / 2);
  // Cell (7, 4) sets bit 3 of row 4 at parity 1 and bit 2 of column 7 at parity 0. Setting a bit
  // twice does no harm.
  RowBits(y, x % 2)[nAlongRow / kWordBits] |= uint64_t{1} << (nAlongRow % kWordBits);
  ColumnBits(x, y % 2)[nAlongColumn / kWordBits] |= uint64_t{1} << (nAlongColumn % kWordBits);
}

// A reach never exceeds the nearest side, so every look stays within the raster.
int COpenCellIndex::Reach(int x, int y) const {
  if (x < 1 || y < 1 || x > m_nWidth - 2 || y > m_nHeight - 2 || !Free(x, y)) return 0;
  int nSteps = std::min({x, y, m_nWidth - 1 - x, m_nHeight - 1 - y}) / 2;
  const uint64_t* pRow = RowBits(y, x % 2);
  const uint64_t* pColumn = ColumnBits(x, y % 2);
  // Each look is limited by the previous result, so the last one yields the shortest of the four
  // directions.
  nSteps = RunBefore(pRow, x / 2, nSteps);
  nSteps = RunAfter(pRow, x / 2, nSteps);
  nSteps = RunBefore(pColumn, y / 2, nSteps);
  nSteps = RunAfter(pColumn, y / 2, nSteps);
  return 2 * nSteps;
}

void COpenCellIndex::TopChanged(int x0, int y0, int x1, int y1) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(m_nWidth, x1);
  y1 = std::min(m_nHeight, y1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!Free(x, y)) Block(x, y);
    }
  }
}

// The bucket must not be empty. The smaller cell number comes first in scan order, which settles
// ties.
uint32_t COpenCellIndex::Front(const BUCKET& bucket) {
  if (bucket.moved.empty()) return bucket.filed[bucket.nNext];
  if (bucket.nNext == bucket.filed.size()) return bucket.moved.front();
  return std::min(bucket.filed[bucket.nNext], bucket.moved.front());
}

void COpenCellIndex::PopFront(BUCKET& bucket) {
  const bool bFiled =
      bucket.nNext < bucket.filed.size() && (bucket.moved.empty() || bucket.filed[bucket.nNext] < bucket.moved.front());
  if (bFiled) {
    ++bucket.nNext;
    return;
  }
  std::pop_heap(bucket.moved.begin(), bucket.moved.end(), std::greater<>());
  bucket.moved.pop_back();
}

void COpenCellIndex::MoveDown(uint32_t nCell, int nReach) {
  // The bucket already exists, because the new reach is lower than the one the cell was filed
  // under.
  BUCKET& bucket = m_buckets[static_cast<size_t>(nReach / 2)];
  bucket.moved.push_back(nCell);
  std::push_heap(bucket.moved.begin(), bucket.moved.end(), std::greater<>());
}

// Every cell sits in the bucket of a reach at least its present one, so the first cell of the
// highest bucket whose reach still matches is the answer; the cell stays filed until blocked.
bool COpenCellIndex::Best(int& x, int& y) {
  while (m_nTop > 0) {
    BUCKET& bucket = m_buckets[m_nTop];
    if (Empty(bucket)) {
      // Moves only go downwards, so an emptied bucket stays empty.
      --m_nTop;
      continue;
    }
    const uint32_t nCell = Front(bucket);
    const auto cx = static_cast<int>(nCell % static_cast<uint32_t>(m_nWidth));
    const auto cy = static_cast<int>(nCell / static_cast<uint32_t>(m_nWidth));
    const int nReach = Qualifies(cx, cy) ? Reach(cx, cy) : 0;
    if (nReach == static_cast<int>(2 * m_nTop)) {
      x = cx;
      y = cy;
      return true;
    }
    // A cell filed with reach 12 that now has 8 goes from bucket 6 to bucket 4; with reach 0 it is
    // dropped.
    PopFront(bucket);
    if (nReach > 0) MoveDown(nCell, nReach);
  }
  return false;
}
