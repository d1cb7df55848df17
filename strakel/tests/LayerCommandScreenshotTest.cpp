// Screenshots of the layer setting table on an imported board and of the logic-layer dialog with
// its drawn polarity list, in English and simplified Chinese, taken on a fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ILayerList.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CorpusImport.h"
#include "dialog/LayerSettingDlg.h"
#include "dialog/LogicLayerEditDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Takes pictures of two layer dialogs, once for each language in the table. The parent test at the
// end starts an X server and runs the child test on it; the child imports a board, opens each
// dialog and shoots it from inside the dialog's script. The tables of shot and language names are
// handed to the parent's check, so they must match the names the child passes to ShotPath.
const char* const kLayerCommandShots[] = {"layersetting", "logiclist"};
const char* const kLayerCommandLanguages[] = {"en", "zh"};
const std::string kBoard = std::string(STRAKEL_CORPUS_DIR) + "/boards/orcad";

using vx::test::ShotPath;

// Cancel after the shot lets DoModal return and applies nothing, so the next language starts from
// the same layers.
void Grab(CDialogDriver& d, const std::string& path, const char* pszLanguage) {
  vx::test::ShowAndShootDialogIn(d.Dialog(), path, pszLanguage);
  d.Press(IDCANCEL);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(LayerCommandScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  // The variable names the folder for the pictures.
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  nettest::CNetTestHost host;
  corpus::ImportFolder(host, kBoard, "*.*");
  ILayerList* pList = host.GetGraphicData()->GetLayerList();
  ASSERT_GT(pList->GetLayerCount(), 0);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kLayerCommandLanguages) {
    // The locale has to be in place before the dialogs are constructed and opened, as their texts
    // depend on it.
    SetThreadLocale(CString(pszLanguage) == "en" ? vx::kLangEnglish : vx::kLangSimplifiedChinese);
    CLayerSettingDlg setting;
    setting.m_pLayerList = pList;
    Prompts().ExpectDialog(IDD_LAYER_SETTING, DriveDialog([&](CDialogDriver& d) {
                             d.Dialog()->MoveWindow(0, 0, 1000, 420);
                             Grab(d, ShotPath(out, "layersetting", pszLanguage), pszLanguage);
                           }));
    setting.DoModal();

    CLogicLayerEditDlg logic;
    logic.m_pLayerList = pList;
    Prompts().ExpectDialog(IDD_LOGIC_LAYER_EDIT, DriveDialog([&](CDialogDriver& d) {
                             auto* pCandidates = dynamic_cast<CListBox*>(d.Item(IDC_LOGIC_CANDIDATES));
                             // Entry 0 is the next candidate after each move; the count check
                             // stops the loop on a board with fewer than three.
                             for (int i = 0; i < 3 && pCandidates->GetCount() > 0; ++i) {
                               pCandidates->SetCurSel(0);
                               d.Press(IDC_LOGIC_TO_COMPOSE);
                             }
                             auto* pCompose = dynamic_cast<CCheckListBox*>(d.Item(IDC_LOGIC_COMPOSE_LIST));
                             // One unticked entry puts a minus beside the plus signs of the
                             // others.
                             pCompose->SetCheck(1, BST_UNCHECKED);
                             pCompose->SetCurSel(2);
                             Grab(d, ShotPath(out, "logiclist", pszLanguage), pszLanguage);
                           }));
    logic.DoModal();
  }
  SetThreadLocale(old);
}

TEST(LayerCommandScreenshot, DialogsUnderXvfb) {
  // Without Xvfb or the corpus the test is skipped, not failed.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  if (!std::filesystem::exists(kBoard)) GTEST_SKIP() << "no corpus at " << kBoard;
  vx::test::ExpectShotsOnXvfb("LayerCommandScreenshotChild.*", "strakel-layer-commands", kLayerCommandShots,
                              kLayerCommandLanguages);
}

}  // namespace
