// Screenshots of the two messages of the study, in English, simplified and traditional Chinese,
// taken on a fresh X server as the real message boxes: a PLCC without its first pin, and pads
// that are not the package at the angle.
#include <BoxGrabber.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <decalwork/PackagePatternMatcher.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/Dialog.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PadBoard.h"

using namespace decaltest;

namespace {

const char* const kStudyBoxShots[] = {"firstpin", "angle"};
const char* const kStudyBoxLanguages[] = {"en", "zh-CN", "zh-TW"};

// A PLCC study whose first pin is picked at p (or not at all).
BOOL StudyPlcc(const POINT* pFirstPin) {
  CPadBoard board;
  CPoints pads;
  for (int i = -1; i <= 1; ++i) {
    for (const POINT& pt :
         {POINT{i * 2000, -6000}, POINT{6000, i * 2000}, POINT{i * 2000, 6000}, POINT{-6000, i * 2000}})
      pads.push_back(pt);
  }
  board.Add(pads);
  CArray<int, int> numbers;
  CStringArray names;
  return PackagePatternMatcher(500).StudyPads(&board.Pads(), &numbers, &names, 0, PACKAGE_PLCC, nullptr, pFirstPin, 0,
                                              TRUE, TRUE, 0, board.DCodes(), FALSE, FALSE);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(StudyBoxScreenshotChild, BoxesOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  vx::IPromptService* pScript = vx::SetPromptService(nullptr);
  AfxInstallQtPrompts();
  const LCID old = GetThreadLocale();
  vx::test::CBoxGrabber grabber;
  const POINT bottomLeft = {-2000, -6000};
  for (const char* pszLanguage : kStudyBoxLanguages) {
    SetThreadLocale(vx::test::LanguageOf(pszLanguage));
    grabber.Next(vx::test::ShotPath(out, "firstpin", pszLanguage));
    EXPECT_FALSE(StudyPlcc(nullptr));
    grabber.Next(vx::test::ShotPath(out, "angle", pszLanguage));
    EXPECT_FALSE(StudyPlcc(&bottomLeft));
  }
  SetThreadLocale(old);
  vx::SetPromptService(pScript);
  ASSERT_EQ(grabber.Texts().size(), 6u);
  EXPECT_EQ(grabber.Texts()[0], "Plcc initial pin has not been set!");
  EXPECT_EQ(grabber.Texts()[1], "Angle or type error!");
  for (size_t i = 2; i < grabber.Texts().size(); ++i) EXPECT_TRUE(vx::test::HasChineseText(grabber.Texts()[i].c_str()));
  EXPECT_NE(grabber.Texts()[2], grabber.Texts()[4]) << "simplified and traditional texts differ";
  EXPECT_NE(grabber.Texts()[3], grabber.Texts()[5]);
}

TEST(StudyBoxScreenshot, MessagesUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("StudyBoxScreenshotChild.*", "decalwork-study-boxes", kStudyBoxShots, kStudyBoxLanguages);
}

}  // namespace
