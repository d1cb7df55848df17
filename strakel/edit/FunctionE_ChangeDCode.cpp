// The change-D-code and change-net tools.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <strakel/FunctionE_ChangeDCode.h>
#include <strakel/UndoEditStep.h>
#include <ui/StdIds.h>

#include "EditSteps.h"
#include "dialog/ChangeDialogs.h"
#include "res/StrakelResource.h"

namespace {

// Hands a step that changed something to the undo window; drops an empty one.
void FinishValueStep(CQvRef<CUndoEditStep> pUndo, IFunctionModuleInfo* pInfo) {
  if (pUndo->HasChanges()) CommitStep(pInfo, pUndo.Detach());
}

}  // namespace

CFunctionE_ChangeDCode::CFunctionE_ChangeDCode() : CFunctionE_SelectArea(1) {}

int CFunctionE_ChangeDCode::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_CHANGE_DCODE);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_ChangeDCode::GetFunction_CanSelect() {
  return &ChangeDCode_CanSelect;
}

BOOL CFunctionE_ChangeDCode::ChangeDCode_CanSelect(IFeature* pFeature, void*) {
  return pFeature->GetFeatureClass() == FEATURE_GRAPHIC;
}

int CFunctionE_ChangeDCode::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  ILayer* pCurrent = CurrentLayer(pInfo);
  if (pCurrent == nullptr) return 0;
  CPtrArray features;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, features, extent) || features.IsEmpty()) return 0;
  if (pCurrent->GetLayerKind() != LAYER_KIND_GRAPHIC) return 0;
  auto* pLayer = static_cast<IPhysicLayer*>(pCurrent);
  CChangeDCodeDlg dlg;
  dlg.m_features.Copy(features);
  dlg.m_pDCodeManager = pLayer->GetDCodeManager();
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  if (dlg.DoModal() != IDOK) return 1;
  CQvRef<CUndoEditStep> pUndo(new CUndoEditStep(StrakelString(IDS_CHANGE_DCODE)));
  CRect dirty(0, 0, 0, 0);
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IGraphicFeature*>(features[i]);
    const int nOld = pFeature->GetDCode();
    if (nOld == dlg.m_nDCode) continue;
    CRect rect;
    dirty.UnionRect(dirty, pFeature->GetRectByDCode(rect, dlg.m_pDCodeManager));
    pFeature->SetDCode(dlg.m_nDCode);
    dirty.UnionRect(dirty, pFeature->GetRectByDCode(rect, dlg.m_pDCodeManager));
    pUndo->PushValue(pFeature, CUndoEditStep::VALUE_DCODE, nOld, dlg.m_nDCode);
  }
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd(); pWnd && !dirty.IsRectEmpty()) pWnd->Invalidate(dirty, TRUE);
  FinishValueStep(std::move(pUndo), pInfo);
  return 1;
}

CFunctionE_ChangeNet::CFunctionE_ChangeNet() : CFunctionE_SelectArea(1) {}

int CFunctionE_ChangeNet::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_CHANGE_NET);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_ChangeNet::GetFunction_CanSelect() {
  return &ChangeNet_CanSelect;
}

BOOL CFunctionE_ChangeNet::ChangeNet_CanSelect(IFeature* pFeature, void*) {
  return pFeature->GetFeatureClass() == FEATURE_GRAPHIC && pFeature->GetTypeCode() != OBJ_TEXT;
}

int CFunctionE_ChangeNet::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray features;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, features, extent) || features.IsEmpty()) return 0;
  CChangeNetDlg dlg;
  dlg.m_pGraphicData = pInfo->GetGraphicData();
  if (dlg.DoModal() != IDOK) return 1;
  const int nNet = dlg.GetNet();
  CQvRef<CUndoEditStep> pUndo(new CUndoEditStep(StrakelString(IDS_CHANGE_NET)));
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IGraphicFeature*>(features[i]);
    const int nOld = pFeature->GetNet();
    if (nOld == nNet) continue;
    pFeature->SetNet(nNet);
    pUndo->PushValue(pFeature, CUndoEditStep::VALUE_NET, nOld, nNet);
  }
  FinishValueStep(std::move(pUndo), pInfo);
  return 1;
}
