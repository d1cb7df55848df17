// The coverage mask of a run of shapes.
#include "CoverageMask.h"

#include <algorithm>
#include <climits>

namespace gdi {

CCoverageMask& CCoverageMask::OfThread() {
  thread_local CCoverageMask mask;
  return mask;
}

bool CCoverageMask::Reset(const RECT& box) {
  const int64_t w = int64_t(box.right) - box.left, h = int64_t(box.bottom) - box.top;
  if (w <= 0 || h <= 0 || w * h > kMaxPixels) return false;
  const int nWords = int((w + 63) / 64);
  // The bits are cleared as they are painted: only a mask of another shape is made afresh.
  if (nWords != m_nWords || int(h) != m_nRows) {
    m_nWords = nWords;
    m_nRows = int(h);
    m_bits.assign(size_t(nWords) * size_t(h), 0);
    const size_t nBands = (size_t(h) >> kBandShift) + 1;
    m_first.assign(nBands, INT_MAX);
    m_last.assign(nBands, -1);
  }
  m_box = box;
  m_nTop = int(m_first.size());
  m_nBottom = -1;
  return true;
}

void CCoverageMask::Note(int r0, int r1, int w0, int w1) {
  const int b0 = r0 >> kBandShift, b1 = (r1 - 1) >> kBandShift;
  for (int b = b0; b <= b1; ++b) {
    m_first[size_t(b)] = std::min(m_first[size_t(b)], w0);
    m_last[size_t(b)] = std::max(m_last[size_t(b)], w1);
  }
  m_nTop = std::min(m_nTop, b0);
  m_nBottom = std::max(m_nBottom, b1);
}

void CCoverageMask::Span(int y, int x1, int x2) {
  if (y < m_box.top || y >= m_box.bottom) return;
  x1 = std::max(x1, int(m_box.left));
  x2 = std::min(x2, int(m_box.right));
  if (x1 < x2) CRows(*this, y, y + 1, x1, x2).Mark(y, x1, x2);
}

void CCoverageMask::Flush(ISpanSink& sink) {
  for (int b = m_nTop; b <= m_nBottom; ++b) {
    const int first = m_first[size_t(b)], last = m_last[size_t(b)];
    if (first > last) continue;
    m_first[size_t(b)] = INT_MAX;
    m_last[size_t(b)] = -1;
    const int r1 = std::min((b + 1) << kBandShift, m_nRows);
    for (int r = b << kBandShift; r < r1; ++r) FlushRow(r, first, last, sink);
  }
  m_nTop = int(m_first.size());
  m_nBottom = -1;
}

void CCoverageMask::FlushRow(int nRow, int first, int last, ISpanSink& sink) {
  uint64_t* row = m_bits.data() + size_t(nRow) * size_t(m_nWords);
  const int y = m_box.top + nRow, x0 = m_box.left;
  // A run may go on from one word into the next: nStart is where the open one began.
  int nStart = -1;
  for (int w = first; w <= last; ++w) {
    const uint64_t v = row[w];
    if (v == 0 && nStart < 0) continue;
    row[w] = 0;
    int pos = 0;
    while (pos < 64) {
      // The bits from pos on that end the open run (zeros) or start the next one (ones).
      const uint64_t rest = (nStart >= 0 ? ~v : v) >> pos;
      if (rest == 0) break;
      pos += __builtin_ctzll(rest);
      if (nStart >= 0) {
        sink.Span(y, x0 + nStart, x0 + w * 64 + pos);
        nStart = -1;
      } else {
        nStart = w * 64 + pos;
      }
    }
  }
  if (nStart >= 0) sink.Span(y, x0 + nStart, x0 + (last + 1) * 64);
}

}  // namespace gdi
