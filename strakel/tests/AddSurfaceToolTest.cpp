// The surface tool through the board view: vertices per click, the four snap modes, the right
// button that finishes, and the fixed edges that a repaint draws exactly as the clicks did.
#include "ToolFixture.h"

#include <boardkeep/ILogicLayer.h>
#include <boardkeep/ISurface.h>
#include <strakel/FunctionE_AddSurface.h>
#include <ui/StdIds.h>

namespace {

class AddSurfaceToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    ShowFrom(-500, -500, 10);
    m_layer = AddGraphicLayer(100, TRUE);
    m_pTool = new CFunctionE_AddSurface;
    m_nTool = AddTool(m_pTool);
    m_pMouse->Command(m_nTool);
  }

  Layer m_layer{};
  CFunctionE_AddSurface* m_pTool = nullptr;
  UINT m_nTool = 0;
};

TEST_F(AddSurfaceToolTest, ThreeClicksAndTheRightButtonAddOneSurfaceOfThreePoints) {
  Repaint();
  const std::vector<uint32_t> before = Backing();
  MoveToBoard(200, 200).LeftClick();
  MoveToBoard(2000, 200).LeftClick();
  MoveToBoard(2000, 1500).LeftClick();
  MoveToBoard(1000, 2000);
  // A repaint draws the fixed edges and the band as the clicks left them.
  const std::vector<uint32_t> drawn = Backing();
  Repaint();
  EXPECT_EQ(Backing(), drawn);

  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  ASSERT_EQ(m_layer.pLogic->GetSurfaceCount(), 1);
  ISurface* pSurface = m_layer.pLogic->GetSurface(0);
  ASSERT_EQ(pSurface->GetPointCount(), 3);
  EXPECT_EQ(pSurface->GetPoints()[2].x, 2000);
  EXPECT_EQ(pSurface->GetPoints()[2].y, 1500);
  EXPECT_EQ(UndoSteps().size(), 1u);
  EXPECT_TRUE(m_pView->m_bModified);
  m_pMouse->Command(ID_EDIT_UNDO);
  Repaint();
  EXPECT_EQ(Backing(), before);
}

TEST_F(AddSurfaceToolTest, TwoVerticesAddNothingButTheRightButtonIsUsed) {
  MoveToBoard(0, 0).LeftClick().LeftClick();
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  EXPECT_EQ(m_layer.pLogic->GetSurfaceCount(), 0);
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  // A point clicked twice is stored twice.
  MoveToBoard(0, 0).LeftClick().LeftClick();
  MoveToBoard(1000, 1000).LeftClick();
  m_pMouse->RightClick();
  ASSERT_EQ(m_layer.pLogic->GetSurfaceCount(), 1);
  EXPECT_EQ(m_layer.pLogic->GetSurface(0)->GetPointCount(), 3);
}

TEST_F(AddSurfaceToolTest, SnapModesHoldTheVertexOnLinesThroughItsNeighbours) {
  struct Case {
    int nSpaces;
    POINT cursor;
    POINT expected;
  };
  // Vertices so far: (0, 0) then (2000, 1000).
  const Case aCases[] = {
      {0, {1000, 100}, {1000, 100}},    // no snap
      {1, {3000, 1100}, {3000, 1000}},  // previous: horizontal through (2000, 1000)
      {2, {1000, 100}, {1000, 0}},      // next: horizontal through (0, 0)
      {3, {1100, 1000}, {1000, 1000}},  // both: on the diagonal of (0, 0) and level with (2000, 1000)
      {4, {1000, 100}, {1000, 100}},    // four presses: back to no snap
  };
  for (const Case& c : aCases) {
    MoveToBoard(0, 0).LeftClick();
    MoveToBoard(2000, 1000).LeftClick();
    for (int i = 0; i < c.nSpaces; ++i) m_pMouse->Char(' ');
    MoveToBoard(c.cursor.x, c.cursor.y).LeftClick();
    m_pMouse->RightClick();
    for (int i = c.nSpaces; i % 4 != 0; ++i) m_pMouse->Char(' ');
    ISurface* pSurface = m_layer.pLogic->GetSurface(m_layer.pLogic->GetSurfaceCount() - 1);
    EXPECT_EQ(pSurface->GetPoints()[2].x, c.expected.x) << c.nSpaces;
    EXPECT_EQ(pSurface->GetPoints()[2].y, c.expected.y) << c.nSpaces;
  }
  // With one vertex, snapping both snaps to it alone.
  m_pMouse->Char(' ').Char(' ').Char(' ');
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 100);
  EXPECT_EQ(m_pTool->AddSurface_GetHVPoint(), CPoint(1000, 0));
}

TEST_F(AddSurfaceToolTest, LeavingTheToolOrAnotherLayerAddsNothingAndLeavesNoTrace) {
  Repaint();
  const std::vector<uint32_t> before = Backing();
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(2000, 0).LeftClick();
  MoveToBoard(2000, 1500).LeftClick();
  m_pMouse->Command(AddTool(new CFunctionE_AddSurface));
  EXPECT_EQ(Backing(), before);
  EXPECT_EQ(m_layer.pLogic->GetSurfaceCount(), 0);

  AddMillLayer(TRUE);
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(2000, 0).LeftClick();
  MoveToBoard(2000, 1500).LeftClick();
  m_pMouse->RightClick();
  EXPECT_TRUE(UndoSteps().empty());
}

}  // namespace
