// The tip tools in a board view: size steps, picking, turning and placing a tip, moving a group,
// resizing and deleting tips; every change one undo step that gives the stored board back.
#include <wireweave/TidyStepTextPara.h>
#include <wireweave/TipTools.h>

#include <gtest/gtest.h>

#include <climits>

#include "MapToolView.h"
#include "tips/StepTextTidier.h"

using wwtest::MapToolTest;

namespace {

// Drives the tip tools through a board view with mouse and key input and compares tip rectangles,
// pick state and undo steps with worked values. The tests place nails and tips directly, store the
// board, act through the tool, then let ExpectUndoRedo compare the stored states. The stored copy
// must be taken after the setup and before the first click, or undo would be held against the
// wrong board. Point mode and rectangle mode change what a click means, so tests that need a
// certain mode select it first.
LONG Width(const RECT& rc) {
  return rc.right - rc.left;
}
LONG Height(const RECT& rc) {
  return rc.bottom - rc.top;
}
RECT TipOf(IMapPt* pPt) {
  RECT rc = {0, 0, 0, 0};
  pPt->GetTipRect(&rc);
  return rc;
}
// IsRectEmpty also counts a rectangle of zero or negative width or height, so a deleted tip need
// not read as all zeros.
bool NoTip(IMapPt* pPt) {
  const RECT rc = TipOf(pPt);
  return ::IsRectEmpty(&rc) != FALSE;
}

TEST(SizeStepRectTest, StepsTakeATenthOrATwelfthOfTheStartingSizeHeldInRange) {
  struct CASE {
    RECT rc;
    int nSteps;
    RECT expected;
  };
  // The first case grows each side by 99 and 39 a step, just under a tenth of 1000 and 400. Two
  // steps give 198 and 78 a side, so 1000 + 396 = 1396 and 400 + 156 = 556. The last case shows
  // the edges held at the integer limits instead of wrapping.
  const CASE kCases[] = {
      {{0, 0, 1000, 400}, 2, {-198, -78, 1198, 478}},  // 1396 x 556
      {{0, 0, 20, 10}, 1, {-1, -1, 21, 11}},           // 20 x 0.0999.. truncates to 1
      {{0, 0, 1200, 120}, -1, {99, 9, 1101, 111}},     // a twelfth, just below
      {{0, 0, 10, 10}, -50, {4, 4, 6, 6}},             // shrinking stops short of nothing
      {{0, 0, 1000, 400}, 0, {0, 0, 1000, 400}},
      {{0, 0, 1000, 400}, 100000000, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
  };
  for (const CASE& c : kCases) {
    const RECT rc = SizeStepRect(c.rc, c.nSteps);
    EXPECT_TRUE(::EqualRect(&rc, &c.expected))
        << c.nSteps << ": " << rc.left << " " << rc.top << " " << rc.right << " " << rc.bottom;
  }
}

class MoveStepTextTest : public MapToolTest {
protected:
  // The base SetUp comes first because the mouse and view used here belong to it. Point mode is
  // the default for these tests; the group test switches to rectangle mode itself.
  void SetUp() override {
    MapToolTest::SetUp();
    m_pTool = new CFunctionE_MoveStepText;
    m_pMouse->Command(AddTool(m_pTool));
    m_pView->OnSelectPoint();
  }
  CFunctionE_MoveStepText* m_pTool = nullptr;
};

TEST_F(MoveStepTextTest, TwoSizeStepsThenAClickPlaceTheGrownTipAsOneStep) {
  IMapPt* pPt = Nail(50000, 50000, 7);
  const RECT rcTip = {100000, 100000, 101000, 100400};
  pPt->SetTipRect(&rcTip);
  const bktest::Bytes before = Stored();
  // The click lands on the nail, well away from its tip, and still picks it.
  Click(50000, 50000);
  ASSERT_EQ(m_pTool->GetPicked(), pPt);
  m_pMouse->Char('.').Char('.');
  EXPECT_EQ(m_pTool->GetSizeSteps(), 2);
  Click(200000, 150000);
  const RECT rc = TipOf(pPt);
  EXPECT_EQ(Width(rc), 1396);
  EXPECT_EQ(Height(rc), 556);
  // The grown tip is centred on the click: half of 1396 is 698, so the left edge lies at 199302.
  EXPECT_EQ(rc.left + Width(rc) / 2, 200000);
  EXPECT_EQ(m_pTool->GetPicked(), nullptr);
  ASSERT_EQ(UndoSteps().size(), 1u);
  EXPECT_EQ(UndoSteps()[0].Find("Move tip"), 0);
  EXPECT_TRUE(m_pView->m_bModified);
  ExpectUndoRedo(before, Stored());
}

TEST_F(MoveStepTextTest, SpaceTurnsThePickedTipAndTheRightButtonDropsThePick) {
  IMapPt* pPt = Nail(50000, 50000, 7);
  const RECT rcTip = {100000, 100000, 104000, 102000};
  pPt->SetTipRect(&rcTip);
  pPt->SetTipHorizontal(1);
  Click(102000, 101000);  // on the tip
  // The space key swaps the sides, 4000 x 2000 to 2000 x 4000, and clears the horizontal flag.
  // Both become visible once the next click places the tip.
  m_pMouse->Char(' ');
  Click(200000, 200000);
  const RECT rc = TipOf(pPt);
  EXPECT_EQ(Width(rc), 2000);
  EXPECT_EQ(Height(rc), 4000);
  EXPECT_EQ(pPt->IsTipHorizontal(), 0);

  Click(50000, 50000);
  m_pMouse->RightClick();
  EXPECT_EQ(m_pTool->GetPicked(), nullptr);
  // The right click is used up by dropping the pick, so the view must not open its context menu as
  // well.
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
}

TEST_F(MoveStepTextTest, ADoubleClickGivesANeverPlacedTipItsTextSizeOnThePoint) {
  IMapPt* pPt = Nail(50000, 50000, 123);
  MoveToBoard(50000, 50000).DoubleClick();
  const RECT rc = TipOf(pPt);
  const SIZE text = MeasureTipText(GetSharedTidyPara().m_nTextHeight, "123");
  // The tip is built from half sizes on both sides of the point, so an odd text size loses one
  // unit: 7 becomes 6.
  EXPECT_EQ(Width(rc), text.cx / 2 * 2);
  EXPECT_EQ(Height(rc), text.cy / 2 * 2);
  EXPECT_EQ(rc.left + Width(rc) / 2, 50000);
  EXPECT_EQ(UndoSteps().size(), 1u);
}

TEST_F(MoveStepTextTest, ANailWithoutNumberOrCustomTipIsNotPicked) {
  // Number -1 stands for a nail without a number. Its tip rectangle alone does not make it
  // pickable; the custom text set further down does.
  IMapPt* pPt = Nail(50000, 50000, -1);
  const RECT rcTip = {100000, 100000, 104000, 102000};
  pPt->SetTipRect(&rcTip);
  Click(50000, 50000);
  EXPECT_EQ(m_pTool->GetPicked(), nullptr);
  pPt->SetCustomTip("GND");
  Click(50000, 50000);
  EXPECT_EQ(m_pTool->GetPicked(), pPt);
}

TEST_F(MoveStepTextTest, AGroupMovesByTheCursorOffsetAsOneStep) {
  m_pView->GetDraw()->SetMapEditable(TRUE);
  m_pView->OnSelectRect();
  IMapPt* pA = Nail(50000, 50000, 1);
  IMapPt* pB = Nail(80000, 50000, 2);
  const RECT rcA = {40000, 100000, 44000, 102000};
  const RECT rcB = {70000, 100000, 74000, 102000};
  pA->SetTipRect(&rcA);
  pB->SetTipRect(&rcB);
  const bktest::Bytes before = Stored();
  // These two clicks are opposite corners of the selection, and the second corner is also the
  // reference point for the move.
  Click(30000, 30000);
  Click(100000, 120000);
  ASSERT_EQ(m_pTool->GetGroupSize(), 2u);
  Click(110000, 140000);  // moved by (10000, 20000) from the reference
  // The third click is (10000, 20000) from the reference, so A's left edge goes from 40000 to
  // 50000 and B's top from 100000 to 120000.
  EXPECT_EQ(TipOf(pA).left, 50000);
  EXPECT_EQ(TipOf(pB).top, 120000);
  EXPECT_EQ(m_pTool->GetGroupSize(), 0u);
  ASSERT_EQ(UndoSteps().size(), 1u);
  ExpectUndoRedo(before, Stored());
}

class TipSizeAndDeleteTest : public MapToolTest {};

TEST_F(TipSizeAndDeleteTest, TheLeftButtonGrowsTheRightShrinksAndAMissIsNotHandled) {
  IMapPt* pPt = Nail(50000, 50000, 3);
  const RECT rcTip = {100000, 100000, 101000, 100400};
  pPt->SetTipRect(&rcTip);
  m_pMouse->Command(AddTool(new CFunctionE_ChangeSizeStepText));
  const bktest::Bytes before = Stored();
  Click(50000, 50000);
  EXPECT_EQ(Width(TipOf(pPt)), 1198);
  MoveToBoard(50000, 50000).RightClick();
  // A twelfth of 1198, rounded down, is 99 a side, so the width returns to 1000. The two clicks
  // still count as two undo steps.
  EXPECT_EQ(Width(TipOf(pPt)), 1198 - 2 * 99);
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  // Nothing lies here, so the tool leaves the right click unhandled and the view counts its
  // context menu.
  MoveToBoard(300000, 250000).RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  ASSERT_EQ(UndoSteps().size(), 2u);
  EXPECT_EQ(UndoSteps()[0].Find("Change tip size"), 0);
  ExpectUndoRedo(before, Stored(), 2);
}

TEST_F(TipSizeAndDeleteTest, AClickAndARectangleDeleteTipsAsOneStepEach) {
  IMapPt* pA = Nail(50000, 50000, 1);
  IMapPt* pB = Nail(150000, 50000, 2);
  IMapPt* pC = Nail(250000, 50000, 3);
  const RECT rcTip = {0, 0, 2000, 1000};
  for (IMapPt* pPt : {pA, pB, pC}) {
    RECT rc = rcTip;
    ::OffsetRect(&rc, Pos(pPt).x, 150000);
    pPt->SetTipRect(&rc);
  }
  m_pMouse->Command(AddTool(new CFunctionE_DeleteStepText));
  const bktest::Bytes before = Stored();
  m_pView->OnSelectPoint();
  Click(50000, 50000);
  EXPECT_TRUE(NoTip(pA));
  // A miss must not add an undo step; the count of two at the end would show it.
  Click(50000, 250000);  // nothing there
  m_pView->OnSelectRect();
  Click(100000, 100000);
  // The centres lie at (151000, 150500) and (251000, 150500). The nails at y = 50000 are outside
  // the rectangle, so the tips alone decide the hit.
  Click(300000, 200000);  // the tip centres of B and C
  EXPECT_TRUE(NoTip(pB));
  EXPECT_TRUE(NoTip(pC));
  ASSERT_EQ(UndoSteps().size(), 2u);
  EXPECT_EQ(UndoSteps()[0].Find("Delete tip"), 0);
  ExpectUndoRedo(before, Stored(), 2);
}

}  // namespace
