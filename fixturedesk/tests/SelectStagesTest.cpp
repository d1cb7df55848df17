// The test-point selection, back half: the collision test, the candidate order, the first choice
// and its sweeps, the optimisation passes, removal for no access, backups and enlargement, the
// test points, kinds and probes written into the board, and the four-wire report. Each test
// builds its nets by hand from pads on the small two-sided board, with a probe table of five
// nail types: column c of the SMD row is nail type c + 1, size 5000 - 1000 c, spacing 1000.
#include "SelectBoard.h"

#include <common/BoardUnits.h>
#include <IUnitInfo.h>
#include <base/File.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/SelectTestPt.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "NetTestHost.h"

using vx::test::Prompts;

namespace {

/// Millimetres with three decimals.
class CMmUnits : public IUnitInfo {
public:
  void SetUnit(UINT) override {}
  UINT GetUnit() override { return 1; }
  double GetUnitScale(UINT) override { return UNITS_PER_MM; }
  UINT GetUnitDecimal(UINT*, UINT) override { return 3; }
  CString ValueToString(long nValue, UINT, UINT, BOOL, BOOL) override {
    CString s;
    s.Format("%.3f", nValue * 0.000254);
    return s;
  }
  long ValueFromUnit(double dValue, UINT) override { return static_cast<long>(dValue / 0.000254); }
  void SetUnitInfoWnd(IUnitInfoWnd*) override {}
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}
};

class CStageHost : public CRecordingHost {
public:
  explicit CStageHost(IGraphicData* pData) : m_pData(pData) { m_pGraphicWnd = &m_wnd; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IProgressBar* GetProgressBar() override { return &m_progress; }
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  IGraphicData* m_pData;
  nettest::COutputLog m_output;
  nettest::CProgressLog m_progress;
  CRecordingGraphicWnd m_wnd;
  CMmUnits m_units;
};

class CStageCommand : public CFunction_SelectTestPt {
public:
  using CFunction_SelectTestPt::m_aFourWireFailed;
  using CFunction_SelectTestPt::m_bProbeGrids;
};

struct CAND {
  POINT pt;
  bool bTop = true;
  int nLevel = 10;
  std::vector<int> columns = {0, 1, 2, 3, 4};
};

class SelectStagesTest : public ::testing::Test {
protected:
  SelectStagesTest() : m_host(m_board.Root()), m_rules(GetICreateGraphicObj()->CreateRecordList()) {
    m_board.Root()->SetNetCount(40);
    for (int c = 0; c < 5; ++c) SetProbe(c, c + 1, 5000 - 1000 * c);
    m_rules->m_nLevelLimit = 8;
    m_rules->m_nSameSide = 0;
    EXPECT_TRUE(m_command.PrepareRun(&m_host, m_rules.Get()));
    m_host.m_output.lines.clear();
    m_host.m_output.targets.clear();
  }
  ~SelectStagesTest() override { CFunction_SelectTestPt::FreeNets(m_nets); }

  void SetProbe(int nColumn, int nNailType, int nSize) {
    PROBE_TYPE_ENTRY entry;
    entry.nTypeNo = nNailType;
    entry.nSize = nSize;
    entry.nProbeSpacing = 1000;
    m_board.Root()->GetProbeDB()->SetProbeType(0, nColumn, &entry);
  }
  TP_NET* Net(int nNet, int nWanted = 1) {
    auto* pNet = new TP_NET;
    pNet->nNet = nNet;
    pNet->nWanted = nWanted;
    m_nets.Add(pNet);
    return pNet;
  }
  TP_CAND* Add(TP_NET* pNet, const CAND& c) {
    const std::string sName = "P" + std::to_string(m_nPads++);
    auto* p = new TP_CAND;
    p->pPad = m_board.AddPad(c.bTop ? m_board.m_pTop : m_board.m_pBottom, sName.c_str(), c.pt, pNet->nNet, 10);
    p->bTop = c.bTop ? 1 : 0;
    p->bSmd = 1;
    p->nLevel = c.nLevel;
    p->ptTest = c.pt;
    for (const int nColumn : c.columns) p->aProbes.Add(nColumn);
    m_command.SetCandidateProbe(p, 0);
    pNet->aCands.Add(p);
    return p;
  }
  /// Selects the candidates through the command, as the stages do.
  static void Select(TP_NET* pNet, std::initializer_list<int> indices) {
    for (const int i : indices) CFunction_SelectTestPt::SetCandidateSelected(pNet, i, TRUE);
  }
  static TP_CAND* At(const TP_NET* pNet, int i) { return static_cast<TP_CAND*>(pNet->aCands[i]); }
  static std::vector<int> Selected(const TP_NET* pNet) {
    return std::vector<int>(pNet->aSelected.GetData(), pNet->aSelected.GetData() + pNet->aSelected.GetSize());
  }
  /// The selected candidates of every net as the list "Optimize" keeps.
  CPtrArray SelectedList() {
    CPtrArray cands;
    CPtrArray nets;
    CArray<int, int> indices;
    CFunction_SelectTestPt::CollectSelected(m_nets, cands, nets, indices, TRUE);
    return cands;
  }
  /// Nets of 1 to 6 candidates at random places from the origin, levels and probes, a few forced,
  /// kept or backups.
  void RandomNets(unsigned nSeed, int nNets, int nWidth, POINT origin = {0, 0}) {
    std::mt19937 random(nSeed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int n = 0; n < nNets; ++n) {
      TP_NET* pNet = Net(n % 40, 1 + pick(4) / 3);
      for (int c = pick(6); c >= 0; --c) {
        std::vector<int> columns;
        for (int k = pick(3); k < 5; k += 1 + pick(2)) columns.push_back(k);
        const POINT pt = {origin.x + pick(nWidth), origin.y + pick(200000)};
        TP_CAND* p = Add(pNet, {pt, pick(2) == 0, 3 + pick(18), columns});
        p->bForced = pick(40) == 0;
        p->bSelected = p->bForced;
        p->nForceKind = p->bForced ? 2 : 0;
        p->bProbeKept = pick(50) == 0;
        p->bBackup = pick(5) == 0;
        p->bNotFirst = p->bBackup && pick(2) == 0;
        p->nPart = pick(3) == 0 ? 0 : -1;
      }
    }
  }
  /// Which candidates of every net are selected, in selection order, as positions.
  std::string Selection() const {
    std::ostringstream out;
    for (INT_PTR n = 0; n < m_nets.GetSize(); ++n) {
      const auto* pNet = static_cast<const TP_NET*>(m_nets[n]);
      out << pNet->nNet << ":";
      for (const int k : Selected(pNet)) out << " " << At(pNet, k)->ptTest.x << "," << At(pNet, k)->ptTest.y;
      out << "\n";
    }
    return out.str();
  }
  const std::vector<std::string>& Lines() const { return m_host.m_output.lines; }

  CSelectBoard m_board;
  CStageHost m_host;
  CQvRef<ISelectTestPtRules> m_rules;
  CStageCommand m_command;
  CPtrArray m_nets;
  int m_nPads = 0;
};

TEST(ProbeCollisionTest, DistancesAgainstTheReach) {
  struct CASE {
    POINT p1;
    int nSize1;
    POINT p2;
    int nSize2;
    int nSpacing;
    BOOL bCollide;
    int nRoom;
  };
  const CASE cases[] = {
      {{0, 0}, 4000, {5000, 0}, 4000, 1000, FALSE, 0},    // distance equal to the reach
      {{0, 0}, 4000, {4999, 0}, 4000, 1000, TRUE, 1999},  // one unit closer
      {{0, 0}, 5, {4, 0}, 4, 0, FALSE, 0},                // 5 and 4 reach 4, not 4.5
      {{0, 0}, 5, {3, 0}, 4, 0, TRUE, 1},
      {{0, 0}, 4000, {3000, 4000}, 4002, 1000, TRUE, 1999},  // inside the square, the distance decides
      {{0, 0}, 4000, {3000, 4000}, 4000, 1000, FALSE, 0},
      {{0, 0}, 4000, {4000, 0}, 3000, 1000, TRUE, 1500},  // the room uses the other probe's size
      {{0, 0}, 4000, {1000, 0}, 3000, 1000, TRUE, 0},     // never below 0
      // Near the 32-bit limits: the reach and the distance exceed an int without wrapping.
      {{INT_MAX, 0}, INT_MAX, {-INT_MAX, 0}, INT_MAX, INT_MAX, FALSE, 0},
      {{INT_MAX, 0}, INT_MAX, {-INT_MAX + 2, 0}, INT_MAX, INT_MAX, TRUE, 1073741822},
      {{INT_MIN, INT_MIN}, 0, {INT_MAX, INT_MAX}, 0, 0, FALSE, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.p2.x) + "," + std::to_string(c.p2.y) + " size " + std::to_string(c.nSize2));
    EXPECT_EQ(ProbesCollide(c.p1, c.nSize1, c.p2, c.nSize2, c.nSpacing), c.bCollide);
    int nRoom = -1;
    EXPECT_EQ(ProbeRoom(c.p1, c.nSize1, c.p2, c.nSize2, c.nSpacing, &nRoom), c.bCollide);
    if (c.bCollide) {
      EXPECT_EQ(nRoom, c.nRoom);
    }
  }
}

// "By size" ranks every candidate of level L or more first; "By level" the kept test points last.
// A probe whose nail type is missing from the database enters the key as -1.
TEST_F(SelectStagesTest, CandidateOrderOfBothModes) {
  struct MODE {
    int nMode;
    const char* pszOrder;
  };
  for (const MODE& mode : {MODE{0, "F E D A C B"}, MODE{1, "F E D A B C"}}) {
    SCOPED_TRACE(mode.nMode);
    m_rules->m_nOptimizeMode = mode.nMode;
    TP_NET* pNet = Net(1);
    const char* names = "ABCDEF";
    Add(pNet, {{0, 0}, true, 8, {4}});                      // A: level L, smallest probe
    Add(pNet, {{0, 0}, true, 7, {0}});                      // B: level L - 1, biggest probe
    Add(pNet, {{0, 0}, true, 10, {0}})->bWasTestPoint = 1;  // C: kept
    Add(pNet, {{0, 0}, true, 8, {0}});                      // D: top
    Add(pNet, {{0, 0}, false, 8, {0}});                     // E: bottom
    Add(pNet, {{0, 0}, true, 8, {9}});                      // F: no such probe
    std::vector<TP_CAND*> before;
    for (int i = 0; i < 6; ++i) before.push_back(At(pNet, i));
    m_command.BeginSelect(m_nets);
    std::string sOrder;
    for (int i = 0; i < 6; ++i) {
      const auto it = std::find(before.begin(), before.end(), At(pNet, i));
      sOrder += std::string(sOrder.empty() ? "" : " ") + names[it - before.begin()];
    }
    EXPECT_EQ(sOrder, mode.pszOrder);
    CFunction_SelectTestPt::FreeNets(m_nets);
  }
}

// A forced test point in a collision stays; its net is held, and the net in its way keeps its
// pad after failing to find a free one.
TEST_F(SelectStagesTest, ForcedTestPointIsNeverMovedByFirstSelect) {
  TP_NET* pForced = Net(1);
  TP_CAND* f = Add(pForced, {{0, 0}});
  f->bSelected = f->bForced = 1;
  Add(pForced, {{100000, 0}});
  TP_NET* pOther = Net(2);
  Add(pOther, {{1000, 0}});
  m_command.FirstSelect(m_nets);
  EXPECT_EQ(m_nets[0], pOther);  // fewer candidates first
  EXPECT_EQ(Selected(pForced), std::vector<int>{0});
  EXPECT_EQ(Selected(pOther), std::vector<int>{0});
  EXPECT_EQ(m_command.GetSweepCount(), 2);
}

// A net with nothing in its way leaves the work list in the first sweep, and its unselected
// candidates stop being obstacles: A keeps its first pad although B's second pad is in its way.
TEST_F(SelectStagesTest, SettledNetsStopBeingObstacles) {
  TP_NET* pA = Net(1);
  Add(pA, {{0, 0}});
  Add(pA, {{300000, 0}});
  TP_NET* pB = Net(2);
  Add(pB, {{100000, 0}});
  Add(pB, {{2000, 0}});
  Add(pB, {{200000, 0}});
  m_command.FirstSelect(m_nets);
  EXPECT_EQ(Selected(pA), std::vector<int>{0});
  EXPECT_EQ(Selected(pB), std::vector<int>{0});
}

// A colliding test point moves to the first free pad of its net at its level or above; with
// none free it takes the pad with the most room.
TEST_F(SelectStagesTest, CollidingTestPointsMoveToFreePads) {
  TP_NET* pHeld = Net(1);
  TP_CAND* f = Add(pHeld, {{0, 0}});
  f->bSelected = f->bForced = 1;
  TP_NET* pMover = Net(2);
  Add(pMover, {{1000, 0}});
  Add(pMover, {{200000, 0}, true, 5});  // free but of a lower level
  Add(pMover, {{3000, 0}});             // more room than the first
  Add(pMover, {{100000, 0}});           // free
  m_command.FirstSelect(m_nets);
  EXPECT_EQ(Selected(pMover), std::vector<int>{3});

  CFunction_SelectTestPt::FreeNets(m_nets);
  pHeld = Net(1);
  f = Add(pHeld, {{0, 0}});
  f->bSelected = f->bForced = 1;
  pMover = Net(2);
  Add(pMover, {{1000, 0}});
  Add(pMover, {{5000, 0}});
  Add(pMover, {{4000, 0}});
  m_command.FirstSelect(m_nets);
  EXPECT_EQ(Selected(pMover), std::vector<int>{1});
}

// "Select 2 nail for net that SMD be selected": a net whose first pad is an SMD part pin wants
// two; under "same side" the other side's free pads go when the pin's side has another.
TEST_F(SelectStagesTest, TwoNailsForSmdNets) {
  struct CASE {
    int nSameSide;
    bool bSecondTop;
    int nWanted;
    int nCands;
    std::vector<int> selected;
  };
  const CASE cases[] = {
      {1, true, 2, 2, {0, 1}}, {0, true, 2, 4, {0, 1}}, {1, false, 1, 4, {0}},  // nothing else on the pin's side
  };
  m_rules->m_nTwoNailSmd = 1;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.nSameSide * 10 + c.bSecondTop);
    m_rules->m_nSameSide = c.nSameSide;
    TP_NET* pNet = Net(1);
    Add(pNet, {{0, 0}, true})->nPart = 0;
    Add(pNet, {{100000, 0}, c.bSecondTop});
    Add(pNet, {{200000, 0}, false});
    Add(pNet, {{300000, 0}, false});
    m_command.FirstSelect(m_nets);
    EXPECT_EQ(pNet->nWanted, c.nWanted);
    EXPECT_EQ(pNet->aCands.GetSize(), c.nCands);
    EXPECT_EQ(Selected(pNet), c.selected);
    CFunction_SelectTestPt::FreeNets(m_nets);
  }
}

// Probes that collide only across the board's sides give no conflict: nothing moves or shrinks.
TEST_F(SelectStagesTest, OtherSideCollisionsAreIgnoredByOptimize) {
  TP_NET* pTop = Net(1);
  Add(pTop, {{0, 0}, true});
  Add(pTop, {{100000, 0}, true});
  Select(pTop, {0});
  TP_NET* pBottom = Net(2);
  Add(pBottom, {{0, 0}, false});
  Select(pBottom, {0});
  m_command.Optimize(m_nets);
  EXPECT_EQ(Selected(pTop), std::vector<int>{0});
  EXPECT_EQ(At(pTop, 0)->nNailType, 1);
  EXPECT_EQ(At(pBottom, 0)->nNailType, 1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"---Down size probe"});
  EXPECT_EQ(m_command.GetCycleCount(), 1);
}

// A forced test point stays on its pad: the down-size pass gives it the smaller probe that clears
// the collision, even with a free pad in its net.
TEST_F(SelectStagesTest, ForcedTestPointShrinksInsteadOfMoving) {
  TP_NET* pForced = Net(1);
  TP_CAND* f = Add(pForced, {{0, 0}});
  f->bForced = 1;
  Add(pForced, {{100000, 0}});
  Select(pForced, {0});
  TP_NET* pKept = Net(2);
  Add(pKept, {{5500, 0}})->bProbeKept = 1;
  Select(pKept, {0});
  m_command.Optimize(m_nets);
  EXPECT_EQ(Selected(pForced), std::vector<int>{0});
  EXPECT_EQ(f->nNailType, 2);
  EXPECT_EQ(At(pKept, 0)->nNailType, 1);
  EXPECT_NE(std::find(Lines().begin(), Lines().end(), "---Adjust position"), Lines().end());
}

// A test point in the way moves to the best free pad; pads marked "Nail access" and backup-only
// pads are never a new place, although their level is higher.
TEST_F(SelectStagesTest, OptimizeMovesPastBarredPads) {
  TP_NET* pNet = Net(1);
  Add(pNet, {{0, 0}, true, 9});
  Add(pNet, {{100000, 0}, true, 10})->pPad->SetUntestReason(7, 4);
  TP_CAND* pBackupOnly = Add(pNet, {{200000, 0}, true, 10});
  pBackupOnly->bBackup = pBackupOnly->bNotFirst = 1;
  Add(pNet, {{300000, 0}, true, 9});
  Select(pNet, {0});
  TP_NET* pKept = Net(2);
  Add(pKept, {{1000, 0}})->bProbeKept = 1;
  Select(pKept, {0});
  m_command.Optimize(m_nets);
  EXPECT_EQ(Selected(pNet), (std::vector<int>{3, 2}));  // the backup-only pad joins as a backup
  EXPECT_TRUE(pBackupOnly->bBackupAdded);
  EXPECT_FALSE(At(pNet, 0)->bSelected);
}

// In "By size" mode the pass with the level floor L moves a test point down to level L before any
// probe shrinks; below L, and in "By level" mode below its own level, the move waits for the
// floor-0 pass after the probe has shrunk to its smallest.
TEST_F(SelectStagesTest, LevelFloorsOfThePasses) {
  struct CASE {
    int nMode;
    int nFreeLevel;
    int nProbeLeft;
  };
  const CASE cases[] = {{0, 8, 0}, {0, 7, 4}, {1, 9, 4}, {1, 10, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.nMode * 100 + c.nFreeLevel);
    m_rules->m_nOptimizeMode = c.nMode;
    TP_NET* pNet = Net(1);
    Add(pNet, {{0, 0}, true, 10});
    Add(pNet, {{300000, 0}, true, c.nFreeLevel});
    Select(pNet, {0});
    TP_NET* pKept = Net(2);
    Add(pKept, {{1000, 0}})->bProbeKept = 1;
    Select(pKept, {0});
    m_command.Optimize(m_nets);
    EXPECT_EQ(Selected(pNet), std::vector<int>{1});
    EXPECT_EQ(At(pNet, 0)->nProbe, c.nProbeLeft);
    CFunction_SelectTestPt::FreeNets(m_nets);
  }
}

// Two test points in each other's way: the one whose net touches fewer parts goes (the earlier
// on equal counts), a free pad of its net replaces it and the run restarts; a test point that
// existed before the run is never removed.
TEST_F(SelectStagesTest, RemovalForNoAccess) {
  struct CASE {
    bool bSpare;
    bool bFirstWasTestPoint;
    int nRemoved;  // the net that lost its test point
    BOOL bRestart;
    const char* pszLine;
  };
  // Net 2 touches R1 and U1, net 4 no part.
  const CASE cases[] = {
      {true, false, 4, TRUE, "Remove for no access:NET4[X0.000Y0.000T],NET2[X0.254Y0.000T][D0.254]"},
      {false, false, 4, FALSE, "Remove for no access:NET4[X0.000Y0.000T],NET2[X0.254Y0.000T][D0.254]"},
      {true, true, 2, FALSE, "Remove for no access:NET2[X0.254Y0.000T],NET4[X0.000Y0.000T][D0.254]"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.pszLine);
    TP_NET* pFour = Net(4);
    TP_CAND* a = Add(pFour, {{0, 0}});
    a->bBackup = 1;
    a->bWasTestPoint = c.bFirstWasTestPoint ? 1 : 0;
    if (c.bSpare) Add(pFour, {{300000, 0}});
    Select(pFour, {0});
    TP_NET* pTwo = Net(2);
    Add(pTwo, {{1000, 0}});
    Select(pTwo, {0});
    CPtrArray selected;
    CPtrArray nets;
    CArray<int, int> indices;
    CFunction_SelectTestPt::CollectSelected(m_nets, selected, nets, indices, TRUE);
    CPtrArray groups;
    ASSERT_EQ(CFunction_SelectTestPt::BuildConflictGroups(selected, nets, indices, groups), 2);
    m_host.m_output.lines.clear();
    EXPECT_EQ(m_command.RemoveForNoAccess(groups, selected), c.bRestart);
    EXPECT_TRUE(groups.IsEmpty());
    EXPECT_EQ(Lines(), std::vector<std::string>{c.pszLine});
    TP_NET* pLoser = c.nRemoved == 4 ? pFour : pTwo;
    TP_CAND* pGone = At(pLoser, 0);
    char cSub = 0;
    EXPECT_EQ(pGone->pPad->GetUntestReason(&cSub), 7);
    EXPECT_EQ(cSub, 4);
    EXPECT_FALSE(pGone->bSelected);
    EXPECT_EQ(pGone->bBackup, 0);
    EXPECT_EQ(selected.GetSize(), 1);
    EXPECT_EQ(Selected(pLoser), c.bSpare && c.nRemoved == 4 ? std::vector<int>{1} : std::vector<int>{});
    CFunction_SelectTestPt::FreeNets(m_nets);
  }
}

// Backups within the net's limit, in candidate order; a backup that fits only with nail type 4
// or more is refused, with the distance to the test point in its way when a step was stopped.
TEST_F(SelectStagesTest, BackupsWithinTheLimit) {
  m_rules->m_nBackupLimit = 2;
  TP_NET* pNet = Net(1);
  Add(pNet, {{0, 0}});
  Select(pNet, {0});
  for (int i = 1; i <= 5; ++i) Add(pNet, {{100000 * i, 0}})->bBackup = 1;
  TP_NET* pRefused = Net(2);
  Add(pRefused, {{0, 50000}, true, 10, {3, 4}})->bBackup = 1;  // nail types 4 and 5 only
  Add(pRefused, {{2000, 0}})->bBackup = 1;                     // would step down to 4
  CPtrArray selected = SelectedList();
  m_command.AddBackupTestPoints(m_nets, selected);
  EXPECT_EQ(Selected(pNet), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(At(pNet, 1)->bBackupAdded && At(pNet, 2)->bBackupAdded);
  EXPECT_FALSE(At(pNet, 3)->bBackupAdded);
  EXPECT_EQ(selected.GetSize(), 3);
  EXPECT_TRUE(Selected(pRefused).empty());
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"Backup TP:Remove for no access", "Backup TP:Remove for no access[D0.508]"}));

  m_host.m_output.lines.clear();
  m_command.m_bReportBackupFail = 0;
  CFunction_SelectTestPt::FreeNets(m_nets);
  pRefused = Net(2);
  Add(pRefused, {{0, 50000}, true, 10, {3, 4}})->bBackup = 1;
  selected.RemoveAll();
  m_command.AddBackupTestPoints(m_nets, selected);
  EXPECT_TRUE(Lines().empty());
}

// New backups are fitted against each other whatever their sides: the bigger probe steps down
// first; a pair that cannot part drops the one with the bigger nail type number.
TEST_F(SelectStagesTest, NewBackupsAgainstEachOther) {
  TP_NET* pNet = Net(1);
  Add(pNet, {{0, 0}, true})->bBackup = 1;
  Add(pNet, {{5000, 0}, false, 10, {1, 2, 3}})->bBackup = 1;
  CPtrArray selected;
  m_command.AddBackupTestPoints(m_nets, selected);
  EXPECT_EQ(At(pNet, 0)->nNailType, 2);
  EXPECT_EQ(At(pNet, 1)->nNailType, 2);
  EXPECT_EQ(selected.GetSize(), 2);
  EXPECT_TRUE(Lines().empty());

  CFunction_SelectTestPt::FreeNets(m_nets);
  selected.RemoveAll();
  pNet = Net(1);
  Add(pNet, {{0, 0}, true, 10, {2, 3}})->bBackup = 1;
  Add(pNet, {{1000, 0}, false, 10, {2, 3}})->bBackup = 1;
  m_command.AddBackupTestPoints(m_nets, selected);
  EXPECT_EQ(Selected(pNet), std::vector<int>{0});
  EXPECT_TRUE(At(pNet, 1)->bBackupAdded);
  EXPECT_EQ(selected.GetSize(), 1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Backup TP:Remove for no access[D0.254]"});
}

// Enlargement takes the next bigger nail type, looking past choices of the same nail type, and
// keeps it only where it collides with nothing on its side.
TEST_F(SelectStagesTest, EnlargeProbes) {
  SetProbe(5, 3, 3000);  // a second probe of nail type 3
  TP_NET* pNet = Net(1);
  TP_CAND* pFree = Add(pNet, {{0, 0}, true, 10, {1, 2, 5}});
  m_command.SetCandidateProbe(pFree, 2);
  TP_CAND* pBlocked = Add(pNet, {{100000, 0}, true, 10, {0, 1}});
  m_command.SetCandidateProbe(pBlocked, 1);
  TP_CAND* pBiggest = Add(pNet, {{200000, 0}});
  Select(pNet, {0, 1, 2});
  TP_NET* pOther = Net(2);
  Add(pOther, {{105500, 0}});
  Select(pOther, {0});
  const CPtrArray selected = SelectedList();
  m_command.EnlargeProbes(m_nets, selected);
  EXPECT_EQ(pFree->nProbe, 0);
  EXPECT_EQ(pFree->nNailType, 2);
  EXPECT_EQ(pBlocked->nNailType, 2);
  EXPECT_EQ(pBiggest->nProbe, 0);
}

// The kinds written to the pads: the first test point is the lowest-index selected candidate that
// is no added backup; kept test points stay; the last assistant of a four-wire net becomes the
// second test point, unless one already is.
TEST_F(SelectStagesTest, KindsOfTheWrittenTestPoints) {
  auto kinds = [](const TP_NET* pNet) {
    std::string s;
    for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) {
      IPad* pPad = At(pNet, i)->pPad;
      s += pPad->GetTestPoint(nullptr) ? std::to_string(pPad->GetExtInt()) : std::string("-");
    }
    return s;
  };
  TP_NET* pBackups = Net(1, 3);
  Add(pBackups, {{0, 0}})->bBackupAdded = 1;
  Add(pBackups, {{10000, 0}});
  Add(pBackups, {{20000, 0}});
  Add(pBackups, {{30000, 0}});
  Select(pBackups, {0, 1, 2});

  TP_NET* pKept = Net(2, 3);
  TP_CAND* pWas = Add(pKept, {{0, 10000}});
  pWas->bWasTestPoint = 1;
  const POINT ptWas = {0, 10000};
  pWas->pPad->SetTestPoint(&ptWas);
  pWas->pPad->SetExtInt(1);
  TP_CAND* pForced = Add(pKept, {{10000, 10000}});
  pForced->bForced = 1;
  pForced->nForceKind = 2;
  Add(pKept, {{20000, 10000}});
  Select(pKept, {0, 1, 2});

  TP_NET* pFourWire = Net(3, 4);
  pFourWire->asFourWirePins.Add("R1.1");
  TP_CAND* pNotFirst = Add(pFourWire, {{0, 20000}});
  pNotFirst->bNotFirst = 1;
  for (int i = 1; i < 4; ++i) Add(pFourWire, {{10000 * i, 20000}});
  Select(pFourWire, {2, 0, 1, 3});

  m_command.SetTestPoints(m_nets);
  EXPECT_EQ(kinds(pBackups), "301-");
  EXPECT_EQ(kinds(pKept), "121");
  EXPECT_EQ(kinds(pFourWire), "1012");
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(m_command.m_aFourWireFailed.IsEmpty());
}

// A net left short is named in the pane; a four-wire net also lists its pins, pointing at the
// pin's pad when the name finds one, and joins the four-wire failures.
TEST_F(SelectStagesTest, ShortNetsAreReported) {
  TP_NET* pShort = Net(12, 2);
  Add(pShort, {{0, 0}});
  Select(pShort, {0});
  TP_NET* pOne = Net(13, 1);
  Add(pOne, {{0, 10000}});
  TP_NET* pFourWire = Net(14, 2);
  for (const char* pszPin : {"R1.1", "R1", "R1.9", "NOPART.1"}) pFourWire->asFourWirePins.Add(pszPin);
  m_board.Root()->SetNetName(14, "VCC");
  m_command.SetTestPoints(m_nets);
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          "NET12--Test point count less than[2,1]", "VCC--Test point count less than[2,0]",
          "    ---Four-resistor-test probe count less:R1.1", "    ---Four-resistor-test probe count less:R1",
          "    ---Four-resistor-test probe count less:R1.9", "    ---Four-resistor-test probe count less:NOPART.1"}));
  EXPECT_EQ(m_host.m_output.targets, (std::vector<bool>{true, false, false, false}));
  ASSERT_EQ(m_command.m_aFourWireFailed.GetSize(), 1);
  EXPECT_EQ(m_command.m_aFourWireFailed[0], pFourWire);
  IPhysicLayer* pLayer = nullptr;
  EXPECT_EQ(m_command.FindPinPad("R1.2", &pLayer), m_board.Pad("R1.2"));
  EXPECT_EQ(pLayer, m_board.m_pTop);
}

// Probes follow the written test points on both sides; each takes its pad's probe column, and
// the pads of the run that got none keep -1.
TEST_F(SelectStagesTest, ProbesTakeTheirColumns) {
  TP_NET* pNet = Net(1, 2);
  TP_CAND* pTop = Add(pNet, {{0, 0}, true});
  m_command.SetCandidateProbe(pTop, 2);
  Add(pNet, {{10000, 0}, false});
  Add(pNet, {{20000, 0}, false});
  Select(pNet, {0, 1});
  m_command.SetTestPoints(m_nets);
  m_command.UpdateProbes(m_nets);
  IProbeList* pTopProbes = m_board.m_pTop->GetProbeList();
  IProbeList* pBottomProbes = m_board.m_pBottom->GetProbeList();
  ASSERT_EQ(pTopProbes->GetProbeCount(), 1);
  ASSERT_EQ(pBottomProbes->GetProbeCount(), 1);
  EXPECT_EQ(pTopProbes->GetProbe(0)->GetAttached(), pTop->pPad);
  EXPECT_EQ(pTopProbes->GetProbe(0)->GetTypeIndex(), 2);
  EXPECT_EQ(pBottomProbes->GetProbe(0)->GetTypeIndex(), 0);
  EXPECT_EQ(At(pNet, 2)->pPad->GetItemData(), -1);
  EXPECT_EQ(m_board.Pad("V1t")->GetItemData(), -1);
}

// Seeded random boards of a few hundred nets, dense enough that first choices collide, with
// forced, kept-probe and backup candidates: First select ends within 2n + 1 sweeps, every stage
// leaves the selected flags and lists in step, a removed pad is never selected again, each net
// has at most one first test point, and each side has one probe per test point carrying its
// pad's probe column.
TEST_F(SelectStagesTest, RandomBoardsKeepTheStagesInStep) {
  auto consistent = [this]() {
    for (INT_PTR n = 0; n < m_nets.GetSize(); ++n) {
      const auto* pNet = static_cast<const TP_NET*>(m_nets[n]);
      std::vector<int> listed = Selected(pNet);
      std::sort(listed.begin(), listed.end());
      if (std::adjacent_find(listed.begin(), listed.end()) != listed.end()) return false;
      for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i)
        if ((At(pNet, i)->bSelected != 0) != std::binary_search(listed.begin(), listed.end(), static_cast<int>(i)))
          return false;
    }
    return true;
  };
  long long nRemovals = 0;
  for (const unsigned nSeed : {1U, 2U, 3U}) {
    SCOPED_TRACE(nSeed);
    m_rules->m_nOptimizeMode = static_cast<int>(nSeed % 2);
    m_rules->m_nBackupLimit = static_cast<int>(nSeed % 3);
    m_rules->m_nTwoNailSmd = static_cast<int>(nSeed == 3);
    RandomNets(nSeed, 300, 600000);
    m_command.BeginSelect(m_nets);
    m_command.FirstSelect(m_nets);
    EXPECT_LE(m_command.GetSweepCount(), 2 * 300 + 1);
    EXPECT_TRUE(consistent());
    m_command.Optimize(m_nets);
    EXPECT_TRUE(consistent());
    nRemovals += std::count_if(Lines().begin(), Lines().end(),
                               [](const std::string& s) { return s.rfind("Remove for no access:", 0) == 0; });
    EXPECT_GT(m_command.GetPassCount(), 2);
    m_host.m_output.lines.clear();
    for (INT_PTR n = 0; n < m_nets.GetSize(); ++n) {
      const auto* pNet = static_cast<const TP_NET*>(m_nets[n]);
      int nFirst = 0;
      for (const int k : Selected(pNet)) {
        char cSub = 0;
        EXPECT_NE(At(pNet, k)->pPad->GetUntestReason(&cSub), 7);
      }
      m_command.MarkNetTestPoints(static_cast<TP_NET*>(m_nets[n]));
      for (const int k : Selected(pNet)) nFirst += At(pNet, k)->pPad->GetExtInt() == 0 && !At(pNet, k)->bForced;
      EXPECT_LE(nFirst, 1);
    }
    m_command.UpdateProbes(m_nets);
    for (IIctPhysicLayer* pSide : {m_board.m_pTop, m_board.m_pBottom}) {
      // Pads of earlier seeds keep their test points too.
      int nTestPoints = 0;
      ILogicLayer* pLogic = pSide->GetLogicLayer(0);
      for (int i = 0; i < pLogic->GetPadCount(); ++i) nTestPoints += pLogic->GetPad(i)->GetTestPoint(nullptr) ? 1 : 0;
      IProbeList* pProbes = pSide->GetProbeList();
      EXPECT_EQ(pProbes->GetProbeCount(), nTestPoints);
      for (int i = 0; i < pProbes->GetProbeCount(); ++i)
        EXPECT_EQ(pProbes->GetProbe(i)->GetTypeIndex(), pProbes->GetProbe(i)->GetAttached()->GetItemData());
    }
    CFunction_SelectTestPt::FreeNets(m_nets);
    m_board.m_pTop->GetProbeList()->RemoveAll();
    m_board.m_pBottom->GetProbeList()->RemoveAll();
  }
  EXPECT_GT(nRemovals, 0) << "dense enough to reach the removal for no access";
}

// "First select" looks for obstacles through a grid of the candidates; the plain sweeps below,
// whose conflict search walks the whole work list, must choose the same test points.
TEST_F(SelectStagesTest, IndexedFirstSelectMatchesThePlainSweeps) {
  for (const unsigned nSeed : {11U, 12U, 13U, 14U}) {
    SCOPED_TRACE(nSeed);
    m_rules->m_nTwoNailSmd = static_cast<int>(nSeed % 2);
    const int nWidth = nSeed < 13 ? 300000 : 1200000;
    RandomNets(nSeed, 400, nWidth);
    m_command.BeginSelect(m_nets);
    m_command.FirstSelect(m_nets);
    const std::string sIndexed = Selection();
    const int nSweeps = m_command.GetSweepCount();
    CFunction_SelectTestPt::FreeNets(m_nets);

    RandomNets(nSeed, 400, nWidth);
    m_command.BeginSelect(m_nets);
    m_command.SortNetsByCandidates(m_nets);
    for (INT_PTR i = 0; i < m_nets.GetSize(); ++i) m_command.InitNetSelection(static_cast<TP_NET*>(m_nets[i]));
    CPtrArray work;
    work.Copy(m_nets);
    CByteArray hold;
    hold.SetSize(work.GetSize());
    int nPlainSweeps = 0;
    for (bool bChanged = true; bChanged; ++nPlainSweeps) {
      bChanged = false;
      for (INT_PTR p = work.GetSize() - 1; p >= 0; --p) {
        const int r = m_command.ResolveNetConflicts(work, hold, static_cast<int>(p));
        if (r == 0) {
          work.RemoveAt(p);
          hold.RemoveAt(p);
          bChanged = true;
        } else if (r == 1 && !hold[p]) {
          hold[p] = 1;
          bChanged = true;
        } else if (r == 2 && hold[p]) {
          hold[p] = 0;
          bChanged = true;
        }
      }
    }
    EXPECT_EQ(Selection(), sIndexed);
    EXPECT_EQ(nPlainSweeps, nSweeps);
    CFunction_SelectTestPt::FreeNets(m_nets);
  }
}

// From "Optimize" on the stages find colliding probes through grids; with them off every search
// walks its whole list. On seeded random boards, packed and spread, near the 32-bit limits and
// with a probe as wide as the board, both must leave every candidate with the same selection,
// probe, reason and kind, and write the same pane lines.
TEST_F(SelectStagesTest, GridsChooseWhatThePlainScansChoose) {
  auto outcome = [this]() {
    std::ostringstream out;
    for (INT_PTR n = 0; n < m_nets.GetSize(); ++n) {
      const auto* pNet = static_cast<const TP_NET*>(m_nets[n]);
      out << "NET " << pNet->nNet << " w" << pNet->nWanted << ":";
      for (const int k : Selected(pNet)) out << " " << k;
      out << "\n";
      for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) {
        const TP_CAND* p = At(pNet, i);
        char cSub = 0;
        const int nReason = p->pPad->GetUntestReason(&cSub);
        out << "  " << p->ptTest.x << "," << p->ptTest.y << (p->bTop ? "T" : "B") << " probe " << p->nProbe << " "
            << p->nProbeSize << " " << p->nProbeSpacing << " type " << p->nNailType << " added " << int{p->bBackupAdded}
            << " reason " << nReason << "." << int{cSub} << " kind "
            << (p->pPad->GetTestPoint(nullptr) ? p->pPad->GetExtInt() : -1) << "\n";
      }
    }
    for (const std::string& sLine : Lines()) out << sLine << "\n";
    return out.str();
  };
  struct CASE {
    unsigned nSeed;
    int nNets;
    int nWidth;
    POINT origin;
    int nHugeSize;  // the size of nail type 5, 0 for the usual one
  };
  const CASE cases[] = {
      {21, 400, 300000, {0, 0}, 0},
      {22, 400, 300000, {0, 0}, 0},
      {23, 400, 1200000, {0, 0}, 0},
      {24, 400, 1200000, {0, 0}, 0},
      {25, 300, 600000, {INT_MAX - 600000, INT_MIN}, 0},
      {26, 150, 600000, {-300000, 0}, INT_MAX},
  };
  long long nRemovals = 0;
  long long nBackups = 0;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.nSeed);
    m_rules->m_nOptimizeMode = static_cast<int>(c.nSeed % 2);
    m_rules->m_nBackupLimit = static_cast<int>(c.nSeed % 3);
    m_rules->m_nTwoNailSmd = static_cast<int>(c.nSeed % 2);
    SetProbe(4, 5, c.nHugeSize != 0 ? c.nHugeSize : 1000);
    std::string results[2];
    int passes[2] = {0, 0};
    for (const BOOL bGrids : {FALSE, TRUE}) {
      m_command.m_bProbeGrids = bGrids;
      RandomNets(c.nSeed, c.nNets, c.nWidth, c.origin);
      m_command.BeginSelect(m_nets);
      m_command.FirstSelect(m_nets);
      m_command.Optimize(m_nets);
      m_command.SetTestPoints(m_nets);
      m_command.OptimizeDipBackups(m_nets);
      results[bGrids] = outcome();
      passes[bGrids] = m_command.GetPassCount() * 1000 + m_command.GetCycleCount();
      CFunction_SelectTestPt::FreeNets(m_nets);
      m_host.m_output.lines.clear();
    }
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(passes[1], passes[0]);
    const std::string& sOut = results[0];
    for (size_t at = sOut.find("Remove for no access:"); at != std::string::npos;
         at = sOut.find("Remove for no access:", at + 1))
      ++nRemovals;
    for (size_t at = sOut.find(" added 1 "); at != std::string::npos; at = sOut.find(" added 1 ", at + 1)) ++nBackups;
  }
  EXPECT_GT(nRemovals, 0) << "dense enough to reach the removal for no access";
  EXPECT_GT(nBackups, 0) << "backups are added";
}

class FourWireReportTest : public SelectStagesTest {
protected:
  FourWireReportTest() {
    m_dir = std::filesystem::temp_directory_path() /
            ("fourwire-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    m_board.Root()->SetNetName(5, "GND");
    TP_NET* pTested = Net(5, 3);
    pTested->asFourWirePins.Add("R1.1");
    pTested->asFourWirePins.Add("U1.2");
    Add(pTested, {{100000, 50000}});
    Add(pTested, {{200000, 50000}});
    Select(pTested, {1, 0});
    TP_NET* pUntested = Net(7, 2);
    pUntested->asFourWirePins.Add("TP1.1");
    Add(pUntested, {{0, 0}})->bNotFirst = 1;
    Select(pUntested, {0});
    Net(9, 2);  // no four-wire pins: no line
    m_command.SetTestPoints(m_nets);
  }
  ~FourWireReportTest() override { std::filesystem::remove_all(m_dir); }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path m_dir;
};

TEST_F(FourWireReportTest, GoldenFile) {
  const std::filesystem::path path = m_dir / "report.txt";
  {
    std::ofstream old(path);
    old << "an older and much longer report that must not survive in part";
  }
  Prompts().ExpectMessage(IDYES).ExpectFileSave(path.c_str());
  m_command.ReportFourWireErrors(m_nets);
  EXPECT_EQ(Read(path), Read(std::filesystem::path(FIXTUREDESK_TESTLISTS_DIR) / "mm" / "fourwire-report.txt"));
  const auto shown = Prompts().GetShown();
  ASSERT_GE(shown.size(), 2U);
  EXPECT_EQ(shown[0].sText, "There are 3 net that can't four-resistor-test, report it?");
  EXPECT_EQ(shown[0].nType & 0xf, static_cast<UINT>(MB_YESNO));
}

TEST_F(FourWireReportTest, DeclinedCancelledAndUnwritable) {
  const std::filesystem::path path = m_dir / "report.txt";
  Prompts().ExpectMessage(IDNO);
  m_command.ReportFourWireErrors(m_nets);
  Prompts().ExpectMessage(IDYES).ExpectFileCancel();
  m_command.ReportFourWireErrors(m_nets);
  EXPECT_FALSE(std::filesystem::exists(path));
  const std::filesystem::path unwritable = m_dir / "missing" / "report.txt";
  Prompts().ExpectMessage(IDYES).ExpectFileSave(unwritable.c_str()).ExpectMessage(IDOK);
  m_command.ReportFourWireErrors(m_nets);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Fail to open file!");
  EXPECT_FALSE(std::filesystem::exists(unwritable));
}

// The selection "Optimize" leaves on seeded random boards, dense enough for many moves, in both
// modes: a digest of every net's selected places and probes. The digests were taken from the
// passes as they stood when they shifted their lists for every record and test point taken out;
// the passes with and without their grids leave the same.
TEST_F(SelectStagesTest, OptimizeLeavesTheSelectionOfTheShiftingPasses) {
  struct CASE {
    unsigned nSeed;
    unsigned long long nDigest;
  };
  for (const CASE& c : {CASE{21U, 8265291248302307742ULL}, CASE{22U, 17882761957272934123ULL}})
    for (const BOOL bGrids : {TRUE, FALSE}) {
      SCOPED_TRACE(c.nSeed);
      SCOPED_TRACE(bGrids);
      m_command.m_bProbeGrids = bGrids;
      m_rules->m_nOptimizeMode = static_cast<int>(c.nSeed % 2);
      RandomNets(c.nSeed, 400, 300000);
      m_command.BeginSelect(m_nets);
      m_command.FirstSelect(m_nets);
      const std::string sFirst = Selection();
      m_command.Optimize(m_nets);
      EXPECT_NE(Selection(), sFirst) << "test points moved";
      std::ostringstream probes;
      for (INT_PTR n = 0; n < m_nets.GetSize(); ++n) {
        const auto* pNet = static_cast<const TP_NET*>(m_nets[n]);
        for (const int k : Selected(pNet)) probes << " " << At(pNet, k)->nProbe;
      }
      unsigned long long nDigest = 14695981039346656037ULL;
      for (const char ch : Selection() + probes.str())
        nDigest = (nDigest ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
      EXPECT_EQ(nDigest, c.nDigest);
      CFunction_SelectTestPt::FreeNets(m_nets);
    }
}

}  // namespace
