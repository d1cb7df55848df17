// The MapRegionSetting command with its dialog driven as a person would: the block shown and
// taken back unchanged, the frame text size in the display unit, and the refusals that keep the
// dialog open with nothing written.
#include <DialogScript.h>
#include <stagehand/UnitInfo.h>
#include <wireweave/MapRegionSetting.h>

#include <gtest/gtest.h>

#include <cstring>

#include "MapBoard.h"
#include "res/WireweaveResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// A map board that also supplies a display unit, so that a test can switch the unit between two
// runs of the command. The command gets a pointer to m_unit, so the host has to outlive each run.
class CRegionHost : public wwtest::CMapBoard {
public:
  CRegionHost() : m_unit(nullptr) { m_unit.SetUnit(UNIT_MIL); }
  IUnitInfo* GetUnitInfo() override { return &m_unit; }
  // Refers to the parameters inside the board, not to a copy, so the tests see directly what the
  // command wrote.
  ICT_PARA& Para() { return *m_root->GetIctPara(); }

  CUnitInfo m_unit;
};

// Neighbouring fields get different values where they can, and the four spacings all differ, so a
// control wired to the wrong field shows up in the comparisons.
void FillPara(ICT_PARA& para) {
  para.nRegionCountX = 4;
  para.nRegionCountY = 7;
  para.bLeftToRight = 0;
  para.bBottomToTop = 1;
  para.bDigitsAcross = 1;
  para.bDigitsDown = 0;
  para.bRotate90First = 0;
  para.bRotate90Second = 1;
  para.nNailNoSpacing[0] = 100;
  para.nNailNoSpacing[1] = 55;
  para.nNailNoSpacing[2] = 200;
  para.nNailNoSpacing[3] = 300;
  para.nFrameTextSize = 12345;
  para.nRegionLineType = 2;
  para.bNotForSecondTP = 1;
}

TEST(MapRegionSettingTest, AcceptingUnchangedKeepsEveryFieldAndCancelWritesNothing) {
  CRegionHost host;
  FillPara(host.Para());
  // A copy by value, taken before the command runs. A reference would follow the changes and the
  // comparison below could not fail.
  ICT_PARA before = host.Para();
  CFunction_MapRegionSetting command;
  Prompts().ExpectDialog(IDD_MAP_REGION_SETTING, DriveDialog([](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_REGION_COUNT_X), "4");
                           // bLeftToRight is 0, so the opposite button of the pair has to be the
                           // checked one. The same holds for bDigitsDown and the letters button
                           // below.
                           EXPECT_EQ(d.Item(IDC_REGION_RIGHT_TO_LEFT)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           EXPECT_EQ(d.Item(IDC_REGION_BOTTOM_TO_TOP)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           EXPECT_EQ(d.Item(IDC_REGION_H_DIGITS)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           EXPECT_EQ(d.Item(IDC_REGION_V_LETTERS)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           // A mil is 100 board units, so 12345 is shown as 123.45.
                           EXPECT_STREQ(d.Text(IDC_REGION_FRAME_TEXT), "123.45");
                           d.Press(IDOK);
                         }));
  command.OnCommand(&host);
  // Compares the whole structure, so it also covers the trip of the frame text size from 12345 to
  // "123.45" and back without a rounding loss.
  EXPECT_EQ(std::memcmp(&before, &host.Para(), sizeof(ICT_PARA)), 0);
  // OK counts as a change even when no value differs: the document is marked modified and the view
  // is repainted once.
  EXPECT_TRUE(host.m_wnd.m_bModified);
  EXPECT_EQ(host.m_wnd.m_nInvalidates, 1);

  // Switching the unit shows the same size in the other unit.
  host.m_unit.SetUnit(UNIT_MM);
  // The first run left the flag set. Without this reset the check after Cancel could not tell
  // whether the second run touched it.
  host.m_wnd.m_bModified = FALSE;
  Prompts().ExpectDialog(IDD_MAP_REGION_SETTING, DriveDialog([](CDialogDriver& d) {
                           // 123.45 mil times 0.0254 is 3.13563 mm, shown with three decimals. The
                           // stored 12345 is the same as before.
                           EXPECT_STREQ(d.Text(IDC_REGION_FRAME_TEXT), "3.136");
                           d.Type(IDC_REGION_COUNT_X, "9");
                           d.Press(IDCANCEL);
                         }));
  command.OnCommand(&host);
  // The typed 9 is dropped by Cancel and the count from FillPara stays.
  EXPECT_EQ(host.Para().nRegionCountX, 4);
  EXPECT_FALSE(host.m_wnd.m_bModified);
}

TEST(MapRegionSettingTest, EveryControlWritesItsField) {
  CRegionHost host;
  FillPara(host.Para());
  CFunction_MapRegionSetting command;
  Prompts().ExpectDialog(IDD_MAP_REGION_SETTING, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_REGION_COUNT_X, "3");
                           d.Type(IDC_REGION_COUNT_Y, "2");
                           d.Check(IDC_REGION_LEFT_TO_RIGHT);
                           // The partner button is cleared explicitly, so the pair is not left
                           // with both buttons checked when OK reads it.
                           d.Check(IDC_REGION_RIGHT_TO_LEFT, BST_UNCHECKED);
                           d.Check(IDC_REGION_TOP_TO_BOTTOM);
                           d.Check(IDC_REGION_BOTTOM_TO_TOP, BST_UNCHECKED);
                           d.Check(IDC_REGION_H_ROTATE);
                           d.Type(IDC_REGION_SPACING_TP, "1000");
                           d.Type(IDC_REGION_SPACING_PRESS, "2000");
                           d.Type(IDC_REGION_SPACING_TURN, "3000");
                           d.Choose(IDC_REGION_LINE_TYPE, 1);
                           d.Type(IDC_REGION_FRAME_TEXT, "1.5");
                           d.Check(IDC_REGION_NOT_SECOND_TP, BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
  command.OnCommand(&host);
  const ICT_PARA& para = host.Para();
  EXPECT_EQ(para.nRegionCountX, 3);
  EXPECT_EQ(para.nRegionCountY, 2);
  EXPECT_EQ(para.bLeftToRight, 1);
  EXPECT_EQ(para.bBottomToTop, 0);
  EXPECT_EQ(para.bRotate90First, 1);
  EXPECT_EQ(para.nNailNoSpacing[0], 1000);
  // No control is typed for entry 1, so it keeps the 55 from FillPara. The three typed spacings go
  // to entries 0, 2 and 3.
  EXPECT_EQ(para.nNailNoSpacing[1], 55);
  EXPECT_EQ(para.nNailNoSpacing[2], 2000);
  EXPECT_EQ(para.nNailNoSpacing[3], 3000);
  EXPECT_EQ(para.nRegionLineType, 1);
  // 1.5 mil at 100 board units a mil.
  EXPECT_EQ(para.nFrameTextSize, 150);
  EXPECT_EQ(para.bNotForSecondTP, 0);
}

TEST(MapRegionSettingTest, RefusesCountsBelowOneAndSizesBeyondTheBoardRange) {
  CRegionHost host;
  FillPara(host.Para());
  const ICT_PARA before = host.Para();
  CFunction_MapRegionSetting command;
  Prompts().ExpectDialog(IDD_MAP_REGION_SETTING, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_REGION_COUNT_X, "0");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           // Each bad value is corrected before the next one is tried, so each
                           // press of OK brings up a single message and the order of the messages
                           // is fixed.
                           d.Type(IDC_REGION_COUNT_X, "2");
                           d.Type(IDC_REGION_COUNT_Y, "-3");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_REGION_COUNT_Y, "2");
                           // The product exceeds 2147483647, the largest 32-bit signed value, so
                           // it has to be refused before it is stored.
                           d.Type(IDC_REGION_FRAME_TEXT, "30000000");  // mil: 3e9 board units
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           // Text with a number in front is refused as a whole, not read as 12.
                           d.Type(IDC_REGION_FRAME_TEXT, "12abc");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  // One answer for each of the four refusals, queued before the command starts because the
  // messages appear while the dialog is running.
  for (int i = 0; i < 4; ++i) Prompts().ExpectMessage(IDOK);
  command.OnCommand(&host);
  const auto shown = Prompts().GetShown();
  // The dialog itself is entry 0 and the four messages follow. ASSERT stops the test here, since
  // the lines below index the list.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_STREQ(shown[1].sText, "Count Horizontal: must be 1 or more.");
  EXPECT_STREQ(shown[2].sText, "Count Vertical: must be 1 or more.");
  EXPECT_STREQ(shown[3].sText, "Frame text size: the value is too large.");
  EXPECT_STREQ(shown[4].sText, "Frame text size: please enter a number.");
  // Valid entries typed between the refusals, such as the count 2, must not reach the board
  // either, because the dialog ends with Cancel.
  EXPECT_EQ(std::memcmp(&before, &host.Para(), sizeof(ICT_PARA)), 0);
  EXPECT_FALSE(host.m_wnd.m_bModified);
}

}  // namespace
