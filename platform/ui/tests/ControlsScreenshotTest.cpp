// A real window: the controls dialog (a grid and a property list) shown on Xvfb and captured
// from the screen. The grid's colour cells, its header colour and the property list's colour
// swatch must appear in the picture.
#include "ControlsDialog.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/ResourceScope.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>

using namespace controls;

namespace {

int CountPixels(const QImage& img, COLORREF cr) {
  const QRgb want = qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
  return n;
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ControlsScreenshotChild, ShowControlsDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CResourceScope scope(controls::Resources());
  CControlsDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
  dlg.m_grid.SetFocusCell(2, kColShape);
  dlg.m_grid.SetItemState(3, kColName, GVIS_READONLY);
  dlg.m_grid.SetItemFgColour(3, kColName, RGB(128, 128, 128));
  dlg.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  dlg.ShowWindow(SW_SHOW);
  EXPECT_TRUE(vx::test::WaitUntilShown(&dlg));
  vx::test::ShootDialog(&dlg, out);
  EXPECT_STREQ(vx::test::ShownTitle(&dlg), "Tool editor");
}

TEST(ControlsScreenshot, GridAndPropertyListUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool keep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-controls", keep);
  ASSERT_EQ(vx::test::RunOnXvfb("ControlsScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  const QImage img(QString::fromStdString(path));
  ASSERT_FALSE(img.isNull());
  // A colour cell is about 50 x 20 pixels; the header row spans the grid.
  EXPECT_GT(CountPixels(img, RGB(255, 0, 0)), 400) << "colour cell of row 1";
  EXPECT_GT(CountPixels(img, RGB(0, 160, 0)), 400) << "colour cell of row 2";
  EXPECT_GT(CountPixels(img, RGB(0, 0, 255)), 400) << "colour cell of row 3";
  EXPECT_GT(CountPixels(img, RGB(213, 229, 255)), 2000) << "header cells";
  EXPECT_GT(CountPixels(img, RGB(255, 128, 0)), 100) << "the colour row's swatch";
  if (!keep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
