// The map drawing tools: colour lines and rectangles drawn into the map as undo steps, nothing
// on a layer without a map, copying to a missing other side, and mirroring texts and lines with
// the settings kept in the registry.
#include <DialogScript.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/IText.h>
#include <corekit/IReg.h>
#include <wireweave/MapDrawTools.h>

#include <gtest/gtest.h>

#include "MapToolView.h"
#include "res/MapToolResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::MapToolTest;

namespace {

// Drives the map drawing tools through mouse clicks and scripted dialogs, or calls their copy and
// mirror methods directly. The tests then read the colour lines and texts back from the map, and
// compare the stored board or the undo steps where nothing, or exactly one step per drawing, is
// expected. Mirror settings pass through the registry from one tool object to the next, so the
// order in which those objects are made and destroyed matters.
constexpr UINT kAddLineDialog = 3031;

class MapDrawToolsTest : public MapToolTest {
protected:
  // Deleted lines stay in the list and are only flagged, so GetColorLineCount alone would be too
  // high.
  int LiveColorLines() {
    int n = 0;
    for (int i = 0; i < Map()->GetColorLineCount(); ++i) n += Map()->GetColorLine(i)->IsDeleted() ? 0 : 1;
    return n;
  }
  // The index is that of the whole list, deleted lines included.
  POINT Begin(int i) {
    POINT pt = {0, 0};
    Map()->GetColorLine(i)->GetBegin(&pt);
    return pt;
  }
};

TEST_F(MapDrawToolsTest, LinesAndRectanglesGoIntoTheMapAsOneStepEach) {
  // A static member: the value holds for the whole class and remains set after this test.
  CFunctionE_AddLine::m_nLineWidth = 700;
  m_pMouse->Command(AddTool(new CFunctionE_AddLineInMap));
  const bktest::Bytes before = Stored();
  Click(50000, 50000);
  Click(150000, 50000);
  m_pMouse->RightClick();
  ASSERT_EQ(LiveColorLines(), 1);
  // Queued before the rectangle tool is started, since a dialog has to be expected before it
  // opens. It is confirmed as it stands.
  Prompts().ExpectDialog(kAddLineDialog, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  m_pMouse->Command(AddTool(new CFunctionE_AddRectInMap));
  Click(50000, 100000);
  Click(150000, 200000);
  // The line drawn first and the four sides of the rectangle.
  EXPECT_EQ(LiveColorLines(), 5);
  const POINT corners[4] = {{50000, 100000}, {150000, 100000}, {150000, 200000}, {50000, 200000}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Begin(i + 1).x, corners[i].x) << i;
    EXPECT_EQ(Begin(i + 1).y, corners[i].y) << i;
  }
  // The four sides share one step; the other is the line's.
  ASSERT_EQ(UndoSteps().size(), 2u);
  EXPECT_TRUE(m_pView->m_bModified);
  ExpectUndoRedo(before, Stored(), 2);
}

TEST_F(MapDrawToolsTest, ALayerWithoutAMapTakesNoLine) {
  const Layer signal = AddGraphicLayer(4000, FALSE);
  signal.pLayer->SetLayerType(LAYER_TYPE_SIGNAL);
  MakeCurrent(signal.pLayer);
  m_pMouse->Command(AddTool(new CFunctionE_AddLineInMap));
  Click(50000, 50000);
  Click(150000, 50000);
  EXPECT_EQ(LiveColorLines(), 0);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(MapDrawToolsTest, CopyingToAMissingOtherSideDoesNothingAfterTheQuestion) {
  m_pView->GetDraw()->SetMapEditable(TRUE);
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set(POINT{50000, 50000}, POINT{150000, 50000}, 1000, RGB(255, 0, 0));
  Map()->AddColorLine(pLine);
  // With a line selected there is something to copy, so the 0 below comes from the missing side
  // and not from an empty selection.
  pLine->SetSelected(TRUE);
  CFunctionE_CopyFeatureInMap tool;
  const bktest::Bytes before = Stored();
  Prompts().ExpectMessage(IDYES);
  EXPECT_EQ(tool.CopyToOtherLayer(&m_manager), 0);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(MapDrawToolsTest, MirroringKeepsATextsOwnCentreOrUsesTheRegionCentre) {
  Data()->GetIctPara()->rcMapRegion = {0, 0, 200000, 100000};
  IText* pText = GetICreateGraphicObj()->CreateText();
  const POINT at = {30000, 30000};
  pText->Set("NAIL", &at, 5000, 1000, 0, 0, 0, 0, 0);
  Map()->AddStepText(pText);
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set(POINT{10000, 20000}, POINT{40000, 20000}, 1000, RGB(255, 0, 0));
  Map()->AddColorLine(pLine);
  RECT rcBefore = {0, 0, 0, 0};
  pText->GetRect(&rcBefore, nullptr);
  CPtrArray features;
  features.Add(pText);
  features.Add(pLine);
  {
    // The block destroys this tool before the next one is made, so the setting found later cannot
    // come from this object.
    CFunctionE_MirrorFeatureInMap tool;
    tool.m_setting = {1, 0, 0, {0, 0}};
    EXPECT_EQ(tool.MirrorFeatures(&m_manager, features), 2);
  }
  RECT rcAfter = {0, 0, 0, 0};
  pText->GetRect(&rcAfter, nullptr);
  // left + right is twice the centre, which compares the centres without a rounding division.
  EXPECT_EQ(rcAfter.left + rcAfter.right, rcBefore.left + rcBefore.right);
  POINT begin = {0, 0};
  // The line has no centre of its own to keep: 2 x 100000 - 10000 = 190000.
  EXPECT_EQ(pLine->GetBegin(&begin)->x, 190000);  // about x = 100000
  EXPECT_TRUE(m_pView->m_bModified);
  // The setting changed was stored with the tip parameters and comes back.
  CFunctionE_MirrorFeatureInMap again;
  EXPECT_EQ(again.m_setting.m_bTextRelOwnerCenter, 1);
  HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Wireweave\\TidyStepText");
  ASSERT_NE(hKey, nullptr);
  // Starts at a value that is neither setting, so a load that wrote nothing would show.
  int bOwnCentre = -1;
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "m_bTextRelOwnerCenter", bOwnCentre));
  RegCloseKey(hKey);
  EXPECT_EQ(bOwnCentre, 1);
}

TEST_F(MapDrawToolsTest, TheMirrorDialogTakesASetPointInTheDisplayUnit) {
  CFunctionE_MirrorFeatureInMap tool;
  tool.m_setting = {0, 0, 0, {0, 0}};
  m_pView->GetDraw()->SetMapEditable(TRUE);
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set(POINT{10000, 20000}, POINT{40000, 20000}, 1000, RGB(255, 0, 0));
  Map()->AddColorLine(pLine);
  m_pMouse->Command(AddTool(new CFunctionE_MirrorFeatureInMap));
  m_pView->OnSelectRect();
  Prompts().ExpectDialog(IDD_MIRROR_MAP, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_MIRROR_Y);
                           d.Check(IDC_MIRROR_SET);
                           // Text that is no number is refused and the dialog stays open for the
                           // second try.
                           d.Type(IDC_MIRROR_REL_X, "abc");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_MIRROR_REL_X, "0");
                           d.Type(IDC_MIRROR_REL_Y, "50000");
                           d.Press(IDOK);
                         }));
  // The two clicks span a rectangle around the whole line, which runs from x 10000 to 40000 at y
  // 20000.
  Click(5000, 10000);
  Click(45000, 30000);
  POINT begin = {0, 0};
  pLine->GetBegin(&begin);
  // Mirroring in y leaves x alone.
  EXPECT_EQ(begin.x, 10000);
  // Only a change is checked, because the 50000 typed is read in the display unit and not in board
  // units.
  EXPECT_NE(begin.y, 20000);
  // Kept when confirmed, however the program ends later.
  const CFunctionE_MirrorFeatureInMap confirmed;
  // 1 and 1 match the two boxes ticked in the dialog; both were 0 in the setting given at the
  // start.
  EXPECT_EQ(confirmed.m_setting.m_iMirrorOrient, 1);
  EXPECT_EQ(confirmed.m_setting.m_iRelPointType, 1);
}

}  // namespace
