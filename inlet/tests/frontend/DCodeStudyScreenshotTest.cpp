// The D-code Study dialog as a person sees it on Xvfb, in the three languages: a report with a
// line analysed and two records collected, the same after Check has coloured the lines, and the
// Record and Load Template dialogs it opens.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"
#include "frontend/DCodeStudyDlg.h"
#include "frontend/StudyRecord.h"
#include "res/InletResource.h"
#include "res/InletTemplates.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// The child passes these same names when it takes its pictures; a name changed in one place must
// change in the other. Four shots in three languages make twelve pictures.
const char* const kDCodeStudyShots[] = {"study", "checked", "record", "load"};
// Same order as kLocales in the child, where one index picks from both.
const char* const kDCodeStudyLanguages[] = {"en", "zh", "zh-tw"};

const char kReport[] =
    "PHOTOPLOTTER APERTURE REPORT      job: demo\n"
    "Units: mil\n"
    "\n"
    "D-code  Shape     Size\n"
    "D10     ROUND     10.000\n"
    "D11     ROUND     25.000\n"
    "D12     ROUND     62.000\n"
    "D13     SQUARE    60.000\n"
    "D14     ROUND     ???\n"
    "End of list\n"
    "Total 4 apertures\n";

void ShootStudyDialog(CDialogDriver& d, const char* out, const char* pszShot, const char* pszLanguage,
                      const char* pszCheck) {
  vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, pszLanguage), pszCheck);
}

// The answer for the Record dialog is queued before the button is pressed, because the press opens
// that dialog modally and returns after it has closed. With bShoot the picture is taken inside the
// dialog, before IDOK ends it.
void Analyze(CDialogDriver& d, int nLine, int nKind, const char* out, const char* pszLanguage, const char* pszCheck,
             bool bShoot) {
  d.As<CDCodeStudyDlg>()->m_report.Choose(nLine);
  Prompts().ExpectDialog(IDD_RECORD_KIND, DriveDialog([=](CDialogDriver& kind) {
                           kind.Choose(IDC_RECORD_KINDS, nKind);
                           if (bShoot) ShootStudyDialog(kind, out, "record", pszLanguage, pszCheck);
                           kind.Press(IDOK);
                         }));
  d.Press(IDC_STUDY_ANALYZE);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(DCodeStudyScreenshotChild, StudyOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CResourceScope scope(InletResources());
  TempFolder dir("studyshot");
  dir.Write("report.txt", kReport);
  dir.Write("atr/genesis.atr", "UNIT=MIL\n");
  dir.Write("atr/cam350.atr", "UNIT=MIL\n");
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kDCodeStudyLanguages[i];
    // Both Chinese languages are checked as "zh".
    const char* pszCheck = i == 0 ? "en" : "zh";
    // Queued before DoModal, which plays the script and returns after its last step, so the locals
    // captured by reference are still alive while it runs.
    Prompts().ExpectDialog(IDD_DCODE_STUDY, DriveDialog([&](CDialogDriver& d) {
                             auto& dlg = *d.As<CDCodeStudyDlg>();
                             Analyze(d, 3, kStudyTitle, out, pszLanguage, pszCheck, true);
                             d.Press(IDC_STUDY_ADD);
                             Analyze(d, 9, kStudyEnd, out, pszLanguage, pszCheck, false);
                             d.Press(IDC_STUDY_ADD);
                             // Analysed last and not added, so its pieces stay in the grid for the
                             // picture, beside the two records already collected.
                             Analyze(d, 4, kStudyRound, out, pszLanguage, pszCheck, false);
                             // "D10     ROUND     10.000" splits into D, 10, blank, ROUND, blank,
                             // 10.000, so row 1 holds the code and row 5 the size.
                             dlg.m_grid.GetProperty(1)->SetValue(_variant_t(StudyRoleName(kRoleDCode)));
                             dlg.m_grid.GetProperty(5)->SetValue(_variant_t(StudyRoleName(kRoleSize)));
                             dlg.m_report.Choose(4);
                             d.Type(IDC_STUDY_NAME, "demo");
                             ShootStudyDialog(d, out, "study", pszLanguage, pszCheck);
                             d.Press(IDC_STUDY_CHECK);
                             dlg.m_report.Choose(5);
                             ShootStudyDialog(d, out, "checked", pszLanguage, pszCheck);
                             Prompts().ExpectDialog(IDD_LOAD_TEMPLATE, DriveDialog([&](CDialogDriver& load) {
                                                      load.Choose(IDC_TEMPLATE_NAMES, "genesis");
                                                      ShootStudyDialog(load, out, "load", pszLanguage, pszCheck);
                                                      load.Press(IDCANCEL);
                                                    }));
                             d.Press(IDC_STUDY_LOAD);
                             // Cancel leaves without saving, so the next language starts from the
                             // same two templates.
                             d.Press(IDCANCEL);
                           }));
    CDCodeStudyDlg dlg;
    dlg.m_sReportPath = (dir.Path() / "report.txt").string().c_str();
    dlg.m_sTemplateFolder = (dir.Path() / "atr").string().c_str();
    dlg.DoModal();
  }
  // Puts back the thread's locale, which the loop changed, for whatever runs later in this
  // process.
  SetThreadLocale(old);
}

TEST(DCodeStudyScreenshot, StudyUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("DCodeStudyScreenshotChild.*", "vexa-dcode-study", kDCodeStudyShots,
                              kDCodeStudyLanguages);
}

}  // namespace
