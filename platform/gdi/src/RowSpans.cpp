// CRowSpans: gathered spans read row by row in order; the difference of two rows' spans.
#include "RowSpans.h"

#include <algorithm>

namespace gdi {

void CRowSpans::Span(int y, int x1, int x2) {
  if (x1 >= x2) return;
  if (!m_spans.empty()) {
    // A line stepped along a row gives its pixels one after another, either way.
    RowSpan& last = m_spans.back();
    if (last.y == y && last.nTag == m_nTag && last.x2 == x1) {
      last.x2 = x2;
      return;
    }
    if (last.y == y && last.nTag == m_nTag && last.x1 == x2) {
      last.x1 = x1;
      return;
    }
  }
  m_spans.push_back({y, x1, x2, m_nTag});
}

void CRowSpans::Clear() {
  m_spans.clear();
  m_nNext = 0;
  m_nTag = 0;
  if (m_spans.capacity() <= kKeptSpans) return;
  m_spans = {};
  m_sorted = {};
  m_rowStarts = {};
}

// The spans are counted into their rows, then each row's few put in order: the strokes of a shape
// give each row a handful, so this costs the spans and the rows, where a sort of them all costs
// their logarithm more. Rows far more than the spans are sorted instead.
void CRowSpans::Order() {
  int nTop = m_spans.front().y;
  int nBottom = nTop;
  for (const RowSpan& s : m_spans) {
    nTop = std::min(nTop, s.y);
    nBottom = std::max(nBottom, s.y);
  }
  const auto bySpan = [](const RowSpan& a, const RowSpan& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; };
  const size_t nRows = static_cast<size_t>(static_cast<long long>(nBottom) - nTop + 1);
  if (nRows > 4 * m_spans.size()) {
    std::sort(m_spans.begin(), m_spans.end(), bySpan);
    return;
  }
  m_rowStarts.assign(nRows + 1, 0);
  for (const RowSpan& s : m_spans) ++m_rowStarts[static_cast<size_t>(s.y - nTop) + 1];
  for (size_t r = 1; r <= nRows; ++r) m_rowStarts[r] += m_rowStarts[r - 1];
  m_sorted.resize(m_spans.size());
  for (const RowSpan& s : m_spans) m_sorted[m_rowStarts[static_cast<size_t>(s.y - nTop)]++] = s;
  m_spans.swap(m_sorted);
  // m_rowStarts[r] is now where row r + 1 starts: each row's spans are put in order on their own.
  size_t nFrom = 0;
  for (size_t r = 0; r < nRows; ++r) {
    const auto first = m_spans.begin() + static_cast<std::ptrdiff_t>(nFrom);
    const auto last = m_spans.begin() + static_cast<std::ptrdiff_t>(m_rowStarts[r]);
    if (last - first > 1) std::sort(first, last, bySpan);
    nFrom = m_rowStarts[r];
  }
}

void CRowSpans::Finish() {
  if (!m_spans.empty()) Order();
  size_t nKept = 0;
  for (const RowSpan& s : m_spans) {
    if (nKept > 0) {
      RowSpan& last = m_spans[nKept - 1];
      if (last.y == s.y && last.nTag == s.nTag && last.x2 >= s.x1) {
        last.x2 = std::max(last.x2, s.x2);
        continue;
      }
    }
    m_spans[nKept++] = s;
  }
  m_spans.resize(nKept);
  m_nNext = 0;
}

void CRowSpans::Row(int y, std::vector<XSpan>& out) {
  out.clear();
  while (m_nNext < m_spans.size() && m_spans[m_nNext].y < y) ++m_nNext;
  for (; m_nNext < m_spans.size() && m_spans[m_nNext].y == y; ++m_nNext)
    AppendSpan(out, m_spans[m_nNext].x1, m_spans[m_nNext].x2);
}

void CRowSpans::Row(int y, std::vector<TaggedSpan>& out) {
  out.clear();
  while (m_nNext < m_spans.size() && m_spans[m_nNext].y < y) ++m_nNext;
  for (; m_nNext < m_spans.size() && m_spans[m_nNext].y == y; ++m_nNext) {
    const RowSpan& s = m_spans[m_nNext];
    out.push_back({s.x1, s.x2, s.nTag});
  }
}

void SubtractSpans(const std::vector<XSpan>& a, const std::vector<XSpan>& b, std::vector<XSpan>& out) {
  if (b.empty()) {
    out = a;
    return;
  }
  out.clear();
  size_t j = 0;
  for (const XSpan& s : a) {
    int x = s.x1;
    while (j < b.size() && b[j].x2 <= x) ++j;
    for (size_t k = j; k < b.size() && b[k].x1 < s.x2; ++k) {
      if (b[k].x1 > x) out.push_back({x, b[k].x1});
      x = std::max(x, b[k].x2);
    }
    if (x < s.x2) out.push_back({x, s.x2});
  }
}

void UniteSpans(const std::vector<XSpan>& a, const std::vector<XSpan>& b, std::vector<XSpan>& out) {
  out.clear();
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() || j < b.size()) {
    const bool bFromA = j == b.size() || (i < a.size() && a[i].x1 < b[j].x1);
    const XSpan& s = bFromA ? a[i++] : b[j++];
    AppendSpan(out, s.x1, s.x2);
  }
}

}  // namespace gdi
