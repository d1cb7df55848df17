// The test-point rule dialogs and the testability report in English, simplified and traditional
// Chinese: their grids show their text whole, and screenshots are taken on a fresh X server.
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
#include <functional>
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

/// What a test does with each dialog open, named by its shot.
using TestPtLook = std::function<void(CDialogDriver&, const char* pszShot)>;

// A board with ground and power nets, the default rules, a host for the report.
class CShotBoard {
public:
  CShotBoard() {
    m_board.Root()->SetNetName(1, "GND");
    m_board.Root()->SetNetName(2, "VCC");
    CArray<int, int> ground;
    ground.Add(1);
    m_board.Root()->SetSideArray(FALSE, ground);
    m_unit.SetUnit(UNIT_MM);
    FillDefaultRules(m_rules.Get());
    m_rules->m_sName = "Default";
  }

  // Opens the rule dialogs and the report in turn, handing each to look.
  void OpenDialogs(const TestPtLook& look) {
    CSelectTestPtDlg dlg;
    dlg.m_pUnitInfo = &m_unit;
    dlg.m_pRules = m_rules.Get();
    dlg.m_pGraphicData = m_board.Root();
    dlg.m_pCreateObj = GetICreateGraphicObj();
    Prompts().ExpectDialog(IDD_SELECT_TEST_PT, DriveDialog([&](CDialogDriver& d) {
                             d.Check(IDC_STP_FORCE_PIN);
                             look(d, "selecttp");
                             d.As<CSelectTestPtDlg>()->m_ruleList.SelectItem(0);
                             Prompts().ExpectDialog(IDD_SELECT_ITEM, DriveDialog([&](CDialogDriver& item) {
                                                      look(item, "selectitem");
                                                      item.Press(IDCANCEL);
                                                    }));
                             d.As<CSelectTestPtDlg>()->m_ruleList.ClickButton(4);
                             Prompts().ExpectDialog(IDD_ADVANCED_OPTION, DriveDialog([&](CDialogDriver& adv) {
                                                      look(adv, "advanced");
                                                      adv.Press(IDCANCEL);
                                                    }));
                             d.Press(IDC_STP_ADVANCED);
                             d.Press(IDCANCEL);
                           }));
    dlg.DoModal();
    Prompts().ExpectDialog(IDD_TEST_PT_REPORT, DriveDialog([&](CDialogDriver& d) {
                             look(d, "report");
                             d.Press(IDOK);
                           }));
    CFunction_TestPtReport report;
    report.OnCommand(&m_host);
  }

private:
  CSelectBoard m_board;
  CUnitInfo m_unit{nullptr};
  CQvRef<ISelectTestPtRules> m_rules{GetICreateGraphicObj()->CreateRecordList()};
  CShotHost m_host{m_board.Root()};
};

// In each language the net grid of the rules and both tables of the report show their text
// whole: headings, net names and counts as wide as their longest text.
TEST(TestPtDialogs, GridsShowTheirTextWholeInEachLanguage) {
  CShotBoard board;
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kTestPtLanguages) {
    SetThreadLocale(LocaleOf(pszLanguage));
    std::string sShots;
    board.OpenDialogs([&](CDialogDriver& d, const char* pszShot) {
      const int nLooked = vx::test::ExpectNoCellCut(d.Dialog(), std::string(pszShot) + "-" + pszLanguage);
      sShots += std::string(pszShot) + ":" + std::to_string(nLooked) + " ";
    });
    EXPECT_EQ(sShots, "selecttp:1 selectitem:0 advanced:0 report:2 ") << pszLanguage;
  }
  SetThreadLocale(old);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(TestPtScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CShotBoard board;
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kTestPtLanguages) {
    SetThreadLocale(LocaleOf(pszLanguage));
    board.OpenDialogs([&](CDialogDriver& d, const char* pszShot) {
      vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, pszShot, pszLanguage), CaptionLanguage(pszLanguage));
    });
  }
  SetThreadLocale(old);
}

TEST(TestPtScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("TestPtScreenshotChild.*", "fixturedesk-testpt-dialogs", kTestPtShots, kTestPtLanguages);
}

}  // namespace
