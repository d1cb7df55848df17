// Screenshots of the test-point rule dialogs and of the testability report, in English,
// simplified and traditional Chinese, taken on a fresh X server.
#include "SelectBoard.h"

#include <DialogScript.h>
#include <RecordingHost.h>
#include <ShotCheck.h>
#include <ShotLanguage.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/TestPtReport.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <string>

#include "DefaultSettings.h"
#include "res/FixturedeskResource.h"
#include "testpt/RuleDialogs.h"
#include "testpt/SelectTestPtDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using vx::test::CaptionLanguage;
using vx::test::LocaleOf;

namespace {

const char* const kTestPtShots[] = {"selecttp", "selectitem", "advanced", "report"};
const char* const kTestPtLanguages[] = {"en", "zh", "tw"};

class CShotHost : public CRecordingHost {
public:
  explicit CShotHost(IGraphicData* pData) : m_pData(pData) { m_pGraphicWnd = &m_wnd; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IGraphicData* m_pData;
  CRecordingGraphicWnd m_wnd;
};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(TestPtScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CSelectBoard board;
  board.Root()->SetNetName(1, "GND");
  board.Root()->SetNetName(2, "VCC");
  CArray<int, int> ground;
  ground.Add(1);
  board.Root()->SetSideArray(FALSE, ground);
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MM);
  CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  FillDefaultRules(rules.Get());
  rules->m_sName = "Default";
  CShotHost host(board.Root());
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kTestPtLanguages) {
    SetThreadLocale(LocaleOf(pszLanguage));
    CSelectTestPtDlg dlg;
    dlg.m_pUnitInfo = &unit;
    dlg.m_pRules = rules.Get();
    dlg.m_pGraphicData = board.Root();
    dlg.m_pCreateObj = GetICreateGraphicObj();
    Prompts().ExpectDialog(
        IDD_SELECT_TEST_PT, DriveDialog([&](CDialogDriver& d) {
          d.Check(IDC_STP_FORCE_PIN);
          vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "selecttp", pszLanguage),
                                         CaptionLanguage(pszLanguage));
          d.As<CSelectTestPtDlg>()->m_ruleList.SelectItem(0);
          Prompts().ExpectDialog(IDD_SELECT_ITEM, DriveDialog([&](CDialogDriver& item) {
                                   vx::test::ShowAndShootDialogIn(item.Dialog(),
                                                                  ShotPath(out, "selectitem", pszLanguage),
                                                                  CaptionLanguage(pszLanguage));
                                   item.Press(IDCANCEL);
                                 }));
          d.As<CSelectTestPtDlg>()->m_ruleList.ClickButton(4);
          Prompts().ExpectDialog(IDD_ADVANCED_OPTION, DriveDialog([&](CDialogDriver& adv) {
                                   vx::test::ShowAndShootDialogIn(adv.Dialog(), ShotPath(out, "advanced", pszLanguage),
                                                                  CaptionLanguage(pszLanguage));
                                   adv.Press(IDCANCEL);
                                 }));
          d.Press(IDC_STP_ADVANCED);
          d.Press(IDCANCEL);
        }));
    dlg.DoModal();
    Prompts().ExpectDialog(IDD_TEST_PT_REPORT, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "report", pszLanguage),
                                                            CaptionLanguage(pszLanguage));
                             d.Press(IDOK);
                           }));
    CFunction_TestPtReport report;
    report.OnCommand(&host);
  }
  SetThreadLocale(old);
}

TEST(TestPtScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("TestPtScreenshotChild.*", "fixturedesk-testpt-dialogs", kTestPtShots, kTestPtLanguages);
}

}  // namespace
