// The surface vertex editor.
#include "draw/AddToolSupport.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_ModifySurface.h>
#include <strakel/UndoModifyFeature.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Moves, inserts and deletes vertices of surfaces and mill polygons. In kModify the first click
// runs Pick, which stores the neighbours in m_ptPrev and m_ptNext, and later clicks run Place; a
// set m_ptPrev marks an edit in progress. In kDelete a click removes one vertex, and TrackRectDone
// removes those inside a rectangle after a question. Each change is framed by PreEdit, which puts
// the feature into the record m_pUndo, and OnEdit, which clears outdated tool paths. The record
// must exist before PreEdit runs, and CommitRecord then hands it over or drops it.
constexpr int kModify = 0;
constexpr int kDelete = 1;
constexpr int kHitVertex = 0;
constexpr int kHitEdge = 1;
// Measured in screen pixels; Pick converts it to board units, so the reach of a click looks the
// same at each zoom.
constexpr int kPickPixels = 5;
// An outline or void with fewer points encloses no area, so outlines stop shrinking here and voids
// are removed instead.
constexpr int kMinOutline = 3;

// Gives null for a null feature or another type, so the accessors further down can try both casts
// in turn.
ISurface* AsSurface(IFeature* p) {
  return p != nullptr && p->GetTypeCode() == OBJ_SURFACE ? static_cast<ISurface*>(p) : nullptr;
}
IMillPoly* AsMillPoly(IFeature* p) {
  return p != nullptr && p->GetTypeCode() == OBJ_MILLPOLY ? static_cast<IMillPoly*>(p) : nullptr;
}

/// Removes the points inside the rectangle, the last ones first, while more than nKeep remain;
/// returns how many went. One pass, whatever the count.
int RemoveInside(std::vector<POINT>& points, const CRect& rect, size_t nKeep) {
  if (points.size() <= nKeep) return 0;
  size_t nBudget = points.size() - nKeep;
  std::vector<bool> drop(points.size(), false);
  int nRemoved = 0;
  // Running backwards spends the budget on the highest indices. With five points, all inside, and
  // nKeep 3, the budget is 2: indices 4 and 3 go, 0 to 2 stay.
  for (size_t i = points.size(); i-- > 0 && nBudget > 0;) {
    if (!rect.PtInRect(points[i])) continue;
    drop[i] = true;
    --nBudget;
    ++nRemoved;
  }
  size_t nKept = 0;
  // Moves the survivors forward in place, which keeps their order and so the shape of the polygon.
  for (size_t i = 0; i < points.size(); ++i)
    if (!drop[i]) points[nKept++] = points[i];
  points.resize(nKept);
  return nRemoved;
}

// Has to use the same PtInRect test as RemoveInside, or the number in the question would differ
// from what is removed. Points on the right or bottom edge count as outside.
int CountInside(const POINT* pPoints, int nCount, const CRect& rect) {
  int n = 0;
  for (int i = 0; i < nCount; ++i) n += rect.PtInRect(pPoints[i]) ? 1 : 0;
  return n;
}

}  // namespace

CFunctionE_ModifySurface::CFunctionE_ModifySurface(int nMode) : m_nMode(nMode) {
  m_bSnap = nMode == kModify;
  m_bGrid = TRUE;
}

CFunctionE_ModifySurface::~CFunctionE_ModifySurface() {
  ResetFeature();
}

void CFunctionE_ModifySurface::ResetFeature() {
  m_pFeature.Reset();
  m_pLayer.Reset();
}

// Takes shared references, so that the picked feature and its layer stay held between the clicks
// until ResetFeature.
void CFunctionE_ModifySurface::HoldFeature(IFeature* pFeature, ILayer* pLayer) {
  m_pFeature = CQvRef<IFeature>::Share(pFeature);
  m_pLayer = CQvRef<ILayer>::Share(pLayer);
}

int CFunctionE_ModifySurface::GetCommandStr(CString& sText) {
  sText = StrakelString(m_nMode == kDelete ? IDS_DELETE_NODE : IDS_MOVE_NODE) + ":" + StrakelString(IDS_NODE_SNAP_KEYS);
  return 1;
}

int CFunctionE_ModifySurface::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  if (nChar != ' ') return 0;
  DrawMove(pInfo, pDC);
  m_nSnapMode = (m_nSnapMode + 1) % 4;
  DrawMove(pInfo, pDC);
  return 1;
}

int CFunctionE_ModifySurface::HasContent() {
  return CFunctionE_ZoomArea::HasContent() || !IsUnset(m_ptPrev) ? 1 : 0;
}

// Reports 1 if an edit was in progress, and otherwise whatever the base class reported.
int CFunctionE_ModifySurface::ResetContent(IFunctionModuleInfo* pInfo) {
  const int nBase = CFunctionE_ZoomArea::ResetContent(pInfo);
  ResetFeature();
  if (IsUnset(m_ptPrev)) return nBase;
  m_ptPrev = {kUnset, kUnset};
  return 1;
}

// Mode 1 aligns with the previous vertex, 2 with the next and 3 with both; 0 takes the cursor as
// it is. The preview, the status text and Place all call this, so the point written is the point
// shown.
CPoint CFunctionE_ModifySurface::ModifySurface_GetHVPoint() {
  CPoint prev(m_ptPrev);
  CPoint next(m_ptNext);
  switch (m_nSnapMode) {
    case 1: return GetHVPoint(prev, nullptr);
    case 2: return GetHVPoint(next, nullptr);
    case 3: return GetHVPoint(prev, &next);
    default: return CPoint(m_ptCur);
  }
}

void CFunctionE_ModifySurface::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CFunctionE_ZoomArea::DrawMove(pInfo, pDC);
  if (IsUnset(m_ptCur) || IsUnset(m_ptPrev)) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  pDC->MoveTo(ToDevice(pZoom, m_ptPrev));
  pDC->LineTo(ToDevice(pZoom, ModifySurface_GetHVPoint()));
  pDC->LineTo(ToDevice(pZoom, m_ptNext));
}

void CFunctionE_ModifySurface::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CFunctionE_ZoomArea::Moving(pInfo, pt);
  if (IsUnset(m_ptPrev) || IsUnset(m_ptCur)) return;
  const POINT p = ModifySurface_GetHVPoint();
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  auto length = [&](POINT other) {
    return pUnitInfo->ValueToString(IMath::CalDisp(&p, &other), kCurrentUnit, kCurrentUnit, FALSE, FALSE);
  };
  CString sText;
  sText.Format("%s,%s", length(m_ptPrev).GetString(), length(m_ptNext).GetString());
  pInfo->GetGraphicWnd()->SetStatusText(sText);
}

void CFunctionE_ModifySurface::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  m_pFactory = pInfo->GetCreateGraphicObj();
  // In this select mode the click belongs to the base class. No record is opened, because
  // TrackRectDone creates its own once the user has agreed.
  if (m_nMode == kDelete && pInfo->GetGraphicWnd()->GetSelectMode() == 1) {
    CFunctionE_ZoomArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  CString sDescription = StrakelString(m_nMode == kDelete ? IDS_DELETE_NODE : IDS_MOVE_NODE);
  // Created before it is known whether the click changes anything; CommitRecord discards it if no
  // feature was pushed.
  m_pUndo = new CUndoModifyFeature(sDescription);
  DrawMove(pInfo, pDC);
  // Place applies only to a running edit in kModify; other clicks look for something to pick.
  const bool bChanged = m_nMode == kModify && !IsUnset(m_ptPrev) ? Place() : Pick(pInfo, pt);
  DrawMove(pInfo, pDC);
  CommitRecord(pInfo);
  if (bChanged) pInfo->GetGraphicWnd()->Invalidate(nullptr, FALSE);
}

void CFunctionE_ModifySurface::CommitRecord(IFunctionModuleInfo* pInfo) {
  // Clearing the member first keeps a later PreEdit from writing into a record that is already
  // handed over. The local reference releases the record on the early return.
  CQvRef<CUndoModifyFeature> pRecord(std::exchange(m_pUndo, nullptr));
  if (pRecord->GetFeatureCount() == 0 || pInfo->GetUndoWnd() == nullptr) return;
  // Detach gives the reference up to the undo window, so the local one no longer releases it.
  pInfo->GetUndoWnd()->Add(pRecord.Detach());
  pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
}

bool CFunctionE_ModifySurface::Place() {
  if (!m_pFeature) return false;
  const int n = GetVertexCount(m_pFeature.Get());
  const POINT* pPoints = GetVertexPoses(m_pFeature.Get());
  // Works on a copy, since an insertion needs room for one more point and the feature's own array
  // is only replaced through SetVertexPoses.
  std::vector<POINT> points(pPoints, pPoints + n);
  const POINT p = ModifySurface_GetHVPoint();
  if (m_bMovingExisting) {
    if (m_nIndex < 0 || m_nIndex >= n) return false;
    points[static_cast<size_t>(m_nIndex)] = p;
    // A picked vertex is moved once; the clicks that follow insert new ones behind it. After
    // moving vertex 2, the next click inserts at index 3 and the one after that at 4.
    m_bMovingExisting = 0;
  } else {
    // Position n is allowed and appends. A hit on the closing edge of a four-point outline gives
    // index 3, so the new point goes to position 4.
    const int nAfter = std::clamp(m_nIndex + 1, 0, n);
    points.insert(points.begin() + nAfter, p);
    m_nIndex = nAfter;
  }
  PreEdit(m_pFeature.Get(), m_pLayer.Get());
  SetVertexPoses(m_pFeature.Get(), points.data(), static_cast<int>(points.size()), m_pLayer.Get());
  OnEdit(m_pFeature.Get(), m_pLayer.Get());
  // The placed point becomes the previous neighbour, which keeps the edit running for the next
  // click, while m_ptNext stays the same.
  m_ptPrev = p;
  return true;
}

bool CFunctionE_ModifySurface::Pick(IFunctionModuleInfo* pInfo, CPoint pt) {
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  POINT ptBoard = pt;
  pZoom->DPtoLP(&ptBoard);
  ResetFeature();
  const LONG nTolerance = pZoom->DPtoLP(kPickPixels);
  int nKind = 0, nIndex = 0;
  ILayer* pLayer = nullptr;
  // Edges are offered only in kModify, where a click on one inserts a point; deleting needs a
  // vertex.
  IFeature* pFeature = PtInFeature(pInfo, ptBoard, nTolerance, m_nMode == kModify, nKind, nIndex, pLayer);
  if (pFeature == nullptr) return false;
  const int n = GetVertexCount(pFeature);
  const POINT* pPoints = GetVertexPoses(pFeature);
  if (m_nMode == kDelete) {
    if (n <= kMinOutline) return false;
    std::vector<POINT> points(pPoints, pPoints + n);
    points.erase(points.begin() + nIndex);
    PreEdit(pFeature, pLayer);
    SetVertexPoses(pFeature, points.data(), n - 1, pLayer);
    OnEdit(pFeature, pLayer);
    return true;
  }
  // The indices wrap around the closed outline. For vertex 0 of four, the neighbours are 3 and 1;
  // for the closing edge, index 3, they are 3 and 0.
  m_ptPrev = nKind == kHitEdge ? pPoints[nIndex] : pPoints[(nIndex + n - 1) % n];
  m_ptNext = pPoints[(nIndex + 1) % n];
  m_nIndex = nIndex;
  m_bMovingExisting = nKind == kHitVertex ? 1 : 0;
  HoldFeature(pFeature, pLayer);
  return true;
}

void CFunctionE_ModifySurface::TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) {
  if (m_nMode != kDelete) return;
  // A dry run that changes nothing and only supplies the number for the question; the same call
  // with TRUE does the work.
  const int nCount = DeleteNodesInRect(pInfo, rect, FALSE);
  if (nCount == 0) return;
  CString sQuestion;
  sQuestion.Format(StrakelString(IDS_DELETE_NODES_QUESTION), nCount);
  if (AfxMessageBox(sQuestion, MB_YESNO) != IDYES) return;
  // Must be set before the second pass, because PreEdit records nothing while m_pUndo is null.
  m_pUndo = new CUndoModifyFeature(StrakelString(IDS_DELETE_NODE));
  DeleteNodesInRect(pInfo, rect, TRUE);
  CommitRecord(pInfo);
  pInfo->GetGraphicWnd()->Invalidate(nullptr, FALSE);
}

BOOL CFunctionE_ModifySurface::PtInPoly(POINT pt, const POINT* pPoints, int nCount, LONG nTolerance, BOOL bEdges,
                                        int& nKind, int& nIndex) {
  // Vertices come first, since a point close to a vertex is also close to the edges that meet
  // there. nKind is written only on a hit, while nIndex is -1 after a miss.
  nIndex = PtInPolyNode(pt, pPoints, nCount, nTolerance);
  if (nIndex >= 0) {
    nKind = kHitVertex;
    return TRUE;
  }
  if (!bEdges) return FALSE;
  nIndex = PtInPolyEdge(pt, pPoints, nCount, nTolerance);
  if (nIndex < 0) return FALSE;
  nKind = kHitEdge;
  return TRUE;
}

// Tests a square around each vertex and returns the first match, so the lowest index wins where
// squares overlap; -1 means none.
int CFunctionE_ModifySurface::PtInPolyNode(POINT pt, const POINT* pPoints, int nCount, LONG nTolerance) {
  for (int i = 0; i < nCount; ++i) {
    const CRect square(pPoints[i].x - nTolerance, pPoints[i].y - nTolerance, pPoints[i].x + nTolerance,
                       pPoints[i].y + nTolerance);
    if (square.PtInRect(pt)) return i;
  }
  return -1;
}

// Edge i runs from point i to point i + 1. The closing edge from the last point to the first is
// tested last and reported as nCount - 1, which Pick and Place rely on when they wrap or append.
int CFunctionE_ModifySurface::PtInPolyEdge(POINT pt, const POINT* pPoints, int nCount, LONG nTolerance) {
  for (int i = 0; i + 1 < nCount; ++i)
    if (IMath::PointLine(&pt, &pPoints[i], &pPoints[i + 1]) < nTolerance) return i;
  if (nCount > 0 && IMath::PointLine(&pt, &pPoints[nCount - 1], &pPoints[0]) < nTolerance) return nCount - 1;
  return -1;
}

// Calls f for the polygons of a layer that may be edited and stops at the first for which it
// returns true, returning that polygon. Deleted features are passed over, and so are logic layers
// with polarity 0. A layer of another kind, or no hit, gives null.
template <class F>
IFeature* CFunctionE_ModifySurface::ForEachPolygon(ILayer* pLayer, F f) {
  switch (addtool::KindOf(pLayer)) {
    case LAYER_KIND_GRAPHIC: {
      auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
      for (int i = 0; i < pPhysic->GetLogicLayerCount(); ++i) {
        ILogicLayer* pLogic = pPhysic->GetLogicLayer(i);
        if (pLogic->GetPolarity() == 0) continue;
        for (int j = 0; j < pLogic->GetSurfaceCount(); ++j) {
          ISurface* pSurface = pLogic->GetSurface(j);
          if (!pSurface->IsDeleted() && f(pSurface)) return pSurface;
        }
      }
      return nullptr;
    }
    case LAYER_KIND_MILL: {
      auto* pMill = static_cast<IMillLayer*>(pLayer);
      CArray<int, int> aZ, aValues;
      CByteArray aFlags, aSecond;
      pMill->GetZTable(aZ, aFlags, aSecond, aValues);
      for (int i = 0; i < pMill->GetFeatureCount(); ++i) {
        IMillFeature* pFeature = pMill->GetFeature(i);
        if (pFeature->IsDeleted() || AsMillPoly(pFeature) == nullptr) continue;
        const int nLevel = ICorekit::FindInSortArray(aZ, pFeature->GetZ());
        // Polygons on a level whose flag is 0 are passed over; one whose Z is not found in the
        // table is still offered.
        if (nLevel >= 0 && nLevel < aFlags.GetSize() && aFlags[nLevel] == 0) continue;
        if (f(pFeature)) return pFeature;
      }
      return nullptr;
    }
    default: return nullptr;
  }
}

IFeature* CFunctionE_ModifySurface::PtInFeature(ILayer* pLayer, POINT pt, LONG nTolerance, BOOL bEdges, int& nKind,
                                                int& nIndex) {
  return ForEachPolygon(pLayer, [&](IFeature* pFeature) {
    return PtInPoly(pt, GetVertexPoses(pFeature), GetVertexCount(pFeature), nTolerance, bEdges, nKind, nIndex) != 0;
  });
}

// Searches the current layer first, without asking whether it is visible, and then the other
// visible ones in list order. On a hit pLayer is the layer of the returned feature, and after a
// full search without one it is null. With no current layer it keeps the caller's value, so
// callers should start it as null, as Pick does.
IFeature* CFunctionE_ModifySurface::PtInFeature(IFunctionModuleInfo* pInfo, POINT pt, LONG nTolerance, BOOL bEdges,
                                                int& nKind, int& nIndex, ILayer*& pLayer) {
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  const int nCurrent = pList->GetCurrentLayerIndex();
  if (nCurrent < 0) return nullptr;
  pLayer = pList->GetLayer(nCurrent);
  if (IFeature* pHit = PtInFeature(pLayer, pt, nTolerance, bEdges, nKind, nIndex)) return pHit;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    pLayer = pList->GetLayer(i);
    if (i == nCurrent || !pLayer->IsVisible()) continue;
    if (IFeature* pHit = PtInFeature(pLayer, pt, nTolerance, bEdges, nKind, nIndex)) return pHit;
  }
  pLayer = nullptr;
  return nullptr;
}

int CFunctionE_ModifySurface::DeleteNodesInRect(ILayer* pLayer, const CRect& rect, BOOL bDo) {
  int nCount = 0;
  ForEachPolygon(pLayer, [&](IFeature* pFeature) {
    nCount += DeleteNodesInRect_Feature(pFeature, pLayer, rect, bDo);
    // Returning false keeps the walk going, so all eligible polygons are visited.
    return false;
  });
  return nCount;
}

int CFunctionE_ModifySurface::DeleteNodesInRect(IFunctionModuleInfo* pInfo, const CRect& rect, BOOL bDo) {
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  int nCount = 0;
  for (int i = 0; i < pList->GetLayerCount(); ++i)
    if (pList->GetLayer(i)->IsVisible()) nCount += DeleteNodesInRect(pList->GetLayer(i), rect, bDo);
  return nCount;
}

int CFunctionE_ModifySurface::DeleteNodesInRect_Feature(IFeature* pFeature, ILayer* pLayer, const CRect& rect,
                                                        BOOL bDo) {
  const int n = GetVertexCount(pFeature);
  const POINT* pPoints = GetVertexPoses(pFeature);
  // Counts what RemoveInside will really take from the outline. With four of five vertices inside,
  // the minimum of 4 and 5 - 3 gives 2. The lower bound of 0 covers outlines that already have
  // fewer than three points.
  int nCount = std::max(0, std::min(CountInside(pPoints, n, rect), n - kMinOutline));
  const int nVoids = GetVoidCount(pFeature);
  for (int i = 0; i < nVoids; ++i)
    nCount += CountInside(GetVoidVertexPoses(pFeature, i), GetVoidVertexCount(pFeature, i), rect);
  if (!bDo || nCount == 0) return nCount;
  // Called once per feature, ahead of the first setter, so that the record receives it still
  // unchanged.
  PreEdit(pFeature, pLayer);
  std::vector<POINT> outline(pPoints, pPoints + n);
  if (RemoveInside(outline, rect, kMinOutline) > 0)
    SetVertexPoses(pFeature, outline.data(), static_cast<int>(outline.size()), pLayer);
  // Goes from the last void to the first, so that deleting one does not shift the indices still to
  // be visited.
  for (int i = nVoids; i-- > 0;) {
    const POINT* pVoid = GetVoidVertexPoses(pFeature, i);
    std::vector<POINT> points(pVoid, pVoid + GetVoidVertexCount(pFeature, i));
    // Nothing has to remain of a void, hence the 0. If two of its four points go, the two left are
    // too few and the void is removed whole.
    if (RemoveInside(points, rect, 0) == 0) continue;
    if (points.size() < kMinOutline) {
      DeleteVoid(pFeature, i, pLayer);
    } else {
      SetVoidVertexPoses(pFeature, points.data(), static_cast<int>(points.size()), i, pLayer);
    }
  }
  OnEdit(pFeature, pLayer);
  return nCount;
}

// The vertex accessors hide the two polygon types from the rest of the editor. Other types yield
// null here and a count of 0, so loops over them do nothing.
const POINT* CFunctionE_ModifySurface::GetVertexPoses(IFeature* pFeature) {
  if (ISurface* p = AsSurface(pFeature)) return p->GetPoints();
  if (IMillPoly* p = AsMillPoly(pFeature)) return p->GetPoints();
  return nullptr;
}

int CFunctionE_ModifySurface::GetVertexCount(IFeature* pFeature) {
  if (ISurface* p = AsSurface(pFeature)) return p->GetPointCount();
  if (IMillPoly* p = AsMillPoly(pFeature)) return p->GetPointCount();
  return 0;
}

void CFunctionE_ModifySurface::SetVertexPoses(IFeature* pFeature, const POINT* pPoints, int nCount, ILayer*) {
  if (ISurface* p = AsSurface(pFeature)) p->SetOutlinePoints(pPoints, nCount);
  if (IMillPoly* p = AsMillPoly(pFeature)) p->SetOutlinePoints(pPoints, nCount);
}

int CFunctionE_ModifySurface::GetVoidCount(IFeature* pFeature) {
  if (ISurface* p = AsSurface(pFeature)) return p->GetVoidCount();
  if (IMillPoly* p = AsMillPoly(pFeature)) return p->GetVoidCount();
  return 0;
}

const POINT* CFunctionE_ModifySurface::GetVoidVertexPoses(IFeature* pFeature, int nVoid) {
  if (ISurface* p = AsSurface(pFeature)) return p->GetVoidPoints(nVoid);
  if (IMillPoly* p = AsMillPoly(pFeature)) return p->GetVoidPoints(nVoid);
  return nullptr;
}

int CFunctionE_ModifySurface::GetVoidVertexCount(IFeature* pFeature, int nVoid) {
  if (ISurface* p = AsSurface(pFeature)) return p->GetVoidPointCount(nVoid);
  if (IMillPoly* p = AsMillPoly(pFeature)) return p->GetVoidPointCount(nVoid);
  return 0;
}

void CFunctionE_ModifySurface::DeleteVoid(IFeature* pFeature, int nVoid, ILayer*) {
  if (ISurface* p = AsSurface(pFeature)) p->RemoveVoid(nVoid);
  if (IMillPoly* p = AsMillPoly(pFeature)) p->RemoveVoid(nVoid);
}

void CFunctionE_ModifySurface::SetVoidVertexPoses(IFeature* pFeature, const POINT* pPoints, int nCount, int nVoid,
                                                  ILayer*) {
  if (ISurface* p = AsSurface(pFeature)) p->SetVoidPoints(nVoid, pPoints, nCount);
  if (IMillPoly* p = AsMillPoly(pFeature)) p->SetVoidPoints(nVoid, pPoints, nCount);
}

// Without an open record the edit still goes ahead but cannot be undone, so callers set m_pUndo
// first.
void CFunctionE_ModifySurface::PreEdit(IFeature* pFeature, ILayer*) {
  if (m_pUndo != nullptr) m_pUndo->PushFeature(pFeature);
}

// Has to follow each change of outline or voids. Only mill polygons carry tool paths, so surfaces
// return early.
void CFunctionE_ModifySurface::OnEdit(IFeature* pFeature, ILayer*) {
  IMillPoly* pPoly = AsMillPoly(pFeature);
  if (pPoly == nullptr) return;
  // The tool paths followed the old outline: none of it may survive the edit.
  if (pPoly->GetPathPointCount() != 0) pPoly->SetPath(nullptr, 0);
  if (pPoly->GetAccuratePathPointCount() != 0) pPoly->SetAccuratePath(nullptr, 0);
}
