// The manual line-pad conversion tool.
#include <strakel/FunctionE_ManualConvertLinePad.h>

#include <IDCodeManagerWnd.h>
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <trackfold/ITrackfold.h>

#include "res/StrakelResource.h"

namespace {

constexpr int kTolerance = 200;

// The current layer of the board when it is a graphic layer.
IPhysicLayer* CurrentGraphicLayer(IFunctionModuleInfo* pInfo, ILayerList** ppList) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return nullptr;
  *ppList = pList;
  // The caller's list pointer is already set at this point, so it can be filled even when the
  // result is null; only the returned layer tells whether there is something to work on.
  const int nCurrent = pList->GetCurrentLayerIndex();
  ILayer* pLayer = nCurrent >= 0 && nCurrent < pList->GetLayerCount() ? pList->GetLayer(nCurrent) : nullptr;
  // The kind test must precede the static_cast, which checks nothing at run time.
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  return static_cast<IPhysicLayer*>(pLayer);
}

// Brings the windows and the layer's selection state up to date after pads were made. The graphic
// window and the D-code window may each be missing; the selection flag and the callbacks are
// handled regardless.
void RefreshAfterConversion(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, ILayerList* pList, int nPads) {
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView != nullptr) {
    CString sText;
    sText.Format(StrakelString(IDS_CONVERTED_PAD), nPads);
    pView->SetStatusText(sText.GetString());
    pView->Invalidate(nullptr, FALSE);
    pView->SetModifiedFlag(TRUE);
  }
  IDCodeManagerWnd* pDCodeWnd = pInfo->GetDCodeManagerWnd();
  // The D-code window is updated only while it shows the converted layer.
  if (pDCodeWnd != nullptr && pDCodeWnd->GetFocusLayer() == pLayer) pDCodeWnd->Update();
  pLayer->SetHasSelection(FALSE);
  // Comes last, so the callbacks find the selection flag already cleared.
  pList->NotifyCallBacks(nullptr);
}

}  // namespace

CFunctionE_ManualConvertLinePad::CFunctionE_ManualConvertLinePad() : CFunctionE_SelectArea(1) {}

int CFunctionE_ManualConvertLinePad::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_LINE_PAD_CONVERT);
  return 1;
}

// Hands out the filter that decides which features the area selection may pick up.
IDraw::OBJ_FILTER CFunctionE_ManualConvertLinePad::GetFunction_CanSelect() {
  return &ManualConvertLinePad_CanSelect;
}

BOOL CFunctionE_ManualConvertLinePad::ManualConvertLinePad_CanSelect(IFeature* pFeature, void*) {
  const int nType = pFeature->GetTypeCode();
  // A range test: it accepts every type code from OBJ_PAD to OBJ_SURFACE, so a new code placed
  // between them would become selectable as well.
  return nType >= OBJ_PAD && nType <= OBJ_SURFACE;
}

// Returns 0 when there is no graphic working layer or nothing is selected, and 1 from then on,
// even if the service is unavailable or converts no pads.
int CFunctionE_ManualConvertLinePad::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  ILayerList* pList = nullptr;
  IPhysicLayer* pLayer = CurrentGraphicLayer(pInfo, &pList);
  if (pLayer == nullptr) return 0;
  CPtrArray features;
  CRect rcExtent;
  if (!GetSelectedFeatures(pInfo, features, rcExtent)) return 0;
  CQvRef<ITrackfold> service(CreateITrackfold());
  if (!service) return 1;
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  CQvRef<IUndo> undo;
  // The service runs the dialog and the conversion: it takes the selected features, returns the
  // number of pads and passes back an undo entry through Receive. Without a graphic window it gets
  // null for both zoom and parent window.
  const int nPads = service->ShowSettingDlg(pInfo->GetCreateGraphicObj(), pLayer, &features, pInfo->GetUnitInfo(),
                                            undo.Receive(), kTolerance, pView != nullptr ? pView->GetZoom() : nullptr,
                                            pView != nullptr ? pView->GetWnd() : nullptr);
  IUndoWnd* pUndoWnd = pInfo->GetUndoWnd();
  // Depends on the undo entry, not on the pad count. Detach gives the reference to the undo
  // window; when there is no such window, the local reference goes away at the end of the method.
  if (undo && pUndoWnd != nullptr) pUndoWnd->Add(undo.Detach());
  if (nPads != 0) RefreshAfterConversion(pInfo, pLayer, pList, nPads);
  return 1;
}
