// CRowSpans: spans gathered in any order (the pixels of strokes, a pixel at a time or a piece at a
// time), then sorted by row and merged, so that each row's pixels are read in order, each once;
// and the set arithmetic of a row's ordered spans.
#pragma once

#include <vector>

#include "Rasterizer.h"

namespace gdi {

// Pixels [x1, x2) of a row.
struct XSpan {
  int x1;
  int x2;
};

class CRowSpans final : public ISpanSink {
public:
  // Adds [x1, x2) of row y; a span that goes on from the last one added on its row joins it.
  void Span(int y, int x1, int x2) override;
  /// Empties the set; its buffers are kept unless they grew past kKeptSpans.
  void Clear();
  // Sorts the spans and merges those that overlap or touch; rows are then read through Row.
  void Finish();
  bool Empty() const { return m_spans.empty(); }
  // The first and the last row holding a span, once finished.
  int FirstRow() const { return m_spans.front().y; }
  int LastRow() const { return m_spans.back().y; }
  // The ordered spans of row y, the rows asked one after another downwards.
  void Row(int y, std::vector<XSpan>& out);

private:
  struct RowSpan {
    int y;
    int x1;
    int x2;
  };
  static constexpr size_t kKeptSpans = size_t(1) << 16;

  void Order();

  std::vector<RowSpan> m_spans;
  size_t m_nNext = 0;               // the first span Row has not passed
  std::vector<RowSpan> m_sorted;    // the spans counted into their rows
  std::vector<size_t> m_rowStarts;  // by row from the first: where its spans go
};

// out = a less b: the ordered spans of a's pixels that b does not hold.
void SubtractSpans(const std::vector<XSpan>& a, const std::vector<XSpan>& b, std::vector<XSpan>& out);
// out = a and b: the ordered spans of the pixels either holds, runs that meet joined.
void UniteSpans(const std::vector<XSpan>& a, const std::vector<XSpan>& b, std::vector<XSpan>& out);
// Adds [x1, x2) after the ordered spans, joining the last where it goes on from it.
inline void AppendSpan(std::vector<XSpan>& spans, int x1, int x2) {
  if (x1 >= x2) return;
  if (!spans.empty() && spans.back().x2 >= x1) {
    spans.back().x2 = std::max(spans.back().x2, x2);
    return;
  }
  spans.push_back({x1, x2});
}

}  // namespace gdi
