// The board view on an X server (Xvfb), captured from the screen: a small board of pads and
// tracks on the dark background with the origin marker. The capture runs in a child process of
// this test binary with the xcb platform.
#include "ViewFixture.h"

#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/ILine.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Two layers: a row of pads on the top copper and tracks joining them on another layer.
void BuildBoard(IGraphicData* pData) {
  for (int i = 0; i < 5; ++i) {
    shtest::AddPadLayer(pData, POINT{40000 + i * 60000, 60000}, 30000, RGB(220, 40, 40));
    shtest::AddPadLayer(pData, POINT{40000 + i * 60000, 200000}, 30000, RGB(220, 40, 40));
  }
  IPad* pPad = shtest::AddPadLayer(pData, POINT{160000, 130000}, 50000, RGB(40, 200, 40));
  (void)pPad;
  auto* pLayer = static_cast<IPhysicLayer*>(pData->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetVisible(TRUE);
  pLayer->SetLinesVisible(TRUE);
  pLayer->SetLineColor(RGB(230, 200, 40));
  pLayer->GetDCodeManager()->AddCircle(6000, 11, 0);
  ILogicLayer* pLogic = pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  for (int i = 0; i < 5; ++i) {
    pLogic->AddLine()->Set(POINT{40000 + i * 60000, 60000}, POINT{160000, 130000}, 11);
    pLogic->AddLine()->Set(POINT{40000 + i * 60000, 200000}, POINT{160000, 130000}, 11);
  }
}

// Runs only as the child of the test below, on the X server it started.
TEST(ViewScreenshotChild, ShowBoardOnScreen) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr) GTEST_SKIP() << "runs as the child of ViewScreenshot.BoardUnderXvfb";
  CSystemManager manager(GetICreateGraphicObj());
  BuildBoard(manager.GetGraphicData());
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "Board view", WS_POPUP | WS_VISIBLE, CRect(10, 10, 650, 490), nullptr, 0));
  auto* pView = new shtest::CTestView(&manager);
  pView->m_sViewName = "ViewScreenshot";
  manager.SetGraphicWnd(pView);
  ASSERT_TRUE(pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 640, 480), &frame, 1));
  pView->ZoomHome();
  AfxPumpMessagesUntil([] { return false; }, 900);
  ASSERT_TRUE(vx::test::GrabScreenOfWindowToPng(&frame, out));
  manager.SetGraphicWnd(nullptr);
  pView->DestroyWindow();
  std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" /
                          "ViewScreenshot_Draws");
}

TEST(ViewScreenshot, BoardUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-view", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("ViewScreenshotChild.*", path), 0)
      << "the child on Xvfb failed; see " << path << ".log";
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  if (!bKeep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
