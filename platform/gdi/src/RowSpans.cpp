// CRowSpans: gathered spans read row by row in order; the difference of two rows' spans.
#include "RowSpans.h"

#include <algorithm>

namespace gdi {

void CRowSpans::Span(int y, int x1, int x2) {
  if (x1 >= x2) return;
  if (!m_spans.empty()) {
    RowSpan& last = m_spans.back();
    if (last.y == y && last.x2 == x1) {
      last.x2 = x2;
      return;
    }
  }
  m_spans.push_back({y, x1, x2});
}

void CRowSpans::Clear() {
  m_spans.clear();
  m_nNext = 0;
}

void CRowSpans::Finish() {
  std::sort(m_spans.begin(), m_spans.end(),
            [](const RowSpan& a, const RowSpan& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; });
  size_t nKept = 0;
  for (const RowSpan& s : m_spans) {
    if (nKept > 0 && m_spans[nKept - 1].y == s.y && m_spans[nKept - 1].x2 >= s.x1) {
      m_spans[nKept - 1].x2 = std::max(m_spans[nKept - 1].x2, s.x2);
      continue;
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
    out.push_back({m_spans[m_nNext].x1, m_spans[m_nNext].x2});
}

void SubtractSpans(const std::vector<XSpan>& a, const std::vector<XSpan>& b, std::vector<XSpan>& out) {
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

}  // namespace gdi
