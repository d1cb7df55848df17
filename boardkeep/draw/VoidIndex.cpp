// CVoidIndex: a surface's voids filed by their rectangles; CVoidIndexCache: one index a surface.
#include "VoidIndex.h"

#include <boardkeep/ISurface.h>

#include <algorithm>
#include <cmath>

namespace {

// The items a parent holds.
constexpr size_t kFanOut = 8;

long long MiddleX(const RECT& rc) {
  return static_cast<long long>(rc.left) + rc.right;
}

long long MiddleY(const RECT& rc) {
  return static_cast<long long>(rc.top) + rc.bottom;
}

void Join(RECT& rc, const RECT& other) {
  rc.left = std::min(rc.left, other.left);
  rc.top = std::min(rc.top, other.top);
  rc.right = std::max(rc.right, other.right);
  rc.bottom = std::max(rc.bottom, other.bottom);
}

// Whether the gap between a run's rectangle and the next one is wider than the run or than the
// next one is.
bool FarFrom(const RECT& run, const RECT& next) {
  const long long nGapX =
      std::max(static_cast<long long>(next.left) - run.right, static_cast<long long>(run.left) - next.right);
  const long long nGapY =
      std::max(static_cast<long long>(next.top) - run.bottom, static_cast<long long>(run.top) - next.bottom);
  const long long nSize =
      std::max({static_cast<long long>(run.right) - run.left, static_cast<long long>(run.bottom) - run.top,
                static_cast<long long>(next.right) - next.left, static_cast<long long>(next.bottom) - next.top});
  return std::max(nGapX, nGapY) > nSize;
}

RECT PointsRect(const POINT* pPoints, int nCount) {
  RECT rc = {pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
  for (int i = 1; i < nCount; ++i) Join(rc, {pPoints[i].x, pPoints[i].y, pPoints[i].x, pPoints[i].y});
  return rc;
}

}  // namespace

CVoidIndex::CVoidIndex(ISurface* pSurface) : m_pSurface(pSurface), m_nVoids(pSurface->GetVoidCount()) {
  for (int k = 0; k < kSamples && m_nVoids > 0; ++k)
    m_points[static_cast<size_t>(k)] =
        pSurface->GetVoidPoints(static_cast<int>(static_cast<long long>(m_nVoids - 1) * k / (kSamples - 1)));
  std::array<std::vector<Item>, 2> items;
  for (int i = 0; i < m_nVoids; ++i) {
    const int nCount = pSurface->GetVoidPointCount(i);
    if (nCount < 3) continue;
    items[pSurface->IsVoidIsland(i) ? 1 : 0].push_back({PointsRect(pSurface->GetVoidPoints(i), nCount), i, 0});
  }
  for (size_t k = 0; k < items.size(); ++k) Build(std::move(items[k]), m_trees[k]);
}

void CVoidIndex::Build(std::vector<Item> items, Levels& levels) {
  if (items.empty()) return;
  levels.push_back(std::move(items));
  do {
    std::vector<Item> parents = Pack(levels.back(), levels.size() == 1);
    levels.push_back(std::move(parents));
  } while (levels.back().size() > kFanOut);
}

// Sort-tile-recursive packing: the items in vertical slices by their middles' x, each slice by
// their middles' y, and runs of neighbours under one parent. On the voids' level a run also ends
// where the next void lies further from the run than the run is wide or high, so that no parent
// of voids spans the empty space between two groups of them: the voids of a parent met by a box
// lie near it.
std::vector<CVoidIndex::Item> CVoidIndex::Pack(std::vector<Item>& items, bool bVoids) {
  const size_t nParents = (items.size() + kFanOut - 1) / kFanOut;
  const auto nSlices = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(nParents))));
  const size_t nPerSlice = nSlices * kFanOut;
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return MiddleX(a.rc) < MiddleX(b.rc); });
  std::vector<Item> parents;
  parents.reserve(nParents);
  for (size_t i = 0; i < items.size(); i += nPerSlice) {
    const size_t nSliceEnd = std::min(i + nPerSlice, items.size());
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(nSliceEnd),
              [](const Item& a, const Item& b) { return MiddleY(a.rc) < MiddleY(b.rc); });
    for (size_t k = i; k < nSliceEnd;) {
      Item parent = {items[k].rc, static_cast<int>(k), 1};
      for (++k; k < nSliceEnd && static_cast<size_t>(parent.nCount) < kFanOut; ++k, ++parent.nCount) {
        if (bVoids && FarFrom(parent.rc, items[k].rc)) break;
        Join(parent.rc, items[k].rc);
      }
      parents.push_back(parent);
    }
  }
  return parents;
}

bool CVoidIndex::IsOf(ISurface* pSurface) const {
  if (pSurface != m_pSurface || pSurface->GetVoidCount() != m_nVoids) return false;
  for (int k = 0; k < kSamples && m_nVoids > 0; ++k) {
    const int i = static_cast<int>(static_cast<long long>(m_nVoids - 1) * k / (kSamples - 1));
    if (pSurface->GetVoidPoints(i) != m_points[static_cast<size_t>(k)]) return false;
  }
  return true;
}

const CVoidIndex& CVoidIndexCache::Get(ISurface* pSurface) {
  std::unique_ptr<CVoidIndex>& pIndex = m_indexes[pSurface];
  if (!pIndex || !pIndex->IsOf(pSurface)) pIndex = std::make_unique<CVoidIndex>(pSurface);
  return *pIndex;
}
