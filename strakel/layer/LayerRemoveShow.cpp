// Layer removal and the side flip.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <strakel/LayerCommands.h>

#include "dialog/RemoveLayersDlg.h"
#include "res/StrakelResource.h"

namespace {

/// The components that go with the checked graphic layers.
int CountDoomedParts(IGraphicData* pData) {
  // Only this kind of board data has a part manager; for any other the count is 0.
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  IPartManager* pParts = pIct != nullptr ? pIct->GetPartManager() : nullptr;
  if (pParts == nullptr) return 0;
  ILayerList* pList = pData->GetLayerList();
  int nCount = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    for (int l = 0; l < pList->GetLayerCount(); ++l) {
      ILayer* pLayer = pList->GetLayer(l);
      if (pLayer->IsChecked() && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC && pPart->IsOnLayer(pLayer)) {
        ++nCount;
        // One matching layer is enough; going on would count a part again for each further checked
        // layer it is on.
        break;
      }
    }
  }
  return nCount;
}

// Counts checked layers of every kind, while CountDoomedParts looks at the graphic ones only.
int CountChecked(ILayerList* pList) {
  int nCount = 0;
  for (int i = 0; i < pList->GetLayerCount(); ++i) nCount += pList->GetLayer(i)->IsChecked() ? 1 : 0;
  return nCount;
}

/// The side types in matching pairs: top, bottom.
constexpr UINT kSidePairs[][2] = {{LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM},
                                  {LAYER_TYPE_SILKSCREEN_TOP, LAYER_TYPE_SILKSCREEN_BOTTOM},
                                  {LAYER_TYPE_SOLDERMASK_TOP, LAYER_TYPE_SOLDERMASK_BOTTOM}};

/// The pair of a side type and the side it is on (0 top, 1 bottom); false for no side type.
bool FindSide(int nType, int& nPair, int& nSide) {
  // The output parameters are the loop counters themselves, so on a match they already hold the
  // answer: LAYER_TYPE_SILKSCREEN_BOTTOM gives pair 1, side 1. After a miss they are 3 and 2,
  // outside the table, and must not be used as indices.
  for (nPair = 0; nPair < 3; ++nPair) {
    for (nSide = 0; nSide < 2; ++nSide) {
      if (kSidePairs[nPair][nSide] == static_cast<UINT>(nType)) return true;
    }
  }
  return false;
}

// Layers of these types keep their visibility when the side is flipped.
bool BelongsToNoSide(int nType) {
  return nType == LAYER_TYPE_DRILL || nType == LAYER_TYPE_DOCUMENT || nType == LAYER_TYPE_ROUL;
}

}  // namespace

void CFunction_DeleteLayers::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  if (pData == nullptr) return;
  ILayerList* pList = pData->GetLayerList();
  CRemoveLayersDlg dlg;
  dlg.m_pLayerList = pList;
  if (dlg.DoModal() != IDOK) return;
  // Removal takes the layers' features and components with it and keeps no undo record.
  CString sQuestion;
  // Both counts are taken after the dialog has closed, from the same check marks that the removal
  // loop goes by.
  sQuestion.Format(StrakelString(IDS_REMOVE_LAYERS_QUESTION), CountChecked(pList), CountDoomedParts(pData));
  if (AfxMessageBox(sQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  bool bRedraw = false;
  // Runs from the end because a removal shifts the layers behind it. Going forward with 1 and 2
  // checked, removing 1 would move the old 2 to index 1 and the loop would step over it.
  for (int i = pList->GetLayerCount() - 1; i >= 0; --i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (!pLayer->IsChecked()) continue;
    // Only the removal of a visible layer changes the picture, so only then is a repaint needed.
    // The layer is not used again after RemoveLayer.
    if (pLayer->IsVisible()) {
      pLayer->SetVisible(FALSE);
      bRedraw = true;
    }
    pData->RemoveLayer(i);
  }
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (bRedraw && pWnd != nullptr) pWnd->Invalidate(nullptr, TRUE);
  pList->NotifyCallBacks(nullptr);
  if (pWnd != nullptr) pWnd->SetModifiedFlag(TRUE);
}

// Clears the current mark on all layers, including those whose visibility is kept, so that
// OnCommand can set a single new one.
void CFunction_ShowSide::NotShowAllLayer(ILayerList* pList) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (!BelongsToNoSide(pLayer->GetLayerType())) pLayer->SetVisible(FALSE);
    pLayer->SetCurrent(FALSE);
  }
}

void CFunction_ShowSide::ShowLayer(ILayerList* pList, UINT nType) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (static_cast<UINT>(pLayer->GetLayerType()) == nType) pLayer->SetVisible(TRUE);
  }
}

int CFunction_ShowSide::HasLayerShow(ILayerList* pList, UINT nType) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (static_cast<UINT>(pLayer->GetLayerType()) == nType && pLayer->IsVisible()) return 1;
  }
  return 0;
}

// Flips the view to the other side of the board, based on the type of the current layer, and makes
// the matching layer there the current one.
void CFunction_ShowSide::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  if (pData == nullptr) return;
  ILayerList* pList = pData->GetLayerList();
  const int nCurrent = pList->GetCurrentLayerIndex();
  int nPair = 0, nSide = 0;
  UINT nNewType = LAYER_TYPE_TOP;
  // The index is tested first because GetLayer needs a valid one. With no current layer, or one
  // that belongs to no side pair, the command falls back to a fixed top view.
  if (nCurrent < 0 || !FindSide(pList->GetLayer(nCurrent)->GetLayerType(), nPair, nSide)) {
    NotShowAllLayer(pList);
    for (UINT nType : {LAYER_TYPE_TOP, LAYER_TYPE_SILKSCREEN_TOP, LAYER_TYPE_DRILL}) ShowLayer(pList, nType);
  } else {
    bool shown[3];
    // Must be read before NotShowAllLayer hides these layers. With the bottom and its silkscreen
    // visible but not its solder mask, shown is {true, true, false}, and the top and its
    // silkscreen appear.
    for (int p = 0; p < 3; ++p) shown[p] = HasLayerShow(pList, kSidePairs[p][nSide]) != 0;
    NotShowAllLayer(pList);
    for (int p = 0; p < 3; ++p) {
      if (shown[p]) ShowLayer(pList, kSidePairs[p][1 - nSide]);
    }
    nNewType = kSidePairs[nPair][1 - nSide];
  }
  const int nNew = pList->FindLayerByType(static_cast<int>(nNewType));
  if (nNew >= 0) {
    // The counterpart is shown even if its pair was not visible before. If there is no layer of
    // that type, no layer is current afterwards.
    pList->GetLayer(nNew)->SetVisible(TRUE);
    pList->GetLayer(nNew)->SetCurrent(TRUE);
  }
  pList->NotifyCallBacks(nullptr);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->Invalidate(nullptr, TRUE);
}
