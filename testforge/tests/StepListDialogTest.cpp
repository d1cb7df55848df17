// The seven step-list tester commands driven as a person would: each tester's dialog hands its
// boxes to the run and the program lands in the job's tester folder beside the basic set;
// Cancel in a tester dialog ends with "Fail to do!".
#include <DialogScript.h>
#include <corekit/IReg.h>
#include <testforge/OutputIctTest.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StepListJob.h"
#include "res/StepListResource.h"
#include "res/TestforgeResource.h"

namespace fs = std::filesystem;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Each test runs one output command on a small job and answers its dialogs from a script, then
// judges the run by the last line in the job's output pane and by the files on disk. The job
// clears the stored settings and points its name at its own folder before the command is built, so
// options can come only from defaults, the test and the script. Prompts must be queued before the
// command starts, first the common option dialog and then the tester's own. The command's members
// and the written files then show what the boxes did.
struct DialogJob : tftest::CStepListJob {
  explicit DialogJob(const char* pszName) : dir(tftest::FreshFolder(pszName)) {
    IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge");
    m_root->SetJobName(dir.c_str());
  }
  std::string Last() const { return m_leadOutput.m_lines.empty() ? "" : m_leadOutput.m_lines.back(); }
  fs::path dir;
};

struct TesterCase {
  int nType;
  UINT nDialog;  // 0: none
  int nBox;      // a box the user ticks
  const char* pszFolder;
  const char* pszFile;
};

// A row without a dialog still runs, but only the common option dialog is queued for it. The SRC
// row expects U1.ics, a file named after a part of the job, where the other rows expect a file
// named after the board title.
const TesterCase kTesters[] = {
    {TESTER_TAKAYA, IDD_OUTPUT_TAKAYA, IDC_STEP_NAME_HEAD, "Job1-TAKAYA", "Job1.ta3"},
    {TESTER_TESCON, IDD_OUTPUT_TESCON, IDC_STEP_NAME_HEAD, "Job1-TESCON", "Job1.pga"},
    {TESTER_OKANO, IDD_OUTPUT_OKANO, IDC_OKANO_IC_TO_TX3, "Job1-Okano", "Job1.tx3"},
    {TESTER_SRC, IDD_OUTPUT_SRC, IDC_SRC_6001, "Job1-SRC", "U1.ics"},
    {TESTER_SANXING, IDD_OUTPUT_SANXING, IDC_SANXING_ADD_NP, "Job1-SanXing", "Job1.pga"},
    {TESTER_HIOKI, 0, 0, "Job1-HIOKI", "Job1.dxt"},
    {TESTER_AGILENT_I1000, 0, 0, "Job1-AgilentI1000", "Job1.bom"},
};

TEST(StepListDialog, EachTesterWritesItsProgramIntoItsFolder) {
  for (const TesterCase& c : kTesters) {
    DialogJob job("steplist-dialog-run");
    CFunction_OutputIctTest command(c.nType);
    // These start off so that the ticked box of each row is seen to open unticked; a box already
    // ticked would prove nothing about the click.
    command.m_bAddNameHead = FALSE;
    command.m_bIcToTx3 = FALSE;
    command.m_nSrcFileType = 0;
    command.m_bAddNP = FALSE;
    Prompts().Reset();
    Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK);
    if (c.nDialog != 0) {
      Prompts().ExpectDialog(c.nDialog, DriveDialog([&c](CDialogDriver& d) {
                               EXPECT_NE(d.Item(c.nBox)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED) << c.nDialog;
                               d.Check(c.nBox);
                               // SRC is a choice between file types, so the normal one is cleared
                               // as well as 6001 being ticked.
                               if (c.nBox == IDC_SRC_6001) d.Check(IDC_SRC_NORMAL, BST_UNCHECKED);
                               d.Press(IDOK);
                             }));
    }
    command.OnThreadCommand(&job);
    EXPECT_EQ(job.Last(), "End") << c.pszFolder;
    EXPECT_TRUE(fs::is_regular_file(job.dir / c.pszFolder / c.pszFile)) << c.pszFolder << "/" << c.pszFile;
    EXPECT_TRUE(fs::is_regular_file(job.dir / c.pszFolder / "Nets.asc")) << c.pszFolder;
  }
}

TEST(StepListDialog, TheBoxesReachTheOptions) {
  DialogJob job("steplist-dialog-options");
  CFunction_OutputIctTest command(TESTER_SANXING);
  // Both options start opposite to what the script sets, so a dialog that failed to hand its boxes
  // back would leave them wrong and fail the checks below.
  command.m_bOutputIcShort = TRUE;
  command.m_bAddNP = FALSE;
  Prompts().Reset();
  Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK).ExpectDialog(IDD_OUTPUT_SANXING, DriveDialog([](CDialogDriver& d) {
                                                                 d.Check(IDC_SANXING_IC_SHORT, FALSE);
                                                                 d.Check(IDC_SANXING_ADD_NP);
                                                                 d.Press(IDOK);
                                                               }));
  command.OnThreadCommand(&job);
  EXPECT_FALSE(command.m_bOutputIcShort);
  EXPECT_TRUE(command.m_bAddNP);
  const std::string sText = tftest::ReadText(job.dir / "Job1-SanXing" / "Job1.pga");
  // The file is read too, because a changed member alone does not show that the writer obeyed it.
  // U1-1-2 would be a short step between IC pins, and R3 is the resistor without a value, which
  // the NP option marks.
  EXPECT_EQ(sText.find("U1-1-2"), std::string::npos);
  EXPECT_NE(sText.find("R3/NP"), std::string::npos);
}

TEST(StepListDialog, CancelInATesterDialogFailsTheRun) {
  for (const TesterCase& c : kTesters) {
    // Testers without a dialog of their own have nothing to cancel here.
    if (c.nDialog == 0) continue;
    DialogJob job("steplist-dialog-cancel");
    CFunction_OutputIctTest command(c.nType);
    Prompts().Reset();
    Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK).ExpectDialog(c.nDialog, IDCANCEL);
    command.OnThreadCommand(&job);
    EXPECT_EQ(job.Last(), "Fail to do!") << c.nDialog;
    EXPECT_FALSE(fs::exists(job.dir / c.pszFolder / c.pszFile)) << c.nDialog;
  }
}

}  // namespace
