// The "MillZDraw" command.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPanelLayer.h>
#include <strakel/MillZDraw.h>

#include "MillShowByZDlg.h"
#include "PanelPreviewDlg.h"

namespace {

// Opens the display dialog that suits the current layer: depth styles for a mill layer, the
// preview for a panel layer. Only when the dialog ends with OK is the view repainted and marked as
// modified, and a missing view is skipped.
void Redraw(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView == nullptr) return;
  pView->Invalidate(nullptr, TRUE);
  pView->SetModifiedFlag(TRUE);
}

}  // namespace

void CFunction_MillZDraw::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  // Missing data or a missing list gives index -1, which leads to a null layer and an early
  // return.
  const int nCurrent = pList != nullptr ? pList->GetCurrentLayerIndex() : -1;
  ILayer* pLayer = nCurrent >= 0 ? pList->GetLayer(nCurrent) : nullptr;
  if (pLayer == nullptr) return;
  // The kind check is what makes the downcast valid, so the two must change together.
  if (pLayer->GetLayerKind() == LAYER_KIND_MILL) MillZDraw(pInfo, static_cast<IMillLayer*>(pLayer));
  if (pLayer->GetLayerKind() == LAYER_KIND_PANEL) PanelGraphicDraw(pInfo, static_cast<IPanelLayer*>(pLayer));
}

void CFunction_MillZDraw::MillZDraw(IFunctionModuleInfo* pInfo, IMillLayer* pLayer) {
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  CMillShowByZDlg dlg(pLayer, pInfo->GetUnitInfo(), pView != nullptr ? pView->GetDraw() : nullptr);
  if (dlg.DoModal() == IDOK) Redraw(pInfo);
}

void CFunction_MillZDraw::PanelGraphicDraw(IFunctionModuleInfo* pInfo, IPanelLayer* pLayer) {
  CPanelPreviewDlg dlg(pLayer);
  if (dlg.DoModal() == IDOK) Redraw(pInfo);
}
