// Tests of what the converters share: the exports and their busy texts, the version object, the
// string table in the three languages, a second start refused while a run waits in its dialog,
// and both dialogs on a real X server in the three languages.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testing/ChildTest.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>
#include <wirebridge/Function_ConvertGRSpnToDrl.h>
#include <wirebridge/Function_ConvertHPFixtureToNails.h>
#include <wirebridge/WirebridgeVer.h>

#include <cstdlib>

#include "ConverterHost.h"
#include "res/WirebridgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

CString StringIn(LCID nLocale, UINT nId) {
  const LCID nOld = GetThreadLocale();
  SetThreadLocale(nLocale);
  const CString s = WirebridgeString(nId);
  SetThreadLocale(nOld);
  return s;
}

}  // namespace

TEST(ConverterFrameTest, ExportsMakeModulesWithTheirBusyTextsAndNoCommandString) {
  const std::pair<IFunctionModule* (*)(), const char*> makers[] = {
      {CreateFunction_GRSpnToDrl, "Convert Genrad SPN to Drl"},
      {CreateFunction_HPFixtureToNails, "Convert HP Fixture to Nail"}};
  for (const auto& [pfnCreate, pszBusy] : makers) {
    CQvRef<IFunctionModule> module(pfnCreate());
    ASSERT_TRUE(module);
    EXPECT_EQ(module->GetRefCount(), 1);
    EXPECT_EQ(module->GetID(), 0u);
    CString sText = "untouched";
    EXPECT_FALSE(module->GetCommandStr(sText));
    EXPECT_EQ(sText, "untouched");
    CString sBusy;
    static_cast<CThreadFunctionModule*>(module.Get())->GetDoingDescription(sBusy);
    EXPECT_EQ(sBusy, pszBusy);
  }
}

TEST(ConverterFrameTest, VersionIsTwoHundredThreeOfWirebridge) {
  IVersion* pVersion = CWirebridge_Ver::CreateVersion();
  ASSERT_NE(pVersion, nullptr);
  EXPECT_EQ(pVersion->GetRefCount(), 1);
  EXPECT_EQ(pVersion->GetVersion(), 203u);
  EXPECT_EQ(pVersion->GetCompatibleVersion(), 203u);
  EXPECT_EQ(pVersion->GetName(), "Wirebridge.dll");
  EXPECT_EQ(pVersion->Release(), 0);
}

TEST(ConverterFrameTest, StringTableHasThreeLanguagesAndTheGridTitlesInSimplifiedChineseOnly) {
  EXPECT_EQ(StringIn(vx::kLangEnglish, IDS_WIREBRIDGE_FAIL), "Fail");
  EXPECT_EQ(StringIn(vx::kLangSimplifiedChinese, IDS_WIREBRIDGE_FAIL), "操作失败");
  EXPECT_EQ(StringIn(vx::kLangTraditionalChinese, IDS_WIREBRIDGE_FAIL), "操作失敗");
  EXPECT_EQ(StringIn(vx::kLangTraditionalChinese, IDS_WIREBRIDGE_SPN_TITLE), "Genrad SPN轉鑽孔");
  for (const UINT nId : {IDS_WIREBRIDGE_COL_NAME, IDS_WIREBRIDGE_COL_PINS, IDS_WIREBRIDGE_COL_GROUND}) {
    EXPECT_EQ(StringIn(vx::kLangEnglish, nId), "") << nId;
    EXPECT_EQ(StringIn(vx::kLangTraditionalChinese, nId), "") << nId;
  }
  EXPECT_EQ(StringIn(vx::kLangSimplifiedChinese, IDS_WIREBRIDGE_COL_GROUND), "地脚");
}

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
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return bAsked && module.IsDoing(sBusy) == 0; }, 10000));
  Prompts().CheckAllUsed();
  EXPECT_EQ(host.m_output.m_nResets, 0);
}

namespace {

const char* const kShots[] = {"spn", "fixture"};
const char* const kLanguages[] = {"en", "zh", "zh-tw"};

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
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszScript = i == 0 ? "en" : "zh";
    for (const auto& [nDialog, pszShot] : {std::pair{IDD_GR_SPN_TO_DRL, "spn"}, {IDD_HP_FIXTURE_TO_NAILS, "fixture"}}) {
      Prompts().ExpectDialog(nDialog, DriveDialog([&](CDialogDriver& d) {
                               vx::test::ShowAndShootDialogIn(
                                   d.Dialog(), vx::test::ShotPath(out, pszShot, kLanguages[i]), pszScript);
                               d.Press(IDCANCEL);
                             }));
    }
    spn.OnThreadCommand(&host);
    fixture.OnThreadCommand(&host);
  }
  SetThreadLocale(nOld);
}

TEST(WirebridgeScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("WirebridgeScreenshotChild.*", "vexa-wirebridge", kShots, kLanguages);
}
