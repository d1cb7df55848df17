// The distance tool through the board view: the dimension's strokes and label, the label's fit
// and reading direction, tiny and huge distances, mill layers and the one undo step.
#include "ToolFixture.h"

#include <IUnitInfo.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_AddDist.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include "res/StrakelResource.h"

using vx::test::Prompts;

namespace {

// Drives the distance tool in mils, where 100000 board units read as 1000 mil. Two clicks set the
// measured points and a third places the dimension line; the strokes and the label are then read
// back from the current layer. Some tests call CreateLines directly to check the geometry without
// adding features.
class AddDistToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    m_layer = AddGraphicLayer(1000, TRUE);
    m_dcodePane.m_nSelNo = 10;
    m_pTool = new CFunctionE_AddDist;
    m_pMouse->Command(AddTool(m_pTool));
  }
  Layer m_layer{};
  CFunctionE_AddDist* m_pTool = nullptr;
};

TEST_F(AddDistToolTest, ThreeClicksAddEightStrokesAndALabelInOneStep) {
  MoveToBoard(0, 100000).LeftClick();
  MoveToBoard(100000, 100000).LeftClick();
  MoveToBoard(50000, 120000).LeftClick();
  ASSERT_EQ(m_layer.pLogic->GetLineCount(), 8);
  ASSERT_EQ(m_layer.pLogic->GetTextCount(), 1);
  // Rows 0 and 1 are the ticks, 2 and 3 the halves of the dimension line, 4 to 7 the arrowheads.
  // The dimension line runs at the cursor's height of 120000: ticks reach 5000 to either side, and
  // arrowheads go 5000 along and 2500 across.
  const POINT expected[8][2] = {{{0, 115000}, {0, 125000}},          {{100000, 115000}, {100000, 125000}},
                                {{0, 120000}, {0, 120000}},          {{100000, 120000}, {100000, 120000}},
                                {{5000, 117500}, {0, 120000}},       {{5000, 122500}, {0, 120000}},
                                {{95000, 117500}, {100000, 120000}}, {{95000, 122500}, {100000, 120000}}};
  for (int i = 0; i < 8; ++i) {
    POINT begin, end;
    ILine* pLine = m_layer.pLogic->GetLine(i);
    pLine->GetBegin(&begin);
    pLine->GetEnd(&end);
    // The halves of the dimension line stop at the label's gap.
    EXPECT_TRUE(i == 3 || (begin.x == expected[i][0].x && begin.y == expected[i][0].y)) << i;
    // The inner ends, the end of stroke 2 and the beginning of stroke 3, depend on the label's
    // width, so their table values are not compared.
    EXPECT_TRUE(i == 2 || (end.x == expected[i][1].x && end.y == expected[i][1].y)) << i;
  }
  TEXT_ATTR attr;
  m_layer.pLogic->GetText(0)->GetAttr(&attr);
  EXPECT_STREQ(attr.sText, "1000.00mil");
  EXPECT_EQ(attr.x, 50000);
  EXPECT_EQ(attr.y, 120000);
  EXPECT_EQ(attr.nAngle, 0);
  EXPECT_LE(attr.nHeight, 10000);
  ASSERT_EQ(UndoSteps().size(), 1u);
  // Eight strokes and one label make nine features in a single step.
  EXPECT_STREQ(UndoSteps()[0], "Add feature--9");
  EXPECT_EQ(m_pTool->HasContent(), 0);
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_TRUE(m_layer.pLogic->GetText(0)->IsDeleted());
  EXPECT_TRUE(m_layer.pLogic->GetLine(7)->IsDeleted());
}

TEST_F(AddDistToolTest, TheRightButtonDropsThePointsAndLeavesNoTrace) {
  Repaint();
  const std::vector<uint32_t> before = Backing();
  MoveToBoard(0, 100000).LeftClick();
  MoveToBoard(100000, 100000).LeftClick();
  MoveToBoard(50000, 140000);
  // Moving the mouse with two points held draws a preview, so the picture must differ here for the
  // later comparison to mean something.
  EXPECT_NE(Backing(), before);
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  EXPECT_EQ(m_pTool->HasContent(), 0);
  // Compared without a repaint, so the tool itself has to restore what its preview covered.
  EXPECT_EQ(Backing(), before);
  // A click on the first point itself is ignored.
  MoveToBoard(0, 100000).LeftClick().LeftClick();
  // As the repeated click did not count, this one is only the second point and no dimension is
  // complete.
  MoveToBoard(50000, 140000).LeftClick();
  EXPECT_EQ(m_layer.pLogic->GetLineCount(), 0);
}

TEST_F(AddDistToolTest, TicksStopAtTheLineAndLabelsNeverReadUpsideDown) {
  CArray<POINT, POINT> points;
  // The cursor 3000 units off: the ticks run from the measured line to 8000.
  ASSERT_TRUE(m_pTool->CreateLines(&m_manager, CPoint(0, 0), CPoint(100000, 0), CPoint(50000, 3000), points));
  // Each stroke takes two entries in points. A tick would span 5000 either side of 3000, from
  // -2000 to 8000, but its lower end stops at the measured line, at 0.
  EXPECT_EQ(points[0].y, 0);
  EXPECT_EQ(points[1].y, 8000);
  EXPECT_EQ(points[2].y, 0);

  struct Case {
    LONG dx, dy;
    int nAngle;
  };
  // Directions that would turn the label over are given half a turn more: (-50000, 50000) points
  // to 135 degrees and becomes 315, the same as its reverse, and leftward gives 0 instead of 180.
  const Case aCases[] = {{-100000, 0, 0}, {-50000, 50000, 315}, {0, 100000, 90}, {50000, -50000, 315}};
  for (const Case& c : aCases) {
    MoveToBoard(200000, 100000).LeftClick();
    MoveToBoard(200000 + c.dx, 100000 + c.dy).LeftClick();
    MoveToBoard(200000, 100000).LeftClick();
    TEXT_ATTR attr;
    m_layer.pLogic->GetText(m_layer.pLogic->GetTextCount() - 1)->GetAttr(&attr);
    EXPECT_EQ(attr.nAngle, c.nAngle) << c.dx << "," << c.dy;
  }
  // Under 10 units the ticks and arrowheads shrink to points.
  ASSERT_TRUE(m_pTool->CreateLines(&m_manager, CPoint(0, 0), CPoint(9, 0), CPoint(4, 5), points));
  EXPECT_EQ(points[0].y, points[1].y);
  // A distance beyond the board's 32 bits adds nothing.
  EXPECT_FALSE(m_pTool->CreateLines(&m_manager, CPoint(-2000000000, 0), CPoint(2000000000, 0), CPoint(0, 5), points));
}

TEST_F(AddDistToolTest, MillLayersTakeColouredStrokesAndOtherLayersNothing) {
  IMillLayer* pMill = AddMillLayer(TRUE);
  // Starting the tool on a mill layer opens this dialog, so its answer is queued before the
  // command. Cancelling it still leaves the tool usable.
  Prompts().ExpectDialog(IDD_ADD_LINE, IDCANCEL);
  m_pMouse->Command(AddTool(new CFunctionE_AddDist));
  MoveToBoard(0, 100000).LeftClick();
  MoveToBoard(100000, 100000).LeftClick();
  MoveToBoard(50000, 120000).LeftClick();
  // The eight strokes and the label all go in as remarks.
  ASSERT_EQ(pMill->GetRemarkCount(), 9);
  EXPECT_EQ(static_cast<IColorLine*>(pMill->GetRemark(0))->GetColor(), CFunctionE_AddDist::m_crColor);

  AddDrillLayer(1000, TRUE);
  Prompts().ExpectDialog(IDD_ADD_LINE, IDCANCEL);
  m_pMouse->Command(AddTool(new CFunctionE_AddDist));
  MoveToBoard(0, 100000).LeftClick();
  MoveToBoard(100000, 100000).LeftClick();
  MoveToBoard(50000, 120000).LeftClick();
  // The one step is the mill layer's; the drill layer added none.
  EXPECT_EQ(UndoSteps().size(), 1u);
  // No pane: a graphic layer adds nothing either.
  m_manager.SetDCodeManagerWnd(nullptr);
  MakeCurrent(m_layer.pLayer);
  MoveToBoard(0, 100000).LeftClick();
  MoveToBoard(100000, 100000).LeftClick();
  MoveToBoard(50000, 120000).LeftClick();
  EXPECT_EQ(UndoSteps().size(), 1u);
}

}  // namespace
