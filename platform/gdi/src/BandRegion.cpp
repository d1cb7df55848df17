// Band arithmetic of CBandRegion.
#include "BandRegion.h"

#include <gdi/GdiTypes.h>

#include <algorithm>
#include <climits>

namespace {

// Keeps a region as bands sorted from top to bottom, each with a flat list of left and right x
// pairs; bottom and right edges are excluded. Combine cuts both regions at every band edge,
// CombineIntervals cuts each strip at every x edge, and Apply decides each piece. AppendBand then
// joins equal neighbours, so the same area gets the same bands, which Equals and Kind rely on.
bool Apply(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
  }
  return false;
}

// Combines two interval lists with a boolean operation.
std::vector<int> CombineIntervals(const std::vector<int>& a, const std::vector<int>& b, int mode) {
  std::vector<int> cuts(a);
  cuts.insert(cuts.end(), b.begin(), b.end());
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<int> out;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const int x = cuts[i];
    while (ia < a.size() && a[ia + 1] <= x) ia += 2;
    while (ib < b.size() && b[ib + 1] <= x) ib += 2;
    // Intervals ending at or before x were skipped, and no edge lies inside a piece, so testing
    // its left end settles the whole piece.
    const bool inA = ia < a.size() && a[ia] <= x;
    const bool inB = ib < b.size() && b[ib] <= x;
    if (!Apply(mode, inA, inB)) continue;
    // Touching pieces are joined: {0, 10} OR {10, 20} first stores 0, 10, then moves the 10 to 20,
    // giving {0, 20}.
    if (!out.empty() && out.back() == x) out.back() = cuts[i + 1];
    else { out.push_back(x); out.push_back(cuts[i + 1]); }
  }
  return out;
}

}  // namespace

CBandRegion CBandRegion::FromRect(int l, int t, int r, int b) {
  CBandRegion rgn;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l < r && t < b) rgn.m_bands.push_back({t, b, {l, r}});
  return rgn;
}

int CBandRegion::Kind() const {
  if (m_bands.empty()) return NULLREGION;
  return m_bands.size() == 1 && m_bands[0].xs.size() == 2 ? SIMPLEREGION : COMPLEXREGION;
}

RECT CBandRegion::Bounds() const {
  if (m_bands.empty()) return RECT{0, 0, 0, 0};
  RECT rc{INT_MAX, m_bands.front().y1, INT_MIN, m_bands.back().y2};
  for (const Band& b : m_bands) {
    rc.left = std::min(rc.left, b.xs.front());
    rc.right = std::max(rc.right, b.xs.back());
  }
  return rc;
}

const CBandRegion::Band* CBandRegion::FindBand(int y) const {
  // Finds the first band ending below y; the y1 test then rejects gaps. With bands 0 to 5 and 8 to
  // 10, y = 5 finds the second, which starts too late, so the result is null.
  auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                             [](int v, const Band& b) { return v < b.y2; });
  if (it == m_bands.end() || it->y1 > y) return nullptr;
  return &*it;
}

bool CBandRegion::Contains(int x, int y) const {
  const Band* b = FindBand(y);
  if (!b) return false;
  for (size_t i = 0; i < b->xs.size(); i += 2)
    if (x >= b->xs[i] && x < b->xs[i + 1]) return true;
  return false;
}

bool CBandRegion::Equals(const CBandRegion& o) const {
  if (m_bands.size() != o.m_bands.size()) return false;
  for (size_t i = 0; i < m_bands.size(); ++i) {
    const Band& a = m_bands[i];
    const Band& b = o.m_bands[i];
    if (a.y1 != b.y1 || a.y2 != b.y2 || a.xs != b.xs) return false;
  }
  return true;
}

void CBandRegion::Offset(int dx, int dy) {
  for (Band& b : m_bands) {
    b.y1 += dy;
    b.y2 += dy;
    for (int& x : b.xs) x += dx;
  }
}

// Bands must arrive from top to bottom without overlap, since just the last one is checked for
// joining. Empty strips are dropped and stay as gaps.
void CBandRegion::AppendBand(int y1, int y2, const std::vector<int>& xs) {
  if (xs.empty() || y1 >= y2) return;
  if (!m_bands.empty() && m_bands.back().y2 == y1 && m_bands.back().xs == xs) {
    m_bands.back().y2 = y2;
    return;
  }
  m_bands.push_back({y1, y2, xs});
}

void CBandRegion::AppendRow(int y, const std::vector<int>& xs) { AppendBand(y, y + 1, xs); }

CBandRegion CBandRegion::Combine(const CBandRegion& o, int mode) const {
  std::vector<int> ys;
  for (const Band& b : m_bands) { ys.push_back(b.y1); ys.push_back(b.y2); }
  for (const Band& b : o.m_bands) { ys.push_back(b.y1); ys.push_back(b.y2); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  CBandRegion out;
  static const std::vector<int> kNone;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int y = ys[i];
    while (ia < m_bands.size() && m_bands[ia].y2 <= y) ++ia;
    while (ib < o.m_bands.size() && o.m_bands[ib].y2 <= y) ++ib;
    const std::vector<int>& xa = ia < m_bands.size() && m_bands[ia].y1 <= y ? m_bands[ia].xs : kNone;
    const std::vector<int>& xb = ib < o.m_bands.size() && o.m_bands[ib].y1 <= y ? o.m_bands[ib].xs : kNone;
    // For rows 0 to 10 minus rows 5 to 15 of equal width, the strips are 0 to 5, 5 to 10 and 10 to
    // 15; just the first yields intervals.
    out.AppendBand(y, ys[i + 1], CombineIntervals(xa, xb, mode));
  }
  return out;
}

std::vector<RECT> CBandRegion::Rects() const {
  std::vector<RECT> out;
  for (const Band& b : m_bands)
    for (size_t i = 0; i < b.xs.size(); i += 2) out.push_back(RECT{b.xs[i], b.y1, b.xs[i + 1], b.y2});
  return out;
}
