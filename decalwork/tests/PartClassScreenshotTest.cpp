// "Component class setting" in the three languages: the statistics by class, by name, and the
// dialog enlarged with both lists following its edges; its lists show their text whole, and
// screenshots on Xvfb are checked to show the dialog in its language.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <decalwork/ClassCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ListCtrl.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "ClassBoard.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const char* const kPartClassShots[] = {"byclass", "byname", "resized"};
const char* const kPartClassLanguages[] = {"en", "zh", "zh-tw"};

// Drives the dialog through its views, handing each to shot by its name.
void DriveSetting(CDialogDriver& d, const std::function<void(const char* pszShot)>& shot) {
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

// The board of the dialog: name headers of three classes, components named after them.
void NameParts(CClassBoard& board) {
  board.Headers(3, {"R", "RN"});
  board.Headers(5, {"C"});
  board.Headers(0, {"U", "IC"});
  for (const char* psz : {"R1", "R2", "RN1", "C1", "C2", "C3", "U1", "IC2", "J1"}) board.Named(psz);
  board.Parts()->AssignClassesByName(board.Classes());
}

const LCID kClassLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};

// Opens the dialog on its board in the shots' language i and drives it through its views, handing
// each to look by its name.
void OpenSettingIn(int i, const std::function<void(CDialogDriver&, const char* pszShot)>& look) {
  SetThreadLocale(kClassLocales[i]);
  CClassBoard board;
  NameParts(board);
  CClassHost host(board);
  Prompts().ExpectDialog(IDD_DECALWORK_CLASS_SETTING, DriveDialog([&](CDialogDriver& d) {
                           DriveSetting(d, [&](const char* pszShot) { look(d, pszShot); });
                           d.Press(IDCANCEL);
                         }));
  CFunction_PartClassSetting().OnCommand(&host);
}

// In each language both lists show their text whole in every view: class names, headers and
// counts as wide as their longest text, headings included.
TEST(PartClassSetting, ListsShowTheirTextWholeInEachLanguage) {
  const LCID old = GetThreadLocale();
  for (int i = 0; i < 3; ++i) {
    OpenSettingIn(i, [i](CDialogDriver& d, const char* pszShot) {
      const std::string sWhere = std::string(pszShot) + "-" + kPartClassLanguages[i];
      EXPECT_EQ(vx::test::ExpectNoCellCut(d.Dialog(), sWhere), 2) << sWhere;
    });
  }
  SetThreadLocale(old);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PartClassScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (int i = 0; i < 3; ++i) {
    OpenSettingIn(i, [&](CDialogDriver& d, const char* pszShot) {
      vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, kPartClassLanguages[i]),
                                     i == 0 ? "en" : "zh");
    });
  }
  SetThreadLocale(old);
}

TEST(PartClassScreenshot, DialogUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("PartClassScreenshotChild.*", "decalwork-class-setting", kPartClassShots,
                              kPartClassLanguages);
}

}  // namespace
