// The region setting command: the dialog on a copy of the ICT parameter block, written back on
// OK.
#include <wireweave/MapRegionSetting.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>

#include <new>

#include "command/MapRegionDlg.h"
#include "res/WireweaveResource.h"

void CFunction_MapRegionSetting::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return;
  ICT_PARA* pPara = pData->GetIctPara();
  CResourceScope scope(WireweaveResources());
  CMapRegionDlg dlg(*pPara, pInfo->GetUnitInfo());
  if (dlg.DoModal() != IDOK) return;
  *pPara = dlg.m_para;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  pWnd->SetModifiedFlag(TRUE);
  pWnd->Invalidate(nullptr, TRUE);
}

IFunctionModule* CreateFunction_MapRegionSetting() {
  return new (std::nothrow) CFunction_MapRegionSetting;
}
