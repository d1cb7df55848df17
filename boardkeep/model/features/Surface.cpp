// CSurface: outline and voids are kept as point vectors; counts read from an archive are checked
// against the bytes that remain before anything is allocated.
#include "model/features/Surface.h"
#include "model/SaturatedRect.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureArea.h"
#include "model/features/GraphicFeatureRows.h"
#include "model/PropRow.h"
#include "model/PenUp.h"
#include "model/ModelFunctions.h"

namespace {

enum : UINT { IDS_LINE_WIDTH = 77, IDS_VOID_COUNT = 101 };

constexpr int kMinPolygon = 3;

// Null or fewer than three points give an empty vector, which the setters take as no outline.
std::vector<POINT> CopyPoints(const POINT* pPoints, int nCount) {
  if (pPoints == nullptr || nCount < kMinPolygon) return {};
  return std::vector<POINT>(pPoints, pPoints + nCount);
}

BOOL ReadPoints(CArchive& ar, std::vector<POINT>& points) {
  int nCount = 0;
  ar >> nCount;
  // The count is checked against the remaining bytes before resize, so a damaged count cannot
  // cause a huge allocation.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kPointBytes)) return FALSE;
  points.resize(static_cast<size_t>(nCount));
  for (POINT& p : points) ar >> p;
  return TRUE;
}

void WritePoints(CArchive& ar, const std::vector<POINT>& points) {
  ar << static_cast<int>(points.size());
  for (const POINT& p : points) ar << p;
}

// Half the sum of the edges' cross products. The square (0, 0), (10, 0), (10, 10), (0, 10) sums to
// 200, so its area is 100. The absolute value makes the ring's direction irrelevant, and doubles
// keep the products from overflowing.
double RingArea(const std::vector<POINT>& ring) {
  double f = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const POINT& a = ring[i];
    const POINT& b = ring[(i + 1) % ring.size()];
    f += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::fabs(f) / 2;
}

// The rings of an offset result, split at the pen-up pairs; rings of fewer than 3 points are
// left out.
std::vector<std::vector<POINT>> SplitRings(const POINT* pPoints, int nCount) {
  // Starts with one ring so that back() is valid for the first point.
  std::vector<std::vector<POINT>> rings(1);
  for (int i = 0; i < nCount; ++i) {
    if (IsPenUp(pPoints[i])) {
      rings.emplace_back();
    } else {
      rings.back().push_back(pPoints[i]);
    }
  }
  // Also removes the empty rings that arise when pen-up marks follow each other or stand at either
  // end.
  std::erase_if(rings, [](const std::vector<POINT>& r) { return r.size() < kMinPolygon; });
  return rings;
}

}  // namespace

void CSurface::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 3);
  if (nGroup == GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 3);
}

void CSurface::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  // Without an outline the start rows show (0, 0) rather than reading a missing vertex.
  const POINT first = m_outline.empty() ? POINT{0, 0} : m_outline[0];
  if (nGroup == GROUP_NORMAL) {
    switch (nRow) {
      case 0: FillIntRow(pRow, IDS_EDGE_COUNT, "Surface edge num", PROP_FLAG_READONLY, GetPointCount()); break;
      case 1: FillIntRow(pRow, IDS_LINE_WIDTH, "Line Width", PROP_FLAG_READONLY | PROP_FLAG_LENGTH, m_nLineWidth); break;
      case 2: {
        // The text gives all voids and then those with a nonzero island value: five voids with two
        // such give "5(I2)".
        const auto nIslands = std::count_if(m_voids.begin(), m_voids.end(), [](const Void& v) { return v.m_nIsland != 0; });
        CString sText;
        sText.Format("%d(I%d)", GetVoidCount(), static_cast<int>(nIslands));
        FillTextRow(pRow, IDS_VOID_COUNT, "Surface void num", PROP_FLAG_READONLY, sText);
        break;
      }
      default: break;
    }
  } else if (nGroup == GROUP_ADVANCED) {
    switch (nRow) {
      case 0: CGraphicFeatureRows::FillNetRow(ContextRoot(), m_nNet, pRow); break;
      case 1: FillIntRow(pRow, IDS_START_X, "BeginPoint X Coordinate", PROP_FLAG_READONLY | PROP_FLAG_X, first.x); break;
      case 2: FillIntRow(pRow, IDS_START_Y, "BeginPoint Y Coordinate", PROP_FLAG_READONLY | PROP_FLAG_Y, first.y); break;
      default: break;
    }
  }
}

BOOL CSurface::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  // The net is the only editable row. When ResolveNet fails, the present net stays as it is.
  if (nGroup != GROUP_ADVANCED || nRow != 0) return FALSE;
  int nNet = -1;
  if (!CGraphicFeatureRows::ResolveNet(ContextRoot(), value, &nNet)) return FALSE;
  SetNet(nNet);
  return TRUE;
}

CString* CSurface::GetTypeName(CString* pName) {
  *pName = "Surface";
  return pName;
}

BOOL CSurface::IsInRect(const RECT* pArea, BOOL bWhole) {
  // Only the outline's vertices are handed over; voids and line width play no part in either hit
  // test.
  return PointsInRect(GetPoints(), GetPointCount(), pArea, bWhole);
}

BOOL CSurface::IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) {
  return PointsInPolygon(GetPoints(), GetPointCount(), pPolygon, nCount, bWhole);
}

void CSurface::CopyFrom(IFeature* pSource) {
  auto* pSurface = dynamic_cast<CSurface*>(pSource);
  if (pSurface == nullptr || pSurface == this) return;
  CopyGraphicFrom(pSurface);
  SetOutline(pSurface->GetPoints(), pSurface->GetPointCount(), pSurface->m_nLineWidth);
  // Must follow SetOutline, which clears the voids. When the source outline has fewer than three
  // points nothing was stored, and the voids are left out too, as AddVoid also refuses them
  // without an outline.
  if (!m_outline.empty()) m_voids = pSurface->m_voids;
}

IFeature* CSurface::Clone() {
  ISurface* pClone = GetICreateGraphicObj()->CreateSurface();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

// The aperture manager is not used, so callers may pass null, as CPanel::GetRect does. An empty
// outline gives an all-zero rectangle.
RECT* CSurface::GetRectByDCode(RECT* pRect, IDCodeManager*) {
  *pRect = RECT{0, 0, 0, 0};
  if (m_outline.empty()) return pRect;
  *pRect = RECT{m_outline[0].x, m_outline[0].y, m_outline[0].x, m_outline[0].y};
  for (const POINT& p : m_outline) {
    pRect->left = std::min(pRect->left, p.x);
    pRect->right = std::max(pRect->right, p.x);
    pRect->top = std::min(pRect->top, p.y);
    pRect->bottom = std::max(pRect->bottom, p.y);
  }
  if (m_nLineWidth > 0) {
    // Half the width goes on each side, rounded down: a width of 5 widens the rectangle by 2. The
    // sums are made in double, so they cannot overflow before SaturatedRect limits them.
    const LONG n = m_nLineWidth / 2;
    *pRect = SaturatedRect(static_cast<double>(pRect->left) - n, static_cast<double>(pRect->top) - n,
                           static_cast<double>(pRect->right) + n, static_cast<double>(pRect->bottom) + n);
  }
  return pRect;
}

// The version matters only when loading, so CPanel can pass -1 when it stores. Any change to the
// order written here has to be matched in the reading half.
BOOL CSurface::Serialize(CArchive& ar, int nVersion) {
  if (ar.IsStoring()) {
    ar << m_nNet;
    WritePoints(ar, m_outline);
    ar << m_nLineWidth;
    StoreVoids(ar);
    return TRUE;
  }
  ar >> m_nNet;
  if (!ReadPoints(ar, m_outline)) return FALSE;
  // A version 0 record ends after the outline. Line width and voids then keep their present
  // values, so a record should be read into a fresh surface.
  if (nVersion < 1) return TRUE;
  ar >> m_nLineWidth;
  return LoadVoids(ar);
}

void CSurface::StoreVoids(CArchive& ar) {
  ar << GetVoidCount();
  // With no voids the version word is left out as well, and LoadVoids returns at a count of 0
  // without looking for it.
  if (m_voids.empty()) return;
  ar << static_cast<int>(kVoidVersion);
  for (const Void& v : m_voids) {
    WritePoints(ar, v.m_points);
    ar << v.m_nIsland;
  }
}

BOOL CSurface::LoadVoids(CArchive& ar) {
  int nCount = 0;
  ar >> nCount;
  if (nCount == 0) return TRUE;
  int nVoidVersion = 0;
  ar >> nVoidVersion;
  // A void takes at least its 4-byte count.
  if (nCount < 0 || nVoidVersion < 0 || nVoidVersion > kVoidVersion ||
      !ar.CanHold(static_cast<ULONGLONG>(nCount), 4)) {
    return FALSE;
  }
  for (int i = 0; i < nCount; ++i) {
    Void v;
    if (!ReadPoints(ar, v.m_points)) return FALSE;
    // Void records of version 0 carry no island value, so the member keeps its initial one.
    if (nVoidVersion >= 1) ar >> v.m_nIsland;
    // A void is added once it has been read whole. After a failure the voids read before it remain
    // in the list.
    m_voids.push_back(std::move(v));
  }
  return TRUE;
}

// i must lie between 0 and GetVoidCount() - 1, here and in GetVoidPoints.
int CSurface::GetVoidPointCount(int i) {
  return static_cast<int>(m_voids[static_cast<size_t>(i)].m_points.size());
}

const POINT* CSurface::GetVoidPoints(int i) {
  const auto& points = m_voids[static_cast<size_t>(i)].m_points;
  // A void can be empty after SetVoidPoints was given fewer than three points; it then answers
  // null with a count of 0.
  return points.empty() ? nullptr : points.data();
}

void CSurface::SetOutline(const POINT* pPoints, int nCount, int nLineWidth) {
  // The points are copied before anything is cleared, because pPoints may refer to this surface's
  // own outline or to one of its voids.
  std::vector<POINT> outline = CopyPoints(pPoints, nCount);
  m_voids.clear();
  m_nLineWidth = outline.empty() ? 0 : nLineWidth;
  m_outline = std::move(outline);
}

BOOL CSurface::AddVoid(const POINT* pPoints, int nCount, int nIsland) {
  // A void needs an outline to lie in, so SetOutline has to come first; it also discards voids
  // added earlier.
  if (m_outline.empty() || pPoints == nullptr || nCount < kMinPolygon) return FALSE;
  m_voids.push_back(Void{CopyPoints(pPoints, nCount), nIsland});
  return TRUE;
}

// Replaces the outline through SetOutline, so the voids are lost; a caller that needs them must
// save them beforehand and add them again.
void CSurface::Inflate(int nDistance) {
  CArray<POINT, POINT> result;
  IMath::InflatePoly(GetPoints(), GetPointCount(), nDistance, result);
  // A shrunk outline may fall apart into several rings; a surface has one outline, so the
  // largest ring stays and no pen-up pair ever becomes a vertex.
  auto rings = SplitRings(result.GetData(), static_cast<int>(result.GetSize()));
  const auto largest = std::max_element(rings.begin(), rings.end(), [](const auto& a, const auto& b) {
    return RingArea(a) < RingArea(b);
  });
  // Shrinking may leave no ring at all. The surface then becomes empty, and its line width turns 0
  // as well.
  if (largest == rings.end()) {
    SetOutline(nullptr, 0, m_nLineWidth);
    return;
  }
  const std::vector<POINT> ring = *largest;
  SetOutline(ring.data(), static_cast<int>(ring.size()), m_nLineWidth);
}

// Unlike SetOutline this keeps line width and voids, so the outline can be changed without adding
// the voids again.
void CSurface::SetOutlinePoints(const POINT* pPoints, int nCount) { m_outline = CopyPoints(pPoints, nCount); }

// Later voids move down by one, so a loop that removes several should run from the back. An index
// out of range is ignored.
void CSurface::RemoveVoid(int i) {
  if (i < 0 || i >= GetVoidCount()) return;
  m_voids.erase(m_voids.begin() + i);
}

void CSurface::SetVoidPoints(int i, const POINT* pPoints, int nCount) {
  if (i < 0 || i >= GetVoidCount()) return;
  // With fewer than three points the void becomes empty but keeps its place, so the indices and
  // count of the voids do not change.
  m_voids[static_cast<size_t>(i)].m_points = CopyPoints(pPoints, nCount);
}
