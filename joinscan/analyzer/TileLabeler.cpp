// CTileLabeler: scan-line flood fill over a tile canvas and the disc search for hole contacts.
#include "analyzer/TileLabeler.h"

#include <algorithm>

#include "analyzer/LabelTable.h"
#include "analyzer/PixelSpans.h"

namespace {

constexpr size_t kStackStep = 10000;
using pixelspans::kBlock;
using pixelspans::kSpan;

// The first column from x on, before x1, whose pixel is not unlabelled copper; x1 when none.
int EndOfCopper(const LONG* pRow, int x, int x1) {
  while (x + kSpan <= x1 && pixelspans::AllAbove0(pRow + x)) x += kSpan;
  while (x < x1 && pRow[x] > 0) ++x;
  return x;
}

// The first column from x on, before x1, whose pixel is neither empty nor of the fill's own
// label; x1 when none. Such pixels neither start a stretch nor join labels.
int EndOfPassed(const LONG* pRow, int x, int x1, LONG nPixel) {
  while (x + kSpan <= x1 && pixelspans::AllEither(pRow + x, nPixel, 0)) x += kSpan;
  while (x < x1 && (pRow[x] == nPixel || pRow[x] == 0)) ++x;
  return x;
}

// Labels whole spans of the object v from x on in the direction of kStep (x the first pixel of
// the span, rightwards, or its last, leftwards); returns the first pixel not labelled.
template <int kStep>
int FillSpans(LONG* pRow, int x, int nWidth, LONG v, LONG nPixel) {
  for (;;) {
    const int nFirst = kStep > 0 ? x : x - kSpan + 1;
    if (nFirst < 0 || nFirst + kSpan > nWidth || !pixelspans::AllEither(pRow + nFirst, v, v)) return x;
    for (int i = 0; i < kSpan; ++i) pRow[nFirst + i] = nPixel;
    x += kStep * kSpan;
  }
}

}  // namespace

void CTileLabeler::NoteObject(LONG v, int nLabel, LONG& nPrevious) {
  nPrevious = v;
  if (v > m_nObjects || m_pFirst[v] != -1) return;
  m_pFirst[v] = nLabel;
  if (m_pTouched != nullptr) m_pTouched->push_back(static_cast<int>(v));
}

void CTileLabeler::MeetBlock(LONG v, int nLabel) {
  if (v < 0 && v != PixelOf(nLabel)) m_labels.Merge(LabelOf(v), nLabel);
}

template <int kStep>
int CTileLabeler::FillRun(LONG* pRow, int x, int nLabel, LONG& nPrevious) {
  const LONG nPixel = PixelOf(nLabel);
  for (; kStep > 0 ? x < m_nWidth : x >= 0; x += kStep) {
    // Long runs of one object (planes, wide tracks) are labelled a span at a time; a span is
    // tried once in eight pixels, so that short runs pay little for it.
    if (nPrevious > 0 && (x & (kSpan - 1)) == (kStep > 0 ? 0 : kSpan - 1)) {
      x = FillSpans<kStep>(pRow, x, m_nWidth, nPrevious, nPixel);
      if (kStep > 0 ? x >= m_nWidth : x < 0) break;
    }
    const LONG v = pRow[x];
    if (v <= 0) {
      MeetBlock(v, nLabel);
      break;
    }
    if (v != nPrevious) NoteObject(v, nLabel, nPrevious);
    pRow[x] = nPixel;
  }
  return x;
}

void CTileLabeler::ScanNeighbourRow(int y, int xl, int xr, int nLabel, const Seed& parent) {
  // The run this one was reached from is labelled already: that part of its row is skipped.
  if (y == parent.nParentY && parent.nParentLeft < xr && parent.nParentRight > xl) {
    if (xl < parent.nParentLeft) ScanStretches(y, xl, parent.nParentLeft, nLabel, xl, xr);
    if (parent.nParentRight < xr) ScanStretches(y, parent.nParentRight, xr, nLabel, xl, xr);
    return;
  }
  ScanStretches(y, xl, xr, nLabel, xl, xr);
}

void CTileLabeler::ScanStretches(int y, int x0, int x1, int nLabel, int xl, int xr) {
  const LONG* pRow = m_pBits + static_cast<size_t>(y) * m_nWidth;
  const LONG nPixel = PixelOf(nLabel);
  int x = x0;
  while (x < x1) {
    if (pRow[x] > 0) {
      x = EndOfCopper(pRow, x, x1);
      m_stack.push_back({x - 1, y, m_nRunY, xl, xr});
      continue;
    }
    x = EndOfPassed(pRow, x, x1, nPixel);
    if (x < x1 && pRow[x] < 0) MeetBlock(pRow[x++], nLabel);
  }
}

void CTileLabeler::PrefetchAround(const Seed& seed) const {
  // A tile is far larger than the caches and a fill moves across its rows: the rows this run
  // scans next, and the row of the seed after it, are fetched while the run is filled.
  const LONG* pRow = m_pBits + static_cast<size_t>(seed.y) * m_nWidth + seed.x;
  if (seed.y + 1 < m_nHeight) __builtin_prefetch(pRow + m_nWidth, 1);
  if (seed.y > 0) __builtin_prefetch(pRow - m_nWidth, 1);
  if (m_stack.empty()) return;
  const Seed& next = m_stack.back();
  __builtin_prefetch(m_pBits + static_cast<size_t>(next.y) * m_nWidth + next.x, 1);
}

void CTileLabeler::Fill(int x, int y, int nLabel) {
  if (m_stack.capacity() == 0) m_stack.reserve(kStackStep);
  m_stack.push_back({x, y, -1, 0, 0});
  LONG nPrevious = 0;
  while (!m_stack.empty()) {
    const Seed seed = m_stack.back();
    m_stack.pop_back();
    LONG* pRow = m_pBits + static_cast<size_t>(seed.y) * m_nWidth;
    PrefetchAround(seed);
    const int xr = FillRun<1>(pRow, seed.x, nLabel, nPrevious);
    const int xl = FillRun<-1>(pRow, seed.x - 1, nLabel, nPrevious) + 1;
    if (xl >= xr) continue;
    m_nRunY = seed.y;
    if (seed.y + 1 < m_nHeight) ScanNeighbourRow(seed.y + 1, xl, xr, nLabel, seed);
    if (seed.y > 0) ScanNeighbourRow(seed.y - 1, xl, xr, nLabel, seed);
  }
}

void CTileLabeler::ExchangeSeams(LONG* pLeft, LONG* pTop) {
  if (pLeft != nullptr) {
    for (int y = 0; y < m_nHeight; ++y) std::swap(m_pBits[static_cast<size_t>(y) * m_nWidth], pLeft[y]);
  }
  if (pTop == nullptr) return;
  LONG* pRow = m_pBits + static_cast<size_t>(m_nHeight - 1) * m_nWidth;
  int x = 0;
  if (pRow[0] < 0) {
    pTop[0] = pLeft != nullptr ? pLeft[m_nHeight - 1] : 0;
    x = 1;
  }
  for (; x < m_nWidth; ++x) std::swap(pRow[x], pTop[x]);
}

void CTileLabeler::LabelTile(const LONG* pLeft, const LONG* pTop) {
  if (pLeft != nullptr) {
    for (int y = 0; y < m_nHeight; ++y) {
      LONG& v = m_pBits[static_cast<size_t>(y) * m_nWidth];
      if (v >= 0) continue;
      const int nLabel = LabelOf(v);
      v = pLeft[y];
      if (v > 0) Fill(0, y, nLabel);
    }
  }
  if (pTop != nullptr) {
    LONG* pRow = m_pBits + static_cast<size_t>(m_nHeight - 1) * m_nWidth;
    for (int x = 0; x < m_nWidth; ++x) {
      if (pRow[x] >= 0) continue;
      const int nLabel = LabelOf(pRow[x]);
      pRow[x] = pTop[x];
      if (pRow[x] > 0) Fill(x, m_nHeight - 1, nLabel);
    }
  }
  LabelRest();
}

int CTileLabeler::LabelAt(POINT pt, int nRadius) const {
  if (pt.x < 0 || pt.y < 0 || pt.x >= m_nWidth || pt.y >= m_nHeight) return -1;
  const LONG v = m_pBits[static_cast<size_t>(pt.y) * m_nWidth + pt.x];
  return v < 0 ? LabelOf(v) : DiscSearch(pt.x, pt.y, nRadius);
}

void CTileLabeler::Clean() {
  m_nWords = static_cast<int>((static_cast<size_t>(m_nWidth) + kBlock * 64 - 1) / (kBlock * 64));
  m_occupied.assign(static_cast<size_t>(m_nWords) * m_nHeight, 0);
  m_nOccupied = 0;
  for (int y = 0; y < m_nHeight; ++y) CleanRow(y);
}

void CTileLabeler::CleanRow(int y) {
  LONG* pRow = m_pBits + static_cast<size_t>(y) * m_nWidth;
  uint64_t* pWords = m_occupied.data() + static_cast<size_t>(y) * m_nWords;
  for (int x = 0; x < m_nWidth; x += kBlock) {
    const int n = std::min(kBlock, m_nWidth - x);
    LONG v = 0;
    if (n == kBlock) {
      v = pixelspans::OrOfBlock(pRow + x);
    } else {
      for (int i = 0; i < n; ++i) v |= pRow[x + i];
    }
    // Painters seldom leave such pixels: a block is written back only where one is found.
    if (v < 0) {
      v = 0;
      for (int i = 0; i < n; ++i) {
        pRow[x + i] = std::max<LONG>(pRow[x + i], 0);
        v |= pRow[x + i];
      }
    }
    if (v == 0) continue;
    const int nBlock = x / kBlock;
    pWords[nBlock / 64] |= uint64_t{1} << (nBlock % 64);
    ++m_nOccupied;
  }
}

template <class Fn>
void CTileLabeler::ForEachOccupied(int y, Fn fn) const {
  const uint64_t* pWords = m_occupied.data() + static_cast<size_t>(y) * m_nWords;
  for (int i = 0; i < m_nWords; ++i) {
    for (uint64_t bits = pWords[i]; bits != 0; bits &= bits - 1) fn((i * 64 + __builtin_ctzll(bits)) * kBlock);
  }
}

bool CTileLabeler::ClearSparse() {
  const size_t nBlocks = (static_cast<size_t>(m_nWidth) + kBlock - 1) / kBlock * m_nHeight;
  if (m_nOccupied * 2 >= nBlocks) return false;
  for (int y = 0; y < m_nHeight; ++y) {
    LONG* pRow = m_pBits + static_cast<size_t>(y) * m_nWidth;
    // Neighbouring blocks are cleared in one go.
    int nStart = 0;
    int nEnd = -1;
    ForEachOccupied(y, [&](int x) {
      if (x != nEnd) {
        if (nEnd > nStart) std::fill(pRow + nStart, pRow + nEnd, 0);
        nStart = x;
      }
      nEnd = std::min(x + kBlock, m_nWidth);
    });
    if (nEnd > nStart) std::fill(pRow + nStart, pRow + nEnd, 0);
  }
  m_nOccupied = 0;
  return true;
}

void CTileLabeler::LabelBlock(int y, int x) {
  const LONG* pRow = m_pBits + static_cast<size_t>(y) * m_nWidth;
  const int nEnd = std::min(x + kBlock, m_nWidth);
  // Most blocks hold only empty and labelled pixels by now.
  if (nEnd - x == kBlock && !pixelspans::AnyAbove0(pRow + x) && !pixelspans::AnyAbove0(pRow + x + kSpan)) return;
  for (; x < nEnd; ++x) {
    if (pRow[x] > 0) Fill(x, y, m_labels.NewLabel());
  }
}

void CTileLabeler::LabelRest() {
  // Blocks that held nothing when the tile was cleaned hold nothing now.
  for (int y = 0; y < m_nHeight; ++y) ForEachOccupied(y, [&](int x) { LabelBlock(y, x); });
}

int CTileLabeler::CountSpan(int y, int x0, int x1, int& nCount) const {
  if (y < 0 || y >= m_nHeight) return -1;
  const LONG* pRow = m_pBits + static_cast<size_t>(y) * m_nWidth;
  for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < m_nWidth; ++x) {
    if (pRow[x] == 0) continue;
    if (++nCount == 6) return pRow[x] < 0 ? LabelOf(pRow[x]) : -1;
  }
  return -1;
}

int CTileLabeler::DiscSearch(int cx, int cy, int nRadius) const {
  if (nRadius < 0) return -1;
  int x = nRadius;
  int y = 0;
  int d = 2 * (3 - nRadius);
  int nCount = 0;
  while (y <= x) {
    const int spans[4][3] = {
        {cy + x, cx - y, cx + y}, {cy - x, cx - y, cx + y}, {cy + y, cx - x, cx + x}, {cy - y, cx - x, cx + x}};
    for (const auto& span : spans) {
      const int nLabel = CountSpan(span[0], span[1], span[2], nCount);
      if (nCount >= 6) return nLabel;
    }
    if (d >= 0) {
      d += 4 * (y - x) + 10;
      --x;
    } else {
      d += 4 * y + 6;
    }
    ++y;
  }
  return -1;
}
