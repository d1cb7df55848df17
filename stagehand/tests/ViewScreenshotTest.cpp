// The board view on an X server (Xvfb), captured from the screen: a small board of pads and
// tracks on the dark background with the origin marker; and the message a damaged display
// settings file gives when the view reads it. The captures run in child processes of this test
// binary with the xcb platform.
#include "ViewFixture.h"

#include <WindowGrab.h>
#include <XvfbRun.h>
#include <corekit/IReg.h>
#include <ui/Dialog.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A test view of that name in a frame on the screen, made the manager's graphic window.
shtest::CTestView* OpenView(CSystemManager& manager, CWnd& frame, const char* pName) {
  if (!frame.CreateEx(0, nullptr, "Board view", WS_POPUP | WS_VISIBLE, CRect(10, 10, 650, 490), nullptr, 0))
    return nullptr;
  auto* pView = new shtest::CTestView(&manager);
  pView->m_sViewName = pName;
  manager.SetGraphicWnd(pView);
  if (!pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 1)) return nullptr;
  return pView;
}

// Runs only as the child of the test below, on the X server it started.
TEST(ViewScreenshotChild, ShowBoardOnScreen) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr) GTEST_SKIP() << "runs as the child of ViewScreenshot.BoardUnderXvfb";
  CSystemManager manager(GetICreateGraphicObj());
  shtest::BuildSmallBoard(manager.GetGraphicData());
  CWnd frame;
  shtest::CTestView* pView = OpenView(manager, frame, "ViewScreenshot");
  ASSERT_NE(pView, nullptr);
  pView->ZoomHome();
  AfxPumpMessagesUntil([] { return false; }, 900);
  ASSERT_TRUE(vx::test::GrabScreenOfWindowToPng(&frame, out));
  manager.SetGraphicWnd(nullptr);
  pView->DestroyWindow();
  std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" /
                          "ViewScreenshot_Draws");
}

// Runs only as the child of the test below: the real message box, over a view whose display
// settings file ends early in its second block.
TEST(ViewMessageScreenshotChild, DamagedSettingsOnScreen) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr) GTEST_SKIP() << "runs as the child of ViewMessageScreenshot.DamagedSettingsUnderXvfb";
  AfxInstallQtPrompts();
  CSystemManager manager(GetICreateGraphicObj());
  CWnd frame;
  shtest::CTestView* pView = OpenView(manager, frame, "ViewMessageScreenshot");
  ASSERT_NE(pView, nullptr);
  HKEY hKey = IReg::GetRegStoreKey(pView->GetKeyPath());
  ASSERT_NE(hKey, nullptr);
  pView->SaveEnvionment(hKey);
  const std::filesystem::path file =
      std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" / "ViewMessageScreenshot_Draws";
  std::filesystem::resize_file(file, std::filesystem::file_size(file) * 2 / 3);
  BOOL bGrabbed = FALSE;
  vx::test::GrabNextModalToPng(out, 700, &bGrabbed);
  pView->LoadEnvionment(hKey);
  EXPECT_TRUE(bGrabbed);
  RegCloseKey(hKey);
  manager.SetGraphicWnd(nullptr);
  pView->DestroyWindow();
  std::filesystem::remove(file);
}

TEST(ViewMessageScreenshot, DamagedSettingsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ViewMessageScreenshotChild.*", "vexa-view-message");
}

TEST(ViewScreenshot, BoardUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ViewScreenshotChild.*", "vexa-view");
}

}  // namespace
