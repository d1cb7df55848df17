// The sample frame on an X server (Xvfb), captured from the screen: menu bar, toolbar, the
// panes with their captions and the pane toolbar, and the status bar with a progress bar must
// show. The capture runs in a child process of this test binary with the xcb platform.
#include "FrameFixture.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>

#include <cstdlib>

namespace sample {
namespace {

using FrameScreenshotChild = FrameFixture;

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST_F(FrameScreenshotChild, ShowSampleFrameOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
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
  EXPECT_TRUE(vx::test::WaitUntilShown(f));
  const vx::test::CShot shot = vx::test::ShootWindow(f, out);
  // The toolbars' buttons in their bitmaps' colours, each button 12 x 11 pixels.
  const CRect tools = vx::test::AreaInShot(f, &f->m_wndToolBar);
  for (const COLORREF cr : {RGB(220, 180, 40), RGB(40, 90, 200), RGB(200, 40, 40), RGB(40, 160, 60)})
    EXPECT_GE(shot.Count(cr, tools), 120) << std::hex << cr;
  const CRect layer = vx::test::AreaInShot(f, &f->m_wndLayer);
  for (const COLORREF cr : {RGB(120, 40, 160), RGB(151, 151, 151)})
    EXPECT_GE(shot.Count(cr, layer), 120) << std::hex << cr;
  EXPECT_GT(shot.CountDark(vx::test::AreaInShot(f, &f->m_wndStatusBar)), 100) << "the status bar's texts";
}

TEST(FrameScreenshot, RealFrameUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("FrameScreenshotChild.*", "vexa-frame");
}

}  // namespace
}  // namespace sample
