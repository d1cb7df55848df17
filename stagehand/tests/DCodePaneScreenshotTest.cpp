// The D-code pane's dialogs open from their templates in each of the three languages; on a fresh
// X server the pane is photographed beside the board view (graphic layer, then drill layer) and
// the "Sort Tool" dialog as a person sees them.
#include "DCodePaneFixture.h"

#include <DialogScript.h>
#include <IUnitInfo.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <vector>

#include "res/DCodePaneResources.h"

namespace {

using shtest::DCodePaneTest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

const char* const kDCodePaneShots[] = {"graphic", "drill", "sort"};

std::string ShotPath(const std::string& base, const char* pszShot) {
  return base + "-" + pszShot + ".png";
}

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
  m_pane.Update();
  const auto grab = [&](const char* pszShot) {
    EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
    return vx::test::ShootWindow(&m_frame, ShotPath(out, pszShot));
  };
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
                           vx::test::ShowAndShootDialog(d.Dialog(), ShotPath(out, "sort"));
                           EXPECT_STREQ(vx::test::ShownTitle(d.Dialog()), "Sort Tool");
                           d.Press(IDCANCEL);
                         }));
  m_pane.OnSortTool();
}

TEST(DCodePaneScreenshot, PaneUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("dcode-pane", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("DCodePaneScreenshotChild.*", path), 0)
      << "the child on Xvfb failed; see " << path << ".log";
  for (const char* pszShot : kDCodePaneShots) {
    const std::string shot = ShotPath(path, pszShot);
    ASSERT_TRUE(std::filesystem::exists(shot)) << shot;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u) << shot;
    if (!bKeep) std::filesystem::remove(shot);
  }
  if (!bKeep) std::filesystem::remove(path + ".log");
}

}  // namespace
