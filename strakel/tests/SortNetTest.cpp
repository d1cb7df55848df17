// The net sorting: the ranking by test-point pads and pads on the outer layers, the renumbering
// of every net-carrying feature (clearances and deleted features too), of the names and of the
// board's special-net lists; the question; silence without nets or outer layers; and a board
// whose ranking cannot be prepared, refused before anything changes.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <strakel/Function_SortNet.h>
#include <sys/resource.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "NetBoard.h"
#include "NetTestHost.h"

using nettest::CNetBoard;
using vx::test::Prompts;
using Lines = std::vector<std::string>;

namespace {

// Fixture with a board that has one top and one bottom layer, the two layers whose pads decide the
// ranking. Tests name the nets, place pads on them, and then either go through the command with
// its prompts or call the sorting directly.
class SortNetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The prompt script is shared by all tests, so it is cleared before and after each one;
    // leftover answers would otherwise reach the next test.
    Prompts().Reset();
    m_pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
    m_pBot = m_board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
  }
  void TearDown() override { Prompts().Reset(); }

  // Adds a pad on the given net, optionally as a test point or on another logic layer. The running
  // counter puts each pad 1000 units further along, so no two share a position.
  IPad* Pad(IPhysicLayer* pLayer, int nNet, bool bTestPoint = false, int nLogic = 0) {
    IPad* pPad = CNetBoard::Pad(pLayer, 1000 * ++m_nPads, 0, 500, nLogic);
    pPad->SetNet(nNet);
    if (bTestPoint) {
      const POINT pt{0, 0};
      pPad->SetTestPoint(&pt);
    }
    return pPad;
  }
  // Three nets ranked (0, 4), (2, 1) and (0, 0): the second becomes net 0, the first net 1.
  void BuildThreeNets() {
    SetNets({"FIRST", "SECOND", "THIRD"});
    // The four pads of net 0 alternate between bottom and top, so its count has to be gathered
    // over both outer layers.
    for (int i = 0; i < 4; ++i) Pad(i % 2 ? m_pTop : m_pBot, 0);
    // Net 1 has live test points and net 0 has none, which puts it first in spite of the four pads
    // of net 0.
    Pad(m_pTop, 1, true);
    Pad(m_pBot, 1, true);
    Pad(m_pTop, 1, true, 0)->SetDeleted(TRUE);
  }
  // Nets are numbered in the order of the list, from 0. After the loop the index equals the number
  // of names and becomes the net count.
  void SetNets(std::initializer_list<const char*> names) {
    int i = 0;
    for (const char* psz : names) m_host.m_pData->SetNetName(i++, psz);
    m_host.m_pData->SetNetCount(i);
  }
  std::string NetName(int nNet) {
    CString s;
    m_host.m_pData->GetNetName(&s, nNet);
    return s.GetString();
  }
  // Queues the answer to the question and, for OK only, a second one for the closing message,
  // because a cancelled run shows nothing more.
  void Run(int nAnswer) {
    Prompts().ExpectMessage(nAnswer);
    if (nAnswer == IDOK) Prompts().ExpectMessage(IDOK);
    m_command.OnThreadCommand(&m_host);
  }
  IIctGraphicData* Ict() { return dynamic_cast<IIctGraphicData*>(m_host.m_pData); }

  nettest::CNetTestHost m_host;
  // Built from the host's data, so it has to stay declared after the host: members are initialised
  // in the order of their declaration.
  CNetBoard m_board{m_host.m_pData};
  IPhysicLayer* m_pTop = nullptr;
  IPhysicLayer* m_pBot = nullptr;
  CFunction_SortNet m_command;
  int m_nPads = 0;
};

TEST_F(SortNetTest, RanksByTestPointsThenPadsAndNamesFollowTheirNets) {
  BuildThreeNets();
  // The first pad on the top layer belongs to net 0. It is fetched before the run and must carry
  // number 1 afterwards, in step with the name FIRST.
  IPad* pFirst = m_pTop->GetLogicLayer(0)->GetPad(0);
  Run(IDOK);
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].sText, "Sort net?");
  // The low four bits of a message box type hold its set of buttons; the mask drops the icon and
  // other flags.
  EXPECT_EQ(shown[0].nType & 0xF, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(shown[1].sText, "Done");
  EXPECT_EQ(m_host.output.lines, (Lines{"Sort net...", "Initialize", "Top", "Bottom", "Done"}));
  EXPECT_EQ(pFirst->GetNet(), 1);
  EXPECT_EQ(NetName(0), "SECOND");
  EXPECT_EQ(NetName(1), "FIRST");
  EXPECT_EQ(NetName(2), "THIRD");
  EXPECT_EQ(m_host.m_pData->GetNetCount(), 3);
}

TEST_F(SortNetTest, RankingTable) {
  // Each pair holds test points first and pads second. In the second case nets 0 and 2 tie at (1,
  // 1) and take the first two places in their old order, then nets 1 and 3 follow. In the third, a
  // single test point still outranks 1048576 pads.
  struct Case {
    const char* pszName;
    std::vector<std::pair<int, int>> counts;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"test points first, then pads", {{0, 4}, {2, 1}, {0, 0}}, {1, 0, 2}},
      {"equal counts keep their order", {{1, 1}, {0, 0}, {1, 1}, {0, 0}}, {0, 2, 1, 3}},
      // A packed key would keep 11 and 20 bits: 2048 test points would rank as none.
      {"large counts are compared whole", {{1, 0}, {2048, 0}, {0, 1 << 20}, {0, 0}}, {1, 0, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(CFunction_SortNet::RankNets(c.counts), c.expected);
  }
}

// Everything that names a net follows it: inner layers, clearances, deleted pads and holes, the
// special-net lists and the rule set; test layers and layers of other types keep their numbers.
TEST_F(SortNetTest, EveryCarrierOfANetIsRenumbered) {
  SetNets({"A", "B"});
  // The only test point is on net 1, so the two nets swap numbers. Every check below rests on this
  // swap: a carrier that follows goes from 0 to 1 or from 1 to 0.
  Pad(m_pTop, 1, true);
  IPhysicLayer* pInner = m_board.AddGraphic(LAYER_TYPE_SIGNAL, "Inner");
  IPad* pInnerPad = Pad(pInner, 0);
  // A second logic layer with polarity 0 holds the clearance, so the renumbering must go through
  // all logic layers and not just the first.
  m_pTop->AddLogicLayer()->SetPolarity(0);
  IPad* pClearance = Pad(m_pTop, 0, false, 1);
  IPad* pDeleted = Pad(m_pBot, 0);
  pDeleted->SetDeleted(TRUE);
  IDrlLayer* pDrill = m_board.AddDrill(0, 1, 1000);
  IDrlHole* pHole = CNetBoard::Hole(pDrill, 0, 0);
  pHole->SetNet(1);
  IDrlHole* pDeletedHole = CNetBoard::Hole(pDrill, 10, 0);
  pDeletedHole->SetNet(0);
  pDeletedHole->SetDeleted(TRUE);
  IPad* pSilk = Pad(m_board.AddGraphic(LAYER_TYPE_SILKSCREEN_TOP, "Silk"), 0);
  auto* pTest = static_cast<ITestLayer*>(m_host.m_pData->GetLayerList()->CreateLayer(LAYER_KIND_TEST));
  // The test layer has the type of an outer layer, so its type alone would make it look like a
  // carrier. It must be told apart by its kind.
  pTest->SetLayerType(LAYER_TYPE_TOP);
  ITestPad* pTestPad = pTest->CreateTestPad();
  pTestPad->SetNet(0);
  CArray<int, int> ground, supply, special, nails;
  ground.Add(1);
  supply.Add(0);
  // A negative entry names no net. It must come back as -1 and must not be used as an index into
  // the new numbers.
  supply.Add(-1);
  special.Add(1);
  // This list does not hold net numbers, and 7 is beyond the two nets anyway, so it has to come
  // back unchanged.
  nails.Add(7);
  Ict()->SetSideArray(FALSE, ground);
  Ict()->SetSideArray(TRUE, supply);
  Ict()->SetIntArrays(special, nails);
  CQvRef<ISelectTestPtRules> pRules(m_host.GetCreateGraphicObj()->CreateRecordList());
  // Net 1 with a count of 3. Only the net number may change; the count moves along with it.
  pRules->m_aNetTPCounts.Add(NET_TP_COUNT{1, 3});
  Ict()->SetTestPtRules(pRules.Get());

  // Calls the sorting directly, so no question is asked and no answer is queued.
  ASSERT_TRUE(m_command.DoSortNet(&m_host));

  EXPECT_EQ(NetName(0), "B");
  EXPECT_EQ(pInnerPad->GetNet(), 1) << "a net with pads only inside still moves";
  EXPECT_EQ(pClearance->GetNet(), 1);
  EXPECT_EQ(pDeleted->GetNet(), 1);
  EXPECT_EQ(pHole->GetNet(), 0);
  EXPECT_EQ(pDeletedHole->GetNet(), 1);
  EXPECT_EQ(pSilk->GetNet(), 0) << "silkscreen carries no net";
  EXPECT_EQ(pTestPad->GetNet(), 0) << "a test layer's nets index its own names";
  // Reads the lists back into the arrays that supplied them, replacing the old values.
  Ict()->GetSideArray(FALSE, &ground);
  Ict()->GetSideArray(TRUE, &supply);
  Ict()->GetIntArrays(&special, &nails);
  EXPECT_EQ(ground[0], 0);
  EXPECT_EQ(supply[0], 1);
  EXPECT_EQ(supply[1], -1);
  EXPECT_EQ(special[0], 0);
  EXPECT_EQ(nails[0], 7);
  // A fresh rule set is filled from the board, so the checks see what the board holds and not the
  // object that was handed in.
  CQvRef<ISelectTestPtRules> pKept(m_host.GetCreateGraphicObj()->CreateRecordList());
  ASSERT_TRUE(Ict()->GetTestPtRules(pKept.Get()));
  EXPECT_EQ(pKept->m_aNetTPCounts[0].nNet, 0);
  EXPECT_EQ(pKept->m_aNetTPCounts[0].nCount, 3);
}

TEST_F(SortNetTest, CancelNoNetsAndNoOuterLayerChangeNothing) {
  BuildThreeNets();
  Run(IDCANCEL);
  EXPECT_EQ(NetName(0), "FIRST");
  // Not even the heading is written before the question is accepted.
  EXPECT_TRUE(m_host.output.lines.empty());

  // Clears the prompts recorded by the cancelled run, so that the empty list below speaks for the
  // next run alone.
  Prompts().Reset();
  m_host.m_pData->SetNetCount(0);
  m_command.OnThreadCommand(&m_host);
  EXPECT_TRUE(Prompts().GetShown().empty()) << "no nets: no question";

  nettest::CNetTestHost inner;
  CNetBoard(inner.m_pData).AddGraphic(LAYER_TYPE_SIGNAL, "Inner");
  inner.m_pData->SetNetCount(2);
  m_command.OnThreadCommand(&inner);
  EXPECT_TRUE(Prompts().GetShown().empty()) << "neither outer layer: no question";
}

TEST_F(SortNetTest, ABottomLayerAloneIsEnough) {
  // Layer 0 is the top layer from the setup. Giving it a document type leaves the bottom layer as
  // the only outer one.
  m_host.m_pData->GetLayerList()->GetLayer(0)->SetLayerType(LAYER_TYPE_DOCUMENT);
  SetNets({"A", "B"});
  IPad* pPad = Pad(m_pBot, 1);
  ASSERT_TRUE(m_command.DoSortNet(&m_host));
  EXPECT_EQ(pPad->GetNet(), 0);
  EXPECT_EQ(NetName(0), "B");
}

// A net count the memory cannot rank (a damaged job) stops the command with a message before
// any net moves: the address space is capped for the run.
TEST_F(SortNetTest, ARankingThatCannotBeAllocatedChangesNothing) {
  SetNets({"A", "B"});
  IPad* pPad = Pad(m_pTop, 1, true);
  // Claims 268435456 nets although only two have names. At eight bytes for each pair of counts,
  // the ranking alone would need 2 GiB.
  m_host.m_pData->SetNetCount(1 << 28);
  long nPages = 0;
  // The first field of this file is the size of the process's address space in pages.
  std::ifstream("/proc/self/statm") >> nPages;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  rlimit capped = saved;
  // Allows 512 MiB beyond the present size, enough for ordinary work but far below what the
  // ranking needs. Only the soft limit is lowered, so the process may raise it again.
  capped.rlim_cur = static_cast<rlim_t>(nPages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (512u << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
  Prompts().ExpectMessage(IDOK);
  const BOOL bSorted = m_command.DoSortNet(&m_host);
  // The limit is restored before any result is checked, so that neither the checks nor later tests
  // run under the cap. No assertion may stand between setting and restoring it, because an early
  // return would leave it in place.
  setrlimit(RLIMIT_AS, &saved);
  EXPECT_FALSE(bSorted);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Not enough memory to sort the nets; nothing was changed.");
  EXPECT_EQ(pPad->GetNet(), 1);
  EXPECT_EQ(NetName(0), "A");
}

}  // namespace
