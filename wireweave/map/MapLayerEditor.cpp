// The shared wiring-map services: work map, hit tests, redraws, tip clearing and chain edits.
#include "map/MapLayerEditor.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>

#include <algorithm>

#include "map/MapUndo.h"

namespace {

// Tolerances are in screen pixels and go through DPtoLP before use, so the reach of the mouse
// looks the same at each zoom while its board distance changes.
constexpr int kLinePixels = 3;
constexpr int kBendPixels = 5;
// The margin redrawn around a point whose tip was cleared: 50 mil.
constexpr LONG kTipMargin = 5000;

POINT PositionOf(IMapPt* pPt) {
  POINT pt = {0, 0};
  pPt->GetPosition(&pt);
  return pt;
}

RECT TipOf(IMapPt* pPt) {
  RECT rc = {0, 0, 0, 0};
  pPt->GetTipRect(&rc);
  return rc;
}

// A nail without a number can still show a tip when its formatted text is not empty, as with a
// custom tip.
bool HasTipText(IMapPt* pPt) {
  if (pPt->GetNumber() != -1) return true;
  CString sText;
  pPt->FormatTipText(&sText, -1);
  return !sText.IsEmpty();
}

// All four edges count as inside, unlike PtInRect, which leaves out the right and bottom ones. top
// must be the smaller y value.
bool InRect(const RECT& rc, const POINT& pt) {
  return pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom;
}

// The box of the two ends grown by the tolerance, and the distance to the segment strictly
// below it.
bool NearSegment(const POINT& a, const POINT& b, const POINT& pt, int nTolerance) {
  // The box turns away far points before the distance is worked out. For ends (0, 0) and (100, 0)
  // with tolerance 30 it reaches to x = 130, so a point at x = 131 fails here. Saturating sums
  // keep it from wrapping at the limits of the range.
  const RECT box = {SatSub(std::min(a.x, b.x), nTolerance), SatSub(std::min(a.y, b.y), nTolerance),
                    SatAdd(std::max(a.x, b.x), nTolerance), SatAdd(std::max(a.y, b.y), nTolerance)};
  if (!InRect(box, pt)) return false;
  return IMath::PointLine(&pt, &a, &b) < nTolerance;
}

// Such nails stay on the map when their last line goes; nails with neither owner nor target are
// deleted with it.
bool IsOwnedOrTargeted(IMapPt* pPt) {
  return pPt->GetOwner() != nullptr || pPt->GetTarget() != nullptr;
}

// RemoveMapLine asks this after marking the line deleted, so it relies on the ends no longer
// reporting a deleted line.
bool HasLine(IMapPt* pPt) {
  return pPt->GetMapLine(TRUE) != nullptr || pPt->GetMapLine(FALSE) != nullptr;
}

// The board point and the tolerance of a screen point under the view's zoom.
POINT ToBoard(IZoom* pZoom, CPoint point) {
  POINT pt = point;
  pZoom->DPtoLP(&pt);
  return pt;
}

// An empty other is ignored, but an empty rc keeps its position and is grown, so the flat box of a
// level line is not lost. Do not pass a zeroed rc as a neutral start: the result would stretch to
// the origin.
void UnionInto(RECT& rc, const RECT& other) {
  if (::IsRectEmpty(&other)) return;
  rc = {std::min(rc.left, other.left), std::min(rc.top, other.top), std::max(rc.right, other.right),
        std::max(rc.bottom, other.bottom)};
}

// The kind is checked before the static_cast, which has no run-time test of its own.
IMapManager* SideMap(ILayerList* pList, int nType) {
  const int nIndex = pList->FindLayerByType(nType);
  if (nIndex < 0) return nullptr;
  ILayer* pLayer = pList->GetLayer(nIndex);
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  return static_cast<IIctPhysicLayer*>(pLayer)->GetMapManager();
}

// Gives -1 both for a missing owner and for one that is not a graphic feature; the class test
// guards the static_cast.
int NetOf(IFeature* pOwner) {
  if (pOwner == nullptr || pOwner->GetFeatureClass() != FEATURE_GRAPHIC) return -1;
  return static_cast<IGraphicFeature*>(pOwner)->GetNet();
}

}  // namespace

// Top and bottom layers pass by type alone, whatever their kind, while a document layer must also
// be graphic. TRUE therefore does not by itself allow a cast to a physical layer.
BOOL IsMapLayer(ILayer* pLayer) {
  if (pLayer == nullptr) return FALSE;
  const int nType = pLayer->GetLayerType();
  if (nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM) return TRUE;
  return pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC && nType == LAYER_TYPE_DOCUMENT;
}

IMapManager* CMapLayerEditor::GetWorkMapManager(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return nullptr;
  const int nIndex = pList->GetCurrentLayerIndex();
  if (nIndex < 0) return nullptr;
  ILayer* pLayer = pList->GetLayer(nIndex);
  // Only graphic layers carry a map manager.
  if (!IsMapLayer(pLayer) || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  return static_cast<IIctPhysicLayer*>(pLayer)->GetMapManager();
}

// The point comes in pixels. The first matching line in list order wins, not the nearest, and
// lines the view hides cannot be hit.
IMapLine* CMapLayerEditor::HitMapLine(IMapManager* pMap, IZoom* pZoom, CPoint point, IDraw* pDraw) {
  const POINT pt = ToBoard(pZoom, point);
  const int nTolerance = pZoom->DPtoLP(kLinePixels);
  for (int i = 0; i < pMap->GetMapLineCount(); ++i) {
    IMapLine* pLine = pMap->GetMapLine(i);
    if (pLine->IsDeleted() || !pDraw->IsMapLineShown(pLine, FALSE, nullptr, nullptr)) continue;
    IMapPt* pFirst = pLine->GetEnd(TRUE);
    IMapPt* pSecond = pLine->GetEnd(FALSE);
    if (pFirst == nullptr || pSecond == nullptr) continue;
    if (NearSegment(PositionOf(pFirst), PositionOf(pSecond), pt, nTolerance)) return pLine;
  }
  return nullptr;
}

// Here the point is compared directly with symbol rectangles, so it must already be in board
// units. The main list is searched before the second one, which is searched only with bAssist; the
// unnamed int is ignored.
IMapPt* CMapLayerEditor::HitMapPt(IMapManager* pMap, IDraw* pDraw, CPoint point, int, BOOL bAssist) {
  auto hit = [&](IMapPt* pPt) {
    if (pPt->IsDeleted() || !pDraw->IsProbeShown(pPt, FALSE)) return false;
    RECT rc;
    pPt->GetSymbolRect(&rc);
    return InRect(rc, point);
  };
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    if (hit(pMap->GetMapPt(i))) return pMap->GetMapPt(i);
  }
  if (!bAssist) return nullptr;
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
    if (hit(pMap->GetMapPt2(i))) return pMap->GetMapPt2(i);
  }
  return nullptr;
}

// Takes a board point, as HitMapPt does. Nails of the main list need an owner or target and some
// tip text; those of the second list need a number, so a custom text alone does not make them hit.
IMapPt* CMapLayerEditor::HitTip(IMapManager* pMap, IDraw* pDraw, CPoint point, BOOL bAssist) {
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt->IsDeleted() || !pDraw->IsProbeShown(pPt, FALSE) || !IsOwnedOrTargeted(pPt) || !HasTipText(pPt)) continue;
    if (InRect(TipOf(pPt), point)) return pPt;
  }
  if (!bAssist) return nullptr;
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
    IMapPt* pPt = pMap->GetMapPt2(i);
    if (pPt->IsDeleted() || !pDraw->IsProbeShown(pPt, FALSE) || pPt->GetNumber() == -1) continue;
    if (InRect(TipOf(pPt), point)) return pPt;
  }
  return nullptr;
}

// Takes a point in pixels. A hit gives either bOnTip with nSegment at -1, or a segment of 1 or
// more with bOnTip FALSE. Each miss resets both, so a null result leaves -1 and FALSE. No drawing
// object is asked, so hidden nails can be hit too.
IMapPt* CMapLayerEditor::HitTipOrLeader(IMapManager* pMap, IZoom* pZoom, CPoint point, int& nSegment, BOOL& bOnTip) {
  const POINT pt = ToBoard(pZoom, point);
  const int nTolerance = pZoom->DPtoLP(kLinePixels);
  nSegment = -1;
  bOnTip = FALSE;
  auto hit = [&](IMapPt* pPt) {
    if (pPt->IsDeleted()) return false;
    nSegment = HitLeaderOf(pPt, nTolerance, pt, bOnTip);
    return nSegment != -1 || bOnTip;
  };
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    if (hit(pMap->GetMapPt(i))) return pMap->GetMapPt(i);
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
    if (hit(pMap->GetMapPt2(i))) return pMap->GetMapPt2(i);
  }
  return nullptr;
}

IMapPt* CMapLayerEditor::HitBendPoint(IMapManager* pMap, IZoom* pZoom, CPoint point, int& nVertex) {
  const POINT pt = ToBoard(pZoom, point);
  const int nTolerance = pZoom->DPtoLP(kBendPixels);
  nVertex = -1;
  auto hit = [&](IMapPt* pPt) {
    if (pPt->IsDeleted()) return false;
    // Each miss writes -1 again, so nVertex is a real vertex only when a nail is returned.
    nVertex = HitBendOf(pPt, nTolerance, pt);
    return nVertex != -1;
  };
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    if (hit(pMap->GetMapPt(i))) return pMap->GetMapPt(i);
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
    if (hit(pMap->GetMapPt2(i))) return pMap->GetMapPt2(i);
  }
  return nullptr;
}

int CMapLayerEditor::HitLeaderOf(IMapPt* pPt, int nTolerance, CPoint point, BOOL& bOnTip) {
  bOnTip = FALSE;
  const RECT rcTip = TipOf(pPt);
  if (!HasTipText(pPt) || ::IsRectEmpty(&rcTip)) return -1;
  // The tip wins over the leader: a point inside the tip's box is not tested against the segments,
  // even where one runs through it.
  if (InRect(rcTip, point)) {
    bOnTip = TRUE;
    return -1;
  }
  const int n = pPt->GetVertexCount();
  // Segment i joins vertices i - 1 and i, so a leader of three vertices can give 1 or 2.
  for (int i = 1; i < n; ++i) {
    POINT a;
    POINT b;
    pPt->GetVertex(&a, i - 1);
    pPt->GetVertex(&b, i);
    if (NearSegment(a, b, point, nTolerance)) return i;
  }
  return -1;
}

int CMapLayerEditor::HitBendOf(IMapPt* pPt, int nTolerance, CPoint point) {
  const RECT rcTip = TipOf(pPt);
  if (pPt->GetNumber() == -1 || ::IsRectEmpty(&rcTip)) return -1;
  const int n = pPt->GetVertexCount();
  // The first and last vertices are the ends of the leader, not bends. With four vertices only 1
  // and 2 are tried; with two there is nothing to hit.
  for (int i = 1; i < n - 1; ++i) {
    POINT v;
    pPt->GetVertex(&v, i);
    // Widened to 64 bits so that the difference of distant coordinates cannot overflow. The reach
    // is a square with its border included, not a circle.
    const int64_t dx = static_cast<int64_t>(v.x) - point.x;
    const int64_t dy = static_cast<int64_t>(v.y) - point.y;
    if (dx <= nTolerance && -dx <= nTolerance && dy <= nTolerance && -dy <= nTolerance) return i;
  }
  return -1;
}

void CMapLayerEditor::RedrawMapLine(IGraphicWnd* pWnd, IMapManager*, IMapLine* pLine) {
  IMapPt* pFirst = pLine->GetEnd(TRUE);
  IMapPt* pSecond = pLine->GetEnd(FALSE);
  RECT rc = {0, 0, 0, 0};
  // With both ends the line's box is grown by the two symbols. With a single end that nail's
  // symbol is the whole area, and with none nothing is repainted.
  bool bHave = pFirst != nullptr && pSecond != nullptr;
  if (bHave) pLine->GetRect(&rc);
  for (IMapPt* pEnd : {pFirst, pSecond}) {
    if (pEnd == nullptr) continue;
    RECT rcSymbol;
    pEnd->GetSymbolRect(&rcSymbol);
    if (!bHave) {
      rc = rcSymbol;
      bHave = true;
      continue;
    }
    UnionInto(rc, rcSymbol);
  }
  if (bHave) pWnd->Invalidate(&rc, TRUE);
}

BOOL CMapLayerEditor::ClearTip(IMapPt* pPt, CMapUndo* pUndo, IGraphicWnd* pWnd) {
  // The old rectangle is fetched before it is emptied, since both the test and the repaint need
  // it. Likewise the tip has to be saved before SetTipRect.
  RECT rcOld = TipOf(pPt);
  if (::IsRectEmpty(&rcOld)) return FALSE;
  if (pUndo != nullptr) pUndo->SaveTip(pPt);
  const RECT rcEmpty = {0, 0, 0, 0};
  pPt->SetTipRect(&rcEmpty);
  if (pWnd != nullptr) {
    const POINT pt = PositionOf(pPt);
    // Adds a square about the nail to the old tip: for a nail at (20000, 10000) it spans x 15000
    // to 25000 and y 5000 to 15000.
    UnionInto(rcOld, RECT{SatSub(pt.x, kTipMargin), SatSub(pt.y, kTipMargin), SatAdd(pt.x, kTipMargin),
                          SatAdd(pt.y, kTipMargin)});
    pWnd->Invalidate(&rcOld, TRUE);
  }
  return TRUE;
}

// Clears the nail's own tip and, with bGroup and an owner, the tips and numbers of the matching
// second-list nails. The result speaks only for pPt, whose own number is left as it is.
BOOL CMapLayerEditor::ClearTipGroup(IMapManager* pMap, IMapPt* pPt, CMapUndo* pUndo, IGraphicWnd* pWnd, BOOL bGroup) {
  const BOOL bCleared = ClearTip(pPt, pUndo, pWnd);
  IFeature* pOwner = pPt->GetOwner();
  if (!bGroup || pOwner == nullptr) return bCleared;
  CArray<IMapPt*, IMapPt*> assists;
  FindAssistPts(pMap, NetOf(pOwner), pPt->GetIndex(), assists);
  for (INT_PTR i = 0; i < assists.GetSize(); ++i) {
    ClearTip(assists[i], pUndo, pWnd);
    assists[i]->SetNumber(-1);
  }
  return bCleared;
}

// Appends to the array and returns its full size, including what the caller had in it. The net
// decides when there is one; the index is compared only when nNet is -1. With both at -1 nothing
// is looked for, as -1 would match nails that have neither.
int CMapLayerEditor::FindAssistPts(IMapManager* pMap, int nNet, int nIndex, CArray<IMapPt*, IMapPt*>& points) {
  if (nNet == -1 && nIndex == -1) return static_cast<int>(points.GetSize());
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
    IMapPt* pPt = pMap->GetMapPt2(i);
    const bool bMatch = nNet != -1 ? NetOf(pPt->GetOwner()) == nNet : pPt->GetIndex() == nIndex;
    if (bMatch) points.Add(pPt);
  }
  return static_cast<int>(points.GetSize());
}

int CMapLayerEditor::FindAssistPtsOnSides(ILayerList* pList, int nNet, int nIndex, CArray<IMapPt*, IMapPt*>& points) {
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    // Both sides add to the same array, so the returned size covers top and bottom together.
    if (IMapManager* pMap = SideMap(pList, nType)) FindAssistPts(pMap, nNet, nIndex, points);
  }
  return static_cast<int>(points.GetSize());
}

void CMapLayerEditor::RemoveMapLine(IMapLine* pLine, IGraphicWnd* pWnd, IMapManager* pMap, CMapUndo* pUndo) {
  if (pWnd != nullptr) RedrawMapLine(pWnd, pMap, pLine);
  if (pUndo != nullptr) pUndo->AddMapLine(pLine);
  pLine->SetDeleted(TRUE);
  for (IMapPt* pEnd : {pLine->GetEnd(FALSE), pLine->GetEnd(TRUE)}) {
    // An end still held by another line is left alone. In a chain A-B-C, removing A-B treats only
    // A, because B still has its line to C.
    if (pEnd == nullptr || HasLine(pEnd)) continue;
    if (IsOwnedOrTargeted(pEnd)) {
      // An owned or targeted nail stays on the map and loses only its tip, along with the tips and
      // numbers of its group.
      ClearTipGroup(pMap, pEnd, pUndo, pWnd, TRUE);
      continue;
    }
    pEnd->SetDeleted(TRUE);
    if (pUndo != nullptr) pUndo->AddMapPt(pEnd);
  }
}

// Takes one nail out and closes the gap: removing B from A-B-C deletes both lines and adds a new
// line A-C. All of these go into the same undo record.
void CMapLayerEditor::RemoveFromChain(IFunctionModuleInfo* pInfo, IMapPt* pPt, IGraphicWnd* pWnd, IMapManager* pMap,
                                      CMapUndo* pUndo) {
  IMapPt* neighbours[2] = {nullptr, nullptr};
  const BOOL places[2] = {TRUE, FALSE};
  for (int i = 0; i < 2; ++i) {
    IMapLine* pLine = pPt->GetMapLine(places[i]);
    if (pLine == nullptr) continue;
    if (pWnd != nullptr) RedrawMapLine(pWnd, pMap, pLine);
    // The neighbour is read while the line is still live, because the new line needs it after both
    // old ones are deleted.
    neighbours[i] = pLine->GetOtherEnd(pPt);
    pLine->SetDeleted(TRUE);
    if (pUndo != nullptr) pUndo->AddMapLine(pLine);
  }
  ICreateGraphicObj* pFactory = pInfo != nullptr ? pInfo->GetCreateGraphicObj() : nullptr;
  // A nail at the end of a chain has one neighbour at most, so nothing is joined. Without pInfo
  // there is no factory, and the chain stays split in two.
  if (neighbours[0] != nullptr && neighbours[1] != nullptr && pFactory != nullptr) {
    IMapLine* pJoin = pFactory->CreateMapLine();
    if (pJoin != nullptr) {
      pJoin->SetEnds(neighbours[0], neighbours[1]);
      pMap->AddMapLine(pJoin);
      if (pUndo != nullptr) pUndo->AddMapLine(pJoin);
      if (pWnd != nullptr) RedrawMapLine(pWnd, pMap, pJoin);
    }
  }
  // The same rule as in RemoveMapLine: a nail with an owner or target stays without its tip, a
  // free one is deleted and recorded.
  if (IsOwnedOrTargeted(pPt)) {
    ClearTipGroup(pMap, pPt, pUndo, pWnd, TRUE);
    return;
  }
  pPt->SetDeleted(TRUE);
  if (pUndo != nullptr) pUndo->AddMapPt(pPt);
}
