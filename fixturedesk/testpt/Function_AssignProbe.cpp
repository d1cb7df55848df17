// The probe assignment: its options, the run on the worker thread and the stages it adds to the
// selection's: the working set from the test points on the board and the down-size optimisation
// that puts Backup TPs first.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <fixturedesk/AssignProbe.h>
#include <nailsmith/ProbeReport.h>
#include <testbench/ISignFootPad.h>

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "res/FixturedeskResource.h"
#include "select/ProbeGrid.h"
#include "testpt/DownSizeSet.h"
#include "testpt/AssignProbeDlg.h"
#include "testpt/TestPtRuleFile.h"
#include "testpt/UndoAssignProbe.h"

namespace {

constexpr int KIND_BACKUP = 3;
/// How often "Initialize PAD" steps the progress bar, and each walk of a down-size sweep.
constexpr int PAD_STEPS = 70;
constexpr int SWEEP_STEPS = 100;

IPhysicLayer* SideLayer(ILayerList* pLayers, int nType) {
  const int i = pLayers != nullptr ? pLayers->FindLayerByType(nType) : -1;
  return i < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(i));
}

/// The pads with a test point on the positive logic layers of the side, in layer and pad order.
void CollectTestPointPads(IPhysicLayer* pLayer, std::vector<IPad*>& pads) {
  if (pLayer == nullptr) return;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad != nullptr && !pPad->IsDeleted() && pPad->GetTestPoint(nullptr)) pads.push_back(pPad);
    }
  }
}

bool IsNailType(int nType) {
  return nType >= 1 && nType <= 8;
}

/// Whether a test point may be a through-hole Backup TP on nail type 3, whose probe the last step
/// of "Optimize" may enlarge when it stands on a part; the pad is read only for those.
bool AnyDipBackup(const CPtrArray& nets) {
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    const auto* pNet = static_cast<const TP_NET*>(nets[n]);
    for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s) {
      const auto* p = static_cast<const TP_CAND*>(pNet->aCands[pNet->aSelected[s]]);
      if (!p->bSmd && p->nNailType == 3 && p->bBackupKind) return true;
    }
  }
  return false;
}

}  // namespace

CFunction_AssignProbe::CFunction_AssignProbe() {
  LoadEnvironment();
}

CFunction_AssignProbe::~CFunction_AssignProbe() {
  SaveEnvironment();
}

// A stored list may hold values no nail type has; they are dropped.
void CFunction_AssignProbe::LoadEnvironment() {
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_bNoUseSomeProbe", m_bNoUseSomeProbe);
    CArray<int, int> types;
    if (IReg::RegLoadIntArray(hKey, "m_aNoUseNailTypes", types)) {
      m_aNoUseNailTypes.RemoveAll();
      for (INT_PTR i = 0; i < types.GetSize(); ++i)
        if (IsNailType(types[i])) m_aNoUseNailTypes.Add(types[i]);
    }
    IReg::RegLoadInt(hKey, "m_bCollisionProbePart", m_bCollisionProbePart);
    IReg::RegLoadInt(hKey, "m_bAnalyzePartSetup", m_bAnalyzePartSetup);
    IReg::RegLoadInt(hKey, "m_bPriorBak", m_bPriorBak);
    ::RegCloseKey(hKey);
  }
  m_startOptions = Options();
}

void CFunction_AssignProbe::SaveEnvironment() const {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_AssignProbe::Options() const {
  COptionValues options(REG_KEY);
  options.DWord("m_bNoUseSomeProbe", static_cast<DWORD>(m_bNoUseSomeProbe));
  options.IntArray("m_aNoUseNailTypes", m_aNoUseNailTypes);
  options.DWord("m_bCollisionProbePart", static_cast<DWORD>(m_bCollisionProbePart));
  options.DWord("m_bAnalyzePartSetup", static_cast<DWORD>(m_bAnalyzePartSetup));
  options.DWord("m_bPriorBak", static_cast<DWORD>(m_bPriorBak));
  return options;
}

void CFunction_AssignProbe::GetDoingDescription(CString& sDescription) {
  sDescription = FixturedeskString(IDS_ASSIGN_PROBE_DOING);
}

int CFunction_AssignProbe::GetConflictWeight(const TP_CONFLICT* pConflict) {
  return CDownSizeSet::Weight(pConflict->nCount, pConflict->pCand->bBackupKind != 0);
}

void CFunction_AssignProbe::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData()) == nullptr || pFactory == nullptr) return;
  CAssignProbeDlg dlg;
  dlg.m_aNoUseNailTypes.Copy(m_aNoUseNailTypes);
  dlg.m_bNoUseSomeProbe = m_bNoUseSomeProbe;
  dlg.m_bPriorBak = m_bPriorBak;
  dlg.m_bCollisionProbePart = m_bCollisionProbePart;
  dlg.m_bAnalyzePartSetup = m_bAnalyzePartSetup;
  if (dlg.DoModal() != IDOK) return;
  m_aNoUseNailTypes.Copy(dlg.m_aNoUseNailTypes);
  m_bNoUseSomeProbe = dlg.m_bNoUseSomeProbe;
  m_bPriorBak = dlg.m_bPriorBak;
  m_bCollisionProbePart = dlg.m_bCollisionProbePart;
  m_bAnalyzePartSetup = dlg.m_bAnalyzePartSetup;
  Options().StoreConfirmed(m_startOptions);
  m_bTopSide = dlg.m_bTop;
  m_bBottomSide = dlg.m_bBottom;
  const CQvRef<ISelectTestPtRules> rules(pFactory->CreateRecordList());
  if (!rules) return;
  IProgressBar* pProgress = pInfo->GetProgressBar();
  if (pProgress != nullptr) pProgress->Show(TRUE);
  {
    auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
    if (!pRoot->GetTestPtRules(rules.Get()) && !LoadRuleFile(CTestPtRuleFile::GetDefaultPath(), rules.Get(), pFactory))
      AfxMessageBox(FixturedeskString(IDS_FAIL_LOAD_SETTING), MB_OK);
    rules->m_nProbeExclude = m_bNoUseSomeProbe;
    rules->m_anExcludedProbeTypes.Copy(m_aNoUseNailTypes);
    rules->m_nNailAccess = m_bCollisionProbePart;
    rules->m_nBomAssemble = m_bAnalyzePartSetup;
    rules->m_nBackupSizeOpt = m_bPriorBak;
    CQvRef<CUndoAssignProbe> undo(new CUndoAssignProbe);
    KeepSidesBefore(pRoot->GetLayerList(), undo.Get());
    Initialize(pInfo, rules.Get());
    RunAssign();
    m_pRules = nullptr;
    if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd(); pUndoWnd != nullptr && undo->TakeAfter())
      pUndoWnd->Add(undo.Detach());
  }
  if (const CQvRef<IFunctionModule> report(CreateFunction_ProbeReport()); report) report->OnCommand(pInfo);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd(); pWnd != nullptr) pWnd->SetModifiedFlag(TRUE);
  if (pProgress != nullptr) pProgress->Show(FALSE);
}

void CFunction_AssignProbe::KeepSidesBefore(ILayerList* pLayers, CUndoAssignProbe* pUndo) const {
  if (m_bTopSide) pUndo->AddSide(dynamic_cast<IIctPhysicLayer*>(SideLayer(pLayers, LAYER_TYPE_TOP)));
  if (m_bBottomSide) pUndo->AddSide(dynamic_cast<IIctPhysicLayer*>(SideLayer(pLayers, LAYER_TYPE_BOTTOM)));
}

// Only the chosen sides are reset and worked on: the other side's layer is dropped once the part
// tables, which need both sides to tell where a part stands, are built.
BOOL CFunction_AssignProbe::Initialize(IFunctionModuleInfo* pInfo, ISelectTestPtRules* pRules) {
  FetchServices(pInfo);
  m_pOutput->ResetContent();
  m_pOutput->OutputText("-------" + FixturedeskString(IDS_ASSIGN_PROBE_HEADING) + "-------", nullptr, nullptr);
  if (!m_pDraw && m_pCreateObj != nullptr) m_pDraw.Reset(m_pCreateObj->CreateDraw());
  ILayerList* pLayers = m_pGraphicData != nullptr ? m_pGraphicData->GetLayerList() : nullptr;
  m_pTopLayer = SideLayer(pLayers, LAYER_TYPE_TOP);
  m_pBotLayer = SideLayer(pLayers, LAYER_TYPE_BOTTOM);
  m_pRules = pRules;
  BuildNoNailTypes();
  if (pRules->m_nNailAccess) {
    BuildPartTables();
    BuildPartIndex();
  }
  if (!m_bTopSide) m_pTopLayer = nullptr;
  if (!m_bBottomSide) m_pBotLayer = nullptr;
  ResetProbeTypes(m_pTopLayer);
  ResetProbeTypes(m_pBotLayer);
  return TRUE;
}

void CFunction_AssignProbe::ResetProbeTypes(IPhysicLayer* pLayer) {
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  IProbeList* pList = pIct != nullptr ? pIct->GetProbeList() : nullptr;
  if (pList == nullptr) return;
  for (int i = 0; i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    if (pProbe != nullptr && !pProbe->IsDeleted()) pProbe->SetTypeIndex(-1);
  }
}

void CFunction_AssignProbe::RunAssign() {
  CPtrArray nets;
  CPtrArray setAside;
  m_nDownSizeSweeps = 0;
  m_fDownSizeSeconds = 0;
  if (m_pGraphicData != nullptr) {
    m_pOutput->OutputText(FixturedeskString(IDS_INITIALIZE_PAD), nullptr, nullptr);
    InitTestPoints(nets);
    m_pOutput->OutputText(FixturedeskString(IDS_INITIALIZE_PROBE), nullptr, nullptr);
    InitializeProbes(nets, setAside, FALSE);
    SelectAllCandidates(nets);
    m_pOutput->OutputText(FixturedeskString(IDS_OPTIMIZE), nullptr, nullptr);
    Optimize(nets);
    m_pOutput->OutputText(FixturedeskString(IDS_SET_TEST_POINT), nullptr, nullptr);
    UpdateProbes(nets);
  }
  m_pOutput->OutputText("", nullptr, nullptr);
  m_pOutput->OutputText(FixturedeskString(IDS_DONE), nullptr, nullptr);
  nets.Append(setAside);
  FreeNets(nets);
}

void CFunction_AssignProbe::InitTestPoints(CPtrArray& nets) {
  const int nNets = m_pGraphicData->GetNetCount();
  std::vector<IPad*> sides[2];
  CollectTestPointPads(m_pTopLayer, sides[0]);
  CollectTestPointPads(m_pBotLayer, sides[1]);
  // The pad's kind is read while its other fields are at hand; the records of a net are made
  // together, so that the stages' walks over the nets read them side by side.
  struct TAKEN {
    IPad* pPad;
    BYTE bTop;
    BYTE bBackupKind;
  };
  std::vector<std::vector<TAKEN>> byNet(static_cast<size_t>(nNets > 0 ? nNets : 0));
  for (int s = 0; s < 2; ++s)
    for (IPad* pPad : sides[s]) {
      const int nNet = pPad->GetNet();
      if (nNet < 0 || nNet >= nNets) continue;
      byNet[static_cast<size_t>(nNet)].push_back(
          {pPad, static_cast<BYTE>(s == 0), static_cast<BYTE>(pPad->GetExtInt() == KIND_BACKUP)});
    }
  m_pProgress->SetPos(0);
  const int nStep = nNets / PAD_STEPS;
  int nCounter = 0;
  for (int n = 0; n < nNets; ++n) {
    const std::vector<TAKEN>& cands = byNet[static_cast<size_t>(n)];
    if (!cands.empty()) {
      auto* pNet = new TP_NET;
      pNet->nNet = n;
      pNet->nWanted = 1;
      for (const TAKEN& cand : cands) {
        auto* pCand = new TP_CAND;
        pCand->pPad = cand.pPad;
        pCand->bTop = cand.bTop;
        pCand->bBackupKind = cand.bBackupKind;
        pCand->bSelected = 1;
        pCand->nLevel = 20;
        pNet->aCands.Add(pCand);
      }
      nets.Add(pNet);
    }
    StepProgress(nStep, nCounter);
  }
  if (m_pRules->m_nNailAccess) SignCandidateParts(nets);
}

// The pad signs of the foot-pad marker in mode 1: the index of the part whose pin the pad is (or
// whose through-hole pin it faces), the mask value for no part.
void CFunction_AssignProbe::SignCandidateParts(CPtrArray& nets) {
  const CQvRef<ISignFootPad> marker(CreateISignFootPad());
  if (!marker) return;
  marker->Create(m_pGraphicData, m_pCreateObj);
  marker->ResetSigns(SIGN_PART_MASK);
  marker->SignFootPads(1, m_pProgress, 0, 0, 0, 100, FALSE, FALSE);
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    const CPtrArray& cands = static_cast<TP_NET*>(nets[n])->aCands;
    for (INT_PTR i = 0; i < cands.GetSize(); ++i) {
      auto* pCand = static_cast<TP_CAND*>(cands[i]);
      const int nPart = static_cast<int>(pCand->pPad->GetItemData()) & SIGN_PART_MASK;
      pCand->nPart = nPart == SIGN_PART_MASK ? -1 : nPart;
    }
  }
}

void CFunction_AssignProbe::SelectAllCandidates(CPtrArray& nets) {
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    auto* pNet = static_cast<TP_NET*>(nets[n]);
    pNet->aSelected.RemoveAll();
    for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) pNet->aSelected.Add(static_cast<int>(i));
  }
}

void CFunction_AssignProbe::Optimize(CPtrArray& nets) {
  KeepProbeSpecs(true);
  OptimizePass(nets, FALSE);
  OptimizePass(nets, TRUE);
  KeepProbeSpecs(false);
  // The part signs serve only the Backup TPs that may take a bigger probe.
  if (!m_pRules->m_nBackupSizeOpt || !AnyDipBackup(nets)) return;
  m_pProgress->SetPos(0);
  SignCandidateParts(nets);
  OptimizeDipBackups(nets);
}

// With grids, the records are laid out by position for the sweeps, and the enlargement finds the
// placed probes near each candidate through a grid filed from the layout (it asks only whether
// any of them collides); without, every search scans its list. Laid out, the set leaves out the Backup TPs itself, so
// the list is made without reading the records.
void CFunction_AssignProbe::OptimizePass(CPtrArray& nets, BOOL bWithBackup) {
  CPtrArray cands;
  CPtrArray candNets;
  CArray<int, int> indices;
  const long long nReach = m_bProbeGrids ? ProbeReachOf(nets) : -1;
  CollectSelected(nets, cands, candNets, indices, nReach >= 0 ? TRUE : bWithBackup);
  if (nReach < 0) {
    DownSizeListed(cands, candNets, indices, bWithBackup);
    if (bWithBackup) EnlargeProbes(nets, cands);
    return;
  }
  {
    CDownSizeSet set(cands, nReach, m_pProbeDB, bWithBackup != FALSE);
    DownSizeLaidOut(set, bWithBackup);
    if (!bWithBackup) return;
    m_pPlacedGrid = std::make_unique<CProbeGrid>(nReach, static_cast<size_t>(cands.GetSize()));
    set.FileInto(*m_pPlacedGrid);
  }
  EnlargeProbes(nets, cands);
  m_pPlacedGrid.reset();
}

void CFunction_AssignProbe::DownSizeListed(const CPtrArray& cands, const CPtrArray& candNets,
                                           const CArray<int, int>& indices, BOOL bWithBackup) {
  CPtrArray conflicts;
  if (BuildConflictGroups(cands, candNets, indices, conflicts) == 0) return;
  SortByWeight(conflicts);
  if (bWithBackup)
    while (DownSizeRound(conflicts, FALSE, TRUE)) {
    }
  while (DownSizeRound(conflicts, TRUE, TRUE)) {
  }
  if (bWithBackup)
    for (INT_PTR i = 0; i < conflicts.GetSize(); ++i) ReportNoSpace(static_cast<TP_CONFLICT*>(conflicts[i])->pCand);
  FreeGroups(conflicts);
}

void CFunction_AssignProbe::DownSizeLaidOut(CDownSizeSet& set, BOOL bWithBackup) {
  if (set.Order().empty()) return;
  if (bWithBackup)
    while (DownSizeRound(set, FALSE, TRUE)) {
    }
  while (DownSizeRound(set, TRUE, TRUE)) {
  }
  set.WriteBack();
  if (bWithBackup)
    for (const int nSlot : set.Order()) ReportNoSpace(set.Cand(nSlot));
}

void CFunction_AssignProbe::ReportNoSpace(TP_CAND* pCand) {
  m_pOutput->OutputText(FixturedeskString(IDS_NO_SPACE_COLLISION), pCand->bTop ? m_pTopLayer : m_pBotLayer,
                        pCand->pPad);
  pCand->nProbe = -1;
}

// Records are worked from the end of the list: the heaviest first. Equal weights keep the order
// they had, so that a sweep costs n log n however many records share a count.
void CFunction_AssignProbe::SortByWeight(CPtrArray& conflicts) {
  std::vector<std::pair<int, void*>> keyed(static_cast<size_t>(conflicts.GetSize()));
  for (INT_PTR i = 0; i < conflicts.GetSize(); ++i)
    keyed[static_cast<size_t>(i)] = {GetConflictWeight(static_cast<const TP_CONFLICT*>(conflicts[i])), conflicts[i]};
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (INT_PTR i = 0; i < conflicts.GetSize(); ++i) conflicts[i] = keyed[static_cast<size_t>(i)].second;
}

// The record's new count, found by scanning the list; a record without collisions goes at once.
TP_CONFLICT* CFunction_AssignProbe::Recount(CPtrArray& conflicts, INT_PTR i, BOOL* pChanged) {
  auto* pConflict = static_cast<TP_CONFLICT*>(conflicts[i]);
  int nCount = 0;
  CountGroupConflicts(pConflict->pCand, conflicts, &nCount);
  pConflict->nCount = nCount;
  if (nCount != 0) return pConflict;
  *pChanged = TRUE;
  DeleteGroup(conflicts, i);
  return nullptr;
}

void CFunction_AssignProbe::BeginSweep(INT_PTR nRecords, int& nStep, int& nCounter) {
  nStep = static_cast<int>(nRecords / SWEEP_STEPS);
  nCounter = 0;
  m_pProgress->SetPos(0);
}

BOOL CFunction_AssignProbe::DownSizeRound(CPtrArray& conflicts, BOOL bNormal, BOOL bBackup) {
  const CSweepClock clock(*this);
  BOOL bChanged = FALSE;
  int nStep = 0;
  int nCounter = 0;
  BeginSweep(conflicts.GetSize(), nStep, nCounter);
  for (INT_PTR i = conflicts.GetSize() - 1; i >= 0; --i) {
    StepProgress(nStep, nCounter);
    Recount(conflicts, i, &bChanged);
  }
  SortByWeight(conflicts);
  BeginSweep(conflicts.GetSize(), nStep, nCounter);
  for (INT_PTR i = conflicts.GetSize() - 1; i >= 0; --i) {
    StepProgress(nStep, nCounter);
    TP_CONFLICT* pConflict = Recount(conflicts, i, &bChanged);
    if (pConflict == nullptr) continue;
    TP_CAND* pCand = pConflict->pCand;
    const bool bEligible = pCand->bBackupKind ? bBackup : bNormal;
    if (!bEligible || pCand->nProbe >= pCand->aProbes.GetSize() - 1) continue;
    SetCandidateProbe(pCand, pCand->nProbe + 1);
    bChanged = TRUE;
  }
  return bChanged;
}

// The same sweep over the laid-out records: a recount reads the slots near the record only.
BOOL CFunction_AssignProbe::DownSizeRound(CDownSizeSet& set, BOOL bNormal, BOOL bBackup) {
  const CSweepClock clock(*this);
  BOOL bChanged = FALSE;
  const std::vector<int>& order = set.Order();
  int nStep = 0;
  int nCounter = 0;
  BeginSweep(static_cast<INT_PTR>(order.size()), nStep, nCounter);
  for (size_t i = order.size(); i-- > 0;) {
    StepProgress(nStep, nCounter);
    if (set.Recount(order[i]) == 0) bChanged = TRUE;
  }
  set.SortByWeight();
  BeginSweep(static_cast<INT_PTR>(order.size()), nStep, nCounter);
  for (size_t i = order.size(); i-- > 0;) {
    StepProgress(nStep, nCounter);
    const int nSlot = order[i];
    if (set.Recount(nSlot) == 0) {
      bChanged = TRUE;
      continue;
    }
    if ((set.IsBackup(nSlot) ? bBackup : bNormal) && set.StepDown(nSlot)) bChanged = TRUE;
  }
  set.CloseUp();
  return bChanged;
}

// Counts a sweep, names it in the output and adds its processor time to the run's.
CFunction_AssignProbe::CSweepClock::CSweepClock(CFunction_AssignProbe& command)
    : m_command(command), m_start(std::clock()) {
  ++command.m_nDownSizeSweeps;
  command.m_pOutput->OutputText("---" + FixturedeskString(IDS_DOWN_SIZE_PROBE), nullptr, nullptr);
}

CFunction_AssignProbe::CSweepClock::~CSweepClock() {
  m_command.m_fDownSizeSeconds += static_cast<double>(std::clock() - m_start) / CLOCKS_PER_SEC;
}
