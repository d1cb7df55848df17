// Cell grids of pad centres and pad rectangles.
#include "netscan/PadGrid.h"

#include <algorithm>

namespace {
// Spatial grids that narrow a search to a few candidates. CPointGrid hashes points into square
// cells on demand, and Near hands back the contents of the surrounding cells without measuring any
// distance. CRectGrid is built once from a whole list: Build sizes the cells, CellRange maps a
// rectangle to them for both filing and querying, and Overlapping tests the candidates exactly. It
// keeps a pointer to the caller's vector, which must outlive the grid and stay unchanged between
// Build and the queries.
constexpr int kMaxCellsPerSide = 2048;
constexpr int kMaxCellsPerRect = 64;

bool Meet(const CRect& a, const CRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
}  // namespace

// Rounds down rather than towards zero, so that cell 0 is no wider than the others. With cells of
// 10, -1 gives q = 0 and then -1, while -10 divides exactly and stays at -1.
long long CPointGrid::CellOf(LONG v) const {
  const long long q = static_cast<long long>(v) / m_nCell;
  return v < 0 && q * m_nCell != v ? q - 1 : q;
}

void CPointGrid::Near(POINT pt, std::vector<int>& result) const {
  result.clear();
  const long long cx = CellOf(pt.x);
  const long long cy = CellOf(pt.y);
  for (long long x = cx - 1; x <= cx + 1; ++x) {
    for (long long y = cy - 1; y <= cy + 1; ++y) {
      const auto it = m_cells.find(Key(x, y));
      if (it != m_cells.end()) result.insert(result.end(), it->second.begin(), it->second.end());
    }
  }
}

// The corners are clamped, so a query outside the grid lands in its border cells. False means the
// span exceeds kMaxCellsPerRect and the caller must not walk it cell by cell.
bool CRectGrid::CellRange(const CRect& rc, int& c0, int& c1, int& r0, int& r1) const {
  const auto clamp = [](long long v, int hi) { return static_cast<int>(std::clamp<long long>(v, 0, hi)); };
  c0 = clamp((rc.left - m_nLeft) / m_nCell, m_nColumns - 1);
  c1 = clamp((rc.right - m_nLeft) / m_nCell, m_nColumns - 1);
  r0 = clamp((rc.top - m_nTop) / m_nCell, m_nRows - 1);
  r1 = clamp((rc.bottom - m_nTop) / m_nCell, m_nRows - 1);
  return static_cast<long long>(c1 - c0 + 1) * (r1 - r0 + 1) <= kMaxCellsPerRect;
}

void CRectGrid::Build(const std::vector<CRect>& rects) {
  m_pRects = &rects;
  m_cells.clear();
  m_large.clear();
  m_stamp.assign(rects.size(), 0);
  if (rects.empty()) return;
  long long nLeft = rects[0].left, nTop = rects[0].top, nRight = rects[0].right, nBottom = rects[0].bottom;
  long long nSum = 0;
  for (const CRect& rc : rects) {
    nLeft = std::min<long long>(nLeft, rc.left);
    nTop = std::min<long long>(nTop, rc.top);
    nRight = std::max<long long>(nRight, rc.right);
    nBottom = std::max<long long>(nBottom, rc.bottom);
    nSum += std::max<long long>(rc.Width(), rc.Height());
  }
  const long long nExtent = std::max(nRight - nLeft, nBottom - nTop) + 1;
  // Twice the average longer side keeps most spans short: sides 10 and 30 give 2 * 40 / 2 = 40.
  // The extent term holds each side to kMaxCellsPerSide cells.
  m_nCell = std::max({2 * nSum / static_cast<long long>(rects.size()), nExtent / kMaxCellsPerSide + 1, 1LL});
  m_nLeft = nLeft;
  m_nTop = nTop;
  m_nColumns = static_cast<int>((nRight - nLeft) / m_nCell + 1);
  m_nRows = static_cast<int>((nBottom - nTop) / m_nCell + 1);
  m_cells.assign(static_cast<size_t>(m_nColumns) * m_nRows, {});
  for (size_t i = 0; i < rects.size(); ++i) {
    int c0, c1, r0, r1;
    if (!CellRange(rects[i], c0, c1, r0, r1)) {
      m_large.push_back(static_cast<int>(i));
      continue;
    }
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) m_cells[static_cast<size_t>(r) * m_nColumns + c].push_back(static_cast<int>(i));
    }
  }
}

void CRectGrid::Overlapping(const CRect& rc, std::vector<int>& result) {
  result.clear();
  if (m_pRects == nullptr || m_pRects->empty()) return;
  ++m_nStamp;
  const auto take = [&](int i) {
    // A rectangle filed in several cells comes up several times; the stamp of the current query
    // lets it into the result once.
    if (m_stamp[i] == m_nStamp || !Meet((*m_pRects)[i], rc)) return;
    m_stamp[i] = m_nStamp;
    result.push_back(i);
  };
  int c0, c1, r0, r1;
  if (!CellRange(rc, c0, c1, r0, r1)) {
    // A huge query: every rectangle is a candidate.
    for (size_t i = 0; i < m_pRects->size(); ++i) take(static_cast<int>(i));
    return;
  }
  for (const int i : m_large) take(i);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      for (const int i : m_cells[static_cast<size_t>(r) * m_nColumns + c]) take(i);
    }
  }
}
