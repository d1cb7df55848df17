// The surface vertex editor through the board view: moving a vertex and the chain of inserted
// ones, deleting one vertex or a rectangle's, the outlines and voids it never leaves short, the
// mill polygon's stale paths, and outlines loaded with too few points.
#include "ToolFixture.h"

#include <IFunctionModuleInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <strakel/FunctionE_ModifySurface.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include <vector>

using vx::test::Prompts;

namespace {

// Copies the points out, so the result can still be compared after the surface has been edited
// again.
std::vector<POINT> Outline(ISurface* pSurface) {
  return std::vector<POINT>(pSurface->GetPoints(), pSurface->GetPoints() + pSurface->GetPointCount());
}

// Compares point by point from index 0. The same polygon listed from another starting vertex
// counts as different, which lets the tests check where a vertex was inserted.
bool SameOutline(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// Drives the tool by mouse on one current graphic layer. The view shows 10 board units to a pixel,
// so hit distances given in pixels below are ten times as large in board units.
class ModifySurfaceToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    ShowFrom(-500, -500, 10);
    m_layer = AddGraphicLayer(100, TRUE);
  }
  ISurface* AddSurface(std::vector<POINT> points) {
    ISurface* pSurface = m_layer.pLogic->AddSurface();
    pSurface->SetOutlinePoints(points.data(), static_cast<int>(points.size()));
    return pSurface;
  }
  // The tests use mode 0 to move and insert vertices and mode 1 to delete them. The tool becomes
  // active through the command id that AddTool returns.
  CFunctionE_ModifySurface* Start(int nMode) {
    auto* pTool = new CFunctionE_ModifySurface(nMode);
    m_pMouse->Command(AddTool(pTool));
    return pTool;
  }

  Layer m_layer{};
  const std::vector<POINT> m_square = {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}};
};

TEST_F(ModifySurfaceToolTest, AVertexMovesAndFurtherClicksInsertAChain) {
  ISurface* pSurface = AddSurface(m_square);
  Start(0);
  Repaint();
  // Taken before the first click, to show at the end that undoing everything also brings back the
  // same pixels.
  const std::vector<uint32_t> before = Backing();
  // The first click just picks the vertex up, so there is no undo step yet.
  MoveToBoard(2000, 2000).LeftClick();
  EXPECT_TRUE(UndoSteps().empty());
  MoveToBoard(2500, 2000);
  // The status shows the lengths of the two edges that meet at the dragged vertex. From (2000, 0)
  // it is the root of 500² + 2000², about 2062 units or 20.62; from (0, 2000) it is 2500 units or
  // 25.00.
  EXPECT_STREQ(m_pView->m_sStatus, "20.62,25.00");
  m_pMouse->LeftClick();
  // After the drop the tool carries on from the placed vertex: each further click inserts one more
  // point behind the last, and each is an undo step of its own.
  MoveToBoard(2600, 1500).LeftClick();
  MoveToBoard(2700, 1000).LeftClick();
  const std::vector<POINT> expected = {{0, 0}, {2000, 0}, {2500, 2000}, {2600, 1500}, {2700, 1000}, {0, 2000}};
  EXPECT_TRUE(SameOutline(Outline(pSurface), expected));
  ASSERT_EQ(UndoSteps().size(), 3u);
  EXPECT_STREQ(UndoSteps()[0], "Move node--1");
  EXPECT_TRUE(m_pView->m_bModified);

  // The right click ends the chain and is used up by that, so no context menu opens.
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  m_pMouse->Command(ID_EDIT_UNDO).Command(ID_EDIT_UNDO).Command(ID_EDIT_UNDO);
  EXPECT_TRUE(SameOutline(Outline(pSurface), m_square));
  Repaint();
  EXPECT_EQ(Backing(), before);
}

TEST_F(ModifySurfaceToolTest, AnEdgeHitInsertsAndTheCurrentLayerComesFirst) {
  // The same square on a visible layer that is not current, added first.
  const Layer other = AddGraphicLayer(100, FALSE);
  // This square has the same points and was added earlier, so a search in plain order of adding
  // would find it first.
  ISurface* pOther = other.pLogic->AddSurface();
  pOther->SetOutline(m_square.data(), 4, 0);
  ISurface* pSurface = AddSurface(m_square);
  Start(0);
  MoveToBoard(1000, 20).LeftClick();  // two pixels from the bottom edge
  // The new vertex lands at index 1, between the two ends of the bottom edge, and the four points
  // become five.
  MoveToBoard(1000, -300).LeftClick();
  EXPECT_EQ(pSurface->GetPointCount(), 5);
  EXPECT_EQ(pSurface->GetPoints()[1].y, -300);
  EXPECT_EQ(pOther->GetPointCount(), 4);
  // Six pixels away is a miss.
  m_pMouse->RightClick();
  MoveToBoard(1500, 2060).LeftClick();
  // The click before this one picked nothing up, so there is no vertex to place and the count
  // stays at five.
  MoveToBoard(1500, 2500).LeftClick();
  EXPECT_EQ(pSurface->GetPointCount(), 5);
}

TEST_F(ModifySurfaceToolTest, DeletingOneVertexKeepsThreeAndARectangleAsks) {
  ISurface* pTriangle = AddSurface({{3000, 0}, {3500, 0}, {3500, 500}});
  ISurface* pSquare = AddSurface(m_square);
  const std::vector<POINT> hole = {{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}};
  pSquare->AddVoid(hole.data(), 4, 0);
  Start(1);
  m_pView->OnSelectPoint();
  // The click hits a corner of the triangle, but removing it would leave two points, so the
  // outline is kept and no undo step is made.
  MoveToBoard(3500, 500).LeftClick();
  EXPECT_EQ(pTriangle->GetPointCount(), 3);
  EXPECT_TRUE(UndoSteps().empty());

  // The rectangle over the whole square: one outline vertex can go, and the four of the void.
  m_pView->OnSelectRect();
  Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
    // The count in the question is what would really go, not what lies inside: of eight vertices
    // in the rectangle, the outline must keep three of its four, which gives 1 + 4 = 5.
    EXPECT_STREQ(prompt.sText, "Delete 5 node?");
    return IDNO;
  });
  MoveToBoard(-100, -100).LeftClick();
  MoveToBoard(2100, 2100).LeftClick();
  EXPECT_EQ(pSquare->GetPointCount(), 4);

  // Over two vertices of the void: it keeps two and goes whole.
  Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
    EXPECT_STREQ(prompt.sText, "Delete 2 node?");
    return IDYES;
  });
  // The rectangle from (400, 400) to (1600, 1000) holds the void's corners (500, 500) and (1500,
  // 500). Two of four points would remain, too few for a void, so the whole void is removed.
  MoveToBoard(400, 400).LeftClick();
  MoveToBoard(1600, 1000).LeftClick();
  EXPECT_EQ(pSquare->GetVoidCount(), 0);
  EXPECT_EQ(pSquare->GetPointCount(), 4);

  Prompts().ExpectMessage(IDYES);
  MoveToBoard(-100, -100).LeftClick();
  MoveToBoard(2100, 2100).LeftClick();
  // The last vertex inside in outline order goes first.
  EXPECT_TRUE(SameOutline(Outline(pSquare), {{0, 0}, {2000, 0}, {2000, 2000}}));
  // One step for the void and one for the outline vertex. The refused click and the declined
  // question left none.
  ASSERT_EQ(UndoSteps().size(), 2u);
  EXPECT_STREQ(UndoSteps()[0], "Delete node--1");
  m_pMouse->Command(ID_EDIT_UNDO).Command(ID_EDIT_UNDO);
  EXPECT_TRUE(SameOutline(Outline(pSquare), m_square));
  EXPECT_EQ(pSquare->GetVoidCount(), 1);
}

TEST_F(ModifySurfaceToolTest, OutlinesLoadedShortStayWithinTheirPoints) {
  // This tool is not added to the view; its hit tests are called directly with point arrays of
  // chosen length.
  CFunctionE_ModifySurface tool(1);
  const POINT two[2] = {{0, 0}, {100, 0}};
  int nKind = -1, nIndex = -1;
  EXPECT_FALSE(tool.PtInPoly(POINT{0, 0}, nullptr, 0, 10, TRUE, nKind, nIndex));
  // The point lies 5 units from the segment, within the tolerance of 10. The result is kind 1 for
  // an edge, with index 0 for the edge that starts at the first point.
  EXPECT_TRUE(tool.PtInPoly(POINT{50, 5}, two, 2, 10, TRUE, nKind, nIndex));
  EXPECT_EQ(nKind, 1);
  EXPECT_EQ(nIndex, 0);
  // A count of 1 leaves no edge to hit, and the second array element must not be looked at
  // although it exists.
  EXPECT_EQ(CFunctionE_ModifySurface::PtInPolyEdge(POINT{0, 5}, two, 1, 10), 0);

  // An empty outline is passed over by clicks and rectangles alike.
  ISurface* pEmpty = AddSurface({});
  // With no points inside, the count of deleted nodes is 0 even though the rectangle covers the
  // whole area.
  EXPECT_EQ(tool.DeleteNodesInRect_Feature(pEmpty, m_layer.pLayer, CRect(-100, -100, 3000, 3000), TRUE), 0);
  Start(0);
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(500, 500).LeftClick();
  EXPECT_EQ(pEmpty->GetPointCount(), 0);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(ModifySurfaceToolTest, AnEditedMillPolygonLosesItsStalePaths) {
  IMillLayer* pMill = AddMillLayer(TRUE);
  IMillPoly* pPoly = m_manager.GetCreateGraphicObj()->CreateMillPoly();
  pPoly->SetOutline(m_square.data(), 4, 1, 0);
  const POINT path[3] = {{10, 10}, {1990, 10}, {1990, 1990}};
  pPoly->SetPath(path, 3);
  // Both paths are set so the test can see that each one is dropped. They were made for the old
  // outline and would no longer fit it after the edit.
  pPoly->SetAccuratePath(path, 3);
  pMill->AddFeature(pPoly);
  Start(0);
  MoveToBoard(2000, 2000).LeftClick();
  MoveToBoard(2500, 2500).LeftClick();
  // The dragged corner is index 2 of the square; it is replaced in place, not inserted.
  EXPECT_EQ(pPoly->GetPoints()[2].x, 2500);
  EXPECT_EQ(pPoly->GetPathPointCount(), 0);
  EXPECT_EQ(pPoly->GetAccuratePathPointCount(), 0);
  m_pMouse->Command(ID_EDIT_UNDO);
  // The undo step has to carry the path along with the outline, as the edit had cleared it.
  EXPECT_EQ(pPoly->GetPathPointCount(), 3);
  EXPECT_EQ(pPoly->GetPoints()[2].x, 2000);
}

}  // namespace
