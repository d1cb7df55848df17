// The layer setting command.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IGraphicData.h>
#include <strakel/LayerCommands.h>

#include "dialog/LayerSettingDlg.h"

// Opens the layer setting dialog on the board's layer list and, after OK, marks the window as
// modified; without board data it does nothing.
void CFunction_LayerSetting::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  if (pData == nullptr) return;
  CLayerSettingDlg dlg;
  dlg.m_pLayerList = pData->GetLayerList();
  if (dlg.DoModal() != IDOK) return;
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
}
