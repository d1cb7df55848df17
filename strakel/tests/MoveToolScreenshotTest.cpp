// The offset tool on an X server (Xvfb), captured from the screen: the Move dialog at the view's
// lower-left corner and the rubber rectangle of a picked-up selection turned a quarter, and the
// Rotate feature and Copy/Cut to layer dialogs in English and Chinese. The captures run in a
// child process with the xcb platform.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_OffsetFeature.h>
#include <strakel/FunctionE_StepRepeat.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "move/CopyToLayerDlg.h"
#include "move/RotateFeatureDlg.h"
#include "res/StrakelResource.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// The child run builds its file names from these words and the parent looks for the same ones, so
// a dialog added on one side must be added on the other.
const char* const kMoveToolDialogShots[] = {"rotate", "copy"};
const char* const kMoveToolLanguages[] = {"en", "zh"};

using vx::test::ShotPath;

// Builds the answer for one dialog: shoot it in the given language, then cancel so that DoModal
// returns. The path is captured by value because the script runs after this function has returned.
vx::test::CPromptScript::DialogAnswer GrabMoveDialog(const std::string& path, const char* pszLanguage) {
  return DriveDialog([path, pszLanguage](CDialogDriver& d) {
    vx::test::ShowAndShootDialogIn(d.Dialog(), path, pszLanguage);
    d.Press(IDCANCEL);
  });
}

// Holds the tests meant for the child process. The parent selects them by this name in its filter,
// so renaming the class means changing the filter too.
class MoveToolScreenshotChild : public sktest::ToolTest {};

VX_CHILD_TEST_F(MoveToolScreenshotChild, MoveDialogAndTurnedRubber, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  m_pView->OnSelectRect();
  Layer layer = AddGraphicLayer(12000, TRUE);
  // Five pads in a row, at x from 60000 to 220000; the one added after the loop makes six and
  // gives the selection its height.
  for (LONG x = 60000; x <= 220000; x += 40000) AddPad(layer, x, 170000);
  AddPad(layer, 60000, 220000);
  m_pMouse->Command(AddTool(new CFunctionE_OffsetFeature));
  MoveToBoard(30000, 140000).LeftClick();
  MoveToBoard(250000, 250000).LeftClick();
  // With the six pads selected by the rectangle, the right click picks them up, and this point
  // becomes the centre of the turn.
  MoveToBoard(140000, 190000).RightClick();
  // Return turns the picked-up selection a quarter; the move that follows carries the band to the
  // right, clear of the pads.
  m_pMouse->Char('\r');
  MoveToBoard(310000, 150000);
  EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
  const vx::test::CShot shot = vx::test::ShootWindow(&m_frame, out);
  // The six chosen pads in white; the rubber band of the selection, turned a quarter, stands
  // upright (drawn inverted on the background) right of them.
  const CRect view = vx::test::AreaInShot(&m_frame, m_pView);
  vx::test::ExpectBoardIn(shot, view, RGB(0, 0, 94), {RGB(255, 255, 255)}, 700);
  // The band's colour is the background inverted: 255 - 0, 255 - 0 and 255 - 94 give (255, 255,
  // 161). The search covers the right half of the view.
  const CRect band = shot.Bounds(RGB(255, 255, 161), CRect(view.CenterPoint().x, view.top, view.right, view.bottom));
  // The pads span about 172000 by 62000 units, so the turned band is some 2.8 times as high as
  // wide. Unturned it would be wider than high and fail clearly.
  EXPECT_GT(band.Height(), 2 * band.Width()) << "the band is not turned";
}

VX_CHILD_TEST_F(MoveToolScreenshotChild, StepBandOverPlacedUnits, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  Layer layer = AddGraphicLayer(8000, TRUE);
  layer.pLayer->SetLayerType(LAYER_TYPE_TOP);
  for (LONG x = 20000; x <= 100000; x += 20000) AddPad(layer, x, 200000);
  AddPad(layer, 20000, 260000);
  AddPad(layer, 100000, 260000);
  m_pMouse->Command(AddTool(new CFunctionE_StepRepeat));
  // Three clicks, each 125000 further right than the last, lay down the steps; the move after them
  // is not clicked, so the tool is still active when the shot is taken.
  MoveToBoard(20000, 200000).LeftClick();
  MoveToBoard(145000, 200000).LeftClick();
  MoveToBoard(270000, 200000).LeftClick();
  MoveToBoard(150000, 110000);
  EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
  // The band shot gets its own name beside the main path, and the parent test must ask for it with
  // the same two words.
  const vx::test::CShot shot = vx::test::ShootWindow(&m_frame, ShotPath(out, "step", "band"));
  // The seven pads in red; the placed units framed in yellow with their names in red.
  vx::test::ExpectBoardIn(shot, vx::test::AreaInShot(&m_frame, m_pView), RGB(0, 0, 94),
                          {RGB(220, 40, 40), RGB(255, 255, 0), RGB(255, 0, 0)}, 200);
}

VX_CHILD_TEST_F(MoveToolScreenshotChild, RotateAndCopyDialogs, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  for (const char* pszName : {"Top", "Inner1", "Bottom"}) {
    AddGraphicLayer(10000).pLayer->SetName(pszName);
  }
  ILayerList* pList = m_manager.GetGraphicData()->GetLayerList();
  // A layer of another kind stands in the list next to the three graphic ones, while the copy
  // dialog is opened for graphic layers.
  pList->CreateLayer(LAYER_KIND_TEST)->SetName("Top_Test");
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MM);
  // The loop switches the locale of the whole thread, so the old one is kept here and put back
  // after the last language.
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kMoveToolLanguages) {
    SetThreadLocale(CString(pszLanguage) == "en" ? vx::kLangEnglish : vx::kLangSimplifiedChinese);
    CRotateFeatureDlg rotate(&unit);
    rotate.m_fAngle = 45;
    rotate.m_fX = 12.5;
    rotate.m_fY = -3;
    Prompts().ExpectDialog(IDD_ROTATE_FEATURE, GrabMoveDialog(ShotPath(out, "rotate", pszLanguage), pszLanguage));
    rotate.DoModal();
    // Sets the check marks afresh for each language, leaving the first layer as the one checked,
    // so both shots start from the same state.
    for (int i = 0; i < pList->GetLayerCount(); ++i) pList->GetLayer(i)->SetChecked(i == 0);
    CCopyToLayerDlg copy(pList, LAYER_KIND_GRAPHIC);
    Prompts().ExpectDialog(IDD_COPY_TO_LAYER, GrabMoveDialog(ShotPath(out, "copy", pszLanguage), pszLanguage));
    copy.DoModal();
  }
  SetThreadLocale(old);
}

// Runs the child tests on a virtual X server and then checks the files they left. Without Xvfb the
// test is skipped, not failed.
TEST(MoveToolScreenshot, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-move-tool", bKeep);
  // Stops here if the child failed, since the file checks below would just repeat that failure.
  ASSERT_EQ(vx::test::RunOnXvfb("MoveToolScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  const std::string band = ShotPath(path, "step", "band");
  EXPECT_TRUE(std::filesystem::exists(band));
  if (!bKeep) std::filesystem::remove(band);
  for (const char* pszLanguage : kMoveToolLanguages) {
    for (const char* pszShot : kMoveToolDialogShots) {
      const std::string shot = ShotPath(path, pszShot, pszLanguage);
      // A missing file is reported without ending the test, so one run names every shot that was
      // not written.
      EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
      if (!bKeep) std::filesystem::remove(shot);
    }
  }
  // Unless the shots are to be kept, the main picture and the log written beside it are removed
  // last.
  if (!bKeep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
