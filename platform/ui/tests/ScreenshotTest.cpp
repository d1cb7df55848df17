// A real window: the sample dialog shown on an X server (Xvfb) and captured from the screen;
// the picture must show the controls. The capture runs in a child process of this test binary
// with the xcb platform; the parent checks the picture's pixel statistics. The window grab of
// the offscreen platform is checked the same way.
#include "SampleDialog.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/ResourceScope.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

using namespace sample;

namespace {

struct PixelStats {
  int nColours = 0;
  double dDarkShare = 0;   // pixels darker than mid-grey: text, borders, frames
  double dLightShare = 0;  // pixels lighter than light grey: edit fields, list backgrounds
};

PixelStats Measure(const QImage& img) {
  std::set<QRgb> colours;
  long dark = 0, light = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      colours.insert(p & 0xFFFFFF);
      const int grey = qGray(p);
      if (grey < 128) ++dark;
      if (grey > 235) ++light;
    }
  const double n = static_cast<double>(img.width()) * img.height();
  return {static_cast<int>(colours.size()), dark / n, light / n};
}

void ExpectShowsControls(const QImage& img) {
  ASSERT_FALSE(img.isNull());
  EXPECT_GE(img.width(), 400);
  EXPECT_GE(img.height(), 250);
  const PixelStats s = Measure(img);
  EXPECT_GE(s.nColours, 8) << "a dialog with controls has text, frames and fields";
  EXPECT_GT(s.dDarkShare, 0.005);
  EXPECT_LT(s.dDarkShare, 0.5);
  EXPECT_GT(s.dLightShare, 0.05);
}

void FillSample(CSampleDialog& dlg) {
  dlg.SetDlgItemText(IDC_DESC, "Preview of the pad stack\nTop / Bottom");
  dlg.CheckDlgButton(IDC_CHECK, BST_CHECKED);
  dlg.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  dlg.ShowWindow(SW_SHOW);
}

TEST(Screenshot, OffscreenGrabShowsTheControls) {
  CResourceScope scope(sample::Resources());
  CSampleDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  FillSample(dlg);
  AfxPumpMessagesUntil([] { return false; }, 50);
  const std::string path = (std::filesystem::temp_directory_path() / ("vexa-grab-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(vx::test::GrabWindowToPng(&dlg, path.c_str()));
  ExpectShowsControls(QImage(QString::fromStdString(path)));
  std::filesystem::remove(path);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ScreenshotChild, ShowSampleDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CResourceScope scope(sample::Resources());
  CSampleDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  FillSample(dlg);
  dlg.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(vx::test::WaitUntilShown(&dlg));
  vx::test::ShootDialog(&dlg, out);
  EXPECT_STREQ(vx::test::ShownTitle(&dlg), "Sample");
}

TEST(Screenshot, RealWindowUnderXvfb) {
  if (!vx::test::HaveXvfb())
    GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool keep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-screen", keep);
  ASSERT_EQ(vx::test::RunOnXvfb("ScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  const QImage img(QString::fromStdString(path));
  ExpectShowsControls(img);
  if (!keep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
