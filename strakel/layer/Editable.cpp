// The visible and editable object kinds.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IDraw.h>
#include <strakel/Function_Editable.h>

#include "dialog/VisibleEditableDlg.h"
#include "res/StrakelResource.h"

namespace {

// Lets the user choose whether lines and pads are visible and editable. OnCommand fills name and
// state lists from the draw object, runs the dialog on them and writes the states back after OK.
// The getters append line first and pad second, and the setters take the states off the front in
// the same order, so the two sides must change together.
constexpr int kBaseKinds = 2;

/// The entry's state, off when the list is short; then the base's entries leave the front.
void TakeFront(CArray<int, int>& states, int& nLine, int& nPad) {
  nLine = states.GetSize() > 0 ? states[0] : 0;
  nPad = states.GetSize() > 1 ? states[1] : 0;
  const INT_PTR nTaken = states.GetSize() < kBaseKinds ? states.GetSize() : kBaseKinds;
  if (nTaken > 0) states.RemoveAt(0, nTaken);
}

}  // namespace

void CFunction_Editable::GetVisibles(IDraw* pDraw, CStringArray& names, CArray<int, int>& states) {
  names.Add(StrakelString(IDS_LAYER_LINE));
  states.Add(pDraw->GetLineVisible() ? 1 : 0);
  names.Add(StrakelString(IDS_LAYER_PAD));
  states.Add(pDraw->GetPadVisible() ? 1 : 0);
}

void CFunction_Editable::GetEditables(IDraw* pDraw, CStringArray& names, CArray<int, int>& states) {
  names.Add(StrakelString(IDS_LAYER_LINE));
  states.Add(pDraw->GetLineEditable() ? 1 : 0);
  names.Add(StrakelString(IDS_LAYER_PAD));
  states.Add(pDraw->GetPadEditable() ? 1 : 0);
}

void CFunction_Editable::SetVisibles(IDraw* pDraw, CArray<int, int>& states) {
  int nLine = 0, nPad = 0;
  TakeFront(states, nLine, nPad);
  pDraw->SetLineVisible(nLine != 0);
  pDraw->SetPadVisible(nPad != 0);
}

void CFunction_Editable::SetEditables(IDraw* pDraw, CArray<int, int>& states) {
  int nLine = 0, nPad = 0;
  TakeFront(states, nLine, nPad);
  pDraw->SetLineEditable(nLine != 0);
  pDraw->SetPadEditable(nPad != 0);
}

void CFunction_Editable::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  IDraw* pDraw = pWnd != nullptr ? pWnd->GetDraw() : nullptr;
  if (pDraw == nullptr) return;
  CVisibleEditableDlg dlg;
  GetVisibles(pDraw, dlg.m_arVisibleNames, dlg.m_arVisible);
  GetEditables(pDraw, dlg.m_arEditableNames, dlg.m_arEditable);
  // The dialog works on its own lists, so Cancel leaves the draw object as it was.
  if (dlg.DoModal() != IDOK) return;
  SetVisibles(pDraw, dlg.m_arVisible);
  SetEditables(pDraw, dlg.m_arEditable);
  pWnd->Invalidate(nullptr, TRUE);
}
