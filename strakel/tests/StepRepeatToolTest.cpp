// The step-and-repeat tool on a board of two pads: steps by clicks and by Apply, the Many option,
// the matrix with its cap, and undo and redo back to the stored bytes.
#include <DialogScript.h>
#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IUnit.h>
#include <strakel/FunctionE_StepRepeat.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>
#include <ui/WinDefs.h>

#include "EditStepFixture.h"
#include "move/StepRepeatDlg.h"
#include "res/StrakelResource.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// Each test runs a real tool on a small board and judges it by the units it adds to the layer
// list: their count, their offsets and the names of the undo records. Build has to come before
// Start, since the copies are taken from what is already on the board. The tool is then driven by
// mouse clicks at board points, through its dialog, or by a direct call.
class StepRepeatToolTest : public sktest::EditStepTest {
protected:
  // The first pad sits at (20000, 20000), the same point where the tests make their first click,
  // so an expected offset is simply the later click minus that centre.
  void Build() {
    Layer layer = AddGraphicLayer(10000, TRUE);
    layer.pLayer->SetLayerType(LAYER_TYPE_TOP);
    AddPad(layer, 20000, 20000);
    AddPad(layer, 80000, 60000);
  }
  ILayerList* List() { return m_manager.GetGraphicData()->GetLayerList(); }
  // GetUnit is not checked here, so a test must know that unit i exists before it asks for its
  // offset.
  CPoint OffsetOf(int i) {
    POINT pt;
    List()->GetUnit(i)->GetOffset(&pt);
    return CPoint(pt.x, pt.y);
  }
  // The tool has to be registered first, because the number AddTool returns is the command that
  // activates it. m_pTool stays null until this has run.
  UINT Start() {
    m_pTool = new CFunctionE_StepRepeat;
    const UINT nTool = AddTool(m_pTool);
    m_pMouse->Command(nTool);
    return nTool;
  }
  // Expected distances go through the board's own unit conversion, so the tests hold no conversion
  // factor. The unit argument is -1 cast to UINT and names no particular unit.
  LONG Units(double mm) { return m_manager.GetUnitInfo()->ValueFromUnit(mm, static_cast<UINT>(-1)); }

  CFunctionE_StepRepeat* m_pTool = nullptr;
};

TEST_F(StepRepeatToolTest, ClickedStepsCopyTheBoardAndUndoExactly) {
  // The board is left in its edited state after the round trips, which is why the units can be
  // counted below.
  CheckUndoRoundTrips([this] { Build(); },
                      [this] {
                        Start();
                        MoveToBoard(20000, 20000).LeftClick();
                        // The first click only sets the reference point. Each later click adds one
                        // unit, measured from that first click and not from the previous one:
                        // 220000 - 20000 gives 200000, and the third click gives (200000, 130000).
                        MoveToBoard(220000, 20000).LeftClick();
                        MoveToBoard(220000, 150000).LeftClick();
                      });
  EXPECT_EQ((std::vector<std::string>{"Add unit--1", "Add unit--1"}), m_pRecorder->m_added);
  ASSERT_EQ(2, List()->GetUnitCount(TRUE));
  EXPECT_EQ(CPoint(200000, 0), OffsetOf(0));
  EXPECT_EQ(CPoint(200000, 130000), OffsetOf(1));
  EXPECT_TRUE(m_pView->m_bModified);
}

TEST_F(StepRepeatToolTest, ApplyContinuesFromTheLastStepAndRefusesBadOffsets) {
  Build();
  Start();
  ASSERT_NE(nullptr, m_pTool->GetDialog());
  CDialogDriver d(m_pTool->GetDialog());
  d.Type(IDC_MOVE_X, "1");
  d.Press(IDC_STEP_APPLY);  // before the first click: nothing
  EXPECT_EQ(0, List()->GetUnitCount(TRUE));
  MoveToBoard(20000, 20000).LeftClick();
  // Apply repeats the typed offset from the last step, so three presses put units at one, two and
  // three times the distance, and unit 2 lies at 3 * Units(1).
  for (int i = 0; i < 3; ++i) d.Press(IDC_STEP_APPLY);
  ASSERT_EQ(3, List()->GetUnitCount(TRUE));
  EXPECT_EQ(CPoint(3 * Units(1), 0), OffsetOf(2));
  // The answer is queued before the press because the message appears while the press is handled.
  // 1e300 is far beyond what a LONG coordinate holds.
  Prompts().ExpectMessage(IDOK);
  d.Type(IDC_MOVE_X, "1e300");
  d.Press(IDC_STEP_APPLY);
  EXPECT_EQ(3, List()->GetUnitCount(TRUE));
}

TEST_F(StepRepeatToolTest, ManyCopiesTheUnitsOfTheFirstClick) {
  Build();
  Start();
  MoveToBoard(20000, 20000).LeftClick();
  MoveToBoard(220000, 20000).LeftClick();  // one unit
  // The right click ends the series. The next left click therefore sets a new reference point and
  // adds nothing, which the count of 3 below confirms.
  MoveToBoard(300000, 250000).RightClick();
  CDialogDriver d(m_pTool->GetDialog());
  d.Check(IDC_STEP_MANY);
  MoveToBoard(20000, 20000).LeftClick();
  MoveToBoard(20000, 170000).LeftClick();
  // The first click now covers two things, the original pads and the unit at (200000, 0). Both are
  // moved by 170000 - 20000 = 150000, giving the two new units checked below.
  EXPECT_EQ("Add unit--2", m_pRecorder->m_added.back());
  ASSERT_EQ(3, List()->GetUnitCount(TRUE));
  EXPECT_EQ(CPoint(0, 150000), OffsetOf(1));
  EXPECT_EQ(CPoint(200000, 150000), OffsetOf(2));
}

TEST_F(StepRepeatToolTest, MatrixPlacesItsCellsInOneStepWithinTheCap) {
  Build();
  Start();
  struct Case {
    int nColumns, nRows, nResult, nAdded;
  };
  // The cases share one board, so their order matters. 3 x 2 makes 6 cells, less the original is 5
  // units. 2 x 1 then adds one cell holding the original and those 5, which is 6 units.
  for (const Case& c : {Case{1, 1, 0, 0}, Case{0, 3, 0, 0}, Case{3, 2, 1, 5}, Case{2, 1, 1, 6}}) {
    const int nBefore = List()->GetUnitCount(TRUE);
    EXPECT_EQ(c.nResult, m_pTool->ArrayStepRepeat(c.nColumns, c.nRows, 100000, 80000));
    EXPECT_EQ(c.nAdded, List()->GetUnitCount(TRUE) - nBefore) << c.nColumns << "x" << c.nRows;
  }
  // Unit 4 is the last cell of the 3 x 2 matrix, at column 2 and row 1, hence 2 * 100000 and 1 *
  // 80000.
  EXPECT_EQ(CPoint(200000, 80000), OffsetOf(4));
  EXPECT_EQ("Add unit--6", m_pRecorder->m_added.back());
  Prompts().ExpectMessage(IDOK);
  // The board now holds the original and 11 units, 12 items, and 200 x 100 has 19999 new cells:
  // 19999 * 12 = 239988.
  EXPECT_EQ(0, m_pTool->ArrayStepRepeat(200, 100, 1000, 1000));
  EXPECT_EQ("The matrix would add 239988 units; at most 10000 can be added at once.",
            std::string(Prompts().GetShown().back().sText.GetString()));
  // One undo takes back the 6 units of the 2 x 1 matrix together, 11 - 6 = 5, so the refused
  // matrix left no record of its own.
  Undo();
  EXPECT_EQ(5, List()->GetUnitCount(FALSE));
}

TEST_F(StepRepeatToolTest, MatrixButtonPlacesTheArrayInTheDisplayUnit) {
  Build();
  Start();
  CDialogDriver d(m_pTool->GetDialog());
  // The script for the inner dialog is queued first, because that dialog opens and closes within
  // the press of the matrix button.
  Prompts().ExpectDialog(IDD_STEP_MATRIX, DriveDialog([](CDialogDriver& m) {
                           m.Type(IDC_STEP_COLUMNS, "3");
                           m.Type(IDC_STEP_ROWS, "2");
                           m.Type(IDC_STEP_COLUMN_OFFSET, "100");
                           m.Type(IDC_STEP_ROW_OFFSET, "80");
                           m.Press(IDOK);
                         }));
  d.Press(IDC_STEP_MATRIX);
  ASSERT_EQ(5, List()->GetUnitCount(TRUE));
  EXPECT_EQ(CPoint(2 * Units(100), Units(80)), OffsetOf(4));
  EXPECT_EQ(1u, m_pRecorder->m_added.size());
  Prompts().ExpectDialog(IDD_STEP_MATRIX, DriveDialog([](CDialogDriver& m) { m.Press(IDCANCEL); }));
  d.Press(IDC_STEP_MATRIX);
  EXPECT_EQ(5, List()->GetUnitCount(TRUE));
}

}  // namespace
