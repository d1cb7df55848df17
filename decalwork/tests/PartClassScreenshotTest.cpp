// Screenshots of "Component class setting" on Xvfb in the three languages, each checked to show
// its dialog in its language: the statistics by class, by name, and the dialog enlarged with both
// lists following its edges.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <decalwork/ClassCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ListCtrl.h>

#include <cstdlib>

#include "ClassBoard.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const char* const kPartClassShots[] = {"byclass", "byname", "resized"};
const char* const kPartClassLanguages[] = {"en", "zh", "zh-tw"};

void ShootSetting(CDialogDriver& d, const char* out, const char* pszLanguage, const char* pszCheck) {
  auto shot = [&](const char* pszShot) {
    return vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, pszLanguage), pszCheck);
  };
  auto* pClasses = static_cast<CListCtrl*>(d.Item(IDC_DECALWORK_CLASS_LIST));
  pClasses->Click(10);
  shot("byclass");
  d.Dialog()->CheckDlgButton(IDC_DECALWORK_CLASS_BY_CLASS, BST_UNCHECKED);
  d.Check(IDC_DECALWORK_CLASS_BY_NAME);
  shot("byname");
  CRect rc;
  d.Dialog()->GetWindowRect(&rc);
  d.Dialog()->MoveWindow(0, 0, rc.Width() + 120, rc.Height() + 60);
  // Both lists reach to 10 pixels from the right edge, the class list also from the bottom.
  CRect rcClient;
  d.Dialog()->GetClientRect(&rcClient);
  for (int nId : {IDC_DECALWORK_CLASS_LIST, IDC_DECALWORK_CLASS_STAT_LIST}) {
    CRect rcList;
    d.Item(nId)->GetWindowRect(&rcList);
    d.Dialog()->ScreenToClient(&rcList);
    EXPECT_EQ(rcList.right, rcClient.right - 10) << nId;
    if (nId == IDC_DECALWORK_CLASS_LIST) {
      EXPECT_EQ(rcList.bottom, rcClient.bottom - 10);
    }
  }
  shot("resized");
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PartClassScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    CClassBoard board;
    board.Headers(3, {"R", "RN"});
    board.Headers(5, {"C"});
    board.Headers(0, {"U", "IC"});
    for (const char* psz : {"R1", "R2", "RN1", "C1", "C2", "C3", "U1", "IC2", "J1"}) board.Named(psz);
    board.Parts()->AssignClassesByName(board.Classes());
    CClassHost host(board);
    const char* pszLanguage = kPartClassLanguages[i];
    const char* pszCheck = i == 0 ? "en" : "zh";
    Prompts().ExpectDialog(IDD_DECALWORK_CLASS_SETTING, DriveDialog([&](CDialogDriver& d) {
                             ShootSetting(d, out, pszLanguage, pszCheck);
                             d.Press(IDCANCEL);
                           }));
    CFunction_PartClassSetting().OnCommand(&host);
  }
  SetThreadLocale(old);
}

TEST(PartClassScreenshot, DialogUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("PartClassScreenshotChild.*", "decalwork-class-setting", kPartClassShots,
                              kPartClassLanguages);
}

}  // namespace
