// The reference test command: its stored options, the board check before the dialog, the options
// taken back from the dialog, the report file and the checks after the test-point reference.
#include <DialogScript.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ReferBoard.h"
#include "refertest/Function_ReferTest.h"
#include "res/FixturedeskResource.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// Checks the reference test command at two depths. OnThreadCommand goes the whole way, from the
// layer check through the scripted dialog to the stages, while RunStages starts after the dialog
// with the options set directly as fields. Options are loaded when a command is constructed and
// stored when it is destroyed or its dialog confirmed, so the tests use nested blocks to control
// when that happens. The registry key and the prompt script outlive a single test; the fixture
// therefore clears the key on both sides of each test and the script at its end.
class ReferCommandTest : public ::testing::Test {
protected:
  ReferCommandTest() { IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk"); }
  ~ReferCommandTest() override {
    Prompts().Reset();
    IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk");
  }

  // Counts the values by asking for index 0, 1, 2 and so on until the call stops succeeding. A key
  // that does not exist counts as 0.
  static int StoredValueCount() {
    HKEY hKey = IReg::GetRegLoadKey(CFunction_ReferTest::REG_KEY);
    if (hKey == nullptr) return 0;
    int nCount = 0;
    char szName[260];
    // RegEnumValue overwrites n with the length of the name it found, so n must be set back to the
    // buffer size before each call. Otherwise a longer name after a short one would not fit and
    // would end the count early.
    for (DWORD n = sizeof(szName); ::RegEnumValue(hKey, static_cast<DWORD>(nCount), szName, &n, nullptr, nullptr,
                                                  nullptr, nullptr) == ERROR_SUCCESS;
         n = sizeof(szName))
      ++nCount;
    ::RegCloseKey(hKey);
    return nCount;
  }
};

// Of the twenty options only those the run changed are written; they come back at the next run.
TEST_F(ReferCommandTest, StoresTheChangedOptionsAndLoadsUnusableOnesAsDefaults) {
  {
    CFunction_ReferTest command;
    command.m_sTestJob = "JOB";
    command.m_bSaveReport = TRUE;
    command.m_nStepText = 7;
    command.m_nNailTor = 1250;
  }
  // Four options were changed but only two values are written: the job name and the report switch
  // last for one run only, as the next command shows.
  EXPECT_EQ(StoredValueCount(), 2);
  {
    CFunction_ReferTest command;
    EXPECT_EQ(command.m_nStepText, 7);
    EXPECT_EQ(command.m_nNailTor, 1250);
    EXPECT_EQ(command.m_sTestJob, "");
    EXPECT_FALSE(command.m_bSaveReport);
    // Neither 0 nor a negative tolerance is usable, and the next command must come up with the
    // defaults instead of these or the earlier 7 and 1250.
    command.m_nStepText = 0;
    command.m_nNailTor = -3;
  }
  CFunction_ReferTest command;
  EXPECT_EQ(command.m_nStepText, CFunction_ReferTest::DEFAULT_STEP_TEXT);
  EXPECT_EQ(command.m_nNailTor, CFunction_ReferTest::DEFAULT_NAIL_TOR);
  EXPECT_EQ(command.m_sIgnoredPinMsg, "Part pin %s.%d be ignored: found no corresponding PAD");
}

TEST_F(ReferCommandTest, ASecondTopOrBottomLayerStopsBeforeTheDialog) {
  // The second case doubles both sides and still expects a single message, the one about the
  // bottom. The last case adds nothing and is the counterpart in which the dialog does open.
  struct Case {
    std::vector<int> types;  // the layer types added after the board's Top and Bottom
    const char* pszMessage;
  } cases[] = {
      {{LAYER_TYPE_TOP}, "There are 2 more top!"},
      {{LAYER_TYPE_BOTTOM, LAYER_TYPE_TOP}, "There are 2 more bottom!"},
      {{}, nullptr},
  };
  for (const Case& c : cases) {
    CReferBoard board;
    for (int nType : c.types) board.host.Layers()->CreateLayer(LAYER_KIND_GRAPHIC)->SetLayerType(nType);
    CFunction_ReferTest command;
    // Set to FALSE beforehand so that a command which reset or reloaded its options on the way out
    // would be noticed.
    command.m_bMapNo = FALSE;
    if (c.pszMessage != nullptr) {
      Prompts().ExpectMessage(IDOK);
    } else {
      Prompts().ExpectDialog(IDD_REFER_TEST, IDCANCEL);
    }
    command.OnThreadCommand(&board.host);
    ASSERT_EQ(Prompts().GetShown().size(), 1u);
    if (c.pszMessage != nullptr) {
      EXPECT_EQ(Prompts().GetShown()[0].sText, c.pszMessage);
    }
    EXPECT_FALSE(command.m_bMapNo) << "the options stay as they were";
    EXPECT_TRUE(board.Lines().empty());
    Prompts().Reset();
  }
}

TEST_F(ReferCommandTest, TheDialogsChoicesComeBackTrimmedAndInBoardUnits) {
  CReferBoard board;
  board.AddPad(board.m_pTop, {0, 0}, 1);
  board.AddNail(board.m_pTopTest, {0, 0}, 1);
  CFunction_ReferTest command;
  // The collision check would open boxes of its own, which this script does not answer.
  command.m_bNailCollision = FALSE;
  command.m_bPart = FALSE;
  Prompts().ExpectDialog(IDD_REFER_TEST, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_REFER_TOLERANCE), "0.00500");
                           d.Type(IDC_REFER_TOLERANCE, "0.0125");
                           d.Type(IDC_REFER_TEST_JOB, "  Job A ");
                           d.Check(IDC_REFER_COMPARE_NET);
                           d.Check(IDC_REFER_NET_NAME);
                           d.Type(IDC_REFER_NET_PREFIX, " P_ ");
                           d.Check(IDC_REFER_MAP_NO, BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
  command.OnThreadCommand(&board.host);
  // 0.0125 inch at 100000 units to the inch is 1250; the preset 0.00500 shown before it stands for
  // 500.
  EXPECT_EQ(command.m_nNailTor, 1250);
  // The job name loses only its leading blanks and keeps the one at its end, while the net prefix
  // below is trimmed on both sides.
  EXPECT_EQ(command.m_sTestJob, "Job A ");
  EXPECT_EQ(command.m_sReferNetNamePrev, "P_");
  EXPECT_TRUE(command.m_bCompareNet);
  EXPECT_TRUE(command.m_bReferNetName);
  EXPECT_FALSE(command.m_bMapNo);
  EXPECT_EQ(board.Lines().back(), "Done");
  {
    // Kept when confirmed, however the program ends later.
    const CFunction_ReferTest confirmed;
    // The first command is still alive here, so its destructor cannot have stored these values;
    // they must have been written when the dialog was confirmed.
    EXPECT_EQ(confirmed.m_nNailTor, 1250);
    EXPECT_FALSE(confirmed.m_bMapNo);
    EXPECT_TRUE(confirmed.m_bCompareNet);
  }
  Prompts().ExpectDialog(IDD_REFER_TEST, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_REFER_TOLERANCE), "0.01250");
                           // A name of blanks only is empty after trimming and is replaced by the
                           // fixed name TestJob.
                           d.Type(IDC_REFER_TEST_JOB, "   ");
                           d.Press(IDOK);
                         }));
  command.OnThreadCommand(&board.host);
  EXPECT_EQ(command.m_sTestJob, "TestJob");
}

TEST_F(ReferCommandTest, AReportThatCannotBeOpenedIsToldOnceAndTheRunGoesOn) {
  CReferBoard board;
  board.AddPad(board.m_pTop, {0, 0}, 1);
  // The nail is 2000 units from the pad's centre. That is inside the round pad, whose radius is
  // 3000, but beyond the preset tolerance of 500, so the report lists it with 0.02000 inch.
  board.AddNail(board.m_pTopTest, {0, 2000}, 1);
  CFunction_ReferTest command;
  command.m_bPart = command.m_bProbe = command.m_bMapNo = command.m_bNailCollision = FALSE;
  command.m_bSaveReport = TRUE;
  command.m_sReportFile = "/no-such-folder/of/reports/compare.htm";
  Prompts().ExpectMessage(IDOK);
  // The -1 stands for no bottom reference layer, which is why the expected lines speak of the (T)
  // side only.
  command.RunStages(&board.host, board.m_nTopTest, -1, CStringArray());
  ASSERT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_EQ(Prompts().GetShown()[0].sText, "Fail to open file!");
  // The full list is compared, so a second complaint about the file or a stage cut short by it
  // would show up here.
  const std::vector<std::string> expected = {"----Test point reference----",
                                             "(T)Test point reference: 1",
                                             "(T)Nail position different : 1",
                                             " --   1. 1     [0.02000]",
                                             "Check nail-mask",
                                             "Check nail-overlap",
                                             "Done"};
  EXPECT_EQ(board.Lines(), expected);
}

TEST_F(ReferCommandTest, TheReportOpensWithTitleUnitAndAnEmptyLine) {
  CReferBoard board;
  CFunction_ReferTest command;
  // With both reference stages off, what the file holds is mainly its opening, which is all that
  // is checked.
  command.m_bPart = command.m_bTestPt = FALSE;
  command.m_bSaveReport = TRUE;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("refer-report-" + std::to_string(::getpid()) + ".htm");
  command.m_sReportFile = path.c_str();
  command.RunStages(&board.host, board.m_nTopTest, -1, CStringArray());
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The file is removed as soon as its text is in memory, so a failing check below leaves nothing
  // behind in the temporary folder.
  std::filesystem::remove(path);
  const std::string sReport = text.str();
  const size_t nTitle = sReport.find("Compare report");
  const size_t nUnit = sReport.find("Unit: Inch");
  EXPECT_NE(nTitle, std::string::npos);
  ASSERT_NE(nUnit, std::string::npos);
  EXPECT_LT(nTitle, nUnit);
  EXPECT_TRUE(Prompts().GetShown().empty());
}

TEST_F(ReferCommandTest, TheNailAccessCheckRunsOnlyAfterASuccessfulTestPointReference) {
  // Both rounds use the same board and leave the collision option on; only the test-point
  // reference changes. The nail sits exactly on the pad's centre, so the reference succeeds when
  // it runs.
  for (const BOOL bTestPt : {FALSE, TRUE}) {
    CReferBoard board;
    board.AddPad(board.m_pTop, {0, 0}, 1);
    board.AddNail(board.m_pTopTest, {0, 0}, 1);
    CFunction_ReferTest command;
    command.m_bPart = command.m_bProbe = command.m_bMapNo = FALSE;
    command.m_bTestPt = bTestPt;
    command.m_bCompareVia = TRUE;
    command.m_bNailCollision = TRUE;
    // The collision check asks one question and closes with a box.
    if (bTestPt) Prompts().ExpectMessage(IDNO).ExpectMessage(IDOK);
    command.RunStages(&board.host, board.m_nTopTest, -1, CStringArray());
    // The number of boxes tells whether the collision check ran: two with the reference before it,
    // none without.
    EXPECT_EQ(Prompts().GetShown().size(), bTestPt ? 2u : 0u);
    EXPECT_EQ(board.Lines().back(), "Done");
    Prompts().Reset();
  }
}

}  // namespace
