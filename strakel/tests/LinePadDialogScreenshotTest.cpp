// The "Auto convert line-pad" dialog as a person sees it, on an X server (Xvfb), grabbed into a
// PNG file to look at.
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <stagehand/UnitInfo.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "linepad/AutoConvertLinePadDlg.h"
#include "res/StrakelResource.h"

namespace {

// Takes the picture in two stages. The second test starts the first by its name on an Xvfb display
// and judges it by its exit code and by the file it leaves; the first reads the output path from
// the environment, builds a board of three named layers and shows the dialog over it in mils.
VX_CHILD_TEST(LinePadDialogShotChild, AutoConvertLinePad, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CResourceScope scope(StrakelResources());
  nettest::CNetTestHost host;
  nettest::CNetBoard board(host.m_pData);
  board.AddGraphic(LAYER_TYPE_TOP, "Top copper");
  board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom copper");
  // Declared before the dialog, which holds a bare pointer to it, so it is destroyed after the
  // dialog.
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MIL);
  CAutoConvertLinePadDlg dlg;
  dlg.m_pLayerList = host.m_pData->GetLayerList();
  dlg.m_pUnitInfo = &unit;
  dlg.m_dDeflate = 5;
  ASSERT_TRUE(dlg.Create(IDD_AUTO_CONVERT_LINE_PAD, nullptr));
  vx::test::ShowAndShootDialogIn(&dlg, out, "en");
  dlg.DestroyWindow();
}

TEST(LinePadDialogShot, AutoConvertLinePadUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-auto-convert-line-pad", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("LinePadDialogShotChild.AutoConvertLinePad", path), 0) << vx::test::ChildFailed(path);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 500u);
  // An ASSERT above returns early, so a run that fails there keeps whatever picture and log it
  // wrote.
  if (!bKeep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
