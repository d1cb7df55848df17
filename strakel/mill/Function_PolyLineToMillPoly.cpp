// The command "PolyLineToMill": its run, the destination mill layer and the nesting of outlines.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <strakel/Function_DataInput.h>
#include <strakel/Function_PolyLineToMillPoly.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "boardcheck/BoxPairGrid.h"
#include "mill/PolyLineToMillDlg.h"
#include "res/StrakelResource.h"

namespace {

// Whether outline j lies in outline i: its rectangle within i's, its rectangle's corners and
// every vertex inside i.
bool LiesIn(const MILL_OUTLINE& outer, const CRect& rcOuter, const MILL_OUTLINE& inner, const CRect& rcInner) {
  // The cheap rectangle test comes first, so that most pairs never reach the polygon tests.
  if (IMath::RectInRect(&rcOuter, &rcInner) == 0) return false;
  const auto n = static_cast<int>(outer.GetSize());
  // This is stricter than vertex containment. With the outer triangle (0,0), (10,0), (0,10) and
  // the inner one (1,1), (8,1), (1,8), all inner vertices lie inside, but the rectangle corner
  // (8,8) does not, so the answer is false.
  if (IMath::RectInPolygon(rcInner, outer.GetData(), n) == 0) return false;
  for (INT_PTR k = 0; k < inner.GetSize(); ++k) {
    if (IMath::PtInPolygon(inner[k], outer.GetData(), n) == 0) return false;
  }
  return true;
}

// The vector owns its outlines through raw pointers. Clearing it after the deletes leaves no
// dangling pointer behind.
void FreeOutlines(std::vector<MILL_OUTLINE*>& outlines) {
  for (MILL_OUTLINE* p : outlines) delete p;
  outlines.clear();
}

}  // namespace

void CFunction_PolyLineToMillPoly::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(IDS_CONVERT_POLYLINE_BUSY);
}

// Asks for the settings, finds or makes the destination layer and then converts. Cancelling the
// dialog returns before anything on the board is touched.
void CFunction_PolyLineToMillPoly::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  CPolyLineToMillDlg dlg;
  dlg.m_pLayerList = pData->GetLayerList();
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  // The nesting choice lives in a member, so the next run on this object starts with the last
  // confirmed one. It is copied back only after OK.
  dlg.m_bContainedToVoid = m_bContainedToVoid;
  if (dlg.DoModal() != IDOK) return;
  m_bContainedToVoid = dlg.m_bContainedToVoid;
  bool bChanged = false;
  // Making a layer or a tool is not part of the undo record. bChanged carries that fact to
  // KeepChanges, so the board is marked modified even if no polygon results.
  IMillLayer* pDest = GetDestMillLayer(pInfo, dlg.m_nTarget == 0 ? TRUE : FALSE, dlg.m_sName, dlg.m_fThickness,
                                       dlg.m_nMillLayer, dlg.m_nTool, dlg.m_fToolSize, &bChanged);
  if (pDest == nullptr) return;
  DoConvert(pInfo, dlg.m_arrLayers, dlg.m_arrZ, dlg.m_nTool, pDest, bChanged);
}

// Returns the new or chosen mill layer with tool nTool looked up or set, or null when there is no
// usable layer. *pbChanged is only ever raised to true, so the caller must start it at false.
IMillLayer* CFunction_PolyLineToMillPoly::GetDestMillLayer(IFunctionModuleInfo* pInfo, BOOL bCreateNew,
                                                           const CString& sName, double fThickness, int nExistingLayer,
                                                           int nTool, double fToolSize, bool* pbChanged) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return nullptr;
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  // Dialog values are in the current display unit. Without unit information they are taken as
  // board units.
  const auto ToBoard = [pUnit](double f) {
    return pUnit != nullptr ? pUnit->ValueFromUnit(f, kCurrentUnit) : IMath::Long(f);
  };
  IMillLayer* pLayer = nullptr;
  if (bCreateNew) {
    pLayer = static_cast<IMillLayer*>(pList->CreateLayer(LAYER_KIND_MILL));
    if (pLayer == nullptr) return nullptr;
    pLayer->SetName(sName);
    const COLORREF crColor = CFunction_DataInput::RandColor();
    pLayer->SetLineColor(crColor);
    pLayer->SetPadColor(crColor);
    pLayer->SetThickness(ToBoard(fThickness));
    // Listeners are told only after name, colours and thickness are set, so they do not see a
    // half-made layer.
    pList->NotifyCallBacks(nullptr);
    if (pbChanged != nullptr) *pbChanged = true;
  } else {
    ILayer* pExisting =
        nExistingLayer >= 0 && nExistingLayer < pList->GetLayerCount() ? pList->GetLayer(nExistingLayer) : nullptr;
    if (pExisting == nullptr || pExisting->GetLayerKind() != LAYER_KIND_MILL) return nullptr;
    pLayer = static_cast<IMillLayer*>(pExisting);
  }
  // A tool already defined under this number keeps its own size. fToolSize counts only when the
  // number is still free.
  if (pLayer->GetTool(nTool, nullptr)) return pLayer;
  MILL_TOOL tool;
  tool.nSize = ToBoard(fToolSize);
  if (pLayer->SetTool(nTool, tool) && pbChanged != nullptr) *pbChanged = true;
  return pLayer;
}

void CFunction_PolyLineToMillPoly::DoConvert(IFunctionModuleInfo* pInfo, const CArray<int, int>& aLayers,
                                             const CArray<long, long>& aZ, int nTool, IMillLayer* pDest,
                                             bool bChanged) {
  CResourceScope scope(StrakelResources());
  const CString sTitle = StrakelString(IDS_POLYLINE_TO_MILL);
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText("---" + sTitle + "---", nullptr, nullptr);
  }
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  // One record is shared by all source layers, so a single undo takes back the whole run.
  CQvRef<CUndoAddOrDeleteFeature> pUndo(new CUndoAddOrDeleteFeature(sTitle));
  // aLayers and aZ are parallel lists: entry i of one belongs to entry i of the other. Surplus
  // entries of the longer list are ignored.
  const INT_PTR nCount = std::min(aLayers.GetSize(), aZ.GetSize());
  try {
    for (INT_PTR i = 0; i < nCount; ++i) {
      const int nLayer = aLayers[i];
      ILayer* pLayer = nLayer >= 0 && nLayer < pList->GetLayerCount() ? pList->GetLayer(nLayer) : nullptr;
      if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
      CString sName;
      pLayer->GetName(&sName);
      if (pOutput != nullptr) pOutput->OutputText(sName + "...", nullptr, nullptr);
      DoConvert_Layer(pInfo, static_cast<IPhysicLayer*>(pLayer), nTool, aZ[i], pDest, pUndo.Get());
    }
  } catch (...) {
    // What the run changed before it failed stays undoable.
    KeepChanges(pInfo, std::move(pUndo), bChanged);
    // The failure is passed on only after the partial result has been recorded and the view
    // refreshed.
    throw;
  }
  KeepChanges(pInfo, std::move(pUndo), bChanged);
  if (pOutput != nullptr) pOutput->OutputText(StrakelString(IDS_DONE), nullptr, nullptr);
}

// Takes over the undo record. Detach hands it to the undo window; an empty record, or one with no
// window to take it, is released with the parameter.
void CFunction_PolyLineToMillPoly::KeepChanges(IFunctionModuleInfo* pInfo, CQvRef<CUndoAddOrDeleteFeature> pUndo,
                                               bool bChanged) {
  // Arcs replaced by segments are a change as well: the record takes them back on undo.
  const bool bRecorded = pUndo->GetFeatureCount() > 0;
  IUndoWnd* pUndoWnd = pInfo->GetUndoWnd();
  if (bRecorded && pUndoWnd != nullptr) pUndoWnd->Add(pUndo.Detach());
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if ((bRecorded || bChanged) && pView != nullptr) {
    pView->SetModifiedFlag(TRUE);
    pView->Invalidate(nullptr, TRUE);
  }
}

// Collects the outlines from lines and pads, nests them if asked, then makes one mill polygon per
// top-level outline and adds the others as voids. The outlines are only working data and are freed
// on both ways out.
void CFunction_PolyLineToMillPoly::DoConvert_Layer(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, int nTool, long nZ,
                                                   IMillLayer* pDest, CUndoAddOrDeleteFeature* pUndo) {
  std::vector<MILL_OUTLINE*> outlines;
  try {
    ScanLineLayer(pInfo, pLayer, outlines, pUndo);
    CreatePolyLinesFromPad(pLayer, outlines);
    // An entry of 0 means top level, otherwise it is the parent's index plus 1. Without nesting
    // all entries stay 0 and every outline becomes a polygon of its own.
    std::vector<int> parents(outlines.size(), 0);
    if (m_bContainedToVoid != 0) ConvertToVoidByNeed(outlines, parents);
    // Sized and indexed like outlines after any reordering, so parents[i] - 1 finds the polygon
    // made for the parent.
    std::vector<IMillPoly*> made(outlines.size(), nullptr);
    ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
    for (size_t i = 0; i < outlines.size(); ++i) {
      const MILL_OUTLINE& outline = *outlines[i];
      const auto nPoints = static_cast<int>(outline.GetSize());
      const int nParent = parents[i];
      if (nParent > 0) {
        // Parents come before their voids in the list, so the owner has already been tried here.
        // It is null only if its polygon could not be created, and then the void is dropped.
        if (IMillPoly* pOwner = made[static_cast<size_t>(nParent - 1)]) pOwner->AddVoid(outline.GetData(), nPoints);
        continue;
      }
      IMillPoly* pPoly = pFactory->CreateMillPoly();
      if (pPoly == nullptr) continue;
      pPoly->SetOutline(outline.GetData(), nPoints, nTool, static_cast<int>(nZ));
      pDest->AddFeature(pPoly);
      // Recorded right after being added, so that a failure on a later outline still leaves this
      // polygon undoable.
      pUndo->PushFeature(pPoly);
      made[i] = pPoly;
    }
  } catch (...) {
    FreeOutlines(outlines);
    throw;
  }
  FreeOutlines(outlines);
}

// The bounds are the extreme coordinates themselves, with no extra unit at right or bottom, so a
// single point gives a rectangle of zero width and height.
CRect CFunction_PolyLineToMillPoly::GetPolyRect(const MILL_OUTLINE& points) {
  if (points.GetSize() == 0) return CRect(0, 0, 0, 0);
  CRect rc(points[0].x, points[0].y, points[0].x, points[0].y);
  for (INT_PTR i = 1; i < points.GetSize(); ++i) {
    rc.left = std::min(rc.left, points[i].x);
    rc.top = std::min(rc.top, points[i].y);
    rc.right = std::max(rc.right, points[i].x);
    rc.bottom = std::max(rc.bottom, points[i].y);
  }
  return rc;
}

// Sorts the outlines by size and writes to parents which earlier outline holds each one. Both
// vectors match in order afterwards. Three nested squares with sides 100, 60 and 20 give the
// parents 0, 1, 1: the innermost also goes to the outermost, because a void takes no voids of its
// own.
void CFunction_PolyLineToMillPoly::ConvertToVoidByNeed(std::vector<MILL_OUTLINE*>& outlines,
                                                       std::vector<int>& parents) {
  const size_t n = outlines.size();
  parents.assign(n, 0);
  if (n == 0) return;
  std::vector<CRect> rects(n);
  std::vector<double> keys(n);
  for (size_t i = 0; i < n; ++i) {
    rects[i] = GetPolyRect(*outlines[i]);
    // The subtraction is done in double because the span of two LONG coordinates may not fit in a
    // LONG.
    const double fWidth = static_cast<double>(rects[i].right) - rects[i].left;
    const double fHeight = static_cast<double>(rects[i].bottom) - rects[i].top;
    // The longer side is the key: a rectangle within another cannot have a longer one, so a
    // holder's key is never smaller than that of what it holds.
    keys[i] = std::max(fWidth, fHeight);
  }
  // Largest first; equal sizes keep their order.
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] > keys[b]; });
  std::vector<MILL_OUTLINE*> sorted(n);
  std::vector<CRect> sortedRects(n);
  for (size_t k = 0; k < n; ++k) {
    sorted[k] = outlines[order[k]];
    sortedRects[k] = rects[order[k]];
  }
  // An outline can hold another only when the other's top-left corner lies in its rectangle:
  // the corners go into a grid and only the cells under that rectangle are searched.
  std::vector<POINT> corners(n);
  for (size_t k = 0; k < n; ++k) corners[k] = POINT{sortedRects[k].left, sortedRects[k].top};
  // The half sizes of 0 enter the corners as bare points.
  const CBoxPairGrid grid(corners, std::vector<LONGLONG>(n, 0));
  for (size_t i = 0; i < n; ++i) {
    if (parents[i] != 0) continue;
    grid.ForBoxesNear(sortedRects[i], [&](size_t j) {
      // Only outlines later in the order are candidates, which also rules out an outline holding
      // itself.
      if (j <= i || !LiesIn(*sorted[i], sortedRects[i], *sorted[j], sortedRects[j])) return;
      // A later holder overwrites an earlier one, so an outline lying in two overlapping top-level
      // outlines goes to the one that comes later in size order.
      parents[j] = static_cast<int>(i) + 1;
    });
  }
  // The swap comes last: if an allocation above throws, the caller's vector still holds all its
  // pointers and can free them.
  outlines.swap(sorted);
}
