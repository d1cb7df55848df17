// Showing and hiding map lines, tips and leaders by clicks and by a nail-number range, and the
// region line-type toggles.
#include <DialogScript.h>
#include <ui/CmdTarget.h>
#include <wireweave/MapViewTools.h>

#include <gtest/gtest.h>

#include "MapToolView.h"
#include "res/MapToolResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::MapToolTest;

namespace {

// The fixture starts the hide tool before each test, so the clicks and key presses of a test reach
// it through m_pMouse.
class HideMapLineTest : public MapToolTest {
protected:
  void SetUp() override {
    MapToolTest::SetUp();
    m_pMouse->Command(AddTool(new CFunctionE_HideMapLine));
  }
};

// The clicks run in a fixed order. The line is hit at its middle (100000, 50000), the tip at the
// centre of its rectangle and the leader halfway between nail and tip. Hiding the tip must leave
// flag 53 at 1, so the leader can still be clicked and switched by itself. Showing and hiding
// marks the job but records no undo step.
TEST_F(HideMapLineTest, ClicksSwitchALineATipAndALeaderAndMarkTheJob) {
  IMapPt* pA = Nail(50000, 50000, 1);
  IMapPt* pB = Nail(150000, 50000, 2);
  IMapLine* pLine = Line(pA, pB);
  const RECT rcTip = {40000, 150000, 60000, 160000};
  pA->SetTipRect(&rcTip);
  Click(100000, 50000);
  EXPECT_EQ(pLine->GetFlag(), 0);
  EXPECT_TRUE(m_pView->m_bModified);
  Click(100000, 50000);  // a hidden line is shown again
  EXPECT_EQ(pLine->GetFlag(), 1);
  Click(50000, 155000);  // the tip
  EXPECT_EQ(pA->GetFlag54(), 0);
  EXPECT_EQ(pA->GetFlag53(), 1);
  Click(50000, 100000);  // its leader
  EXPECT_EQ(pA->GetFlag53(), 0);
  EXPECT_TRUE(UndoSteps().empty());
}

// The free node splits the way from nail 1 to nail 2 into two lines. Both must be hidden by the
// range 1 to 2, although neither line has a nail at both of its own ends.
TEST_F(HideMapLineTest, TheRangeReachesLinesWithBothSidesInItAndLeavesCustomTipsAlone) {
  IMapPt* p1 = Nail(50000, 50000, 1);
  IMapPt* pFree = Free(100000, 50000);
  IMapPt* p2 = Nail(150000, 50000, 2);
  IMapPt* p3 = Nail(250000, 50000, 3);
  IMapLine* pFirst = Line(p1, pFree);
  IMapLine* pSecond = Line(pFree, p2);
  IMapLine* pThird = Line(p2, p3);
  const RECT rcTip = {0, 100000, 20000, 110000};
  p1->SetTipRect(&rcTip);
  p2->SetTipRect(&rcTip);
  p2->SetCustomTip("GND");
  // OK is refused twice, first for the range 2 to 1, which runs backwards, then with the lines
  // unchecked. Checking the tips disables the leader box. The script never touches the show
  // choice, so the accepted run hides.
  Prompts().ExpectDialog(IDD_SHOW_HIDE_LINES, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_SHOWHIDE_FIRST, "2");
                           d.Type(IDC_SHOWHIDE_LAST, "1");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_SHOWHIDE_FIRST, "1");
                           d.Type(IDC_SHOWHIDE_LAST, "2");
                           d.Check(IDC_SHOWHIDE_LINES, BST_UNCHECKED);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Check(IDC_SHOWHIDE_LINES);
                           d.Check(IDC_SHOWHIDE_TIPS);
                           EXPECT_FALSE(d.Item(IDC_SHOWHIDE_LEADERS)->IsWindowEnabled());
                           d.Press(IDOK);
                         }));
  m_pMouse->Char(' ');
  EXPECT_EQ(pFirst->GetFlag(), 0);
  EXPECT_EQ(pSecond->GetFlag(), 0);
  EXPECT_EQ(pThird->GetFlag(), 1);  // 3 lies outside the range
  EXPECT_EQ(p1->GetFlag54(), 0);
  EXPECT_EQ(p2->GetFlag54(), 1);  // a custom tip
  EXPECT_TRUE(m_pView->m_bModified);

  // The kept values come back; showing again restores the lines.
  Prompts().ExpectDialog(IDD_SHOW_HIDE_LINES, DriveDialog([](CDialogDriver& d) {
                           // Only the show choice is changed here. Nail 1 getting its tip back
                           // therefore proves that the tip check was kept too, along with the
                           // range.
                           EXPECT_STREQ(d.Text(IDC_SHOWHIDE_LAST), "2");
                           d.Check(IDC_SHOWHIDE_SHOW);
                           d.Press(IDOK);
                         }));
  m_pMouse->Char(' ');
  EXPECT_EQ(pFirst->GetFlag(), 1);
  EXPECT_EQ(p1->GetFlag54(), 1);
}

// Nails 10 and 11 lie outside 1 to 5, so the count of changes is 0 and the modified flag must stay
// off.
TEST_F(HideMapLineTest, ARangeThatChangesNothingLeavesTheJobUnmarked) {
  Line(Nail(50000, 50000, 10), Nail(150000, 50000, 11));
  SHOW_HIDE_SETTING setting;
  setting.nFirst = 1;
  setting.nLast = 5;
  EXPECT_EQ(CFunctionE_HideMapLine::ApplyToSides(&m_manager, setting), 0);
  EXPECT_FALSE(m_pView->m_bModified);
}

// The check state starts at -1, so an update that never calls SetCheck differs from one that sets
// 0 or 1.
class CRecordedCmdUI : public CCmdUI {
public:
  void Enable(BOOL) override {}
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
  int m_nCheck = -1;
};

class RegionLineTypeTest : public MapToolTest {};

TEST_F(RegionLineTypeTest, TheChosenTypeIsStoredAndOnlyItsItemIsChecked) {
  Data()->GetIctPara()->nRegionLineType = 0;
  CFunctionD_OptionRegionLineType dot(1);
  dot.OnCommand(&m_manager);
  EXPECT_EQ(Data()->GetIctPara()->nRegionLineType, 1);
  EXPECT_TRUE(m_pView->m_bModified);
  for (UINT nType : {0u, 1u, 2u}) {
    CFunctionD_OptionRegionLineType toggle(nType);
    CRecordedCmdUI ui;
    toggle.OnUpdateCommand(&m_manager, &ui);
    EXPECT_EQ(ui.m_nCheck, nType == 1 ? 1 : 0) << nType;
  }
  // The flag is cleared by hand because the first command set it. Choosing the stored type again
  // must not set it anew.
  m_pView->m_bModified = FALSE;
  dot.OnCommand(&m_manager);
  EXPECT_FALSE(m_pView->m_bModified);
}

}  // namespace
