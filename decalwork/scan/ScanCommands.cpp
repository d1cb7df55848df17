// "ScanEdge", which keeps the links of its last use, and "SensorSetting".
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <decalwork/ComponentCommands.h>

#include "res/DecalworkResource.h"
#include "scan/ScanEdgeDlg.h"
#include "sensor/SensorSettingDlg.h"
#include "study/StudySupport.h"

// Runs two modal dialogs on the board data got through IctRoot and does nothing when there is
// none. The scan command hands its token list to the dialog and takes it back only on OK, so a
// cancelled dialog leaves the remembered links unchanged.
void CFunction_ScanEdge::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return;
  CScanEdgeDlg dlg(pRoot->GetPartManager(), pRoot, m_tokens);
  if (dlg.DoModal() == IDOK) m_tokens.Copy(dlg.m_tokens);
}

void CFunction_SensorSetting::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(DecalworkResources());
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return;
  CSensorSettingDlg dlg(pRoot);
  if (dlg.DoModal() != IDOK) return;
  // Reached only after OK, when the dialog has already written its order into the probes.
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
}

IFunctionModule* CreateFunction_ScanEdge() {
  return new CFunction_ScanEdge;
}

IFunctionModule* CreateFunction_SensorSetting() {
  return new CFunction_SensorSetting;
}
