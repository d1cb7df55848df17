// The layer contraposition tool: a pad picks its layer, a click elsewhere shifts that layer by
// the difference as one undoable step; clicks on empty board or on the picked layer pick or
// move nothing.
#include <boardkeep/ILayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/FunctionE_LayerContraposition.h>

#include "EditStepFixture.h"

namespace {

POINT PadCentre(IPad* pPad) {
  POINT pt;
  pPad->GetCenter(&pt);
  return pt;
}

class ContrapositionToolTest : public sktest::EditStepTest {
protected:
  // "MOVED" with pads at (100000, 100000) and (120000, 200000), "FIXED" with one at (200000, 150000).
  void Build() {
    Layer moved = AddGraphicLayer(10000, TRUE);
    moved.pLayer->SetName("MOVED");
    m_pA = AddPad(moved, 100000, 100000);
    m_pB = AddPad(moved, 120000, 200000);
    Layer fixed = AddGraphicLayer(10000);
    fixed.pLayer->SetName("FIXED");
    m_pFixed = AddPad(fixed, 200000, 150000);
  }

  IPad* m_pA = nullptr;
  IPad* m_pB = nullptr;
  IPad* m_pFixed = nullptr;
};

TEST_F(ContrapositionToolTest, SecondClickShiftsThePickedLayerOntoTheOther) {
  const UINT nTool = AddTool(new CFunctionE_LayerContraposition);
  CheckUndoRoundTrips([this] { Build(); },
                      [&] {
                        m_pMouse->Command(nTool);
                        MoveToBoard(100000, 100000).LeftClick();
                        EXPECT_TRUE(m_pA->IsSelected());
                        MoveToBoard(200000, 150000).LeftClick();
                      });
  EXPECT_EQ(std::vector<std::string>{"Contraposition layer[MOVED]"}, m_pRecorder->m_added);
  EXPECT_EQ(200000, PadCentre(m_pA).x);
  EXPECT_EQ(250000, PadCentre(m_pB).y);
  EXPECT_EQ(200000, PadCentre(m_pFixed).x);
  EXPECT_FALSE(m_pA->IsSelected());
  EXPECT_TRUE(m_pView->m_bModified);
}

TEST_F(ContrapositionToolTest, EmptyBoardPicksNothingAndThePickedLayerIsNoTarget) {
  Build();
  m_pMouse->Command(AddTool(new CFunctionE_LayerContraposition));
  MoveToBoard(300000, 50000).LeftClick();   // empty board: nothing picked
  MoveToBoard(200000, 150000).LeftClick();  // picks FIXED
  MoveToBoard(200000, 150000).LeftClick();  // at the anchor
  MoveToBoard(300000, 250000).LeftClick();  // empty board: FIXED moves
  EXPECT_EQ((std::vector<std::string>{"Contraposition layer[FIXED]"}), m_pRecorder->m_added);
  EXPECT_EQ(300000, PadCentre(m_pFixed).x);
  EXPECT_EQ(100000, PadCentre(m_pA).x);
  MoveToBoard(100000, 100000).LeftClick();  // picks MOVED
  MoveToBoard(120000, 200000).LeftClick();  // its own pad: nothing
  EXPECT_EQ(1u, m_pRecorder->m_added.size());
}

}  // namespace
