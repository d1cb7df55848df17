// The viewer's refusals and the windows mended with them, under Xvfb in the three languages: the
// Normal setting page and its message for a map line width the view cannot draw, the press-bar
// report kept open with the message that names its missing folder (a long path, wrapped), the
// jump window and its message for a number beyond the coordinates a board can have, the find
// sheet with the cursor in its name field, the save dialog of a report with its folder types and
// headings, the window after a second job opened (status bar, and the layer pane wide enough for
// a long name), and the empty window's preview pane. The message boxes and the file dialog are
// the real ones of the platform.
#include <BoxGrabber.h>
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/PromptService.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IVectorFont.h>
#include <strakel/BrowseNet.h>
#include <strakel/NavigateCommands.h>
#include <ui/FileDialog.h>
#include <ui/PropertySheet.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SyntheticBoard.h"
#include "ViewerFixture.h"
#include "ViewerIds.h"
#include "navigate/JumpXYDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

namespace {

namespace fs = std::filesystem;

// Drives one viewer through a fixed run of refusals, dialogs and window states in each language,
// saving a picture at each stop. The Xvfb test at the end launches the child test, which builds
// two board documents and passes them to the shooting method once per language. Scripted prompts
// stay in force throughout and hand chosen message boxes to the platform's real service. One
// grabber collects the text of those boxes across the whole run, so the order of the steps decides
// the indexes checked at the end.
constexpr UINT kSettingCommand = 34048;
constexpr UINT kGoToXyCommand = 34030;
constexpr UINT kPressBarCommand = 33756;
constexpr UINT kPressBarDialog = 5021;
constexpr int kPressBarPath = 14019;
constexpr int kJumpText = 3036;
constexpr int kMapLineWidth = 10175;

// These must match the names passed to ShotPath during the run: ten names in three languages make
// thirty pictures. A new shot needs an entry here as well.
const char* const kRefusalShotNames[] = {"normal",   "normal-box", "pressbar", "pressbar-box", "jump",
                                         "jump-box", "find",       "save",     "second-job",   "empty"};
const char* const kRefusalLanguages[] = {"en", "zh-CN", "zh-TW"};

// Both Chinese languages map to "zh"; the result goes only to the dialog shots, while file names
// keep the full language name.
const char* DialogLanguage(const char* pszLanguage) {
  return std::string(pszLanguage) == "en" ? "en" : "zh";
}

class RefusalScreenshotChild : public vwtest::ViewerFixture {
protected:
  void ShootLanguage(const std::string& out, const char* pszLanguage, const fs::path& doc, const fs::path& second) {
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
    // Used as a scripted answer, this passes the prompt on to the real service, so a real box
    // opens while the script still decides which prompts are expected.
    const auto realBox = [this](const vx::MessagePrompt& m) { return m_pQt->ShowMessage(m); };
    const char* pszDialog = DialogLanguage(pszLanguage);

    // The expectation is queued before the command is sent, because the sheet runs inside
    // SendMessage and the lambda must be ready to drive it.
    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             ASSERT_TRUE(d.As<CPropertySheet>()->SetActivePage(1));
                             CDialogDriver page(d.As<CPropertySheet>()->GetActivePage());
                             // 1e308 still fits a double, so it reads as a number and is refused
                             // for its range, 0 to 1000 mil, rather than its form.
                             page.Type(kMapLineWidth, "1e308");
                             // The grabber is armed before OK is pressed, since Press does not
                             // return until the box it raises has been answered.
                             m_grabber.Next(ShotPath(out, "normal-box", pszLanguage));
                             Prompts().ExpectMessage(realBox);
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended());
                             // Shot after the refusal, so the sheet is seen still open; the cancel
                             // below then ends it.
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "normal", pszLanguage),
                                                            pszDialog);
                             d.Press(IDCANCEL);
                           }));
    Frame()->SendMessage(WM_COMMAND, kSettingCommand);
    Settle();

    const std::string sMissing =
        "/home/shop/jobs/customer-boards-2026/ICT-fixture-revision-C-with-press-bars/no-such-folder/press-bar.txt";
    Prompts().ExpectDialog(kPressBarDialog, DriveDialog([&](CDialogDriver& d) {
                             d.Type(kPressBarPath, sMissing.c_str());
                             m_grabber.Next(ShotPath(out, "pressbar-box", pszLanguage));
                             Prompts().ExpectMessage(realBox);
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended());
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "pressbar", pszLanguage),
                                                            pszDialog);
                             d.Press(IDCANCEL);
                           }));
    Frame()->SendMessage(WM_COMMAND, kPressBarCommand);
    Settle();

    Frame()->SendMessage(WM_COMMAND, kGoToXyCommand);
    Settle();
    // The jump window is not scripted like the others: it stays up after the command returns, so
    // it is fetched from its function module and driven directly.
    auto* pGo = dynamic_cast<CFunction_GoToXY*>(Frame()->FindFunctionModule(kGoToXyCommand));
    ASSERT_NE(pGo, nullptr);
    ASSERT_NE(pGo->GetDialog(), nullptr);
    CDialogDriver jump(pGo->GetDialog());
    jump.Type(kJumpText, "-99999999999999,5");
    m_grabber.Next(ShotPath(out, "jump-box", pszLanguage));
    Prompts().ExpectMessage(realBox);
    jump.Press(IDOK);
    Settle();
    vx::test::ShootWindow(pGo->GetDialog(), ShotPath(out, "jump", pszLanguage));
    // The refused window is still open, so it is hidden before the later steps.
    pGo->GetDialog()->ShowWindow(SW_HIDE);

    Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "find", pszLanguage), pszDialog);
                             d.Press(IDCANCEL);
                           }));
    Frame()->SendMessage(WM_COMMAND, vwtest::ID_FIND);
    Settle();

    {
      // DoModal blocks until the dialog ends, so the grabber has to exist before it is called.
      vx::test::CFileDialogGrab save(ShotPath(out, "save", pszLanguage));
      Prompts().ExpectFileDialog([this](const vx::FilePrompt& p) { return m_pQt->ShowFileDialog(p); });
      CFileDialog dlg(FALSE, "htm", nullptr, OFN_OVERWRITEPROMPT,
                      "Html Files(*.htm)|*.htm;*.html|All files (*.*)|*.*||");
      dlg.m_ofn.lpstrInitialDir = m_sFolders.c_str();
      dlg.DoModal();
      EXPECT_TRUE(save.Grabbed()) << pszLanguage;
    }

    // Fills the status bar from the first job, so the next shot shows what the bar holds once
    // another job has replaced it.
    CFunctionD_BrowseNetFirst::UpdateStatusBar(View(), TheSystemManager().GetGraphicData());
    Settle();
    ASSERT_NE(m_pApp->OpenDocumentFile(second.c_str()), nullptr);
    Settle();
    vx::test::ShootWindow(Frame(), ShotPath(out, "second-job", pszLanguage));

    m_pApp->OnFileNew();
    Settle();
    const vx::test::CShot empty = vx::test::ShootWindow(Frame(), ShotPath(out, "empty", pszLanguage));
    auto* pPreview = dynamic_cast<CWnd*>(TheSystemManager().GetPreviewWnd());
    ASSERT_NE(pPreview, nullptr);
    // Pure red stands for the visible-area mark here, so a single such pixel inside the preview
    // pane fails the check.
    EXPECT_EQ(empty.Count(RGB(255, 0, 0), vx::test::AreaInShot(Frame(), pPreview)), 0)
        << "no visible area without a job";
    Stop();
  }

  // The platform's own prompt service, set by the child test before the first language is shot.
  vx::IPromptService* m_pQt = nullptr;
  vx::test::CBoxGrabber m_grabber;
  // Kept as a member because lpstrInitialDir holds only a pointer, and the text must outlive
  // DoModal.
  std::string m_sFolders;
};

VX_CHILD_TEST_F(RefusalScreenshotChild, RefusalsOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  // The script is taken out, the platform's service installed, and the script put back; the last
  // swap returns the platform's service, which is kept for the real boxes.
  vx::IPromptService* pScript = vx::SetPromptService(nullptr);
  AfxInstallQtPrompts();
  m_pQt = vx::SetPromptService(pScript);
  const fs::path dir = vwtest::TempFolder("refusal-shots");
  // Gives the save dialog a known set of folders to list.
  for (const char* pszFolder : {"boards", "fixtures", "reports"}) fs::create_directories(dir / "jobs" / pszFolder);
  m_sFolders = (dir / "jobs").string();
  const fs::path doc = dir / "synthetic-board.vvw";
  const fs::path second = dir / "second-board.vvw";
  for (const fs::path& path : {doc, second}) {
    ASSERT_TRUE(vwtest::WriteDocument(path, [&](IIctGraphicData* pRoot) {
      pRoot->GetVectorFont()->Load();
      bktest::BuildSyntheticBoard(pRoot);
      // The second job's layer pane widens to a long layer name.
      if (path == second) pRoot->GetLayerList()->GetLayer(0)->SetName("SILKSCREEN_TOP_ASSEMBLY_DRAWING_REV_C");
    }));
  }
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kRefusalLanguages) {
    // Set before the viewer starts, so each run comes up wholly in its language; the caller's
    // locale is restored after the loop.
    SetThreadLocale(vx::test::LanguageOf(pszLanguage));
    ShootLanguage(out, pszLanguage, doc, second);
  }
  SetThreadLocale(old);
  // Three boxes in each of three languages make nine texts, in the order normal, press-bar, jump.
  // Box b of language k is at 3k + b, so 0 and 2 are the English normal and jump messages.
  ASSERT_EQ(m_grabber.Texts().size(), 9u);
  EXPECT_EQ(m_grabber.Texts()[0], "Please enter a number between 0 and 1000 mil.");
  // The limits are those of a 32-bit integer at 100 units per mil: 2147483647 / 100 = 21474836.47.
  // Only the first number typed, the one out of range, is named.
  EXPECT_EQ(m_grabber.Texts()[2],
            "-99999999999999 is beyond the coordinates a board can have: from -21474836.48 to 21474836.47 mil.");
}

TEST(RefusalScreenshot, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("RefusalScreenshotChild.*", "viewer-refusals", kRefusalShotNames, kRefusalLanguages);
}

}  // namespace
