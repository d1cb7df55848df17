// "ChangeFocusPartDecal": the one selected component gets a new outline made from its own pads,
// or another outline with the same pads.
#include <IFunctionModuleInfo.h>
#include <base/ResourceScope.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <decalwork/OutlineCommands.h>

#include "outline/DecalDialogs.h"
#include "outline/OutlineSupport.h"
#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

namespace {

// Null means either that nothing is selected or that there is more than one; the walk stops at the
// second selected component. The caller treats both cases alike.
IPart* OnlySelectedPart(IPartManager* pParts) {
  IPart* pFound = nullptr;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsSelected()) continue;
    if (pFound != nullptr) return nullptr;
    pFound = pPart;
  }
  return pFound;
}

}  // namespace

void CFunction_ChangeFocusPartDecal::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IPartManager* pParts = PartList(pInfo);
  IDecalTable* pTable = DecalTable(pInfo);
  if (pParts == nullptr || pTable == nullptr) return;
  IPart* pPart = OnlySelectedPart(pParts);
  if (pPart == nullptr) return;
  CChangeDecalDlg dlg(pTable, pPart);
  if (dlg.DoModal() != IDOK) return;
  // Read before SetDecal replaces it: the old outline is the source of the copy in one branch and
  // the side to compare with in the other.
  const int nOld = pPart->GetDecal();
  if (dlg.m_nChoice == 0) {
    ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
    CQvRef<IPhysicLayer> pads(pFactory != nullptr ? pFactory->CreatePhysicLayer() : nullptr);
    // Leaving here, ahead of AddDecal, keeps an unused new outline out of the table.
    if (!pads) return;
    DrawPartPads(pInfo, pads.Get(), pPart);
    const int nNew = pTable->AddDecal(dlg.m_sNewName);
    // The old outline is copied first and the pads are set afterwards, so the drawn pads are not
    // overwritten by the copy.
    pTable->CopyDecal(nNew, nOld);
    pTable->SetDecalShape3(nNew, pads.Get());
    pPart->SetDecal(nNew);
  } else {
    // An existing outline is accepted only if its pads compare equal to the present one's;
    // otherwise the component keeps what it has.
    if (!pTable->CompareDecalPads(nOld, dlg.m_nExisting)) {
      AfxMessageBox(DecalworkString(IDS_DECALWORK_PINS_DIFFERENT), MB_OK | MB_ICONSTOP);
      return;
    }
    pPart->SetDecal(dlg.m_nExisting);
  }
  POINT ptCentre;
  // Runs for both choices, and after SetDecal, so the centre is read with the new outline in
  // place.
  pPart->Offset(*pPart->GetCenter(&ptCentre));
  HandOverBoardChange(pInfo, CQvRef<IUndo>());
}

IFunctionModule* CreateFunction_ChangeFocusPartDecal() {
  return new CFunction_ChangeFocusPartDecal;
}
