// Screenshots of the four study dialogs on Xvfb in the three languages, each checked to show its
// dialog in its language: "Study component", "Change component property", "Custom package" and
// "Component study checking".
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PartTool.h>
#include <decalwork/StudyCommands.h>
#include <decalwork/StudyTools.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdlib>

#include "StudyBoard.h"
#include "res/DecalworkResource.h"
#include "study/CustomSetting.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// A child test opens four dialogs in turn under three thread locales, saves a picture of each and
// cancels it; the parent test starts that child on a virtual X server and has the pictures
// checked. The driver that takes a picture is queued before the call that opens its dialog,
// because that call runs the dialog to its end. These name arrays tell the parent which pictures
// to expect, so they must agree with the names the child passes.
const char* const kStudyDialogShots[] = {"study", "property", "custom", "check"};
const char* const kStudyDialogLanguages[] = {"en", "zh", "zh-tw"};

// The lambda runs later, inside the dialog, so it captures the pointers by value, and the strings
// behind them must still exist then. Cancel closes the dialog without applying anything, which
// leaves U1 unchanged for the next language.
void ShootStudyDialog(UINT nId, const char* out, const char* pszShot, const char* pszLanguage, const char* pszCheck) {
  Prompts().ExpectDialog(nId, DriveDialog([=](CDialogDriver& d) {
                           vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, pszLanguage),
                                                          pszCheck);
                           d.Press(IDCANCEL);
                         }));
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(StudyDialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CStudyBoard board;
  board.m_pTop->SetCurrent(TRUE);
  IPart* pPart = board.Part("U1", board.m_pTop, board.Pads(board.m_pTop, Soic8()));
  pPart->SetKind(PACKAGE_CUSTOM);
  CStudyHost host(board);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    // Both Chinese locales are checked as zh; the picture's own name still tells zh-tw from zh.
    const char* pszCheck = i == 0 ? "en" : "zh";
    CFunctionE_StudyPart picking;
    // The pads lie 30000 units away from U1's, because a pad that is already a pin cannot be
    // picked, and with nothing picked the right button opens no dialog.
    CPtrArray pads = board.Pads(board.m_pTop, Moved(Soic8(), {30000, 0}));
    for (INT_PTR j = 0; j < pads.GetSize(); ++j)
      picking.Pick(&host, static_cast<IFeature*>(pads.GetAt(j)), board.m_pTop);
    ShootStudyDialog(IDD_DECALWORK_STUDY_PART, out, "study", kStudyDialogLanguages[i], pszCheck);
    picking.OnRButtonDown(&host, nullptr, CPoint(0, 0));
    ShootStudyDialog(IDD_DECALWORK_PART_PROPERTY, out, "property", kStudyDialogLanguages[i], pszCheck);
    CPoint pt(BOARD_UNSET, BOARD_UNSET);
    IPartTool::ModifyPart(&host, pPart, pt);
    ShootStudyDialog(IDD_DECALWORK_CUSTOM_PACKAGE, out, "custom", kStudyDialogLanguages[i], pszCheck);
    CustomPackageSetting setting;
    EditCustomSetting(&setting);
    ShootStudyDialog(IDD_DECALWORK_CHECK_STUDY, out, "check", kStudyDialogLanguages[i], pszCheck);
    CFunction_CheckPartStudy().OnCommand(&host);
  }
  // The locale belongs to the thread and would otherwise carry over into later code.
  SetThreadLocale(old);
}

TEST(StudyDialogScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("StudyDialogScreenshotChild.*", "decalwork-study-dialogs", kStudyDialogShots,
                              kStudyDialogLanguages);
}

}  // namespace
