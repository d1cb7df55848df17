// COutlineIndex: the edges of an outline filed by rows; COutlineIndexCache: one index an outline.
#include "OutlineIndex.h"

#include <algorithm>

namespace {

// About this many edges a bucket on an outline spread evenly over its rows.
constexpr int kEdgesPerBucket = 8;
constexpr int kMaxBuckets = 1 << 16;
// An edge over more buckets than this is looked at by every query instead of filed in each.
constexpr int kLongSpan = 8;

}  // namespace

COutlineIndex::COutlineIndex(const POINT* pPoints, int nCount) : m_pPoints(pPoints), m_nCount(nCount) {
  if (nCount <= 0) return;
  m_bounds = {pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
  for (int i = 1; i < nCount; ++i) {
    const POINT& p = pPoints[i];
    const auto take = [i](LONG nValue, LONG& nBound, int& nExtreme, bool bBeyond) {
      if (!bBeyond) return;
      nBound = nValue;
      nExtreme = i;
    };
    take(p.x, m_bounds.left, m_extremes[0], p.x < m_bounds.left);
    take(p.x, m_bounds.right, m_extremes[1], p.x > m_bounds.right);
    take(p.y, m_bounds.top, m_extremes[2], p.y < m_bounds.top);
    take(p.y, m_bounds.bottom, m_extremes[3], p.y > m_bounds.bottom);
  }
  for (int k = 0; k < kSamples; ++k) {
    m_samples[static_cast<size_t>(k)] = pPoints[static_cast<long long>(nCount - 1) * k / (kSamples - 1)];
  }
  FileEdges();
}

bool COutlineIndex::IsOf(const POINT* pPoints, int nCount) const {
  if (pPoints != m_pPoints || nCount != m_nCount || nCount <= 0) return false;
  for (int k = 0; k < kSamples; ++k) {
    const POINT& p = pPoints[static_cast<long long>(nCount - 1) * k / (kSamples - 1)];
    const POINT& q = m_samples[static_cast<size_t>(k)];
    if (p.x != q.x || p.y != q.y) return false;
  }
  return true;
}

int COutlineIndex::BucketOf(LONG y) const {
  const long long nBucket = (static_cast<long long>(y) - m_bounds.top) / m_nBucketHeight;
  return static_cast<int>(std::clamp<long long>(nBucket, 0, m_nBuckets - 1));
}

void COutlineIndex::EdgeRows(int nEdge, LONG* pTop, LONG* pBottom) const {
  const POINT& a = m_pPoints[nEdge];
  const POINT& b = m_pPoints[nEdge + 1 < m_nCount ? nEdge + 1 : 0];
  *pTop = std::min(a.y, b.y);
  *pBottom = std::max(a.y, b.y);
}

void COutlineIndex::FileEdges() {
  m_nBuckets = std::clamp(m_nCount / kEdgesPerBucket, 1, kMaxBuckets);
  const long long nHeight = static_cast<long long>(m_bounds.bottom) - m_bounds.top + 1;
  m_nBucketHeight = (nHeight + m_nBuckets - 1) / m_nBuckets;
  m_starts.assign(static_cast<size_t>(m_nBuckets) + 1, 0);
  // Counted first, then filed: the edges of a bucket lie side by side, ascending.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int> next(m_starts.begin(), m_starts.end() - 1);
    for (int i = 0; i < m_nCount; ++i) {
      LONG nTop = 0;
      LONG nBottom = 0;
      EdgeRows(i, &nTop, &nBottom);
      const int b0 = BucketOf(nTop);
      const int b1 = BucketOf(nBottom);
      if (b1 - b0 >= kLongSpan) {
        if (pass == 0) m_long.push_back(i);
        continue;
      }
      for (int b = b0; b <= b1; ++b) {
        if (pass == 0) {
          ++m_starts[static_cast<size_t>(b) + 1];
        } else {
          m_filed[static_cast<size_t>(next[static_cast<size_t>(b)]++)] = i;
        }
      }
    }
    if (pass == 0) {
      for (size_t b = 1; b < m_starts.size(); ++b) m_starts[b] += m_starts[b - 1];
      m_filed.resize(static_cast<size_t>(m_starts.back()));
    }
  }
}

void COutlineIndex::EdgesInRows(LONG nTop, LONG nBottom, std::vector<int>* pEdges) const {
  pEdges->clear();
  if (m_nCount <= 0 || nBottom < m_bounds.top || nTop > m_bounds.bottom) return;
  const auto meets = [&](int nEdge) {
    LONG nEdgeTop = 0;
    LONG nEdgeBottom = 0;
    EdgeRows(nEdge, &nEdgeTop, &nEdgeBottom);
    return nEdgeBottom >= nTop && nEdgeTop <= nBottom;
  };
  const int b0 = BucketOf(nTop);
  const int b1 = BucketOf(nBottom);
  for (int b = b0; b <= b1; ++b) {
    for (int k = m_starts[static_cast<size_t>(b)]; k < m_starts[static_cast<size_t>(b) + 1]; ++k) {
      const int nEdge = m_filed[static_cast<size_t>(k)];
      // An edge filed in several buckets of the band is taken from the first of them.
      LONG nEdgeTop = 0;
      LONG nEdgeBottom = 0;
      EdgeRows(nEdge, &nEdgeTop, &nEdgeBottom);
      if (std::max(BucketOf(nEdgeTop), b0) != b) continue;
      if (meets(nEdge)) pEdges->push_back(nEdge);
    }
  }
  for (int nEdge : m_long) {
    if (meets(nEdge)) pEdges->push_back(nEdge);
  }
  std::sort(pEdges->begin(), pEdges->end());
}

const COutlineIndex& COutlineIndexCache::Get(const POINT* pPoints, int nCount) {
  std::unique_ptr<COutlineIndex>& pIndex = m_indexes[pPoints];
  if (!pIndex || !pIndex->IsOf(pPoints, nCount)) pIndex = std::make_unique<COutlineIndex>(pPoints, nCount);
  return *pIndex;
}
