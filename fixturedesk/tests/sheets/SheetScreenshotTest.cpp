// Screenshots of the find, display settings and net information sheets' pages and of "Delete
// Jumper Line" and "Character scan", in English, simplified and traditional Chinese, taken on a
// fresh X server.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <ShotLanguage.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/PropertySheet.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "SheetHost.h"
#include "find/Function_FindGraphic.h"
#include "jumper/DisjoinJumperNet.h"
#include "res/FixturedeskResource.h"
#include "scan/ScanChar.h"
#include "sheet/EnvironmentSetting.h"
#include "sheet/NetInfoSetting.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using vx::test::LocaleOf;

namespace {

// Photographs ten dialog pages in three languages, split between two tests. The outer test starts
// the child test on an Xvfb server, or is skipped where Xvfb is not installed. The child reads the
// output place from an environment variable, builds one small board and opens each dialog in each
// language, taking the shots from inside the dialog scripts. The names here are the ones the child
// gives its shots, so a page added or renamed in the child has to be changed here too.
const char* const kSheetShots[] = {"find-part", "find-net", "find-probe", "color",  "normal",
                                   "section",   "special",  "names",      "jumper", "scan"};
// Used both by the child to choose the locale and by the outer test to know which shots to expect.
// Ten names in three languages make 30 images.
const char* const kSheetLanguages[] = {"en", "zh", "tw"};

/// Shoots every page of the sheet in front, one shot each.
std::function<void(CDialogDriver&)> ShootPages(const std::string& out, std::initializer_list<const char*> shots,
                                               const char* pszLanguage) {
  // The list's own array ends with the call; the script runs when the sheet opens.
  return [=, names = std::vector<const char*>(shots)](CDialogDriver& d) {
    auto* pSheet = d.As<CPropertySheet>();
    int nPage = 0;
    // The names have to stand in page order from page 0, since the page number simply counts up
    // with them.
    for (const char* pszShot : names) {
      pSheet->SetActivePage(nPage++);
      // The test-point kinds keep their Chinese names in every language.
      if (std::string(pszShot) == "find-probe" && std::string(pszLanguage) == "en")
        vx::test::ShowAndShootDialog(d.Dialog(), ShotPath(out, pszShot, pszLanguage));
      else
        vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, pszShot, pszLanguage),
                                       std::string(pszLanguage) == "en" ? "en" : "zh");
    }
    // Cancel keeps the sheet from changing the board or the view, which the later languages use
    // again.
    d.Press(IDCANCEL);
  };
}

VX_CHILD_TEST(SheetScreenshotChild, ShowSheetsOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  CFindBoard board;
  board.SetCurrent(board.m_pTop);
  // Gives the jumper dialog a part to list. One pin is enough, because that dialog is only
  // photographed and then cancelled.
  IPart* pJumper = board.AddPart("J1", 9);
  pJumper->AddPin(board.AddPad(board.m_pTop, {100000, 200000}, 0, 10), 1, board.m_pTop);
  CSheetHost host(board.Root());
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kSheetLanguages) {
    // Set before the commands run, so that every dialog of this round is built in the language.
    SetThreadLocale(LocaleOf(pszLanguage));
    // Both Chinese locales go under "zh" here, while the shot's path still tells zh from tw.
    const std::string sLanguage = pszLanguage == std::string("en") ? "en" : "zh";
    CFunction_FindGraphic find;
    // Set on the command before it opens its sheet. The command is new in each round, so this has
    // to be repeated per language.
    find.m_probe.nMode = FIND_PROBE_CRITERIA::BY_BELOW;
    find.m_probe.bKind = TRUE;
    // Each script is queued directly before the command that opens its sheet, because OnCommand
    // runs the sheet to its end before the next one is queued.
    Prompts().ExpectDialog(0, DriveDialog(ShootPages(out, {"find-part", "find-net", "find-probe"}, pszLanguage)));
    find.OnCommand(&host);
    Prompts().ExpectDialog(0, DriveDialog(ShootPages(out, {"color", "normal", "section"}, pszLanguage)));
    CFunction_EnvironmentSetting().OnCommand(&host);
    Prompts().ExpectDialog(0, DriveDialog(ShootPages(out, {"special", "names"}, pszLanguage)));
    CFunction_NetInfoSetting().OnCommand(&host);
    Prompts().ExpectDialog(IDD_DISJOIN_JUMPER, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "jumper", pszLanguage),
                                                            sLanguage.c_str());
                             d.Press(IDCANCEL);
                           }));
    CFunction_DisjoinJumperNet().OnCommand(&host);
    Prompts().ExpectDialog(IDD_CHAR_SCAN, DriveDialog([&](CDialogDriver& d) {
                             // Fills the character field, so the shot does not show it empty.
                             d.Type(IDC_SCAN_CHARACTER, "B");
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "scan", pszLanguage),
                                                            sLanguage.c_str());
                             d.Press(IDCANCEL);
                           }));
    // Opens the dialog by itself and not through the scan tool, so no strokes have to be selected.
    CCharScanDlg().DoModal();
  }
  // Gives the thread its former locale back after the last round.
  SetThreadLocale(old);
}

TEST(SheetScreenshot, SheetsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // The filter has to match the suite name given to VX_CHILD_TEST above; after a rename of one
  // alone the child would not be run.
  vx::test::ExpectShotsOnXvfb("SheetScreenshotChild.*", "fixturedesk-sheets", kSheetShots, kSheetLanguages);
}

}  // namespace
