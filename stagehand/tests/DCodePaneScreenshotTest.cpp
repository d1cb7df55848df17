// The D-code pane's dialogs open from their templates in each of the three languages, and the
// pane's list and the tool grids show their text whole in each; on a fresh X server the pane is
// photographed beside the board view (graphic layer, then drill layer), and the "Sort Tool" and
// tool editor dialogs, as a person sees them in each language.
#include "DCodePaneFixture.h"

#include <DialogScript.h>
#include <IUnitInfo.h>
#include <ShotCheck.h>
#include <ShotLanguage.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "res/DCodePaneResources.h"

namespace {

using shtest::DCodePaneTest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

const char* const kDCodePaneShots[] = {"graphic", "drill", "sort", "editor"};
const char* const kDCodePaneLanguages[] = {"en", "zh", "tw"};

// Answers a dialog with its caption, then cancels it.
vx::test::CPromptScript::DialogAnswer Caption(std::vector<std::string>& captions) {
  return DriveDialog([&captions](CDialogDriver& d) {
    CString s;
    d.Dialog()->GetWindowText(s);
    captions.emplace_back(s.GetString());
    d.Press(IDCANCEL);
  });
}

TEST_F(DCodePaneTest, ToolDialogsOpenInEachLanguage) {
  MakeCurrent(m_pDrill);
  const LCID old = GetThreadLocale();
  std::vector<std::string> captions;
  for (LANGID lang : {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
    SetThreadLocale(lang);
    Prompts().ExpectDialog(IDD_TOOL_SORT, Caption(captions));
    m_pane.OnSortTool();
    Prompts().ExpectDialog(IDD_NEW_TOOL, Caption(captions));
    m_pane.OnNewDt();
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, Caption(captions));
    m_pane.OnEditDt();
  }
  SetThreadLocale(old);
  ASSERT_EQ(9u, captions.size());
  EXPECT_EQ((std::vector<std::string>{"Sort Tool", "New Tool", "Tool editor"}),
            std::vector<std::string>(captions.begin(), captions.begin() + 3));
  for (size_t i = 3; i < 9; ++i) EXPECT_NE(captions[i % 3], captions[i]) << "translated";
}

// In each language the pane's list for each kind of layer, and the grids of "Sort Tool" and of the
// tool editor for drill and mill tools, show their headings, shapes, sizes and values whole.
TEST_F(DCodePaneTest, ListAndToolGridsShowTheirTextWholeInEachLanguage) {
  const LCID old = GetThreadLocale();
  for (LANGID lang : {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
    SetThreadLocale(lang);
    const std::string sLanguage = ", language " + std::to_string(lang);
    const auto look = [sLanguage](const char* pszWhat) {
      return DriveDialog([=](CDialogDriver& d) {
        EXPECT_EQ(vx::test::ExpectNoCellCut(d.Dialog(), pszWhat + sLanguage), 1) << pszWhat << sLanguage;
        d.Press(IDCANCEL);
      });
    };
    MakeCurrent(m_pGraphic);
    EXPECT_EQ(vx::test::ExpectNoCellCut(&m_pane, "D-codes" + sLanguage), 1);
    MakeCurrent(m_pDrill);
    EXPECT_EQ(vx::test::ExpectNoCellCut(&m_pane, "drill tools" + sLanguage), 1);
    Prompts().ExpectDialog(IDD_TOOL_SORT, look("sort"));
    m_pane.OnSortTool();
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, look("drill tool editor"));
    m_pane.OnEditDt();
    MakeCurrent(m_pMill);
    EXPECT_EQ(vx::test::ExpectNoCellCut(&m_pane, "mill tools" + sLanguage), 1);
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, look("mill tool editor"));
    m_pane.OnEditDt();
  }
  SetThreadLocale(old);
}

// Runs only as the child of the test below, on the X server it started.
class DCodePaneScreenshotChild : public DCodePaneTest {};

VX_CHILD_TEST_F(DCodePaneScreenshotChild, ShowPaneOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
  m_pGraphic->SetPadColor(RGB(220, 40, 40));
  m_pGraphic->SetLineColor(RGB(230, 200, 40));
  m_pGraphic->SetPadsVisible(TRUE);
  m_pGraphic->SetLinesVisible(TRUE);
  m_pDrill->SetVisible(TRUE);
  m_pView->ZoomHome();
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kDCodePaneLanguages) {
    SetThreadLocale(vx::test::LocaleOf(pszLanguage));
    const auto grab = [&](const char* pszShot) {
      EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
      return vx::test::ShootWindow(&m_frame, vx::test::ShotPath(out, pszShot, pszLanguage));
    };
    const auto shoot = [&](const char* pszShot) {
      return DriveDialog([=](CDialogDriver& d) {
        vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, pszLanguage),
                                       vx::test::CaptionLanguage(pszLanguage));
        d.Press(IDCANCEL);
      });
    };
    MakeCurrent(m_pGraphic);
    const CRect view = vx::test::AreaInShot(&m_frame, m_pView);
    const CRect pane = vx::test::AreaInShot(&m_frame, &m_pane);
    // The pads in red and the line in yellow on the view's background.
    vx::test::ExpectBoardIn(grab("graphic"), view, RGB(0, 0, 94), {RGB(255, 0, 0), RGB(230, 200, 40)}, 2000);
    MakeCurrent(m_pDrill);
    // The drill layer's tools in their colours' cells.
    const vx::test::CShot drill = grab("drill");
    EXPECT_GT(drill.Count(RGB(40, 200, 100), pane), 300);
    EXPECT_GT(drill.Count(RGB(80, 200, 100), pane), 300);
    Prompts().ExpectDialog(IDD_TOOL_SORT, DriveDialog([&](CDialogDriver& d) {
                             d.Press(IDC_SORT_BY_SIZE);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "sort", pszLanguage),
                                                            vx::test::CaptionLanguage(pszLanguage));
                             if (std::string(pszLanguage) == "en") {
                               EXPECT_STREQ(vx::test::ShownTitle(d.Dialog()), "Sort Tool");
                             }
                             d.Press(IDCANCEL);
                           }));
    m_pane.OnSortTool();
    Prompts().ExpectDialog(IDD_TOOL_EDITOR, shoot("editor"));
    m_pane.OnEditDt();
  }
  SetThreadLocale(old);
}

TEST(DCodePaneScreenshot, PaneUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("DCodePaneScreenshotChild.*", "dcode-pane", kDCodePaneShots, kDCodePaneLanguages);
}

}  // namespace
