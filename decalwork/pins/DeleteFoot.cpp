// "E_DeleteFoot": selected pins leave their components after the user confirms the list; the
// pads stay on the board as loose pads. A component left without pins leaves the job, the others
// are offered an outline update.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <decalwork/PinTools.h>

#include "pins/PinDialogs.h"
#include "pins/PinSupport.h"
#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

namespace {

BOOL IsMarkedPin(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_PAD && pFeature->GetItemData() == 1;
}

bool PinSelected(IPart* pPart, int i) {
  IFeature* pPad = pPart->GetPin(i, nullptr);
  return pPad != nullptr && pPad->IsSelected();
}

/// "component.pin" for every selected pin, components in list order, pins in pin order.
void SelectedPinTexts(IPartManager* pParts, CStringArray& texts) {
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    CString sPart;
    pPart->GetName(&sPart);
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      if (!PinSelected(pPart, j)) continue;
      CString sPin;
      pPart->GetPinName(&sPin, j);
      texts.Add(sPart + "." + sPin);
    }
  }
}

/// Removes the component's selected pins from the last back; the number removed.
int RemoveSelectedPins(IPart* pPart, RECT_UNION* pDirty) {
  int nRemoved = 0;
  for (int j = pPart->GetPinCount() - 1; j >= 0; --j) {
    if (!PinSelected(pPart, j)) continue;
    IFeature* pPad = pPart->GetPin(j, nullptr);
    IPhysicLayer* pLayer = pPart->GetPinLayer(j);
    RECT rect;
    static_cast<IPad*>(pPad)->GetRectByDCode(&rect, pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr);
    pDirty->Add(rect);
    // The pad outlives the pin: the layer holds it.
    pPad->SetSelected(FALSE);
    pPart->RemovePin(j);
    ++nRemoved;
  }
  return nRemoved;
}

}  // namespace

IDraw::OBJ_FILTER CFunctionE_DeleteFoot::GetFunction_CanSelect() {
  return IsMarkedPin;
}

void CFunctionE_DeleteFoot::BeginSelect(IFunctionModuleInfo* pInfo) {
  CFunctionE_SelectArea::BeginSelect(pInfo);
  IPhysicLayer* pLayer = CurrentGraphicLayer(pInfo);
  IPartManager* pParts = PartList(pInfo);
  if (pLayer == nullptr || pParts == nullptr) return;
  pLayer->SetItemDataAll(0, 0);
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      if (IFeature* pPad = pPart->GetPin(j, nullptr)) pPad->SetItemData(1);
    }
  }
}

int CFunctionE_DeleteFoot::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  IPartManager* pParts = PartList(pInfo);
  if (pParts == nullptr) return 0;
  CStringArray texts;
  SelectedPinTexts(pParts, texts);
  if (texts.GetSize() == 0) return 0;
  CDeletePartPinDlg dlg(texts);
  {
    CResourceScope scope(DecalworkResources());
    if (dlg.DoModal() != IDOK) return 1;
  }
  RECT_UNION dirty;
  bool bPartRemoved = false;
  for (int i = pParts->GetPartCount() - 1; i >= 0; --i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    const int nRemoved = RemoveSelectedPins(pPart, &dirty);
    // Only a component that lost its pins here leaves the job.
    if (nRemoved > 0 && pPart->GetPinCount() == 0) {
      pParts->RemovePart(i);
      bPartRemoved = true;
    } else if (nRemoved > 0) {
      CFunctionE_AddFoot::UpdateOutlineAfterPinChange(pInfo, pParts, pPart);
    }
  }
  // The part pane must not go on listing components the job no longer has.
  if (bPartRemoved && pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
  if (dirty.bAny && pInfo->GetGraphicWnd() != nullptr) {
    pInfo->GetGraphicWnd()->Invalidate(&dirty.rc, TRUE);
    pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  }
  return 1;
}

IFunctionModule* CreateFunctionE_DeleteFoot() {
  return new CFunctionE_DeleteFoot;
}
