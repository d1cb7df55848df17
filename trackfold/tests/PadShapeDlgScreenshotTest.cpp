// The "Line-pad Convert" dialog as a person sees it over a small selection, on an X server
// (Xvfb), grabbed into a PNG file to look at.
#include "LayerFixture.h"
#include "MilUnit.h"
#include "dialog/PadShapeDlg.h"
#include "res/TrackfoldResource.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/ResourceScope.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

VX_CHILD_TEST(PadShapeDlgShotChild, LinePadConvert, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CResourceScope scope(TrackfoldResources());
  CTestLayer layer;
  CMilUnit unit;
  CPtrArray selection;
  // A thick bar with a thin tab: the preview shows the drawing in white under the red pad.
  selection.Add(layer.Line({0, 0}, {6000, 2000}, layer.Round(1500)));
  selection.Add(layer.Line({6000, 2000}, {6000, 5000}, layer.Round(400)));
  CPadShapeDlg dlg(GetICreateGraphicObj());
  dlg.Bind(&unit, &selection, layer.DCodes());
  ASSERT_TRUE(dlg.Create(IDD_PAD_SHAPE, nullptr));
  const vx::test::CShot shot = vx::test::ShowAndShootDialogIn(&dlg, out, "en");
  // The preview: the red pad over the white drawing (seen through it) on black.
  vx::test::ExpectBoardIn(shot, vx::test::AreaInShot(&dlg, dlg.GetDlgItem(IDC_PAD_PREVIEW)), RGB(0, 0, 0),
                          {RGB(255, 0, 0), RGB(254, 127, 127)}, 2000);
  dlg.DestroyWindow();
}

TEST(PadShapeDlgShot, LinePadConvertUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-line-pad-convert", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("PadShapeDlgShotChild.LinePadConvert", path), 0) << vx::test::ChildFailed(path);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 500u);
  if (!bKeep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
