// The Flying Takaya options driven as a person would: the reference rows and their controls,
// what OK refuses, the SMD offset text in mil, the fiducial lists, the IC names, and the whole
// run through the command with the records written back to the board; then the overlapped
// components dialog of the CA8 writer.
#include <DialogScript.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <corekit/IReg.h>
#include <stagehand/UnitInfo.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputTakayaCA8.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>
#include <ui/ListCtrl.h>

#include <gtest/gtest.h>
#include <testing/BadNumbers.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DialogItems.h"
#include "TakayaJob.h"
#include "flying/FlyingTakayaDlg.h"
#include "res/FlyingResource.h"
#include "res/TestforgeResource.h"

namespace fs = std::filesystem;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using tftest::Checked;
using tftest::Enabled;

namespace {

// Feeds scripted actions to the options dialog, the IC name list and the overlapped components
// dialog, then checks controls, dialog members, board records and written files. CDialogRun opens
// the options alone on a small job, the command tests go through CFunction_OutputIctTest, and the
// last test lets the CA8 writer open its own dialog. They share the Prompts() queue, which has to
// be reset, then filled with the expected prompts in the order they open, before the modal call
// that uses them up. A script has to end its dialog, or that call would not return. The point
// below stands for a reference that is not set.
constexpr POINT kUnsetPoint = {BOARD_UNSET, BOARD_UNSET};

// The program's units (mil) with no user origin.
class CFixedUnits : public CUnitInfo {
public:
  CFixedUnits() : CUnitInfo(nullptr) {}
  // Leaving the point untouched keeps stored and shown positions in step: 10000 board units read
  // as 100.00 mil, with no origin to subtract.
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}
};

// Hands the command the same units that CDialogRun sets on the dialog directly, so both routes
// show the same numbers.
struct CUnitJob : tftest::CTakayaJob {
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  CFixedUnits m_units;
};

// The cast gives null if the control is not a CListCtrl, and the callers use the result unchecked.
CListCtrl* List(CDialogDriver& d) {
  return dynamic_cast<CListCtrl*>(d.Item(IDC_FLY_REF_LIST));
}

// Kind 1 refers by points and kind 2 by fiducial names; the other fields are filled in regardless,
// which lets a test plant leftovers that the dialog must not touch.
SIDE_RECORD Record(int nMode, POINT pt1, POINT pt2, const char* psz1 = "", const char* psz2 = "") {
  SIDE_RECORD r;
  r.nRefKind = nMode;
  r.ptRef1 = pt1;
  r.ptRef2 = pt2;
  r.sRef1 = psz1;
  r.sRef2 = psz2;
  return r;
}

// Compares the fields the kind does not use as well, so a leftover point or name that was cleared
// counts as a change.
bool Same(const SIDE_RECORD& a, const SIDE_RECORD& b) {
  return a.nRefKind == b.nRefKind && a.ptRef1.x == b.ptRef1.x && a.ptRef1.y == b.ptRef1.y && a.ptRef2.x == b.ptRef2.x &&
         a.ptRef2.y == b.ptRef2.y && a.sRef1 == b.sRef1 && a.sRef2 == b.sRef2;
}

// The options dialog on the job, opened by itself and run through the actions.
struct CDialogRun {
  // The dialog borrows pointers into job. Because job is declared before dlg it is built first and
  // destroyed last, so the pointers hold for the dialog's whole life; keep that order.
  CDialogRun() {
    dlg.m_pUnitInfo = &job.m_units;
    dlg.m_pPartManager = job.m_root->GetPartManager();
    // One offset of 500 units, shown as 5.00 mil, gives the tests a table whose loss or change
    // they can see.
    dlg.m_aSmdOffset.Add(500);
  }
  // Opens the dialog once, plays the actions in it and returns what DoModal returned. The dialog's
  // members stay readable afterwards through dlg, which is where the tests look for what was
  // stored.
  INT_PTR Run(std::function<void(CDialogDriver&)> actions) {
    CResourceScope scope(TestforgeResources());
    Prompts().Reset();
    // Queued before DoModal because the script runs inside that call.
    Prompts().ExpectDialog(IDD_OUTPUT_FLYING_TAKAYA, DriveDialog(std::move(actions)));
    const INT_PTR nResult = dlg.DoModal();
    // Fails the test if the dialog never opened, in which case the checks inside the script would
    // have been passed over silently.
    Prompts().CheckAllUsed();
    return nResult;
  }
  CUnitJob job;
  COutputFlyingTakayaDlg dlg;
};

TEST(FlyingTakayaDialog, ATopAbrpWithoutSecondPointShowsOnlyOneAndStoresTheSecondPointOnceItIsUnchecked) {
  CDialogRun run;
  // A set first point with an unset second one is how a record says "only one"; no separate flag
  // is stored.
  run.dlg.m_aSideRecords[1] = Record(1, {10000, 20000}, kUnsetPoint);
  ASSERT_EQ(run.Run([](CDialogDriver& d) {
    EXPECT_FALSE(Enabled(d, IDC_FLY_REF_XY)) << "no row yet";
    EXPECT_STREQ(List(d)->GetItemText(1, 0), "Top ABRP");
    EXPECT_STREQ(List(d)->GetItemText(1, 1), "[100.00,200.00]");
    List(d)->Click(1);
    EXPECT_TRUE(Checked(d, IDC_FLY_REF_XY));
    EXPECT_TRUE(Checked(d, IDC_FLY_ONLY_ONE));
    EXPECT_STREQ(d.Text(IDC_FLY_X1), "100.00");
    EXPECT_STREQ(d.Text(IDC_FLY_Y1), "200.00");
    EXPECT_TRUE(Enabled(d, IDC_FLY_X1));
    EXPECT_FALSE(Enabled(d, IDC_FLY_X2));
    EXPECT_FALSE(Enabled(d, IDC_FLY_FIDUCIAL2));
    // Unchecking turns the unset second point into a real 0,0 at once, before anything is typed,
    // and the list text follows.
    d.Check(IDC_FLY_ONLY_ONE, BST_UNCHECKED);
    EXPECT_TRUE(Enabled(d, IDC_FLY_X2));
    EXPECT_STREQ(List(d)->GetItemText(1, 1), "[100.00,200.00][0.00,0.00]");
    // Only X2 is typed, so the stored point should be 300 mil as 30000 units, with y still at the
    // 0 that the uncheck put there.
    d.Type(IDC_FLY_X2, "300");
    // OK is refused while neither program is chosen, so tests that want the dialog to close check
    // one first.
    d.Check(IDC_FLY_CA8);
    d.Press(IDOK);
  }),
            IDOK);
  const SIDE_RECORD& r = run.dlg.m_aSideRecords[1];
  EXPECT_EQ(r.nRefKind, 1);
  EXPECT_EQ(r.ptRef1.x, 10000);
  EXPECT_EQ(r.ptRef2.x, 30000);
  EXPECT_EQ(r.ptRef2.y, 0);
}

TEST(FlyingTakayaDialog, VisitingEveryRowLeavesAllFourRecordsAsTheyWere) {
  CDialogRun run;
  // One record of each awkward sort: two full points, names with no points, kind 0 with a leftover
  // point and name, and a negative first point without a second.
  const SIDE_RECORD records[4] = {Record(1, {10000, 20000}, {30000, 40000}),
                                  Record(2, kUnsetPoint, kUnsetPoint, "FID2", "FID1"),
                                  Record(0, {1, 2}, kUnsetPoint, "FID1"), Record(1, {-5000, 7000}, kUnsetPoint)};
  for (int r = 0; r < 4; ++r) run.dlg.m_aSideRecords[r] = records[r];
  ASSERT_EQ(run.Run([](CDialogDriver& d) {
    // Rows are revisited out of order because the same controls serve all four: a value carried
    // over from the row just left would land in another record. Row 3 comes last, so OK is pressed
    // with a one-point record showing.
    for (int nRow : {0, 1, 2, 3, 1, 0, 3}) List(d)->Click(nRow);
    d.Check(IDC_FLY_CA8);
    d.Press(IDOK);
  }),
            IDOK);
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(Same(run.dlg.m_aSideRecords[r], records[r])) << "record " << r;
}

// Rows 0 and 2 hold the first record of a side. Both kinds are tried on each, since switching the
// kind is the moment at which the second point or name could be enabled by mistake.
TEST(FlyingTakayaDialog, FirstRecordRowsNeverOfferASecondPointOrName) {
  CDialogRun run;
  run.dlg.m_aSideRecords[0] = Record(1, {0, 0}, kUnsetPoint);
  run.dlg.m_aSideRecords[2] = Record(2, kUnsetPoint, kUnsetPoint, "FID1");
  run.Run([](CDialogDriver& d) {
    for (int nRow : {0, 2}) {
      List(d)->Click(nRow);
      for (int nMode : {IDC_FLY_REF_XY, IDC_FLY_REF_FIDUCIAL}) {
        d.Check(nMode);
        EXPECT_FALSE(Enabled(d, IDC_FLY_X2)) << nRow;
        EXPECT_FALSE(Enabled(d, IDC_FLY_FIDUCIAL2)) << nRow;
        EXPECT_FALSE(Enabled(d, IDC_FLY_ONLY_ONE)) << nRow;
      }
    }
    d.Press(IDCANCEL);
  });
}

TEST(FlyingTakayaDialog, OkRefusesWithoutFormatWithABadOffsetTextAndWithEmptyNewLengths) {
  // Each case puts the dialog into one state through set; bCloses says whether OK may then end it.
  struct Case {
    const char* pszWhat;
    std::function<void(CDialogDriver&)> set;
    bool bCloses;
  };
  const Case cases[] = {
      {"no format", [](CDialogDriver&) {}, false},
      {"bad offset", [](CDialogDriver& d) { d.Check(IDC_FLY_CA9), d.Type(IDC_FLY_SMD_OFFSET, "5[10"); }, false},
      {"new, sensor 0",
       [](CDialogDriver& d) { d.Check(IDC_FLY_CA8), d.Check(IDC_FLY_NEW), d.Type(IDC_FLY_SENSOR_OFFSET, "0"); }, false},
      {"new, part-probe -1",
       [](CDialogDriver& d) { d.Check(IDC_FLY_CA8), d.Check(IDC_FLY_NEW), d.Type(IDC_FLY_MIN_DIST, "-1"); }, false},
      {"old, lengths unchecked",
       [](CDialogDriver& d) {
         // The bad 0 is typed while the new method is on and then the old one is chosen. Its
         // fields are disabled, so OK has to ignore the 0 that is still in there and close.
         d.Check(IDC_FLY_CA8), d.Check(IDC_FLY_NEW), d.Type(IDC_FLY_MIN_DIST, "0"), d.Check(IDC_FLY_OLD);
         EXPECT_FALSE(Enabled(d, IDC_FLY_INPUT_IC));
         EXPECT_FALSE(Enabled(d, IDC_FLY_SENSOR_OFFSET));
         EXPECT_FALSE(Enabled(d, IDC_FLY_MIN_DIST));
       },
       true},
  };
  for (const Case& c : cases) {
    CDialogRun run;
    // The run starts with IC open on and both lengths valid, so a refusal comes from the case's
    // own change or from the missing format.
    run.dlg.m_bOutputIcOpen = TRUE;
    run.dlg.m_dSensorOffset = 98.43;
    run.dlg.m_dICOpenMinDist = 110.24;
    run.Run([&c](CDialogDriver& d) {
      c.set(d);
      d.Press(IDOK);
      EXPECT_EQ(d.Ended() != FALSE, c.bCloses) << c.pszWhat;
      // A refused dialog is still open here; without this Cancel, DoModal would not come back.
      if (!d.Ended()) d.Press(IDCANCEL);
    });
    // A text such as "5[10", whose bracket is never closed, must be turned down before the stored
    // table is emptied or partly refilled.
    EXPECT_EQ(run.dlg.m_aSmdOffset.GetSize(), 1) << "the table is kept: " << c.pszWhat;
  }
}

// A length that is no number is refused on OK with the data exchange's message and the dialog
// stays; it is never read as 0 or as its leading digits ("1,5" was 1).
TEST(FlyingTakayaDialog, OkRefusesALengthThatIsNoNumber) {
  std::vector<std::string> fields = {"abc", "1,5"};
  // The shared list of malformed numbers is added to the two written here, so a new entry there is
  // tried on this field too.
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) fields.push_back(field.sField);
  for (const std::string& sField : fields) {
    CDialogRun run;
    run.dlg.m_bOutputIcOpen = TRUE;
    run.dlg.m_dSensorOffset = 98.43;
    run.dlg.m_dICOpenMinDist = 110.24;
    run.Run([&sField](CDialogDriver& d) {
      // The new method has to be on, because the old one ignores this field.
      d.Check(IDC_FLY_CA8), d.Check(IDC_FLY_NEW), d.Type(IDC_FLY_MIN_DIST, sField.c_str());
      // The message is queued from inside the script, just before the OK that raises it, since Run
      // has already reset the queue and added the dialog itself.
      Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
        EXPECT_STREQ(prompt.sText, "Please enter a number.");
        return IDOK;
      });
      d.Press(IDOK);
      EXPECT_FALSE(d.Ended()) << sField;
      d.Press(IDCANCEL);
    });
    // Neither the refused OK nor the Cancel after it may reach the member, so the starting value
    // has to survive.
    EXPECT_DOUBLE_EQ(run.dlg.m_dICOpenMinDist, 110.24) << sField;
  }
}

TEST(FlyingTakayaDialog, TheOffsetTextInMilIsStoredInBoardUnitsAndShownWithTwoDecimals) {
  CDialogRun run;
  run.Run([](CDialogDriver& d) {
    EXPECT_STREQ(d.Text(IDC_FLY_SMD_OFFSET), "5.00");
    // Reads as 10 percent up to a threshold of 40 mil and 5 mil beyond it. A percentage is stored
    // as a negative number without scaling (-10), and lengths are multiplied by 100 (500 and
    // 4000). Two offsets have one threshold between them.
    d.Type(IDC_FLY_SMD_OFFSET, "10%[40]5");
    d.Check(IDC_FLY_CA8);
    d.Press(IDOK);
  });
  ASSERT_EQ(run.dlg.m_aSmdOffset.GetSize(), 2);
  EXPECT_EQ(run.dlg.m_aSmdOffset[0], -10);
  EXPECT_EQ(run.dlg.m_aSmdOffset[1], 500);
  ASSERT_EQ(run.dlg.m_aSmdOffsetThreshold.GetSize(), 1);
  EXPECT_EQ(run.dlg.m_aSmdOffsetThreshold[0], 4000);
  // A second dialog is filled from the stored tables to test the way back: lengths gain two
  // decimals, while the percentage returns as 10% without any.
  COutputFlyingTakayaDlg again;
  again.m_pUnitInfo = &run.job.m_units;
  again.m_aSmdOffset.Copy(run.dlg.m_aSmdOffset);
  again.m_aSmdOffsetThreshold.Copy(run.dlg.m_aSmdOffsetThreshold);
  // Run closed its own resource scope when it returned, so this dialog needs one that lasts
  // through DoModal.
  CResourceScope scope(TestforgeResources());
  Prompts().Reset();
  Prompts().ExpectDialog(IDD_OUTPUT_FLYING_TAKAYA, DriveDialog([](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_FLY_SMD_OFFSET), "10%[40.00]5.00");
                           d.Press(IDCANCEL);
                         }));
  again.DoModal();
}

TEST(FlyingTakayaDialog, FiducialListsHoldTheLiveFiducialsSorted) {
  CDialogRun run;
  // Added after the job's own FID1 and FID2 yet expected first, which shows that the lists are
  // sorted and not in board order.
  run.job.Add("FID0", 29, {{{0, 990000}, -1}});
  // Still a part of the board but marked deleted, so it must not be offered; the count of 3 below
  // would be 4 otherwise.
  run.job.Add("FID5", 29, {{{5000, 990000}, -1}})->SetDeleted(TRUE);
  run.Run([](CDialogDriver& d) {
    for (int nId : {IDC_FLY_FIDUCIAL1, IDC_FLY_FIDUCIAL2}) {
      auto* pCombo = dynamic_cast<CComboBox*>(d.Item(nId));
      ASSERT_EQ(pCombo->GetCount(), 3);
      std::vector<std::string> names;
      for (int i = 0; i < 3; ++i) {
        CString s;
        pCombo->GetLBText(i, s);
        names.emplace_back(s.GetString());
      }
      EXPECT_EQ(names, (std::vector<std::string>{"FID0", "FID1", "FID2"}));
    }
    d.Press(IDCANCEL);
  });
}

// Names are split at commas as well as line ends, and case does not matter: "u1, U2" and "U3" on
// the next line give three parts, shown again one to a line in the board's own spelling. An
// unknown name brings up a message and leaves the list as it was.
TEST(FlyingTakayaDialog, IcNamesAreReadOneALineAndUnknownNamesKeepTheDialogOpen) {
  CDialogRun run;
  run.job.Add("U3", 0, {{{0, 990000}, 0}, {{10000, 990000}, 1}});
  IPartManager* pParts = run.job.m_root->GetPartManager();
  CResourceScope scope(TestforgeResources());
  Prompts().Reset();
  // Run takes a single dialog, so the queue is filled by hand here. The two name dialogs open
  // while the options script is still running, one for each press of the button.
  Prompts()
      .ExpectDialog(IDD_OUTPUT_FLYING_TAKAYA, DriveDialog([](CDialogDriver& d) {
                      d.Check(IDC_FLY_IC_OPEN);
                      d.Check(IDC_FLY_NEW);
                      d.Press(IDC_FLY_INPUT_IC);
                      d.Press(IDC_FLY_INPUT_IC);
                      d.Press(IDCANCEL);
                    }))
      .ExpectDialog(IDD_IC_NAME, DriveDialog([](CDialogDriver& d) {
                      d.Type(IDC_IC_NAMES, "u1, U2\r\nU3");
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_IC_NAME, DriveDialog([](CDialogDriver& d) {
                      EXPECT_STREQ(d.Text(IDC_IC_NAMES), "U1\r\nU2\r\nU3\r\n");
                      d.Type(IDC_IC_NAMES, "U1\r\nX9");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Press(IDCANCEL);
                    }))
      .ExpectMessage(IDOK);
  run.dlg.DoModal();
  Prompts().CheckAllUsed();
  const std::vector<vx::test::ShownPrompt> shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 4u);
  // The prompts are recorded in the order shown: options, two name dialogs, then the message at
  // index 3.
  EXPECT_STREQ(shown[3].sText, "Component not exist:\"X9\"");
  // Still the three parts of the first name dialog. Cancelling the second one after X9 changes
  // nothing, and cancelling the options does not take the list back either.
  ASSERT_EQ(run.dlg.m_aIcOpenParts.GetSize(), 3);
  const int anExpected[3] = {pParts->FindPart("U1"), pParts->FindPart("U2"), pParts->FindPart("U3")};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run.dlg.m_aIcOpenParts[i], anExpected[i]);
}

// The whole run: the path, the options, the overlapped components, and the records on the board.
TEST(FlyingTakayaDialog, TheCommandRunsTheDialogWritesTheRecordsBackAndTheCa8Files) {
  const fs::path dir = tftest::FreshFolder("flying-takaya-command");
  // The options are remembered between runs in this key. Removing it makes the defaults checked
  // below, CA8 off and 98.43 for the sensor, independent of earlier tests.
  IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge");
  CUnitJob job;
  // The path dialog is simply accepted, so the job's name is what places the output folder under
  // dir.
  job.m_root->SetJobName(dir.c_str());
  job.m_wnd.m_sTitle = "Board7";
  CFunction_OutputIctTest command(TESTER_FLYING_TAKAYA);
  Prompts().Reset();
  Prompts()
      .ExpectDialog(IDD_OUTPUT_PATH, IDOK)
      .ExpectDialog(IDD_OUTPUT_FLYING_TAKAYA, DriveDialog([](CDialogDriver& d) {
                      EXPECT_FALSE(Checked(d, IDC_FLY_CA8));
                      EXPECT_FALSE(Enabled(d, IDC_FLY_BGA_CUSTOM));
                      d.Check(IDC_FLY_CA8);
                      EXPECT_TRUE(Enabled(d, IDC_FLY_BGA_CUSTOM));
                      EXPECT_STREQ(d.Text(IDC_FLY_SENSOR_OFFSET), "98.43");
                      List(d)->Click(2);
                      d.Check(IDC_FLY_REF_FIDUCIAL);
                      d.Choose(IDC_FLY_FIDUCIAL1, "FID2");
                      // The row's check box is apart from its selection: clicking the row loads
                      // its record into the controls, while the check sets m_bOutputBRPs for it.
                      List(d)->SetCheck(2, TRUE);
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_OVERLAPPED_COMPONENT, IDCANCEL);
  command.OnThreadCommand(&job);
  Prompts().CheckAllUsed();
  EXPECT_EQ(job.m_output.m_lines.back(), "End");
  EXPECT_TRUE(command.m_bCA8);
  EXPECT_TRUE(command.m_bOutputBRPs[2]);
  EXPECT_TRUE(job.m_wnd.m_bModified);
  SIDE_RECORD record;
  // List row 2 is the record that comes back for FALSE, FALSE. Reading it from the board proves
  // that the command stored it there and did not merely keep it in the dialog.
  job.m_root->GetSideRecord(FALSE, FALSE, &record);
  EXPECT_EQ(record.nRefKind, 2);
  EXPECT_STREQ(record.sRef1, "FID2");
  const fs::path folder = dir / "Board7-Flying_TAKAYA";
  const std::string sBottom = tftest::ReadText(folder / "Board7_bot.ca8");
  EXPECT_NE(sBottom.find("\r\n@O  -22860  248920\r\n"), std::string::npos) << sBottom;
  const std::string sTop = tftest::ReadText(folder / "Board7_top.ca8");
  // Cancelling the overlap dialog leaves its parts out but does not stop the run: the files are
  // written and the pane still finishes with "End".
  EXPECT_EQ(sTop.find(" C1 "), std::string::npos) << "the overlapped dialog was cancelled";
  EXPECT_EQ(sTop.find(" C2 "), std::string::npos);
}

// Both programs chosen: CA8 and then CA9 write into the one folder, each side with its report.
TEST(FlyingTakayaDialog, ChoosingBothWritesCa8AndThenCa9) {
  const fs::path dir = tftest::FreshFolder("flying-takaya-ca9");
  // Without this, choices saved by an earlier run could already have the boxes checked.
  IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge");
  CUnitJob job;
  job.m_root->SetJobName(dir.c_str());
  job.m_wnd.m_sTitle = "Board7";
  CFunction_OutputIctTest command(TESTER_FLYING_TAKAYA);
  Prompts().Reset();
  Prompts()
      .ExpectDialog(IDD_OUTPUT_PATH, IDOK)
      .ExpectDialog(IDD_OUTPUT_FLYING_TAKAYA, DriveDialog([](CDialogDriver& d) {
                      d.Check(IDC_FLY_CA8);
                      // The two program boxes are independent, so checking CA9 leaves CA8 on.
                      d.Check(IDC_FLY_CA9);
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_OVERLAPPED_COMPONENT, IDOK);
  command.OnThreadCommand(&job);
  // One overlap dialog was queued and must have been used.
  Prompts().CheckAllUsed();
  EXPECT_EQ(job.m_output.m_lines.back(), "End");
  const fs::path out = dir / "Board7-Flying_TAKAYA";
  for (const char* pszFile :
       {"Board7_bot.ca8", "Board7_top.ca9", "Board7_bot.ca9", "Board7_TCA9_Report.txt", "Board7_BCA9_Report.txt"})
    EXPECT_TRUE(fs::exists(out / pszFile)) << pszFile;
}

// Here the writer is run without the options, and Output opens the overlap dialog by itself. The
// two buttons must reach both entries, and the final state of the boxes decides which parts are
// written.
TEST(OverlappedComponentDialog, ListsThePartsPointsAtThemAndKeepsTheCheckedOnes) {
  const fs::path dir = tftest::FreshFolder("takaya-overlap");
  tftest::CTakayaJob job;
  job.m_wnd.m_sTitle = "B";
  tftest::CTakayaArgs a;
  COutputTakayaCA8 writer(a.args);
  const BOOL abPoints[4] = {FALSE, FALSE, FALSE, FALSE};
  tftest::SetUpCA8(writer, abPoints);
  Prompts().Reset();
  Prompts().ExpectDialog(IDD_OVERLAPPED_COMPONENT, DriveDialog([](CDialogDriver& d) {
                           auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_OVERLAP_LIST));
                           ASSERT_EQ(pList->GetCount(), 2);
                           d.Press(IDC_OVERLAP_ALL_ON);
                           EXPECT_EQ(pList->GetCheck(0) + pList->GetCheck(1), 2);
                           d.Press(IDC_OVERLAP_ALL_OFF);
                           EXPECT_EQ(pList->GetCheck(0) + pList->GetCheck(1), 0);
                           d.Press(IDC_OVERLAP_OUTPUT);
                           // After everything was switched off, entry 1, which is C2, is checked
                           // alone. The top file must therefore name C2 and not C1.
                           pList->SetCheck(1, BST_CHECKED);
                           d.Press(IDOK);
                         }));
  ASSERT_TRUE(writer.Output(dir.c_str(), &job));
  // Compares the first three lines, so whatever the writer reports after them does not matter.
  const std::vector<std::string> pane(job.m_output.m_lines.begin(), job.m_output.m_lines.begin() + 3);
  EXPECT_EQ(pane, (std::vector<std::string>{"Checking overlap:", " -- C1", " -- C2"}));
  const std::string sTop = tftest::ReadText(dir / "B_top.ca8");
  // The blanks on both sides make this match a whole field, so a longer name beginning with C1
  // would not be mistaken for it.
  EXPECT_EQ(sTop.find(" C1 "), std::string::npos);
  EXPECT_NE(sTop.find(" C2 "), std::string::npos);
}

}  // namespace
