// The test-point selection command: the run on the worker thread and the stage driver.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <fixturedesk/SelectTestPt.h>
#include <fixturedesk/TestPtReport.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>

#include "res/FixturedeskResource.h"
#include "select/ProbeGrid.h"
#include "select/RectGrid.h"
#include "testpt/SelectTestPtDlg.h"
#include "testpt/TestPtRuleFile.h"

// Drives one selection run from the rules to the report. OnThreadCommand fetches the rules, lets
// the user edit them and, if PrepareRun succeeds, starts SelectTestPoints, which passes one list
// of nets through the stages in a fixed order. EndRun follows whether or not the preparation
// succeeded. The stages share nets and candidates through plain pointers that FreeNets deletes at
// the end, and m_pRules and m_pOutput must be set before the stages start.
CFunction_SelectTestPt::CFunction_SelectTestPt() = default;

// EndRun makes the same two calls, so both must cope with lists that are already released.
CFunction_SelectTestPt::~CFunction_SelectTestPt() {
  ReleasePartOutlines();
  FreeFourWireLists();
}

void CFunction_SelectTestPt::GetDoingDescription(CString& sDescription) {
  sDescription = FixturedeskString(IDS_SELECT_TP_DOING);
}

BOOL CFunction_SelectTestPt::LoadRuleFile(const CString& sPath, ISelectTestPtRules* pRules,
                                          ICreateGraphicObj* pFactory) {
  return CTestPtRuleFile::Load(sPath, pRules, pFactory);
}

// Reads m_pRunInfo, so OnThreadCommand has to set that first.
INT_PTR CFunction_SelectTestPt::ShowRuleDialog(ISelectTestPtRules* pRules) {
  CSelectTestPtDlg dlg;
  dlg.m_pUnitInfo = m_pRunInfo->GetUnitInfo();
  dlg.m_pRules = pRules;
  dlg.m_pGraphicData = dynamic_cast<IIctGraphicData*>(m_pRunInfo->GetGraphicData());
  dlg.m_pCreateObj = m_pRunInfo->GetCreateGraphicObj();
  ILayerList* pLayers = dlg.m_pGraphicData != nullptr ? dlg.m_pGraphicData->GetLayerList() : nullptr;
  // Gives null when there is no layer list, no layer of that type or the layer is not a physical
  // one, so the dialog may receive null tables.
  auto dcodes = [pLayers](int nType) -> IDCodeManager* {
    const int i = pLayers != nullptr ? pLayers->FindLayerByType(nType) : -1;
    auto* pLayer = i < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
    return pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr;
  };
  dlg.m_pTopDCodes = dcodes(LAYER_TYPE_TOP);
  dlg.m_pBotDCodes = dcodes(LAYER_TYPE_BOTTOM);
  return dlg.DoModal();
}

void CFunction_SelectTestPt::RunTestabilityReport(IFunctionModuleInfo* pInfo) {
  CFunction_TestPtReport report;
  report.OnCommand(pInfo);
}

void CFunction_SelectTestPt::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  m_pRunInfo = pInfo;
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (pRoot == nullptr || pFactory == nullptr) return;
  const CQvRef<ISelectTestPtRules> rules(pFactory->CreateRecordList());
  if (!rules) return;
  // The rule file is read only when the board supplies no rules. If both fail, the user is told
  // and the dialog still opens.
  if (!pRoot->GetTestPtRules(rules.Get()) && !LoadRuleFile(CTestPtRuleFile::GetDefaultPath(), rules.Get(), pFactory))
    AfxMessageBox(FixturedeskString(IDS_FAIL_LOAD_SETTING), MB_OK);
  // Cancelling leaves before EndRun, so the edited rules are not stored on the board and no report
  // is run.
  if (ShowRuleDialog(rules.Get()) != IDOK) return;
  if (IProgressBar* pProgress = pInfo->GetProgressBar(); pProgress != nullptr) pProgress->Show(TRUE);
  if (PrepareRun(pInfo, rules.Get())) SelectTestPoints();
  EndRun(rules.Get());
}

void CFunction_SelectTestPt::EndRun(ISelectTestPtRules* pRules) {
  ReleasePartOutlines();
  FreeFourWireLists();
  // The net flags are cleared before the rules go back to the board, so they are not handed over
  // with them.
  ClearRuleNetFlags(pRules);
  if (m_pGraphicData != nullptr) m_pGraphicData->SetTestPtRules(pRules);
  // The rules belong to the holder in OnThreadCommand, which releases them soon after, so the
  // pointer must not stay behind.
  m_pRules = nullptr;
  RunTestabilityReport(m_pRunInfo);
  if (IGraphicWnd* pWnd = m_pRunInfo->GetGraphicWnd(); pWnd != nullptr) pWnd->SetModifiedFlag(TRUE);
  if (m_pProgress != nullptr) m_pProgress->Show(FALSE);
}

void CFunction_SelectTestPt::SelectTestPoints() {
  CPtrArray working;
  // Receives the nets that the two initialising stages keep out of the work; the later stages see
  // only the working list.
  CPtrArray setAside;
  const BOOL bSecondTime = m_pRules->m_nSecondTime;
  m_pOutput->OutputText(FixturedeskString(IDS_INITIALIZE_PAD), nullptr, nullptr);
  InitializePads(working, setAside, bSecondTime);
  m_pOutput->OutputText(FixturedeskString(IDS_INITIALIZE_PROBE), nullptr, nullptr);
  InitializeProbes(working, setAside, bSecondTime);
  m_pOutput->OutputText(FixturedeskString(IDS_BEGIN_SELECT), nullptr, nullptr);
  BeginSelect(working);
  m_pOutput->OutputText(FixturedeskString(IDS_FIRST_SELECT), nullptr, nullptr);
  FirstSelect(working);
  m_pOutput->OutputText(FixturedeskString(IDS_OPTIMIZE), nullptr, nullptr);
  Optimize(working);
  m_pOutput->OutputText(FixturedeskString(IDS_SET_TEST_POINT), nullptr, nullptr);
  SetTestPoints(working);
  if (m_pRules->m_nBackupSizeOpt) OptimizeDipBackups(working);
  UpdateProbes(working);
  if (!m_aFourWireFailed.IsEmpty()) ReportFourWireErrors(m_aFourWireFailed);
  m_aFourWireFailed.RemoveAll();
  // The nets set aside rejoin the list here so that the one FreeNets call deletes them too.
  working.Append(setAside);
  FreeNets(working);
  m_pOutput->OutputText("", nullptr, nullptr);
  m_pOutput->OutputText(FixturedeskString(IDS_DONE), nullptr, nullptr);
}

// Deletes each net with its candidates, so a net may be in the list only once. Emptying the list
// leaves no dangling pointers.
void CFunction_SelectTestPt::FreeNets(CPtrArray& nets) {
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) {
    auto* pNet = static_cast<TP_NET*>(nets[i]);
    for (INT_PTR j = 0; j < pNet->aCands.GetSize(); ++j) delete static_cast<TP_CAND*>(pNet->aCands[j]);
    delete pNet;
  }
  nets.RemoveAll();
}
