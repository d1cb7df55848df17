// The line tool through the board view: chains on graphic, drill and mill layers, the HV
// constraint, the coloured-line dialog, hosts and layers that allow no segment, and the preview
// that leaves no trace.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <IFunctionModuleInfo.h>
#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_AddLine.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include "res/StrakelResource.h"
#include "LineEnds.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

using sktest::Begin;
using sktest::End;
using sktest::SamePoint;

// Runs the line tool with one instance per test. The tool and its command id are kept apart
// because tests select it through the command, as a user would, but query its state directly.
class AddLineToolTest : public sktest::ToolTest {
protected:
  // Widths typed into the dialog are read in the display unit. With mil set here, "5" is stored as
  // 500, so one mil is 100 board units.
  void SetUp() override {
    ToolTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    m_pTool = new CFunctionE_AddLine;
    m_nTool = AddTool(m_pTool);
  }
  // Repaints first, so the copy shows the board as drawn from its data. Backing() alone returns
  // the pixels as they stand, with whatever a tool has drawn over them.
  std::vector<uint32_t> Picture() {
    Repaint();
    return Backing();
  }

  CFunctionE_AddLine* m_pTool = nullptr;
  UINT m_nTool = 0;
};

// The first click only sets a start. Each later click closes a segment and its end becomes the
// next start, so three clicks give two lines and two undo steps.
TEST_F(AddLineToolTest, ClicksChainSegmentsEachItsOwnUndoStep) {
  const Layer layer = AddGraphicLayer(8000, TRUE);
  // The number selected in the pane becomes the D-code of the new lines. With -1 selected the tool
  // would add nothing.
  m_dcodePane.m_nSelNo = 10;
  m_pMouse->Command(m_nTool);
  EXPECT_NE(m_pTool->GetHcursor(), nullptr);
  const std::vector<uint32_t> before = Picture();

  MoveToBoard(50000, 50000).LeftClick();
  EXPECT_EQ(layer.pLogic->GetLineCount(), 0);
  // HasContent() is 1 while a start point is waiting for its end, and drops to 0 once the chain is
  // ended.
  EXPECT_EQ(m_pTool->HasContent(), 1);
  MoveToBoard(150000, 50000).LeftClick();
  MoveToBoard(150000, 150000).LeftClick();
  ASSERT_EQ(layer.pLogic->GetLineCount(), 2);
  EXPECT_TRUE(SamePoint(Begin(layer.pLogic->GetLine(0)), POINT{50000, 50000}));
  EXPECT_TRUE(SamePoint(End(layer.pLogic->GetLine(0)), POINT{150000, 50000}));
  EXPECT_TRUE(SamePoint(Begin(layer.pLogic->GetLine(1)), POINT{150000, 50000}));
  EXPECT_TRUE(SamePoint(End(layer.pLogic->GetLine(1)), POINT{150000, 150000}));
  EXPECT_EQ(layer.pLogic->GetLine(1)->GetDCode(), 10);
  EXPECT_EQ(layer.pLogic->GetLine(1)->GetNet(), -1);
  EXPECT_EQ(UndoSteps().size(), 2u);
  EXPECT_TRUE(m_pView->m_bModified);

  // The right button ends the chain and is consumed; idle, it is the view's again.
  m_pMouse->RightClick();
  EXPECT_EQ(m_pTool->HasContent(), 0);
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  // The preview left nothing on the screen.
  EXPECT_EQ(Backing(), Picture());

  m_pMouse->Command(ID_EDIT_UNDO);
  // Undo marks the line as deleted and leaves it in the layer's list, so index 1 can still be read
  // here.
  EXPECT_TRUE(layer.pLogic->GetLine(1)->IsDeleted());
  EXPECT_FALSE(layer.pLogic->GetLine(0)->IsDeleted());
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_EQ(Picture(), before);
}

// The end snaps to the nearest of the horizontal, vertical and diagonal directions. An offset of
// (100000, 30000) is flat enough to become (100000, 0). With (100000, 60000) the diagonal wins,
// and the shorter offset is stretched to the longer one, keeping its sign: (100000, 100000).
TEST_F(AddLineToolTest, SpaceHoldsTheEndOnHorizontalVerticalAndDiagonals) {
  struct Case {
    LONG dx, dy, ex, ey;
  };
  const Case aCases[] = {
      {100000, 30000, 100000, 0}, {100000, 60000, 100000, 100000}, {-100000, 60000, -100000, 100000}};
  const Layer layer = AddGraphicLayer(8000, TRUE);
  m_dcodePane.m_nSelNo = 10;
  m_pMouse->Command(m_nTool);
  // One press switches the constraint on for the whole test. It has to survive the right clicks
  // that end each chain, since it is not pressed again.
  m_pMouse->Char(' ');
  int n = 0;
  for (const Case& c : aCases) {
    MoveToBoard(200000, 100000).LeftClick();
    MoveToBoard(200000 + c.dx, 100000 + c.dy).LeftClick();
    // Ends the chain, so that the next case's first click is a new start and not the end of
    // another segment.
    m_pMouse->RightClick();
    // The macro evaluates ++n once. From here n is the number of lines and n - 1 the index of the
    // newest.
    ASSERT_EQ(layer.pLogic->GetLineCount(), ++n);
    EXPECT_TRUE(SamePoint(End(layer.pLogic->GetLine(n - 1)), POINT{200000 + c.ex, 100000 + c.ey}))
        << c.dx << "," << c.dy;
  }
  // A click on the start adds a zero-length segment.
  MoveToBoard(10000, 10000).LeftClick().LeftClick();
  ASSERT_EQ(layer.pLogic->GetLineCount(), n + 1);
  EXPECT_TRUE(SamePoint(Begin(layer.pLogic->GetLine(n)), End(layer.pLogic->GetLine(n))));
}

// On a drill layer the same two clicks make one slot, and the pane's number is taken as the drill
// tool instead of a D-code.
TEST_F(AddLineToolTest, DrillLayersGetSlotsOfThePanesTool) {
  IDrlLayer* pDrill = AddDrillLayer(10000, TRUE);
  m_dcodePane.m_nSelNo = 1;
  m_pMouse->Command(m_nTool);
  MoveToBoard(50000, 50000).LeftClick();
  MoveToBoard(90000, 50000).LeftClick();
  ASSERT_EQ(pDrill->GetFeatureCount(), 1);
  auto* pSlot = static_cast<IDrlSlot*>(pDrill->GetFeature(0));
  EXPECT_EQ(pSlot->GetTool(), 1);
  POINT end;
  EXPECT_TRUE(SamePoint(*pSlot->GetEnd(&end), POINT{90000, 50000}));
  EXPECT_EQ(UndoSteps().size(), 1u);
}

// On a mill layer the line has no D-code: its width comes from the dialog and its colour from the
// graphic layer used before. Both are static members of the tool class, so they outlive any one
// tool.
TEST_F(AddLineToolTest, MillLayersTakeColouredLinesOfTheDialogsWidth) {
  const Layer graphic = AddGraphicLayer(8000, TRUE);
  m_dcodePane.m_nSelNo = 10;
  m_pMouse->Command(m_nTool);
  // A move over the graphic layer takes its line colour for the coloured lines.
  MoveToBoard(20000, 20000);
  EXPECT_EQ(CFunctionE_AddLine::m_crColor, RGB(230, 200, 40));
  // Enter on a graphic layer opens nothing.
  m_pMouse->Char('\r');

  IMillLayer* pMill = AddMillLayer(TRUE);
  CString sShown;
  bool bOpenAfterNegative = false;
  // The script must be queued before the command, because the dialog opens and closes inside it.
  // Two widths are refused, a negative one and one far beyond 32 bits, and the flag stays true
  // only if the dialog is still open after both.
  Prompts().ExpectDialog(IDD_ADD_LINE, DriveDialog([&](CDialogDriver& d) {
                           sShown = d.Text(IDC_LINE_WIDTH);
                           d.Type(IDC_LINE_WIDTH, "-1");
                           d.Press(IDOK);
                           bOpenAfterNegative = !d.Ended();
                           d.Type(IDC_LINE_WIDTH, "99999999999");
                           d.Press(IDOK);
                           bOpenAfterNegative = bOpenAfterNegative && !d.Ended();
                           d.Type(IDC_LINE_WIDTH, "5");
                           d.Press(IDOK);
                         }));
  m_pMouse->Command(m_nTool);
  EXPECT_TRUE(bOpenAfterNegative);
  // The dialog opens with the static width, so this holds only while that width is still 0 at the
  // start of the test.
  EXPECT_STREQ(sShown, "0.00");
  EXPECT_EQ(CFunctionE_AddLine::m_nLineWidth, 500);

  MoveToBoard(50000, 50000).LeftClick();
  MoveToBoard(90000, 60000).LeftClick();
  ASSERT_EQ(pMill->GetRemarkCount(), 1);
  auto* pLine = static_cast<IColorLine*>(pMill->GetRemark(0));
  EXPECT_EQ(pLine->GetWidth(), 500);
  EXPECT_EQ(pLine->GetColor(), RGB(230, 200, 40));
  // The coloured line went to the mill layer as a remark; the graphic layer that lent its colour
  // is unchanged.
  EXPECT_EQ(graphic.pLogic->GetLineCount(), 0);
  // Enter opens the dialog again; "Cancel" keeps the width.
  Prompts().ExpectDialog(IDD_ADD_LINE, IDCANCEL);
  m_pMouse->Char('\r');
  EXPECT_EQ(CFunctionE_AddLine::m_nLineWidth, 500);
  m_pMouse->Command(ID_EDIT_UNDO);
  EXPECT_TRUE(pLine->IsDeleted());
  // Resets the shared statics, so that a later test in the same process does not start with this
  // width and colour.
  CFunctionE_AddLine::m_nLineWidth = 0;
  CFunctionE_AddLine::m_crColor = RGB(128, 128, 128);
}

// Three conditions are tried in turn: nothing selected, no pane, and a layer kind that takes no
// line. In each case two clicks must leave no line behind.
TEST_F(AddLineToolTest, NoSelectionNoPaneOrAPanelLayerAddNothingAndDropTheChain) {
  const Layer layer = AddGraphicLayer(8000, TRUE);
  m_pMouse->Command(m_nTool);
  m_dcodePane.m_nSelNo = 10;
  MoveToBoard(50000, 50000).LeftClick();
  // The selection vanishes with a start pending. The next mouse move is enough to drop the chain;
  // no click is needed.
  m_dcodePane.m_nSelNo = -1;
  MoveToBoard(90000, 50000);
  EXPECT_EQ(m_pTool->HasContent(), 0);
  m_pMouse->LeftClick();
  MoveToBoard(120000, 50000).LeftClick();
  EXPECT_EQ(layer.pLogic->GetLineCount(), 0);

  // A host without a D-code pane.
  m_manager.SetDCodeManagerWnd(nullptr);
  MoveToBoard(50000, 50000).LeftClick();
  MoveToBoard(90000, 50000).LeftClick();
  EXPECT_EQ(layer.pLogic->GetLineCount(), 0);

  MakeCurrent(m_manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_PANEL));
  // The pane and a valid selection are restored, so that the panel layer is the only reason left
  // for adding nothing.
  m_manager.SetDCodeManagerWnd(&m_dcodePane);
  m_dcodePane.m_nSelNo = 10;
  MoveToBoard(50000, 50000).LeftClick();
  MoveToBoard(90000, 50000).LeftClick();
  EXPECT_TRUE(UndoSteps().empty());
  EXPECT_FALSE(m_pView->m_bModified);
}

}  // namespace
