// The copy tool and the record of a copy or cut to other layers.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillFeature.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <strakel/DrlLayerEditor.h>
#include <strakel/FunctionE_CopyFeature.h>
#include <strakel/MillLayerEditor.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoEditStep.h>
#include <ui/StdIds.h>

#include <vector>

#include "CopyToLayerDlg.h"
#include "edit/EditSteps.h"
#include "res/StrakelResource.h"

namespace {

// A copy or cut to other layers: one step per target (each keeping its table as it was), the
// deletion of cut sources as the last step, and the layer the command made, which undo takes
// out of the layer list again.
class CUndoCopyToLayer : public IQvUnknownImpl<IUndo> {
public:
  // The record owns the step and the caller only borrows the pointer. It stays valid when more
  // steps are added, because the vector moves the references and not the steps.
  CUndoEditStep* NewStep() {
    m_steps.emplace_back(new CUndoEditStep(StrakelString(IDS_COPY_TO_OTHER_LAYER)));
    return m_steps.back().Get();
  }
  void SetNewLayer(ILayer* pLayer, int nIndex) {
    m_pNewLayer = CQvRef<ILayer>::Share(pLayer);
    m_nNewIndex = nIndex;
  }
  // Steps are undone last to first, so cut sources come back before the targets are restored. The
  // new layer goes last, after the steps that work on it.
  void Undo(IFunctionModuleInfo* pInfo) override {
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) (*it)->Undo(pInfo);
    ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
    // The layer is looked up by pointer, since its index may have changed after the command. When
    // it is no longer in the list there is nothing to remove.
    if (!m_pNewLayer || pList->IndexOf(m_pNewLayer.Get()) < 0) return;
    pList->RemoveLayer(pList->IndexOf(m_pNewLayer.Get()));
    pList->NotifyCallBacks(nullptr);
  }
  void Redo(IFunctionModuleInfo* pInfo) override {
    ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
    // The layer must be back in the list before the steps are redone. The index is capped at the
    // present layer count: a layer noted at 7 goes in at 5 when only five layers are left.
    if (m_pNewLayer && pList->IndexOf(m_pNewLayer.Get()) < 0) {
      // The list takes a reference of its own; the record keeps its one.
      pList->InsertLayer(std::min(m_nNewIndex, pList->GetLayerCount()),
                         CQvRef<ILayer>::Share(m_pNewLayer.Get()).Detach());
      pList->NotifyCallBacks(nullptr);
    }
    for (const CQvRef<CUndoEditStep>& pStep : m_steps) pStep->Redo(pInfo);
  }
  void GetDescription(CString& sText) override {
    int nCount = 0;
    // This adds up the steps, not the selected features: two targets and a cut with a count of 3
    // each show 9.
    for (const CQvRef<CUndoEditStep>& pStep : m_steps) nCount += pStep->GetFeatureCount();
    sText.Format("%s--%d", static_cast<const char*>(StrakelString(IDS_COPY_TO_OTHER_LAYER)), nCount);
  }

private:
  // Null when the command served existing layers. Otherwise this reference keeps the layer alive
  // between undo and redo, while the list does not hold it.
  CQvRef<ILayer> m_pNewLayer;
  std::vector<CQvRef<CUndoEditStep>> m_steps;
  int m_nNewIndex = 0;
};

// Runs of consecutive features on one source layer: [first, end) pairs.
std::vector<std::pair<INT_PTR, INT_PTR>> RunsOf(CPtrArray& layers) {
  std::vector<std::pair<INT_PTR, INT_PTR>> runs;
  for (INT_PTR i = 0; i < layers.GetSize(); ++i) {
    // Only neighbours are joined. Layers A A B A give [0,2), [2,3) and [3,4), so a source layer
    // may have several runs. A new run starts empty and the next line extends it over item i.
    if (runs.empty() || layers[runs.back().first] != layers[i]) runs.emplace_back(i, i);
    runs.back().second = i + 1;
  }
  return runs;
}

// Copies pointers only; the features still belong to their layers. The item at nEnd is not
// included.
CPtrArray Slice(CPtrArray& items, INT_PTR nFirst, INT_PTR nEnd) {
  CPtrArray slice;
  for (INT_PTR i = nFirst; i < nEnd; ++i) slice.Add(items[i]);
  return slice;
}

// Decides whether CopyToOtherLayer keeps a target's table before and after the copy. Panel layers
// are served without that.
bool HasTable(ILayer* pLayer) {
  return pLayer->GetLayerKind() != LAYER_KIND_PANEL;
}

}  // namespace

CFunctionE_CopyFeature::CFunctionE_CopyFeature() {
  m_bResetAfterOffset = 0;
}

int CFunctionE_CopyFeature::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  const int nUsed = CFunctionE_OffsetFeature::OnChar(pInfo, pDC, nChar);
  // The base class gets the key first, so L starts the layer copy only when the base has no use
  // for it. The key counts as used even when the user cancels the dialog.
  if (nUsed || (nChar != 'L' && nChar != 'l')) return nUsed;
  CopyToOtherLayer(pInfo);
  return 1;
}

int CFunctionE_CopyFeature::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_COPY_FEATURE) + ":" + StrakelString(IDS_COPY_KEYS);
  return 1;
}

// Works on clones, so the selected originals stay where they are. m_features and m_featureLayers
// run in parallel: entry i of one is the layer of entry i in the other, and each copy goes to the
// layer of its original.
int CFunctionE_CopyFeature::DoOffset(IFunctionModuleInfo* pInfo, OFFSET_PARA& para) {
  if (m_features.empty()) return 0;
  const CQvRef<IGraphicEdit> edit(pInfo->GetCreateGraphicObj()->CreateGraphicEdit());
  CQvRef<CUndoAddOrDeleteFeature> pUndo(new CUndoAddOrDeleteFeature(StrakelString(IDS_COPY)));
  for (size_t i = 0; i < m_features.size(); ++i) {
    auto* pLayer = static_cast<ILayer*>(m_featureLayers[i]);
    // The reference releases the clone when an early continue drops it. It gives up its hold only
    // after a layer has accepted the clone; detaching earlier would leak a refused one.
    CQvRef<IFeature> copy(m_features[i].Get()->Clone());
    if (!copy) continue;
    // A clone carries the flags of its original, so without this the copy would be selected as
    // well.
    copy->SetSelected(FALSE);
    if (!DoOffset_AddToLayer(copy.Get(), pLayer)) continue;
    IFeature* pCopy = copy.Detach();  // the layer holds it now
    DoOffset_Feature(pCopy, pLayer, para, edit.Get());
    pUndo->PushFeature(pCopy);
  }
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(pUndo.Detach());
  return 1;
}

// Returns 1 when the layer has taken the feature and 0 when the feature stays with the caller, who
// must then release it. Class or type code is tested before each downcast, because static_cast
// does not check the object.
int CFunctionE_CopyFeature::DoOffset_AddToLayer(IFeature* pFeature, ILayer* pLayer) {
  if (pLayer == nullptr) return 0;
  const int nFamily = pFeature->GetFeatureClass();
  const int nType = pFeature->GetTypeCode();
  switch (pLayer->GetLayerKind()) {
    case LAYER_KIND_GRAPHIC: {
      ILogicLayer* pLogic = CPhysicLayerEditor::GetPositiveLogicLayer(static_cast<IPhysicLayer*>(pLayer));
      if (nFamily != FEATURE_GRAPHIC || pLogic == nullptr) return 0;
      pLogic->AddFeature(pFeature);
      return 1;
    }
    case LAYER_KIND_DRILL:
      if (nFamily != FEATURE_DRILL) return 0;
      static_cast<IDrlLayer*>(pLayer)->AddFeature(static_cast<IDrlFeature*>(pFeature));
      return 1;
    case LAYER_KIND_MILL:
      // A mill layer refuses nothing: whatever is not a mill feature is added as a remark.
      if (nFamily == FEATURE_MILL)
        static_cast<IMillLayer*>(pLayer)->AddFeature(static_cast<IMillFeature*>(pFeature));
      else
        static_cast<IMillLayer*>(pLayer)->AddRemark(pFeature);
      return 1;
    case LAYER_KIND_PANEL:
      if (nType != OBJ_PANEL) return 0;
      static_cast<IPanelLayer*>(pLayer)->AddPanel(static_cast<IPanel*>(pFeature));
      return 1;
    case LAYER_KIND_TEST:
      if (nType != OBJ_TESTPAD) return 0;
      static_cast<ITestLayer*>(pLayer)->AddTestObject(pFeature);
      return 1;
    default: return 0;
  }
}

// Finds the one kind that the source layers share. It rewrites the checked flag of every layer in
// the list, and those flags are its second result: the dialog leaves checked layers out of its
// offer. Returns 0 when no layer is checked or the kinds differ, as with one drill and one mill
// layer.
int CFunctionE_CopyFeature::GetLayerObjType(ILayerList* pList, CPtrArray& layers, UINT& nKind) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) pList->GetLayer(i)->SetChecked(0);
  for (INT_PTR i = 0; i < layers.GetSize(); ++i) {
    if (layers[i]) static_cast<ILayer*>(layers[i])->SetChecked(1);
  }
  int nFound = 0;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    // Going through the flags instead of the array counts a layer once, however many selected
    // features lie on it.
    if (!pLayer->IsChecked()) continue;
    if (nFound && static_cast<UINT>(pLayer->GetLayerKind()) != nKind) return 0;
    nKind = static_cast<UINT>(pLayer->GetLayerKind());
    nFound = 1;
  }
  return nFound;
}

// Runs from selection to dialog, targets, optional deletion and undo record. The features and
// layers arrays are parallel: layers[i] is the source of features[i]. Cancelling the dialog adds
// no record and changes no feature, but the checked flags set by GetLayerObjType remain.
int CFunctionE_CopyFeature::CopyToOtherLayer(IFunctionModuleInfo* pInfo) {
  CPtrArray features;
  CPtrArray layers;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, features, extent, nullptr, &layers) || features.IsEmpty()) return 0;
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  UINT nKind = 0;
  // This must come before the dialog is opened, which needs both the kind and the checked flags. A
  // selection over layers of several kinds ends here.
  if (!GetLayerObjType(pList, layers, nKind)) return 0;
  CCopyToLayerDlg dlg(pList, nKind);
  if (dlg.DoModal() != IDOK) return 0;
  const BOOL bCut = dlg.m_nAction == 1;
  CQvRef<CUndoCopyToLayer> pRecord(new CUndoCopyToLayer);
  std::vector<ILayer*> targets;
  if (dlg.m_nTarget == 1) {
    ILayer* pNew = pList->CreateLayer(static_cast<int>(nKind));
    if (pNew == nullptr) return 0;
    pNew->SetName(dlg.m_sNewLayerName);
    pNew->SetInitName(dlg.m_sNewLayerName);
    // The position is noted right after creation, so that a redo can put the layer back in the
    // same place.
    pRecord->SetNewLayer(pNew, pList->IndexOf(pNew));
    targets.push_back(pNew);
  }
  // The target choice has to be tested here because OnOK collects the ticked rows even when a new
  // layer was chosen. Without the test, a leftover tick would receive a copy too.
  for (INT_PTR i = 0; i < dlg.m_arrLayerIndex.GetSize() && dlg.m_nTarget == 0; ++i)
    targets.push_back(pList->GetLayer(dlg.m_arrLayerIndex[i]));
  for (ILayer* pTarget : targets) {
    CUndoEditStep* pStep = pRecord->NewStep();
    // The table is kept before the first copy and again after the last one, so the step holds both
    // states. Moving either call inside the copying would record a half-changed table.
    if (HasTable(pTarget)) pStep->KeepTableBefore(pTarget, pInfo->GetCreateGraphicObj());
    ServeTarget(pInfo, pTarget, features, layers, pStep);
    if (HasTable(pTarget)) pStep->KeepTableAfter();
  }
  // Every target is served before a source is flagged deleted: the clones copy the flags.
  if (bCut) DeleteFeatures(features, pRecord->NewStep());
  pList->NotifyCallBacks(nullptr);
  // Detach hands the record over, so pRecord must not be used after this line.
  CommitStep(pInfo, pRecord.Detach());
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(&extent, TRUE);
  return 1;
}

// Panel and test targets take the features one at a time, each checked against its own source
// layer. The other kinds go through an editor that is given a single source layer per call, so the
// selection is first cut into runs.
void CFunctionE_CopyFeature::ServeTarget(IFunctionModuleInfo* pInfo, ILayer* pTarget, CPtrArray& features,
                                         CPtrArray& layers, CUndoAddOrDeleteFeature* pUndo) {
  const int nKind = pTarget->GetLayerKind();
  if (nKind == LAYER_KIND_PANEL) {
    CopyFeatureToPanelLayer(static_cast<IPanelLayer*>(pTarget), features, layers, pUndo);
    return;
  }
  if (nKind == LAYER_KIND_TEST) {
    CopyFeatureToTestLayer(static_cast<ITestLayer*>(pTarget), features, layers, pUndo);
    return;
  }
  for (const auto& [nFirst, nEnd] : RunsOf(layers)) {
    CPtrArray run = Slice(features, nFirst, nEnd);
    auto* pSource = static_cast<ILayer*>(layers[nFirst]);
    // The casts below rely on this test: source and target must be of the same kind. A run without
    // a source layer is skipped, and the remaining runs are still served.
    if (pSource == nullptr || pSource->GetLayerKind() != nKind) continue;
    if (nKind == LAYER_KIND_GRAPHIC) {
      CPhysicLayerEditor editor(static_cast<IPhysicLayer*>(pTarget), pInfo->GetCreateGraphicObj());
      editor.CopyFeatureToPhysicLayer(run, static_cast<IPhysicLayer*>(pSource), pUndo);
    } else if (nKind == LAYER_KIND_DRILL) {
      CDrlLayerEditor editor(static_cast<IDrlLayer*>(pTarget));
      editor.CopyFeatureToDrlLayer(run, static_cast<IDrlLayer*>(pSource), pUndo, 1);
    } else if (nKind == LAYER_KIND_MILL) {
      CMillLayerEditor editor(static_cast<IMillLayer*>(pTarget));
      editor.CopyFeatureToMillLayer(run, static_cast<IMillLayer*>(pSource), pUndo);
    }
  }
}

void CFunctionE_CopyFeature::CopyFeatureToPanelLayer(IPanelLayer* pTarget, CPtrArray& features, CPtrArray& layers,
                                                     CUndoAddOrDeleteFeature* pUndo) {
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    auto* pLayer = static_cast<ILayer*>(layers[i]);
    // Both the feature and its source layer must be of the panel kind, since the copy is cast to
    // IPanel without a further check.
    if (pFeature->GetTypeCode() != OBJ_PANEL || pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_PANEL)
      continue;
    IFeature* pCopy = pFeature->Clone();
    if (pCopy == nullptr) continue;
    pCopy->SetSelected(FALSE);
    pTarget->AddPanel(static_cast<IPanel*>(pCopy));
    // The layer and the undo step get the same pointer, so the step refers to the very object that
    // was added.
    pUndo->PushFeature(pCopy);
  }
}

void CFunctionE_CopyFeature::CopyFeatureToTestLayer(ITestLayer* pTarget, CPtrArray& features, CPtrArray& layers,
                                                    CUndoAddOrDeleteFeature* pUndo) {
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pLayer = static_cast<ILayer*>(layers[i]);
    // The source is cast to ITestLayer below to reach its D-code manager, so layers of another
    // kind must be passed over here.
    if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_TEST) continue;
    IFeature* pCopy = static_cast<IFeature*>(features[i])->Clone();
    if (pCopy == nullptr) continue;
    pCopy->SetSelected(FALSE);
    // The clone still carries a D-code of the source layer. It is translated before the pad joins
    // the target, so the target never holds a pad with a foreign code.
    CopyFeatureToTestLayer_DCode(pCopy, pTarget->GetDCodeManager(),
                                 static_cast<ITestLayer*>(pLayer)->GetDCodeManager());
    pTarget->AddTestObject(pCopy);
    pUndo->PushFeature(pCopy);
  }
}

void CFunctionE_CopyFeature::CopyFeatureToTestLayer_DCode(IFeature* pFeature, IDCodeManager* pTarget,
                                                          IDCodeManager* pSource) {
  // Objects other than test pads have no code to translate here. If either manager is missing, the
  // pad keeps the code it was cloned with.
  if (pFeature->GetTypeCode() != OBJ_TESTPAD || pTarget == nullptr || pSource == nullptr) return;
  auto* pPad = static_cast<ITestPad*>(pFeature);
  // The number may differ between the two managers, so the pad takes the one that CopyFrom
  // returns: code 12 in the source may come back as 15.
  pPad->SetDCode(pTarget->CopyFrom(pSource, pPad->GetDCode(), FALSE, 0));
}

// Deletes by flag: the features are neither freed nor taken out of their layers here, so the
// pointers pushed to the undo step still refer to them. The selection is cleared too, or deleted
// features would stay selected. pUndo may be null, and then nothing is recorded.
void CFunctionE_CopyFeature::DeleteFeatures(CPtrArray& features, CUndoAddOrDeleteFeature* pUndo) {
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    pFeature->SetSelected(FALSE);
    pFeature->SetDeleted(TRUE);
    if (pUndo) pUndo->PushFeature(pFeature);
  }
}
