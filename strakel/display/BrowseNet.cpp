// The net browsing commands.
#include "dialog/BrowseNetDlg.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <strakel/BrowseNet.h>
#include <ui/CmdTarget.h>

#include "res/StrakelResource.h"

namespace {

// Steps the highlighted net through the board's zero-based net numbers and keeps the status text
// in line with it. The current net and the browse mode live in the view's drawing engine, and the
// commands read them from there on each call. The stepping commands go through BrowseAndZoom,
// which sets the net first, because the status text is built from the number read back. The update
// methods grey the commands by mode and position.
IDraw* ViewDraw(IFunctionModuleInfo* pInfo) {
  return pInfo->GetGraphicWnd()->GetDraw();
}

int NetCount(IFunctionModuleInfo* pInfo) {
  return pInfo->GetGraphicData()->GetNetCount();
}

// Browses the net (mode 1), zooms home and writes the status text.
void BrowseAndZoom(IFunctionModuleInfo* pInfo, int nNet) {
  ViewDraw(pInfo)->SetBrowseNet(nNet);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  pWnd->ZoomHome();
  CFunctionD_BrowseNetFirst::UpdateStatusBar(pWnd, pInfo->GetGraphicData());
}

bool Browsing(IDraw* pDraw) {
  return pDraw->GetBrowseNetMode() != 0;
}

}  // namespace

void CFunctionD_BrowseNetFirst::UpdateStatusBar(IGraphicWnd* pWnd, IGraphicData* pData) {
  const int nNet = pWnd->GetDraw()->GetBrowseNet();
  CString sName;
  pData->GetNetName(&sName, nNet);
  CString sText;
  // A net without a name is shown by its number alone.
  if (sName.IsEmpty())
    sText.Format(StrakelString(IDS_CURRENT_NET_NUMBER), nNet);
  else
    sText.Format(StrakelString(IDS_CURRENT_NET_NAMED), sName.GetString(), nNet);
  pWnd->SetStatusText(sText);
}

void CFunctionD_BrowseNetFirst::OnCommand(IFunctionModuleInfo* pInfo) {
  BrowseAndZoom(pInfo, 0);
}

void CFunctionD_BrowseNetFirst::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  IDraw* pDraw = ViewDraw(pInfo);
  pCmdUI->Enable(Browsing(pDraw) && pDraw->GetBrowseNet() != 0);
}

void CFunctionD_BrowseNetMode::OnCommand(IFunctionModuleInfo* pInfo) {
  IDraw* pDraw = ViewDraw(pInfo);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  // Switching off repaints without moving the view and leaves the net number alone; the path below
  // takes up whatever number the engine holds.
  if (Browsing(pDraw)) {
    pDraw->SetBrowseNetMode(0);
    pWnd->Invalidate(nullptr, FALSE);
    UpdateStatusBar(pWnd, pInfo->GetGraphicData());
    return;
  }
  pDraw->SetBrowseNetMode(1);
  const int nNet = pDraw->GetBrowseNet();
  // The number held by the engine may not fit this board: with 5 nets, 0 to 4 are resumed, while
  // -1 or 5 starts again at net 0.
  if (nNet < 0 || nNet >= NetCount(pInfo)) {
    // The qualified name runs the first-net command; a plain OnCommand would call this method
    // again.
    CFunctionD_BrowseNetFirst::OnCommand(pInfo);
    return;
  }
  pWnd->ZoomHome();
  UpdateStatusBar(pWnd, pInfo->GetGraphicData());
}

void CFunctionD_BrowseNetMode::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(Browsing(ViewDraw(pInfo)) ? 1 : 0);
  pCmdUI->Enable(NetCount(pInfo) > 0);
}

void CFunctionD_BrowseNetPrev::OnCommand(IFunctionModuleInfo* pInfo) {
  const int nNet = ViewDraw(pInfo)->GetBrowseNet();
  // Nothing lies before net 0, so there only the status text is refreshed.
  if (nNet > 0) {
    BrowseAndZoom(pInfo, nNet - 1);
    return;
  }
  UpdateStatusBar(pInfo->GetGraphicWnd(), pInfo->GetGraphicData());
}

void CFunctionD_BrowseNetNext::OnCommand(IFunctionModuleInfo* pInfo) {
  BrowseAndZoom(pInfo, ViewDraw(pInfo)->GetBrowseNet() + 1);
}

void CFunctionD_BrowseNetNext::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  IDraw* pDraw = ViewDraw(pInfo);
  // The last net is the count less one: with 5 nets the command is open at net 3 and greyed at net
  // 4.
  pCmdUI->Enable(Browsing(pDraw) && pDraw->GetBrowseNet() < NetCount(pInfo) - 1);
}

void CFunctionD_BrowseNetLast::OnCommand(IFunctionModuleInfo* pInfo) {
  BrowseAndZoom(pInfo, NetCount(pInfo) - 1);
}

void CFunctionD_BrowseNetTo::DoBrowseNetTo(int nNet, IFunctionModuleInfo* pInfo, int bZoomHome) {
  IDraw* pDraw = ViewDraw(pInfo);
  // Asking for the net already shown neither zooms nor repaints.
  if (nNet == pDraw->GetBrowseNet()) return;
  pDraw->SetBrowseNet(nNet);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (bZoomHome)
    pWnd->ZoomHome();
  else
    pWnd->Invalidate(nullptr, FALSE);
  CFunctionD_BrowseNetFirst::UpdateStatusBar(pWnd, pInfo->GetGraphicData());
}

void CFunctionD_BrowseNetTo::OnCommand(IFunctionModuleInfo* pInfo) {
  CBrowseNetDlg dlg;
  // The dialog checks the typed number against this count, so it must be set before DoModal.
  dlg.m_nNetCount = NetCount(pInfo);
  if (dlg.DoModal() == IDOK) DoBrowseNetTo(dlg.m_nNet, pInfo, TRUE);
  // Covers a cancelled dialog and an unchanged net, where DoBrowseNetTo has written no status
  // text.
  CFunctionD_BrowseNetFirst::UpdateStatusBar(pInfo->GetGraphicWnd(), pInfo->GetGraphicData());
}

void CFunctionD_BrowseNetTo::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  pCmdUI->Enable(Browsing(ViewDraw(pInfo)));
}

void CFunctionD_ShowBrowseBk::OnCommand(IFunctionModuleInfo* pInfo) {
  IDraw* pDraw = ViewDraw(pInfo);
  pDraw->SetShowBrowseBk(!pDraw->GetShowBrowseBk());
  pInfo->GetGraphicWnd()->Invalidate(nullptr, FALSE);
}

void CFunctionD_ShowBrowseBk::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  IDraw* pDraw = ViewDraw(pInfo);
  pCmdUI->SetCheck(pDraw->GetShowBrowseBk() ? 1 : 0);
  pCmdUI->Enable(Browsing(pDraw));
}
