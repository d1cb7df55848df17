// The shared pieces of the outline commands.
#include "outline/OutlineSupport.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <common/Saturate.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/MirrorRotateLayer.h>
#include <strakel/PhysicLayerEditor.h>

// Records height changes so that they can be undone, hands a finished change to the windows, and
// draws a component's pads in its own frame. SetHeight applies each height as it records it, so a
// command calls it once per component and then passes the record to HandOverBoardChange. Undo and
// redo both replay the entries through Apply, which also redraws the view.
void CUndoPartHeights::SetHeight(IPart* pPart, int nHeight) {
  // The present height must be read before the new one is set, or undo would have nothing to go
  // back to.
  m_entries.push_back({CQvRef<IPart>::Share(pPart), pPart->GetHeight(), nHeight});
  pPart->SetHeight(nHeight);
}

void CUndoPartHeights::Apply(IFunctionModuleInfo* pInfo, bool bNew) {
  for (Entry& e : m_entries) e.part->SetHeight(bNew ? e.nNew : e.nOld);
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  if (pView != nullptr) pView->Invalidate(nullptr, TRUE);
}

void CUndoPartHeights::Undo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, false);
}

void CUndoPartHeights::Redo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, true);
}

void HandOverBoardChange(IFunctionModuleInfo* pInfo, CQvRef<IUndo> undo) {
  if (pInfo == nullptr) return;
  IUndoWnd* pUndoWnd = pInfo->GetUndoWnd();
  if (pUndoWnd != nullptr && undo) pUndoWnd->Add(undo.Detach());
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView == nullptr) return;
  pView->Invalidate(nullptr, TRUE);
  pView->SetModifiedFlag(TRUE);
}

void DrawPartPads(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer, IPart* pPart) {
  CPhysicLayerEditor editor(pLayer, pInfo->GetCreateGraphicObj());
  POINT ptCentre;
  pPart->GetCenter(&ptCentre);
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(i, nullptr));
    IPhysicLayer* pPinLayer = pPart->GetPinLayer(i);
    if (pPad == nullptr || pPad->IsDeleted() || pPinLayer == nullptr) continue;
    POINT pt;
    pPad->GetCenter(&pt);
    // Positions relative to the centre make (0, 0) the component's centre, which the mirror and
    // the turn below use as their origin.
    POINT pos = {SatSub(pt.x, ptCentre.x), SatSub(pt.y, ptCentre.y)};
    editor.AddPad_DCode(&pos, pPinLayer->GetDCodeManager(), pPad->GetDCode());
  }
  CPoint ptOrigin(0, 0);
  if (pPart->IsOnBottom()) CFunction_MirrorLayer(0).MirrorLayer(pInfo, pLayer, ptOrigin);
  // Turning by the rest of the circle cancels the component's angle: 90 gives a turn of 270. The
  // mirror comes first because mirroring and turning give another result in the other order.
  if (pPart->GetAngle() != 0) CFunction_RotateLayer(360 - pPart->GetAngle()).RotateLayer(pInfo, pLayer, ptOrigin);
}
