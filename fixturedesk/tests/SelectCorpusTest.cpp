// The test-point selection on the Allegro board of the corpus, brought in as a person does: its
// photoplot and drill files imported through the data-input command, typed, nets analysed, then
// the whole selection with the shipped rules and probe types. Every pad keeps one reason, the
// accessible pads are exactly the candidates left, every candidate holds a probe of its own row,
// and each side ends with one probe per test point, of its pad's probe column.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <fixturedesk/SelectTestPt.h>
#include <fixturedesk/TestPtReport.h>
#include <DialogScript.h>
#include <testing/PromptScript.h>
#include "testpt/TestPtReportDlg.h"
#include <IFunctionModule.h>
#include <boardkeep/IDrlLayer.h>
#include <strakel/Function_AnalyzeNet.h>
#include <strakel/LayerDefaultOrder.h>
#include <strakel/ThreadFunctionModule.h>
#include <ui/GridCtrl.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>
#include <filesystem>

#include "CorpusImport.h"
#include "ImportHost.h"
#include "cadimport/Function_InputPcb.h"
#include "testpt/TestPtRuleFile.h"

// The board's files imported through the data-input command, typed, and its nets analysed.
void ImportAnalysed(nettest::CNetTestHost& host, const std::string& sFolder);

namespace {

// Types the board's layers by their file names, the drill file spanning every copper layer. (The
// board's rout file holds four slots, no outline, so the board runs without the board-edge check.)
void TypeByName(ILayerList* pList) {
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    CString sName;
    pLayer->GetName(&sName);
    for (const auto& [pszName, nType] : corpus::kAllegroLayerTypes) {
      if (sName.Find(pszName) < 0) continue;
      pLayer->SetLayerType(nType);
      if (auto* pDrill = dynamic_cast<IDrlLayer*>(pLayer); pDrill != nullptr && nType == LAYER_TYPE_DRILL) {
        pDrill->SetFromLayer(0);
        pDrill->SetToLayer(0);
      }
    }
  }
  CLayerDefaultOrder(pList).DefaultOrder();
}

// Pads of the positive logic layers of both sides by untestable reason 0 to 8.
std::array<int, 9> ReasonCounts(ILayerList* pList) {
  std::array<int, 9> counts{};
  for (const int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    auto* pSide = dynamic_cast<IPhysicLayer*>(pList->GetLayer(pList->FindLayerByType(nType)));
    for (int l = 0; l < pSide->GetLogicLayerCount(); ++l) {
      ILogicLayer* pLogic = pSide->GetLogicLayer(l);
      if (pLogic->GetPolarity() == 0) continue;
      for (int i = 0; i < pLogic->GetPadCount(); ++i) {
        const int nReason = pLogic->GetPad(i)->GetUntestReason(nullptr);
        if (nReason >= 0 && nReason < 9) ++counts[static_cast<size_t>(nReason)];
      }
    }
  }
  return counts;
}

int CandidateCount(const CPtrArray& nets) {
  int n = 0;
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) n += static_cast<int>(static_cast<TP_NET*>(nets[i])->aCands.GetSize());
  return n;
}

struct STAGE_COUNTS {
  int nNets = 0;
  int nRecords = 0;   // nets with candidates after "Initialize PAD"
  int nSetAside = 0;  // nets without, after "Initialize probe"
  int nPadCandidates = 0;
  int nCandidates = 0;
  std::array<int, 9> afterPads{};
  std::array<int, 9> afterProbes{};
  std::array<int, 4> kinds{};  // test points by kind, both sides
  int nProbes = 0;
  int nNoAccess = 0;   // pads given up for nail access
  int nLeftShort = 0;  // nets with candidates and no test point
};

// Counts the test points by kind; each side's probes are one per test point, with its column.
void CountTestPoints(ILayerList* pList, STAGE_COUNTS& counts) {
  for (const int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    auto* pSide = dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(pList->FindLayerByType(nType)));
    int nSideTestPoints = 0;
    for (int l = 0; l < pSide->GetLogicLayerCount(); ++l) {
      ILogicLayer* pLogic = pSide->GetLogicLayer(l);
      for (int i = 0; i < pLogic->GetPadCount(); ++i) {
        IPad* pPad = pLogic->GetPad(i);
        if (pPad->IsDeleted() || !pPad->GetTestPoint(nullptr)) continue;
        ++nSideTestPoints;
        const int nKind = pPad->GetExtInt();
        if (nKind >= 0 && nKind < 4) ++counts.kinds[static_cast<size_t>(nKind)];
      }
    }
    IProbeList* pProbes = pSide->GetProbeList();
    EXPECT_EQ(pProbes->GetProbeCount(), nSideTestPoints);
    for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
      IFeature* pPad = pProbes->GetProbe(i)->GetAttached();
      ASSERT_NE(pPad, nullptr);
      EXPECT_GE(pProbes->GetProbe(i)->GetTypeIndex(), 0);
      EXPECT_EQ(pProbes->GetProbe(i)->GetTypeIndex(), pPad->GetItemData());
    }
    counts.nProbes += pProbes->GetProbeCount();
  }
}

// The shipped probe types and rules, then both stages; every candidate left holds a probe of its
// own row and every accessible pad is a candidate.
STAGE_COUNTS RunFrontStages(IFunctionModuleInfo* pHost) {
  STAGE_COUNTS counts;
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pHost->GetGraphicData());
  ILayerList* pList = pRoot->GetLayerList();
  EXPECT_TRUE(pRoot->GetProbeDB()->LoadDefault());
  const CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  EXPECT_TRUE(
      CFunction_SelectTestPt::LoadRuleFile(CTestPtRuleFile::GetDefaultPath(), rules.Get(), GetICreateGraphicObj()));
  CFunction_SelectTestPt command;
  CPtrArray working;
  CPtrArray setAside;
  EXPECT_TRUE(command.PrepareRun(pHost, rules.Get()));
  command.InitializePads(working, setAside, FALSE);
  counts.nNets = pRoot->GetNetCount();
  counts.afterPads = ReasonCounts(pList);
  counts.nPadCandidates = CandidateCount(working);
  counts.nRecords = static_cast<int>(working.GetSize());
  command.InitializeProbes(working, setAside, FALSE);
  counts.afterProbes = ReasonCounts(pList);
  counts.nCandidates = CandidateCount(working);
  counts.nSetAside = static_cast<int>(setAside.GetSize());
  EXPECT_EQ(counts.afterProbes[0], counts.nCandidates);
  IProbeDB* pDatabase = pRoot->GetProbeDB();
  for (INT_PTR n = 0; n < working.GetSize(); ++n) {
    const CPtrArray& cands = static_cast<TP_NET*>(working[n])->aCands;
    for (INT_PTR i = 0; i < cands.GetSize(); ++i) {
      const auto* pCand = static_cast<TP_CAND*>(cands[i]);
      PROBE_TYPE_ENTRY entry;
      EXPECT_TRUE(pDatabase->GetProbeType(pCand->bSmd ? 0 : 1, pCand->aProbes[0], &entry));
      EXPECT_EQ(pCand->nNailType, entry.nTypeNo);
    }
  }
  command.BeginSelect(working);
  command.FirstSelect(working);
  command.Optimize(working);
  command.SetTestPoints(working);
  if (rules->m_nBackupSizeOpt) command.OptimizeDipBackups(working);
  command.UpdateProbes(working);
  CountTestPoints(pList, counts);
  counts.nNoAccess = ReasonCounts(pList)[7] - counts.afterProbes[7];
  for (INT_PTR n = 0; n < working.GetSize(); ++n)
    counts.nLeftShort += static_cast<TP_NET*>(working[n])->aSelected.IsEmpty() ? 1 : 0;
  CFunction_SelectTestPt::FreeNets(working);
  CFunction_SelectTestPt::FreeNets(setAside);
  return counts;
}

TEST(SelectCorpusTest, AllegroBoardThroughThePhotoplotRoad) {
  const std::string sFolder = FIXTUREDESK_CORPUS_DIR "/boards/allegro";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " FIXTUREDESK_CORPUS_DIR;
  nettest::CNetTestHost host;
  ImportAnalysed(host, sFolder);
  const STAGE_COUNTS counts = RunFrontStages(&host);
  // Without components every net with pads is wanted; the tented vias and covered pads are refused
  // by the mask, and the shipped probe types fit every pad left.
  EXPECT_EQ(counts.nNets, 216);
  EXPECT_EQ(counts.nRecords, 102);
  EXPECT_EQ(counts.nSetAside, 114);
  EXPECT_EQ(counts.nPadCandidates, 322);
  EXPECT_EQ(counts.nCandidates, 322);
  EXPECT_EQ(counts.afterPads[2], 490);
  EXPECT_EQ(counts.afterProbes, counts.afterPads);
  // One test point per net wanted; one net loses its only pad to a neighbour's probe.
  EXPECT_EQ(counts.kinds, (std::array<int, 4>{101, 0, 0, 0}));
  EXPECT_EQ(counts.nProbes, 101);
  EXPECT_EQ(counts.nNoAccess, 1);
  EXPECT_EQ(counts.nLeftShort, 1);
}

// A PADS design through "InputPads": its components bring the pin rules in.
TEST(SelectCorpusTest, PadsBoardThroughInputPads) {
  const std::filesystem::path file = std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
  importtest::CImportHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", file.string()));
  const STAGE_COUNTS counts = RunFrontStages(&host);
  // Every net has a pin on a side; the pins of through-hole parts on their own side are covered
  // and leave the pads across their holes.
  EXPECT_EQ(counts.nNets, 70);
  EXPECT_EQ(counts.nRecords, 70);
  EXPECT_EQ(counts.nSetAside, 0);
  EXPECT_EQ(counts.nPadCandidates, 89);
  EXPECT_EQ(counts.nCandidates, 89);
  EXPECT_EQ(counts.afterProbes, (std::array<int, 9>{89, 0, 0, 71, 0, 0, 0, 0, 0}));
  // Eight nets whose pads crowd a neighbour's probe are left without a test point.
  EXPECT_EQ(counts.kinds, (std::array<int, 4>{62, 0, 0, 0}));
  EXPECT_EQ(counts.nProbes, 62);
  EXPECT_EQ(counts.nNoAccess, 8);
  EXPECT_EQ(counts.nLeftShort, 8);
}

// The whole command as a person runs it, then the testability report and the browser of untested
// nets: the figures are printed for the record and checked against each other.
constexpr UINT kSelectTestPtDialog = 14016;
constexpr UINT kReportDialog = 10001;

void ReportAfterTheRun(IFunctionModuleInfo* pHost) {
  EXPECT_TRUE(dynamic_cast<IIctGraphicData*>(pHost->GetGraphicData())->GetProbeDB()->LoadDefault());
  vx::test::Prompts().ExpectDialog(kSelectTestPtDialog, IDOK);
  std::vector<std::string> tp[4];
  std::vector<std::string> nets[11];
  vx::test::Prompts().ExpectDialog(kReportDialog, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                                     auto* pDlg = d.As<CTestPtReportDlg>();
                                     for (int r = 0; r < 4; ++r)
                                       for (int c = 0; c < 9; ++c) tp[r].emplace_back(pDlg->m_tpGrid.GetItemText(r, c));
                                     for (int r = 0; r < 11; ++r)
                                       for (int c = 0; c < 3; ++c)
                                         nets[r].emplace_back(pDlg->m_netGrid.GetItemText(r, c));
                                     d.Press(IDOK);
                                   }));
  CFunction_SelectTestPt command;
  command.OnThreadCommand(pHost);
  for (int r = 1; r < 4; ++r) {
    std::string sLine = "TP  " + tp[r][0];
    for (int c = 1; c < 9; ++c) sLine += " | " + tp[r][c];
    std::printf("%s\n", sLine.c_str());
  }
  for (int r = 1; r < 11; ++r)
    std::printf("NET %s | %s | %s\n", nets[r][0].c_str(), nets[r][1].c_str(), nets[r][2].c_str());
  ASSERT_FALSE(tp[3][1].empty());
  EXPECT_GT(std::stoi(tp[3][2]), 0);
  EXPECT_EQ(std::stoi(tp[3][2]), std::stoi(tp[1][2]) + std::stoi(tp[2][2]));
  EXPECT_EQ(std::stoi(tp[3][1]), std::stoi(tp[3][2]) + std::stoi(tp[3][3]) + std::stoi(tp[3][4]) + std::stoi(tp[3][5]));
  CArray<int, int> untested;
  const int nUntested = CFunctionD_BrowseUnTestNet::GetInaccessibleNets(pHost, untested);
  std::string sNets;
  for (int i = 0; i < untested.GetSize(); ++i) sNets += " " + std::to_string(untested[i]);
  std::printf("BROWSED %d:%s\n", nUntested, sNets.c_str());
  EXPECT_EQ(nUntested, std::stoi(nets[8][1]));
}

TEST(SelectCorpusTest, ReportAfterTheAllegroRun) {
  const std::string sFolder = FIXTUREDESK_CORPUS_DIR "/boards/allegro";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " FIXTUREDESK_CORPUS_DIR;
  nettest::CNetTestHost host;
  ImportAnalysed(host, sFolder);
  ReportAfterTheRun(&host);
}

TEST(SelectCorpusTest, ReportAfterThePadsRun) {
  const std::filesystem::path file = std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
  importtest::CImportHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", file.string()));
  ReportAfterTheRun(&host);
}

}  // namespace

void ImportAnalysed(nettest::CNetTestHost& host, const std::string& sFolder) {
  corpus::ImportFolder(host, sFolder, "*.*");
  TypeByName(host.GetGraphicData()->GetLayerList());
  vx::test::Prompts().ExpectDialog(IDD_SCAN_NET, IDOK);
  vx::test::Prompts().ExpectMessage(IDOK);
  CFunction_AnalyzeNet analysis;
  analysis.OnThreadCommand(&host);
}

// A board after the selection: the probe assignment run as a person does, through its dialog,
// gives every test point back a probe; the probe report it opens shows them all. The report's rows
// are printed for the record.
void AssignAfterTheSelection(IFunctionModuleInfo* pHost, const STAGE_COUNTS& selected) {
  constexpr UINT kAssignProbe = 14027;
  constexpr UINT kProbeReport = 12002;
  constexpr int kReportGrid = 12114;
  std::string sTotal;
  vx::test::Prompts().ExpectDialog(kAssignProbe, IDOK);
  vx::test::Prompts().ExpectDialog(kProbeReport, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                                     auto* pGrid = dynamic_cast<CGridCtrl*>(d.Item(kReportGrid));
                                     ASSERT_NE(pGrid, nullptr);
                                     for (int r = 1; r < pGrid->GetRowCount(); ++r) {
                                       std::string sRow;
                                       for (int c = 0; c < pGrid->GetColumnCount(); ++c)
                                         sRow +=
                                             std::string(c == 0 ? "" : " | ") + pGrid->GetItemText(r, c).GetString();
                                       std::printf("probe report: %s\n", sRow.c_str());
                                       if (pGrid->GetItemText(r, 0) == "Total")
                                         sTotal = pGrid->GetItemText(r, 3).GetString();
                                     }
                                     d.Press(IDCANCEL);
                                   }));
  CQvRef<IFunctionModule> assign(CreateIctFunctionModule("AssignProbe", 3));
  ASSERT_TRUE(assign);
  dynamic_cast<CThreadFunctionModule*>(assign.Get())->OnThreadCommand(pHost);
  STAGE_COUNTS assigned;
  CountTestPoints(pHost->GetGraphicData()->GetLayerList(), assigned);
  EXPECT_EQ(assigned.kinds, selected.kinds);
  EXPECT_EQ(assigned.nProbes, selected.nProbes);
  EXPECT_EQ(sTotal, std::to_string(assigned.nProbes));
}

TEST(SelectCorpusTest, AssignProbeAfterTheSelectionOnTheAllegroBoard) {
  const std::string sFolder = FIXTUREDESK_CORPUS_DIR "/boards/allegro";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " FIXTUREDESK_CORPUS_DIR;
  nettest::CNetTestHost host;
  ImportAnalysed(host, sFolder);
  AssignAfterTheSelection(&host, RunFrontStages(&host));
  EXPECT_EQ(0, host.output.Count("No space, collision"));
}

TEST(SelectCorpusTest, AssignProbeAfterTheSelectionOnThePadsBoard) {
  const std::filesystem::path file = std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
  importtest::CImportHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", file.string()));
  AssignAfterTheSelection(&host, RunFrontStages(&host));
}
