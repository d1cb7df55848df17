// The board operations around the raster run: pad nets from what lies under the pad, the
// pad-net count, the drill layers that take part in the hole records, the mask records and a
// board without outer layers.
#include <boardkeep/IDrlHole.h>
#include <strakel/Function_AnalyzeNet.h>

#include <gtest/gtest.h>

#include "NetBoard.h"
#include "NetTestHost.h"

using nettest::CNetBoard;

namespace {

// Opens up single steps of the command, so the tests can call them one at a time without the
// dialog and the raster run.
class CPreparingAnalyzeNet : public CFunction_AnalyzeNet {
public:
  using CFunction_AnalyzeNet::CheckOuterLayerDefined;
  using CFunction_AnalyzeNet::GetPadNetCount;
  using CFunction_AnalyzeNet::OverlapPadNet;
  using CFunction_AnalyzeNet::RemoveRedundantPads;
};

class AnalyzeNetPrepareTest : public ::testing::Test {
protected:
  // Must stay above m_board: members are set up in the order they are declared, and the board is
  // built from the host's data.
  nettest::CNetTestHost m_host;
  CNetBoard m_board{m_host.m_pData};
  CPreparingAnalyzeNet m_command;
};

TEST_F(AnalyzeNetPrepareTest, NetlessPadsTakeTheNetUnderThem) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  // The one object with a net. Two pads lie on this track at (5000, 0), one over the other, and
  // both must take net 4; the other two lie far away from it and stay at -1.
  CNetBoard::Track(pTop, POINT{0, 0}, POINT{20000, 0}, 1000)->SetNet(4);
  IPad* pOver = CNetBoard::Pad(pTop, 5000, 0, 3000);
  IPad* pStacked = CNetBoard::Pad(pTop, 5000, 0, 3000);
  IPad* pAlone = CNetBoard::Pad(pTop, 0, 30000, 3000);
  IPad* pAlsoAlone = CNetBoard::Pad(pTop, 0, 60000, 3000);
  // The net comes from a line while lines are hidden, so the search must not depend on what is
  // shown. The switch must also be off again afterwards.
  pTop->SetLinesVisible(FALSE);
  m_command.OverlapPadNet(&m_host);
  EXPECT_EQ(pOver->GetNet(), 4);
  EXPECT_EQ(pStacked->GetNet(), 4);
  EXPECT_EQ(pAlone->GetNet(), -1);
  EXPECT_EQ(pAlsoAlone->GetNet(), -1);
  EXPECT_FALSE(pTop->IsLinesVisible());
  const auto& lines = m_host.output.lines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Search for overlapped PAD...Top");
  // The number counts the pads left without a net and is not their place on the layer: pAlone is
  // the third pad added there and is reported as PAD 1.
  EXPECT_EQ(lines[1], "Layer Top PAD 1 no net!");
  EXPECT_EQ(lines[2], "Layer Top PAD 2 no net!");
  EXPECT_TRUE(m_host.output.targets[1]);
}

TEST_F(AnalyzeNetPrepareTest, OnlyNetsWithAnOuterPadCount) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pSignal = m_board.AddGraphic(LAYER_TYPE_SIGNAL, "Inner");
  IPhysicLayer* pBottom = m_board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
  CNetBoard::Pad(pTop, 0, 0, 3000)->SetNet(0);
  CNetBoard::Pad(pBottom, 0, 0, 3000)->SetNet(2);
  // Net 1 has a pad only on the inner layer and a deleted one on top, and neither counts. Nets 0
  // and 2 remain, which gives 2.
  CNetBoard::Pad(pSignal, 0, 0, 3000)->SetNet(1);
  IPad* pDeleted = CNetBoard::Pad(pTop, 0, 0, 3000);
  pDeleted->SetNet(1);
  pDeleted->SetDeleted(TRUE);
  EXPECT_EQ(m_command.GetPadNetCount(&m_host), 2);
}

TEST_F(AnalyzeNetPrepareTest, DrillLayersThatReachAnOuterLayerRecordHoles) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  m_board.AddGraphic(LAYER_TYPE_SIGNAL, "Inner");
  IPhysicLayer* pBottom = m_board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
  IPad* pTopPad = CNetBoard::Pad(pTop, 0, 0, 3000);
  IPad* pBottomPad = CNetBoard::Pad(pBottom, 0, 0, 3000);
  IPad* pBlind = CNetBoard::Pad(pBottom, 20000, 0, 3000);
  CNetBoard::Hole(m_board.AddDrill(0, 0, 1000), 0, 0);      // every layer
  CNetBoard::Hole(m_board.AddDrill(2, 3, 1200), 20000, 0);  // inner to bottom: takes no part
  const POINT old = {0, 0};
  // Gives the pad a hole record from before. It must be gone after SetExtraInfo, because the only
  // drill layer with a hole there takes no part, so old records are cleared and not just
  // overwritten.
  pBlind->SetHole(&old, 500, 500);
  EXPECT_TRUE(CFunction_AnalyzeNet::SetExtraInfo(&m_host, false));
  POINT c;
  int w = 0;
  int h = 0;
  EXPECT_TRUE(pTopPad->GetHole(&c, &w, &h));
  EXPECT_TRUE(pBottomPad->GetHole(&c, &w, &h));
  EXPECT_FALSE(pBlind->GetHole(&c, &w, &h));
  EXPECT_EQ(m_host.output.Count("Set hole information...Top"), 1);
  EXPECT_EQ(m_host.output.Count("Set hole information...Bottom"), 1);
  int nFrom = 0;
  int nTo = 0;
  // Layer 3 is the first drill layer, behind the three board layers 0 to 2. It was added with 0
  // and 0, meaning all layers, and that comes back as the range 0 to 2. AddDrill counts layers
  // from 1, as in 2 to 3 for inner to bottom, while the result counts from 0.
  CFunction_AnalyzeNet::GetPthLayerFromEnd(static_cast<IDrlLayer*>(m_host.m_pData->GetLayerList()->GetLayer(3)), 3,
                                           &nFrom, &nTo);
  EXPECT_EQ(nFrom, 0);
  EXPECT_EQ(nTo, 2);
}

TEST_F(AnalyzeNetPrepareTest, MaskRecordsNeedTheMaskLayer) {
  IPhysicLayer* pTop = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPad* pPad = CNetBoard::Pad(pTop, 0, 0, 3000);
  // Set by hand to see when it is touched. Without a mask layer the call succeeds and leaves it
  // on; with a mask layer whose only pad is far away it is turned off.
  pPad->SetMask(TRUE);
  EXPECT_TRUE(CFunction_AnalyzeNet::SetMaskInfo(&m_host));
  EXPECT_TRUE(pPad->IsMask());
  IPhysicLayer* pMask = m_board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  CNetBoard::Pad(pMask, 50000, 50000, 1000);
  EXPECT_TRUE(CFunction_AnalyzeNet::SetMaskInfo(&m_host));
  EXPECT_FALSE(pPad->IsMask());
  // One line after two calls, so the call without a mask layer wrote nothing.
  EXPECT_EQ(m_host.output.Count("Set mask information...Top"), 1);
}

TEST_F(AnalyzeNetPrepareTest, ABoardWithoutOuterLayers) {
  IPhysicLayer* pInner = m_board.AddGraphic(LAYER_TYPE_SIGNAL, "Inner");
  IPad* pFirst = CNetBoard::Pad(pInner, 0, 0, 3000);
  // Lies exactly on the first pad. On an inner layer neither counts as redundant, and no undo
  // record is made.
  IPad* pTwin = CNetBoard::Pad(pInner, 0, 0, 3000);
  EXPECT_TRUE(m_command.CheckOuterLayerDefined(&m_host));
  m_command.RemoveRedundantPads(&m_host);
  EXPECT_FALSE(pFirst->IsDeleted());
  EXPECT_FALSE(pTwin->IsDeleted());
  EXPECT_TRUE(CFunction_AnalyzeNet::SetExtraInfo(&m_host, false));
  EXPECT_TRUE(m_host.output.lines.empty());
  EXPECT_TRUE(m_host.undo.records.empty());
}

}  // namespace
