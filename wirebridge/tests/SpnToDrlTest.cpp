// Tests of the SPN to drill converter: the line, size-name and path rules, a whole run over a
// hand-made report whose drill file is compared byte for byte with files written by hand from
// the Excellon layout (metric, and inch under a decimal-comma locale), the limit on size names,
// and the dialog and the failures that end a run with "Fail".
#include <DialogScript.h>
#include <base/Registry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>
#include <wirebridge/Function_ConvertGRSpnToDrl.h>
#include <wirebridge/SpnReader.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "ConverterHost.h"
#include "res/WirebridgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wbtest::CConverterHost;

namespace {

// Each run works on a copy of this report, because the drill file is written beside the report it
// was made from.
const std::filesystem::path kSpn = std::filesystem::path(WIREBRIDGE_TEST_DATA) / "board.spn";

// Fills a line with blanks up to 60 characters, enough for the 58 a position line needs; the max
// keeps a longer line from being cut by resize.
std::string Padded(std::string s) {
  s.resize(std::max<size_t>(s.size(), 60), ' ');
  return s;
}

// The module's run on a copy of the report in the test's folder.
struct CSpnRun {
  // Members are initialised in the order they are declared, so folder has to stay ahead of spn,
  // which is built from it.
  std::filesystem::path folder = wbtest::TestFolder();
  std::filesystem::path spn = folder / "board.spn";
  CConverterHost host;
  CFunction_ConvertGRSpnToDrl module;

  // copy_file without options throws when the target exists, so each construction needs a folder
  // that does not hold board.spn yet.
  CSpnRun() {
    std::filesystem::copy_file(kSpn, spn);
    // Earlier modules of the same process may have stored other settings.
    module.m_sSpnPath = spn.string().c_str();
    module.m_FileFormat = kDefaultFileFormat;
  }
  // Read as bytes, so that the CR LF line ends are part of every comparison.
  std::string Drill() const { return wbtest::ReadBytes(folder / "board.drl"); }
};

}  // namespace

// Counted from the end, the columns are side, Y, X and size name, so a line may lack the leading
// ones but not the size. Coordinates are scaled by 100 and rounded: 1000.005 becomes 100001. The
// scaled value has to fit a LONG: 21474837 would become 2147483700, above 2147483647, and is
// refused, while -21474836 becomes -2147483600 and is taken.
TEST(SpnToDrlTest, PositionLinesNeedFiftyEightCharactersAndNumbersCountedFromTheEnd) {
  struct CASE {
    std::string sLine;
    BOOL bTaken;
    LONG nX;
    LONG nY;
    const char* pszSize;
  };
  const CASE cases[] = {
      {Padded("  1 R1 N D35 1000.5 -2.004 T"), TRUE, 100050, -200, "D35"},  // trailing blanks are no column
      {"   0001  R12-1     NET_VCC_001      D35      1000.005   -2.004  T", TRUE, 100001, -200, "D35"},
      {"   0001  R12-1     NET_VCC_001      D35      12.3       +.5     T", TRUE, 1230, 50, "D35"},
      {"                                                  D35 1 2 T", TRUE, 100, 200, "D35"},
      {"                                                        1 2 T", FALSE, 0, 0, ""},
      {"   0001  R12-1     NET_VCC_001      D35      1e5        2       T", FALSE, 0, 0, ""},
      {"   0001  R12-1     NET_VCC_001      D35      21474837   2       T", FALSE, 0, 0, ""},
      {"   0001  R12-1     NET_VCC_001      D35      -21474836  2       T", TRUE, -2147483600, 200, "D35"},
  };
  for (const CASE& c : cases) {
    LONG nX = 0;
    LONG nY = 0;
    CString sSize;
    EXPECT_EQ(ParseSpnLine(c.sLine.c_str(), nX, nY, sSize), c.bTaken) << c.sLine;
    // For a line that is not taken only the return value is fixed; what the outputs hold then is
    // left open.
    if (!c.bTaken) continue;
    EXPECT_EQ(nX, c.nX) << c.sLine;
    EXPECT_EQ(nY, c.nY) << c.sLine;
    EXPECT_EQ(sSize, c.pszSize) << c.sLine;
  }
}

// X and Y are numbers as a whole: a column of letters makes the line no position line (its
// "Error" line), one of the characters of a number that is none refuses the line with file, line
// and reason, never a hole at its leading digits or at 0.
TEST(SpnToDrlTest, CoordinatesAreNumbersAsAWholeOrTheLineIsRefused) {
  std::vector<vx::test::BAD_NUMBER> bad = vx::test::BadNumbers();
  bad.push_back({"1.2.3", "\"1.2.3\" is not a number"});
  bad.push_back({".", "\".\" is not a number"});
  // The bad field stands once as X and once as Y, with a good number in the other column, so a
  // check on just one of the two would be noticed.
  for (const bool bY : {false, true}) {
    for (const vx::test::BAD_NUMBER& field : bad) {
      const std::string sX = bY ? "1000.00" : field.sField;
      const std::string sY = bY ? field.sField : "2000.50";
      const std::string sLine = "   0001  R12-1     NET_VCC_001      D35      " + sX + "    " + sY + "  T";
      // A new layer and output for each line, so that the count of 0 and the single message belong
      // to this field alone.
      CQvRef<IDrlLayer> layer(GetICreateGraphicObj()->CreateDrlLayer());
      wbtest::CLinesOutput output;
      // A refused line does not fail the read: the result stays TRUE and the refusal shows only in
      // the output.
      EXPECT_TRUE(ReadSpnText("bad.spn", sLine + "\n", layer.Get(), &output));
      EXPECT_EQ(layer->GetFeatureCount(), 0) << sLine;
      // Tells which of the two messages is due. A field made of digits and points, with a sign
      // allowed only in front, looks like a number, so "1.2.3" gets file, line and reason. A field
      // with another character, such as 1e5, gets the plain "Error[1]" line.
      const bool bNumberCharacters = field.sField.find_first_not_of("0123456789.", 1) == std::string::npos &&
                                     field.sField.find_first_not_of("0123456789.+-") != 0;
      const std::string sExpected =
          bNumberCharacters ? "bad.spn:1: " + field.sReason + ": " + sLine : "Error[1]: " + sLine;
      EXPECT_EQ(output.m_lines, std::vector<std::string>{sExpected}) << sLine;
    }
  }
  // The same layout with two good numbers gives one hole and no message, which shows that the
  // refusals above come from the field and not from the rest of the line.
  CQvRef<IDrlLayer> layer(GetICreateGraphicObj()->CreateDrlLayer());
  wbtest::CLinesOutput output;
  EXPECT_TRUE(ReadSpnText("good.spn", "   0001  R12-1     NET_VCC_001      D35      1000.00    2000.50  T\n",
                          layer.Get(), &output));
  EXPECT_EQ(layer->GetFeatureCount(), 1);
  EXPECT_TRUE(output.m_lines.empty());
}

// The number in the name is scaled by 100, so D35 gives 3500. 12A3 has two digit runs and is
// refused; D0 is accepted with size 0. The limit is again the int range: 21474836 gives
// 2147483600, one more would overflow. In the table -1 marks a refused name.
TEST(SpnToDrlTest, SizeNamesHoldExactlyOneDigitRunInMils) {
  const std::pair<const char*, int> cases[] = {{"D35", 3500},       {"35", 3500},
                                               {"DRILL_040", 4000}, {"12A3", -1},
                                               {"ABC", -1},         {"", -1},
                                               {"D0", 0},           {"D21474836", 2147483600},
                                               {"D21474837", -1},   {"D99999999999999999999999999999", -1}};
  for (const auto& [pszName, nDiameter] : cases) {
    // No case expects -7, so an accepted name that leaves n unset fails the comparison.
    int n = -7;
    EXPECT_EQ(SizeFromName(pszName, n), nDiameter >= 0 ? TRUE : FALSE) << pszName;
    if (nDiameter >= 0) {
      EXPECT_EQ(n, nDiameter) << pszName;
    }
  }
}

// A point counts as the start of an extension only behind the last separator, slash or backslash,
// so the folder a.b keeps its name. Only the last extension goes, as in x.y.spn, and a name that
// is nothing but an extension becomes ".drl".
TEST(SpnToDrlTest, DrillPathReplacesOnlyTheFileNamesExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/jobs/board.spn", "/jobs/board.drl"}, {"/jobs/board", "/jobs/board.drl"},
      {"/jobs/a.b/spn", "/jobs/a.b/spn.drl"}, {"C:\\jobs\\a.b\\spn", "C:\\jobs\\a.b\\spn.drl"},
      {"/jobs/x.y.spn", "/jobs/x.y.drl"},     {"board", "board.drl"},
      {"/jobs/.spn", "/jobs/.drl"},
  };
  for (const auto& [pszSpn, pszDrl] : cases) EXPECT_EQ(SpnDrillPath(pszSpn), pszDrl) << pszSpn;
}

TEST(SpnToDrlTest, ReportBecomesOneToolPerSizeNameInMetric) {
  CSpnRun run;
  EXPECT_TRUE(run.module.Convert(&run.host));
  // The text has 54 characters and the three blanks make 57, one short of the 58 needed, so the
  // line is an error although its columns are complete. The message repeats it with its trailing
  // blanks.
  const std::string line7 = std::string("   0003  U3-1    GND     D35     1500.00    2000.50  T") + "   ";
  EXPECT_EQ(
      run.host.m_output.m_lines,
      (std::vector<std::string>{
          "---Genrad SPN->Drl---", "", "Reading spn...", "Warning: size can't be found [12A3]", "Error[7]: " + line7,
          "Error[9]:    0005  C7-1      NET_A            D35      12x        2000.50  T", "Error[10]:   short line",
          "Error[12]:    0008  J1-2      NET_B            D35      123456789012345678901234567890 0 B",
          "Error[13]:    0009  J1-3      NET_B            D35      1.0        nan      B", "Output drl...", "",
          "Done"}));
  // Worked in millimetres with three decimals: 35 mils are 0.889, 1000 mils are 25.4 and give
  // X25400, and 2000.5 mils are 50.8127 and round to Y50813. A coordinate equal to the one before
  // is left out, hence X38100 without its Y. The size name 12A3 only causes a warning; its hole is
  // still drilled, with the 20 mil tool T02.
  EXPECT_EQ(run.Drill(),
            wbtest::CrLf({"M48", "METRIC,TZ33", ";FILE_FORMAT=3:3", "T01C0.889", "T02C0.508", "%", "G05", "G90", "T01",
                          "X25400Y50813", "X38100", "X-2553Y0", "T02", "X12700Y6350", "M30"}));
}

TEST(SpnToDrlTest, InchFormatKeepsItsPointUnderADecimalCommaLocale) {
  // The string setlocale returns may be overwritten by the next call, so it is copied before the
  // locale changes.
  const std::string sOld = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
  CSpnRun run;
  run.module.m_FileFormat = {2, 4, 0, 1, 0, 1, 0, 0};
  const BOOL bDone = run.module.Convert(&run.host);
  // The locale belongs to the whole process, so it is put back before the results are checked and
  // before another test runs.
  std::setlocale(LC_ALL, sOld.c_str());
  EXPECT_TRUE(bDone);
  // In inches with four decimals 2000.5 mils are 2.0005 and give Y20005. The tool sizes are where
  // the locale could show, as C0,035.
  EXPECT_EQ(run.Drill(),
            wbtest::CrLf({"M48", "INCH,TZ24", ";FILE_FORMAT=2:4", "T01C0.035", "T02C0.020", "%", "G05", "G90", "T01",
                          "X10000Y20005", "X15000", "X-1005Y0", "T02", "X5000Y2500", "M30"}));
}

// Rule lines, blank lines and a form feed are skipped without failing the run; with no hole there
// is no tool in the header and no tool section after it.
TEST(SpnToDrlTest, ReportOfRulesAndBlanksOnlyWritesHeaderAndEnd) {
  CSpnRun run;
  wbtest::WriteBytes(run.spn, "|a\n - - -\n\n\f|b\n");
  EXPECT_TRUE(run.module.Convert(&run.host));
  EXPECT_EQ(run.Drill(), wbtest::CrLf({"M48", "METRIC,TZ33", ";FILE_FORMAT=3:3", "%", "G05", "G90", "M30"}));
}

TEST(SpnToDrlTest, MoreSizeNamesThanToolsStopTheReadWithItsPlace) {
  CSpnRun run;
  std::string text;
  // Counts up to and including the limit, which makes one name too many. Each line is cut to 60
  // characters plus its line end, so the line offsets are multiples of 61.
  for (int i = 0; i <= kMaxSpnTools; ++i)
    text += Padded("   1  R1  N  S" + std::to_string(i) + "X  10  20  T").substr(0, 60) + "\n";
  // The line that needs tool 10001: line 10001, beginning at byte 61 * 10000.
  const std::string sLast = Padded("   1  R1  N  S10000X  10  20  T");
  text.replace(text.size() - 61, 61, sLast.substr(0, 60) + "\n");
  wbtest::WriteBytes(run.spn, text);
  EXPECT_FALSE(run.module.Convert(&run.host));
  const std::vector<std::string>& lines = run.host.m_output.m_lines;
  // Keeps the unsigned subtraction below from wrapping when the output is shorter than expected.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], run.spn.string() + ":10001: byte 610000: more than 10000 size names");
  EXPECT_EQ(lines.back(), "Fail");
  EXPECT_FALSE(std::filesystem::exists(run.folder / "board.drl"));
}

TEST(SpnToDrlTest, FailuresEndTheRunWithFail) {
  {
    CSpnRun run;
    run.module.m_sSpnPath = (run.folder / "missing.spn").string().c_str();
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      EXPECT_EQ(std::string(prompt.sText), "Fail to open file!---" + (run.folder / "missing.spn").string());
      return IDOK;
    });
    EXPECT_FALSE(run.module.Convert(&run.host));
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail");
  }
  {
    CSpnRun run;
    // The folder counts as an existing target, so the question about replacing comes first and the
    // failure message after the yes.
    std::filesystem::create_directory(run.folder / "board.drl");  // the writer cannot replace a folder
    Prompts().ExpectMessage(IDYES).ExpectMessage(IDOK);
    EXPECT_FALSE(run.module.Convert(&run.host));
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail");
  }
  {
    CSpnRun run;
    wbtest::WriteBytes(run.folder / "board.drl", "old");
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      EXPECT_EQ(std::string(prompt.sText), "Replace exist file? -- " + (run.folder / "board.drl").string());
      return IDNO;
    });
    // Declining to replace is no failure: the run returns TRUE and ends with "Done", and the old
    // content stays.
    EXPECT_TRUE(run.module.Convert(&run.host));
    EXPECT_EQ(run.Drill(), "old");
    EXPECT_EQ(run.host.m_output.m_lines.back(), "Done");
  }
  Prompts().CheckAllUsed();
}

TEST(SpnToDrlTest, DialogRefusesAnEmptyPathAndCancelLeavesEverythingAlone) {
  CSpnRun run;
  run.module.m_sSpnPath = "";
  // A line put there beforehand shows that cancelling neither clears the pane nor adds to it.
  run.host.m_output.m_lines = {"before"};
  Prompts().ExpectDialog(IDD_GR_SPN_TO_DRL, IDCANCEL);
  run.module.OnThreadCommand(&run.host);
  EXPECT_EQ(run.host.m_output.m_lines, std::vector<std::string>{"before"});
  EXPECT_EQ(run.host.m_output.m_nResets, 0);
  EXPECT_EQ(run.module.m_sSpnPath, "");

  Prompts().ExpectDialog(IDD_GR_SPN_TO_DRL, DriveDialog([&](CDialogDriver& d) {
                           // OK with an empty path leaves the dialog open; only after a path is
                           // typed does the same button end it.
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_SPN_PATH, run.spn.string().c_str());
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  run.module.OnThreadCommand(&run.host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.module.m_sSpnPath, run.spn.string().c_str());
  EXPECT_EQ(run.host.m_output.m_lines.back(), "Done");
  // run.module still exists here, so the new module can only have found the path because it was
  // stored on confirmation and not in the destructor.
  EXPECT_EQ(CFunction_ConvertGRSpnToDrl().m_sSpnPath, run.spn.string().c_str())
      << "kept when confirmed, however the program ends later";
}

TEST(SpnToDrlTest, SettingsSurviveTheModuleInItsKey) {
  ::RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kGRSpnToDrlKey).c_str());
  {
    CFunction_ConvertGRSpnToDrl module;
    EXPECT_EQ(module.m_sSpnPath, "");
    EXPECT_EQ(module.m_FileFormat.nIntegar, 3);
    module.m_sSpnPath = "/jobs/x.spn";
    module.m_FileFormat = {2, 5, 0, 1, 2, 1, 0, 0};
  }
  // Reads the value past the module, which fixes the key and the value name; a module reading its
  // own settings back would not notice that either had changed.
  HKEY hKey = IReg::GetRegLoadKey(kGRSpnToDrlKey);
  ASSERT_NE(hKey, nullptr);
  int nDecimal = 0;
  EXPECT_TRUE(IReg::RegLoadInt(hKey, "nDecimal", nDecimal));
  EXPECT_EQ(nDecimal, 5);
  ::RegCloseKey(hKey);
  CFunction_ConvertGRSpnToDrl module;
  EXPECT_EQ(module.m_sSpnPath, "/jobs/x.spn");
  EXPECT_EQ(module.m_FileFormat.nDecimal, 5);
  EXPECT_EQ(module.m_FileFormat.nZeroMode, 2);
}

TEST(SpnToDrlTest, LoneCrEndsALineAndALineOfMegabytesRefusesTheFile) {
  CQvRef<IDrlLayer> layer(GetICreateGraphicObj()->CreateDrlLayer());
  wbtest::CLinesOutput output;
  const std::string sRow = "   0001  R12-1     NET_VCC_001      D35      1000.00    2000.50  T";
  EXPECT_TRUE(ReadSpnText("cr.spn", sRow + "\r" + sRow + "\r", layer.Get(), &output));
  EXPECT_EQ(layer->GetFeatureCount(), 2);
  std::string text = sRow + "\n";
  for (int i = 0; i < 1 << 21; ++i) text += "x ";
  text += sRow;
  wbtest::CLinesOutput longOutput;
  EXPECT_FALSE(ReadSpnText("long.spn", text, layer.Get(), &longOutput));
  EXPECT_EQ(longOutput.m_lines,
            (std::vector<std::string>{"long.spn:2: Line of 1048576 bytes or more, reading stopped"}));
}
