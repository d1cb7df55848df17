// The sample frame on an X server (Xvfb), captured from the screen: menu bar, toolbar, the
// panes with their captions and the pane toolbar, and the status bar with a progress bar must
// show. The capture runs in a child process of this test binary with the xcb platform. A program
// whose connection to the X server is closed by another client ends at once, its windows never
// torn down against the dead connection, and the settings it could not write yet get their last
// try.
#include "FrameFixture.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Path.h>
#include <base/Registry.h>
#include <testing/HangGuard.h>
#include <testing/LockRace.h>

#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The sample frame of the child's program, shown: the application object is a static one, as a
// program's is. Null when it could not be shown.
CSampleFrame* ShowProgramFrame() {
  static CResourceScope s_scope{FrameResources()};
  static CSampleApp s_app;
  s_app.Init();
  CCommandLineInfo info;
  if (!s_app.ProcessShellCommand(info) || s_app.Frame() == nullptr) return nullptr;
  return vx::test::WaitUntilShown(s_app.Frame()) ? s_app.Frame() : nullptr;
}

// Another client closes the program's connection; Qt ends the process once it sees it gone.
void LoseDisplay(CSampleFrame* f) {
  ASSERT_TRUE(vx::test::KillClientOfWindow(reinterpret_cast<QWidget*>(f->m_hWnd)->winId()));
  AfxPumpMessagesUntil([] { return false; }, vx::test::kHangGuardMs);
  ADD_FAILURE() << "the program went on without its display";
}

// Runs only as the child of the test below.
VX_CHILD_TEST(FrameDisplayLostChild, ConnectionClosedByAnotherClient, vx::test::kScreenshotOutVar) {
  CSampleFrame* f = ShowProgramFrame();
  ASSERT_NE(f, nullptr);
  LoseDisplay(f);
}

// The child's program with its frame shown, a setting changed while another program holds the
// lock of the settings store the test names (its output path's, with ".reg"), that program
// letting go before the display is lost or not.
void LoseDisplayWithAChangeKept(bool bLetGo) {
  ::setenv("VEXA_REGISTRY", (std::string(std::getenv(vx::test::kScreenshotOutVar)) + ".reg").c_str(), 1);
  CSampleFrame* f = ShowProgramFrame();
  ASSERT_NE(f, nullptr);
  vx::test::CStoreHolder holder;
  ASSERT_TRUE(holder.IsHolding());
  HKEY hKey = nullptr;
  RegCreateKey(HKEY_CURRENT_USER, "Software\\Vexa\\Sample", &hKey);
  ASSERT_NE(hKey, nullptr);
  const DWORD nValue = 7;
  ASSERT_EQ(RegSetValueEx(hKey, "nKept", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nValue), sizeof nValue),
            ERROR_SHARING_VIOLATION);
  RegCloseKey(hKey);
  if (bLetGo) holder.LetGo();
  LoseDisplay(f);
}

VX_CHILD_TEST(FrameDisplayLostKeptChild, HolderLetGo, vx::test::kScreenshotOutVar) {
  LoseDisplayWithAChangeKept(true);
}

VX_CHILD_TEST(FrameDisplayLostKeptChild, HolderHolding, vx::test::kScreenshotOutVar) {
  LoseDisplayWithAChangeKept(false);
}

// Runs the child tests of pszFilter on Xvfb with the output path `path`: they end as a program
// whose display is lost, with no report; their log is returned.
std::string EndsAsDisplayLost(const char* pszFilter, const std::string& path, bool bKeep) {
  const int nStatus = vx::test::RunOnXvfb(pszFilter, path);
  const std::string sLog = vx::test::XvfbLog(path);
  EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 1) << "wait status " << nStatus << ":\n" << sLog;
  EXPECT_NE(sLog.find("The X11 connection broke"), std::string::npos) << sLog;
  for (const char* pszReport : {"Sanitizer", "runtime error", "malloc", "corrupt", "Failure"})
    EXPECT_EQ(sLog.find(pszReport), std::string::npos) << pszReport << " in:\n" << sLog;
  if (!bKeep) std::remove((path + ".log").c_str());
  return sLog;
}

TEST(FrameScreenshot, LostDisplayEndsTheProgram) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the window system is not there";
  bool bKeep = false;
  EndsAsDisplayLost("FrameDisplayLostChild.*", vx::test::ScreenshotPath("vexa-frame-lost", bKeep), bKeep);
}

// A setting the store kept while another program held its lock is written when the display is
// lost after that program let go; while it still holds, the loss is said on standard error,
// naming the store.
TEST(FrameScreenshot, LostDisplayWritesOrTellsWhatTheStoreKept) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the window system is not there";
  const struct {
    const char* pszFilter;
    bool bWritten;
  } cases[] = {{"FrameDisplayLostKeptChild.HolderLetGo", true}, {"FrameDisplayLostKeptChild.HolderHolding", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszFilter);
    bool bKeep = false;
    const std::string path = vx::test::ScreenshotPath("vexa-frame-lost-kept", bKeep);
    const std::string sStore = path + ".reg";
    std::filesystem::remove(sStore);
    const std::string sLog = EndsAsDisplayLost(c.pszFilter, path, bKeep);
    std::string sBytes;
    int nErrno = 0;
    const bool bWritten = vx::ReadRegularFile(sStore.c_str(), sBytes, nErrno) &&
                          sBytes.find("\"nKept\"=dword:00000007") != std::string::npos;
    EXPECT_EQ(bWritten, c.bWritten) << sBytes;
    const std::string sLost = sStore + ": registry: the settings changed while it could not be written are lost";
    EXPECT_EQ(sLog.find(sLost) != std::string::npos, !c.bWritten) << sLog;
    for (const char* pszSuffix : {".reg", ".reg.lock"}) std::filesystem::remove(path + pszSuffix);
  }
}

}  // namespace
}  // namespace sample
