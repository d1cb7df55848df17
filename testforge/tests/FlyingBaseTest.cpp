// The flying-probe writer base: the test position and side of each net from the test points of
// the copper layers, the one pin pair of a diode, and the tables emptied again.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <testforge/OutputFlyingTest.h>

#include <gtest/gtest.h>

#include "FlyingBoard.h"

namespace {

// Stands in for a real output format: it keeps the pin pairs the base class hands to DispatchStep
// and writes nothing, so the tests see the choices of the base class alone.
class CFlyingProbe : public COutputFlyingTest {
public:
  void DispatchStep(COutputText&, IPart*, int, const CString&, const CString&, int nPin1, int nPin2, int,
                    BOOL) override {
    m_pairs.push_back({nPin1, nPin2});
  }
  void GetNodeText(CString& sNode, int, IPart*, int) override { sNode.Empty(); }
  std::vector<std::pair<int, int>> m_pairs;
};

// The net is an index into the names given to SetNets, or -1 for none. The test point differs from
// the pad's own position, which lets a test tell the two apart.
IPad* TestPad(IPhysicLayer* pLayer, POINT pt, int nNet, POINT tp) {
  IPad* pPad = bktest::CDrawBoard::AddPad(pLayer, pt, nNet);
  pPad->SetTestPoint(&tp);
  return pPad;
}

TEST(FlyingBase, EachNetKeepsTheLastQualifyingTestPointBottomOverTop) {
  tftest::CFlyingBoard board;
  board.SetNets({"A", "B", "C", "D", "E", "F"});
  TestPad(board.m_pTop, {0, 0}, 1, {10, 11});
  TestPad(board.m_pTop, {100, 0}, 1, {12, 13});  // later on the same layer: wins over the first
  TestPad(board.m_pTop, {200, 0}, 2, {20, 21});
  TestPad(board.m_pBottom, {300, 0}, 2, {22, 23});  // the bottom is gathered after the top
  // Net 3 gets only pads that do not qualify, so it must end without a position.
  TestPad(board.m_pTop, {400, 0}, 3, {30, 31})->SetDeleted(TRUE);
  TestPad(board.m_pTop, {500, 0}, 3, {32, 33})->SetExtInt(2);  // a second-nail pad
  bktest::CDrawBoard::AddPad(board.m_pTop, {600, 0}, 3);       // no test point
  TestPad(board.m_pTop, {700, 0}, -1, {70, 71});               // no net
  // Net 4 has its only pad on a logic layer of polarity 0, and such a pad gives no test point.
  ILogicLayer* pClear = board.m_pTop->AddLogicLayer();
  pClear->SetPolarity(0);
  IPad* pCleared = pClear->AddPad();
  pCleared->SetCenterAndDCode({800, 0}, 10);
  pCleared->SetNet(4);
  const POINT ptCleared{80, 81};
  pCleared->SetTestPoint(&ptCleared);
  TestPad(board.m_pBottom, {900, 0}, 5, {90, 91});

  CFlyingProbe writer;
  ASSERT_TRUE(writer.PrepareOutput(&board));
  // One entry for each of the nets 0 to 5, in both arrays, which share the net as their index.
  ASSERT_EQ(writer.m_aNetTestSide.GetSize(), 6);
  ASSERT_EQ(writer.m_aNetTestPt.GetSize(), 6);
  struct Expect {
    int nNet;
    BOOL bFound;
    POINT pt;
    BOOL bTop;
  };
  // Net 1 keeps the later pad of the same layer, and net 2 the bottom one. Nets 6 and -1 lie
  // outside the tables and must be answered with FALSE.
  const Expect expects[] = {{0, FALSE, {}, FALSE}, {1, TRUE, {12, 13}, TRUE}, {2, TRUE, {22, 23}, FALSE},
                            {3, FALSE, {}, FALSE}, {4, FALSE, {}, FALSE},     {5, TRUE, {90, 91}, FALSE},
                            {6, FALSE, {}, FALSE}, {-1, FALSE, {}, FALSE}};
  for (const Expect& e : expects) {
    // Values the board never yields, so an output written without a position being found shows up.
    // BOOL is an integer type and can hold the 7.
    POINT pt{-5, -5};
    BOOL bTop = 7;
    EXPECT_EQ(writer.GetNetTestPoint(e.nNet, pt, bTop), e.bFound) << e.nNet;
    if (!e.bFound) {
      EXPECT_EQ(pt.x, -5) << "outputs untouched for net " << e.nNet;
      EXPECT_EQ(bTop, 7) << e.nNet;
      continue;
    }
    EXPECT_EQ(pt.x, e.pt.x) << e.nNet;
    EXPECT_EQ(pt.y, e.pt.y) << e.nNet;
    EXPECT_EQ(bTop, e.bTop) << e.nNet;
  }
  EXPECT_EQ(writer.m_aNetTestPt[3].x, 0) << "entries of nets without a position are zero";

  writer.ClearData();
  POINT pt{};
  BOOL bTop = FALSE;
  // Net 1 had a position before ClearData; now its index lies past the end of the empty table.
  EXPECT_FALSE(writer.GetNetTestPoint(1, pt, bTop));
  EXPECT_EQ(writer.m_aNetTestPt.GetSize(), 0);
}

TEST(FlyingBase, ALayerThatIsNotTopGivesTheBottomSide) {
  tftest::CFlyingBoard board;
  board.SetNets({"A"});
  IPhysicLayer* pSignal = bktest::CDrawBoard::AddLayerTo(board.m_root->GetLayerList(), LAYER_TYPE_SIGNAL, 0, 0);
  TestPad(pSignal, {0, 0}, 0, {5, 6});
  CPointArray points;
  CByteArray sides;
  COutputFlyingTest::CollectTestPoints(pSignal, points, sides);
  // The arrays started empty and were grown by CollectTestPoints to reach net 0.
  ASSERT_EQ(sides.GetSize(), 1);
  EXPECT_EQ(sides[0], NET_TEST_BOTTOM);
  COutputFlyingTest::CollectTestPoints(board.m_pTop, points, sides);
  EXPECT_EQ(sides.GetSize(), 1) << "a layer without test points adds nothing";
}

TEST(FlyingBase, ADiodeGetsOnePinPairNotTheReversedOne) {
  tftest::CFlyingBoard board;
  board.SetNets({"A", "B"});
  board.Add("D1", 1, {{{0, 0}, 0}, {{10000, 0}, 1}});
  CFlyingProbe writer;
  COutputText file;
  ASSERT_TRUE(writer.ComposeOutput("", &board, file));
  // A second call for pins 2 and 1 would make this 2. The ASSERT also guards the index below.
  ASSERT_EQ(writer.m_pairs.size(), 1u);
  EXPECT_EQ(writer.m_pairs[0], std::make_pair(1, 2));
}

}  // namespace
