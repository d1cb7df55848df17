// The mill-polygon selection base.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/BoardUnits.h>
#include <strakel/FunctionE_MillPolyBase.h>
#include <base/Prompt.h>

#include <algorithm>

#include "res/MillResource.h"
#include "res/StrakelResource.h"

// Restricts area selection to mill polygons and finds the layer that the polygon tools work on.
// The selection filter judges a feature by its type code alone. A space runs SelectNonMillPath,
// which asks the user and then adds the current mill layer's polygons without a path to the
// selection. GetMillWorkLayer gives null when no layer is current or it is of another kind, so its
// callers must check before they use it.
CFunctionE_MillPolyBase::CFunctionE_MillPolyBase() : CFunctionE_SelectArea(1) {}

IDraw::OBJ_FILTER CFunctionE_MillPolyBase::GetFunction_CanSelect() {
  return MillPolyBase_CanSelect;
}

BOOL CFunctionE_MillPolyBase::MillPolyBase_CanSelect(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_MILLPOLY;
}

int CFunctionE_MillPolyBase::OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) {
  if (nChar != ' ') return 0;
  SelectNonMillPath(pInfo);
  return 1;
}

ILayer* CFunctionE_MillPolyBase::GetWorkLayer(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  const int nCurrent = pList->GetCurrentLayerIndex();
  return nCurrent < 0 ? nullptr : pList->GetLayer(nCurrent);
}

IMillLayer* CFunctionE_MillPolyBase::GetMillWorkLayer(IFunctionModuleInfo* pInfo) {
  ILayer* pLayer = GetWorkLayer(pInfo);
  // The layer kind is what makes the cast valid, so the test has to come first.
  return pLayer && pLayer->GetLayerKind() == LAYER_KIND_MILL ? static_cast<IMillLayer*>(pLayer) : nullptr;
}

void CFunctionE_MillPolyBase::SelectNonMillPath(IFunctionModuleInfo* pInfo) {
  IMillLayer* pLayer = GetMillWorkLayer(pInfo);
  if (pLayer == nullptr || AfxMessageBox(StrakelString(IDS_SELECT_NO_PATH), MB_YESNO) != IDYES) return;
  CRect dirty(BOARD_EMPTY_EXTENT);
  int nCount = 0;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature->IsDeleted() || pFeature->GetTypeCode() != OBJ_MILLPOLY) continue;
    if (static_cast<IMillPoly*>(pFeature)->GetPathPointCount() != 0) continue;
    // Polygons that were already selected are counted but not repainted. With five polygons
    // without a path, two of them selected before, the report says 5 and the redraw covers three.
    ++nCount;
    if (pFeature->IsSelected()) continue;
    pFeature->SetSelected(TRUE);
    RECT rect;
    pFeature->GetRect(&rect, nullptr);
    dirty.left = std::min(dirty.left, rect.left);
    dirty.top = std::min(dirty.top, rect.top);
    dirty.right = std::max(dirty.right, rect.right);
    dirty.bottom = std::max(dirty.bottom, rect.bottom);
  }
  // The selection queries skip layers that hold no selection.
  if (nCount > 0) pLayer->SetHasSelection(TRUE);
  // The empty extent starts with its left beyond its right, and the first newly selected rectangle
  // turns that round. If nothing was newly selected, no redraw is asked for.
  if (dirty.left <= dirty.right) pInfo->GetGraphicWnd()->Invalidate(&dirty, TRUE);
  CString sReport;
  sReport.Format(StrakelString(IDS_SELECTED_MILLS), nCount);
  AfxMessageBox(sReport, MB_OK);
}
