// "DeleteAllParts": every live component flagged deleted in one undo step, then, on request, the
// outline table emptied, which cannot be undone. The components lose their outline index when the
// table goes, deleted ones too, so that none brought back by Undo points into a table that no
// longer holds its outline.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <decalwork/ComponentCommands.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include "res/DecalworkResource.h"
#include "res/ScanResource.h"
#include "study/StudySupport.h"

namespace {

// Refreshes the part pane whenever the components come back or go again.
class CUndoDeleteAllParts : public CUndoAddOrDeleteFeature {
public:
  using CUndoAddOrDeleteFeature::CUndoAddOrDeleteFeature;

protected:
  void Do(IFunctionModuleInfo* pInfo) override {
    CUndoAddOrDeleteFeature::Do(pInfo);
    if (pInfo != nullptr && pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
  }
};

void MarkModified(IFunctionModuleInfo* pInfo) {
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
}

bool FirstPinShown(IPart* pPart) {
  if (pPart->GetPinCount() <= 0) return false;
  IPhysicLayer* pLayer = pPart->GetPinLayer(0);
  return pLayer != nullptr && pLayer->IsVisible();
}

void DeleteParts(IFunctionModuleInfo* pInfo, IPartManager* pParts) {
  CQvRef<CUndoDeleteAllParts> undo(new CUndoDeleteAllParts(DecalworkString(IDS_DECALWORK_DELETE_ALL_PARTS_UNDO)));
  bool bRedraw = false;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    bRedraw = bRedraw || FirstPinShown(pPart);
    pPart->SetDeleted(TRUE);
    undo->PushFeature(pPart);
  }
  if (undo->GetFeatureCount() == 0) return;
  if (pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
  MarkModified(pInfo);
  if (bRedraw && pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->Invalidate(nullptr, TRUE);
  if (pInfo->GetUndoWnd() != nullptr) pInfo->GetUndoWnd()->Add(undo.Detach());
}

void EmptyOutlineTable(IFunctionModuleInfo* pInfo, IIctGraphicData* pRoot) {
  IPartManager* pParts = pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    if (pParts->GetPart(i) != nullptr) pParts->GetPart(i)->SetDecal(-1);
  }
  if (pRoot->GetDecalTable() != nullptr) pRoot->GetDecalTable()->RemoveAll();
  MarkModified(pInfo);
}

}  // namespace

void CFunction_DeleteAllParts::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr || pRoot->GetPartManager() == nullptr) return;
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_DELETE_ALL_PARTS_ASK), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  DeleteParts(pInfo, pRoot->GetPartManager());
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_DELETE_ALL_DECALS_ASK), MB_YESNO | MB_ICONQUESTION) == IDYES)
    EmptyOutlineTable(pInfo, pRoot);
}

IFunctionModule* CreateFunction_DeleteAllParts() {
  return new CFunction_DeleteAllParts;
}
