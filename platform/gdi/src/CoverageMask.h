// CCoverageMask: the pixels of a clip box that a run of shapes covers, one bit each, so that
// shapes overlapping one another are painted once, each row's runs in one go.
#pragma once

#include <base/WinTypes.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Rasterizer.h"

namespace gdi {

class CCoverageMask final : public ISpanSink {
public:
  // The most pixels a mask covers: larger boxes are not masked.
  static constexpr int64_t kMaxPixels = int64_t(1) << 26;

  // Starts an empty mask over the box; false when the box is empty or too large.
  bool Reset(const RECT& box);
  // Marks [x1, x2) of row y, clipped to the box.
  void Span(int y, int x1, int x2) override;

  // The rows [y0, y1) and columns [x0, x1) of the box that one shape covers, for marking its
  // spans without a call for each: what the mask must look at when it is painted is noted
  // once for the shape.
  class CRows {
  public:
    CRows(CCoverageMask& mask, int y0, int y1, int x0, int x1)
        : m_pBits(mask.m_bits.data()), m_nWords(mask.m_nWords), m_nLeft(mask.m_box.left), m_nTop(mask.m_box.top) {
      if (y0 < y1 && x0 < x1) mask.Note(y0 - m_nTop, y1 - m_nTop, (x0 - m_nLeft) >> 6, (x1 - 1 - m_nLeft) >> 6);
    }
    // Marks [x1, x2) of row y, inside the shape's rows and columns.
    [[gnu::always_inline]] void Mark(int y, int x1, int x2) const {
      const int a = x1 - m_nLeft, b = x2 - m_nLeft - 1;
      const int wa = a >> 6, wb = b >> 6;
      uint64_t* row = m_pBits + size_t(y - m_nTop) * size_t(m_nWords);
      if (wa == wb) {
        row[wa] |= Bits(a & 63, b & 63);
        return;
      }
      row[wa] |= Bits(a & 63, 63);
      // Spans of a few words are the rule: their middle words are stored without a fill call.
      const int nMiddle = wb - wa - 1;
      if (nMiddle > 2) {
        std::fill(row + wa + 1, row + wb, ~uint64_t(0));
      } else if (nMiddle > 0) {
        row[wa + 1] = ~uint64_t(0);
        row[wb - 1] = ~uint64_t(0);
      }
      row[wb] |= Bits(0, b & 63);
    }

  private:
    uint64_t* m_pBits;
    int m_nWords, m_nLeft, m_nTop;
  };

  // Paints the runs of marked pixels into the sink, row by row from the top and left to right
  // within a row, and leaves the mask empty.
  void Flush(ISpanSink& sink);

  // The mask of the calling thread, kept from one use to the next.
  static CCoverageMask& OfThread();

private:
  // Rows are looked at in bands of this many: each band keeps the words its marks may lie in.
  static constexpr int kBandShift = 4;

  // The bits from a to b of a word (a <= b).
  static uint64_t Bits(int a, int b) { return (~uint64_t(0) << a) & (~uint64_t(0) >> (63 - b)); }
  // Notes that rows [r0, r1) may hold marks in words [w0, w1].
  void Note(int r0, int r1, int w0, int w1);
  void FlushRow(int nRow, int first, int last, ISpanSink& sink);

  RECT m_box{0, 0, 0, 0};
  int m_nRows = 0;
  int m_nWords = 0;                  // 64-pixel words of a row
  std::vector<uint64_t> m_bits;      // all zero between uses
  std::vector<int> m_first, m_last;  // the words of each band that may hold marks
  int m_nTop = 0, m_nBottom = -1;    // the bands that may hold marks
};

}  // namespace gdi
