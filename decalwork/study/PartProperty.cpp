// Changing a component: IPartTool::ModifyPart and the "ModifyPart" command.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PartTool.h>
#include <decalwork/StudyCommands.h>

#include "res/DecalworkResource.h"
#include "study/PartPropertyDlg.h"
#include "study/StudySupport.h"

namespace {

// Applies the property dialog to a component. ModifyPart fills the dialog from the component and,
// after OK, renumbers the pins first if asked; name, angle and type are written only once that has
// succeeded, so a refusal leaves the component as it was. The command supplies the component
// selected in the component window.
constexpr int kRenumberTolerance = 500;

// The layer all pins lie on; null when they lie on more than one, or there are none.
IPhysicLayer* SinglePinLayer(IPart* pPart) {
  if (pPart->GetPinCount() == 0) return nullptr;
  IPhysicLayer* pLayer = pPart->GetPinLayer(0);
  for (int i = 1; i < pPart->GetPinCount(); ++i) {
    if (pPart->GetPinLayer(i) != pLayer) return nullptr;
  }
  return pLayer;
}

// Numbers the pins again as the dialog asks; FALSE (nothing changed) when the engine refuses.
BOOL Renumber(IPart* pPart, IPhysicLayer* pLayer, CPartPropertyDlg& dlg, const CPoint& pt) {
  CPtrArray pads;
  CArray<int, int> numbers;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nNumber = 0;
    IFeature* pPad = pPart->GetPin(i, &nNumber);
    if (pPad == nullptr) continue;
    pads.Add(pPad);
    numbers.Add(nNumber);
  }
  CStringArray names;
  const PackagePatternMatcher matcher(kRenumberTolerance);
  // The matcher works on local lists, so the component is untouched if it refuses.
  if (!matcher.StudyPads(&pads, &numbers, &names, dlg.m_nAngle, dlg.m_nType, &dlg.m_custom, &pt, dlg.m_nBgaNumbering,
                         dlg.m_bHorizontal, dlg.m_bAAAfterA, 0, pLayer->GetDCodeManager(), dlg.m_bClockwise,
                         dlg.m_bContinuous))
    return FALSE;
  // The pins are put back in studied order, all on one layer, which is why the caller insists on a
  // single pin layer.
  pPart->RemoveAllPins();
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    const int nPin = pPart->AddPin(static_cast<IFeature*>(pads.GetAt(i)), numbers.GetAt(i), pLayer);
    // Names are used only when there is one per pad, and go to the index AddPin returned, which is
    // negative on failure.
    if (nPin >= 0 && names.GetSize() == pads.GetSize()) pPart->SetPinName(nPin, names.GetAt(i));
  }
  return TRUE;
}

}  // namespace

// Returns 1 once the changes are applied, and 0 for no component, a cancelled dialog or a refused
// renumbering.
int IPartTool::ModifyPart(IFunctionModuleInfo* pInfo, IPart* pPart, CPoint& pt) {
  if (pPart == nullptr) return 0;
  CPartPropertyDlg dlg;
  pPart->GetName(&dlg.m_sName);
  dlg.m_nAngle = pPart->GetAngle();
  dlg.m_nType = pPart->GetKind();
  {
    CResourceScope scope(DecalworkResources());
    if (dlg.DoModal() != IDOK) return 0;
  }
  IPhysicLayer* pLayer = SinglePinLayer(pPart);
  // With pins on several layers the renumbering is skipped and the other changes still apply.
  if (dlg.m_bSetPinNo && pLayer != nullptr && !Renumber(pPart, pLayer, dlg, pt)) return 0;
  dlg.m_sName.Trim();
  pPart->SetName(dlg.m_sName);
  pPart->SetAngle(dlg.m_nAngle);
  // -1 means no type is selected in the combo; the component then keeps its own.
  if (dlg.m_nType >= 0) pPart->SetKind(dlg.m_nType);
  // Needs the new angle, so it follows SetAngle. 45 leaves a remainder of 45 and recalculates; 180
  // leaves 0 and does not.
  if (dlg.m_nAngle % 90 != 0) pPart->CalcRects();
  RedrawPart(pInfo, pPart);
  if (pInfo != nullptr && pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  if (pInfo != nullptr && pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(pPart);
  return 1;
}

void CFunction_ModifyPart::OnCommand(IFunctionModuleInfo* pInfo) {
  IPartWnd* pPartWnd = pInfo != nullptr ? pInfo->GetPartWnd() : nullptr;
  IPart* pPart = pPartWnd != nullptr ? pPartWnd->GetSelPart() : nullptr;
  if (pPart == nullptr) return;
  // A command has no click position, so the point is passed as unset.
  CPoint pt(BOARD_UNSET, BOARD_UNSET);
  IPartTool::ModifyPart(pInfo, pPart, pt);
}

IFunctionModule* CreateFunction_ModifyPart() {
  return new CFunction_ModifyPart;
}
