// CMaskInfo: the soldermask layer is painted block by block with each opening's number; every pad
// of the copper layer is painted on a small canvas at the same resolution and the openings
// under its copper are gathered into the pad's access rectangle. Only the blocks that a pad
// reads and an opening reaches are painted, each with the features whose drawn shape reaches
// it, so that the work follows what is drawn and not the area between. The features are filed
// last first, and a feature found to cover every pixel a block's pads read (told by its shape,
// then proved by painting it) closes the block to the ones before it, which it hides there; the
// painting is clipped to the pads' own pixels.
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/GrowRect.h>
#include <corekit/IDib.h>
#include <corekit/IDibBlock.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <gdi/Rgn.h>
#include <joinscan/FeatureReach.h>
#include <strakel/HoleMaskInfo.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "netscan/PaintingOrder.h"

namespace {

constexpr int kCanvasSize = 500;
constexpr LONG kWindow = 50000;  // the canvas at 100 units per pixel
constexpr int kBlockSize = 3000;
// How far beyond a feature's drawn shape a block is still taken to be reached, in pixels: past the
// hundredth of a block's width by which the drawing calls take a feature as shown, and a pen's
// rounding.
constexpr int kReachPixels = kBlockSize / 100 + 4;
// A wide stroke is walked in pieces this many of its widths long: a piece's visit costs the pad
// blocks its rectangle holds, so longer pieces cost less where the stroke runs along pads, and
// only as a diagonal piece's rectangle holds blocks beside the stroke where it does not.
constexpr int kStrokeWidthsPerPiece = 4;
// How far beyond a pad's pixels its reading may stray through the rounding of two mappings.
constexpr int kClearPixels = 4;
// The number a feature is painted in to see whether it hides those before it: no feature's.
constexpr DWORD kTrialNumber = 0xFFFFFF;
// How many of a block's features are tried at most.
constexpr int kMaxTrials = 2;
// How far inside a feature's shape a pad's cleared pixels must lie for the feature to be taken as
// covering them, in pixels: past the rounding of the points and the pen's width to pixels.
constexpr int kCoverPixels = 3;

// The canvas window over a pad: its left/top corner, or centred where the pad is larger; moved back
// from the range's end where the pad lies nearer to it than the window's size, so that the canvas
// keeps its scale there.
RECT CanvasWindow(const CRect& rcPad) {
  const CPoint centre = rcPad.CenterPoint();
  const int64_t nLeft = rcPad.Width() > kWindow ? centre.x - int64_t{kWindow / 2} : rcPad.left;
  const int64_t nTop = rcPad.Height() > kWindow ? centre.y - int64_t{kWindow / 2} : rcPad.top;
  const LONG x = WindowStart(nLeft, kWindow);
  const LONG y = WindowStart(nTop, kWindow);
  return RECT{x, y, x + kWindow, y + kWindow};
}

// Shrinks two same-sized pixel rectangles alike until each lies in its own canvas.
void ShrinkTogether(CRect& r1, int w1, int h1, CRect& r2, int w2, int h2) {
  const int dl = std::max({0, -r1.left, -r2.left});
  const int dt = std::max({0, -r1.top, -r2.top});
  const int dr = std::max({0, r1.right - w1, r2.right - w2});
  const int db = std::max({0, r1.bottom - h1, r2.bottom - h2});
  r1.DeflateRect(dl, dt, dr, db);
  r2.DeflateRect(dl, dt, dr, db);
}

// The part of a pad its canvas window holds, the only part of it whose pixels are read.
CRect ReadRect(const RECT& rcPad) {
  const RECT rcWindow = CanvasWindow(CRect(rcPad));
  CRect rcRead;
  rcRead.IntersectRect(&rcPad, &rcWindow);
  return rcRead;
}

// A range of blocks, rows and columns inclusive.
struct BlockRange {
  int r0 = 0, c0 = 0, r1 = -1, c1 = -1;
  bool Holds(int r, int c) const { return r >= r0 && r <= r1 && c >= c0 && c <= c1; }
  long long Count() const { return r1 < r0 || c1 < c0 ? 0 : (r1 - r0 + 1LL) * (c1 - c0 + 1LL); }
};

// Counts kept by keys below 2^63 in one array, found by their hash and the slots after it: a
// look-up reads one or two neighbouring slots instead of following a bucket's list.
class CKeyCounts {
public:
  void Add(uint64_t nKey, int nCount) {
    if ((m_nUsed + 1) * 2 > m_keys.size()) Grow();
    const auto [i, bNew] = Place(m_keys, m_nShift, nKey);
    m_nUsed += bNew ? 1 : 0;
    m_counts[i] += nCount;
  }
  bool Contains(uint64_t nKey) const {
    if (m_keys.empty()) return false;
    const size_t nMask = m_keys.size() - 1;
    for (size_t i = Slot(nKey, m_nShift);; i = (i + 1) & nMask) {
      if (m_keys[i] == nKey) return m_counts[i] > 0;
      if (m_keys[i] == kEmpty) return false;
    }
  }

private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};
  // The top bits of the key's product with 2^64 over the golden ratio, as many as the slots take.
  static size_t Slot(uint64_t nKey, int nShift) {
    return static_cast<size_t>((nKey * 0x9E3779B97F4A7C15ULL) >> nShift);
  }
  // The key's slot, and whether it was taken for the key now.
  static std::pair<size_t, bool> Place(std::vector<uint64_t>& keys, int nShift, uint64_t nKey) {
    const size_t nMask = keys.size() - 1;
    for (size_t i = Slot(nKey, nShift);; i = (i + 1) & nMask) {
      if (keys[i] == nKey) return {i, false};
      if (keys[i] != kEmpty) continue;
      keys[i] = nKey;
      return {i, true};
    }
  }
  void Grow() {
    const int nShift = m_keys.empty() ? 60 : m_nShift - 1;
    std::vector<uint64_t> keys(size_t{1} << (64 - nShift), kEmpty);
    std::vector<int> counts(keys.size(), 0);
    for (size_t i = 0; i < m_keys.size(); ++i) {
      if (m_keys[i] != kEmpty) counts[Place(keys, nShift, m_keys[i]).first] = m_counts[i];
    }
    m_keys.swap(keys);
    m_counts.swap(counts);
    m_nShift = nShift;
  }
  std::vector<uint64_t> m_keys;  // none, or 2^(64 - m_nShift), at most half used
  std::vector<int> m_counts;     // by slot
  int m_nShift = 64;
  size_t m_nUsed = 0;
};

// The blocks the pads read that are still open to features, kept at every power-of-two coarseness
// as well, so that whether a range of blocks holds one is told by at most four look-ups (loosely: a
// yes may come from a block beside the range, as the walk along a feature allows).
class CReadBlocks {
public:
  void Add(int r, int c) {
    for (int k = 0; k < kLevels; ++k) m_levels[k].Add(Key(r >> k, c >> k), 1);
  }
  void Remove(int r, int c) {
    for (int k = 0; k < kLevels; ++k) m_levels[k].Add(Key(r >> k, c >> k), -1);
  }
  bool Meets(const BlockRange& range) const {
    if (range.Count() == 0) return false;
    // At any finer level the wider side covers three cells or more: the search starts there.
    const auto nSpan = static_cast<unsigned>(std::max(range.r1 - range.r0, range.c1 - range.c0));
    int k = std::max(0, static_cast<int>(std::bit_width(nSpan)) - 1);
    while ((range.r1 >> k) - (range.r0 >> k) > 1 || (range.c1 >> k) - (range.c0 >> k) > 1) ++k;
    for (int r = range.r0 >> k; r <= range.r1 >> k; ++r) {
      for (int c = range.c0 >> k; c <= range.c1 >> k; ++c) {
        if (m_levels[k].Contains(Key(r, c))) return true;
      }
    }
    return false;
  }

private:
  static constexpr int kLevels = 32;  // rows and columns below 2^31
  static uint64_t Key(int r, int c) { return static_cast<uint64_t>(r) << 32 | static_cast<unsigned>(c); }
  std::array<CKeyCounts, kLevels> m_levels;
};

// The rows and pixels the hand-made fills and read-backs touch.
struct PixelWork {
  long long nRows = 0;
  long long nPixels = 0;
};

// A rectangle of 32-bit pixels, rows nWidth apart, set to v: cleared row by row, or its first row
// filled and copied to the others.
void FillRect(DWORD* pBits, int nWidth, const CRect& rc, DWORD v, PixelWork& work) {
  if (rc.IsRectEmpty()) return;
  work.nRows += rc.Height();
  work.nPixels += static_cast<long long>(rc.Width()) * rc.Height();
  const size_t nBytes = static_cast<size_t>(rc.Width()) * sizeof(DWORD);
  DWORD* pFirst = pBits + static_cast<size_t>(rc.top) * nWidth + rc.left;
  if (v == 0) {
    for (int y = rc.top; y < rc.bottom; ++y) std::memset(pBits + static_cast<size_t>(y) * nWidth + rc.left, 0, nBytes);
    return;
  }
  std::fill_n(pFirst, rc.Width(), v);
  for (int y = rc.top + 1; y < rc.bottom; ++y)
    std::memcpy(pBits + static_cast<size_t>(y) * nWidth + rc.left, pFirst, nBytes);
}

void FillPixels(DWORD* pBits, int nWidth, const std::vector<CRect>& rects, DWORD v, PixelWork& work) {
  for (const CRect& rc : rects) FillRect(pBits, nWidth, rc, v, work);
}

// Whether every pixel of the rectangles is v: a rectangle's first row is read, the others compared
// with it.
bool AllPixelsAre(const DWORD* pBits, int nWidth, const std::vector<CRect>& rects, DWORD v, PixelWork& work) {
  for (const CRect& rc : rects) {
    if (rc.IsRectEmpty()) continue;
    const size_t nBytes = static_cast<size_t>(rc.Width()) * sizeof(DWORD);
    const DWORD* pFirst = pBits + static_cast<size_t>(rc.top) * nWidth + rc.left;
    ++work.nRows;
    if (std::any_of(pFirst, pFirst + rc.Width(), [v](DWORD k) { return k != v; })) return false;
    for (int y = rc.top + 1; y < rc.bottom; ++y) {
      ++work.nRows;
      if (std::memcmp(pBits + static_cast<size_t>(y) * nWidth + rc.left, pFirst, nBytes) != 0) return false;
    }
  }
  return true;
}

// Whether a few rectangles are told apart one pair at a time, and do not overlap: most blocks hold a
// few pads apart.
bool AreDisjoint(const std::vector<CRect>& rects) {
  constexpr size_t kFew = 8;
  if (rects.size() > kFew) return false;
  for (size_t i = 0; i < rects.size(); ++i) {
    for (size_t k = i + 1; k < rects.size(); ++k) {
      if (CRect().IntersectRect(&rects[i], &rects[k])) return false;
    }
  }
  return true;
}

// The union of rectangles as rectangles that do not overlap, band by band down the rows: a band's
// rows meet the same rectangles, whose runs are merged. A rectangle takes part in the bands its
// rows hold, so the work follows the rows the rectangles span (counted in nRows).
std::vector<CRect> DisjointRects(std::vector<CRect> rects, long long& nRows) {
  std::erase_if(rects, [](const CRect& rc) { return rc.IsRectEmpty(); });
  if (AreDisjoint(rects)) return rects;
  std::sort(rects.begin(), rects.end(), [](const CRect& a, const CRect& b) { return a.top < b.top; });
  std::vector<int> ys;
  for (const CRect& rc : rects) {
    ys.push_back(rc.top);
    ys.push_back(rc.bottom);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<CRect> out;
  std::vector<const CRect*> active;
  std::vector<std::pair<int, int>> runs;
  size_t nNext = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int y0 = ys[i];
    const int y1 = ys[i + 1];
    std::erase_if(active, [y0](const CRect* pRect) { return pRect->bottom <= y0; });
    for (; nNext < rects.size() && rects[nNext].top == y0; ++nNext) active.push_back(&rects[nNext]);
    nRows += static_cast<long long>(active.size());
    runs.clear();
    for (const CRect* pRect : active) runs.emplace_back(pRect->left, pRect->right);
    std::sort(runs.begin(), runs.end());
    for (size_t k = 0; k < runs.size();) {
      int r = runs[k].second;
      size_t j = k + 1;
      for (; j < runs.size() && runs[j].first <= r; ++j) r = std::max(r, runs[j].second);
      out.emplace_back(runs[k].first, y0, r, y1);
      k = j;
    }
  }
  return out;
}

// The blocks a board rectangle grown by nMargin pixels reaches; none where it reaches none.
BlockRange RangeOf(IDibBlock* pBlock, const RECT& rc, int nMargin) {
  BlockRange range;
  if (!pBlock->GetBlockRange(&rc, nMargin, &range.r0, &range.c0, &range.r1, &range.c1)) return BlockRange{};
  return range;
}

// Whether the outer rectangle holds the inner one grown by nMargin.
bool RectHolds(const CRect& rcOuter, const CRect& rcInner, long long nMargin) {
  return rcOuter.left <= rcInner.left - nMargin && rcOuter.top <= rcInner.top - nMargin &&
         rcOuter.right >= rcInner.right + nMargin && rcOuter.bottom >= rcInner.bottom + nMargin;
}

// The region a block's features are painted within, for rectangles that do not overlap: their box
// where they fill half of it or more, which paints at most twice their pixels and clips at the
// cost of a rectangle, else their union, made in one pass over their rows. An empty region for
// none, null when one cannot be made.
std::unique_ptr<CRgn> ClipRegion(const std::vector<CRect>& rects) {
  auto pRegion = std::make_unique<CRgn>();
  CRect rcBox(0, 0, 0, 0);
  long long nArea = 0;
  for (const CRect& rc : rects) {
    rcBox.UnionRect(&rcBox, &rc);
    nArea += static_cast<long long>(rc.Width()) * rc.Height();
  }
  if (2 * nArea >= static_cast<long long>(rcBox.Width()) * rcBox.Height())
    return pRegion->CreateRectRgnIndirect(&rcBox) ? std::move(pRegion) : nullptr;
  std::vector<POINT> points;
  points.reserve(4 * rects.size());
  for (const CRect& rc : rects) {
    for (const POINT& p :
         {POINT{rc.left, rc.top}, POINT{rc.right, rc.top}, POINT{rc.right, rc.bottom}, POINT{rc.left, rc.bottom}})
      points.push_back(p);
  }
  const std::vector<INT> counts(rects.size(), 4);
  return pRegion->CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), ALTERNATE)
             ? std::move(pRegion)
             : nullptr;
}

// Whether a row holds a pixel where the pad's copper lies over a numbered opening other than nLast.
// The whole row is tested in runs of four pixels without a branch, so that the usual run of one
// opening under a pad is passed over at the pace of the memory.
bool RowMeetsOpening(const DWORD* pCopper, const DWORD* pMask, int nWidth, DWORD nLast) {
  const auto passes = [pCopper, pMask, nLast](int x) {
    return (pCopper[x] == 0) | (pMask[x] == 0) | (pMask[x] == nLast) ? ~DWORD{0} : DWORD{0};
  };
  constexpr int kLanes = 4;
  std::array<DWORD, kLanes> lanes;
  lanes.fill(~DWORD{0});
  int x = 0;
  for (; x + kLanes <= nWidth; x += kLanes) {
    for (int i = 0; i < kLanes; ++i) lanes[static_cast<size_t>(i)] &= passes(x + i);
  }
  DWORD nAll = ~DWORD{0};
  for (; x < nWidth; ++x) nAll &= passes(x);
  for (const DWORD v : lanes) nAll &= v;
  return nAll == 0;
}

// The entries of a map keyed row * nColumns + column laid out flat: the rows holding an entry in
// order, and each row's entries by column, side by side. Finding a range's entries searches these
// short arrays instead of a tree whose nodes lie anywhere in memory, so a search costs the same
// however many entries there are. An entry taken out is stepped over at no cost: each entry points
// to the next one left, the pointers shortened as they are followed. An entry knows its place
// (T::nCell).
template <class T>
class CBlockRows {
public:
  CBlockRows(std::map<long long, T>& entries, int nColumns) {
    if (nColumns < 1) return;
    for (auto& [nKey, entry] : entries) {
      const auto r = static_cast<int>(nKey / nColumns);
      if (m_rows.empty() || m_rows.back() != r) {
        m_rows.push_back(r);
        m_rowFirst.push_back(m_cells.size());
      }
      entry.nCell = m_cells.size();
      m_cells.push_back(Cell{static_cast<int>(nKey % nColumns), &entry});
    }
    m_rowFirst.push_back(m_cells.size());
    m_next.resize(m_cells.size() + 1);
    for (size_t i = 0; i < m_next.size(); ++i) m_next[i] = i;
  }

  void Remove(const T& entry) { m_next[entry.nCell] = entry.nCell + 1; }

  // Visits the entries left in a range, row by row and by column within a row: one search for the
  // range's first row holding an entry, one for each such row's first column in the range, then
  // the row's entries within the range in turn. The cost follows the entries met and their rows,
  // not the range's blocks. Every search and every entry visited counts as a look-up. The visit
  // may take its entry out.
  template <class Visit>
  void ForEachIn(const BlockRange& range, long long& nLookups, const Visit& visit) {
    if (range.Count() == 0 || m_rows.empty()) return;
    ++nLookups;
    for (auto row = m_rows.begin() + static_cast<std::ptrdiff_t>(FirstRowFrom(range.r0));
         row != m_rows.end() && *row <= range.r1; ++row) {
      const auto i = static_cast<size_t>(row - m_rows.begin());
      const size_t nRowEnd = m_rowFirst[i + 1];
      ++nLookups;
      const auto first = m_cells.begin();
      const auto cell = std::lower_bound(first + static_cast<std::ptrdiff_t>(m_rowFirst[i]),
                                         first + static_cast<std::ptrdiff_t>(nRowEnd), range.c0,
                                         [](const Cell& a, int c) { return a.nColumn < c; });
      for (size_t k = Left(static_cast<size_t>(cell - first)); k < nRowEnd && m_cells[k].nColumn <= range.c1;
           k = Left(k + 1)) {
        ++nLookups;
        visit(*m_cells[k].pEntry);
      }
    }
  }

private:
  struct Cell {
    int nColumn;
    T* pEntry;
  };
  // The first entry left from place k on, the pointers followed halved on the way.
  size_t Left(size_t k) {
    while (m_next[k] != k) {
      m_next[k] = m_next[m_next[k]];
      k = m_next[k];
    }
    return k;
  }
  // The place of the first row holding an entry from row r on: searched outward from the last
  // one found, the steps doubling, since the pieces of a walk come one beside the other.
  size_t FirstRowFrom(int r) {
    size_t nBound = m_nLast;
    size_t nStep = 1;
    size_t nFrom = 0;
    size_t nTo = 0;
    if (nBound < m_rows.size() && m_rows[nBound] < r) {
      while (nBound + nStep < m_rows.size() && m_rows[nBound + nStep] < r) {
        nBound += nStep;
        nStep *= 2;
      }
      nFrom = nBound + 1;
      nTo = std::min(nBound + nStep, m_rows.size());
    } else {
      while (nBound >= nStep && m_rows[nBound - nStep] >= r) {
        nBound -= nStep;
        nStep *= 2;
      }
      nFrom = nBound >= nStep ? nBound - nStep + 1 : 0;
      nTo = nBound;
    }
    const auto first = m_rows.begin();
    m_nLast = static_cast<size_t>(
        std::lower_bound(first + static_cast<std::ptrdiff_t>(nFrom), first + static_cast<std::ptrdiff_t>(nTo), r) -
        first);
    return m_nLast;
  }

  std::vector<int> m_rows;
  size_t m_nLast = 0;              // the place FirstRowFrom found last
  std::vector<size_t> m_rowFirst;  // each row's first cell, and one past the last row's
  std::vector<Cell> m_cells;
  std::vector<size_t> m_next;  // by cell, and one past the last: itself while left, else further on
};

}  // namespace

// The pixels a block's features are painted over: the union of its pads' cleared rectangles (or
// their box, where they fill half of it, or for a feature no larger than twice them).
class CMaskInfo::CBlockClip {
public:
  explicit CBlockClip(const std::vector<CRect>& rects) : m_rects(rects) {
    for (const CRect& rc : rects) {
      m_rcBox.UnionRect(&m_rcBox, &rc);
      m_nPixels += static_cast<long long>(rc.Width()) * rc.Height();
    }
    m_bDense = static_cast<long long>(m_rcBox.Width()) * m_rcBox.Height() <= 2 * m_nPixels;
  }

  // Paints the features in order, each in its number; rects holds each one's board rectangle. A
  // feature whose rectangle holds at most twice the cleared pixels within their box is painted
  // within the box, clipped at the cost of a rectangle; a larger one within the cleared pixels.
  void Paint(CDC* pDC, IIndexPainter* pPainter, IZoom* pZoom, IDCodeManager* pApertures,
             const std::vector<IGraphicFeature*>& features, const std::vector<int>& numbers,
             const std::vector<RECT>& rects) {
    size_t nRun = 0;
    bool bRunBoxed = false;
    for (size_t i = 0; i <= features.size(); ++i) {
      const bool bEnd = i == features.size();
      const bool bBoxed = !bEnd && Boxed(pZoom, rects[i]);
      if (!bEnd && (i == nRun || bBoxed == bRunBoxed)) {
        bRunBoxed = bBoxed;
        continue;
      }
      if (nRun < i) {
        Select(pDC, bRunBoxed);
        PaintRun(pDC, pPainter, pZoom, pApertures, features, numbers, nRun, i);
      }
      nRun = i;
      bRunBoxed = bBoxed;
      if (bEnd) return;
    }
  }

private:
  enum { kNone, kWhole, kBox };
  bool Boxed(IZoom* pZoom, const RECT& rc) const {
    if (m_bDense) return true;
    CRect rcPixels = rc;
    pZoom->LPtoDP(&rcPixels);
    rcPixels.NormalizeRect();
    if (!rcPixels.IntersectRect(&rcPixels, &m_rcBox)) return true;
    return static_cast<long long>(rcPixels.Width()) * rcPixels.Height() <= 2 * m_nPixels;
  }
  // The box is selected as a rectangle, and the union of the rectangles made at the first need:
  // a region is an object of its own, which most blocks never need.
  void Select(CDC* pDC, bool bBoxed) {
    const int nSelect = bBoxed ? kBox : kWhole;
    if (m_nSelected == nSelect) return;
    m_nSelected = nSelect;
    if (!bBoxed && !m_bWhole) {
      m_bWhole = true;
      m_pWhole = ClipRegion(m_rects);
    }
    if (!bBoxed && m_pWhole) {
      pDC->SelectClipRgn(m_pWhole.get());
      return;
    }
    pDC->SelectClipRgn(nullptr);
    if (bBoxed) {
      pDC->IntersectClipRect(&m_rcBox);
      return;
    }
    pDC->IntersectClipRect(0, 0, 0, 0);
  }
  static void PaintRun(CDC* pDC, IIndexPainter* pPainter, IZoom* pZoom, IDCodeManager* pApertures,
                       const std::vector<IGraphicFeature*>& features, const std::vector<int>& numbers, size_t nFrom,
                       size_t nTo) {
    if (nFrom >= nTo) return;
    CPtrArray run;
    run.SetSize(static_cast<INT_PTR>(nTo - nFrom));
    for (size_t i = nFrom; i < nTo; ++i) run[static_cast<INT_PTR>(i - nFrom)] = features[i];
    pPainter->DrawNumbered(pDC, pZoom, &run, numbers.data() + nFrom, pApertures);
  }

  const std::vector<CRect>& m_rects;
  bool m_bWhole = false;
  std::unique_ptr<CRgn> m_pWhole;  // the union, once made; null where it could not be
  CRect m_rcBox{0, 0, 0, 0};
  long long m_nPixels = 0;  // the cleared pixels
  bool m_bDense = false;    // they fill half their box or more
  int m_nSelected = kNone;
};

// One block to paint: the pads that read it and the painted mask features that reach it, in
// painting order (while they are filed, last first). A block is closed by a feature that covers the
// pixels of all its pads: the features before it are hidden there and not filed.
struct CMaskInfo::Block {
  std::vector<int> pads;
  std::vector<int> paints;
  std::vector<int> padCover;   // by pad, the last feature found to cover its pixels
  CRect rcNeeded{0, 0, 0, 0};  // the board area of the pads' cleared pixels
  long long nKey = 0;          // row * columns + column
  size_t nCell = 0;            // its place among the blocks' rows
  int nCoverFeature = -1;      // the feature whose cover of the pads is being counted
  size_t nCovered = 0;         // how many pads it covers
  bool bOpening = false;       // a numbered feature reaches it: without one it stays blank
  bool bClosed = false;        // the first of the paints covers every pad
};

CMaskInfo::CMaskInfo() = default;

CMaskInfo::~CMaskInfo() {
  Release();
}

void CMaskInfo::GetPaintWork(long long* pPoints, long long* pEdges) const {
  *pPoints = 0;
  *pEdges = 0;
  if (m_pPainter) m_pPainter->GetPaintWork(pPoints, pEdges);
}

void CMaskInfo::GetOutlineWork(long long* pCells, long long* pEdges, long long* pChords) const {
  *pCells = 0;
  *pEdges = 0;
  *pChords = 0;
  if (m_pPainter) m_pPainter->GetIndexWork(pCells, pEdges, pChords);
}

long long CMaskInfo::GetVoidTestCount() const {
  return m_pPainter ? m_pPainter->GetVoidTestCount() : 0;
}

void CMaskInfo::Release() {
  m_pCanvas.Reset();
  m_pBlock.Reset();
  m_pTileZoom.Reset();
  m_pCanvasZoom.Reset();
  m_pPainter.Reset();
  m_pDraw.Reset();
}

BOOL CMaskInfo::SetUp(IPhysicLayer* pCopper, IPhysicLayer* pMask, ICreateGraphicObj* pFactory) {
  Release();
  m_nPaintedBlocks = 0;
  m_nPaintedFeatures = 0;
  m_nFilings = 0;
  m_nLookups = 0;
  m_nClipPixels = 0;
  m_nWindings = 0;
  m_nReachEdgeTests = 0;
  m_nRows = 0;
  m_nClearedPixels = 0;
  m_maskFeatures.RemoveAll();
  if (pCopper == nullptr || pMask == nullptr || pFactory == nullptr) return FALSE;
  m_pCanvas.Reset(CreateIDib());
  if (!m_pCanvas || !m_pCanvas->Create(kCanvasSize, kCanvasSize, 32)) return FALSE;
  RECT rcMask;
  if (!pMask->GetRect(&rcMask, FALSE, nullptr, TRUE, TRUE)) return FALSE;
  m_pBlock.Reset(CreateIDibBlock());
  if (!m_pBlock || !m_pBlock->Create(&rcMask, m_nResolution, 1, kBlockSize)) return FALSE;
  m_pTileZoom.Reset(CreateZoom());
  m_pCanvasZoom.Reset(CreateZoom());
  m_pPainter.Reset(pFactory->CreateIndexPainter());
  m_pDraw.Reset(pFactory->CreateDraw());
  if (!m_pTileZoom || !m_pCanvasZoom || !m_pPainter || !m_pDraw) return FALSE;
  SIZE canvas = {kCanvasSize, kCanvasSize};
  m_pCanvasZoom->SetClientSize(&canvas);
  m_pCopperApertures = pCopper->GetDCodeManager();
  m_pMaskApertures = pMask->GetDCodeManager();
  return TRUE;
}

void CMaskInfo::ListMask(IPhysicLayer* pMask) {
  // Numbered as the painter numbers a whole layer: positive features from 1 in painting order,
  // the features of negative logic layers painted 0.
  m_maskFeatures.RemoveAll();
  m_maskFeatures.Add(nullptr);
  m_paints.clear();
  m_numbers.clear();
  // A feature's rectangle is taken once: a surface's walks all its points.
  m_paintRects.clear();
  m_numberRects.assign(1, RECT{0, 0, 0, 0});
  for (int i = 0; i < pMask->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pMask->GetLogicLayer(i);
    const bool bPositive = pLogic->GetPolarity() != 0;
    paintingorder::ForEachFeature(pLogic, [&](IGraphicFeature* pFeature) {
      if (pFeature->IsDeleted()) return;
      RECT rc;
      pFeature->GetRectByDCode(&rc, m_pMaskApertures);
      m_paints.push_back(pFeature);
      m_paintRects.push_back(rc);
      m_numbers.push_back(bPositive ? static_cast<int>(m_maskFeatures.Add(pFeature)) : 0);
      if (bPositive) m_numberRects.push_back(rc);
    });
  }
}

void CMaskInfo::FileBlocks(const std::vector<RECT>& padRects, std::map<long long, Block>& blocks) {
  int nRows = 0;
  int nColumns = 0;
  m_pBlock->GetBlockCount(&nRows, &nColumns);
  const auto key = [nColumns](int r, int c) { return static_cast<long long>(r) * nColumns + c; };
  // A pad reads the blocks under the part of it its canvas window holds, and the pixels about it
  // that the painting clears.
  const int nClear = kClearPixels * m_nResolution;
  std::vector<CRect> clear(padRects.size(), CRect(0, 0, 0, 0));
  for (size_t i = 0; i < padRects.size(); ++i) {
    const CRect rcRead = ReadRect(padRects[i]);
    if (rcRead.IsRectEmpty()) continue;
    clear[i] = GrownRect(rcRead, nClear);
    const BlockRange range = RangeOf(m_pBlock.Get(), rcRead, kClearPixels);
    for (int r = range.r0; r <= range.r1; ++r) {
      for (int c = range.c0; c <= range.c1; ++c) {
        Block& block = blocks[key(r, c)];
        block.rcNeeded = block.pads.empty() ? clear[i] : block.rcNeeded | clear[i];
        block.pads.push_back(static_cast<int>(i));
      }
    }
  }
  CReadBlocks read;
  for (auto& [nKey, block] : blocks) {
    block.nKey = nKey;
    block.padCover.assign(block.pads.size(), -1);
    read.Add(static_cast<int>(nKey / nColumns), static_cast<int>(nKey % nColumns));
  }
  // The features are filed last first, each going to the open blocks its drawn shape reaches,
  // walked along the shape past the stretches away from every open block; a piece's blocks are
  // found in the blocks' own order. A feature that covers a block's pads closes it to the features
  // before it, which it hides there.
  const long long nPiece = static_cast<long long>(kBlockSize) * m_nResolution;
  // The walk asks whether a piece is near an open block and then visits it: its range is found once.
  bool bLast = false;
  CRect rcLast;
  BlockRange last;
  const auto reachOf = [&](const RECT& rc) {
    if (!bLast || rcLast != rc) {
      bLast = true;
      rcLast = rc;
      last = RangeOf(m_pBlock.Get(), rc, kReachPixels);
    }
    return last;
  };
  const auto near = [&](const RECT& rc) { return read.Meets(reachOf(rc)); };
  CBlockRows<Block> rows(blocks, nColumns);
  size_t nOpen = blocks.size();
  const auto close = [&](Block& block) {
    block.bClosed = true;
    rows.Remove(block);
    read.Remove(static_cast<int>(block.nKey / nColumns), static_cast<int>(block.nKey % nColumns));
    --nOpen;
  };
  // Only a feature a trial can tell from the others may close a block.
  const bool bClosing = m_maskFeatures.GetSize() < static_cast<INT_PTR>(kTrialNumber);
  const long long nMargin = static_cast<long long>(kCoverPixels) * m_nResolution;
  ReachWork reach;
  for (size_t n = m_paints.size(); n-- > 0 && nOpen > 0;) {
    const auto k = static_cast<int>(n);
    IGraphicFeature* pFeature = m_paints[n];
    auto* pLine = bClosing && pFeature->GetTypeCode() == OBJ_LINE ? static_cast<ILine*>(pFeature) : nullptr;
    const auto lineCovers = [&](const Block& block) {
      if (LineCoversRect(pLine, m_pMaskApertures, block.rcNeeded, nMargin)) return true;
      return std::all_of(block.pads.begin(), block.pads.end(), [&](int i) {
        return LineCoversRect(pLine, m_pMaskApertures, clear[static_cast<size_t>(i)], nMargin);
      });
    };
    // The pads inside a rectangle the feature covers, counted once each.
    const auto countCover = [&](Block& block, const CRect& rcCovered) {
      if (block.nCoverFeature != k) {
        block.nCoverFeature = k;
        block.nCovered = 0;
      }
      for (size_t i = 0; i < block.pads.size(); ++i) {
        if (block.padCover[i] == k || !RectHolds(rcCovered, clear[static_cast<size_t>(block.pads[i])], nMargin))
          continue;
        block.padCover[i] = k;
        ++block.nCovered;
      }
      if (block.nCovered == block.pads.size()) close(block);
    };
    const auto file = [&](Block& block, const RECT& rc, bool bCovered) {
      if (block.paints.empty() || block.paints.back() != k) {
        block.paints.push_back(k);
        block.bOpening = block.bOpening || m_numbers[n] != 0;
        ++m_nFilings;
        if (pLine != nullptr && lineCovers(block)) {
          close(block);
          return;
        }
      }
      if (bClosing && bCovered && CRect().IntersectRect(&rc, &block.rcNeeded)) countCover(block, CRect(rc));
    };
    WalkFeatureCover(
        pFeature, m_pMaskApertures, nPiece, near,
        [&](const RECT& rc, bool bCovered) {
          rows.ForEachIn(reachOf(rc), m_nLookups, [&](Block& block) { file(block, rc, bCovered); });
        },
        kStrokeWidthsPerPiece, &reach);
  }
  AddReachWork(reach);
  for (auto& entry : blocks) std::reverse(entry.second.paints.begin(), entry.second.paints.end());
}

void CMaskInfo::RefileBlock(int nRow, int nColumn, Block& block) {
  const int nFirst = block.paints.empty() ? 0 : block.paints.front();
  const long long nPiece = static_cast<long long>(kBlockSize) * m_nResolution;
  std::vector<int> earlier;
  ReachWork reach;
  for (int k = 0; k < nFirst; ++k) {
    bool bReached = false;
    const auto here = [&](const RECT& rc) {
      return !bReached && RangeOf(m_pBlock.Get(), rc, kReachPixels).Holds(nRow, nColumn);
    };
    WalkFeatureReach(
        m_paints[static_cast<size_t>(k)], m_pMaskApertures, nPiece, here,
        [&](const RECT& rc) { bReached = bReached || RangeOf(m_pBlock.Get(), rc, kReachPixels).Holds(nRow, nColumn); },
        kStrokeWidthsPerPiece, &reach);
    if (!bReached) continue;
    earlier.push_back(k);
    block.bOpening = block.bOpening || m_numbers[static_cast<size_t>(k)] != 0;
    ++m_nFilings;
  }
  block.paints.insert(block.paints.begin(), earlier.begin(), earlier.end());
  block.bClosed = false;
  AddReachWork(reach);
}

void CMaskInfo::AddReachWork(const ReachWork& work) {
  m_nWindings += work.nWindings;
  m_nReachEdgeTests += work.nEdgeTests;
}

bool CMaskInfo::PaintBlock(int nRow, int nColumn, Block& block, const std::vector<RECT>& padRects) {
  m_pBlock->PlaceBlock(m_pTileZoom.Get(), nRow, nColumn);
  IDib* pTileDib = m_pBlock->GetDib();
  const CSize tile = pTileDib->GetSize();
  auto* pTile = reinterpret_cast<DWORD*>(pTileDib->GetBits(nullptr));
  // Only the pixels the pads read are cleared, a few around them for the rounding of their
  // corners: clearing the whole block for a few pads cost more than painting them. Where the pads'
  // pixels overlap they are cleared, tried and painted once.
  const CRect rcTile(0, 0, tile.cx, tile.cy);
  CRect rcRead(0, 0, 0, 0);
  std::vector<CRect> padPixels;
  for (int i : block.pads) {
    const CRect rcPadRead = ReadRect(padRects[static_cast<size_t>(i)]);
    CRect rc = rcPadRead;
    m_pTileZoom->LPtoDP(&rc);
    rc.InflateRect(kClearPixels, kClearPixels);
    if (!rc.IntersectRect(&rc, &rcTile)) continue;
    padPixels.push_back(rc);
    rcRead.UnionRect(&rcRead, &rcPadRead);
  }
  const std::vector<CRect> cleared = DisjointRects(std::move(padPixels), m_nRows);
  long long nClearedPixels = 0;
  for (const CRect& rc : cleared) nClearedPixels += static_cast<long long>(rc.Width()) * rc.Height();
  PixelWork work;
  FillPixels(pTile, tile.cx, cleared, 0, work);
  m_nRows += work.nRows;
  m_nClearedPixels += work.nPixels;
  CDC* pDC = pTileDib->GetDC(0, FALSE);
  if (pDC == nullptr) return false;
  // The features are painted within the cleared pixels alone: a long line crossing the block
  // costs the rows of its pads, not the block's, and a wide one the pads' pixels, not the area
  // between them.
  CBlockClip clip(cleared);
  const long long nPaintedBefore = m_nPaintedFeatures;
  size_t nFrom = 0;
  if (block.bClosed) {
    const size_t nCover = static_cast<size_t>(block.paints.front());
    if (CoversCleared(pDC, clip, nCover, pTile, tile.cx, cleared, 0)) {
      nFrom = 1;
    } else {
      RefileBlock(nRow, nColumn, block);
    }
  }
  if (block.bOpening) {
    const size_t nFirst = FirstShownPaint(pDC, clip, block, nFrom, rcRead, pTile, tile.cx, cleared);
    std::vector<IGraphicFeature*> features;
    std::vector<int> numbers;
    std::vector<RECT> rects;
    features.reserve(block.paints.size() - nFirst);
    numbers.reserve(block.paints.size() - nFirst);
    rects.reserve(block.paints.size() - nFirst);
    for (size_t i = nFirst; i < block.paints.size(); ++i) {
      const auto nPaint = static_cast<size_t>(block.paints[i]);
      features.push_back(m_paints[nPaint]);
      numbers.push_back(m_numbers[nPaint]);
      rects.push_back(m_paintRects[nPaint]);
    }
    m_nPaintedFeatures += static_cast<long long>(numbers.size());
    clip.Paint(pDC, m_pPainter.Get(), m_pTileZoom.Get(), m_pMaskApertures, features, numbers, rects);
  }
  m_nClipPixels += nClearedPixels * (m_nPaintedFeatures - nPaintedBefore);
  m_pBlock->EndBlock();
  return block.bOpening;
}

// A trial paints the feature in its own number where that tells it from what the pixels hold, so
// that a feature found to cover them need not be painted again.
bool CMaskInfo::CoversCleared(CDC* pDC, CBlockClip& clip, size_t nPaint, DWORD* pTile, int nTileWidth,
                              const std::vector<CRect>& cleared, DWORD nUnder) {
  ++m_nPaintedFeatures;
  const auto nOwn = static_cast<DWORD>(m_numbers[nPaint]);
  const DWORD nTrial = nOwn != 0 && nOwn != nUnder ? nOwn : kTrialNumber;
  clip.Paint(pDC, m_pPainter.Get(), m_pTileZoom.Get(), m_pMaskApertures, {m_paints[nPaint]}, {static_cast<int>(nTrial)},
             {m_paintRects[nPaint]});
  PixelWork work;
  const bool bCovers = AllPixelsAre(pTile, nTileWidth, cleared, nTrial, work);
  if (!bCovers) FillPixels(pTile, nTileWidth, cleared, nUnder, work);
  if (bCovers && nTrial != nOwn) FillPixels(pTile, nTileWidth, cleared, nOwn, work);
  m_nRows += work.nRows;
  m_nClearedPixels += work.nPixels;
  return bCovers;
}

size_t CMaskInfo::FirstShownPaint(CDC* pDC, CBlockClip& clip, const Block& block, size_t nFrom, const CRect& rcRead,
                                  DWORD* pTile, int nTileWidth, const std::vector<CRect>& cleared) {
  // Every cleared pixel holds 0 or, from the second feature on, the first's number.
  const DWORD nUnder = nFrom == 0 ? 0 : static_cast<DWORD>(m_numbers[static_cast<size_t>(block.paints.front())]);
  if (block.paints.size() < nFrom + 3 || m_maskFeatures.GetSize() >= static_cast<INT_PTR>(kTrialNumber)) return nFrom;
  CRect rcNeeded = rcRead;
  rcNeeded.InflateRect(kClearPixels * m_nResolution, kClearPixels * m_nResolution);
  int nTrials = 0;
  for (size_t i = block.paints.size() - 1; i > nFrom && nTrials < kMaxTrials; --i) {
    const auto nPaint = static_cast<size_t>(block.paints[i]);
    const RECT& rc = m_paintRects[nPaint];
    if (rc.left > rcNeeded.left || rc.top > rcNeeded.top || rc.right < rcNeeded.right || rc.bottom < rcNeeded.bottom)
      continue;
    ++nTrials;
    // A feature that covers the pixels is painted in its number by its trial: painting goes on
    // after it.
    if (CoversCleared(pDC, clip, nPaint, pTile, nTileWidth, cleared, nUnder)) return i + 1;
  }
  return nFrom;
}

void CMaskInfo::VisitPad(int nPad, const CRect& rcPad, const DWORD* pTile, int nTileWidth, int nTileHeight) {
  RECT rcWindow = CanvasWindow(rcPad);
  m_pCanvasZoom->SetViewRect(&rcWindow);
  CRect r1 = rcPad;
  CRect r2 = rcPad;
  m_pCanvasZoom->LPtoDP(&r1);
  m_pTileZoom->LPtoDP(&r2);
  r2.right = r2.left + r1.Width();
  r2.bottom = r2.top + r1.Height();
  ShrinkTogether(r1, kCanvasSize, kCanvasSize, r2, nTileWidth, nTileHeight);
  if (r1.IsRectEmpty()) return;
  // Only the pixels read below are cleared, and the canvas keeps its context from pad to pad:
  // clearing the whole canvas and making a context for every pad cost more than everything
  // else the records do.
  auto* pCanvas = reinterpret_cast<DWORD*>(m_pCanvas->GetBits(nullptr));
  PixelWork work;
  FillRect(pCanvas, kCanvasSize, r1, 0, work);
  m_nClearedPixels += work.nPixels;
  m_nRows += work.nRows + r1.Height();
  CDC* pDC = m_pCanvas->GetDC(0, FALSE);
  if (pDC == nullptr) return;
  m_pDraw->DrawPad(pDC, m_pCanvasZoom.Get(), static_cast<IPad*>(m_pads[nPad]), m_pCopperApertures, 255);
  const int nWidth = r1.Width();
  const int nHeight = r1.Height();
  const auto nFeatures = static_cast<DWORD>(m_maskFeatures.GetSize());
  DWORD nLast = 0;
  CRect& rcOpen = m_openings[nPad];
  for (int dy = 0; dy < nHeight; ++dy) {
    const DWORD* pCanvasRow = pCanvas + static_cast<size_t>(r1.top + dy) * kCanvasSize + r1.left;
    const DWORD* pTileRow = pTile + static_cast<size_t>(r2.top + dy) * nTileWidth + r2.left;
    if (!RowMeetsOpening(pCanvasRow, pTileRow, nWidth, nLast)) continue;
    for (int dx = 0; dx < nWidth; ++dx) {
      const DWORD k = pTileRow[dx];
      if (pCanvasRow[dx] == 0 || k == 0 || k == nLast || k >= nFeatures) continue;
      nLast = k;
      rcOpen |= m_numberRects[k];
    }
  }
}

BOOL CMaskInfo::Create(IPhysicLayer* pCopper, IPhysicLayer* pMask, ICreateGraphicObj* pFactory,
                       IProgressBar* pProgressBar) {
  if (!SetUp(pCopper, pMask, pFactory)) return FALSE;
  if (pProgressBar != nullptr) pProgressBar->SetPos(0);
  m_pads.RemoveAll();
  for (int i = 0; i < pCopper->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pCopper->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      if (!pLogic->GetPad(k)->IsDeleted()) m_pads.Add(pLogic->GetPad(k));
    }
  }
  // Every block looks at its pads: the pads' rectangles are taken once.
  std::vector<RECT> padRects(static_cast<size_t>(m_pads.GetSize()));
  for (INT_PTR i = 0; i < m_pads.GetSize(); ++i)
    static_cast<IPad*>(m_pads[i])->GetRectByDCode(&padRects[i], m_pCopperApertures);
  m_openings.SetSize(m_pads.GetSize());
  for (INT_PTR i = 0; i < m_pads.GetSize(); ++i) m_openings[i].SetRectEmpty();
  ListMask(pMask);
  std::map<long long, Block> blocks;
  FileBlocks(padRects, blocks);
  long long nPadVisits = 0;
  for (const auto& entry : blocks)
    nPadVisits += entry.second.bOpening ? static_cast<long long>(entry.second.pads.size()) : 0;
  const long long nStepEvery = nPadVisits / 100 + 1;
  long long nVisits = 0;
  int nRows = 0;
  int nColumns = 0;
  m_pBlock->GetBlockCount(&nRows, &nColumns);
  m_nPaintedBlocks = 0;
  for (auto& [nKey, block] : blocks) {
    // A closed block is tried even without an opening: its cover is told by painting it.
    if (!block.bOpening && !block.bClosed) continue;
    ++m_nPaintedBlocks;
    if (!PaintBlock(static_cast<int>(nKey / nColumns), static_cast<int>(nKey % nColumns), block, padRects)) continue;
    IDib* pTileDib = m_pBlock->GetDib();
    const CSize tile = pTileDib->GetSize();
    const auto* pTile = reinterpret_cast<const DWORD*>(pTileDib->GetBits(nullptr));
    for (int i : block.pads) {
      RECT rcPad = padRects[static_cast<size_t>(i)];
      if (!m_pTileZoom->IsRectVisible(&rcPad)) continue;
      VisitPad(i, CRect(rcPad), pTile, tile.cx, tile.cy);
      if (pProgressBar != nullptr && ++nVisits % nStepEvery == 0) pProgressBar->StepIt();
    }
  }
  m_pCanvas->ReleaseDC();
  for (INT_PTR i = 0; i < m_pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(m_pads[i]);
    const CRect& rcOpen = m_openings[i];
    pPad->SetItemData(0);
    if (rcOpen.IsRectEmpty()) {
      pPad->SetAccessRect(nullptr);
      pPad->SetMask(FALSE);
      continue;
    }
    RECT rcPadRaw;
    pPad->GetRectByDCode(&rcPadRaw, m_pCopperApertures);
    CRect rcAccess;
    if (!rcAccess.IntersectRect(&rcPadRaw, &rcOpen)) {
      pPad->SetAccessRect(nullptr);
      continue;
    }
    pPad->SetAccessRect(&rcAccess);
    POINT hole;
    int w = 0;
    int h = 0;
    const BOOL bHole = pPad->GetHole(&hole, &w, &h);
    pPad->SetMask(!bHole || (rcAccess.Width() > w && rcAccess.Height() > h));
  }
  return TRUE;
}
