// The change-drill-size tool.
#include <IDCodeManagerWnd.h>
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <strakel/DrlLayerEditor.h>
#include <strakel/FunctionE_ChangeDrlSize.h>
#include <strakel/UndoEditStep.h>
#include <ui/StdIds.h>

#include <climits>
#include <map>

#include "EditSteps.h"
#include "dialog/ChangeDialogs.h"
#include "res/StrakelResource.h"

namespace {

// Moves one feature to a tool, recording it and both extents.
void SetFeatureTool(IDrlLayer* pLayer, IDrlFeature* pFeature, int nTool, CRect& rect, CUndoEditStep* pUndo) {
  CRect extent;
  rect.UnionRect(rect, pFeature->GetRectByLayer(extent, pLayer));
  const int nOld = pFeature->GetTool();
  pFeature->SetTool(nTool);
  rect.UnionRect(rect, pFeature->GetRectByLayer(extent, pLayer));
  if (pUndo && nOld != nTool) pUndo->PushValue(pFeature, CUndoEditStep::VALUE_TOOL, nOld, nTool);
}

}  // namespace

CFunctionE_ChangeDrlSize::CFunctionE_ChangeDrlSize() : CFunctionE_SelectArea(1) {}

int CFunctionE_ChangeDrlSize::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_CHANGE_DRL_SIZE);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_ChangeDrlSize::GetFunction_CanSelect() {
  return &ChangeDrlSize_CanSelect;
}

BOOL CFunctionE_ChangeDrlSize::ChangeDrlSize_CanSelect(IFeature* pFeature, void*) {
  return pFeature->GetFeatureClass() == FEATURE_DRILL;
}

int CFunctionE_ChangeDrlSize::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  ILayer* pCurrent = CurrentLayer(pInfo);
  if (pCurrent == nullptr) return 0;
  CPtrArray features;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, features, extent) || features.IsEmpty()) return 0;
  if (pCurrent->GetLayerKind() != LAYER_KIND_DRILL) return 0;
  auto* pLayer = static_cast<IDrlLayer*>(pCurrent);
  CChangeDrlSizeDlg dlg;
  dlg.m_pDrlLayer = pLayer;
  dlg.m_features.Copy(features);
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  dlg.m_nMode = m_nMode;
  if (dlg.DoModal() != IDOK) return 1;
  m_nMode = dlg.m_nMode;
  CQvRef<CUndoEditStep> pUndo(new CUndoEditStep(StrakelString(IDS_CHANGE_DRL_SIZE)));
  pUndo->KeepTableBefore(pLayer, pInfo->GetCreateGraphicObj());
  CRect dirty(0, 0, 0, 0);
  long nValue = 0;
  if (m_nMode == CChangeDrlSizeDlg::MODE_INFLATE && dlg.ToBoard(dlg.m_dInflate, nValue)) {
    InflateDrlSizes(pLayer, features, nValue, dirty, pUndo.Get());
  } else if (m_nMode == CChangeDrlSizeDlg::MODE_SIZE && dlg.ToBoard(dlg.m_dSize, nValue)) {
    ChangeDrlSizes(pLayer, features, nValue, dirty, pUndo.Get());
  } else if (m_nMode == CChangeDrlSizeDlg::MODE_TOOL) {
    ChangeDrlTools(pLayer, features, dlg.m_nTool, dirty, pUndo.Get());
  }
  pUndo->KeepTableAfter();
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd(); pWnd && !dirty.IsRectEmpty()) pWnd->Invalidate(dirty, TRUE);
  if (pUndo->HasChanges()) CommitStep(pInfo, pUndo.Detach());
  if (IDCodeManagerWnd* pPane = pInfo->GetDCodeManagerWnd()) pPane->Update();
  return 1;
}

void CFunctionE_ChangeDrlSize::InflateDrlSizes(IDrlLayer* pLayer, CPtrArray& aFeatures, long nDelta, CRect& rect,
                                               CUndoEditStep* pUndo) {
  rect.SetRectEmpty();
  CDrlLayerEditor editor(pLayer);
  // Every feature of one tool goes to the same new tool: each tool is looked up once.
  std::map<int, int> newTools;
  for (INT_PTR i = 0; i < aFeatures.GetSize(); ++i) {
    auto* pFeature = static_cast<IDrlFeature*>(aFeatures[i]);
    const int nOld = pFeature->GetTool();
    auto it = newTools.find(nOld);
    if (it == newTools.end()) {
      const long long nSize = static_cast<long long>(pLayer->GetToolSize(nOld)) + nDelta;
      // A size of nothing, or beyond the board's range, is no tool: the feature keeps its own.
      const bool bValid = nSize > 0 && nSize <= INT_MAX;
      it = newTools.emplace(nOld, bValid ? editor.AddToolBySize(static_cast<long>(nSize)) : nOld).first;
    }
    if (it->second != nOld) SetFeatureTool(pLayer, pFeature, it->second, rect, pUndo);
  }
}

void CFunctionE_ChangeDrlSize::ChangeDrlSizes(IDrlLayer* pLayer, CPtrArray& aFeatures, long nSize, CRect& rect,
                                              CUndoEditStep* pUndo) {
  if (nSize <= 0) return;
  ChangeDrlTools(pLayer, aFeatures, CDrlLayerEditor(pLayer).AddToolBySize(nSize), rect, pUndo);
}

void CFunctionE_ChangeDrlSize::ChangeDrlTools(IDrlLayer* pLayer, CPtrArray& aFeatures, int nTool, CRect& rect,
                                              CUndoEditStep* pUndo) {
  rect.SetRectEmpty();
  for (INT_PTR i = 0; i < aFeatures.GetSize(); ++i) {
    SetFeatureTool(pLayer, static_cast<IDrlFeature*>(aFeatures[i]), nTool, rect, pUndo);
  }
}
