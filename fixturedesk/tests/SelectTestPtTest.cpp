// The test-point selection, front half: the records of "Initialize PAD" and "Initialize probe" on
// the small two-sided board, rule order and matching, round apertures, probe fitting at its
// limits, values from damaged rule files, the SMD offsets and one whole command run.
#include "SelectBoard.h"

#include <base/Archive.h>
#include <base/File.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/SelectTestPt.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DefaultSettings.h"
#include "NetTestHost.h"
#include "res/FixturedeskResource.h"
#include "testpt/TestPtRuleFile.h"

using vx::test::Prompts;

namespace {

class CSelectHost : public CRecordingHost {
public:
  explicit CSelectHost(IGraphicData* pData) : m_pData(pData) { m_pGraphicWnd = &m_wnd; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IProgressBar* GetProgressBar() override { return &m_progress; }
  IGraphicData* m_pData;
  nettest::COutputLog m_output;
  nettest::CProgressLog m_progress;
  CRecordingGraphicWnd m_wnd;
};

// Opens the stages and tables to the tests.
class CSelectProbe : public CFunction_SelectTestPt {
public:
  using CFunction_SelectTestPt::m_abNoNailType;
  using CFunction_SelectTestPt::m_anNetWanted;
  using CFunction_SelectTestPt::m_pRules;
  INT_PTR ShowRuleDialog(ISelectTestPtRules* pRules) override {
    m_nShownRules = static_cast<int>(pRules->m_aRules.GetSize());
    return m_nAnswer;
  }
  INT_PTR m_nAnswer = IDOK;
  int m_nShownRules = -1;
};

struct RULE {
  int nLevel;
  int nSide;
  int nDrill;
  int nOnPartPin;
  int nTPFlag;
};

SELECT_TP_RULE* MakeRule(const RULE& r) {
  auto* pRule = new SELECT_TP_RULE;
  pRule->nNumber = r.nLevel;
  pRule->nSide = r.nSide;
  pRule->nDrill = r.nDrill;
  pRule->nOnPartPin = r.nOnPartPin;
  pRule->nTPFlag = r.nTPFlag;
  pRule->nShape = 2;
  return pRule;
}

class SelectTestPtTest : public ::testing::Test {
protected:
  SelectTestPtTest() : m_host(m_board.Root()), m_rules(GetICreateGraphicObj()->CreateRecordList()) {
    // Test pads, vias, through-hole pins, SMD pins.
    for (const RULE& r : {RULE{10, 2, 2, 0, 1}, RULE{8, 2, 1, 0, 0}, RULE{5, 2, 1, 1, 0}, RULE{3, 2, 0, 1, 0}})
      m_rules->m_aRules.Add(MakeRule(r));
    m_rules->m_nUnconnectedNets = 1;
  }
  ~SelectTestPtTest() override {
    CFunction_SelectTestPt::FreeNets(m_working);
    CFunction_SelectTestPt::FreeNets(m_setAside);
  }
  void RunPads() {
    ASSERT_TRUE(m_command.PrepareRun(&m_host, m_rules.Get()));
    m_command.InitializePads(m_working, m_setAside, m_rules->m_nSecondTime);
  }
  void RunBoth() {
    RunPads();
    m_command.InitializeProbes(m_working, m_setAside, m_rules->m_nSecondTime);
  }

  CSelectBoard m_board;
  CSelectHost m_host;
  CQvRef<ISelectTestPtRules> m_rules;
  CSelectProbe m_command;
  CPtrArray m_working;
  CPtrArray m_setAside;
};

TEST_F(SelectTestPtTest, RecordsOfBothStagesOnTheFixture) {
  RunPads();
  // R1's own drilled pins are covered by it, so R1 is tested from the bottom; the single-pad net
  // 5 needs no test point; nets without pads are set aside.
  EXPECT_EQ(m_board.Dump(m_working),
            "NET 1 w1\n"
            "  R1.1b L5 F0/0 S0 smd0 part0 probes cur-1 nail0 @0,0\n"
            "NET 2 w1\n"
            "  U1.1 L3 F0/0 S0 smd0 part1 probes cur-1 nail0 @0,0\n"
            "  V1t L8 F0/0 S0 smd0 part-1 probes cur-1 nail0 @0,0\n"
            "  R1.2b L5 F0/0 S0 smd0 part0 probes cur-1 nail0 @0,0\n"
            "  V1b L8 F0/0 S0 smd0 part-1 probes cur-1 nail0 @0,0\n"
            "NET 3 w1\n"
            "  U1.2 L3 F0/0 S0 smd0 part1 probes cur-1 nail0 @0,0\n"
            "  TP1.1 L10 F0/0 S0 smd0 part-1 probes cur-1 nail0 @0,0\n"
            "  V2b L8 F0/0 S0 smd0 part-1 probes cur-1 nail0 @0,0\n"
            "NET 4 w1\n"
            "  V3t L8 F0/0 S0 smd0 part-1 probes cur-1 nail0 @0,0\n"
            "  V3b L8 F0/0 S0 smd0 part-1 probes cur-1 nail0 @0,0\n");
  EXPECT_EQ(m_board.Dump(m_setAside), "NET 0 w1\nNET 6 w1\nNET 7 w1\n");
  EXPECT_EQ(m_board.Reasons(),
            "R1.1:3 R1.1b:0 R1.2:3 R1.2b:0 S5:1 TP1.1:0 U1.1:0 U1.2:0 V1b:0 V1t:0 V2b:0 V2t:2 V3b:0 V3t:0 ");

  // Probes ascend by nail type; the via whose mask opening is 1000 wide fits none.
  m_command.InitializeProbes(m_working, m_setAside, FALSE);
  EXPECT_EQ(m_board.Dump(m_working),
            "NET 1 w1\n"
            "  R1.1b L5 F0/0 S0 smd0 part0 probes0,1 cur0 nail1 @100000,100000\n"
            "NET 2 w1\n"
            "  U1.1 L3 F0/0 S0 smd1 part1 probes0 cur0 nail2 @200000,100000\n"
            "  V1t L8 F0/0 S0 smd0 part-1 probes0,1 cur0 nail1 @400000,100000\n"
            "  R1.2b L5 F0/0 S0 smd0 part0 probes0,1 cur0 nail1 @120000,100000\n"
            "  V1b L8 F0/0 S0 smd0 part-1 probes0,1 cur0 nail1 @400000,100000\n"
            "NET 3 w1\n"
            "  U1.2 L3 F0/0 S0 smd1 part1 probes0 cur0 nail2 @210000,100000\n"
            "  TP1.1 L10 F0/0 S0 smd1 part-1 probes1,0 cur0 nail1 @300000,100000\n"
            "NET 4 w1\n"
            "  V3t L8 F0/0 S0 smd0 part-1 probes0,1 cur0 nail1 @600000,100000\n"
            "  V3b L8 F0/0 S0 smd0 part-1 probes0,1 cur0 nail1 @600000,100000\n");
  EXPECT_EQ(m_board.Reasons(),
            "R1.1:3 R1.1b:0 R1.2:3 R1.2b:0 S5:1 TP1.1:0 U1.1:0 U1.2:0 V1b:0 V1t:0 V2b:4 V2t:2 V3b:0 V3t:0 ");
  EXPECT_EQ(m_host.m_output.lines, std::vector<std::string>{"-------Select test point-------"});
}

TEST_F(SelectTestPtTest, RulesAreTriedHighestLevelFirst) {
  m_rules->RemoveAll(FALSE);
  for (const int nLevel : {20, 5, 12}) m_rules->m_aRules.Add(MakeRule({nLevel, 2, 2, 0, 0}));
  ASSERT_TRUE(m_command.PrepareRun(&m_host, m_rules.Get()));
  std::vector<int> levels;
  for (INT_PTR i = 0; i < m_rules->m_aRules.GetSize(); ++i) levels.push_back(m_rules->m_aRules[i]->nNumber);
  EXPECT_EQ(levels, (std::vector<int>{20, 12, 5}));
}

TEST_F(SelectTestPtTest, RoundApertures) {
  ASSERT_TRUE(m_command.PrepareRun(&m_host, m_rules.Get()));
  const struct {
    int nDCode;
    BOOL bRound;
  } cases[] = {{10, TRUE}, {11, FALSE}, {12, TRUE}, {13, FALSE}, {14, FALSE}, {9, FALSE}, {99, FALSE}};
  for (const auto& c : cases) {
    EXPECT_EQ(m_command.IsRoundDCode(c.nDCode, TRUE), c.bRound) << c.nDCode;
    EXPECT_EQ(m_command.IsRoundDCode(c.nDCode, FALSE), c.bRound) << c.nDCode;
  }
}

// A force-select list 0 names R1: its pads across the holes are forced, unless a level -1 rule
// excludes them.
TEST_F(SelectTestPtTest, ExclusionBeatsForce) {
  m_rules->m_nForceSelect = 1;
  m_rules->m_asForceNames[0].Add("R1");
  m_rules->m_asForceNames[1].Add("Q7");
  RunPads();
  auto* pNet1 = static_cast<TP_NET*>(m_working[0]);
  ASSERT_EQ(pNet1->aCands.GetSize(), 1);
  const auto* pForced = static_cast<TP_CAND*>(pNet1->aCands[0]);
  EXPECT_EQ(pForced->pPad, m_board.Pad("R1.1b"));
  EXPECT_EQ(pForced->bForced, 1);
  EXPECT_EQ(pForced->bSelected, 1);
  EXPECT_EQ(pForced->nForceKind, 2);
  EXPECT_EQ(pForced->nLevel, 5);
  EXPECT_EQ(m_host.m_output.lines.back(), "Can not force to select TP on component -- Q7");

  CFunction_SelectTestPt::FreeNets(m_working);
  CFunction_SelectTestPt::FreeNets(m_setAside);
  m_rules->m_aRules.Add(MakeRule({-1, 1, 1, 1, 0}));
  RunPads();
  ASSERT_EQ(m_setAside.GetSize(), 4);
  EXPECT_EQ(static_cast<TP_NET*>(m_setAside[1])->nNet, 1);
  EXPECT_EQ(m_board.Pad("R1.1b")->GetUntestReason(nullptr), 6);
}

TEST_F(SelectTestPtTest, SecondRunKeepsTestPointsAndTheirProbes) {
  IPad* pVia = m_board.Pad("V1t");
  const POINT ptOff = {400500, 100000};
  pVia->SetTestPoint(&ptOff);
  pVia->SetExtInt(0);
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  pProbe->AttachTo(pVia);
  pProbe->SetType(1);
  pProbe->SetTypeIndex(1);
  m_board.m_pTop->GetProbeList()->AddProbe(pProbe);
  for (const BOOL bSecond : {TRUE, FALSE}) {
    SCOPED_TRACE(bSecond);
    CFunction_SelectTestPt::FreeNets(m_working);
    CFunction_SelectTestPt::FreeNets(m_setAside);
    m_rules->m_nSecondTime = bSecond;
    RunBoth();
    const auto* pNet2 = static_cast<TP_NET*>(m_working[1]);
    ASSERT_EQ(pNet2->nNet, 2);
    const auto* pKept = static_cast<TP_CAND*>(pNet2->aCands[1]);
    ASSERT_EQ(pKept->pPad, pVia);
    if (bSecond) {
      EXPECT_EQ(pKept->nLevel, 20);
      EXPECT_TRUE(pKept->bWasTestPoint && pKept->bProbeKept && pKept->bForced);
      ASSERT_EQ(pKept->aProbes.GetSize(), 1);
      EXPECT_EQ(pKept->aProbes[0], 1);
      EXPECT_EQ(pKept->ptTest.x, ptOff.x);
      EXPECT_EQ(m_board.m_pTop->GetProbeList()->GetProbeCount(), 1);
    } else {
      EXPECT_EQ(pKept->nLevel, 8);
      EXPECT_FALSE(pVia->GetTestPoint(nullptr));
      EXPECT_EQ(m_board.m_pTop->GetProbeList()->GetProbeCount(), 0);
    }
  }
}

// Pad ranges take their minimum and leave out their maximum; a position exactly the board
// spacing away from the rout outline is clear.
TEST_F(SelectTestPtTest, ProbeFitAtItsLimits) {
  ASSERT_TRUE(m_command.PrepareRun(&m_host, m_rules.Get()));
  const struct {
    int nPadSize;
    POINT pos;
    const char* pszProbes;
    int nBlocking;
  } cases[] = {
      {5000, {300000, 100000}, "1,0", -1},                                    // nail type 1 at its minimum
      {4999, {300000, 100000}, "0", -1},   {1999, {300000, 100000}, "", -1},  // fits nothing: no blocking code
      {100000, {300000, 100000}, "", -1},                                     // both maxima left out
      {5000, {2000, 100000}, "1,0", -1},  // exactly the board spacing from the left edge
      {5000, {1999, 100000}, "", 1},      // the edge is too near
      {5000, {350000, 198001}, "", 1},
  };
  for (const auto& c : cases) {
    CArray<int, int> probes;
    int nBlocking = 0;
    m_command.FindProbes(c.nPadSize, 0, FALSE, 1, c.pos, TRUE, nullptr, 0, probes, &nBlocking);
    std::string sProbes;
    for (INT_PTR i = 0; i < probes.GetSize(); ++i) sProbes += (i == 0 ? "" : ",") + std::to_string(probes[i]);
    EXPECT_EQ(sProbes, c.pszProbes) << c.nPadSize << " at " << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(nBlocking, c.nBlocking) << c.nPadSize << " at " << c.pos.x << "," << c.pos.y;
  }
  // Two types of one nail type: the lower column first.
  m_board.SetProbeType(0, 2, 2, 2000, 100000);
  CArray<int, int> probes;
  int nBlocking = 0;
  m_command.FindProbes(5000, 0, FALSE, 1, {300000, 100000}, TRUE, nullptr, 0, probes, &nBlocking);
  ASSERT_EQ(probes.GetSize(), 3);
  EXPECT_EQ(probes[1], 0);
  EXPECT_EQ(probes[2], 2);
  // A rule's nail-type mask and the excluded types.
  m_command.FindProbes(5000, 0, FALSE, 1, {300000, 100000}, TRUE, nullptr, 0x2, probes, &nBlocking);
  EXPECT_EQ(probes.GetSize(), 2);
}

// With nail access checked, a part nearer than its spacing blocks: a low part with code 2, a tall
// one with 3; the candidate's own part never blocks.
TEST_F(SelectTestPtTest, PartsBlockProbesWhenNailAccessIsChecked) {
  m_rules->m_nNailAccess = 1;
  m_board.Root()->GetProbeDB()->SetHeightThreshold(50000);
  const POINT nearU1 = {200000, 103900};  // the pin's rectangle ends at 102000
  const struct {
    int nHeight;
    IPart* pOwn;
    int nBlocking;
  } cases[] = {{0, nullptr, -1}, {60000, nullptr, 3}, {60000, m_board.m_pU1, -1}};
  for (const auto& c : cases) {
    m_board.m_pU1->SetHeight(c.nHeight);
    ASSERT_TRUE(m_command.PrepareRun(&m_host, m_rules.Get()));
    CArray<int, int> probes;
    int nBlocking = 0;
    m_command.FindProbes(5000, 0, FALSE, 1, nearU1, TRUE, c.pOwn, 0, probes, &nBlocking);
    EXPECT_EQ(nBlocking, c.nBlocking) << c.nHeight;
  }
  m_board.m_pU1->SetHeight(0);
  ASSERT_TRUE(m_command.PrepareRun(&m_host, m_rules.Get()));
  CArray<int, int> probes;
  int nBlocking = 0;
  m_command.FindProbes(5000, 0, FALSE, 1, {200000, 102500}, TRUE, nullptr, 0, probes, &nBlocking);
  EXPECT_EQ(nBlocking, 2);
  m_rules->m_nNailAccess = 0;
  ASSERT_TRUE(m_command.PrepareRun(&m_host, m_rules.Get()));
  m_command.FindProbes(5000, 0, FALSE, 1, {200000, 102500}, TRUE, nullptr, 0, probes, &nBlocking);
  EXPECT_EQ(nBlocking, -1);
}

// Values a damaged rule file may hold reach no table: nets outside the board, nail types outside
// 1 to 8 and D-codes outside the side's table are left out of the run.
TEST_F(SelectTestPtTest, ValuesOutsideTheBoardAreIgnored) {
  for (const NET_TP_COUNT& pair : {NET_TP_COUNT{3, 2}, NET_TP_COUNT{2, 0}, NET_TP_COUNT{-1, 5},
                                   NET_TP_COUNT{0x7fffffff, 4}, NET_TP_COUNT{CSelectBoard::NET_COUNT, 3}})
    m_rules->m_aNetTPCounts.Add(pair);
  m_rules->m_nProbeExclude = 1;
  for (const int t : {0, 9, -5, 0x7fffffff, 2}) m_rules->m_anExcludedProbeTypes.Add(t);
  m_rules->m_nNoDCode = 1;
  for (const int d : {0x7fffffff, -3, 11}) m_rules->m_anDCodeTop.Add(d);
  m_rules->m_anDCodeBottom.Add(99999);
  RunBoth();
  EXPECT_EQ(m_command.m_anNetWanted.GetSize(), 4);
  EXPECT_EQ(m_command.GetNetWanted(3), 2);
  EXPECT_EQ(m_command.GetNetWanted(2), 1);
  EXPECT_EQ(m_command.GetNetWanted(-1), 1);
  EXPECT_EQ(m_command.m_abNoNailType.GetSize(), 3);
  EXPECT_TRUE(m_command.IsExcludedDCode(11, TRUE));
  EXPECT_FALSE(m_command.IsExcludedDCode(11, FALSE));
  // U1's pins use the excluded aperture; nail type 2 is excluded, so TP1 keeps only type 1.
  EXPECT_EQ(m_board.Pad("U1.1")->GetUntestReason(nullptr), 5);
  const auto* pNet3 = static_cast<TP_NET*>(m_working[2]);
  ASSERT_EQ(pNet3->nNet, 3);
  EXPECT_EQ(pNet3->nWanted, 2);
  ASSERT_EQ(pNet3->aCands.GetSize(), 1);
  EXPECT_EQ(static_cast<TP_CAND*>(pNet3->aCands[0])->aProbes.GetSize(), 1);
}

TEST_F(SelectTestPtTest, FourWireNamesGiveTheirNetsASecondProbe) {
  m_rules->m_nTwoProbe = 1;
  m_rules->m_asTwoProbePins.Add("U1");
  m_rules->m_asTwoProbePins.Add("X9");
  RunPads();
  const auto* pNet2 = static_cast<TP_NET*>(m_working[1]);
  ASSERT_EQ(pNet2->nNet, 2);
  EXPECT_EQ(pNet2->nWanted, 2);
  ASSERT_EQ(pNet2->asFourWirePins.GetSize(), 1);
  EXPECT_STREQ(pNet2->asFourWirePins[0], "U1.1");
  EXPECT_EQ(static_cast<TP_NET*>(m_working[0])->nWanted, 1);
  EXPECT_EQ(m_host.m_output.lines.back(), "Can not four-resistor-test on part pin -- X9");
}

// The offsets move SMD pins of parts; a pad its part does not have (or whose part index is outside
// the part list) keeps its position, and a table that is not well formed turns the option off for
// the run with one line.
TEST_F(SelectTestPtTest, SmdOffsets) {
  m_rules->m_nSmdOffset = 1;
  m_rules->m_anSmdOffsets.Add(1000);
  RunBoth();
  const auto* pU1 = static_cast<TP_CAND*>(static_cast<TP_NET*>(m_working[1])->aCands[0]);
  ASSERT_EQ(pU1->pPad, m_board.Pad("U1.1"));
  EXPECT_NE(pU1->ptTest.x, 200000);

  TP_NET stray;
  auto* pCand = new TP_CAND;
  pCand->pPad = m_board.Pad("S5");
  pCand->bSmd = 1;
  pCand->nPart = 1;
  pCand->ptTest = {650000, 100000};
  stray.aCands.Add(pCand);
  CPtrArray nets;
  nets.Add(&stray);
  for (const int nPart : {1, 99}) {
    pCand->nPart = nPart;
    m_command.ApplySmdOffsets(nets);
    EXPECT_EQ(pCand->ptTest.x, 650000);
    EXPECT_EQ(pCand->ptTest.y, 100000);
  }
  delete pCand;

  m_rules->m_anSmdOffsetThresholds.Add(5000);
  ASSERT_TRUE(m_command.PrepareRun(&m_host, m_rules.Get()));
  EXPECT_EQ(m_host.m_output.lines.back(), "SMD offset table is not valid, no offset in this run");
}

// Boards with missing pieces run cleanly: no Top layer, no nets, pad nets beyond the net count,
// deleted parts and pins, and coordinates near the 32-bit limits.
TEST_F(SelectTestPtTest, BadBoardsRunCleanly) {
  m_board.AddPad(m_board.m_pTop, "far", {0x7fffff00, -0x7fffff00}, 3, 10, 3000);
  m_board.AddPad(m_board.m_pBottom, "beyond", {100, 100}, 1000, 10);
  m_board.AddPad(m_board.m_pBottom, "negative", {100, 100}, -7, 10);
  m_board.m_pR1->SetDeleted(TRUE);
  m_board.Pad("U1.2")->SetDeleted(TRUE);
  m_rules->m_nForceSelect = 1;
  m_rules->m_asForceNames[2].Add("U1");
  m_rules->m_nNailAccess = 1;
  RunBoth();
  EXPECT_EQ(m_host.m_output.lines.back(), "Can not force to select TP on component -- U1");
  EXPECT_FALSE(m_working.IsEmpty());

  CFunction_SelectTestPt::FreeNets(m_working);
  CFunction_SelectTestPt::FreeNets(m_setAside);
  IIctGraphicData* pEmpty = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
  CSelectHost host(pEmpty);
  ASSERT_TRUE(m_command.PrepareRun(&host, m_rules.Get()));
  m_command.InitializePads(m_working, m_setAside, FALSE);
  m_command.InitializeProbes(m_working, m_setAside, FALSE);
  EXPECT_TRUE(m_working.IsEmpty());
  EXPECT_TRUE(m_setAside.IsEmpty());
  pEmpty->Release();
}

// The whole command: the default rule file when the document keeps none, the stages, "Done",
// and the document keeping the rules; Cancel changes nothing.
TEST_F(SelectTestPtTest, CommandRun) {
  CSelectProbe command;
  command.m_nAnswer = IDCANCEL;
  command.OnThreadCommand(&m_host);
  EXPECT_EQ(command.m_nShownRules, 5);  // the shipped file
  EXPECT_FALSE(m_host.m_wnd.m_bModified);
  EXPECT_FALSE(m_board.Root()->GetTestPtRules(m_rules.Get()));
  EXPECT_TRUE(m_host.m_output.lines.empty());

  // The run is not undone step by step: it leaves no undo record and marks the document modified.
  nettest::CUndoLog undo;
  m_host.m_pUndoWnd = &undo;
  command.m_nAnswer = IDOK;
  Prompts().ExpectDialog(IDD_TEST_PT_REPORT, IDOK);
  command.OnThreadCommand(&m_host);
  m_host.m_pUndoWnd = nullptr;
  EXPECT_TRUE(undo.records.empty());
  EXPECT_TRUE(m_host.m_wnd.m_bModified);
  EXPECT_GT(m_board.m_pTop->GetProbeList()->GetProbeCount() + m_board.m_pBottom->GetProbeList()->GetProbeCount(), 0);
  EXPECT_EQ(m_host.m_progress.shows, (std::vector<BOOL>{TRUE, FALSE}));
  EXPECT_EQ(
      m_host.m_output.lines,
      (std::vector<std::string>{"-------Select test point-------", "Initialize PAD", "Initialize probe", "Begin select",
                                "First select", "Optimize", "---Down size probe", "Set test point", "", "Done"}));
  ASSERT_TRUE(m_board.Root()->GetTestPtRules(m_rules.Get()));
  EXPECT_EQ(m_rules->m_aRules.GetSize(), 5);
  EXPECT_TRUE(m_rules->m_aRules[0]->abyWork.IsEmpty());

  // The next run starts from the document's rules.
  delete m_rules->m_aRules[0];
  m_rules->m_aRules.RemoveAt(0);
  m_board.Root()->SetTestPtRules(m_rules.Get());
  command.m_nAnswer = IDCANCEL;
  command.OnThreadCommand(&m_host);
  EXPECT_EQ(command.m_nShownRules, 4);
}

// The shipped rule file read whole gives the shipped rules; cut at any byte it is refused and the
// rules stay as they were.
TEST_F(SelectTestPtTest, RuleFileCutAtEveryByte) {
  CFile file;
  ASSERT_TRUE(file.Open(CTestPtRuleFile::GetDefaultPath(), CFile::modeRead));
  std::vector<char> bytes(static_cast<size_t>(file.GetLength()));
  ASSERT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
  file.Close();
  const CQvRef<ISelectTestPtRules> shipped(GetICreateGraphicObj()->CreateRecordList());
  FillDefaultRules(shipped.Get());
  ASSERT_TRUE(
      CFunction_SelectTestPt::LoadRuleFile(CTestPtRuleFile::GetDefaultPath(), m_rules.Get(), GetICreateGraphicObj()));
  ASSERT_EQ(m_rules->m_aRules.GetSize(), shipped->m_aRules.GetSize());
  for (INT_PTR i = 0; i < shipped->m_aRules.GetSize(); ++i)
    EXPECT_EQ(m_rules->m_aRules[i]->nNumber, shipped->m_aRules[i]->nNumber);

  const CString sCut = CString(::testing::TempDir().c_str()) + "cut.sru";
  m_rules->m_nCountPerNet = 7;
  for (size_t n = 0; n < bytes.size(); ++n) {
    ASSERT_TRUE(file.Open(sCut, CFile::modeCreate | CFile::modeWrite));
    file.Write(bytes.data(), static_cast<UINT>(n));
    file.Close();
    Prompts().ExpectMessage(IDOK);
    EXPECT_FALSE(CFunction_SelectTestPt::LoadRuleFile(sCut, m_rules.Get(), GetICreateGraphicObj())) << n;
    EXPECT_EQ(m_rules->m_aRules.GetSize(), shipped->m_aRules.GetSize()) << n;
    EXPECT_EQ(m_rules->m_nCountPerNet, 7) << n;
  }
  CFile::Remove(sCut);
}

}  // namespace
