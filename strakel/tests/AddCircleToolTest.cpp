// The circle tool through the board view: three points, centre and radius clicked or typed,
// points on one line, and the undo step of each circle.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <IUnitInfo.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILogicLayer.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_AddCircle.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Drives the circle tool on a graphic layer in mils, with D code 10 chosen in the pane. Space
// toggles between three points on the circumference and centre with radius; finished circles are
// read back from the layer, and HasContent tells whether the tool still holds points. The tool
// pointer is kept so that tests can question it directly.
class AddCircleToolTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    ShowFrom(-500, -500, 10);
    m_layer = AddGraphicLayer(100, TRUE);
    m_dcodePane.m_nSelNo = 10;
    m_pTool = new CFunctionE_AddCircle;
    m_pMouse->Command(AddTool(m_pTool));
  }
  IArc* LastArc() { return m_layer.pLogic->GetArc(m_layer.pLogic->GetArcCount() - 1); }
  POINT Centre(IArc* pArc) {
    POINT pt;
    // The pointer is dereferenced into the return value while pt is still alive.
    return *pArc->GetCenter(&pt);
  }

  Layer m_layer{};
  CFunctionE_AddCircle* m_pTool = nullptr;
};

TEST_F(AddCircleToolTest, ThreePointsGiveTheCircleThroughThemAsOneUndoStep) {
  Repaint();
  const std::vector<uint32_t> before = Backing();
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(2000, 0).LeftClick();
  MoveToBoard(0, 2000).LeftClick();
  ASSERT_EQ(m_layer.pLogic->GetArcCount(), 1);
  IArc* pArc = LastArc();
  // The corner at (0, 0) is a right angle, so the centre is the middle of the opposite side, from
  // (2000, 0) to (0, 2000). The radius is 1000 times the root of 2, about 1414.2, stored as 1414.
  EXPECT_EQ(Centre(pArc).x, 1000);
  EXPECT_EQ(Centre(pArc).y, 1000);
  EXPECT_EQ(pArc->GetRadius(), 1414);
  EXPECT_EQ(pArc->GetStartAngle(), 0.0f);
  EXPECT_EQ(pArc->GetSweepAngle(), 360.0f);
  EXPECT_EQ(pArc->GetDCode(), 10);
  EXPECT_EQ(UndoSteps().size(), 1u);
  EXPECT_TRUE(m_pView->m_bModified);
  EXPECT_EQ(m_pTool->HasContent(), 0);
  m_pMouse->Command(ID_EDIT_UNDO);
  Repaint();
  EXPECT_EQ(Backing(), before);
}

TEST_F(AddCircleToolTest, PointsOnOneLineOrFarOffAddNothing) {
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(1000, 1000).LeftClick();
  MoveToBoard(2000, 2000).LeftClick();
  EXPECT_EQ(m_layer.pLogic->GetArcCount(), 0);
  // A failed third click also drops the points, so the next click starts a new circle.
  EXPECT_EQ(m_pTool->HasContent(), 0);
  LONG cx = 0, cy = 0, r = 0;
  // Nearly on one line: the centre would leave the 32-bit range.
  EXPECT_FALSE(
      CFunctionE_AddCircle::RecCircleFromThree(CPoint(-2000000000, 0), CPoint(0, 1), CPoint(2000000000, 0), cx, cy, r));
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(AddCircleToolTest, CentreRadiusClickedOrTypedAndTheModeKeepsItsPoint) {
  m_pMouse->Char(' ');
  // Enter before a centre is held opens nothing, yet is used.
  EXPECT_EQ(m_pTool->OnChar(nullptr, nullptr, '\r'), 1);
  // Both clicks hit the same point, and a circle of radius 0 is accepted.
  MoveToBoard(500, 500).LeftClick().LeftClick();
  ASSERT_EQ(m_layer.pLogic->GetArcCount(), 1);
  EXPECT_EQ(LastArc()->GetRadius(), 0);

  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(300, 400).LeftClick();
  // The offsets 300 and 400 give the distance 500.
  EXPECT_EQ(LastArc()->GetRadius(), 500);

  CString sShown;
  Prompts().ExpectDialog(IDD_INPUT_RADIO, DriveDialog([&](CDialogDriver& d) {
                           sShown = d.Text(IDC_RADIO_VALUE);
                           d.Type(IDC_RADIO_VALUE, "7");
                           d.Press(IDOK);
                         }));
  MoveToBoard(1000, 1000).LeftClick().Char('\r');
  // The clicked radius of 500 was not carried over; only a typed one is offered next time, as the
  // 7.00 below shows.
  EXPECT_STREQ(sShown, "0.00");
  ASSERT_EQ(m_layer.pLogic->GetArcCount(), 3);
  EXPECT_EQ(LastArc()->GetRadius(), 700);
  EXPECT_EQ(Centre(LastArc()).x, 1000);
  // The dialog opens with the last typed radius; "Cancel" keeps the centre.
  Prompts().ExpectDialog(IDD_INPUT_RADIO, DriveDialog([&](CDialogDriver& d) {
                           sShown = d.Text(IDC_RADIO_VALUE);
                           d.Press(IDCANCEL);
                         }));
  MoveToBoard(800, 800).LeftClick().Char('\r');
  EXPECT_STREQ(sShown, "7.00");
  EXPECT_EQ(m_pTool->HasContent(), 1);

  // Back in three-point mode the held point is the first on the circumference.
  m_pMouse->Char(' ');
  // With the held point (800, 800), these two clicks complete a circle round (1800, 800): all
  // three points are 1000 units from it.
  MoveToBoard(2800, 800).LeftClick();
  MoveToBoard(1800, 1800).LeftClick();
  EXPECT_EQ(Centre(LastArc()).x, 1800);
  EXPECT_EQ(Centre(LastArc()).y, 800);
  // Three circles by centre and radius plus one by three points; the cancelled dialog left no
  // step.
  EXPECT_EQ(UndoSteps().size(), 4u);
}

TEST_F(AddCircleToolTest, OtherLayersOrNoPaneAddNothingButClearThePoints) {
  // The first round has a graphic layer but no D code pane, the second a pane but a mill layer.
  // Either alone is enough to stop the circle.
  m_manager.SetDCodeManagerWnd(nullptr);
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(2000, 0).LeftClick();
  MoveToBoard(0, 2000).LeftClick();
  m_manager.SetDCodeManagerWnd(&m_dcodePane);
  AddMillLayer(TRUE);
  MoveToBoard(0, 0).LeftClick();
  MoveToBoard(2000, 0).LeftClick();
  MoveToBoard(0, 2000).LeftClick();
  EXPECT_EQ(m_layer.pLogic->GetArcCount(), 0);
  EXPECT_EQ(m_pTool->HasContent(), 0);
  EXPECT_FALSE(m_pView->m_bModified);
}

}  // namespace
