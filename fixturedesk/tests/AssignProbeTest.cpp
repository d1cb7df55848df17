// The probe assignment on the small two-sided board: the order in which colliding probes step
// down, the test points that lose their probe, the sides of a run, the dialog's options and
// their registry values, and whole runs through the command.
#include "SelectBoard.h"

#include <DialogScript.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <fixturedesk/AssignProbe.h>
#include <fixturedesk/TestPtEdit.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <testing/StoredBytes.h>

#include <climits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "NetTestHost.h"
#include "res/FixturedeskResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

constexpr UINT kProbeReportDialog = 12002;
constexpr int NO_PROBE = -2;

class CAssignHost : public CRecordingHost {
public:
  explicit CAssignHost(IGraphicData* pData) : m_pData(pData) {
    m_pGraphicWnd = &m_wnd;
    m_pUndoWnd = &m_undo;
  }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IProgressBar* GetProgressBar() override { return &m_progress; }
  IGraphicData* m_pData;
  nettest::COutputLog m_output;
  nettest::CProgressLog m_progress;
  nettest::CUndoLog m_undo;
  CRecordingGraphicWnd m_wnd;
};

/// 40 nets and five SMD types: column c is nail type c + 1, 5000 - 1000 c wide (the last one
/// nLastSize wide when that is not 0), 1000 apart from others.
void PrepareBoard(CSelectBoard& board, int nLastSize = 0) {
  board.Root()->SetNetCount(40);
  for (int c = 0; c < 5; ++c) {
    PROBE_TYPE_ENTRY entry;
    entry.sName.Format("S%d", c + 1);
    entry.nTypeNo = c + 1;
    entry.nSize = c == 4 && nLastSize != 0 ? nLastSize : 5000 - 1000 * c;
    entry.nProbeSpacing = 1000;
    entry.nUsage = 2;
    entry.nComponentSpacingLow = 1000;
    entry.nComponentSpacingHigh = 3000;
    board.Root()->GetProbeDB()->SetProbeType(0, c, &entry);
  }
}

/// A round SMD pad carrying a test point of the kind.
IPad* PutTestPoint(CSelectBoard& board, const char* pszName, POINT pt, int nNet, int nKind, bool bTop) {
  IPad* pPad = board.AddPad(bTop ? board.m_pTop : board.m_pBottom, pszName, pt, nNet, 10);
  pPad->SetTestPoint(&pt);
  pPad->SetExtInt(nKind);
  return pPad;
}

/// The type column of the probe standing on the pad, NO_PROBE without one.
int ProbeColumn(const CSelectBoard& board, IPad* pPad, bool bTop) {
  IProbeList* pList = (bTop ? board.m_pTop : board.m_pBottom)->GetProbeList();
  for (int i = 0; i < pList->GetProbeCount(); ++i)
    if (pList->GetProbe(i)->GetAttached() == pPad) return pList->GetProbe(i)->GetTypeIndex();
  return NO_PROBE;
}

class AssignProbeTest : public ::testing::Test {
protected:
  AssignProbeTest() : m_host(m_board.Root()), m_rules(GetICreateGraphicObj()->CreateRecordList()) {
    IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk");
    PrepareBoard(m_board);
    m_rules->m_nBackupSizeOpt = 0;
    // The document keeps a rule set: whether a default file exists does not matter.
    m_board.Root()->SetTestPtRules(m_rules.Get());
  }
  ~AssignProbeTest() override { IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk"); }

  IPad* TestPoint(const char* pszName, POINT pt, int nNet, int nKind, bool bTop = true) {
    return PutTestPoint(m_board, pszName, pt, nNet, nKind, bTop);
  }
  void Run(CFunction_AssignProbe& command) {
    command.Initialize(&m_host, m_rules.Get());
    command.RunAssign();
  }
  void Run() {
    CFunction_AssignProbe command;
    Run(command);
  }
  int Column(IPad* pPad, bool bTop = true) const { return ProbeColumn(m_board, pPad, bTop); }
  std::vector<BYTE> Store() const {
    const CQvRef<IValueRecord> options(GetICreateGraphicObj()->CreateValueRecord());
    BOOL bStored = FALSE;
    std::vector<BYTE> bytes =
        vx::test::StoredBytes([&](CArchive& ar) { bStored = m_board.Root()->Serialize(ar, options.Get()); });
    EXPECT_TRUE(bStored);
    return bytes;
  }
  void RunCommand(CFunction_AssignProbe& command) {
    Prompts().ExpectDialog(IDD_ASSIGN_PROBE, IDOK).ExpectDialog(kProbeReportDialog, IDOK);
    command.OnThreadCommand(&m_host);
  }
  const std::vector<std::string>& Lines() const { return m_host.m_output.lines; }

  CSelectBoard m_board;
  CAssignHost m_host;
  CQvRef<ISelectTestPtRules> m_rules;
};

// Biggest probes 5600 apart collide (reach 6000); one step down (5500) clears them.
TEST_F(AssignProbeTest, BackupTestPointsStepDownFirstThenTheMostColliding) {
  IPad* pFirst = TestPoint("F", {100000, 50000}, 10, TP_KIND_FIRST);
  IPad* pBackup = TestPoint("B", {105600, 50000}, 11, TP_KIND_BACKUP);
  // Three First TPs in a row: the middle one collides with both and steps alone.
  IPad* pLeft = TestPoint("L", {200000, 50000}, 12, TP_KIND_FIRST);
  IPad* pMiddle = TestPoint("M", {205600, 50000}, 13, TP_KIND_FIRST);
  IPad* pRight = TestPoint("R", {211200, 50000}, 14, TP_KIND_FIRST);
  Run();
  EXPECT_EQ(0, Column(pFirst));
  EXPECT_EQ(1, Column(pBackup));
  EXPECT_EQ(0, Column(pLeft));
  EXPECT_EQ(1, Column(pMiddle));
  EXPECT_EQ(0, Column(pRight));
  const std::vector<std::string> stages = {"-------Assign probe-------", "Initialize PAD", "Initialize probe",
                                           "Optimize"};
  ASSERT_GE(Lines().size(), stages.size() + 3);
  EXPECT_EQ(stages, std::vector<std::string>(Lines().begin(), Lines().begin() + 4));
  EXPECT_EQ("Set test point", Lines()[Lines().size() - 3]);
  EXPECT_EQ("Done", Lines().back());
  EXPECT_EQ(0, m_host.m_output.Count("No space, collision"));
}

// A through-hole Backup TP on a part pin, stepped down to nail type 3 by a First TP 5200 away,
// takes type 2 when the option is on: the First TP's type 1 probe then steps down to type 2,
// which clears it. With the option off both keep the probes the down-size left them.
TEST_F(AssignProbeTest, ThroughHoleBackupOnAPartPinGrowsWhenItsNeighbourStepsDown) {
  for (int c = 0; c < 5; ++c) {
    PROBE_TYPE_ENTRY entry;
    ASSERT_TRUE(m_board.Root()->GetProbeDB()->GetProbeType(0, c, &entry));
    m_board.Root()->GetProbeDB()->SetProbeType(1, c, &entry);
  }
  IPad* pPin = m_board.Pad("R1.1");
  POINT pt{100000, 100000};
  pPin->SetTestPoint(&pt);
  pPin->SetExtInt(TP_KIND_BACKUP);
  IPad* pFirst = TestPoint("F", {94800, 100000}, 10, TP_KIND_FIRST);
  for (const int nOption : {0, 1}) {
    SCOPED_TRACE(nOption);
    m_rules->m_nBackupSizeOpt = nOption;
    Run();
    EXPECT_EQ(nOption != 0 ? 1 : 2, Column(pPin));
    EXPECT_EQ(nOption != 0 ? 1 : 0, Column(pFirst));
  }
}

TEST_F(AssignProbeTest, TestPointsTooCloseForAnyProbeLoseTheirsAndAreReported) {
  IPad* pFirst = TestPoint("F", {100000, 50000}, 10, TP_KIND_FIRST);
  IPad* pBackup = TestPoint("B", {100500, 50000}, 11, TP_KIND_BACKUP);
  IPad* pFar = TestPoint("G", {150000, 50000}, 12, TP_KIND_SECOND);
  POINT pt{};
  Run();
  EXPECT_EQ(-1, Column(pFirst));
  EXPECT_EQ(-1, Column(pBackup));
  EXPECT_EQ(0, Column(pFar));
  EXPECT_EQ(2, m_host.m_output.Count("No space, collision"));
  // The lines point at their pads; test points, kinds and positions stay.
  for (size_t i = 0; i < Lines().size(); ++i)
    if (Lines()[i] == "No space, collision") {
      EXPECT_TRUE(m_host.m_output.targets[i]);
    }
  ASSERT_TRUE(pBackup->GetTestPoint(&pt));
  EXPECT_EQ(100500, pt.x);
  EXPECT_EQ(TP_KIND_BACKUP, pBackup->GetExtInt());
}

class CGridSwitch : public CFunction_AssignProbe {
public:
  using CFunction_AssignProbe::m_bProbeGrids;
};

// Random boards dense enough that probes step down over many sweeps and some lose theirs: the
// sweeps over records laid out by position end exactly as those scanning the records' list, with
// the same columns, lines and sweeps, also near the ends of the coordinates and with a reach
// spanning the board.
TEST_F(AssignProbeTest, LaidOutSweepsAgreeWithScanningTheRecords) {
  struct CASE {
    unsigned nSeed;
    int nPoints;
    int nWidth;
    POINT origin;
    int nLastSize;
  };
  const CASE cases[] = {
      {1, 300, 60000, {0, 0}, 0},
      {2, 400, 150000, {-75000, -75000}, 0},
      {3, 800, 120000, {0, 0}, 0},
      {4, 200, 60000, {INT_MAX - 60000, INT_MIN}, 0},
      {5, 150, 200000, {-100000, 0}, INT_MAX},
  };
  int nNoSpace = 0;
  int nStepped = 0;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.nSeed);
    std::string outcomes[2];
    for (const BOOL bGrids : {FALSE, TRUE}) {
      CSelectBoard board;
      PrepareBoard(board, c.nLastSize);
      CAssignHost host(board.Root());
      std::mt19937 random(c.nSeed);
      std::uniform_int_distribution<int> offset(0, c.nWidth);
      std::vector<std::pair<IPad*, bool>> pads;
      for (int i = 0; i < c.nPoints; ++i) {
        const POINT pt = {c.origin.x + offset(random), c.origin.y + offset(random)};
        const int nNet = static_cast<int>(random() % 40);
        const int nKind = static_cast<int>(random() % 4);
        const bool bTop = random() % 3 != 0;
        pads.emplace_back(PutTestPoint(board, std::to_string(i).c_str(), pt, nNet, nKind, bTop), bTop);
      }
      CGridSwitch command;
      command.m_bProbeGrids = bGrids;
      command.Initialize(&host, m_rules.Get());
      command.RunAssign();
      std::string& sOut = outcomes[bGrids];
      for (const auto& [pPad, bTop] : pads) {
        const int nColumn = ProbeColumn(board, pPad, bTop);
        sOut += std::to_string(nColumn) + " ";
        nStepped += bGrids && nColumn > 0 ? 1 : 0;
      }
      sOut += "\nsweeps " + std::to_string(command.GetDownSizeSweeps()) + "\n";
      for (const std::string& sLine : host.m_output.lines) sOut += sLine + "\n";
      nNoSpace += bGrids ? host.m_output.Count("No space, collision") : 0;
    }
    EXPECT_EQ(outcomes[1], outcomes[0]);
  }
  EXPECT_GT(nNoSpace, 0);
  EXPECT_GT(nStepped, 0);
}

TEST_F(AssignProbeTest, ProbesOfTheTwoSidesNeverCollide) {
  IPad* pTop = TestPoint("T", {100000, 50000}, 10, TP_KIND_FIRST, true);
  IPad* pBottom = TestPoint("U", {100000, 50000}, 11, TP_KIND_FIRST, false);
  Run();
  EXPECT_EQ(0, Column(pTop, true));
  EXPECT_EQ(0, Column(pBottom, false));
}

TEST_F(AssignProbeTest, OnlyTheChosenSidesAreReset) {
  IPad* pTop = TestPoint("T", {100000, 50000}, 10, TP_KIND_FIRST, true);
  IPad* pBottom = TestPoint("U", {100000, 50000}, 11, TP_KIND_FIRST, false);
  Run();
  IProbeList* pBottomList = m_board.m_pBottom->GetProbeList();
  ASSERT_EQ(1, pBottomList->GetProbeCount());
  pBottomList->GetProbe(0)->SetTypeIndex(3);
  CFunction_AssignProbe command;
  command.m_bBottomSide = 0;
  Run(command);
  EXPECT_EQ(0, Column(pTop, true));
  EXPECT_EQ(3, Column(pBottom, false));
}

// The board's own part is no obstacle to the probes on its pins.
TEST_F(AssignProbeTest, NailAccessSparesThePartWhosePinIsTested) {
  IPad* pPin = m_board.Pad("U1.1");
  POINT pt = {200000, 100000};
  pPin->SetTestPoint(&pt);
  pPin->SetExtInt(TP_KIND_FIRST);
  IPad* pBeside = TestPoint("N", {204000, 100000}, 10, TP_KIND_BACKUP);
  m_rules->m_nNailAccess = 1;
  Run();
  EXPECT_NE(-1, Column(pPin));
  EXPECT_NE(NO_PROBE, Column(pPin));
  // The pad beside the part is covered by it.
  EXPECT_EQ(-1, Column(pBeside));
  char cSub = 0;
  EXPECT_EQ(7, pBeside->GetUntestReason(&cSub));
}

TEST_F(AssignProbeTest, ExcludedNailTypesAreNotGiven) {
  IPad* pPad = TestPoint("F", {100000, 50000}, 10, TP_KIND_FIRST);
  m_rules->m_nProbeExclude = 1;
  m_rules->m_anExcludedProbeTypes.Add(1);
  m_rules->m_anExcludedProbeTypes.Add(2);
  Run();
  EXPECT_EQ(2, Column(pPad));
}

TEST_F(AssignProbeTest, CommandRunsTheDialogTheStagesAndTheProbeReport) {
  IPad* pPad = TestPoint("F", {100000, 50000}, 10, TP_KIND_FIRST);
  CFunction_AssignProbe command;
  Prompts().ExpectDialog(IDD_ASSIGN_PROBE, IDCANCEL);
  command.OnThreadCommand(&m_host);
  EXPECT_EQ(NO_PROBE, Column(pPad));
  EXPECT_FALSE(m_host.m_wnd.m_bModified);

  Prompts().ExpectDialog(IDD_ASSIGN_PROBE, IDOK).ExpectDialog(kProbeReportDialog, IDOK);
  command.OnThreadCommand(&m_host);
  EXPECT_EQ(0, Column(pPad));
  EXPECT_TRUE(m_host.m_wnd.m_bModified);
  EXPECT_EQ("Done", Lines().back());
  CString sBusy;
  command.GetDoingDescription(sBusy);
  EXPECT_STREQ("Assign Probe", sBusy);
}

// A run drops the probe of a cleared test point, retypes a kept probe, gives a new test point its
// probe and marks the pad a part covers; undo and redo take the board back and forth as one step,
// the fixture probes staying with the list.
TEST_F(AssignProbeTest, RunIsOneUndoStep) {
  TestPoint("F", {100000, 50000}, 10, TP_KIND_FIRST);
  IPad* pCleared = TestPoint("C", {300000, 50000}, 11, TP_KIND_FIRST);
  TestPoint("U", {100000, 50000}, 12, TP_KIND_FIRST, false);
  IProbeList* pTop = m_board.m_pTop->GetProbeList();
  pTop->SyncTestPointProbes(m_board.m_pTop, FALSE);
  m_board.m_pBottom->GetProbeList()->SyncTestPointProbes(m_board.m_pBottom, FALSE);
  ASSERT_EQ(2, pTop->GetProbeCount());
  pTop->GetProbe(0)->SetTypeIndex(3);
  pTop->CreateProbe(PROBE_KIND_GUIDE, 0, {50000, 50000});
  pCleared->SetTestPoint(nullptr);
  TestPoint("N", {200000, 50000}, 13, TP_KIND_FIRST);
  TestPoint("X", {400000, 50000}, 14, TP_KIND_FIRST);
  TestPoint("Y", {400500, 50000}, 15, TP_KIND_BACKUP);
  IPad* pPin = m_board.Pad("U1.1");
  POINT pt = {200000, 100000};
  pPin->SetTestPoint(&pt);
  pPin->SetExtInt(TP_KIND_FIRST);
  IPad* pBeside = TestPoint("B", {204000, 100000}, 16, TP_KIND_BACKUP);
  const std::vector<BYTE> before = Store();

  CFunction_AssignProbe command;
  command.m_bCollisionProbePart = 1;
  RunCommand(command);
  const std::vector<BYTE> after = Store();
  ASSERT_NE(before, after);
  char cSub = 0;
  ASSERT_EQ(7, pBeside->GetUntestReason(&cSub));
  ASSERT_EQ(1u, m_host.m_undo.records.size());
  CString sText;
  m_host.m_undo.records[0]->GetDescription(sText);
  EXPECT_STREQ("Assign Probe", sText);

  for (int i = 0; i < 2; ++i) {
    m_host.m_wnd.m_bModified = FALSE;
    m_host.m_undo.records[0]->Undo(&m_host);
    EXPECT_EQ(before, Store()) << "undo " << i;
    EXPECT_TRUE(m_host.m_wnd.m_bModified);
    m_host.m_undo.records[0]->Redo(&m_host);
    EXPECT_EQ(after, Store()) << "redo " << i;
  }
  EXPECT_EQ(1, pTop->GetProbe2Count());
  EXPECT_EQ(7, pBeside->GetUntestReason(&cSub));

  // A run that finds the board as it leaves it makes no step.
  RunCommand(command);
  EXPECT_EQ(after, Store());
  EXPECT_EQ(1u, m_host.m_undo.records.size());
}

// The sides of the dialog are the sides the step keeps.
TEST_F(AssignProbeTest, OneSidedRunUndoesThatSideOnly) {
  IPad* pTop = TestPoint("T", {100000, 50000}, 10, TP_KIND_FIRST, true);
  IPad* pBottom = TestPoint("U", {100000, 50000}, 11, TP_KIND_FIRST, false);
  const std::vector<BYTE> before = Store();
  CFunction_AssignProbe command;
  Prompts()
      .ExpectDialog(IDD_ASSIGN_PROBE, DriveDialog([&](CDialogDriver& d) {
                      d.Check(IDC_AP_BOTTOM, BST_UNCHECKED);
                      d.Press(IDOK);
                    }))
      .ExpectDialog(kProbeReportDialog, IDOK);
  command.OnThreadCommand(&m_host);
  ASSERT_EQ(1u, m_host.m_undo.records.size());
  EXPECT_EQ(0, Column(pTop));
  EXPECT_EQ(NO_PROBE, Column(pBottom, false));
  m_host.m_undo.records[0]->Undo(&m_host);
  EXPECT_EQ(before, Store());
}

TEST_F(AssignProbeTest, BoardWithoutTestPointsStillRunsToTheReport) {
  CFunction_AssignProbe command;
  Prompts().ExpectDialog(IDD_ASSIGN_PROBE, IDOK).ExpectDialog(kProbeReportDialog, IDOK);
  command.OnThreadCommand(&m_host);
  EXPECT_EQ("Done", Lines().back());
  EXPECT_EQ(0, m_board.m_pTop->GetProbeList()->GetProbeCount());
  EXPECT_TRUE(m_host.m_wnd.m_bModified);
}

// The list of "not use some probes (Type):" as typed: accepted lists, refused texts.
TEST_F(AssignProbeTest, NotUseTextsOfTheDialog) {
  struct CASE {
    const char* pszText;
    bool bAccepted;
    std::vector<int> types;
  };
  const CASE cases[] = {{" 2, 5", true, {2, 5}}, {"2,", true, {2}}, {"0", false, {}},   {"9", false, {}},
                        {"x", false, {}},        {"", false, {}},   {"2,,5", false, {}}};
  const auto types = [](const CFunction_AssignProbe& command) {
    return std::vector<int>(command.m_aNoUseNailTypes.GetData(),
                            command.m_aNoUseNailTypes.GetData() + command.m_aNoUseNailTypes.GetSize());
  };
  for (const CASE& c : cases) {
    IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk");
    CFunction_AssignProbe command;
    Prompts().ExpectDialog(IDD_ASSIGN_PROBE, DriveDialog([&](CDialogDriver& d) {
                             d.Check(IDC_AP_NOT_USE_PROBES);
                             d.Type(IDC_AP_PROBE_TYPES, c.pszText);
                             if (!c.bAccepted) Prompts().ExpectMessage(IDOK);
                             d.Press(IDOK);
                             if (!c.bAccepted) {
                               EXPECT_FALSE(d.Ended()) << c.pszText;
                               d.Press(IDCANCEL);
                             }
                           }));
    if (c.bAccepted) Prompts().ExpectDialog(kProbeReportDialog, IDOK);
    command.OnThreadCommand(&m_host);
    EXPECT_EQ(c.types, types(command)) << c.pszText;
    // Kept when confirmed, however the program ends later.
    EXPECT_EQ(c.types, types(CFunction_AssignProbe())) << c.pszText;
    if (!c.bAccepted) {
      EXPECT_STREQ("Setting that \"not use some probe (type)\" is incorrect!", Prompts().GetShown().back().sText);
    }
  }
}

TEST_F(AssignProbeTest, NeitherSideTickedKeepsTheDialogOpen) {
  CFunction_AssignProbe command;
  Prompts().ExpectDialog(IDD_ASSIGN_PROBE, DriveDialog([&](CDialogDriver& d) {
                           d.Check(IDC_AP_TOP, BST_UNCHECKED);
                           d.Check(IDC_AP_BOTTOM, BST_UNCHECKED);
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  command.OnThreadCommand(&m_host);
  EXPECT_FALSE(m_host.m_wnd.m_bModified);
}

TEST_F(AssignProbeTest, OptionsLiveInTheRegistryAndBadStoredTypesAreDropped) {
  {
    CFunction_AssignProbe command;
    command.m_bNoUseSomeProbe = 1;
    command.m_aNoUseNailTypes.Add(3);
    command.m_bCollisionProbePart = 1;
    command.m_bAnalyzePartSetup = 1;
    command.m_bPriorBak = 0;
  }
  {
    const CFunction_AssignProbe command;
    EXPECT_EQ(1, command.m_bNoUseSomeProbe);
    ASSERT_EQ(1, command.m_aNoUseNailTypes.GetSize());
    EXPECT_EQ(3, command.m_aNoUseNailTypes[0]);
    EXPECT_EQ(1, command.m_bCollisionProbePart);
    EXPECT_EQ(1, command.m_bAnalyzePartSetup);
    EXPECT_EQ(0, command.m_bPriorBak);
  }
  HKEY hKey = IReg::GetRegStoreKey(CFunction_AssignProbe::REG_KEY);
  ASSERT_NE(nullptr, hKey);
  CArray<int, int> stored;
  for (const int t : {0, 9, -4, 1000}) stored.Add(t);
  IReg::RegStoreIntArray(hKey, "m_aNoUseNailTypes", stored);
  ::RegCloseKey(hKey);
  CFunction_AssignProbe command;
  EXPECT_EQ(0, command.m_aNoUseNailTypes.GetSize());
  // The box then opens clear.
  Prompts().ExpectDialog(IDD_ASSIGN_PROBE, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_EQ(BST_UNCHECKED, d.Dialog()->IsDlgButtonChecked(IDC_AP_NOT_USE_PROBES));
                           EXPECT_FALSE(d.Item(IDC_AP_PROBE_TYPES)->IsWindowEnabled());
                           d.Press(IDCANCEL);
                         }));
  command.OnThreadCommand(&m_host);
}

}  // namespace
