// The offset tool on an X server (Xvfb), captured from the screen: the Move dialog at the view's
// lower-left corner and the rubber rectangle of a picked-up selection turned a quarter. The
// capture runs in a child process with the xcb platform.
#include "ToolFixture.h"

#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IPad.h>
#include <strakel/FunctionE_OffsetFeature.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <filesystem>

namespace {

class MoveToolScreenshotChild : public sktest::ToolTest {};

TEST_F(MoveToolScreenshotChild, MoveDialogAndTurnedRubber) {
  const char* out = std::getenv("VX_SCREENSHOT_OUT");
  if (out == nullptr) GTEST_SKIP() << "runs as the child of MoveToolScreenshot.UnderXvfb";
  m_pView->OnSelectRect();
  Layer layer = AddGraphicLayer(12000, TRUE);
  for (LONG x = 60000; x <= 220000; x += 40000) AddPad(layer, x, 170000);
  AddPad(layer, 60000, 220000);
  m_pMouse->Command(AddTool(new CFunctionE_OffsetFeature));
  MoveToBoard(30000, 140000).LeftClick();
  MoveToBoard(250000, 250000).LeftClick();
  MoveToBoard(140000, 190000).RightClick();
  m_pMouse->Char('\r');
  MoveToBoard(310000, 150000);
  AfxPumpMessagesUntil([] { return false; }, 400);
  ASSERT_TRUE(vx::test::GrabScreenOfWindowToPng(&m_frame, out));
}

TEST(MoveToolScreenshot, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-move-tool", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("MoveToolScreenshotChild.*", path), 0)
      << "the child on Xvfb failed; see " << path << ".log";
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  if (!bKeep) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".log");
  }
}

}  // namespace
