// The offset tool on an X server (Xvfb), captured from the screen: the Move dialog at the view's
// lower-left corner and the rubber rectangle of a picked-up selection turned a quarter, and the
// Rotate feature and Copy/Cut to layer dialogs in English and Chinese. The captures run in a
// child process with the xcb platform.
#include "ToolFixture.h"

#include <DialogScript.h>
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

const char* const kDialogShots[] = {"rotate", "copy"};
const char* const kLanguages[] = {"en", "zh"};

using vx::test::ShotPath;

vx::test::CPromptScript::DialogAnswer Grab(const std::string& path) {
  return DriveDialog([path](CDialogDriver& d) {
    d.Dialog()->ShowWindow(SW_SHOW);
    AfxPumpMessagesUntil([] { return false; }, 400);
    EXPECT_TRUE(vx::test::GrabScreenOfWindowToPng(d.Dialog(), path.c_str())) << path;
    d.Press(IDCANCEL);
  });
}

class MoveToolScreenshotChild : public sktest::ToolTest {};

TEST_F(MoveToolScreenshotChild, MoveDialogAndTurnedRubber) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr) GTEST_SKIP() << "runs as the child of MoveToolScreenshot.UnderXvfb";
  m_pView->OnSelectRect();
  Layer layer = AddGraphicLayer(12000, TRUE);
  for (LONG x = 60000; x <= 220000; x += 40000) AddPad(layer, x, 170000);
  AddPad(layer, 60000, 220000);
  m_pMouse->Command(AddTool(new CFunctionE_OffsetFeature));
  MoveToBoard(30000, 140000).LeftClick();
  MoveToBoard(250000, 250000).LeftClick();
  MoveToBoard(140000, 190000).RightClick();
  m_pMouse->Char('\r');
  MoveToBoard(310000, 150000);
  AfxPumpMessagesUntil([] { return false; }, 400);
  ASSERT_TRUE(vx::test::GrabScreenOfWindowToPng(&m_frame, out));
}

TEST_F(MoveToolScreenshotChild, StepBandOverPlacedUnits) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr) GTEST_SKIP() << "runs as the child of MoveToolScreenshot.UnderXvfb";
  Layer layer = AddGraphicLayer(8000, TRUE);
  layer.pLayer->SetLayerType(LAYER_TYPE_TOP);
  for (LONG x = 20000; x <= 100000; x += 20000) AddPad(layer, x, 200000);
  AddPad(layer, 20000, 260000);
  AddPad(layer, 100000, 260000);
  m_pMouse->Command(AddTool(new CFunctionE_StepRepeat));
  MoveToBoard(20000, 200000).LeftClick();
  MoveToBoard(145000, 200000).LeftClick();
  MoveToBoard(270000, 200000).LeftClick();
  MoveToBoard(150000, 110000);
  AfxPumpMessagesUntil([] { return false; }, 400);
  ASSERT_TRUE(vx::test::GrabScreenOfWindowToPng(&m_frame, ShotPath(out, "step", "band").c_str()));
}

TEST_F(MoveToolScreenshotChild, RotateAndCopyDialogs) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr) GTEST_SKIP() << "runs as the child of MoveToolScreenshot.UnderXvfb";
  for (const char* pszName : {"Top", "Inner1", "Bottom"}) {
    AddGraphicLayer(10000).pLayer->SetName(pszName);
  }
  ILayerList* pList = m_manager.GetGraphicData()->GetLayerList();
  pList->CreateLayer(LAYER_KIND_TEST)->SetName("Top_Test");
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MM);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kLanguages) {
    SetThreadLocale(CString(pszLanguage) == "en" ? vx::kLangEnglish : vx::kLangSimplifiedChinese);
    CRotateFeatureDlg rotate(&unit);
    rotate.m_fAngle = 45;
    rotate.m_fX = 12.5;
    rotate.m_fY = -3;
    Prompts().ExpectDialog(IDD_ROTATE_FEATURE, Grab(ShotPath(out, "rotate", pszLanguage)));
    rotate.DoModal();
    for (int i = 0; i < pList->GetLayerCount(); ++i) pList->GetLayer(i)->SetChecked(i == 0);
    CCopyToLayerDlg copy(pList, LAYER_KIND_GRAPHIC);
    Prompts().ExpectDialog(IDD_COPY_TO_LAYER, Grab(ShotPath(out, "copy", pszLanguage)));
    copy.DoModal();
  }
  SetThreadLocale(old);
}

TEST(MoveToolScreenshot, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-move-tool", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("MoveToolScreenshotChild.*", path), 0)
      << "the child on Xvfb failed; see " << path << ".log";
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  const std::string band = ShotPath(path, "step", "band");
  EXPECT_TRUE(std::filesystem::exists(band));
  if (!bKeep) std::filesystem::remove(band);
  for (const char* pszLanguage : kLanguages) {
    for (const char* pszShot : kDialogShots) {
      const std::string shot = ShotPath(path, pszShot, pszLanguage);
      EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
      if (!bKeep) std::filesystem::remove(shot);
    }
  }
  if (!bKeep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
