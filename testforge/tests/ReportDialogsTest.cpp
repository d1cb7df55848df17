// The report file dialogs driven as a person would: their refusals, a path no report can be saved
// at named before they close, the overwrite question (asked again for a typed path after a
// Browse), the lengths in the display unit, the probe type list of the assistant-hole check, and
// the part list of the balance test report.
#include <DialogScript.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <testforge/OutputPartOutline.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DialogItems.h"
#include "RefusedSavePaths.h"
#include "ReportBoard.h"
#include "ViewHost.h"
#include "report/OutputCadXYDlg.h"
#include "report/ReportFileDlgs.h"
#include "report/SideDrawingDlgs.h"
#include "res/ReportResource.h"
#include "res/TestabilityResource.h"
#include "res/TestforgeResource.h"
#include "testability/TestabilityReportDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

using tftest::CheckList;
using tftest::Enabled;

namespace {

// The key goes before the object is built, because a new module starts from the settings stored
// there, as the second object in the outline test shows. In the other order, values confirmed by
// an earlier test or run would pass for defaults. The result of the delete is not looked at, so a
// key that does not exist yet is fine.
template <class T>
CQvRef<T> FreshReport(const char* pszName) {
  RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\Vexa-ICT\\Testforge\\") + pszName).c_str());
  return CQvRef<T>(new T());
}

// Builds the answer a scripted file dialog gives when the person picks one path and presses OK.
// The file need not exist: some tests pass a name that is in the folder, others a new one.
vx::FileAnswer Chosen(const fs::path& path) {
  vx::FileAnswer answer;
  answer.bOk = TRUE;
  answer.paths.push_back(path.c_str());
  return answer;
}

// Runs a dialog directly, without its module, so a test can set the members first and read them
// after OK. The scope has to outlive DoModal, since the dialog's template is looked up in the
// Testforge resources while it is active.
template <class Dialog>
INT_PTR ShowReport(Dialog& dlg) {
  CResourceScope scope(TestforgeResources());
  return dlg.DoModal();
}

}  // namespace

// Walks one dialog through its refusals by correcting one input at a time, so each OK that fails
// has a single reason left. The prompts are queued first and the whole script runs inside
// OnThreadCommand, which shows the dialog and, once it is accepted, writes the file.
TEST(ReportDialogsTest, ComponentOutlineRefusesUntilSidesPathsAndWidthAreRight) {
  const fs::path dir = tftest::FreshFolder("outline-dlg");
  std::ofstream(dir / "top.dxf") << "old";
  rptest::CReportBoard board;
  board.m_unit.SetUnit(UNIT_MM);
  auto module = FreshReport<CFunction_OutputPartOutline>("OutputPartOutline");
  Prompts()
      .ExpectDialog(IDD_PART_OUTLINE, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_STREQ(d.Text(IDC_OUTLINE_TOLERANCE), "0.100");
                      EXPECT_STREQ(d.Text(IDC_SIDE_LINE_WIDTH), "0.010");
                      EXPECT_FALSE(Enabled(d, IDC_SIDE_TOP_PATH));
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "no side";
                      d.Check(IDC_SIDE_TOP);
                      EXPECT_TRUE(Enabled(d, IDC_SIDE_TOP_PATH) && Enabled(d, IDC_SIDE_TOP_BROWSE));
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "no top path";
                      d.Type(IDC_SIDE_TOP_PATH, (dir / "top.dxf").c_str());
                      d.Type(IDC_SIDE_LINE_WIDTH, "0");
                      // Typed together with the width of 0, but a tolerance of 0 is accepted
                      // further down, so the refusal that follows is owed to the width alone.
                      d.Type(IDC_OUTLINE_TOLERANCE, "0");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "a width of 0";
                      d.Type(IDC_SIDE_LINE_WIDTH, "0.02");
                      // The width is valid from here on, which leaves the negative tolerance as
                      // the only reason for the next refusal.
                      d.Type(IDC_OUTLINE_TOLERANCE, "-0.01");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "a negative tolerance";
                      d.Type(IDC_OUTLINE_TOLERANCE, "0");
                      d.Check(IDC_OUTLINE_VIA);
                      d.Choose(IDC_SIDE_UNITS, 1);
                      // All inputs are right now, so this OK gets as far as the overwrite question
                      // for the existing top.dxf. The one scripted IDNO is spent here, and the
                      // dialog stays open.
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "the existing file kept";
                      // Browse returns the same existing path. The file dialog carries the
                      // overwrite prompt itself, so the OK after it must close without a second
                      // question; no further message answer is queued for one.
                      d.Press(IDC_SIDE_TOP_BROWSE);
                      d.Press(IDOK);
                      EXPECT_TRUE(d.Ended()) << "a browsed path was asked about by the file dialog";
                    }))
      .ExpectMessage(IDNO)
      .ExpectFileDialog([&](const vx::FilePrompt& prompt) {
        EXPECT_FALSE(prompt.bOpen);
        EXPECT_STREQ(prompt.sDefaultExt, "dxf");
        EXPECT_STREQ(prompt.sFilter, "DXF Files(*.dxf)|*.dxf|All files (*.*)|*.*||");
        EXPECT_TRUE(prompt.IsOverwritePrompt());
        return Chosen(dir / "top.dxf");
      });
  // Returns only after the dialog has ended and the accepted report is written, so the checks
  // below see both the module's settings and the file.
  module->OnThreadCommand(&board);
  EXPECT_EQ(module->m_nTol, 0);
  // The width typed as 0.02 mm is kept in board units of 0.01 mil: 0.02 / 0.0254 = 0.7874 mil,
  // which is 78.74 units, rounded to 79.
  EXPECT_EQ(module->m_nDefaultLineWidth, 79);
  EXPECT_TRUE(module->m_bOutputVia);
  EXPECT_EQ(module->m_nUnit, 1u);
  EXPECT_TRUE(module->m_bTop);
  EXPECT_NE(tftest::ReadText(dir / "top.dxf"), "old");
  // Kept when confirmed, however the program ends later.
  const CQvRef<CFunction_OutputPartOutline> confirmed(new CFunction_OutputPartOutline());
  // This object is built without clearing the key, so its values come from the store. The first
  // module is still alive at this point, which shows that they were saved by the command and not
  // by a destructor.
  EXPECT_EQ(confirmed->m_nDefaultLineWidth, 79);
  EXPECT_TRUE(confirmed->m_bOutputVia);
}

// Consent given in the file dialog holds for the browsed path only. Browsing to a.dxf and then
// typing b.dxf leaves a path nobody has agreed to overwrite, so OK has to ask again.
TEST(ReportDialogsTest, ATypedPathAfterABrowseIsAskedAbout) {
  const fs::path dir = tftest::FreshFolder("outline-dlg-retyped");
  std::ofstream(dir / "a.dxf") << "a";
  std::ofstream(dir / "b.dxf") << "b";
  rptest::CReportBoard board;
  auto module = FreshReport<CFunction_OutputPartOutline>("OutputPartOutline");
  Prompts()
      .ExpectDialog(IDD_PART_OUTLINE, DriveDialog([&](CDialogDriver& d) {
                      d.Check(IDC_SIDE_BOTTOM);
                      d.Press(IDC_SIDE_BOTTOM_BROWSE);
                      d.Type(IDC_SIDE_BOTTOM_PATH, (dir / "b.dxf").c_str());
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      // The refused OK left the dialog open, so the script has to end it itself
                      // for OnThreadCommand to return.
                      d.Press(IDCANCEL);
                    }))
      .ExpectFileDialog([&](const vx::FilePrompt&) { return Chosen(dir / "a.dxf"); })
      .ExpectMessage(IDNO);
  module->OnThreadCommand(&board);
  EXPECT_EQ(tftest::ReadText(dir / "b.dxf"), "b");
  // The bottom box was ticked in the dialog, yet the module still has it off: ticks reach the
  // module only through an accepted OK.
  EXPECT_FALSE(module->m_bBottom) << "cancel keeps the settings";
}

// Follows probe types from the board into the check list and back into the module's two arrays.
// Each row carries its kind and column packed as kind * 65536 + column, and after OK each array is
// indexed by column, with 1 for a ticked type and 0 for an unticked one.
TEST(ReportDialogsTest, AssistantHoleTypesComeFromThePinsAndGoBackByKindAndColumn) {
  rptest::CReportBoard board;
  board.ProbeType(PROBE_KIND_GUIDE, 1, "G2", 4000);
  // Column 256 is the first that does not fit in a byte: cut to eight bits it would become 0 and
  // fall together with the type A1 below. It is also entered before column 0, so the list order
  // cannot simply be the order of creation.
  board.ProbeType(PROBE_KIND_ASSIST, 256, "A257", 3000);
  board.ProbeType(PROBE_KIND_ASSIST, 0, "A1", 3000);
  board.Probe(false, PROBE_KIND_GUIDE, 1, {0, 0});
  board.Probe(true, PROBE_KIND_ASSIST, 256, {0, 0});
  board.Probe(false, PROBE_KIND_ASSIST, 0, {0, 0});
  // A deleted probe of a type that a live probe already uses. The list must still have three rows,
  // one for each type and not one for each probe.
  board.Probe(false, PROBE_KIND_ASSIST, 0, {100, 0})->SetDeleted(TRUE);
  const fs::path dir = tftest::FreshFolder("assist-dlg");
  std::ofstream(dir / "t.dxf") << "old";
  auto module = FreshReport<CFunction_OutputAssistHoleCheck>("OutputAssistHoleCheck");
  Prompts()
      .ExpectDialog(IDD_ASSIST_HOLE_CHECK, DriveDialog([&](CDialogDriver& d) {
                      CCheckListBox* pTypes = CheckList(d, IDC_ASSIST_TYPES);
                      ASSERT_EQ(pTypes->GetCount(), 3);
                      // Rows are ordered by kind, then by column: the guide type gives 2 * 65536 +
                      // 1 = 131073, and the assistant types follow with 196608 for column 0 and
                      // 196864 for column 256.
                      EXPECT_EQ(pTypes->GetItemData(0), 2u * 65536 + 1);
                      EXPECT_EQ(pTypes->GetItemData(1), 3u * 65536 + 0);
                      EXPECT_EQ(pTypes->GetItemData(2), 3u * 65536 + 256);
                      for (int i = 0; i < 3; ++i) EXPECT_EQ(pTypes->GetCheck(i), BST_CHECKED);
                      d.Check(IDC_SIDE_TOP);
                      d.Type(IDC_SIDE_TOP_PATH, (dir / "t.dxf").c_str());
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "the overwrite question answered No";
                      // Row 1 is A1. It is unticked after an OK that was already refused at the
                      // overwrite question, so the second OK has to collect the ticks anew;
                      // anything left from the first attempt would still show A1 as chosen.
                      pTypes->SetCheck(1, BST_UNCHECKED);
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDNO)
      .ExpectMessage(IDYES);
  module->OnThreadCommand(&board);
  // The array reaches up to the highest ticked column, 256, and therefore has 257 entries. By the
  // same rule the guide array has 2 entries for column 1.
  ASSERT_EQ(module->m_assistTypes.GetSize(), 257);
  EXPECT_EQ(module->m_assistTypes[256], 1) << "column 256 is not read as 0";
  EXPECT_EQ(module->m_assistTypes[0], 0) << "unticked after the refused OK";
  ASSERT_EQ(module->m_guideTypes.GetSize(), 2);
  EXPECT_EQ(module->m_guideTypes[1], 1);
}

// An empty type list is no reason to refuse. The folder is fresh, so b.dxf does not exist and no
// overwrite answer has to be queued.
TEST(ReportDialogsTest, AssistantHoleCheckWithoutPinsShowsAnEmptyListAndAccepts) {
  rptest::CReportBoard board;
  const fs::path dir = tftest::FreshFolder("assist-dlg-empty");
  auto module = FreshReport<CFunction_OutputAssistHoleCheck>("OutputAssistHoleCheck");
  Prompts().ExpectDialog(IDD_ASSIST_HOLE_CHECK, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_EQ(CheckList(d, IDC_ASSIST_TYPES)->GetCount(), 0);
                           d.Check(IDC_SIDE_BOTTOM);
                           d.Type(IDC_SIDE_BOTTOM_PATH, (dir / "b.dxf").c_str());
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  module->OnThreadCommand(&board);
  EXPECT_EQ(module->m_assistTypes.GetSize(), 0);
  EXPECT_TRUE(module->m_bBottom);
}

TEST(ReportDialogsTest, NarCompareWantsBothPathsAndAsksForTheCompareFile) {
  const fs::path dir = tftest::FreshFolder("nar-dlg");
  std::ofstream(dir / "cmp.txt") << "old";
  COutputNarMapDlg dlg;
  // In this dialog 1 selects inch and 0 millimetre, as the button check and the value read after
  // OK show. The press-bar dialog numbers its units differently, so the values cannot be carried
  // from one to the other.
  dlg.m_nUnit = 1;
  Prompts()
      .ExpectDialog(IDD_NAR_MAP, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_EQ(d.Item(IDC_NAR_INCH)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
                      // Fills the NAR path through an open dialog, which leaves the compare path
                      // as the only thing missing at the next OK. The chosen new.nar is never
                      // created here, so the dialog accepts a name without a file behind it.
                      d.Press(IDC_NAR_BROWSE);
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "no compare path";
                      d.Type(IDC_NAR_COMPARE_PATH, (dir / "cmp.txt").c_str());
                      d.Check(IDC_NAR_MM);
                      d.Check(IDC_NAR_REFER_F);
                      // The compare file exists, so this OK asks and gets No, and the next one
                      // asks again and gets Yes: a refused question is not remembered as an
                      // answer.
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      d.Press(IDOK);
                    }))
      .ExpectFileDialog([&](const vx::FilePrompt& prompt) {
        EXPECT_TRUE(prompt.bOpen);
        EXPECT_STREQ(prompt.sFilter, "NAR Files(*.nar)|*.nar|All files (*.*)|*.*||");
        return Chosen(dir / "new.nar");
      })
      .ExpectMessage(IDNO)
      .ExpectMessage(IDYES);
  EXPECT_EQ(ShowReport(dlg), IDOK);
  EXPECT_STREQ(dlg.m_sNarPath, (dir / "new.nar").c_str());
  EXPECT_EQ(dlg.m_nUnit, 0);
  EXPECT_TRUE(dlg.m_bReferF);
}

// The parts are created out of name order, with a deleted one between them, so that a list row, a
// name and a part index all differ. The dialog returns part indices, ordered by name.
TEST(ReportDialogsTest, BalanceTestGivesEveryLivePartByNameOrTheTickedOnes) {
  rptest::CReportBoard board;
  board.Part("U9", -1, 0, {0, 0}, 0, false);
  board.Part("C1", -1, 0, {0, 0}, 0, false);
  board.Part("GONE", -1, 0, {0, 0}, 0, false)->SetDeleted(TRUE);
  board.Part("R5", -1, 0, {0, 0}, 0, false);
  const fs::path dir = tftest::FreshFolder("balance-dlg");
  std::ofstream(dir / "b.txt") << "old";
  COutputBalanceTestReportDlg dlg;
  dlg.m_pParts = board.Parts();
  Prompts()
      .ExpectDialog(IDD_BALANCE_TEST, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_FALSE(Enabled(d, IDC_BALANCE_PARTS));
                      d.Type(IDC_REPORT_PATH, (dir / "b.txt").c_str());
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "the overwrite question answered No";
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDNO)
      .ExpectMessage(IDYES);
  ASSERT_EQ(ShowReport(dlg), IDOK);
  ASSERT_EQ(dlg.m_chosen.GetSize(), 3) << "no part twice after the refused OK";
  // U9, C1, GONE and R5 have the indices 0 to 3. Sorted by name without the deleted GONE they are
  // C1, R5, U9, which gives 1, 3, 0.
  EXPECT_EQ(dlg.m_chosen[0], 1);
  EXPECT_EQ(dlg.m_chosen[1], 3);
  EXPECT_EQ(dlg.m_chosen[2], 0);

  COutputBalanceTestReportDlg some;
  some.m_pParts = board.Parts();
  Prompts().ExpectDialog(IDD_BALANCE_TEST, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_REPORT_PATH, (dir / "new.txt").c_str());
                           d.Check(IDC_BALANCE_SOME);
                           EXPECT_TRUE(Enabled(d, IDC_BALANCE_PARTS));
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "nothing ticked";
                           // Row 1 of the sorted list is R5, whose part index is 3. Returning the
                           // row number in place of the row's part would give 1, which is C1.
                           CheckList(d, IDC_BALANCE_PARTS)->SetCheck(1, BST_CHECKED);
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(ShowReport(some), IDOK);
  ASSERT_EQ(some.m_chosen.GetSize(), 1);
  EXPECT_EQ(some.m_chosen[0], 3);
}

TEST(ReportDialogsTest, PressBarAcceptsZeroDistancesAndRefusesNegativeOnes) {
  rptest::CReportBoard board;
  board.m_unit.SetUnit(UNIT_MM);
  const fs::path dir = tftest::FreshFolder("press-dlg");
  COutputPressBarReportDlg dlg;
  dlg.m_pUnitInfo = &board.m_unit;
  dlg.m_nUnit = 5;
  // Chosen so that the path through board units shows: 1.23456 mm is 4860.47 units, kept as 4860,
  // which is 1.23444 mm and reads "1.234". Rounding the number directly would give "1.235".
  dlg.m_fSmdDist = 1.23456;
  Prompts()
      .ExpectDialog(IDD_PRESS_BAR_REPORT, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_STREQ(d.Text(IDC_PRESS_SMD), "1.234") << "through whole board units";
                      EXPECT_EQ(d.Item(IDC_PRESS_MIL)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
                      d.Press(IDC_REPORT_BROWSE);
                      d.Type(IDC_PRESS_DIP, "-1");
                      // Queued from inside the running script, just before the press that needs
                      // it. By then the file dialog's answer has been used up, so the message is
                      // the next prompt due.
                      Prompts().ExpectMessage(IDOK);
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "a negative distance";
                      d.Type(IDC_PRESS_DIP, "0");
                      d.Check(IDC_PRESS_MM);
                      d.Press(IDOK);
                    }))
      .ExpectFileDialog([&](const vx::FilePrompt& prompt) {
        EXPECT_STREQ(prompt.sFilter, "Press-bar Files(*.txt)|*.txt|All files (*.*)|*.*||");
        EXPECT_TRUE(prompt.sDefaultExt.IsEmpty());
        return Chosen(dir / "p.txt");
      });
  ASSERT_EQ(ShowReport(dlg), IDOK);
  EXPECT_EQ(dlg.m_fDipDist, 0);
  EXPECT_EQ(dlg.m_nUnit, 1);
  // The script does not touch this option, so the value is the one the dialog starts with.
  EXPECT_TRUE(dlg.m_bIgnoreTP);
}

// OK that cannot write the report names why and keeps the dialog with every value typed: an
// empty path, a path in a missing folder, a folder without a file name, a folder that takes no
// file, and a distance that is no number, negative or beyond the board's range (the last with
// the focus in its edit).
TEST(ReportDialogsTest, PressBarNamesWhyItCannotWriteAndKeepsItsValues) {
  rptest::CReportBoard board;
  board.m_unit.SetUnit(UNIT_MIL);
  const fs::path dir = tftest::FreshFolder("press-refused");
  COutputPressBarReportDlg dlg;
  dlg.m_pUnitInfo = &board.m_unit;
  std::vector<std::string> shown;
  const std::string sMissing = (dir / "no-such-folder" / "p.txt").string();
  // 400 digits are beyond the largest double, about 1.8e308, while the "1e308" used below still
  // fits in one and is merely out of the board's range. The two take different ways through the
  // number parsing.
  const std::string sDigits(400, '4');
  // Opening a pipe for writing waits until somebody reads from it, so the dialog has to recognise
  // it by its file type; a trial open would hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  Prompts().ExpectDialog(IDD_PRESS_BAR_REPORT, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_PRESS_SMD, "12.5");
                           d.Check(IDC_PRESS_IGNORE_DIP);
                           // Each refusal's text is appended to the list in the order of the
                           // presses. The checks after the dialog go by position, so a new case in
                           // the middle shifts the later indices.
                           shown.push_back(d.PressRefused(IDOK));
                           EXPECT_FALSE(d.Ended()) << "an empty path";
                           d.Type(IDC_REPORT_PATH, sMissing.c_str());
                           shown.push_back(d.PressRefused(IDOK));
                           EXPECT_FALSE(d.Ended()) << "a missing folder";
                           EXPECT_EQ(d.Focused(), d.Item(IDC_REPORT_PATH));
                           EXPECT_STREQ(d.Text(IDC_REPORT_PATH), sMissing.c_str());
                           EXPECT_STREQ(d.Text(IDC_PRESS_SMD), "12.5");
                           EXPECT_EQ(d.Item(IDC_PRESS_IGNORE_DIP)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
                           d.Type(IDC_REPORT_PATH, dir.c_str());
                           shown.push_back(d.PressRefused(IDOK));
                           EXPECT_FALSE(d.Ended()) << "a folder and no file name";
                           EXPECT_EQ(d.Focused(), d.Item(IDC_REPORT_PATH));
                           // A folder that takes no new file, whatever its permissions say.
                           d.Type(IDC_REPORT_PATH, "/proc/p.txt");
                           shown.push_back(d.PressRefused(IDOK));
                           EXPECT_FALSE(d.Ended()) << "a system folder";
                           EXPECT_EQ(d.Focused(), d.Item(IDC_REPORT_PATH));
                           // A pipe or a device at the path is no file a report replaces.
                           for (const std::string& sNoFile : {(dir / "pipe").string(), std::string("/dev/null")}) {
                             d.Type(IDC_REPORT_PATH, sNoFile.c_str());
                             shown.push_back(d.PressRefused(IDOK));
                             EXPECT_FALSE(d.Ended()) << sNoFile;
                             EXPECT_EQ(d.Focused(), d.Item(IDC_REPORT_PATH));
                           }
                           // From here the path is good, so whatever is refused next is the
                           // distance, and the focus must move from the path to that field.
                           d.Type(IDC_REPORT_PATH, (dir / "p.txt").c_str());
                           for (const std::string& sBad : {std::string("abc"), std::string(""), std::string("-"),
                                                           std::string("1e308"), std::string("-1"), sDigits}) {
                             d.Type(IDC_PRESS_DIP, sBad.c_str());
                             shown.push_back(d.PressRefused(IDOK));
                             EXPECT_FALSE(d.Ended()) << sBad;
                             EXPECT_EQ(d.Focused(), d.Item(IDC_PRESS_DIP)) << sBad;
                           }
                           // The largest distance allowed: 21474836.47 mil is 2147483647 units of
                           // 0.01 mil, the top of a 32-bit signed coordinate.
                           d.Type(IDC_PRESS_DIP, "21474836.47");
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(ShowReport(dlg), IDOK);
  // Four path refusals, two paths that are no regular file and six bad distances. Index 6 is
  // therefore "abc" and index 9 is "1e308".
  ASSERT_EQ(shown.size(), 12u);
  EXPECT_EQ(shown[0], "Please give the file path of the report.");
  EXPECT_EQ(shown[1], "The folder " + (dir / "no-such-folder").string() + " does not exist.");
  EXPECT_EQ(shown[2], dir.string() + " is a folder: please give the file name of the report.");
  EXPECT_EQ(shown[3], "The folder /proc cannot be written.");
  const char* const kNoFile = " is a device, a pipe or a socket, not a file: please give the file name of the report.";
  EXPECT_EQ(shown[4], (dir / "pipe").string() + kNoFile);
  EXPECT_EQ(shown[5], std::string("/dev/null") + kNoFile);
  EXPECT_EQ(shown[6], "Please enter a number.");
  EXPECT_EQ(shown[9], "Please enter a number between 0 and 21474836.47 mil.");
  EXPECT_FALSE(fs::exists(dir / "p.txt")) << "trying the folder leaves no file behind";
  EXPECT_EQ(dlg.m_fSmdDist, 12.5);
  EXPECT_TRUE(dlg.m_bIgnoreDip);
}

// The press-bar report's distance is told, and held to, as the board's range converted once into
// the display unit and rounded inwards to its places: its end is taken, a step past it refused.
TEST(ReportDialogsTest, PressBarDistanceBoundIsTheBoardRangeInTheDisplayUnit) {
  const struct {
    UINT nUnit;
    const char* pszEnd;
    const char* pszPast;
    const char* pszUnit;
  } cases[] = {{UNIT_MIL, "21474836.47", "21474836.48", "mil"},
               {UNIT_MM, "545460.846", "545460.847", "mm"},
               {UNIT_INCH, "21474.836", "21474.837", "Inch"}};
  const fs::path dir = tftest::FreshFolder("press-bound");
  for (const auto& c : cases) {
    rptest::CReportBoard board;
    board.m_unit.SetUnit(c.nUnit);
    COutputPressBarReportDlg dlg;
    dlg.m_pUnitInfo = &board.m_unit;
    std::vector<std::string> shown;
    Prompts().ExpectDialog(IDD_PRESS_BAR_REPORT, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_REPORT_PATH, (dir / "p.txt").c_str());
                             // Too large and negative values must give the same sentence, which
                             // names both ends of the range. 99999999 lies past the end in all
                             // three units.
                             for (const char* pszBad : {c.pszPast, "99999999", "1e308", "-1"}) {
                               d.Type(IDC_PRESS_SMD, pszBad);
                               shown.push_back(d.PressRefused(IDOK));
                               EXPECT_EQ(d.Focused(), d.Item(IDC_PRESS_SMD)) << pszBad;
                             }
                             d.Type(IDC_PRESS_SMD, c.pszEnd);
                             d.Press(IDOK);
                           }));
    ASSERT_EQ(ShowReport(dlg), IDOK) << c.pszUnit;
    const std::string sTold = std::string("Please enter a number between 0 and ") + c.pszEnd + " " + c.pszUnit + ".";
    ASSERT_EQ(shown.size(), 4u);
    for (const std::string& sShown : shown) EXPECT_EQ(sShown, sTold);
    // The accepted number stays in the display unit exactly as typed. 545460.846 mm is no whole
    // number of board units, so a trip through them would change it and fail this comparison.
    EXPECT_EQ(dlg.m_fSmdDist, std::stod(c.pszEnd));
  }
}

namespace {

// A report dialog of the table below: what it needs filled before its path is looked at, the
// field of that path, and how it is shown.
struct ReportPathDialog {
  const char* pszName;
  UINT nTemplate;
  int nPathId;
  // May be empty when nothing has to be filled in first, so it is tested before the call.
  std::function<void(CDialogDriver&)> fill;
  // Builds its own dialog and returns when that has closed, so no state passes from one row to the
  // next.
  std::function<void()> show;
};

// Shared by the dialogs that have a path for each side. The line width is set above 0 because a
// width of 0 is a reason to refuse in itself and could hide the refusal of the path.
template <class Dialog>
void ShowSides(rptest::CReportBoard& board) {
  Dialog dlg;
  dlg.m_pUnitInfo = &board.m_unit;
  dlg.m_fLineWidth = 0.1;
  ShowReport(dlg);
}

}  // namespace

// Every report dialog with a path field refuses, before it closes, a path no report can be saved
// at: it names the path and why, keeps the focus in the path's field and stays open, and nothing
// is written there.
TEST(ReportDialogsTest, EveryReportPathNoFileCanBeSavedAtIsNamedBeforeTheDialogCloses) {
  // Supplies the refused paths and, after each dialog, checks the messages shown for them. It
  // lives for the whole test, so every dialog meets the same places.
  const vx::test::CRefusedSavePaths places("testforge-report-paths-refused");
  rptest::CReportBoard board;
  const ReportPathDialog dialogs[] = {
      {"balance test", IDD_BALANCE_TEST, IDC_REPORT_PATH, nullptr,
       [&] {
         COutputBalanceTestReportDlg dlg;
         dlg.m_pParts = board.Parts();
         ShowReport(dlg);
       }},
      {"CAD XY", IDD_OUTPUT_CADXY, IDC_REPORT_PATH, nullptr,
       [&] {
         COutputCadXYDlg dlg;
         dlg.m_pUnitInfo = &board.m_unit;
         ShowReport(dlg);
       }},
      {"NAR compare", IDD_NAR_MAP, IDC_NAR_COMPARE_PATH,
       [](CDialogDriver& d) { d.Type(IDC_NAR_PATH, "/jobs/board.nar"); },
       [] {
         COutputNarMapDlg dlg;
         ShowReport(dlg);
       }},
      {"part outline", IDD_PART_OUTLINE, IDC_SIDE_TOP_PATH, [](CDialogDriver& d) { d.Check(IDC_SIDE_TOP); },
       [&] { ShowSides<COutputPartOutlineDlg>(board); }},
      {"assist hole check", IDD_ASSIST_HOLE_CHECK, IDC_SIDE_BOTTOM_PATH,
       [](CDialogDriver& d) { d.Check(IDC_SIDE_BOTTOM); }, [&] { ShowSides<COutputAssistHoleCheckDlg>(board); }},
      {"testability", IDD_TESTABILITY_REPORT, IDC_TR_PATH, nullptr,
       [&] {
         // This dialog's template belongs to another resource set, so it opens its own scope and
         // does not go through ShowReport.
         CResourceScope scope(TestabilityResources());
         CTestabilityReportDlg dlg;
         dlg.m_pUnitInfo = &board.m_unit;
         dlg.DoModal();
       }},
  };
  for (const ReportPathDialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.pszName);
    std::vector<std::string> shown;
    Prompts().ExpectDialog(dialog.nTemplate, DriveDialog([&](CDialogDriver& d) {
                             if (dialog.fill) dialog.fill(d);
                             shown = vx::test::TypeEachRefused(d, dialog.nPathId, places.Paths());
                             // After the last refusal the dialog is still open; without the
                             // Cancel, the call to show below would not return.
                             d.Press(IDCANCEL);
                           }));
    dialog.show();
    places.ExpectRefused(shown);
  }
}
