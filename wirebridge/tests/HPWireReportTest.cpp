// Tests of the two wire report converters: the AT6 files and the ground files of a hand-made
// report against files written by hand from their formats, the net numbers, the records that
// are not wires, the failures that keep the old files, and both dialogs.
#include <DialogScript.h>
#include <IProgressBar.h>
#include <base/SaveFile.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>
#include <wirebridge/Function_ConvertHPWireToAT6.h>
#include <wirebridge/Function_ConvertHPWireToGround.h>
#include <wirebridge/Function_ConvertHPWireToWire.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ConverterHost.h"
#include "res/WirebridgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Reports and the hand-written files expected from them sit side by side in this folder.
// Conversions write to a scratch folder instead, which keeps a run from overwriting an expected
// file.
const std::filesystem::path kWireReportData = std::filesystem::path(WIREBRIDGE_TEST_DATA) / "hp_wires";

// Keeps the calls a conversion makes on its progress bar, so that a test can compare the whole
// sequence afterwards. Texts are dropped, so a changed progress text fails no test here.
class CCountingProgress : public IProgressBar {
public:
  void Show(BOOL bShow) override { m_shows.push_back(bShow); }
  void SetPos(int nPos) override { m_positions.push_back(nPos); }
  void SetText(const char*) override {}
  void StepIt() override { ++m_nSteps; }

  std::vector<BOOL> m_shows;
  std::vector<int> m_positions;
  int m_nSteps = 0;
};

// The bar is a member of the host, so it outlives the conversion and its records can be read once
// the converter has returned.
class CProgressHost : public wbtest::CConverterHost {
public:
  IProgressBar* GetProgressBar() override { return &m_progress; }
  CCountingProgress m_progress;
};

// One conversion with its own folder, host and module. The module is declared last and so is
// destroyed first, while the host it worked with still exists. Tests that count directory entries
// depend on the folder starting empty.
struct CAT6Run {
  std::filesystem::path folder = wbtest::TestFolder();
  CProgressHost host;
  CFunction_ConvertHPWireToAT6 module;

  CAT6Run() {
    // The clock is pinned so that output taken from it is the same in each run and can be compared
    // with stored bytes. All parts but the year are single digits, so a change in zero padding
    // would show.
    module.m_now = [] { return CTime(2026, 3, 5, 9, 7, 3); };
  }
  BOOL Convert(const std::filesystem::path& report = kWireReportData / "at6_wires.txt") {
    return module.ConvertWiresToAT6(&host, report.string().c_str(), folder.string().c_str());
  }
  std::string File(const char* pszName) const { return wbtest::ReadBytes(folder / pszName); }
};

// The counterpart for the ground converter. It uses the plain host, as no ground test looks at
// progress, and pins the date as ready text because this module's hook returns a string and not a
// time.
struct CGroundRun {
  std::filesystem::path folder = wbtest::TestFolder();
  wbtest::CConverterHost host;
  CFunction_ConvertHPWireToGround module;

  CGroundRun() {
    module.m_dateText = [] { return CString("05-March-2026 09:07"); };
  }
  BOOL Convert(const std::filesystem::path& report = kWireReportData / "ground_wires.txt") {
    return module.ConvertWiresToGround(&host, report.string().c_str(), folder.string().c_str());
  }
  std::string File(const char* pszName) const { return wbtest::ReadBytes(folder / pszName); }
};

// The net numbers as the plain search gives them: the first earlier wire sharing an end.
std::vector<int> PlainNets(const std::vector<std::pair<POINT, POINT>>& wires) {
  // POINT is a plain Windows struct without a comparison operator, so both coordinates are
  // compared by hand.
  auto same = [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; };
  std::vector<int> nets;
  int nLast = 0;
  // Quadratic on purpose of being obvious: wire i looks at wires 0 to i-1 and stops at the first
  // that shares an end. For A-B, C-D, B-C, D-E it gives 1, 2, 1, 2: D-E meets C-D before B-C, so
  // its net is 2 although B-C touches both groups.
  for (size_t i = 0; i < wires.size(); ++i) {
    // Net numbers start at 1, so 0 can stand for "nothing found yet" and also end the inner loop.
    int nNet = 0;
    for (size_t j = 0; j < i && nNet == 0; ++j) {
      const auto& [a, b] = wires[j];
      // Both ends are tested against both ends, so the direction in which a wire was recorded
      // makes no difference.
      if (same(a, wires[i].first) || same(a, wires[i].second) || same(b, wires[i].first) || same(b, wires[i].second))
        nNet = nets[j];
    }
    // A new number is used up only when no earlier wire matched, which keeps the numbering free of
    // gaps.
    nets.push_back(nNet != 0 ? nNet : ++nLast);
  }
  return nets;
}

}  // namespace

TEST(HPWireToAT6Test, ReportGivesBothFilesWithSharedNetsAndSkipsWhatIsNoWire) {
  CAT6Run run;
  ASSERT_TRUE(run.Convert());
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("AT6.tof"), kWireReportData / "AT6.tof"));
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("AT6.bof"), kWireReportData / "AT6.bof"));
  // The pane counts the records whose coordinates are out of range. Lines that are no wire record
  // at all are passed over without a word, so the exact list also checks that nothing was said
  // about them.
  EXPECT_EQ(run.host.m_output.m_lines,
            (std::vector<std::string>{"---HP Wires -> AT6---", "Wires skipped, coordinates out of range: 2"}));
  const CCountingProgress& progress = run.host.m_progress;
  // Shown once and hidden once, in that order: a bar left open after the conversion would lack the
  // final FALSE.
  EXPECT_EQ(progress.m_shows, (std::vector<BOOL>{TRUE, FALSE}));
  EXPECT_EQ(progress.m_positions, std::vector<int>{0});
  // A step for each line that passes a hundredth of the report: here every one of the 11.
  EXPECT_EQ(progress.m_nSteps, 11);
}

// A report with no usable record is still a success and still writes both files.
TEST(HPWireToAT6Test, ReportWithoutWiresGivesHeaderAndEndOnly) {
  CAT6Run run;
  // Three lines, none with the thirteen columns of a wire record: free text, a side header and a
  // row of just three numbers. The step count below shows that lines count towards progress
  // whether or not they hold a wire.
  wbtest::WriteBytes(run.folder / "wires", "no wire here\r\n*+*+* Top *+*+*\r\n1 2 3\r\n");
  ASSERT_TRUE(run.Convert(run.folder / "wires"));
  EXPECT_EQ(run.host.m_progress.m_nSteps, 3);
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("AT6.tof"), kWireReportData / "AT6_empty"));
  // Both sides are held against the same stored file, so an empty output may contain nothing that
  // tells top from bottom.
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("AT6.bof"), kWireReportData / "AT6_empty"));
}

TEST(HPWireToAT6Test, NetNumbersAreThoseOfThePlainSearch) {
  CWireNets nets;
  EXPECT_EQ(nets.GetWireNet({0, 0}, {1, 1}), 1);  // A-B
  EXPECT_EQ(nets.GetWireNet({2, 2}, {3, 3}), 2);  // C-D
  EXPECT_EQ(nets.GetWireNet({1, 1}, {2, 2}), 1);  // B-C: the earlier of the two, never merged
  // The end 3,3 was first seen in C-D, net 2. The later B-C joined the two groups by position but
  // left their numbers alone, so this wire gets 2 and not 1.
  EXPECT_EQ(nets.GetWireNet({3, 3}, {9, 9}), 2);
  // Ends drawn from a small grid so that many wires share them, in both orders.
  std::mt19937 random(97);
  // Thirteen values per axis give 169 possible first ends. A new net needs two unseen ends, so
  // 3000 wires can open at most 169 nets and nearly all of them must find an earlier one. Negative
  // coordinates are covered as well.
  std::uniform_int_distribution<int> coordinate(-6, 6);
  std::vector<std::pair<POINT, POINT>> wires;
  // The second end's X is a multiple of 40, so it can equal a first end's X only at 0. Matches
  // between a first and a second end therefore occur on that one column, while ends of the same
  // kind meet all over the grid.
  for (int i = 0; i < 3000; ++i)
    wires.push_back({{coordinate(random), coordinate(random)}, {coordinate(random) * 40, coordinate(random)}});
  // Forgets the four wires above. Without this their ends, which lie on the same grid, would be
  // found again and the numbers would differ from the plain search, which starts from nothing.
  nets.Reset();
  std::vector<int> indexed;
  // The order of the calls matters, since a net number depends on the wires seen before it.
  for (const auto& [a, b] : wires) indexed.push_back(nets.GetWireNet(a, b));
  EXPECT_EQ(indexed, PlainNets(wires));
}

TEST(HPWireToAT6Test, WireRecordsNeedThirteenColumnsWithNumberTexts) {
  struct Case {
    const char* pszLine;
    EWireRecord expected;
  };
  // Column 0 and columns 9 to 12 must be number texts; the eight between may hold anything. Twelve
  // or fourteen columns are no record. A number text needs a digit, so a lone sign or dot fails,
  // and a sign inside it fails too. The range is symmetric: -2147483647 is a wire, while
  // -2147483648 is refused just like 2147483648.
  const Case cases[] = {
      {"2.5 a b c d e f g h 100 200 300 400", EWireRecord::Wire},
      {"  -.5\ta b c d e f g h +1 2. 3.4.5 -0", EWireRecord::Wire},
      {"2.5 a b c d e f g 100 200 300 400", EWireRecord::None},
      {"2.5 a b c d e f g h i 100 200 300 400", EWireRecord::None},
      {"2.5 a b c d e f g h 100 12a 300 400", EWireRecord::None},
      {"2.5 a b c d e f g h 100 1-2 300 400", EWireRecord::None},
      {"x a b c d e f g h 100 200 300 400", EWireRecord::None},
      {"2.5 a b c d e f g h 100 200 300 2147483648", EWireRecord::OutOfRange},
      {"2.5 a b c d e f g h 100 200 300 -2147483647", EWireRecord::Wire},
      {"2.5 a b c d e f g h 100 200 300 -2147483648", EWireRecord::OutOfRange},
      {"2.5 a b c d e f g h 100 - 300 400", EWireRecord::None},
      {"2.5 a b c d e f g h 100 200 . 400", EWireRecord::None},
      {"+ a b c d e f g h 100 200 300 400", EWireRecord::None},
  };
  for (const Case& c : cases) {
    HP_WIRE wire;
    EXPECT_EQ(CFunction_ConvertHPWireToAT6::ParseWireRecord(c.pszLine, wire), c.expected) << c.pszLine;
  }
  // No column that is no number text gives a wire, whichever number column holds it.
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
    // Fields of digits alone are left out because a long one is a number text that is out of
    // range, not a non-number. An empty field has no such character either and is also skipped:
    // between blanks it would vanish and leave twelve columns.
    if (field.sField.find_first_not_of("0123456789") == std::string::npos) continue;
    // The five number columns: the code in front and the four coordinates at the end.
    for (const size_t nColumn : {0u, 9u, 10u, 11u, 12u}) {
      std::vector<std::string> columns = {"2.5", "a", "b", "c", "d", "e", "f", "g", "h", "100", "200", "300", "400"};
      // The other twelve columns stay valid, so a refusal can come from nothing but this field.
      columns[nColumn] = field.sField;
      std::string sLine;
      for (const std::string& sColumn : columns) sLine += sColumn + " ";
      HP_WIRE wire;
      EXPECT_EQ(CFunction_ConvertHPWireToAT6::ParseWireRecord(sLine, wire), EWireRecord::None) << sLine;
    }
  }
  // The table above checks just the verdict; this parses its oddest accepted line again to check
  // the values.
  HP_WIRE wire;
  ASSERT_EQ(CFunction_ConvertHPWireToAT6::ParseWireRecord("  -.5\ta b c d e f g h +1 2. 3.4.5 -0", wire),
            EWireRecord::Wire);
  // 0.5 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(wire.fCode, -0.5);
  EXPECT_EQ(wire.ptA.x, 1);
  EXPECT_EQ(wire.ptA.y, 2);
  // "3.4.5" is accepted as a number text and comes out as 3.
  EXPECT_EQ(wire.ptB.x, 3);
  EXPECT_EQ(wire.ptB.y, 0);
}

TEST(HPWireToAT6Test, FailuresAreNamedAndKeepTheOldFiles) {
  {
    CAT6Run run;
    // Prompts are queued before the conversion because they are answered while it runs.
    Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
      // A report that cannot be opened is named by the fixed word "wires", not by its path; here
      // the path ends in "missing".
      EXPECT_STREQ(prompt.sText, "Fail to open file! -- wires");
      return IDOK;
    });
    EXPECT_FALSE(run.Convert(run.folder / "missing"));
    EXPECT_FALSE(std::filesystem::exists(run.folder / "AT6.tof"));
  }
  {
    CAT6Run run;
    const std::string missing = (run.folder / "nowhere").string();
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      EXPECT_EQ(std::string(prompt.sText), "Fail to open file! -- " + missing);
      return IDOK;
    });
    EXPECT_FALSE(
        run.module.ConvertWiresToAT6(&run.host, (kWireReportData / "at6_wires.txt").string().c_str(), missing.c_str()));
    // The output folder must already exist: the converter reports it by its full path and does not
    // create it.
    EXPECT_FALSE(std::filesystem::exists(missing));
  }
  {
    // The bottom file cannot be saved: the top file written earlier keeps its old bytes.
    CAT6Run run;
    wbtest::WriteBytes(run.folder / "AT6.tof", "old top");
    // A directory under the target's name makes saving the bottom file fail while the folder
    // itself stays writable.
    std::filesystem::create_directory(run.folder / "AT6.bof");
    Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
      EXPECT_STREQ(prompt.sText, "Fail to open file! -- AT6.bof");
      return IDOK;
    });
    EXPECT_FALSE(run.Convert());
    EXPECT_EQ(run.File("AT6.tof"), "old top");
    EXPECT_TRUE(std::filesystem::is_directory(run.folder / "AT6.bof"));
    // Two entries are left, the old top file and the blocking directory, so no temporary file
    // stays behind after the failure.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.folder), {}), 2);
  }
  Prompts().CheckAllUsed();
}

// A report line past the line bound refuses the report: the pane names file and line, and the
// files of an earlier run stay as they were. A lone CR ends a line as LF does.
TEST(HPWireToAT6Test, OverlongLineRefusesTheReportAndKeepsTheOldFiles) {
  CAT6Run run;
  const std::filesystem::path report = run.folder / "wires";
  wbtest::WriteBytes(report, "*+*+* Top *+*+*\r" + std::string(2 << 20, 'x') + "\n");
  wbtest::WriteBytes(run.folder / "AT6.tof", "old top");
  EXPECT_FALSE(run.Convert(report));
  EXPECT_EQ(run.File("AT6.tof"), "old top");
  // The bottom file did not exist before and must not appear, so the refusal comes before either
  // side is saved.
  EXPECT_FALSE(std::filesystem::exists(run.folder / "AT6.bof"));
  ASSERT_FALSE(run.host.m_output.m_lines.empty());
  EXPECT_EQ(run.host.m_output.m_lines.back(), report.string() + ":2: Line of 1048576 bytes or more, reading stopped");

  CGroundRun ground;
  // The same bound in the ground converter, here on a first line with no line end at all.
  wbtest::WriteBytes(ground.folder / "wires", std::string(2 << 20, 'x'));
  EXPECT_FALSE(ground.Convert(ground.folder / "wires"));
  EXPECT_FALSE(std::filesystem::exists(ground.folder / "wires_other.txt"));
  EXPECT_EQ(ground.host.m_output.m_lines.back(),
            (ground.folder / "wires").string() + ":1: Line of 1048576 bytes or more, reading stopped");
}

TEST(HPWireToAT6Test, DialogCarriesThePathsAndRefusesEmptyOnes) {
  CAT6Run run;
  // A marker in the pane: cancelling must neither clear it nor add to it.
  run.host.m_output.m_lines = {"before"};
  Prompts().ExpectDialog(IDD_HP_WIRE_TO_AT6, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
  run.module.OnThreadCommand(&run.host);
  EXPECT_EQ(run.host.m_output.m_lines, std::vector<std::string>{"before"});

  const std::string report = (kWireReportData / "at6_wires.txt").string();
  Prompts()
      .ExpectDialog(IDD_HP_WIRE_TO_AT6, DriveDialog([&](CDialogDriver& d) {
                      // Blanks count as no path. OK leaves the dialog open and the script can go
                      // on with it.
                      d.Type(IDC_HPW_OUTPUT_PATH, "   ");
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended());
                      // Emptied so that choosing the report can fill it in: the output folder then
                      // becomes the folder the report lies in.
                      d.Type(IDC_HPW_OUTPUT_PATH, "");
                      d.Press(IDC_HPW_WIRES_BROWSE);
                      EXPECT_EQ(d.Text(IDC_HPW_OUTPUT_PATH), kWireReportData.string().c_str());
                      // Moves the output to the scratch folder. Without this step OK would write
                      // into the folder with the expected files.
                      d.Press(IDC_HPW_OUTPUT_BROWSE);
                      d.Press(IDOK);
                    }))
      .ExpectFileDialog([&](const vx::FilePrompt& prompt) {
        EXPECT_STREQ(prompt.sFilter, "Wires files (*.*)|*.*||");
        // No report was chosen before, so the file dialog must open without a name.
        EXPECT_TRUE(prompt.sFileName.IsEmpty());
        return vx::FileAnswer{TRUE, {report.c_str()}};
      })
      .ExpectFolder([&](const vx::FolderPrompt& prompt) {
        EXPECT_STREQ(prompt.sTitle, "Output directory:");
        return vx::FolderAnswer{TRUE, run.folder.string().c_str()};
      });
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.host.m_output.m_lines.back(), "Done");
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("AT6.bof"), kWireReportData / "AT6.bof"));
  // The next run opens with the paths of this one.
  Prompts().ExpectDialog(IDD_HP_WIRE_TO_AT6, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_HPW_WIRES_PATH), report.c_str());
                           EXPECT_EQ(d.Text(IDC_HPW_OUTPUT_PATH), run.folder.string().c_str());
                           d.Press(IDCANCEL);
                         }));
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
}

TEST(HPWireToGroundTest, BlackLinesAndTheirNailsInMillimetresAndInch) {
  // The unit affects the nails file alone; both wire listings are held against the same stored
  // files in either turn.
  for (const BOOL bMetric : {TRUE, FALSE}) {
    CGroundRun run;
    run.module.m_bMetric = bMetric;
    ASSERT_TRUE(run.Convert());
    EXPECT_TRUE(vx::test::MatchesGolden(run.File("wires_black.txt"), kWireReportData / "wires_black.txt"));
    EXPECT_TRUE(vx::test::MatchesGolden(run.File("wires_other.txt"), kWireReportData / "wires_other.txt"));
    EXPECT_TRUE(vx::test::MatchesGolden(run.File("wires_black_nails.asc"),
                                        kWireReportData / (bMetric ? "ground_nails_mm.asc" : "ground_nails_inch.asc")));
    // W5's X is no number: its nail keeps its place in the numbering at 0, and the pane names it.
    EXPECT_EQ(run.host.m_output.m_lines, (std::vector<std::string>{"---HP3070 Wires -> Ground---",
                                                                   (kWireReportData / "ground_wires.txt").string() +
                                                                       ":8: \"abc\" is not a number"}));
  }
}

// A nail's coordinate is its field as a whole: one that is no number reads as 0 and says why,
// never the field's leading digits.
TEST(HPWireToGroundTest, CoordinatesThatAreNoNumberReadAsZeroAndSayWhy) {
  // Fixed columns: the head is 29 characters plus 20 blanks, so X fills columns 49 to 55 counted
  // from 0 and Y fills 57 to 63.
  const std::string head = "W1        Black   A 12     34" + std::string(20, ' ');
  std::vector<vx::test::BAD_NUMBER> bad = vx::test::BadNumbers();
  bad.push_back({"", "Empty field where a number belongs"});
  // The bad field stands once in X and once in Y, with a good value in the other, to show that one
  // bad coordinate does not spoil its neighbour.
  for (const bool bY : {false, true}) {
    for (const vx::test::BAD_NUMBER& field : bad) {
      // A longer text would not fit the seven columns and would push the rest of the line out of
      // place.
      if (field.sField.size() > 7) continue;
      const std::string sField = field.sField + std::string(7 - field.sField.size(), ' ');
      const std::string line = head + (bY ? "0000100" : sField) + " " + (bY ? sField : "0000200") + "   ";
      CString sWhy;
      // The returned nail belongs to the caller, so it goes straight into a unique_ptr.
      std::unique_ptr<NAIL_INFO> pNail(CFunction_ConvertHPWireToGround::BlackWireNail(line, 1, FALSE, &sWhy));
      ASSERT_NE(pNail, nullptr) << line;
      // The good field "0000100" becomes 1000.0, ten times its count, and the bad one becomes 0.
      EXPECT_EQ(pNail->fX, bY ? 1000.0 : 0.0) << line;
      EXPECT_EQ(pNail->fY, bY ? 0.0 : 2000.0) << line;
      EXPECT_EQ(std::string(sWhy), field.IntegerReason()) << line;
    }
  }
  CString sWhy;
  // The sign takes one of the seven places, so "-000200" still fills the field exactly and gives
  // -2000.
  std::unique_ptr<NAIL_INFO> pNail(
      CFunction_ConvertHPWireToGround::BlackWireNail(head + "0000100 -000200   ", 1, FALSE, &sWhy));
  ASSERT_NE(pNail, nullptr);
  EXPECT_EQ(pNail->fX, 1000.0);
  EXPECT_EQ(pNail->fY, -2000.0);
  EXPECT_TRUE(sWhy.IsEmpty());
}

TEST(HPWireToGroundTest, SameBytesUnderADecimalCommaLocale) {
  // Copied into a string because the pointer setlocale returns may be invalidated by the next
  // setlocale call.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
    GTEST_SKIP() << "no decimal-comma locale is installed";
  CGroundRun run;
  // The result is kept and checked after the locale is restored: a failing ASSERT leaves the test
  // at once and would otherwise leave the comma locale to the tests that follow.
  const BOOL bDone = run.Convert();
  std::setlocale(LC_ALL, old.c_str());
  ASSERT_TRUE(bDone);
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("wires_black_nails.asc"), kWireReportData / "ground_nails_mm.asc"));
}

TEST(HPWireToGroundTest, ReportWithoutBlackWiresCopiesEveryLineToTheOthers) {
  CGroundRun run;
  // The last line has "Black" at column 10, where a black wire has it, but ends after twenty
  // characters, well before the coordinate columns. It has to go to the others.
  const std::string report = "first\r\n*+*+* Top *+*+*\r\n0123456789Black 6789\r\n";
  wbtest::WriteBytes(run.folder / "wires", report);
  ASSERT_TRUE(run.Convert(run.folder / "wires"));
  EXPECT_EQ(run.File("wires_other.txt"), report);
  EXPECT_EQ(run.File("wires_black.txt"), "");
  // The nails file is written even with nothing in it, with zero counts in its text.
  EXPECT_NE(run.File("wires_black_nails.asc").find("0 Nails,  0 Nets"), std::string::npos);
}

TEST(HPWireToGroundTest, FileThatCannotBeSavedKeepsEveryOldFile) {
  CGroundRun run;
  wbtest::WriteBytes(run.folder / "wires_other.txt", "old other");
  wbtest::WriteBytes(run.folder / "wires_black.txt", "old black");
  // Blocks one of the three outputs. The other two could be saved, yet must keep their old bytes:
  // the three are replaced together or not at all.
  std::filesystem::create_directory(run.folder / "wires_black_nails.asc");
  Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
    EXPECT_STREQ(prompt.sText, "Fail to open file! -- wires_black_nails.asc");
    return IDOK;
  });
  EXPECT_FALSE(run.Convert());
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.File("wires_other.txt"), "old other");
  EXPECT_EQ(run.File("wires_black.txt"), "old black");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.folder), {}), 3);
}

TEST(HPWireToGroundTest, DialogStartsInMillimetresAndCarriesTheUnit) {
  CGroundRun run;
  const std::string report = (kWireReportData / "ground_wires.txt").string();
  // With both paths set beforehand the dialog can be accepted without browsing.
  run.module.m_sWiresPath = report.c_str();
  run.module.m_sOutputDir = run.folder.string().c_str();
  Prompts().ExpectDialog(IDD_HP_WIRE_TO_GROUND, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_HPW_MM), BST_CHECKED);
                           EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_HPW_INCH), BST_UNCHECKED);
                           // Both buttons are set by the script, the new one on and the old one
                           // off, so that exactly one is checked when OK reads them.
                           d.Check(IDC_HPW_INCH);
                           d.Check(IDC_HPW_MM, BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
  // The unit is stored in the module, which is how the second dialog below comes to open with inch
  // checked.
  EXPECT_FALSE(run.module.m_bMetric);
  EXPECT_EQ(run.host.m_output.m_lines.back(), "Done");
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("wires_black_nails.asc"), kWireReportData / "ground_nails_inch.asc"));
  Prompts().ExpectDialog(IDD_HP_WIRE_TO_GROUND, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_HPW_INCH), BST_CHECKED);
                           d.Press(IDCANCEL);
                         }));
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
}

TEST(HPWireToAT6Test, ExportsMakeModulesWithTheirBusyTexts) {
  const std::pair<IFunctionModule* (*)(), const char*> makers[] = {
      {CreateFunction_HPWireToAT6, "Convert HP Wire to AT6"},
      {CreateFunction_HPWireToGround, "Convert HP Wire to Ground"},
      {CreateFunction_HPWireToWire, "Convert HP Wire to Wire"}};
  for (const auto& [pfnCreate, pszBusy] : makers) {
    CQvRef<IFunctionModule> module(pfnCreate());
    ASSERT_TRUE(module);
    // A count of 1 means the holder took over the maker's reference. One reference more would keep
    // the module alive after the holder is gone.
    EXPECT_EQ(module->GetRefCount(), 1);
    CString sBusy;
    // The cast is unchecked and relies on these three modules deriving from CThreadFunctionModule;
    // a maker for another kind of module must not be added to this list.
    static_cast<CThreadFunctionModule*>(module.Get())->GetDoingDescription(sBusy);
    EXPECT_EQ(sBusy, pszBusy);
  }
}
