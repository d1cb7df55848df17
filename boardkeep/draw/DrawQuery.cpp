// CDrawBase: hit tests, point queries and selection. What cannot be seen or is not editable
// cannot be hit; a smaller distance is a better hit, 0 is exact.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "DrawBase.h"
#include "FeatureIndex.h"
#include "DrawShared.h"

namespace {

// A point query looks this far round the point for lines drawn without an aperture.
constexpr LONG QUERY_SLACK = 1000;
// A colour line without a width is hit this near.
constexpr LONG BARE_LINE_REACH = 1000;

// An all-zero rectangle is the start value of each dirty area here, so callers read it as nothing
// changed and nothing to redraw.
BOOL IsZeroRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// SelectFeature asks this so that objects of these types skip the browse test on the net number.
BOOL HasNoNet(IFeature* pFeature) {
  const int nType = pFeature->GetTypeCode();
  return nType == OBJ_PART || nType == OBJ_PANEL || nType == OBJ_TESTPART ||
         nType == OBJ_TESTPROBE;
}

// The range test leans on the order of the layer type constants: a type whose value falls between
// LAYER_TYPE_TOP and LAYER_TYPE_POWERGROUND counts as a net layer. Drill layers are named apart
// from the range.
BOOL IsNetLayerType(int nType) {
  return (nType >= LAYER_TYPE_TOP && nType <= LAYER_TYPE_POWERGROUND) ||
         nType == LAYER_TYPE_DRILL;
}

// The distance of a point from an arc's centre line when within h of it and on its sweep;
// -1 otherwise. Graphic and drilled arcs alike.
template <class TArc>
int ArcDistance(const POINT* pPt, TArc* pArc, double h) {
  POINT c;
  pArc->GetCenter(&c);
  const double r = pArc->GetRadius();
  // The bounding square is tested first, which spares the root and the angle for far points. The
  // subtraction runs in double, so coordinates at opposite ends of the 32-bit range do not
  // overflow.
  if (std::fabs(static_cast<double>(pPt->x) - c.x) > r + h ||
      std::fabs(static_cast<double>(pPt->y) - c.y) > r + h) {
    return -1;
  }
  // The offset counts on both sides of the centre line. With a radius of 5000 and h of 100, a
  // point 5060 from the centre gives 60 and one 4880 from it gives 120, a miss.
  const double fOff = std::fabs(r - IMath::CalDispDouble(pPt, &c));
  if (fOff > h) return -1;
  // A full circle skips the angle test, as each direction lies on it. The small tolerance takes in
  // a sweep that float rounding left just short of 360.
  if (std::fabs(pArc->GetSweepAngle()) < 360.0f - 1e-6f) {
    double fAngle = IMath::RecAngle(&c, pPt);
    // An angle of 360 is folded back to 0, so that IsAngleOnArc is asked about a value below 360.
    if (fAngle >= 360.0) fAngle -= 360.0;
    if (!pArc->IsAngleOnArc(static_cast<float>(fAngle))) return -1;
  }
  // The fraction is cut off, so an offset of 0.7 returns 0 and counts as an exact hit.
  return static_cast<int>(fOff);
}

}  // namespace

int CDrawBase::HitAperture(POINT* pPt, POINT center, int nDCode, IDCodeManager* pDCodes) {
  // The point is moved into the aperture's own frame, with the feature's centre as origin. The
  // differences are taken in double, since two 32-bit coordinates can lie further apart than a
  // LONG holds.
  POINT rel = {IMath::Long(static_cast<double>(pPt->x) - center.x),
               IMath::Long(static_cast<double>(pPt->y) - center.y)};
  return pDCodes->HitTest(&rel, nDCode);
}

int CDrawBase::PtInPad(POINT* pPt, IPad* pPad, IDCodeManager* pDCodes) {
  // A pad gets its shape from its D-code alone, so without a manager there is nothing to hit.
  if (pDCodes == nullptr) return -1;
  POINT c;
  pPad->GetCenter(&c);
  return HitAperture(pPt, c, pPad->GetDCode(), pDCodes);
}

int CDrawBase::PtInLine(POINT* pPt, ILine* pLine, IDCodeManager* pDCodes) {
  RECT rect;
  pLine->GetRectByDCode(&rect, pDCodes);
  if (pDCodes == nullptr) {
    // Without a manager the box gets QUERY_SLACK on each side. That is wider than the 500 limit
    // used below, so the box test cannot throw away a point that the distance test would take.
    rect = {rect.left - QUERY_SLACK, rect.top - QUERY_SLACK, rect.right + QUERY_SLACK,
            rect.bottom + QUERY_SLACK};
  }
  if (pPt->x < rect.left || pPt->x > rect.right || pPt->y < rect.top || pPt->y > rect.bottom) {
    return -1;
  }
  POINT a, b;
  pLine->GetBegin(&a);
  pLine->GetEnd(&b);
  // The segment distance is rounded first, so that it compares in whole board units.
  const LONG d = IMath::Long(IMath::PointLine(pPt, &a, &b));
  LONG w = 0;
  const BOOL bKnown = pDCodes != nullptr && pDCodes->GetDCodeInfo(pLine->GetDCode(), &w, nullptr,
                                                                  nullptr, nullptr, nullptr,
                                                                  nullptr);
  // The reported width is the full one, so half of it reaches to either side. A width of 300 gives
  // a limit of 150: distance 149 hits and 150 misses. When the D-code is not known the limit is
  // 500.
  const double fLimit = bKnown ? w / 2.0 : 500.0;
  return d < fLimit ? static_cast<int>(d) : -1;
}

int CDrawBase::PtInArc(POINT* pPt, IArc* pArc, IDCodeManager* pDCodes) {
  LONG w = 0;
  // An arc whose D-code is not known is hit within one unit of its centre line, far tighter than
  // the 500 that PtInLine allows.
  double h = 1.0;
  if (pDCodes != nullptr &&
      pDCodes->GetDCodeInfo(pArc->GetDCode(), &w, nullptr, nullptr, nullptr, nullptr, nullptr)) {
    h = w / 2.0;
  }
  return ArcDistance(pPt, pArc, h);
}

// The tests run from cheap to costly: bounding box, outline, border, then voids. A hit returns the
// fixed DISTANCE_INSIDE however deep the point lies, so a surface competes with other features by
// that constant and not by nearness.
int CDrawBase::PtInSurface(POINT* pPt, ISurface* pSurface) {
  const int n = pSurface->GetPointCount();
  if (n < 3) return -1;
  RECT r;
  pSurface->GetRectByDCode(&r, nullptr);
  if (pPt->x < r.left || pPt->x > r.right || pPt->y < r.top || pPt->y > r.bottom) return -1;
  const POINT* pPoints = pSurface->GetPoints();
  BOOL bIn = IMath::PtInPolygon(*pPt, pPoints, n);
  const int nWidth = pSurface->GetLineWidth();
  // A point outside the outline can still lie on the drawn border, half the line width from an
  // edge. The modulo joins the last point to the first and so closes the outline. Once the point
  // is known to be in, the loop does not run.
  for (int i = 0; !bIn && nWidth >= 1 && i < n; i++) {
    bIn = IMath::PointLine(pPt, &pPoints[i], &pPoints[(i + 1) % n]) < nWidth / 2.0;
  }
  if (!bIn) return -1;
  // Later voids lie over earlier ones: the last one holding the point decides.
  for (int i = pSurface->GetVoidCount() - 1; i >= 0; i--) {
    const int nVoid = pSurface->GetVoidPointCount(i);
    // A void with fewer than three points encloses no area and is passed over, as is one that does
    // not hold the point.
    if (nVoid < 3 || !IMath::PtInPolygon(*pPt, pSurface->GetVoidPoints(i), nVoid)) continue;
    // An island puts copper back inside a hole. If void 0 is a hole, void 1 an island in it and
    // both hold the point, void 1 is met first and the point hits; on the ring between them void 0
    // decides and it misses.
    return pSurface->IsVoidIsland(i) ? DISTANCE_INSIDE : -1;
  }
  return DISTANCE_INSIDE;
}

int CDrawBase::PtInText(POINT* pPt, IText* pText) {
  RECT r;
  pText->GetRect(&r, nullptr);
  // The whole bounding rectangle counts as the text, edges included. A hit is exact, so no later
  // candidate can replace it.
  return pPt->x >= r.left && pPt->x <= r.right && pPt->y >= r.top && pPt->y <= r.bottom ? 0 : -1;
}

// The type code decides which cast is valid, so each case must name the interface that belongs to
// its code. Types not listed here are misses, not errors.
int CDrawBase::PtInFeature(POINT* pPt, IFeature* pFeature, IDCodeManager* pDCodes) {
  switch (pFeature->GetTypeCode()) {
    case OBJ_PAD:
      return PtInPad(pPt, static_cast<IPad*>(pFeature), pDCodes);
    case OBJ_LINE:
      return PtInLine(pPt, static_cast<ILine*>(pFeature), pDCodes);
    case OBJ_ARC:
      return PtInArc(pPt, static_cast<IArc*>(pFeature), pDCodes);
    case OBJ_SURFACE:
      return PtInSurface(pPt, static_cast<ISurface*>(pFeature));
    case OBJ_TEXT:
      return PtInText(pPt, static_cast<IText*>(pFeature));
    default:
      return -1;
  }
}

int CDrawBase::PtInDrlHole(POINT* pPt, IDrlHole* pHole, IDrlLayer* pLayer) {
  RECT r;
  pHole->GetRectByLayer(&r, pLayer);
  POINT c;
  pHole->GetCenter(&c);
  // The width of the hole's rectangle on this layer is taken as its diameter: from -400 to 400 the
  // radius is 400. The comparison is strict, so a hole of no width cannot be hit, even at its
  // centre.
  return IMath::CalDispDouble(pPt, &c) < (static_cast<double>(r.right) - r.left) / 2.0 ? 0 : -1;
}

int CDrawBase::PtInDrlCircle(POINT* pPt, IDrlCircle* pCircle, IDrlLayer* pLayer) {
  RECT r;
  pCircle->GetRectByLayer(&r, pLayer);
  POINT c;
  pCircle->GetCenter(&c);
  const double fOuter = (static_cast<double>(r.right) - r.left) / 2.0;
  const double fTool = pLayer != nullptr ? pLayer->GetToolSize(pCircle->GetTool()) : 0.0;
  const double d = IMath::CalDispDouble(pPt, &c);
  // The hit area is the ring that the tool cuts, measured inwards from the outer edge. An outer
  // radius of 1000 with a tool of 200 takes distances from 800 to 1000. A tool wider than the
  // radius would make the inner bound negative, so it stops at 0 and the whole disc hits.
  return d >= std::max(0.0, fOuter - fTool) && d <= fOuter ? 0 : -1;
}

int CDrawBase::PtInDrlSlot(POINT* pPt, IDrlSlot* pSlot, IDrlLayer* pLayer) {
  POINT a, b;
  pSlot->GetBegin(&a);
  pSlot->GetEnd(&b);
  // Without a layer the tool size is not known and the half width is 0. No distance is below that,
  // so the slot is a miss.
  const double fHalf = pLayer != nullptr ? pLayer->GetToolSize(pSlot->GetTool()) / 2.0 : 0.0;
  const LONG d = IMath::Long(IMath::PointLine(pPt, &a, &b));
  return d < fHalf ? static_cast<int>(d) : -1;
}

int CDrawBase::PtInDrlArc(POINT* pPt, IDrlArc* pArc, IDrlLayer* pLayer) {
  // Without a layer the arc keeps a reach of one unit, so unlike a slot it can still be hit.
  const double fHalf = pLayer != nullptr ? pLayer->GetToolSize(pArc->GetTool()) / 2.0 : 1.0;
  return ArcDistance(pPt, pArc, fHalf);
}

// The layer supplies the tool sizes and may be null: the slot, circle and arc tests each fall back
// to a fixed size then.
int CDrawBase::PtInDrlFeature(POINT* pPt, IDrlFeature* pFeature, IDrlLayer* pLayer) {
  switch (pFeature->GetTypeCode()) {
    case OBJ_DRLHOLE:
      return PtInDrlHole(pPt, static_cast<IDrlHole*>(pFeature), pLayer);
    case OBJ_DRLCIRCLE:
      return PtInDrlCircle(pPt, static_cast<IDrlCircle*>(pFeature), pLayer);
    case OBJ_DRLSLOT:
      return PtInDrlSlot(pPt, static_cast<IDrlSlot*>(pFeature), pLayer);
    case OBJ_DRLARC:
      return PtInDrlArc(pPt, static_cast<IDrlArc*>(pFeature), pLayer);
    default:
      return -1;
  }
}

int CDrawBase::PtInObjOutline(POINT* pPt, IFeature* pObject) {
  ISurface* pOutline = nullptr;
  if (pObject->GetTypeCode() == OBJ_PART) pOutline = static_cast<IPart*>(pObject)->UpdateOutline();
  if (pObject->GetTypeCode() == OBJ_UNIT) pOutline = static_cast<IUnit*>(pObject)->GetOutline();
  // Types other than parts and units leave the outline null, and so does an object without one;
  // both end as a miss.
  return pOutline != nullptr ? PtInSurface(pPt, pOutline) : -1;
}

int CDrawBase::PtInComponent(POINT* pPt, IPart* pPart) {
  ISurface* pOutline = pPart->UpdateOutline();
  // PtInSurface rejects outlines of fewer than three points, so a part without a usable outline is
  // tested by its bounding rectangle instead. Otherwise it could not be picked at all.
  if (pOutline != nullptr && pOutline->GetPointCount() >= 3) return PtInSurface(pPt, pOutline);
  return PtInFeatureRect(pPt, pPart);
}

int CDrawBase::PtInFeatureRect(POINT* pPt, IFeature* pFeature) {
  RECT r;
  pFeature->GetRect(&r, nullptr);
  const BOOL bInside =
      pPt->x >= r.left && pPt->x <= r.right && pPt->y >= r.top && pPt->y <= r.bottom;
  // The same constant as a surface hit, so a component weighs the same whether its outline or its
  // rectangle was used.
  return bInside ? DISTANCE_INSIDE : -1;
}

BOOL CDrawBase::PtInLayer(ILayer* pLayer, IGraphicData* pData, POINT* pPt, PT_OBJ_INFO* pInfo) {
  // The index is recorded with a hit. It is -1 when there is no data or no layer list, and the
  // query still runs.
  const int nLayer = pData != nullptr && pData->GetLayerList() != nullptr
                         ? pData->GetLayerList()->IndexOf(pLayer)
                         : -1;
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    return QueryGraphicLayer(pLayer, nLayer, pPt, pInfo);
  }
  if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) return QueryDrlLayer(pLayer, nLayer, pPt, pInfo);
  if (pLayer->GetLayerKind() == LAYER_KIND_MILL) return QueryMillLayer(pLayer, nLayer, pPt, pInfo);
  if (pLayer->GetLayerKind() == LAYER_KIND_PANEL) {
    return QueryPanelLayer(pLayer, nLayer, pPt, pInfo);
  }
  if (pLayer->GetLayerKind() == LAYER_KIND_TEST) return QueryTestLayer(pLayer, nLayer, pPt, pInfo);
  return FALSE;
}

// Keeps the hit if it is nearer than the best so far. Equal distances lose, so the object tried
// first wins a tie, and callers choose their order by that.
BOOL CDrawBase::ConsiderHit(IFeature* pObject, int nDistance, int nLayer, PT_OBJ_INFO* pInfo) {
  if (nDistance < 0 || nDistance >= pInfo->nDistance) return FALSE;
  // The filter is asked last, about objects that would win. A refusal leaves the best hit
  // untouched, so the next candidate still has its chance.
  if (pInfo->pfnFilter != nullptr && !pInfo->pfnFilter(pObject, pInfo->pUserData)) return FALSE;
  pInfo->pObject = pObject;
  pInfo->nDistance = nDistance;
  pInfo->nLayer = nLayer;
  // The best hit so far may have come from a graphic layer and carry its sub-layer number, which
  // must not stay with the new object.
  pInfo->nSubLayer = -1;
  return TRUE;
}

int CDrawBase::PtInColorLine(POINT* pPt, IColorLine* pLine) {
  POINT a;
  POINT b;
  pLine->GetBegin(&a);
  pLine->GetEnd(&b);
  const LONG nReach = pLine->GetWidth() > 0 ? pLine->GetWidth() : BARE_LINE_REACH;
  const LONG d = IMath::Long(IMath::PointLine(pPt, &a, &b));
  return d < nReach ? d : -1;
}

BOOL CDrawBase::QueryDrlLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo) {
  auto* pDrl = static_cast<IDrlLayer*>(pLayer);
  BOOL bFound = FALSE;
  // The walk runs from the last feature to the first, so of two equally near ones the later
  // feature wins. It ends at distance 0, which cannot be bettered.
  for (int i = pDrl->GetFeatureCount() - 1; i >= 0 && pInfo->nDistance != 0; i--) {
    IDrlFeature* p = pDrl->GetFeature(i);
    if (p->IsDeleted() || !InBrowse(p->GetNet())) continue;
    if (ConsiderHit(p, PtInDrlFeature(pPt, p, pDrl), nLayer, pInfo)) bFound = TRUE;
  }
  return bFound;
}

BOOL CDrawBase::QueryPoint(IGraphicData* pData, POINT* pPt, BOOL bWorkLayerOnly,
                           PT_OBJ_INFO* pInfo) {
  // The search works on its own record. The caller's filter, user data and polarity flag are taken
  // over, but a distance left in pInfo from an earlier query has no effect.
  PT_OBJ_INFO best;
  best.pfnFilter = pInfo->pfnFilter;
  best.pUserData = pInfo->pUserData;
  best.bAllPolarity = pInfo->bAllPolarity;
  ILayerList* pList = pData->GetLayerList();
  const int nCurrent = pList->GetCurrentLayerIndex();
  if (nCurrent >= 0) PtInLayer(pList->GetLayer(nCurrent), pData, pPt, &best);
  if (!bWorkLayerOnly && best.nDistance != 0) {
    // Later layers win ties with earlier ones; the current layer wins them all.
    for (int i = pList->GetLayerCount() - 1; i >= 0 && best.nDistance != 0; i--) {
      ILayer* pLayer = pList->GetLayer(i);
      if (i == nCurrent || !pLayer->IsVisible() || pLayer->IsLocked()) continue;
      // The copy starts with the best distance so far, so the layer has to beat it to report a
      // hit. With 40 from the current layer, 40 elsewhere changes nothing while 39 takes over.
      PT_OBJ_INFO found = best;
      if (PtInLayer(pLayer, pData, pPt, &found) && found.nDistance < best.nDistance) best = found;
    }
  }
  // Step units are the last resort: their outlines cover large areas and would otherwise hide the
  // features that lie inside them.
  if (best.pObject == nullptr && Shared().nBrowseMode == 0 && !m_geo.bShowUnitGraphic) {
    BOOL bBoardShown = FALSE;
    for (int i = 0; i < pList->GetLayerCount() && !bBoardShown; i++) {
      ILayer* pLayer = pList->GetLayer(i);
      // A visible layer other than a document layer is enough for units to be pickable.
      bBoardShown = pLayer->IsVisible() && pLayer->GetLayerType() != LAYER_TYPE_DOCUMENT;
    }
    if (bBoardShown) QueryUnits(pList, pPt, &best);
  }
  // The result is written back on a miss too, so the caller finds a null object there and not an
  // old hit.
  pInfo->pObject = best.pObject;
  pInfo->nLayer = best.nLayer;
  pInfo->nSubLayer = best.nSubLayer;
  pInfo->nDistance = best.nDistance;
  return best.pObject != nullptr;
}

BOOL CDrawBase::QueryUnits(ILayerList* pList, POINT* pPt, PT_OBJ_INFO* pInfo) {
  for (int i = 0; i < pList->GetUnitCount(TRUE); i++) {
    IUnit* pUnit = pList->GetUnit(i);
    ISurface* pOutline = pUnit->GetOutline();
    if (pUnit->IsDeleted() || pOutline == nullptr) continue;
    const int d = PtInSurface(pPt, pOutline);
    if (d < 0) continue;
    // The first unit that holds the point and passes the filter wins; distances are not compared.
    // The layer number is left alone, and SelectAtPoint reads a negative one as an object without
    // a layer.
    if (pInfo->pfnFilter != nullptr && !pInfo->pfnFilter(pUnit, pInfo->pUserData)) continue;
    pInfo->pObject = pUnit;
    pInfo->nDistance = d;
    return TRUE;
  }
  return FALSE;
}

BOOL CDrawBase::QueryGraphicLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo) {
  auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
  // The view's switches and the layer's own must agree, and the kind must be editable as well,
  // before its features are tested.
  const BOOL bLines = m_geo.bLineVisible && pLayer->IsLinesVisible() && m_geo.bLineEditable;
  const BOOL bPads = m_geo.bPadVisible && pLayer->IsPadsVisible() && m_geo.bPadEditable;
  BOOL bFound = FALSE;
  for (int i = pPhysic->GetLogicLayerCount() - 1; i >= 0 && pInfo->nDistance != 0; i--) {
    ILogicLayer* pLogic = pPhysic->GetLogicLayer(i);
    // Sub-layers whose polarity is not 1 take part when the caller sets bAllPolarity.
    if (pLogic->GetPolarity() != 1 && !pInfo->bAllPolarity) continue;
    if (QueryLogicLayer(pPhysic, pLogic, pPt, bLines, bPads, pInfo)) {
      // QueryLogicLayer leaves both numbers alone. They are set when this sub-layer improved the
      // hit, so they stay in step with pObject.
      pInfo->nLayer = nLayer;
      pInfo->nSubLayer = i;
      bFound = TRUE;
    }
  }
  return bFound;
}

BOOL CDrawBase::QueryLogicLayer(IPhysicLayer* pLayer, ILogicLayer* pLogic, POINT* pPt,
                                BOOL bLines, BOOL bPads, PT_OBJ_INFO* pBest) {
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  BOOL bFound = FALSE;
  // This follows the rule of ConsiderHit, but leaves the layer numbers to the caller. Once the
  // distance is 0 the remaining calls return at once.
  auto consider = [&](IGraphicFeature* p) {
    if (pBest->nDistance == 0 || p->IsDeleted() || !InBrowse(p->GetNet())) return;
    const int d = PtInFeature(pPt, p, pDCodes);
    if (d < 0 || d >= pBest->nDistance) return;
    if (pBest->pfnFilter != nullptr && !pBest->pfnFilter(p, pBest->pUserData)) return;
    pBest->pObject = p;
    pBest->nDistance = d;
    bFound = TRUE;
  };
  std::vector<unsigned> near;
  // A feature can cover the point although its centre line is far off, so the probe reaches as far
  // as the largest aperture extends, plus the slack. With a largest extent of 2500 it reaches 3500
  // each way. A smaller probe would miss points near the edge of wide features.
  const double fReach = static_cast<double>(LargestApertureOf(pDCodes)) + QUERY_SLACK;
  const RECT probe = MovedRect({pPt->x, pPt->y, pPt->x, pPt->y}, 0, 0, fReach);
  const BOOL bIndexed = IndexOf(pLayer, pLogic)->Query(probe, near);
  // Each array from its last feature to its first.
  auto eachBack = [&](int nArray, int nCount, auto&& fn) {
    // When the index gives no answer, the array is walked in full, so the result does not depend
    // on the index.
    if (!bIndexed) {
      for (int i = nCount - 1; i >= 0; i--) fn(i);
      return;
    }
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
      // An entry packs the array number above ARRAY_SHIFT and the position below it: 0 for pads, 1
      // for lines, 2 for arcs. Reading backwards gives last to first as long as Query delivers
      // ascending entries.
      if (static_cast<int>(*it >> CFeatureIndex::ARRAY_SHIFT) == nArray) {
        fn(static_cast<int>(*it & CFeatureIndex::INDEX_MASK));
      }
    }
  };
  if (bLines) {
    eachBack(1, pLogic->GetLineCount(), [&](int i) { consider(pLogic->GetLine(i)); });
    eachBack(2, pLogic->GetArcCount(), [&](int i) { consider(pLogic->GetArc(i)); });
    // Surfaces and texts are not looked up in the index, so these arrays are walked in full.
    for (int i = pLogic->GetSurfaceCount() - 1; i >= 0; i--) consider(pLogic->GetSurface(i));
    for (int i = pLogic->GetTextCount() - 1; i >= 0; i--) consider(pLogic->GetText(i));
  }
  // Pads come after the lines, and a tie keeps the earlier hit, so a line feature beats a pad at
  // the same distance.
  if (bPads) eachBack(0, pLogic->GetPadCount(), [&](int i) { consider(pLogic->GetPad(i)); });
  return bFound;
}

LONG CDrawBase::LargestApertureOf(IDCodeManager* pDCodes) {
  if (pDCodes == nullptr) return 0;
  LONG nReach = 0;
  // D-codes start at 10. Numbers in the table without a definition are skipped.
  for (int d = 10; d < pDCodes->GetDCodeCount(); d++) {
    RECT extent;
    if (!pDCodes->GetDCodeInfo(d, nullptr, nullptr, nullptr, &extent, nullptr, nullptr)) continue;
    // Negated in 64 bits: an extent may reach the very end of the 32-bit range.
    const int64_t nFar = std::max({-static_cast<int64_t>(extent.left),
                                   -static_cast<int64_t>(extent.top),
                                   static_cast<int64_t>(extent.right),
                                   static_cast<int64_t>(extent.bottom)});
    // The lower bound keeps the largest reach so far, so the value can only grow. The upper bound
    // is the largest LONG: a left edge of -2147483648 negates to 2147483648, one too many, and
    // becomes 2147483647.
    nReach = static_cast<LONG>(std::clamp<int64_t>(nFar, nReach, 0x7FFFFFFF));
  }
  return nReach;
}

BOOL CDrawBase::SelectAtPoint(IGraphicData* pData, POINT pt, OBJ_FILTER pfnFilter,
                              void* pUserData, BOOL bWorkLayerOnly, BOOL bSameCode,
                              RECT* pDirty) {
  *pDirty = {0, 0, 0, 0};
  m_pSelectData = pData;
  m_select = SELECT_PARAMS();
  m_select.pfnFilter = pfnFilter;
  m_select.pUserData = pUserData;
  m_select.bCtrl = IsCtrlDown();
  if (Shared().bSingleKeySelect && !m_select.bCtrl) {
    RECT cleared;
    ClearSelection(pData, &cleared);
    AddDirty(pDirty, cleared);
  }
  PT_OBJ_INFO info;
  info.pfnFilter = pfnFilter;
  info.pUserData = pUserData;
  // On a miss the old selection may already have been cleared, so the result tells whether there
  // is something to redraw.
  if (!QueryPoint(pData, &pt, bWorkLayerOnly, &info)) return !IsZeroRect(*pDirty);
  IFeature* pObject = info.pObject;
  // A plain click for the same code selects its object in any case, as the group is selected along
  // with it. Otherwise the click toggles.
  const BOOL bSelect = bSameCode && !m_select.bCtrl ? TRUE : !pObject->IsSelected();
  pObject->SetSelected(bSelect);
  ILayerList* pList = pData->GetLayerList();
  // The states are saved before UpdateLayerSelection can alter the layer's flag, because
  // SelectionStatesChanged below needs the old ones to compare with.
  pList->SaveSelectionStates();
  // A step unit lies on no layer: there is no layer to mark and no code to share.
  ILayer* pLayer = info.nLayer >= 0 ? pList->GetLayer(info.nLayer) : nullptr;
  if (pLayer != nullptr) UpdateLayerSelection(pLayer);
  RECT r;
  pObject->GetRect(&r, pLayer);
  AddDirty(pDirty, r);
  if (bSameCode && pLayer != nullptr) SelectObjectAt(pObject, pLayer, pDirty);
  if (pList->SelectionStatesChanged()) pList->NotifyCallBacks(nullptr);
  return TRUE;
}

BOOL CDrawBase::SelectObjectAt(IFeature* pObject, ILayer* pLayer, RECT* pDirty) {
  // Graphic features share D-codes above 9, drill and mill features tools from 1.
  int nCode = -1;
  if (pObject->GetFeatureClass() == FEATURE_GRAPHIC) {
    const int nDCode = static_cast<IGraphicFeature*>(pObject)->GetDCode();
    // A D-code of 9 or less leaves the code at -1, and then no group is selected.
    if (nDCode > 9) nCode = nDCode;
  } else if (pObject->GetFeatureClass() == FEATURE_DRILL &&
             pLayer->GetLayerKind() == LAYER_KIND_DRILL) {
    // A side's fixture-region holes are found on the side layer but share no tools with it.
    const int nTool = static_cast<IDrlFeature*>(pObject)->GetTool();
    if (nTool > 0) nCode = nTool;
  } else if (pObject->GetFeatureClass() == FEATURE_MILL) {
    const int nTool = static_cast<IMillFeature*>(pObject)->GetTool();
    if (nTool > 0) nCode = nTool;
  }
  if (nCode < 0) return FALSE;
  m_select.nDCode = nCode;
  // With Ctrl off, SelectFeature passes over what is already selected. With it on, those features
  // would be toggled off.
  m_select.bCtrl = FALSE;
  return SelectLayer(pLayer, OP_DCODE, pDirty);
}

// This sets the parameters alone. Reading Ctrl, clearing the old selection and walking the layers
// are left to RunSelection.
BOOL CDrawBase::SelectInRect(IGraphicData* pData, RECT rect, OBJ_FILTER pfnFilter,
                             void* pUserData, BOOL bWorkLayerOnly, RECT* pDirty) {
  m_select = SELECT_PARAMS();
  m_select.pfnFilter = pfnFilter;
  m_select.pUserData = pUserData;
  m_select.rect = rect;
  return RunSelection(pData, OP_RECT, bWorkLayerOnly, pDirty);
}

BOOL CDrawBase::SelectNet(IGraphicData* pData, int nNet, OBJ_FILTER pfnFilter, void* pUserData,
                          BOOL bWorkLayerOnly, RECT* pDirty) {
  *pDirty = {0, 0, 0, 0};
  // Net -1 stands for no net. Returning here, before RunSelection, keeps the existing selection.
  if (nNet == -1) return FALSE;
  m_select = SELECT_PARAMS();
  m_select.pfnFilter = pfnFilter;
  m_select.pUserData = pUserData;
  m_select.nNet = nNet;
  return RunSelection(pData, OP_NET, bWorkLayerOnly, pDirty);
}

BOOL CDrawBase::SelectNetAtPoint(IGraphicData* pData, POINT pt, OBJ_FILTER pfnFilter,
                                 void* pUserData, BOOL bWorkLayerOnly, RECT* pDirty) {
  // The pick runs without the filter, which limits what gets selected and not what may name the
  // net.
  PT_OBJ_INFO info;
  int nNet = -1;
  if (QueryPoint(pData, &pt, bWorkLayerOnly, &info)) {
    // The feature class makes the casts valid. Other classes, like a miss, leave the net at -1,
    // and SelectNet then does nothing.
    const int nClass = info.pObject->GetFeatureClass();
    if (nClass == FEATURE_GRAPHIC) nNet = static_cast<IGraphicFeature*>(info.pObject)->GetNet();
    if (nClass == FEATURE_DRILL) nNet = static_cast<IDrlFeature*>(info.pObject)->GetNet();
  }
  return SelectNet(pData, nNet, pfnFilter, pUserData, bWorkLayerOnly, pDirty);
}

BOOL CDrawBase::SelectInPolygon(IGraphicData* pData, const POINT* pPts, int nCount,
                                OBJ_FILTER pfnFilter, void* pUserData, BOOL bWorkLayerOnly,
                                RECT* pDirty) {
  m_select = SELECT_PARAMS();
  m_select.pfnFilter = pfnFilter;
  m_select.pUserData = pUserData;
  // The points are not copied, so the caller's array must stay valid until the call returns.
  m_select.pPolygon = pPts;
  m_select.nPolygon = nCount;
  return RunSelection(pData, OP_POLYGON, bWorkLayerOnly, pDirty);
}

BOOL CDrawBase::SelectByDCode(IGraphicData* pData, int nDCode, OBJ_FILTER pfnFilter,
                              void* pUserData, RECT* pDirty) {
  m_select = SELECT_PARAMS();
  m_select.pfnFilter = pfnFilter;
  m_select.pUserData = pUserData;
  m_select.nDCode = nDCode;
  // The search keeps to the work layer, since layers hand out their own D-code managers and a
  // number can mean another aperture elsewhere. On a drill layer the number is compared with the
  // tool.
  return RunSelection(pData, OP_DCODE, TRUE, pDirty);
}

BOOL CDrawBase::GetSelectedFeatures(IGraphicData* pData, BOOL bWorkLayerOnly,
                                    CPtrArray* pFeatures, RECT* pExtent, int* pCount,
                                    CPtrArray* pLayers) {
  m_select = SELECT_PARAMS();
  m_select.pFeatures = pFeatures;
  m_select.pLayers = pLayers;
  // Features are appended to what the array already holds, so the count is a difference: 3 entries
  // before and 8 after make 5. The array must exist, while the layer array, extent and count may
  // be null.
  const INT_PTR nBefore = pFeatures->GetSize();
  RECT extent = {0, 0, 0, 0};
  RunSelection(pData, OP_COLLECT, bWorkLayerOnly, &extent);
  if (pExtent != nullptr) *pExtent = extent;
  const int nCount = static_cast<int>(pFeatures->GetSize() - nBefore);
  if (pCount != nullptr) *pCount = nCount;
  return nCount > 0;
}

BOOL CDrawBase::ClearSelection(IGraphicData* pData, RECT* pDirty) {
  *pDirty = {0, 0, 0, 0};
  m_pSelectData = pData;
  ILayerList* pList = pData->GetLayerList();
  // Step units lie on no layer, so the loop over the layers below would not reach them.
  for (int i = 0; i < pList->GetUnitCount(TRUE); i++) {
    IUnit* pUnit = pList->GetUnit(i);
    if (!pUnit->IsSelected()) continue;
    pUnit->SetSelected(FALSE);
    RECT r;
    pUnit->GetRect(&r, nullptr);
    AddDirty(pDirty, r);
  }
  m_select = SELECT_PARAMS();
  pList->SaveSelectionStates();
  for (int i = 0; i < pList->GetLayerCount(); i++) {
    ILayer* pLayer = pList->GetLayer(i);
    RECT r = {0, 0, 0, 0};
    // Visible and locked flags are not asked here: a selection on a layer hidden since then must
    // go as well.
    if (SelectLayer(pLayer, OP_CLEAR, &r)) AddDirty(pDirty, r);
    pLayer->SetHasSelection(FALSE);
  }
  if (pList->SelectionStatesChanged()) pList->NotifyCallBacks(nullptr);
  return !IsZeroRect(*pDirty);
}

BOOL CDrawBase::RunSelection(IGraphicData* pData, int nOperation, BOOL bWorkLayerOnly,
                             RECT* pDirty) {
  *pDirty = {0, 0, 0, 0};
  m_pSelectData = pData;
  // Net selection ignores Ctrl; the others toggle with it and replace the selection without.
  if (nOperation != OP_COLLECT) {
    m_select.bCtrl = nOperation == OP_NET ? FALSE : IsCtrlDown();
    if (Shared().bSingleKeySelect && !m_select.bCtrl) {
      // ClearSelection resets m_select and uses it for its own pass, so the parameters of this
      // operation are set aside and put back.
      const SELECT_PARAMS params = m_select;
      RECT cleared;
      ClearSelection(pData, &cleared);
      m_select = params;
      AddDirty(pDirty, cleared);
    }
  }
  ILayerList* pList = pData->GetLayerList();
  pList->SaveSelectionStates();
  for (int i = 0; i < pList->GetLayerCount(); i++) {
    ILayer* pLayer = pList->GetLayer(i);
    if (!pLayer->IsVisible()) continue;
    // A lock keeps out other layers, but not the current one.
    if (!pLayer->IsCurrent() && (bWorkLayerOnly || pLayer->IsLocked())) continue;
    if (nOperation == OP_NET && !IsNetLayerType(pLayer->GetLayerType())) continue;
    RECT r = {0, 0, 0, 0};
    if (!SelectLayer(pLayer, nOperation, &r)) continue;
    // Collecting changes no selection, so the layer flags need no update then.
    if (nOperation != OP_COLLECT) UpdateLayerSelection(pLayer);
    AddDirty(pDirty, r);
  }
  if (pList->SelectionStatesChanged()) pList->NotifyCallBacks(nullptr);
  return !IsZeroRect(*pDirty);
}

void CDrawBase::UpdateLayerSelection(ILayer* pLayer) { pLayer->UpdateHasSelection(); }

// Sends the operation to the handler for the layer's kind, the counterpart of PtInLayer. A kind
// without a handler reports that nothing changed.
BOOL CDrawBase::SelectLayer(ILayer* pLayer, int nOperation, RECT* pDirty) {
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    return SelectGraphicLayer(pLayer, nOperation, pDirty);
  }
  if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) return SelectDrlLayer(pLayer, nOperation, pDirty);
  if (pLayer->GetLayerKind() == LAYER_KIND_MILL) return SelectMillLayer(pLayer, nOperation, pDirty);
  if (pLayer->GetLayerKind() == LAYER_KIND_PANEL) {
    return SelectPanelLayer(pLayer, nOperation, pDirty);
  }
  if (pLayer->GetLayerKind() == LAYER_KIND_TEST) return SelectTestLayer(pLayer, nOperation, pDirty);
  return FALSE;
}

BOOL CDrawBase::SelectDrlLayer(ILayer* pLayer, int nOperation, RECT* pDirty) {
  auto* pDrl = static_cast<IDrlLayer*>(pLayer);
  BOOL bAny = FALSE;
  for (int i = 0; i < pDrl->GetFeatureCount(); i++) {
    IDrlFeature* p = pDrl->GetFeature(i);
    // The tool number is passed as the code, so OP_DCODE on a drill layer selects by tool.
    if (SelectFeature(p, p->GetNet(), p->GetTool(), pLayer, nOperation, pDirty)) bAny = TRUE;
  }
  return bAny;
}

BOOL CDrawBase::SelectGraphicLayer(ILayer* pLayer, int nOperation, RECT* pDirty) {
  auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
  const BOOL bClear = nOperation == OP_CLEAR;
  // Clearing ignores the switches. A feature selected earlier and hidden since would otherwise
  // stay selected out of sight.
  const BOOL bLines = bClear || (m_geo.bLineVisible && m_geo.bLineEditable &&
                                 pLayer->IsLinesVisible());
  const BOOL bPads = bClear || (m_geo.bPadVisible && m_geo.bPadEditable &&
                                pLayer->IsPadsVisible());
  BOOL bAny = FALSE;
  for (int k = 0; k < pPhysic->GetLogicLayerCount(); k++) {
    ILogicLayer* pLogic = pPhysic->GetLogicLayer(k);
    if (pLogic->GetPolarity() != 1 && !bClear) continue;
    auto visit = [&](IGraphicFeature* p) {
      if (SelectFeature(p, pLayer, nOperation, pDirty)) bAny = TRUE;
    };
    // A feature taken by a rectangle has a defining point in it, and so its geometry meets
    // it: the index gives the pads, lines and arcs that can pass.
    std::vector<unsigned> near;
    BOOL bIndexed = FALSE;
    if (nOperation == OP_RECT) {
      const RECT& r = m_select.rect;
      // The rectangle may have been drawn from any corner, so its sides are put in order for the
      // index. It grows by one unit so that features on the edge are offered; SelectFeature still
      // makes the exact test.
      const RECT area = MovedRect({std::min(r.left, r.right), std::min(r.top, r.bottom),
                                   std::max(r.left, r.right), std::max(r.top, r.bottom)},
                                  0, 0, 1);
      bIndexed = IndexOf(pPhysic, pLogic)->Query(area, near);
    }
    auto each = [&](unsigned nArray, int nCount, auto&& fn) {
      // With bIndexed false, as for each operation other than OP_RECT, the whole array has to be
      // visited.
      CFeatureIndex::ForEach(near, bIndexed, nArray, nCount, fn);
    };
    if (bLines) {
      each(1, pLogic->GetLineCount(), [&](int i) { visit(pLogic->GetLine(i)); });
      each(2, pLogic->GetArcCount(), [&](int i) { visit(pLogic->GetArc(i)); });
      for (int i = 0; i < pLogic->GetSurfaceCount(); i++) visit(pLogic->GetSurface(i));
    }
    if (bPads) {
      each(0, pLogic->GetPadCount(), [&](int i) { visit(pLogic->GetPad(i)); });
      for (int i = 0; i < pLogic->GetTextCount(); i++) visit(pLogic->GetText(i));
    }
  }
  return bAny;
}

BOOL CDrawBase::SelectFeature(IGraphicFeature* pFeature, ILayer* pLayer, int nOperation,
                              RECT* pDirty) {
  return SelectFeature(pFeature, pFeature->GetNet(), pFeature->GetDCode(), pLayer, nOperation,
                       pDirty);
}

// Applies one operation to one feature. It returns TRUE when the feature was changed or collected,
// and then its rectangle joins the dirty area.
BOOL CDrawBase::SelectFeature(IFeature* pFeature, int nNet, int nCode, ILayer* pLayer,
                              int nOperation, RECT* pDirty) {
  if (pFeature->IsDeleted()) return FALSE;
  // Clearing comes before the browse and filter tests, so features outside the current browse lose
  // their selection too.
  if (nOperation == OP_CLEAR) {
    if (!pFeature->IsSelected()) return FALSE;
    pFeature->SetSelected(FALSE);
  } else if (!HasNoNet(pFeature) && !InBrowse(nNet)) {
    // Components, panels, test parts and test probes have no net: they follow the browse as
    // their callers decide.
    return FALSE;
  } else if (nOperation == OP_COLLECT) {
    if (!pFeature->IsSelected()) return FALSE;
    m_select.pFeatures->Add(pFeature);
    // Feature and layer are added together, which lets the caller match the two arrays by
    // position.
    if (m_select.pLayers != nullptr) m_select.pLayers->Add(pLayer);
  } else {
    // Without Ctrl a selected feature would stay as it is, so it is passed over and not redrawn.
    if (pFeature->IsSelected() && !m_select.bCtrl) return FALSE;
    // The filter runs before the geometry test, so it is also asked about features that lie
    // outside the area.
    if (m_select.pfnFilter != nullptr && !m_select.pfnFilter(pFeature, m_select.pUserData)) {
      return FALSE;
    }
    BOOL bPass = FALSE;
    if (nOperation == OP_RECT) {
      bPass = pFeature->IsInRect(&m_select.rect, m_geo.bSelectTouch);
    } else if (nOperation == OP_NET) {
      bPass = nNet == m_select.nNet;
    } else if (nOperation == OP_POLYGON) {
      bPass = pFeature->IsInPolygon(m_select.pPolygon, m_select.nPolygon, m_geo.bSelectTouch);
    } else if (nOperation == OP_DCODE) {
      bPass = nCode == m_select.nDCode;
    }
    if (!bPass) return FALSE;
    // Without Ctrl this line is reached by unselected features alone, so it selects. With Ctrl
    // each passing feature is flipped.
    pFeature->SetSelected(m_select.bCtrl ? !pFeature->IsSelected() : TRUE);
  }
  RECT r;
  pFeature->GetRect(&r, pLayer);
  AddDirty(pDirty, r);
  return TRUE;
}
