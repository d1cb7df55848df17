// "TestPtReport" and "D_BrowseUnTestNet".
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctSetting.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/TestPtReport.h>
#include <testbench/IIctNetInfo.h>
#include <ui/CmdTarget.h>

#include "res/FixturedeskResource.h"
#include "testpt/TestPtReportDlg.h"

// The dialog opens even when the cast finds no IIctGraphicData: m_pGraphicData is then null and
// m_nNcPinTest keeps the dialog's default, as it also does when the board has no ICT setting.
void CFunction_TestPtReport::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  CTestPtReportDlg dlg;
  dlg.m_pGraphicData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  dlg.m_pCreateObj = pInfo->GetCreateGraphicObj();
  dlg.m_pOutput = pInfo->GetOutputWnd();
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd(); pWnd != nullptr) dlg.m_sJobName = pWnd->GetTitle();
  if (dlg.m_pGraphicData != nullptr && dlg.m_pGraphicData->GetIctSetting() != nullptr)
    dlg.m_nNcPinTest = dlg.m_pGraphicData->GetIctSetting()->GetNcPinTest();
  dlg.DoModal();
}

// Reads the NC pin choice out of a temporary rule record that GetTestPtRules fills from the board.
// The result is 0 when the board, the factory, the record or the stored rules cannot be had, so
// callers cannot tell that from a stored 0.
int CFunctionD_BrowseUnTestNet::GetNcPinNeedSelect(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (pRoot == nullptr || pFactory == nullptr) return 0;
  const CQvRef<ISelectTestPtRules> rules(pFactory->CreateRecordList());
  return rules && pRoot->GetTestPtRules(rules.Get()) ? rules->m_nNcPin : 0;
}

// Turns the per-net flag bytes of IIctNetInfo into a list of net indexes: flags 0, 1, 0, 1 give
// nets 1 and 3 and the result 2. The list is emptied first, so each early return leaves it empty.
int CFunctionD_BrowseUnTestNet::GetInaccessibleNets(IFunctionModuleInfo* pInfo, CArray<int, int>& nets) {
  nets.RemoveAll();
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pRoot == nullptr) return 0;
  CByteArray flags;
  {
    const CQvRef<IIctNetInfo> info(CreateIIctNetInfo());
    if (!info) return 0;
    info->Create(pRoot, pInfo->GetCreateGraphicObj(), 0, 1, 0);
    CByteArray* pFlags = nullptr;
    if (info->GetInccessNets(&pFlags, GetNcPinNeedSelect(pInfo)) == 0 || pFlags == nullptr) return 0;
    // pFlags points to an array obtained from info, whose reference ends with this block, so the
    // flags are copied before the loop below reads them.
    flags.Copy(*pFlags);
  }
  for (INT_PTR i = 0; i < flags.GetSize(); ++i)
    if (flags[i]) nets.Add(static_cast<int>(i));
  return static_cast<int>(nets.GetSize());
}

void CFunctionD_BrowseUnTestNet::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  CArray<int, int> nets;
  if (GetInaccessibleNets(pInfo, nets) == 0) {
    AfxMessageBox(FixturedeskString(IDS_NO_INACCESSIBLE_NET), MB_OK);
    return;
  }
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  if (IDraw* pDraw = pWnd->GetDraw(); pDraw != nullptr) pDraw->SetBrowseNets(nets);
  pWnd->ZoomHome();
}

// Tests only that the board has nets and leaves the access search to OnCommand, so an enabled
// command can still end with the "no inaccessible net" message.
void CFunctionD_BrowseUnTestNet::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  IGraphicData* pData = pInfo->GetGraphicData();
  pCmdUI->Enable(pData != nullptr && pData->GetNetCount() > 0);
}
