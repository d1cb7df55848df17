// Tests of what the converters share: the exports and their busy texts, the version object, the
// string table in the three languages, a second start refused while a run waits in its dialog,
// the IC-ground grid's text whole, and the dialogs on a real X server in the three languages.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testing/HangGuard.h>
#include <testing/ChildTest.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>
#include <wirebridge/Function_ConvertGRFixtureToNails.h>
#include <wirebridge/Function_ConvertGRSpnToDrl.h>
#include <wirebridge/Function_ConvertHPFixtureToNails.h>
#include <wirebridge/Function_NormalTestConvert.h>
#include <wirebridge/WirebridgeVer.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ConverterHost.h"
#include "normal/IcGroundDlg.h"
#include "normal/SelectIcDlg.h"
#include "res/WirebridgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The lookup takes no language and follows the thread's locale, so the locale is switched just
// around the call. The text is held in a CString before the old locale is put back, and later
// tests run in the locale they started with.
CString StringIn(LCID nLocale, UINT nId) {
  const LCID nOld = GetThreadLocale();
  SetThreadLocale(nLocale);
  const CString s = WirebridgeString(nId);
  SetThreadLocale(nOld);
  return s;
}

}  // namespace

// Each module is made through the exported function alone and held by one CQvRef, so its count
// must read 1 at that point.
TEST(ConverterFrameTest, ExportsMakeModulesWithTheirBusyTextsAndNoCommandString) {
  const std::pair<IFunctionModule* (*)(), const char*> makers[] = {
      {CreateFunction_GRSpnToDrl, "Convert Genrad SPN to Drl"},
      {CreateFunction_HPFixtureToNails, "Convert HP Fixture to Nail"},
      {CreateFunction_NormalTestConvert, "Normal TestData Converter"},
      {CreateFunction_GRFixtureToNails, "Convert Genrad Fixture to Nail"}};
  for (const auto& [pfnCreate, pszBusy] : makers) {
    CQvRef<IFunctionModule> module(pfnCreate());
    ASSERT_TRUE(module);
    EXPECT_EQ(module->GetRefCount(), 1);
    EXPECT_EQ(module->GetID(), 0u);
    // The text is filled beforehand so that a refusal which empties the string also fails, not
    // only one which fills it.
    CString sText = "untouched";
    EXPECT_FALSE(module->GetCommandStr(sText));
    EXPECT_EQ(sText, "untouched");
    CString sBusy;
    // The cast is unchecked: a maker added to the table must return a module derived from
    // CThreadFunctionModule, or this call is undefined.
    static_cast<CThreadFunctionModule*>(module.Get())->GetDoingDescription(sBusy);
    EXPECT_EQ(sBusy, pszBusy);
  }
}

TEST(ConverterFrameTest, VersionIsTwoHundredThreeOfWirebridge) {
  IVersion* pVersion = CWirebridge_Ver::CreateVersion();
  ASSERT_NE(pVersion, nullptr);
  // The raw pointer owns the reference made at creation. The Release at the end must therefore
  // bring the count to 0, and nothing may use pVersion after it.
  EXPECT_EQ(pVersion->GetRefCount(), 1);
  EXPECT_EQ(pVersion->GetVersion(), 203u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 203u);
  EXPECT_EQ(pVersion->GetName(), "Wirebridge.dll");
  EXPECT_EQ(pVersion->Release(), 0);
}

// The simplified and the traditional "Fail" texts differ in their last character only, so one
// Chinese table standing in for the other is caught here.
TEST(ConverterFrameTest, StringTableHasThreeLanguagesWithTheGridTitlesInEach) {
  EXPECT_EQ(StringIn(vx::kLangEnglish, IDS_WIREBRIDGE_FAIL), "Fail");
  EXPECT_EQ(StringIn(vx::kLangSimplifiedChinese, IDS_WIREBRIDGE_FAIL), "操作失败");
  EXPECT_EQ(StringIn(vx::kLangTraditionalChinese, IDS_WIREBRIDGE_FAIL), "操作失敗");
  EXPECT_EQ(StringIn(vx::kLangTraditionalChinese, IDS_WIREBRIDGE_SPN_TITLE), "Genrad SPN轉鑽孔");
  EXPECT_EQ(StringIn(vx::kLangEnglish, IDS_WIREBRIDGE_COL_GROUND), "Ground pin");
  EXPECT_EQ(StringIn(vx::kLangSimplifiedChinese, IDS_WIREBRIDGE_COL_GROUND), "地脚");
  EXPECT_EQ(StringIn(vx::kLangTraditionalChinese, IDS_WIREBRIDGE_COL_PINS), "腳數");
}

// The second OnCommand is made from inside the dialog's handler, the one moment when the first run
// is certain to be unfinished. Just one dialog is expected, and the handler cancels it so that the
// run can end.
TEST(ConverterFrameTest, SecondStartWhileTheDialogIsOpenIsRefused) {
  wbtest::CConverterHost host;
  CFunction_ConvertGRSpnToDrl module;
  bool bAsked = false;
  // The dialog runs while the worker waits for it: the run is under way.
  Prompts().ExpectDialog(IDD_GR_SPN_TO_DRL, [&](const vx::DialogPrompt&) -> INT_PTR {
    bAsked = true;
    CString sBusy;
    EXPECT_NE(module.IsDoing(sBusy), 0);
    EXPECT_EQ(sBusy, "Convert Genrad SPN to Drl");
    module.OnCommand(&host);  // refused: no second dialog is asked for
    return IDCANCEL;
  });
  module.OnCommand(&host);
  CString sBusy;
  // Both conditions are needed. Being idle alone could also hold before the dialog was asked for,
  // and bAsked alone becomes true while the run is still busy. The time limit keeps a stuck worker
  // from hanging the test.
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return bAsked && module.IsDoing(sBusy) == 0; }, vx::test::kHangGuardMs));
  Prompts().CheckAllUsed();
  // A run cancelled in its dialog must leave the output pane as it was, with no ResetContent call.
  EXPECT_EQ(host.m_output.m_nResets, 0);
}

namespace {

// These names must match the ones passed to ShotPath by the child test and its helpers. Six
// dialogs in three languages make 18 pictures.
const char* const kConverterFrameShots[] = {"spn", "fixture", "convert", "selectic", "icground", "grfixture"};
const char* const kConverterFrameLanguages[] = {"en", "zh", "zh-tw"};

// ICs of short and long names, of few and many pins.
std::vector<TEST_IC_INFO> ShownIcs() {
  // The braces list the four pins 3 to 6 themselves, while the parentheses give a count and a
  // value: 64 pins that are all 7, then 120 that are all 2.
  return {{"U1", "A1", {3, 4, 5, 6}, -1},
          {"U12", "A1", std::vector<int>(64, 7), -1},
          {"CONNECTOR_WITH_A_LONG_NAME", "B2", std::vector<int>(120, 2), -1}};
}

// Opens the IC-ground grid of the ICs with a pin typed, and hands it to look.
void OpenIcGround(const std::function<void(CDialogDriver&)>& look) {
  // The dialog is given the addresses of these elements, so the vector must outlive DoModal and
  // must not grow once the addresses are taken.
  std::vector<TEST_IC_INFO> ics = ShownIcs();
  // The dialog is opened directly here and not by a module's OnThreadCommand, so the resource
  // scope is set by hand and has to last through DoModal.
  CResourceScope scope(WirebridgeResources());
  // The script is queued before DoModal and runs inside it, which is why it may refer to the
  // locals of this function.
  Prompts().ExpectDialog(IDD_IC_GROUND, DriveDialog([&](CDialogDriver& d) {
                           CGridCtrl& grid = d.As<CIcGroundDlg>()->m_Grid;
                           CWnd* pEditor = grid.EditCell(1, 2);
                           if (pEditor != nullptr) {
                             pEditor->SetWindowText("4");
                             pEditor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
                           }
                           // The caller's check runs after the typing and before the cancel, while
                           // the dialog still exists.
                           look(d);
                           d.Press(IDCANCEL);
                         }));
  CIcGroundDlg ground;
  for (TEST_IC_INFO& ic : ics) ground.m_aIcs.push_back(&ic);
  ground.DoModal();
}

}  // namespace

// In each language the IC-ground grid shows every name, pin count and heading whole.
TEST(ConverterFrameTest, IcGroundGridShowsItsTextWholeInEachLanguage) {
  // The locale belongs to the thread and would leak into later tests, so it is saved before the
  // loop and put back after it.
  const LCID nOld = GetThreadLocale();
  for (const LCID nLocale : {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
    SetThreadLocale(nLocale);
    OpenIcGround([nLocale](CDialogDriver& d) {
      EXPECT_EQ(vx::test::ExpectNoCellCut(d.Dialog(), "language " + std::to_string(nLocale)), 1);
    });
  }
  SetThreadLocale(nOld);
}

namespace {

// The three dialogs of the normal test converter, the IC-ground grid with a pin typed.
void ShootIcDialogs(const char* out, const char* pszScript, const char* pszLanguage) {
  // The first dialog is opened by the module's own run, the other two are built directly from the
  // sample ICs. Each script is queued just before its dialog opens and ends with a cancel, so no
  // conversion follows.
  CFunction_NormalTestConvert convert;
  convert.m_nInputType = 1;
  convert.m_bAddIcGroundSteps = TRUE;
  Prompts().ExpectDialog(IDD_NORMAL_TEST_CONVERT, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_NTC_TRI_PATH, "/jobs/board.dat");
                           d.Check(IDC_NTC_MTS);
                           d.Type(IDC_NTC_MTS_PATH, "/jobs/board.BD");
                           vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "convert", pszLanguage),
                                                          pszScript);
                           d.Press(IDCANCEL);
                         }));
  wbtest::CConverterHost host;
  // OnThreadCommand is called directly on this thread, unlike OnCommand in the second-start test,
  // so no message pumping is needed afterwards.
  convert.OnThreadCommand(&host);
  std::vector<TEST_IC_INFO> ics = ShownIcs();
  CResourceScope scope(WirebridgeResources());
  Prompts().ExpectDialog(IDD_SELECT_IC, DriveDialog([&](CDialogDriver& d) {
                           // All entries are cleared first, so the picture shows exactly one
                           // ticked entry, at index 1, among unticked ones.
                           d.Press(IDC_SELECT_IC_ALL_OFF);
                           static_cast<CCheckListBox*>(d.Item(IDC_SELECT_IC_LIST))->SetCheck(1, BST_CHECKED);
                           vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "selectic", pszLanguage),
                                                          pszScript);
                           d.Press(IDCANCEL);
                         }));
  CSelectIcDlg select;
  for (TEST_IC_INFO& ic : ics) select.m_aIcs.push_back(&ic);
  select.DoModal();
  OpenIcGround([&](CDialogDriver& d) {
    vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "icground", pszLanguage), pszScript);
  });
}

// The GenRad fixture dialog with the NAR controls enabled and two output groups unticked.
void ShootGRFixtureDialog(const char* out, const char* pszScript, const char* pszLanguage) {
  // The script types nothing into this dialog: what the picture shows comes from the members set
  // here, so they must be set before OnThreadCommand.
  CFunction_ConvertGRFixtureToNails grFixture;
  grFixture.m_sBotFixturePath = "/jobs/BOARD7.BOT";
  grFixture.m_sOutputPath = "/jobs/nails";
  grFixture.m_bConvertNailByNar = TRUE;
  grFixture.m_sNarPath = "/jobs/BOARD7.NAR";
  grFixture.m_bLED = FALSE;
  grFixture.m_bTestjetHole = FALSE;
  grFixture.m_nNailUnit = 1;
  Prompts().ExpectDialog(IDD_GR_FIXTURE_TO_NAILS, DriveDialog([&](CDialogDriver& d) {
                           vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "grfixture", pszLanguage),
                                                          pszScript);
                           d.Press(IDCANCEL);
                         }));
  wbtest::CConverterHost host;
  grFixture.OnThreadCommand(&host);
}

}  // namespace

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(WirebridgeScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  wbtest::CConverterHost host;
  CFunction_ConvertGRSpnToDrl spn;
  spn.m_sSpnPath = "/jobs/board.spn";
  CFunction_ConvertHPFixtureToNails fixture;
  fixture.m_sFixturePath = "/jobs/board";
  fixture.m_sOutputPath = "/jobs/nails";
  const LCID nOld = GetThreadLocale();
  // The order must follow kConverterFrameLanguages, since one index picks both the locale and the
  // language part of the picture's name.
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    // Both Chinese locales share the script name "zh", while their pictures keep separate names
    // through "zh" and "zh-tw".
    const char* pszScript = i == 0 ? "en" : "zh";
    // Both dialogs are queued before either module runs, in the order of the two runs below. The
    // index i can be captured by reference because both dialogs open within the same pass of the
    // outer loop.
    for (const auto& [nDialog, pszShot] : {std::pair{IDD_GR_SPN_TO_DRL, "spn"}, {IDD_HP_FIXTURE_TO_NAILS, "fixture"}}) {
      // The dialog opens after this loop: the name is copied, not bound to the loop's list.
      Prompts().ExpectDialog(nDialog, DriveDialog([&, pszName = pszShot](CDialogDriver& d) {
                               vx::test::ShowAndShootDialogIn(
                                   d.Dialog(), vx::test::ShotPath(out, pszName, kConverterFrameLanguages[i]),
                                   pszScript);
                               d.Press(IDCANCEL);
                             }));
    }
    spn.OnThreadCommand(&host);
    fixture.OnThreadCommand(&host);
    ShootIcDialogs(out, pszScript, kConverterFrameLanguages[i]);
    ShootGRFixtureDialog(out, pszScript, kConverterFrameLanguages[i]);
  }
  SetThreadLocale(nOld);
}

TEST(WirebridgeScreenshot, DialogsUnderXvfbInThreeLanguages) {
  // Without Xvfb the test is skipped and not failed, so a machine lacking it can still run the
  // rest of the suite.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // The filter must keep matching the suite name given to VX_CHILD_TEST above, or the child run
  // would select no test.
  vx::test::ExpectShotsOnXvfb("WirebridgeScreenshotChild.*", "vexa-wirebridge", kConverterFrameShots,
                              kConverterFrameLanguages);
}
