// The probe count report command.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <nailsmith/ProbeReport.h>

#include <new>

#include "report/ProbeReportDlg.h"
#include "res/NailsmithResource.h"

// Runs the report command: passes the layer list, probe database and window title to a modal
// dialog, and does nothing when the graphic data is not an IIctGraphicData.
void CFunction_ProbeReport::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return;
  // Stays in force until DoModal returns, so the dialog's template is found.
  CResourceScope scope(NailsmithResources());
  CProbeReportDlg dlg;
  dlg.m_pLayers = pRoot->GetLayerList();
  dlg.m_pProbeDB = pRoot->GetProbeDB();
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) dlg.m_sTitle = pWnd->GetTitle();
  dlg.DoModal();
}

IFunctionModule* CreateFunction_ProbeReport() {
  return new (std::nothrow) CFunction_ProbeReport();
}
