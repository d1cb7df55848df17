// The picking study tool on a board view on Xvfb, captured from the screen: eight free pads of a
// two-row footprint, five of them clicked, drawn white with their pick numbers in black.
#include <MouseScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <corekit/ICorekit.h>
#include <corekit/IZoom.h>
#include <decalwork/StudiedPartMaker.h>
#include <decalwork/StudyTools.h>
#include <gtest/gtest.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UndoWndImpl.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <filesystem>

#include "ShotStudyView.h"

using namespace decaltest;

using decaltest::kWhite;

namespace {

constexpr UINT kToolId = 33001;
constexpr int kPicks = 5;
const char* const kStudyPickShots[] = {"picks"};
const char* const kStudyPickLanguages[] = {"en"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(StudyPickScreenshotChild, NumberedPicks, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  CShotStudyView shot("StudyPickShot");
  CStudyBoard& board = shot.Board();
  const Centres centres = Soic8();
  board.Pads(board.m_pTop, centres, 1600);
  board.m_pTop->SetCurrent(TRUE);

  ASSERT_TRUE(shot.Open({-8000, -6000, 8000, 6000}));
  auto* pTool = new CFunctionE_StudyPart;
  shot.AddTool(pTool, kToolId);
  vx::test::CMouseScript mouse(shot.View());
  shot.View()->OnCommandRange(kToolId);
  EXPECT_TRUE(vx::test::WaitUntilShown(shot.Frame()));
  const vx::test::CShot before = vx::test::ShootWindow(shot.Frame(), vx::test::ShotPath(out, "before", "en"));
  for (int i = 0; i < kPicks; ++i) {
    mouse.MoveTo(shot.PixelOf(centres[i]));
    mouse.LeftClick();
  }
  mouse.MoveTo(shot.PixelOf({0, 5500}));
  EXPECT_TRUE(vx::test::WaitUntilShown(shot.Frame()));
  const vx::test::CShot picks = vx::test::ShootWindow(shot.Frame(), vx::test::ShotPath(out, "picks", "en"));
  std::filesystem::remove(vx::test::ShotPath(out, "before", "en"));
  EXPECT_EQ(pTool->GetPickCount(), kPicks);

  // Each picked pad turns white around a dark number; the pads left unpicked stay as they were.
  const LONG nHalf = 800;
  for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
    RECT rc = {centres[i].x - nHalf / 2, centres[i].y - nHalf / 2, centres[i].x + nHalf / 2, centres[i].y + nHalf / 2};
    shot.View()->GetZoom()->LPtoDP(&rc);
    CRect pixels(rc);
    pixels.NormalizeRect();
    SCOPED_TRACE(i);
    if (i < kPicks) {
      EXPECT_GT(picks.Count(kWhite, pixels), pixels.Width() * pixels.Height() / 3);
      EXPECT_GT(picks.CountDark(pixels), 10) << "the pick number";
    } else {
      EXPECT_EQ(picks.Count(kWhite, pixels), before.Count(kWhite, pixels));
    }
  }
  StudiedPartMaker::ForgetLastStudiedPart();
}

TEST(StudyPickScreenshot, NumberedPicksUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("StudyPickScreenshotChild.*", "decalwork-study-picks", kStudyPickShots,
                              kStudyPickLanguages);
}

}  // namespace
