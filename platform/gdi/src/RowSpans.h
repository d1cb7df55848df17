// CRowSpans: spans gathered in any order (the pixels of strokes, a pixel at a time or a piece at a
// time), each with the tag of the figure it belongs to, then sorted by row and merged, so that each
// row's pixels are read in order, each once, or with their tags; and the set arithmetic of a row's
// ordered spans.
#pragma once

#include <vector>

#include "Rasterizer.h"

namespace gdi {

// Pixels [x1, x2) of a row.
struct XSpan {
  int x1;
  int x2;
};

// Pixels [x1, x2) of a row and the tag of the figure they belong to.
struct TaggedSpan {
  int x1;
  int x2;
  int nTag;
};

class CRowSpans final : public ISpanSink {
public:
  // Adds [x1, x2) of row y with the current tag; a span that goes on from the last one added on its
  // row with the same tag joins it.
  void Span(int y, int x1, int x2) override;
  // The tag of the spans added from now on; 0 until set.
  void SetTag(int nTag) { m_nTag = nTag; }
  /// Empties the set and sets the tag back to 0; its buffers are kept unless they grew past
  /// kKeptSpans.
  void Clear();
  // Sorts the spans and merges those of one tag that overlap or touch; rows are then read through
  // Row.
  void Finish();
  bool Empty() const { return m_spans.empty(); }
  // The first and the last row holding a span, once finished.
  int FirstRow() const { return m_spans.front().y; }
  int LastRow() const { return m_spans.back().y; }
  // The ordered spans of row y, those of every tag as one set, the rows asked one after another
  // downwards.
  void Row(int y, std::vector<XSpan>& out);
  // The spans of row y with their tags, ordered by where they start; spans of different tags may
  // overlap. The rows are asked one after another downwards.
  void Row(int y, std::vector<TaggedSpan>& out);

private:
  struct RowSpan {
    int y;
    int x1;
    int x2;
    int nTag;
  };
  static constexpr size_t kKeptSpans = size_t(1) << 16;

  void Order();

  std::vector<RowSpan> m_spans;
  int m_nTag = 0;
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
