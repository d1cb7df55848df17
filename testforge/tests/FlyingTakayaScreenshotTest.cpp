// The "Output Flying-TAKAYA", "IC Name" and "Overlapped Component" dialogs on an X server (Xvfb),
// in English, simplified and traditional Chinese, and the options' reference list showing its
// text whole in each.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <stagehand/UnitInfo.h>
#include <ui/ListCtrl.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "TakayaJob.h"
#include "flying/FlyingTakayaDlg.h"
#include "flying/OverlappedComponentDlg.h"
#include "res/FlyingResource.h"
#include "res/TestforgeResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// Shows the three dialogs filled with sample data in every shot language, checking the reference
// list for cut text and taking pictures on a virtual X server. The parent test at the end starts
// the child test, which does the drawing and saves under the folder named in an environment
// variable. OpenOptions serves both the text check and the child, calling back while the dialog is
// open. The names here are the ones the child passes to ShotPath, so the two must change together.
const char* const kFlyingTakayaShots[] = {"options", "icname", "overlap"};
// Needs no board origin: positions are shown as stored, 10000 units as 100.00.
class CShotUnits : public CUnitInfo {
public:
  CShotUnits() : CUnitInfo(nullptr) {}
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}
};

// Opens the options with both reference kinds set on the top side and the second row picked, and
// hands them to look.
void OpenOptions(tftest::CTakayaJob& job, IUnitInfo* pUnits, const std::function<void(CDialogDriver&)>& look) {
  COutputFlyingTakayaDlg dlg;
  dlg.m_pUnitInfo = pUnits;
  dlg.m_pPartManager = job.m_root->GetPartManager();
  // These three entries show as "10%[40.00]5.00", so the picture has a percentage, a threshold and
  // a length in one field.
  dlg.m_aSmdOffset.Add(-10);
  dlg.m_aSmdOffset.Add(500);
  dlg.m_aSmdOffsetThreshold.Add(4000);
  dlg.m_bCA8 = dlg.m_bOutputIcCap = dlg.m_bOutputIcOpen = dlg.m_bTakayaAddNC = TRUE;
  dlg.m_iICOpenMethod = 1;
  dlg.m_dSensorOffset = 98.43;
  dlg.m_dICOpenMinDist = 110.24;
  dlg.m_bOutputBRPs[0] = dlg.m_bOutputBRPs[1] = TRUE;
  // A different kind on each row puts both a coordinate text and a pair of names into the list.
  dlg.m_aSideRecords[0].nRefKind = 1;
  dlg.m_aSideRecords[0].ptRef1 = {10000, 20000};
  dlg.m_aSideRecords[1].nRefKind = 2;
  dlg.m_aSideRecords[1].sRef1 = "FID1";
  dlg.m_aSideRecords[1].sRef2 = "FID2";
  Prompts().ExpectDialog(IDD_OUTPUT_FLYING_TAKAYA, DriveDialog([&](CDialogDriver& d) {
                           dynamic_cast<CListCtrl*>(d.Item(IDC_FLY_REF_LIST))->Click(1);
                           look(d);
                           // Closes the dialog once look has returned, so a callback must not end
                           // it itself.
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
}

// In each language the reference list shows its sides and their references whole.
TEST(FlyingTakayaOptions, ReferenceListShowsItsTextWholeInEachLanguage) {
  tftest::CTakayaJob job;
  CShotUnits units;
  // The locale belongs to the thread and outlives the test, so it is kept here and put back after
  // the loop.
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    // Switched before the scope and the dialog are made, both of them anew on each pass, so that
    // their texts come up in this language.
    SetThreadLocale(LanguageOf(pszLanguage));
    CResourceScope scope(TestforgeResources());
    OpenOptions(job, &units, [pszLanguage](CDialogDriver& d) {
      EXPECT_EQ(vx::test::ExpectNoCellCut(d.Dialog(), pszLanguage), 1) << pszLanguage;
    });
  }
  SetThreadLocale(old);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(FlyingTakayaScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  // A string cannot be built from null, so the variable has to be set; the test macro is given the
  // same name.
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  tftest::CTakayaJob job;
  CShotUnits units;
  for (const char* pszLanguage : kShotLanguages) {
    SetThreadLocale(LanguageOf(pszLanguage));
    // Both Chinese variants share the check "zh". The comparison goes through std::string because
    // comparing the bare pointers would compare addresses.
    const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
    CResourceScope scope(TestforgeResources());
    OpenOptions(job, &units, [&](CDialogDriver& d) {
      vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "options", pszLanguage), pszCheck);
    });
    CIcNameDlg names;
    names.m_pPartManager = job.m_root->GetPartManager();
    // The dialog takes part indices and not names, so the parts are looked up first.
    names.m_aIcOpenParts.Add(job.m_root->GetPartManager()->FindPart("U1"));
    names.m_aIcOpenParts.Add(job.m_root->GetPartManager()->FindPart("U2"));
    Prompts().ExpectDialog(IDD_IC_NAME, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "icname", pszLanguage), pszCheck);
                             d.Press(IDCANCEL);
                           }));
    names.DoModal();
    IPartManager* pParts = job.m_root->GetPartManager();
    // The two parts are handed over directly, so no writer has to run and find the overlap.
    COverlappedComponentDlg overlap({pParts->GetPart(pParts->FindPart("C1")), pParts->GetPart(pParts->FindPart("C2"))},
                                    nullptr);
    Prompts().ExpectDialog(IDD_OVERLAPPED_COMPONENT, DriveDialog([&](CDialogDriver& d) {
                             // One box on and one off puts both states into the picture.
                             dynamic_cast<CCheckListBox*>(d.Item(IDC_OVERLAP_LIST))->SetCheck(0, BST_CHECKED);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "overlap", pszLanguage),
                                                            pszCheck);
                             d.Press(IDCANCEL);
                           }));
    overlap.DoModal();
  }
  SetThreadLocale(old);
}

TEST(FlyingTakayaScreenshot, DialogsUnderXvfb) {
  // A machine without Xvfb skips the pictures and does not fail.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // The filter has to match the child's suite name above. Pictures are expected for the listed
  // names in the listed languages.
  vx::test::ExpectShotsOnXvfb("FlyingTakayaScreenshotChild.*", "testforge-flying", kFlyingTakayaShots, kShotLanguages);
}

}  // namespace
