// Screenshots of the add-probe tool's dialogs and of the probe kind and connected component
// choices on Xvfb, in the three languages, each checked to show its dialog in its language.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <gtest/gtest.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <string>

#include "NailBoard.h"
#include "addprobe/AddProbeDlg.h"
#include "probe/ProbeKindDlg.h"
#include "res/NailsmithResource.h"

using nstest::CNailBoard;
using nstest::CNailHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Photographs the add-probe tool and its dialogs once per locale in a child process that the
// closing test starts under Xvfb. Each pass opens the tool, then queues a script for the next
// modal dialog before the press or DoModal that opens it, because that call does not return until
// the dialog closes. The names passed to path() have to match this list, which the closing test
// hands on as the expected pictures.
const char* const kAddProbeShots[] = {"addprobe", "kind", "connect", "matrix", "setting", "topart", "bydrill"};
const char* const kAddProbeLanguages[] = {"en", "zh", "zh-tw"};

// Shoots the next modal dialog of that template and cancels it.
void ShootNext(UINT nTemplate, const std::string& sPath, const char* pszCheck) {
  // Captures by value because the script runs after this function has returned, when the string
  // behind sPath may already be destroyed.
  Prompts().ExpectDialog(nTemplate, DriveDialog([=](CDialogDriver& d) {
                           vx::test::ShowAndShootDialogIn(d.Dialog(), sPath, pszCheck);
                           d.Press(IDCANCEL);
                         }));
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(AddProbeScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  CNailBoard board;
  board.SetType(PROBE_KIND_GUIDE, 0, nstest::Type("Guide-125", 3000, 1000));
  board.SetType(PROBE_KIND_ASSIST, 0, nstest::Type("Press-bar-200", 20000, 1000));
  board.AddPart("U1", 0, tftest::Soic8(), 0, {0, 40000});
  board.Parts()->GetPart(0)->SetSelected(TRUE);
  CNailHost host(board);
  const LCID old = GetThreadLocale();
  // Runs parallel to kAddProbeLanguages: index i picks both the locale and the language in the
  // picture's name, so the two orders must agree.
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    // Both Chinese locales are checked as "zh"; only the picture's name tells them apart, index 2
    // giving "zh-tw".
    const char* pszCheck = i == 0 ? "en" : "zh";
    auto path = [&](const char* pszShot) { return vx::test::ShotPath(out, pszShot, kAddProbeLanguages[i]); };
    // A new tool for each language, so that its dialog is created under the locale just set.
    CFunctionE_AddOtherProbe tool;
    tool.OnCommand(&host);
    ASSERT_NE(nullptr, tool.GetDialog());
    CDialogDriver d(tool.GetDialog());
    d.Check(IDC_ADD_MATRIX_CHECK);
    vx::test::ShowAndShootDialogIn(tool.GetDialog(), path("addprobe"), pszCheck);

    ShootNext(IDD_PROBE_MATRIX, path("matrix"), pszCheck);
    d.Press(IDC_ADD_MATRIX);
    ShootNext(IDD_ADD_PROBE_SETTING, path("setting"), pszCheck);
    d.Press(IDC_ADD_SETTING);
    ShootNext(IDD_ADD_TO_PART, path("topart"), pszCheck);
    d.Press(IDC_ADD_BY_PART);
    ShootNext(IDD_ADD_BY_DRILL, path("bydrill"), pszCheck);
    d.Press(IDC_ADD_BY_DRILL);

    CResourceScope scope(NailsmithResources());
    CProbeKindDlg kind;
    kind.m_nHoleCount = 3;
    kind.m_nAssistCount = 2;
    ShootNext(IDD_PROBE_KIND, path("kind"), pszCheck);
    kind.DoModal();
    CConnectPartDlg connect;
    ShootNext(IDD_CONNECT_PART, path("connect"), pszCheck);
    connect.DoModal();
  }
  SetThreadLocale(old);
}

TEST(AddProbeScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("AddProbeScreenshotChild.*", "vexa-addprobe", kAddProbeShots, kAddProbeLanguages);
}

}  // namespace
