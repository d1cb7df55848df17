// CCoverageMask: the pixels of a clip box that a run of shapes covers, one bit each, so that
// shapes overlapping one another are painted once, each row's runs in one go.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

#include "Rasterizer.h"

namespace gdi {

class CCoverageMask : public ISpanSink {
public:
  // The most pixels a mask covers: larger boxes are not masked.
  static constexpr int64_t kMaxPixels = int64_t(1) << 26;

  // Starts an empty mask over the box; false when the box is empty or too large.
  bool Reset(const RECT& box);
  // Marks [x1, x2) of row y, clipped to the box.
  void Span(int y, int x1, int x2) override;
  // Paints the runs of marked pixels into the sink, row by row from the top and left to right
  // within a row, and leaves the mask empty.
  void Flush(ISpanSink& sink);

  // The mask of the calling thread, kept from one use to the next.
  static CCoverageMask& OfThread();

private:
  void FlushRow(int nRow, ISpanSink& sink);

  RECT m_box{0, 0, 0, 0};
  int m_nWords = 0;                  // 64-pixel words of a row
  std::vector<uint64_t> m_bits;      // all zero between uses
  std::vector<int> m_first, m_last;  // the words of each row that may hold marks
  int m_nTop = 0, m_nBottom = -1;    // the rows that may hold marks
};

}  // namespace gdi
