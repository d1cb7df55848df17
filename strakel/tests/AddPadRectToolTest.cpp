// The pad and rectangle tools through the board view: what one click or drag adds on each kind
// of layer, the rectangle's corner radius and typed size, and the undo step of each.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <IUnitInfo.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_AddPad.h>
#include <strakel/FunctionE_AddRect.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include "res/StrakelResource.h"
#include "LineEnds.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using sktest::SamePoint;

class AddPadToolTest : public sktest::ToolTest {};

// One click is one complete addition and one undo step. The tool keeps nothing between clicks,
// which is why the right button is left to the view.
TEST_F(AddPadToolTest, EachClickAddsAPadOrHoleOfThePanesChoice) {
  const Layer layer = AddGraphicLayer(8000, TRUE);
  m_dcodePane.m_nSelNo = 12;
  m_pMouse->Command(AddTool(new CFunctionE_AddPad));
  Repaint();
  const std::vector<uint32_t> before = Backing();
  MoveToBoard(100000, 200000).LeftClick();
  // The pane is changed between two clicks without choosing the tool again, so the tool must read
  // the selection afresh each time.
  m_dcodePane.m_nSelNo = 10;
  MoveToBoard(150000, 200000).LeftClick();
  ASSERT_EQ(layer.pLogic->GetPadCount(), 2);
  POINT centre;
  EXPECT_TRUE(SamePoint(*layer.pLogic->GetPad(0)->GetCenter(&centre), POINT{100000, 200000}));
  EXPECT_EQ(layer.pLogic->GetPad(0)->GetDCode(), 12);
  EXPECT_EQ(layer.pLogic->GetPad(1)->GetDCode(), 10);
  ASSERT_EQ(UndoSteps().size(), 2u);
  // The number at the end of the step's name is the count of features in it: 1 for a pad, 8 for a
  // rectangle with rounded corners.
  EXPECT_STREQ(UndoSteps()[0], "Add feature--1");
  EXPECT_TRUE(m_pView->m_bModified);
  // The right button stays the view's.
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);

  IDrlLayer* pDrill = AddDrillLayer(10000, TRUE);
  m_dcodePane.m_nSelNo = 3;
  // The tool is still the one chosen on the graphic layer. It looks at the current layer when
  // used, and so adds a hole here.
  MoveToBoard(60000, 60000).LeftClick();
  ASSERT_EQ(pDrill->GetFeatureCount(), 1);
  EXPECT_EQ(pDrill->GetFeature(0)->GetTool(), 3);

  // Nothing picked, a mill layer or no pane: no pad and no preview.
  m_dcodePane.m_nSelNo = -1;
  MoveToBoard(70000, 60000).LeftClick();
  AddMillLayer(TRUE);
  m_dcodePane.m_nSelNo = 10;
  MoveToBoard(80000, 60000).LeftClick();
  m_manager.SetDCodeManagerWnd(nullptr);
  // Back on a graphic layer, where a pad would be possible, so that only the missing pane can stop
  // this click.
  MakeCurrent(layer.pLayer);
  MoveToBoard(90000, 60000).LeftClick();
  EXPECT_EQ(pDrill->GetFeatureCount(), 1);
  EXPECT_EQ(layer.pLogic->GetPadCount(), 2);

  // Three undos take back two pads and one hole. The refused clicks in between left no steps of
  // their own.
  m_pMouse->Command(ID_EDIT_UNDO).Command(ID_EDIT_UNDO).Command(ID_EDIT_UNDO);
  Repaint();
  EXPECT_EQ(Backing(), before);
}

// Tests for the rectangle tool: two clicks mark opposite corners, or one click places a rectangle
// of typed size. Capital R sets the corner radius, and Space switches between the two ways of
// drawing.
class AddRectToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    // Ten board units a pixel, the origin at pixel (50, 250).
    ShowFrom(-500, -500, 10);
    m_pTool = new CFunctionE_AddRect;
    m_nTool = AddTool(m_pTool);
  }
  // Queues the answer first, because the dialog runs inside the key press. The radius is read in
  // mil, so "4" means 400 board units.
  void TypeRadius(const char* pszRadius) {
    Prompts().ExpectDialog(IDD_INPUT_RADIO, DriveDialog([=](CDialogDriver& d) {
                             d.Type(IDC_RADIO_VALUE, pszRadius);
                             d.Press(IDOK);
                           }));
    m_pMouse->Char('R');
  }

  CFunctionE_AddRect* m_pTool = nullptr;
  UINT m_nTool = 0;
};

// The dragged rectangle is 1000 by 600, so a radius of 400 is cut to 600 / 2 = 300. Nothing
// straight is left of the two short sides, yet they are still added as zero-length lines: there
// are always four lines to four arcs here.
TEST_F(AddRectToolTest, CornerRadiusIsClampedToHalfTheShorterSide) {
  const Layer layer = AddGraphicLayer(100, TRUE);
  m_dcodePane.m_nSelNo = 10;
  m_pMouse->Command(m_nTool);
  TypeRadius("4");  // 400 units
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 600).LeftClick();
  ASSERT_EQ(layer.pLogic->GetLineCount(), 4);
  ASSERT_EQ(layer.pLogic->GetArcCount(), 4);
  // Begin and end of each side, in the order they are added, going round from the side at y = 0.
  // The long sides lose 300 at each end and run between x = 300 and 1000 - 300 = 700.
  const POINT aSides[4][2] = {
      {{300, 0}, {700, 0}}, {{1000, 300}, {1000, 300}}, {{700, 600}, {300, 600}}, {{0, 300}, {0, 300}}};
  // With the radius at half the height, the upper centres fall on the lower ones: 600 - 300 = 300.
  const POINT aCentres[4] = {{300, 300}, {700, 300}, {700, 300}, {300, 300}};
  for (int i = 0; i < 4; ++i) {
    POINT begin, end, centre;
    EXPECT_TRUE(SamePoint(*layer.pLogic->GetLine(i)->GetBegin(&begin), aSides[i][0])) << i;
    EXPECT_TRUE(SamePoint(*layer.pLogic->GetLine(i)->GetEnd(&end), aSides[i][1])) << i;
    IArc* pArc = layer.pLogic->GetArc(i);
    EXPECT_TRUE(SamePoint(*pArc->GetCenter(&centre), aCentres[i])) << i;
    EXPECT_EQ(pArc->GetRadius(), 300);
    EXPECT_EQ(pArc->GetSweepAngle(), 90.0f);
  }
  // Arc 1 joins the side at y = 0 to the one at x = 1000. Around (700, 300) it runs from 270
  // degrees, the point (700, 0), through 90 degrees to (1000, 300).
  EXPECT_EQ(layer.pLogic->GetArc(1)->GetStartAngle(), 270.0f);
  // Eight features, one step.
  ASSERT_EQ(UndoSteps().size(), 1u);
  EXPECT_STREQ(UndoSteps()[0], "Add feature--8");
  m_pMouse->Command(ID_EDIT_UNDO);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(layer.pLogic->GetArc(i)->IsDeleted());
}

TEST_F(AddRectToolTest, InputSizeCentresEveryClickAndCancelKeepsDragging) {
  const Layer layer = AddGraphicLayer(100, TRUE);
  m_dcodePane.m_nSelNo = 10;
  m_pMouse->Command(m_nTool);
  // Starts as true, so the later check also fails if the dialog never opened.
  bool bShapeEnabled = true;
  Prompts().ExpectDialog(IDD_INPUT_SIZE, DriveDialog([&](CDialogDriver& d) {
                           bShapeEnabled = d.Item(IDC_SIZE_SHAPE)->IsWindowEnabled();
                           // 10.01 mil is 1001 units, an odd width. Half of it is cut to 500, so
                           // the sides run from -500 to 500 around the click.
                           d.Type(IDC_SIZE_WIDTH, "10.01");
                           d.Type(IDC_SIZE_HEIGHT, "6");
                           d.Press(IDOK);
                         }));
  m_pMouse->Char(' ');
  EXPECT_FALSE(bShapeEnabled);
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(2000, 0).LeftClick();
  // Both clicks placed a whole rectangle of four lines; neither was taken as a corner.
  ASSERT_EQ(layer.pLogic->GetLineCount(), 8);
  POINT begin, end;
  EXPECT_TRUE(SamePoint(*layer.pLogic->GetLine(0)->GetBegin(&begin), POINT{-500, -300}));
  EXPECT_TRUE(SamePoint(*layer.pLogic->GetLine(0)->GetEnd(&end), POINT{500, -300}));
  EXPECT_EQ(UndoSteps().size(), 2u);

  // Back to dragging; switching on again and cancelling stays in drag mode.
  m_pMouse->Char(' ');
  Prompts().ExpectDialog(IDD_INPUT_SIZE, IDCANCEL);
  // The Space before this one went back to dragging without a dialog. This one asks for a size
  // again, and as the answer is "Cancel", the click that follows is only a first corner and adds
  // no line.
  m_pMouse->Char(' ');
  MoveToBoard(0, 0).LeftClick();
  EXPECT_EQ(layer.pLogic->GetLineCount(), 8);
  // Space with a corner pending changes nothing and opens nothing; lower-case keys are the view's.
  m_pMouse->Char(' ');
  // Called directly to see the result, which the mouse helper does not show: 0 leaves the key to
  // the view.
  EXPECT_EQ(m_pTool->OnChar(nullptr, nullptr, 'r'), 0);
  EXPECT_EQ(m_pTool->OnChar(nullptr, nullptr, 'x'), 0);
  // Two clicks at one point: a degenerate rectangle.
  m_pMouse->LeftClick();
  EXPECT_EQ(layer.pLogic->GetLineCount(), 12);
}

// On a mill layer the rectangle consists of remarks that take their width from the line tool's
// static member. The radius is entered but has no effect: the first side starts at (0, 0), not at
// (100, 0), and there are only four remarks.
TEST_F(AddRectToolTest, MillLayersTakeFourColouredLinesWithoutCorners) {
  IMillLayer* pMill = AddMillLayer(TRUE);
  // Set before the tool is chosen, because the dialog starts from this value and a plain OK must
  // keep it.
  CFunctionE_AddLine::m_nLineWidth = 70;
  Prompts().ExpectDialog(IDD_ADD_LINE, IDOK);
  m_pMouse->Command(m_nTool);
  TypeRadius("1");
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 600).LeftClick();
  ASSERT_EQ(pMill->GetRemarkCount(), 4);
  auto* pTop = static_cast<IColorLine*>(pMill->GetRemark(0));
  POINT begin;
  EXPECT_TRUE(SamePoint(*pTop->GetBegin(&begin), POINT{0, 0}));
  EXPECT_EQ(pTop->GetWidth(), 70);
  CFunctionE_AddLine::m_nLineWidth = 0;

  // A drill layer, or a graphic layer without a choice in the pane, adds nothing.
  AddDrillLayer(1000, TRUE);
  m_dcodePane.m_nSelNo = 1;
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 600).LeftClick();
  AddGraphicLayer(100, TRUE);
  // Takes away the current layer altogether, so the next two clicks find nothing to draw on.
  MakeCurrent(nullptr);
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 600).LeftClick();
  // The one step is the rectangle on the mill layer; the later attempts added none.
  EXPECT_EQ(UndoSteps().size(), 1u);
}

TEST_F(AddRectToolTest, APreviewMidDragLeavesNoTrace) {
  AddGraphicLayer(100, TRUE);
  m_dcodePane.m_nSelNo = 10;
  m_pMouse->Command(m_nTool);
  TypeRadius("2");
  Repaint();
  // Taken after the radius dialog has closed and before the first corner, so the drag is all that
  // can differ.
  const std::vector<uint32_t> before = Backing();
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1500, 900);
  // Proves that a preview was drawn at all; otherwise the equality below would mean little.
  EXPECT_NE(Backing(), before);
  m_pMouse->RightClick();
  // There is no repaint in between, so the tool itself has to restore the pixels when the right
  // button drops the drag.
  EXPECT_EQ(Backing(), before);
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
}

}  // namespace
