// The Teradyne, GenRad and Spectrum commands driven as a person would: each dialog hands its
// boxes to the run and the program lands in the job's tester folder beside the basic set and
// its wire list; the GenRad and Spectrum dialogs stay open on a missing text, a short name
// limit or no description item; the GenRad boxes follow their enable rules.
#include <DialogScript.h>
#include <corekit/IReg.h>
#include <testforge/OutputIctTest.h>
#include <ui/ListBox.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "NetListJob.h"
#include "res/NetListResource.h"
#include "res/TestforgeResource.h"

namespace fs = std::filesystem;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Clears the stored settings before a command is built, because a command loads them in its
// constructor and would otherwise start from the choices of an earlier test.
struct NetListDialogJob : tftest::CNetListJob {
  explicit NetListDialogJob(const char* pszName) : dir(tftest::FreshFolder(pszName)) {
    IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge");
    m_root->SetJobName(dir.c_str());
  }
  // The last output line tells how a run ended. The check for an empty list is needed because
  // back() on an empty vector is undefined.
  std::string Last() const { return m_leadOutput.m_lines.empty() ? "" : m_leadOutput.m_lines.back(); }
  fs::path dir;
};

// The cast is not checked at run time, so nId must belong to a check list box.
CCheckListBox* ListOf(CDialogDriver& d, int nId) {
  return static_cast<CCheckListBox*>(d.Item(nId));
}

bool IsEnabled(CDialogDriver& d, int nId) {
  return d.Item(nId)->IsWindowEnabled() != FALSE;
}

// Plays one command from start to end and returns its closing line, "End" on success. The drive
// function acts on the tester's own dialog, while the common options dialog before it is accepted
// as it stands.
std::string RunTester(NetListDialogJob& job, int nType, UINT nDialog,
                      const std::function<void(CDialogDriver&)>& drive) {
  CFunction_OutputIctTest command(nType);
  Prompts().Reset();
  // Both answers are queued before the command runs, in the order in which the dialogs open:
  // common options first, then the tester.
  Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK).ExpectDialog(nDialog, DriveDialog(drive));
  command.OnThreadCommand(&job);
  return job.Last();
}

TEST(NetListDialog, TeradyneBoxesReachTheProgram) {
  NetListDialogJob job("netlist-dialog-teradyne");
  EXPECT_EQ(RunTester(job, TESTER_TERADYNE, IDD_OUTPUT_TERADYNE,
                      [](CDialogDriver& d) {
                        d.Check(IDC_TERADYNE_QMX);
                        d.Check(IDC_TERADYNE_CONT);
                        d.Press(IDOK);
                      }),
            "End");
  const std::string sText = tftest::ReadText(job.dir / "Job1-Teradyne" / "Job1.ipl");
  // Each CONT pair is the two nails of one net: N5 has nails 4 and 7, N6 has 5 and 9.
  EXPECT_NE(sText.find("CONT,4&7,5&9\r\nSH,1-10\r\n"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(job.dir / "Job1-Teradyne" / "wirelist.asc"));
  EXPECT_TRUE(fs::is_regular_file(job.dir / "Job1-Teradyne" / "Nets.asc"));
}

// One pass through the dialog: every OK before the last meets one bad input and must leave the
// dialog open. The input is then repaired, so the next refusal can have just the next cause.
TEST(NetListDialog, GenradRefusesMissingTextsAndShortLimits) {
  NetListDialogJob job("netlist-dialog-genrad");
  const std::string sLast = RunTester(job, TESTER_GENRAD, IDD_OUTPUT_GENRAD, [](CDialogDriver& d) {
    // Net-name mode: the nail-number boxes are off.
    EXPECT_TRUE(IsEnabled(d, IDC_GENRAD_NET_LENGTH));
    EXPECT_FALSE(IsEnabled(d, IDC_GENRAD_ADD_N));
    EXPECT_FALSE(IsEnabled(d, IDC_GENRAD_KV_START));
    // A single blank counts as an empty text.
    d.Type(IDC_GENRAD_VBE, " ");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended()) << "empty VBE text";
    d.Type(IDC_GENRAD_VBE, "8");
    d.Type(IDC_GENRAD_NET_LENGTH, "4");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended()) << "net-name limit below 5";
    // 5 is the lowest limit accepted, right above the 4 just refused.
    d.Type(IDC_GENRAD_NET_LENGTH, "5");
    for (int i = 0; i < ListOf(d, IDC_GENRAD_ITEMS)->GetCount(); ++i) ListOf(d, IDC_GENRAD_ITEMS)->SetCheck(i, 0);
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended()) << "no description item";
    // Item 0 alone is ticked, which is the value 1 expected in m_dwGenradDesItems at the end.
    ListOf(d, IDC_GENRAD_ITEMS)->SetCheck(0, BST_CHECKED);
    // Switching to nail numbers turns the enable rules round: the net-name limit goes off and the
    // "add N" box comes on.
    d.Check(IDC_GENRAD_NAIL_NO);
    EXPECT_FALSE(IsEnabled(d, IDC_GENRAD_NET_LENGTH_ON));
    EXPECT_TRUE(IsEnabled(d, IDC_GENRAD_ADD_N));
    d.Check(IDC_GENRAD_ADD_N);
    d.Check(IDC_GENRAD_PART_LENGTH_ON, BST_UNCHECKED);
    EXPECT_FALSE(IsEnabled(d, IDC_GENRAD_PART_LENGTH));
    d.Press(IDOK);
    EXPECT_TRUE(d.Ended());
  });
  EXPECT_EQ(sLast, "End");
  const std::string sText = tftest::ReadText(job.dir / "Job1-Genrad" / "Job1.ckt");
  // U1 has pins 1, 2, 3 and 5 on nails 1, 3, 4 and 2. The first three follow their position and
  // need no number. Pin 4 does not exist, so the fourth entry names its pin: "5=N2". The N before
  // the numbers comes from the box ticked above.
  EXPECT_NE(sText.find("74HC00   U1             N1, N3, N4, 5=N2;"), std::string::npos);
  EXPECT_NE(sText.find("VBE=8"), std::string::npos);
  EXPECT_NE(sText.find("U1       = MSG='P/N=74HC00 A1';"), std::string::npos) << "the grid item alone";
  EXPECT_TRUE(fs::is_regular_file(job.dir / "Job1-Genrad" / "wirelist.asc"));

  // A new command reads the settings back, which shows that the run stored what the dialog
  // returned.
  CFunction_OutputIctTest stored(TESTER_GENRAD);
  EXPECT_EQ(stored.m_nOutputGenradUse, 1);
  EXPECT_EQ(stored.m_nPartNameLengthMax, 0) << "an unticked limit is kept as no limit";
  EXPECT_EQ(stored.m_sGenrad_VBE, "8");
  EXPECT_EQ(stored.m_dwGenradDesItems, 1u);
}

TEST(NetListDialog, SpectrumShowsTheValueInLowerCaseAndRefusesEmptyTexts) {
  NetListDialogJob job("netlist-dialog-spectrum");
  const std::string sLast = RunTester(job, TESTER_SPECTRUM, IDD_OUTPUT_SPECTRUM, [](CDialogDriver& d) {
    EXPECT_EQ(d.Text(IDC_SPECTRUM_VAL_R), "5o");
    CCheckListBox* pItems = ListOf(d, IDC_SPECTRUM_ITEMS);
    ASSERT_EQ(pItems->GetCount(), 8);
    // 0x63 has bits 0, 1, 5 and 6 set, so those four of the eight items start ticked.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pItems->GetCheck(i) == BST_CHECKED, ((0x63 >> i) & 1) != 0) << i;
    d.Type(IDC_SPECTRUM_TOL_R, "");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended()) << "empty tolerance";
    d.Type(IDC_SPECTRUM_TOL_R, "15");
    d.Type(IDC_SPECTRUM_VAL_R, "7o");
    // Leaves item 5 as the sole description item, which puts "BOT" alone into the DESCRIPTION
    // line.
    for (int i = 0; i < 8; ++i) pItems->SetCheck(i, i == 5 ? BST_CHECKED : BST_UNCHECKED);
    d.Press(IDOK);
    EXPECT_TRUE(d.Ended());
  });
  EXPECT_EQ(sLast, "End");
  const std::string sText = tftest::ReadText(job.dir / "Job1-Spectrum" / "SPECTRUM.ASC");
  // The value was typed as "7o" and is written as "7O": lower case is for the dialog, upper case
  // for the program.
  EXPECT_NE(sText.find("        VALUER  = 7O,\r\n        TOLR    = 15,\r\n"), std::string::npos);
  EXPECT_NE(sText.find("        DESCRIPTION = \"BOT\",\r\n"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(job.dir / "Job1-Spectrum" / "CHANLMAP.ASC"));
  // Unlike the other two testers, Spectrum gets no wire list beside its program.
  EXPECT_FALSE(fs::exists(job.dir / "Job1-Spectrum" / "wirelist.asc"));
}

TEST(NetListDialog, CancelInATesterDialogFailsTheRun) {
  const std::pair<int, UINT> testers[] = {{TESTER_TERADYNE, IDD_OUTPUT_TERADYNE},
                                          {TESTER_GENRAD, IDD_OUTPUT_GENRAD},
                                          {TESTER_SPECTRUM, IDD_OUTPUT_SPECTRUM}};
  for (const auto& [nType, nDialog] : testers) {
    // Each tester gets a job of its own, so the last line checked cannot come from the run before.
    NetListDialogJob job("netlist-dialog-cancel");
    CFunction_OutputIctTest command(nType);
    Prompts().Reset();
    // The common options are accepted first, so the failure comes from the tester's dialog alone.
    Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK).ExpectDialog(nDialog, IDCANCEL);
    command.OnThreadCommand(&job);
    EXPECT_EQ(job.Last(), "Fail to do!") << nDialog;
  }
}

}  // namespace
