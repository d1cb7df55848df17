// Logic layer compose and decompose.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/Function_DataInput.h>
#include <strakel/LayerCommands.h>

#include <map>

#include "dialog/LogicLayerEditDlg.h"

namespace {

/// Apertures start above D9; lower numbers mean "no aperture".
constexpr int LAST_PLAIN_DCODE = 9;

/// A new graphic layer at the end of the list, named and coloured; null when none can be made.
IPhysicLayer* NewLayer(ILayerList* pList, const CString& sName) {
  ILayer* pLayer = pList->CreateLayer(LAYER_KIND_GRAPHIC);
  if (pLayer == nullptr) return nullptr;
  pLayer->SetName(sName);
  pLayer->SetInitName(sName);
  // One random colour is drawn and shared by lines and pads, so the new layer shows in a single
  // colour.
  const COLORREF cr = CFunction_DataInput::RandColor();
  pLayer->SetLineColor(cr);
  pLayer->SetPadColor(cr);
  return static_cast<IPhysicLayer*>(pLayer);
}

// The range test runs before GetLayer and the kind test before the cast, so an index outside the
// list, a null entry or a layer of another kind all give null.
IPhysicLayer* GraphicAt(ILayerList* pList, int nIndex) {
  ILayer* pLayer = nIndex >= 0 && nIndex < pList->GetLayerCount() ? pList->GetLayer(nIndex) : nullptr;
  return pLayer != nullptr && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC ? static_cast<IPhysicLayer*>(pLayer)
                                                                           : nullptr;
}

// GetNext moves the position on as it returns a feature, and an index of -1 ends the walk.
// Features that are not graphic features fail the cast and are skipped.
template <class Visit>
void ForEachGraphicFeature(ILogicLayer* pLogic, Visit visit) {
  FEATURE_POS pos;
  pLogic->GetHeadPosition(&pos);
  while (pos.nIndex != -1) {
    if (auto* pGraphic = dynamic_cast<IGraphicFeature*>(pLogic->GetNext(&pos))) visit(pGraphic);
  }
}

}  // namespace

// Copies the apertures used by pLogic from pSource to pDest and renumbers its features to match.
// The features are walked twice with the copying in between, so each distinct number is copied
// once and each feature is renumbered once. If 10 becomes 12 and 12 becomes 13, a feature with 10
// ends at 12 and is not carried on to 13.
void CFunction_EditLogicLayer::CopyDM(IDCodeManager* pSource, IDCodeManager* pDest, ILogicLayer* pLogic) {
  if (pSource == nullptr || pDest == nullptr || pLogic == nullptr) return;
  std::map<int, int> numbers;
  ForEachGraphicFeature(pLogic, [&](IGraphicFeature* p) {
    // Each number first maps to itself, and emplace ignores repeats.
    if (p->GetDCode() > LAST_PLAIN_DCODE) numbers.emplace(p->GetDCode(), p->GetDCode());
  });
  for (auto& [nOld, nNew] : numbers) {
    const int nCopied = pDest->CopyFrom(pSource, nOld, FALSE, 0);
    // A negative result means no new number, so the entry keeps mapping the old number to itself.
    if (nCopied >= 0) nNew = nCopied;
  }
  ForEachGraphicFeature(pLogic, [&](IGraphicFeature* p) {
    if (p->GetDCode() > LAST_PLAIN_DCODE) p->SetDCode(numbers[p->GetDCode()]);
  });
}

// Builds one new layer from the first logic layer of each listed source, in the order of indices.
// Entries that are not graphic layers or have no logic layer are skipped.
void CFunction_EditLogicLayer::LayerComposite(ILayerList* pList, CArray<int, int>& indices, CArray<int, int>& flags,
                                              CString& sName) {
  IPhysicLayer* pNew = NewLayer(pList, sName);
  if (pNew == nullptr) return;
  for (INT_PTR k = 0; k < indices.GetSize(); ++k) {
    IPhysicLayer* pSource = GraphicAt(pList, indices[k]);
    if (pSource == nullptr || pSource->GetLogicLayerCount() == 0) continue;
    ILogicLayer* pLogic = pNew->AddLogicLayer();
    if (pLogic == nullptr) continue;
    pLogic->CopyFrom(pSource->GetLogicLayer(0));
    // A missing flag counts as 0: indices {3, 5} with flags {1} give polarity 1, then 0.
    pLogic->SetPolarity(k < flags.GetSize() && flags[k] != 0 ? 1 : 0);
    // CopyDM renumbers the features pLogic holds now, so it has to come after CopyFrom.
    CopyDM(pSource->GetDCodeManager(), pNew->GetDCodeManager(), pLogic);
  }
}

void CFunction_EditLogicLayer::CompositeToLayer(ILayerList* pList, int nIndex) {
  IPhysicLayer* pSource = GraphicAt(pList, nIndex);
  if (pSource == nullptr) return;
  CString sSource, sPath;
  pSource->GetName(&sSource);
  pSource->GetInitPath(&sPath);
  for (int i = 0; i < pSource->GetLogicLayerCount(); ++i) {
    ILogicLayer* pFrom = pSource->GetLogicLayer(i);
    CString sName;
    // A source named "top" with polarities 1 and 0 gives "top_1p" and "top_2n".
    sName.Format("%s_%d%c", sSource.GetString(), i + 1, pFrom->GetPolarity() != 0 ? 'p' : 'n');
    IPhysicLayer* pNew = NewLayer(pList, sName);
    if (pNew == nullptr) return;
    pNew->SetInitPath(sPath);
    ILogicLayer* pLogic = pNew->AddLogicLayer();
    if (pLogic == nullptr) continue;
    pLogic->CopyFrom(pFrom);
    // Each logic layer now stands alone with polarity 1; its former polarity remains only in the
    // name's suffix.
    pLogic->SetPolarity(1);
    CopyDM(pSource->GetDCodeManager(), pNew->GetDCodeManager(), pLogic);
  }
}

void CFunction_EditLogicLayer::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  if (pData == nullptr) return;
  ILayerList* pList = pData->GetLayerList();
  CLogicLayerEditDlg dlg;
  dlg.m_pLayerList = pList;
  dlg.m_nMode = m_nMode;
  if (dlg.DoModal() != IDOK) return;
  // The mode is kept only after OK, so the next dialog opens with the last confirmed choice.
  m_nMode = dlg.m_nMode;
  if (m_nMode == MODE_COMPOSE) LayerComposite(pList, dlg.m_arLayerIndex, dlg.m_arPolarity, dlg.m_sNewName);
  if (m_nMode == MODE_DECOMPOSE) CompositeToLayer(pList, dlg.m_nDiscomposeLayer);
  pList->NotifyCallBacks(nullptr);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
}
