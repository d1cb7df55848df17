// The seven report file dialogs on an X server (Xvfb), in English, simplified and traditional
// Chinese, each filled in as a person would before pressing OK.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <testforge/OutputCadXY.h>
#include <testforge/OutputIDF.h>
#include <testforge/OutputPartOutline.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ReportBoard.h"
#include "report/ReportFileDlgs.h"
#include "res/ReportResource.h"
#include "res/TestforgeResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// Takes one picture of each report dialog in each language. The parent test has the child test run
// on a virtual X server. For each language the child builds a fresh board, then queues a script
// with Expect before it opens the matching dialog, because the script must be waiting when the
// modal loop starts. The script fills the fields, takes the picture and cancels, which lets the
// child go on to the next dialog. The names below are the ones passed to Expect, so both places
// must change together.
const char* const kReportShots[] = {"assist", "outline", "nar", "idf", "cadxy", "balance", "press"};
// Shoots the dialog in its state after fill, then cancels it.
template <class Fill>
void Expect(UINT nId, const std::string& out, const char* pszShot, const char* pszLanguage, Fill fill) {
  // Both "zh-CN" and "zh-TW" are checked as "zh", while ShotPath still gets the full tag. The
  // std::string makes this a comparison of text, not of pointers.
  const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
  // Captures by value because the script runs after Expect has returned, when its locals and
  // parameters are gone.
  Prompts().ExpectDialog(nId, DriveDialog([=](CDialogDriver& d) {
                           fill(d);
                           vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, pszShot, pszLanguage), pszCheck);
                           d.Press(IDCANCEL);
                         }));
}

// Content for the dialogs to show: guide and support probes, a press bar type, five named parts
// and a document layer. At 3937 units to the millimetre, 15748 is 4 mm and 11811 is 3 mm, as the
// type names say.
struct CShotBoard : rptest::CReportBoard {
  CShotBoard() {
    m_unit.SetUnit(UNIT_MM);
    ProbeType(PROBE_KIND_GUIDE, 0, "GUIDE-4MM", 15748);
    ProbeType(PROBE_KIND_ASSIST, 0, "SUPPORT-3MM", 11811);
    ProbeType(PROBE_KIND_ASSIST, 1, "PRESS-BAR", 11811, 3);
    Probe(false, PROBE_KIND_GUIDE, 0, {0, 0});
    Probe(false, PROBE_KIND_ASSIST, 0, {0, 0});
    Probe(true, PROBE_KIND_ASSIST, 1, {0, 0});
    for (const char* psz : {"U12", "C7", "R3", "J1", "Q2"}) Part(psz, -1, 0, {0, 0}, 0, false);
    IPhysicLayer* pXY = bktest::CDrawBoard::AddLayerTo(m_root->GetLayerList(), LAYER_TYPE_DOCUMENT, 0xFF, 0xFF);
    pXY->SetName("CADXY_TOP");
  }
};

template <class Dialog>
void ShowForShot(Dialog& dlg) {
  // Must stay alive until DoModal returns, so it is a local of this function and not a temporary.
  CResourceScope scope(TestforgeResources());
  dlg.DoModal();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ReportScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    SetThreadLocale(LanguageOf(pszLanguage));
    CShotBoard board;
    // Settings kept under these keys by an earlier run or the previous language would otherwise
    // carry over into the pictures. A key that does not exist yet is no error here, as the result
    // is ignored.
    for (const char* psz : {"OutputAssistHoleCheck", "OutputPartOutline", "OutputIDF", "OutputCadXY"})
      RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\Vexa-ICT\\Testforge\\") + psz).c_str());
    Expect(IDD_ASSIST_HOLE_CHECK, out, "assist", pszLanguage, [](CDialogDriver& d) {
      d.Check(IDC_SIDE_TOP);
      d.Type(IDC_SIDE_TOP_PATH, "/jobs/B12/assist-top.dxf");
    });
    CQvRef<CFunction_OutputAssistHoleCheck> assist(new CFunction_OutputAssistHoleCheck());
    assist->OnThreadCommand(&board);
    Expect(IDD_PART_OUTLINE, out, "outline", pszLanguage, [](CDialogDriver& d) {
      d.Check(IDC_SIDE_TOP);
      d.Type(IDC_SIDE_TOP_PATH, "/jobs/B12/outline-top.dxf");
      d.Check(IDC_OUTLINE_TP);
      d.Choose(IDC_SIDE_UNITS, 1);
    });
    CQvRef<CFunction_OutputPartOutline> outline(new CFunction_OutputPartOutline());
    outline->OnThreadCommand(&board);
    Expect(IDD_NAR_MAP, out, "nar", pszLanguage, [](CDialogDriver& d) {
      d.Type(IDC_NAR_PATH, "/jobs/B12/B12.nar");
      d.Type(IDC_NAR_COMPARE_PATH, "/jobs/B12/compare.txt");
    });
    COutputNarMapDlg nar;
    ShowForShot(nar);
    Expect(IDD_OUTPUT_IDF, out, "idf", pszLanguage,
           [](CDialogDriver& d) { d.Type(IDC_REPORT_PATH, "/jobs/B12/B12.emn"); });
    CQvRef<CFunction_OutputIDF> idf(new CFunction_OutputIDF());
    idf->OnCommand(&board);
    Expect(IDD_OUTPUT_CADXY, out, "cadxy", pszLanguage, [](CDialogDriver& d) {
      d.Check(IDC_CADXY_LAYERS);
      d.Choose(IDC_CADXY_FIRST, 2);
      d.Type(IDC_REPORT_PATH, "/jobs/B12/cadxy.txt");
    });
    CQvRef<CFunction_OutputCadXY> cadxy(new CFunction_OutputCadXY());
    cadxy->OnCommand(&board);
    Expect(IDD_BALANCE_TEST, out, "balance", pszLanguage, [](CDialogDriver& d) {
      d.Check(IDC_BALANCE_SOME);
      d.Type(IDC_REPORT_PATH, "/jobs/B12/balance.txt");
    });
    COutputBalanceTestReportDlg balance;
    // The dialogs opened directly get their data through public fields, set before DoModal. These
    // pointers lead into board, which is declared earlier in the loop body and so outlives the
    // dialogs.
    balance.m_pParts = board.Parts();
    ShowForShot(balance);
    Expect(IDD_PRESS_BAR_REPORT, out, "press", pszLanguage,
           [](CDialogDriver& d) { d.Type(IDC_REPORT_PATH, "/jobs/B12/press.txt"); });
    COutputPressBarReportDlg press;
    press.m_pUnitInfo = &board.m_unit;
    press.m_fSmdDist = 0.5;
    press.m_fDipDist = 1.0;
    ShowForShot(press);
  }
  SetThreadLocale(old);
}

TEST(ReportScreenshot, DialogsUnderXvfb) {
  // The skip returns from the test, so no child is started without a server.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // Seven names in three languages make 21 pictures.
  vx::test::ExpectShotsOnXvfb("ReportScreenshotChild.*", "testforge-report", kReportShots, kShotLanguages);
}

}  // namespace
