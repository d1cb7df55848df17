// The sample frame on an X server (Xvfb), captured from the screen: menu bar, toolbar, the
// panes with their captions and the pane toolbar, and the status bar with a progress bar must
// show. The capture runs in a child process of this test binary with the xcb platform.
#include "FrameFixture.h"

#include <WindowGrab.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace sample {
namespace {

using FrameScreenshotChild = FrameFixture;

// Runs only as the child of the test below, on the X server it started.
TEST_F(FrameScreenshotChild, ShowSampleFrameOnScreen) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr)
    GTEST_SKIP() << "runs as the child of FrameScreenshot.RealFrameUnderXvfb";
  CSampleFrame* f = Start();
  ASSERT_NE(f, nullptr);
  f->SetWindowPos(nullptr, 10, 10, 900, 640, SWP_NOZORDER);
  f->m_wndLayer.m_plainEdit.SetWindowText("TOP, BOTTOM");
  f->m_wndStatusBar.SetPaneWidth(1, 100);
  f->m_wndStatusBar.EnablePaneProgressBar(1, 100);
  f->m_wndStatusBar.SetPaneProgress(1, 60);
  f->m_wndStatusBar.SetPaneText(2, "mil");
  f->m_wndStatusBar.SetPaneText(3, "X:1250.000");
  f->SetMessageText("Ready");
  AfxPumpMessagesUntil([] { return false; }, 900);
  ASSERT_TRUE(vx::test::GrabScreenOfWindowToPng(f, out));
}

TEST(FrameScreenshot, RealFrameUnderXvfb) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  const char* keep = std::getenv("VX_SCREENSHOT_KEEP");
  const std::string path = keep != nullptr ? std::string(keep)
                                           : (std::filesystem::temp_directory_path() /
                                              ("vexa-frame-" + std::to_string(getpid()) + ".png")).string();
  std::filesystem::remove(path);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string cmd = "xvfb-run -a -s '-screen 0 1024x768x24' env QT_QPA_PLATFORM=xcb VX_SCREENSHOT_OUT='" + path +
                          "' '" + self + "' --gtest_filter=FrameScreenshotChild.* > '" + path + ".log' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "the child on Xvfb failed; see " << path << ".log";
  const QImage img(QString::fromStdString(path));
  ASSERT_FALSE(img.isNull());
  EXPECT_GE(img.width(), 800);
  EXPECT_GE(img.height(), 500);
  std::set<QRgb> colours;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2)
      colours.insert(img.pixel(x, y) & 0xFFFFFF);
  EXPECT_GE(colours.size(), 12u) << "bars, buttons, captions and text";
  if (keep == nullptr) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
}  // namespace sample
