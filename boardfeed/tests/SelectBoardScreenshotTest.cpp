// The board choice dialog of the Unidat reader on a real X server, in the three languages: a
// file of three boards shows their names in file order, the second (which holds a drawing) chosen
// before the picture.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <ui/ListBox.h>

#include <cstdlib>
#include <string>

#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

const char* const kSelectBoardShots[] = {"boards"};
const char* const kSelectBoardLanguages[] = {"en", "zh", "zh-tw"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(SelectBoardScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kSelectBoardLanguages[i];
    Prompts().ExpectDialog(IDD_SELECT_BOARD, DriveDialog([&](CDialogDriver& d) {
                             d.Choose(IDC_SELECT_BOARD_LIST, "CONTROL");
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "boards", pszLanguage),
                                                            i == 0 ? "en" : "zh");
                             d.Press(IDOK);
                           }));
    bftest::CReaderRun run(
        "%%%INFO\n%%%PCBOARD MAIN\n%%%PCBOARD CONTROL\n%%DRAWINGS\n%GRAFITEM\nC 1,1,1\n%ENDGRAFITEM\n"
        "%%%PCBOARD POWER-SUPPLY\n",
        "three.uni", ImportUnidat, 0);
    EXPECT_TRUE(run.bResult);
  }
  SetThreadLocale(old);
}

TEST(SelectBoardScreenshot, DialogUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("SelectBoardScreenshotChild.*", "vexa-select-board", kSelectBoardShots,
                              kSelectBoardLanguages);
}

}  // namespace
