// The board view on an X server (Xvfb), captured from the screen: a small board of pads and
// tracks on the dark background with the origin marker; and the message a damaged display
// settings file gives when the view reads it. The captures run in child processes of this test
// binary with the xcb platform.
#include "ViewFixture.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <corekit/ICorekit.h>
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
VX_CHILD_TEST(ViewScreenshotChild, ShowBoardOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CSystemManager manager(GetICreateGraphicObj());
  shtest::BuildSmallBoard(manager.GetGraphicData());
  CWnd frame;
  shtest::CTestView* pView = OpenView(manager, frame, "ViewScreenshot");
  ASSERT_NE(pView, nullptr);
  pView->ZoomHome();
  EXPECT_TRUE(vx::test::WaitUntilShown(&frame));
  const vx::test::CShot shot = vx::test::ShootWindow(&frame, out);
  // Zoomed home, the board fills the view: ten red pads of some 3000 pixels each, the yellow
  // tracks and the green pad in the middle, on the dark blue background.
  vx::test::ExpectBoardIn(shot, vx::test::AreaInShot(&frame, pView), RGB(0, 0, 94),
                          {RGB(220, 40, 40), RGB(230, 200, 40), RGB(40, 200, 40)}, 3000);
  EXPECT_GT(shot.Count(RGB(220, 40, 40)), 25000);
  EXPECT_NE(shot.GetPixel(320, 240), RGB(0, 0, 94)) << "the middle pad in the middle";
  manager.SetGraphicWnd(nullptr);
  pView->DestroyWindow();
  std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" /
                          "ViewScreenshot_Draws");
}

// Runs only as the child of the test below: the real message box, over a view whose display
// settings file ends early in its second block.
VX_CHILD_TEST(ViewMessageScreenshotChild, DamagedSettingsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  AfxInstallQtPrompts();
  CSystemManager manager(GetICreateGraphicObj());
  CWnd frame;
  shtest::CTestView* pView = OpenView(manager, frame, "ViewMessageScreenshot");
  ASSERT_NE(pView, nullptr);
  HKEY hKey = IReg::GetRegStoreKey(pView->GetKeyPath());
  ASSERT_NE(hKey, nullptr);
  // A file is written once a setting changed.
  pView->GetDraw()->SetBackupTpSignSize(33);
  pView->SaveEnvionment(hKey);
  const std::filesystem::path file =
      std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" / "ViewMessageScreenshot_Draws";
  std::filesystem::resize_file(file, std::filesystem::file_size(file) * 2 / 3);
  vx::test::CModalGrab grab;
  vx::test::GrabNextModalToPng(out, &grab);
  pView->LoadEnvionment(hKey);
  ASSERT_TRUE(grab.bGrabbed);
  EXPECT_NE(grab.sText.Find(file.string().c_str()), -1) << grab.sText.GetString();
  EXPECT_NE(grab.sText.Find(", byte "), -1) << grab.sText.GetString();
  const vx::test::CShot shot(out);
  EXPECT_EQ(shot.GetSize(), grab.size);
  EXPECT_GT(shot.CountDark(shot.GetRect()), 200) << "the message's text";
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
