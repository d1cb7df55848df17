// The sample frame on an X server (Xvfb), captured from the screen: menu bar, toolbar, the
// panes with their captions and the pane toolbar, and the status bar with a progress bar must
// show. The capture runs in a child process of this test binary with the xcb platform. A program
// whose connection to the X server is closed by another client ends at once, its windows never
// torn down against the dead connection.
#include "FrameFixture.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <testing/HangGuard.h>

#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>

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

// Runs only as the child of the test below: the application object is a static one, as a
// program's is, and its frame is shown when another client closes the program's connection. Qt
// ends the process once it sees the connection gone.
VX_CHILD_TEST(FrameDisplayLostChild, ConnectionClosedByAnotherClient, vx::test::kScreenshotOutVar) {
  static CResourceScope s_scope{FrameResources()};
  static CSampleApp s_app;
  s_app.Init();
  CCommandLineInfo info;
  ASSERT_TRUE(s_app.ProcessShellCommand(info));
  CSampleFrame* f = s_app.Frame();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(vx::test::WaitUntilShown(f));
  ASSERT_TRUE(vx::test::KillClientOfWindow(reinterpret_cast<QWidget*>(f->m_hWnd)->winId()));
  AfxPumpMessagesUntil([] { return false; }, vx::test::kHangGuardMs);
  ADD_FAILURE() << "the program went on without its display";
}

TEST(FrameScreenshot, LostDisplayEndsTheProgram) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the window system is not there";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-frame-lost", bKeep);
  const int nStatus = vx::test::RunOnXvfb("FrameDisplayLostChild.*", path);
  const std::string sLog = vx::test::XvfbLog(path);
  ASSERT_TRUE(WIFEXITED(nStatus)) << sLog;
  EXPECT_EQ(WEXITSTATUS(nStatus), 1) << sLog;
  EXPECT_NE(sLog.find("The X11 connection broke"), std::string::npos) << sLog;
  for (const char* pszReport : {"Sanitizer", "runtime error", "malloc", "corrupt", "Failure"})
    EXPECT_EQ(sLog.find(pszReport), std::string::npos) << pszReport << " in:\n" << sLog;
  if (!bKeep) std::remove((path + ".log").c_str());
}

}  // namespace
}  // namespace sample
