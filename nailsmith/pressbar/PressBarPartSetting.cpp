// The press-bar component setting command.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <nailsmith/PressBarPartSetting.h>

#include <new>

#include "pressbar/PressBarPartDlg.h"
#include "res/NailsmithResource.h"

// Lets the user edit the press-bar part list, which is stored as the comment text of the board
// data, and marks the document modified after OK.
void CFunction_PressBarPartSetting::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return;
  CResourceScope scope(NailsmithResources());
  CPressBarPartDlg dlg;
  pRoot->GetComment(&dlg.m_sList);
  // Set before DoModal because the dialog's OnOK checks the typed list against it.
  dlg.m_pParts = pRoot->GetPartManager();
  if (dlg.DoModal() != IDOK) return;
  pRoot->SetComment(dlg.m_sList);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetModifiedFlag(TRUE);
}

IFunctionModule* CreateFunction_PressBarPartSetting() {
  return new (std::nothrow) CFunction_PressBarPartSetting();
}
