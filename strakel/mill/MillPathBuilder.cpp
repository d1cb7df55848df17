// CMillPathBuilder and CPolyInflater: ring chaining of mill polygon paths and the link test.
#include "MillPathBuilder.h"

#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Turns a mill polygon into one point list for the tool centre. Contours are offset inward again
// and again, and the rings are chained, with a pen-up point between pieces that no allowed
// straight move joins. Build first sets the radius, the ring step, the step bound and the link
// raster as members, and MakeRings then recurses on them. Link and AppendHatch ask that raster
// whether a move may be made without lifting, so they work only while Build has it in place.
constexpr POINT kPenUp{IMath::PEN_UP, IMath::PEN_UP};

bool SamePoint(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

void CloseRing(CPointList& ring) {
  if (ring.GetSize() > 0 && !SamePoint(ring[0], ring[ring.GetSize() - 1])) ring.Add(ring[0]);
}

}  // namespace

// The flag drops first, so a failed call on a used object leaves IsLineInside answering FALSE. The
// inside is filled with 1 before the edge bands are painted with 0; in the other order the fill
// would cover the bands.
BOOL CPolyInflater::Inflate(const CContourList& contours, int nDistance, int nResolution) {
  m_bReady = false;
  int res = nResolution;
  if (!Create(contours, -nDistance, &res)) {
    Release();
    return FALSE;
  }
  CPtrArray bands;
  GetEdgeBands(contours, 2 * res - nDistance, bands);
  FillContours(contours, 1);
  for (INT_PTR i = 0; i < bands.GetSize(); ++i) {
    const auto& band = *static_cast<const CPointList*>(bands[i]);
    m_canvas.FillPolygon(band.GetData(), static_cast<int>(band.GetSize()), 0);
  }
  FreeContours(bands);
  m_bReady = true;
  return TRUE;
}

BOOL CPolyInflater::IsLineInside(int x1, int y1, int x2, int y2) const {
  if (!m_bReady) return FALSE;
  const POINT p0 = m_canvas.ToPixel(POINT{x1, y1});
  const POINT p1 = m_canvas.ToPixel(POINT{x2, y2});
  // Both ends must lie on the canvas before the walk, because the pixels between them are then
  // read by position alone.
  if (!m_canvas.IsInside(p0.x, p0.y) || !m_canvas.IsInside(p1.x, p1.y)) return FALSE;
  return CLabelCanvas::WalkLine(p0, p1, [this](std::int64_t x, std::int64_t y) {
    return m_canvas.Get(static_cast<int>(x), static_cast<int>(y)) != 0;
  });
}

CMillPathBuilder::CMillPathBuilder(BOOL bInToOut, BOOL bCounterClockwise)
    : m_bInToOut(bInToOut), m_bCounterClockwise(bCounterClockwise) {}

// Cover 0 counts as the radius, so the step is the radius too. With radius 2000, cover 3000 gives
// 1000, cover 500 gives 3500 and is cut to 2000, and cover 3900 gives 100 and is raised to 394.
int CMillPathBuilder::RingStep(int nRadius, int nCover) {
  const int nStep = 2 * nRadius - (nCover == 0 ? nRadius : nCover);
  if (nStep > nRadius) return nRadius;
  return std::max(nStep, MIN_STEP);
}

BOOL CMillPathBuilder::Build(IMillPoly* pPoly, IMillLayer* pLayer, BOOL bAccurate, int nCover, BOOL bParallel) {
  auto store = [&](const CPointList& path) {
    const int n = static_cast<int>(path.GetSize());
    if (bAccurate)
      pPoly->SetAccuratePath(path.GetData(), n);
    else
      pPoly->SetPath(path.GetData(), n);
  };
  const int nTool = bAccurate ? pPoly->GetAccurateTool() : pPoly->GetTool();
  m_nRadius = pLayer->GetToolSize(nTool) / 2;
  if (m_nRadius < MIN_TOOL_RADIUS) {
    // A path made for another tool or shape must not outlive the change.
    store(CPointList());
    return FALSE;
  }
  CContourList contours;
  GetContours(pPoly, contours);
  m_nStep = RingStep(m_nRadius, nCover);
  CPolyInflater inflater;
  inflater.Inflate(contours, m_nRadius, CPolyRaster::BASE_RESOLUTION);
  m_pInflater = &inflater;
  // A bound of 0 still lets the first ring through, since the step counter starts at 0; the
  // accurate path and polygons at Z 0 get no further rings.
  m_nMaxSteps = !bAccurate && pPoly->GetZ() != 0 ? MAX_POCKET_STEPS : 0;
  CPointList outer;
  CPointList voids;
  int nSteps = 0;
  MakeRings(contours, outer, voids, &nSteps, bParallel && m_nMaxSteps != 0);
  // The inflater is a local of this call, so the pointer must not outlive it.
  m_pInflater = nullptr;
  CRasterTracer::FreeContours(contours);
  if (!voids.IsEmpty()) {
    if (!outer.IsEmpty()) outer.Add(kPenUp);
    outer.Append(voids);
  }
  if (outer.GetSize() < 2) {
    store(CPointList());
    return FALSE;
  }
  if (!bAccurate) {
    // Kept so that a later change rebuilds the path the same way.
    pPoly->SetParam1(m_bInToOut);
    pPoly->SetParam2(m_bCounterClockwise);
    pPoly->SetParam3(nCover);
    pPoly->SetParam4(bParallel ? 1 : 0);
    // Rings are chained from the outside in, so turning the whole list round puts the innermost
    // first.
    if (m_bInToOut) ReversePoints(outer);
  }
  store(outer);
  return TRUE;
}

void CMillPathBuilder::MakeRings(const CContourList& contours, CPointList& outer, CPointList& voids, int* pStep,
                                 BOOL bHatch) {
  if (*pStep > m_nMaxSteps) return;
  CPtrArray polygons;
  CPointList hatch;
  CPolyRaster raster;
  // The first offset keeps the tool's edge on the outline; later ones move by the ring step.
  const LONG nDistance = *pStep == 0 ? m_nRadius : m_nStep;
  if (!raster.Offset(contours, -nDistance, CPolyRaster::BASE_RESOLUTION, polygons, bHatch ? &hatch : nullptr, m_nStep))
    return;
  // With hatching, one ring is enough: the counter is at least 1 by the time of the recursive
  // call, which then returns at once.
  if (bHatch) m_nMaxSteps = 0;
  for (INT_PTR i = 0; i < polygons.GetSize(); ++i) {
    auto& polygon = *static_cast<CContourList*>(polygons[i]);
    CPointList ring;
    ring.Copy(*static_cast<CPointList*>(polygon[0]));
    Orient(ring);
    CPointList voidRings;
    for (INT_PTR v = 1; v < polygon.GetSize(); ++v) {
      CPointList one;
      one.Copy(*static_cast<CPointList*>(polygon[v]));
      Orient(one);
      if (!voidRings.IsEmpty()) voidRings.Add(kPenUp);
      voidRings.Append(one);
    }
    // Counted before recursing, so that the inner call offsets by the step and not by the radius.
    // The counter is shared by all branches.
    ++*pStep;
    MakeRings(polygon, ring, voidRings, pStep, FALSE);
    // The ring already carries its inner rings here. Only the first polygon may join the chain
    // directly; its siblings start after a pen-up.
    Link(outer, ring, i == 0);
    Link(voids, voidRings, i == 0);
  }
  CRasterTracer::FreePolygonLists(polygons);
  if (!hatch.IsEmpty()) AppendHatch(outer, hatch);
}

void CMillPathBuilder::Orient(CPointList& ring) const {
  const bool bCcw = IMath::IsCounterClockwise(ring.GetData(), static_cast<int>(ring.GetSize())) != 0;
  if (bCcw != (m_bCounterClockwise != FALSE)) ReversePoints(ring);
  // The repeated first point makes the tool cut the last side as well.
  CloseRing(ring);
}

void CMillPathBuilder::Link(CPointList& chain, const CPointList& part, bool bMayLink) const {
  if (part.IsEmpty()) return;
  if (!chain.IsEmpty()) {
    const POINT& a = chain[chain.GetSize() - 1];
    const POINT& b = part[0];
    if (!bMayLink || !m_pInflater->IsLineInside(a.x, a.y, b.x, b.y)) chain.Add(kPenUp);
  }
  chain.Append(part);
}

void CMillPathBuilder::AppendHatch(CPointList& outer, const CPointList& hatch) const {
  for (INT_PTR i = 0; i + 1 < hatch.GetSize(); i += 2) {
    POINT first = hatch[i];
    POINT second = hatch[i + 1];
    if (i == 0 || outer.IsEmpty()) {
      if (!outer.IsEmpty()) outer.Add(kPenUp);
      outer.Add(first);
      outer.Add(second);
      continue;
    }
    const POINT prev = outer[outer.GetSize() - 1];
    // Starting at the end nearer in x makes a zigzag: from x 900, a stroke from 100 to 900 is run
    // from 900 to 100.
    if (std::llabs(std::int64_t{prev.x} - first.x) > std::llabs(std::int64_t{prev.x} - second.x))
      std::swap(first, second);
    // Only a stroke about one step away is tried as a link; with step 1000 the limit is 1200, so
    // skipping a stroke lifts the tool.
    const bool bNear = std::llabs(std::int64_t{prev.y} - first.y) <= m_nStep + 200;
    if (!bNear || !m_pInflater->IsLineInside(prev.x, prev.y, first.x, first.y)) outer.Add(kPenUp);
    outer.Add(first);
    outer.Add(second);
  }
}

void CMillPathBuilder::ReversePoints(CPointList& points) {
  const INT_PTR n = points.GetSize();
  for (INT_PTR i = 0; i < n / 2; ++i) std::swap(points[i], points[n - 1 - i]);
}

// The lists are allocated here and belong to the caller; Build releases them with FreeContours.
void CMillPathBuilder::GetContours(IMillPoly* pPoly, CContourList& contours) {
  auto* pOutline = new CPointList;
  const POINT* p = pPoly->GetPoints();
  for (int i = 0; i < pPoly->GetPointCount(); ++i) pOutline->Add(p[i]);
  contours.Add(pOutline);
  for (int v = 0; v < pPoly->GetVoidCount(); ++v) {
    auto* pVoid = new CPointList;
    const POINT* q = pPoly->GetVoidPoints(v);
    for (int i = 0; i < pPoly->GetVoidPointCount(v); ++i) pVoid->Add(q[i]);
    contours.Add(pVoid);
  }
}
