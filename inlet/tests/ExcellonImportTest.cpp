// The Excellon reader: statement ends, numbers, motion, the G, M, R and T statements, patterns,
// operator messages, emission to a drill layer and to an image, and hostile input. Most cases
// read 2.4 inch with leading zeros omitted and tool sizes in mm, so X100 is 1000 board units.
#include "GerberTestFile.h"
#include "drill/ExcellonImport.h"
#include "testing/RecordingDrill.h"

#include <gtest/gtest.h>
#include <testing/BadNumbers.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr _FILE_FORMAT_INFO kInch24 = {2, 4, 0, 1, 0, 1, 1, 0};

struct DrillRead {
  int nResult = -1;
  Lines calls;
  Lines log;
};

DrillRead ReadDrill(const std::string& text, _FILE_FORMAT_INFO format = kInch24) {
  TempFile file(text, "board.drl");
  CRecordingDrill drill;
  drill.SetFileFormat(&format);
  CExcellonImport reader;
  DrillRead read;
  read.nResult = reader.ImportToDrill(file.Path(), &drill);
  read.calls = drill.m_calls;
  // Most fixtures state no digits; the remark that says so has cases of its own.
  for (const std::string& line : WithoutEndCodeRemark(drill.m_answers.m_log)) {
    if (line.find("Number format not stated") == std::string::npos) read.log.push_back(line);
  }
  return read;
}

struct DrillCase {
  const char* sName;
  std::string sText;
  Lines calls;
  Lines log;
};

void ExpectDrillCases(std::initializer_list<DrillCase> cases, _FILE_FORMAT_INFO format = kInch24) {
  for (const DrillCase& c : cases) {
    SCOPED_TRACE(c.sName);
    const DrillRead read = ReadDrill(c.sText, format);
    EXPECT_EQ(read.nResult, 0);
    EXPECT_EQ(read.calls, c.calls);
    EXPECT_EQ(read.log, c.log);
  }
}

const char* const kTool1 = "tool T1 3150 F0 S0 B0 H0 Z0";

TEST(ExcellonImport, HolesToolsAndStatementEnds) {
  ExpectDrillCases({
      {"header and holes",
       "M48\nINCH,TZ\nT1C0.8MM\n%\nT1\nX100Y200\nX300\nY-50\nM30\n",
       {"drl 1000,2000 T1", "drl 3000,2000 T1", "drl 3000,-500 T1", kTool1},
       {}},
      {"blank ends statements", "X100Y200 X300Y400\nT1C0.8\n", {"drl 1000,2000 T1", "drl 3000,4000 T1", kTool1}, {}},
      {"star ends statements", "X100Y200*X300Y400*\nT1C0.8*\n", {"drl 1000,2000 T1", "drl 3000,4000 T1", kTool1}, {}},
      {"parameters and Z dropped",
       "T1F200S65B1.5H1000Z0.2C0.8\nX100Y100Z5\n",
       {"drl 1000,1000 T1", "tool T1 3150 F200 S65 B1.5 H1000 Z787"},
       {}},
      {"T0 ignored, T2 selected without a size",
       "T2\nX1Y1\nT0\nX2Y2\n",
       {"drl 10,10 T2", "drl 20,20 T2", "tool T2 2000 F0 S0 B0 H0 Z0"},
       {"board.drl: UnDefined Tool 2\n"}},
      {"hole size comment", ";HOLESIZE 3 = 1.2 mm\nT3\nX0Y0\n", {"drl 0,0 T3", "tool T3 4724 F0 S0 B0 H0 Z0"}, {}},
      {"operator message sizes", "M47,T2\nM47,0.5,mm\nT2\nX0Y0\n", {"drl 0,0 T2", "tool T2 1969 F0 S0 B0 H0 Z0"}, {}},
      {"operator message unit in the number",
       "M47,T4\nM47,12mil\nT4\nX0Y0\n",
       {"drl 0,0 T4", "tool T4 1200 F0 S0 B0 H0 Z0"},
       {}},
      {"blind holes",
       "M47,T1\nM47,0.5mm\nT1\nM47,Blind,Holes\nX0Y0\n",
       {"drl 0,0 T101", "tool T101 1969 F0 S0 B0 H0 Z0"},
       {}},
      {"no holes, no tools", "M48\nT1C0.8\nM30\n", {}, {}},
      {"zero set", "T1C0.8\nG93X100Y100\nX0Y0\nY100\n", {"drl 1000,1000 T1", "drl 1000,2000 T1", kTool1}, {}},
      {"incremental",
       "T1C0.8\nG91\nX100Y0\nX100Y0\nG90X0Y0\n",
       {"drl 1000,0 T1", "drl 2000,0 T1", "drl 0,0 T1", kTool1},
       {}},
  });
}

TEST(ExcellonImport, NumberModes) {
  // Trailing zeros omitted: the digits are aligned to two integer digits.
  _FILE_FORMAT_INFO trailing = kInch24;
  trailing.nZeroMode = 1;
  ExpectDrillCases({{"trailing zeros",
                     "T1C0.8\nX01Y0015\nX1.5Y-02\n",
                     {"drl 100000,15000 T1", "drl 150000,-200000 T1", kTool1},
                     {}}},
                   trailing);
  _FILE_FORMAT_INFO metric = kInch24;
  metric.nUnit = 1;
  metric.nDecimal = 3;
  ExpectDrillCases(
      {{"metric and M72", "T1C0.8\nX1000Y0\nM72\nX1000Y0\n", {"drl 3937,0 T1", "drl 100000,0 T1", kTool1}, {}}},
      metric);
}

TEST(ExcellonImport, RoutingArcsCirclesAndSlots) {
  ExpectDrillCases({
      {"router up and down",
       "T1C0.8\nM15\nG01X100Y0\nM16\nG01X200Y0\nG02X300Y0\n",
       {"line 0,0 1000,0 routed T1", "drl 3000,0 T1", kTool1},
       {}},
      {"arc by centre offsets",
       "T1C0.8\nM15\nG03X200Y0I100J0\nG02X0Y0I-100\n",
       {"arc 1000,0 0,0 2000,0 ccw T1", "arc 1000,0 2000,0 0,0 cw T1", kTool1},
       {}},
      {"arc by radius",
       "T1C0.8\nM15\nG03X600Y0A500\nG02X0Y0A500\nG01X100Y0A0\n",
       {"arc 3000,4000 0,0 6000,0 ccw T1", "arc 3000,4000 6000,0 0,0 cw T1", "line 0,0 1000,0 routed T1", kTool1},
       {}},
      {"drilled circle, slot and routed circle",
       "T1C0.8\nX100Y100G84X200\nX0Y0G85X100Y0\nG32X100Y100A-50\n",
       {"circle 1000,1000 r1000 drilled T1", "line 0,0 1000,0 slot T1", "circle 1000,1000 r500 routed T1", kTool1},
       {}},
  });
}

TEST(ExcellonImport, RepeatsAndPatterns) {
  ExpectDrillCases({
      {"R repeats holes",
       "T1C0.8\nX0Y0\nR3X100\nX0Y100\n",
       {"drl 0,0 T1", "drl 1000,0 T1", "drl 2000,0 T1", "drl 3000,0 T1", "drl 0,1000 T1", kTool1},
       {}},
      {"mirrored pattern",
       "T1C0.8\nM25\nX100Y100\nX200Y100\nX300Y100\nM01\nM02X1000Y0M80\n",
       {"drl 1000,1000 T1", "drl 2000,1000 T1", "drl 3000,1000 T1", "drl 9000,1000 T1", "drl 8000,1000 T1",
        "drl 7000,1000 T1", kTool1},
       {}},
      {"R repeats a pattern",
       "T1C0.8\nM25\nX100Y0\nM01\nR3M02X0Y100\n",
       {"drl 1000,0 T1", "drl 1000,1000 T1", "drl 1000,2000 T1", kTool1},
       {}},
  });
}

TEST(ExcellonImport, UnknownAndFailingStatementsAreLoggedWithTheirLine) {
  ExpectDrillCases({{"unknown words and failures",
                     "T1C0.8\nX1Y1\nQUUX\nM71,TZ\nX100D5\nVER,1\nFMAT,2\n",
                     {"drl 10,10 T1", kTool1},
                     {"board.drl: UnKnown Line 3: \nQUUX", "board.drl: UnKnown Line 4: \nM71,TZ",
                      "board.drl: UnKnown Line 5: \nX100D5"}},
                    {"a number with two points",
                     "T1C0.8\nX1Y1\nX1.2.3Y1\nT2C0.5.1\n",
                     {"drl 10,10 T1", kTool1},
                     {"board.drl: UnKnown Line 3: \nX1.2.3Y1", "board.drl: UnKnown Line 4: \nT2C0.5.1"}}});
}

// A radius shorter than half the chord would give no real centre: the half circle over the
// chord is drawn and the statement reported.
// A tool size is a number with a unit after it or none. Letters that name no unit, and every
// field that is no number, refuse the tool statement with its line: the tool is never defined
// (once "12abc" was a 12-inch tool and "-" a tool of size 0). Units that writers give still read.
TEST(ExcellonImport, ToolSizesThatAreNoNumberAreRefusedWithTheirLine) {
  std::vector<std::string> fields = {"12abc", "0.020xyz", "5e1", "0x10", "1,5", "-", ".", "+"};
  for (const vx::test::BAD_NUMBER& bad : vx::test::BadNumbers()) fields.push_back(bad.sField);
  for (const std::string& sField : fields) {
    SCOPED_TRACE(sField);
    std::string sUpper = sField;
    std::transform(sUpper.begin(), sUpper.end(), sUpper.begin(), [](unsigned char c) { return std::toupper(c); });
    const DrillRead read = ReadDrill("T1C0.8\nT2C" + sField + "\nX1Y1\n");
    EXPECT_EQ(read.calls, (Lines{"drl 10,10 T1", kTool1}));
    EXPECT_EQ(read.log, (Lines{"board.drl: UnKnown Line 2: \nT2C" + sUpper}));
  }
  // A unit on the size is that tool's own (the tool unit here is mm).
  ExpectDrillCases({{"units after the size",
                     "T1C0.8MM\nT2C0.8MIL\nT3C0.8in\nT4C0.8\nT3\nX1Y1\n",
                     {"drl 10,10 T3", kTool1, "tool T2 80 F0 S0 B0 H0 Z0", "tool T3 80000 F0 S0 B0 H0 Z0",
                      "tool T4 3150 F0 S0 B0 H0 Z0"},
                     {}}});
}

// The kept files of the tool table, read in place: "T02C12abc" was the tool of "T02C12", and
// "T02C0.020xyz" a 0.020 one. Refused, the tool stays undefined and is named where it is used.
TEST(ExcellonImport, KeptToolsWithUnknownUnitsAreRefused) {
  const auto read = [](const char* pszFile) {
    CRecordingDrill drill;
    CExcellonImport reader;
    EXPECT_EQ(reader.ImportToDrill((std::string(INLET_TEST_DATA_DIR) + "/drill/" + pszFile).c_str(), &drill), 0);
    return std::make_pair(drill.m_calls, drill.m_answers.m_log);
  };
  const std::string sFormat = ": Number format not stated in the file, read as INCH,TZ,000.000";
  const auto [plainCalls, plainLog] = read("tool-12.drl");
  EXPECT_EQ(plainLog, (Lines{"tool-12.drl" + sFormat}));
  const std::pair<const char*, const char*> files[] = {{"tool-12abc.drl", "T02C12ABC"},
                                                       {"tool-0.020xyz.drl", "T02C0.020XYZ"}};
  for (const auto& [pszFile, pszStatement] : files) {
    SCOPED_TRACE(pszFile);
    const auto [calls, log] = read(pszFile);
    EXPECT_EQ(calls[0], plainCalls[0]);
    EXPECT_NE(calls[3], plainCalls[3]);
    const std::string sFile = pszFile;
    EXPECT_EQ(log,
              (Lines{sFile + ": UnKnown Line 4: \n" + pszStatement, sFile + sFormat, sFile + ": UnDefined Tool 2\n"}));
  }
}

// The kept files of the tool units, read in place as the import dialog reads them: an inch
// header with T01C0.010 and T02's size written with a unit of its own. The unit on T02's size
// once became the unit of T01 too (0.010 mm, or 0.010 mil); it is T02's own.
TEST(ExcellonImport, AUnitOnOneToolsSizeIsThatToolsOwn) {
  const std::filesystem::path folder = std::filesystem::path(INLET_FINDINGS_DIR) / "round7" / "excellon";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no findings at " << folder;
  const std::pair<const char*, const char*> files[] = {
      {"unit-T02C0.020.drl", "tool T2 2000 F0 S0 B0 H0 Z0"},
      {"unit-T02C0.8MM.drl", "tool T2 3150 F0 S0 B0 H0 Z0"},
      {"unit-T02C20MIL.drl", "tool T2 2000 F0 S0 B0 H0 Z0"},
  };
  for (const auto& [pszFile, pszTool2] : files) {
    SCOPED_TRACE(pszFile);
    const std::string sPath = (folder / pszFile).string();
    CExcellonImport reader;
    _FILE_FORMAT_INFO format = kDefaultFileFormat;
    ASSERT_TRUE(reader.Identify(sPath.c_str(), -1, &format, nullptr));
    EXPECT_EQ(format.nHeadUnit, 0);
    CRecordingDrill drill;
    drill.SetFileFormat(&format);
    ASSERT_EQ(reader.ImportToDrill(sPath.c_str(), &drill), 0);
    EXPECT_EQ(drill.m_calls,
              (Lines{"drl 10000,10000 T1", "drl 20000,20000 T2", "tool T1 1000 F0 S0 B0 H0 Z0", pszTool2}));
    EXPECT_EQ(drill.m_answers.m_log,
              Lines{std::string(pszFile) + ": Number format not stated in the file, read as INCH,TZ,00.0000"});
  }
}

TEST(ExcellonImport, ArcRadiusBelowHalfTheChordIsAHalfCircle) {
  ExpectDrillCases({{"short radius",
                     "T1C0.8\nM15\nG03X600Y0A100\n",
                     {"arc 3000,0 0,0 6000,0 ccw T1", kTool1},
                     {"board.drl:3: Arc radius below half the chord, drawn as a half circle: G03X600Y0A100"}}});
}

// Tools past the tool table can never get a size: their items are dropped, the tool reported
// once and the count of dropped items given.
TEST(ExcellonImport, ToolsAboveTheTableAreReportedAndTheirItemsDropped) {
  ExpectDrillCases({{"tool 10001",
                     "T10001C0.1\nX0Y0\nX1Y1\nT10001\nX2Y2\nT1C0.8\nX3Y3\n",
                     {"drl 30,30 T1", kTool1},
                     {"board.drl:1: Tool number above 10000, its holes and paths dropped: T10001C0.1",
                      "board.drl: 3 holes and paths of tools above 10000 dropped"}}});
}

TEST(ExcellonImport, HostileInputIsRefusedBeforeAnythingIsMade) {
  // A repeat past the shared budget refuses the file where it asks: no later statement is read
  // and none of the holes reaches the board.
  const DrillRead huge = ReadDrill("T1C0.8\nX0Y0\nR999999999X1\nX99999999999Y0\nM25\nX1Y1\nM01\nR9999999M02X1\n");
  EXPECT_EQ(huge.nResult, 2);
  EXPECT_EQ(huge.calls, Lines{});
  EXPECT_EQ(huge.log, (Lines{"board.drl:3: More than 8000000 features and points, reading stopped: R999999999X1"}));
  const DrillRead pattern = ReadDrill("T1C0.8\nM25\nX1Y1\nM01\nR9999999M02X1\nX2Y2\n");
  EXPECT_EQ(pattern.nResult, 2);
  EXPECT_EQ(pattern.calls, Lines{});
  EXPECT_EQ(pattern.log, (Lines{"board.drl:5: More than 8000000 features and points, reading stopped: R9999999M02X1"}));

  const DrillRead longLine = ReadDrill("T1C0.8\nX0Y0\n" + std::string(2 * 1048576, '1') + "\nX1Y1\n");
  EXPECT_EQ(longLine.nResult, 2);
  ASSERT_EQ(longLine.log.size(), 1U);
  EXPECT_EQ(longLine.log[0].rfind("board.drl:3: Statement longer than 1 MiB, reading stopped: ", 0), 0U);

  CRecordingDrill drill;
  CExcellonImport reader;
  EXPECT_EQ(reader.ImportToDrill("/nonexistent/board.drl", &drill), 1);
  EXPECT_TRUE(drill.m_calls.empty());
}

TEST(ExcellonImport, ImageSinkGetsPadsPathsAndRoundApertures) {
  TempFile file("T1C0.8\nT2C0.2\nT1\nX0Y0\nM15\nG01X100Y0\nT2\nG32X0Y0A100\n", "board.drl");
  CRecordingImage image;
  _FILE_FORMAT_INFO format = kInch24;
  image.SetFileFormat(&format);
  CExcellonImport reader;
  ASSERT_EQ(reader.ImportToImage(file.Path(), &image), 0);
  const Lines expected = {"bar Reading...board.drl",         "pad 0,0 D10 +",   "line 0,0 1000,0 D10 +",
                          "arc 0,0 -607,0 -607,0 D11 ccw +", "circle D10 3150", "circle D11 787"};
  EXPECT_EQ(image.m_calls, expected);
}

// Identification reads the file into a probe, guesses the digits from the drawing's size and
// takes the unit from a unit statement, the caller's hint, the tool sizes or the drawing.
TEST(ExcellonImport, IdentifyTakesDigitsFromTheDrawingAndUnitsByTheirRules) {
  const std::string body = "T1C0.8\n%\nX10000Y10000\nX100000Y60000\n";
  std::string unknownHeader;
  std::string moreHoles;
  for (int i = 0; i < 21; ++i) unknownHeader += "QUUX\n";
  for (int i = 0; i < 18; ++i) moreHoles += "X" + std::to_string(20000 + i) + "Y20000\n";
  struct IdentifyCase {
    const char* sName;
    std::string sText;
    int nHint;
    BOOL bTaken;
    int nIntegar, nDecimal, nUnit, nHeadUnit;
  };
  const IdentifyCase cases[] = {
      {"metric stated", "M48\nMETRIC\n" + body, -1, TRUE, 3, 3, 1, 1},
      {"inch stated, tools judged mm", "M48\nINCH\n" + body, 1, TRUE, 2, 4, 0, 1},
      {"unit from the tools", "M48\n" + body, -1, TRUE, 3, 3, 1, 1},
      {"unit from the hint", "M48\n" + body, 0, TRUE, 2, 4, 0, 1},
      {"tool unit stated", "M48\nT1C0.8MIL\n%\nX10000Y10000\nX100000Y60000\n", 0, TRUE, 2, 4, 0, 2},
      {"no coordinates", "M48\nINCH\nT1C0.8\nM30\n", -1, FALSE, 0, 0, 0, 0},
      {"21 unknown header lines", unknownHeader + body, -1, FALSE, 0, 0, 0, 0},
      {"20 unknown lines among 20 holes", unknownHeader.substr(5) + body + moreHoles, -1, TRUE, 3, 3, 1, 1},
      {"extended Gerber", "%FSLAX24Y24*%\n%MOIN*%\nG01X10000Y10000D03*\nX20000Y20000D03*\n", -1, FALSE, 0, 0, 0, 0},
  };
  for (const IdentifyCase& c : cases) {
    SCOPED_TRACE(c.sName);
    TempFile file(c.sText, "board.drl");
    CExcellonImport reader;
    _FILE_FORMAT_INFO format = kDefaultFileFormat;
    ASSERT_EQ(reader.Identify(file.Path(), c.nHint, &format, nullptr), c.bTaken);
    if (!c.bTaken) continue;
    EXPECT_EQ(format.nIntegar, c.nIntegar);
    EXPECT_EQ(format.nDecimal, c.nDecimal);
    EXPECT_EQ(format.nUnit, c.nUnit);
    EXPECT_EQ(format.nHeadUnit, c.nHeadUnit);
    EXPECT_EQ(format.nZeroMode, 0);
    EXPECT_EQ(format.bAbs, 1);
  }
}

// A file identified and read as the import dialog does it: the first hole and the remarks.
struct FormatRead {
  BOOL bTaken = FALSE;
  std::string sFirstCall;
  Lines log;
};

FormatRead IdentifyAndRead(const std::string& text) {
  TempFile file(text, "board.drl");
  CExcellonImport reader;
  FormatRead read;
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  read.bTaken = reader.Identify(file.Path(), -1, &format, nullptr);
  if (!read.bTaken) return read;
  CRecordingDrill drill;
  drill.SetFileFormat(&format);
  EXPECT_EQ(reader.ImportToDrill(file.Path(), &drill), 0);
  read.sFirstCall = drill.m_calls.empty() ? "" : drill.m_calls.front();
  read.log = WithoutEndCodeRemark(drill.m_answers.m_log);
  return read;
}

// What a file states of its number format decides how its numbers are read; a guess is made only
// for what it leaves out, and said so once.
TEST(ExcellonImport, StatedNumberFormats) {
  const std::string body = "T1C0.8\n%\nT1\n";
  struct Case {
    const char* sName;
    std::string sText;
    const char* sFirstHole;
    Lines log;
  };
  const Case cases[] = {
      {"header, trailing zeros kept", "M48\nMETRIC,TZ,000.000\n" + body + "X12345Y6789\n", "drl 48602,26728 T1", {}},
      {"header, leading zeros kept", "M48\nINCH,LZ,00.0000\n" + body + "X012345Y006789\n", "drl 123450,67890 T1", {}},
      {"header digits alone", "M48\nMETRIC,0000.00\n" + body + "X+004398Y+003842\n", "drl 173150,151260 T1", {}},
      {"comment header, inch",
       "; Format  : 2.4 / Absolute / Inch / Trailing\nM48\n" + body + "X012345Y006789\n",
       "drl 123450,67890 T1",
       {}},
      {"comment header, mm",
       "; Format  : 3.3 / Absolute / MM / Leading\nM48\n" + body + "X12345Y6789\n",
       "drl 48602,26728 T1",
       {}},
      {"file format comment",
       "M48\n;FILE_FORMAT=4:4\nMETRIC,LZ\n" + body + "X00123456Y0012\n",
       "drl 48605,47244 T1",
       {}},
      {"header outranks a comment",
       "M48\n;FILE_FORMAT=2:4\nMETRIC,TZ,000.000\n" + body + "X12345Y6789\n",
       "drl 48602,26728 T1",
       {"board.drl: Number formats disagree: METRIC,TZ,000.000 used, 00.0000 ignored"}},
      {"the first comment outranks a later one",
       "M48\n;FILE_FORMAT=3:3\n;FILE_FORMAT=2:4\nMETRIC\n" + body + "X12340Y6780\n",
       "drl 48583,26693 T1",
       {"board.drl: Number formats disagree: 000.000 used, 00.0000 ignored"}},
      {"malformed format comments",
       "M48\n;FILE_FORMAT = 4 : f\n; Format : x / MM\nMETRIC,TZ,000.000\n" + body + "X12345Y6789\n",
       "drl 48602,26728 T1",
       {}},
      {"unit alone: its usual digits",
       "M48\nMETRIC\n" + body + "X12340Y6780\n",
       "drl 48583,26693 T1",
       {"board.drl: Number format not stated in the file, read as METRIC,TZ,000.000"}},
      {"nothing stated: digits from the board's size",
       body + "X0Y0\nX50000Y30000\n",
       "drl 0,0 T1",
       {"board.drl: Number format not stated in the file, read as METRIC,TZ,000.00"}},
      {"numbers with points need no digits", "M48\nMETRIC\n" + body + "X12.345Y6.789\n", "drl 48602,26728 T1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    const FormatRead read = IdentifyAndRead(c.sText);
    ASSERT_TRUE(read.bTaken);
    EXPECT_EQ(read.sFirstCall, c.sFirstHole);
    EXPECT_EQ(read.log, c.log);
  }
  // The file's statement also outranks a format the caller set that says otherwise.
  const DrillRead direct = ReadDrill("M48\nMETRIC,TZ,000.000\n" + body + "X12345Y6789\n");
  EXPECT_EQ(direct.calls.front(), "drl 48602,26728 T1");
}

// Tool sizes written only in tool comments, with their own unit; a comment that lacks its size
// or its unit gives no size, and the tool is reported once as having none.
TEST(ExcellonImport, ToolSizesFromToolComments) {
  const std::string tolerance = " Tolerance = +0.000000/-0.000000 PLATED ";
  ExpectDrillCases({
      {"mils and mm",
       ";T01 Holesize 1. = 8.000000" + tolerance + "MILS Quantity = 24\n;T02 Holesize 2. = 0.330200" + tolerance +
           "MM Quantity = 2\nT01\nX0Y0\nX100Y0\nT02\nX0Y100\n",
       {"drl 0,0 T1", "drl 1000,0 T1", "drl 0,1000 T2", "tool T1 800 F0 S0 B0 H0 Z0", "tool T2 1300 F0 S0 B0 H0 Z0"},
       {}},
      {"no unit, no size, no tool",
       ";T03 Holesize 3. = 8.000000" + tolerance + "Quantity = 24\n;T04 Holesize 4. =" + tolerance +
           "MILS\nT03\nX0Y0\nX100Y0\nT04\nX0Y100\n",
       {"drl 0,0 T3", "drl 1000,0 T3", "drl 0,1000 T4", "tool T3 2000 F0 S0 B0 H0 Z0", "tool T4 2000 F0 S0 B0 H0 Z0"},
       {"board.drl: UnDefined Tool 3\n", "board.drl: UnDefined Tool 4\n"}},
      {"a long comment in another encoding",
       ";" + std::string(5000, '\xe4') + "T01 Holesize = MILS\nT1C0.8\nX0Y0\n",
       {"drl 0,0 T1", kTool1},
       {}},
  });
}

// A file of routed slots alone is a drill file; its paths are read as such.
TEST(ExcellonImport, SlotOnlyFileIsIdentified) {
  const std::string text =
      "M48\nMETRIC,LZ\nT1C1.0\n%\nT1\nG00X010000Y010000\nM15\nG01X050000Y010000\nM16\nG00X010000Y050000\n"
      "M15\nG01X050000Y050000\nM16\nM30\n";
  const FormatRead read = IdentifyAndRead(text);
  ASSERT_TRUE(read.bTaken);
  EXPECT_EQ(read.sFirstCall, "line 39370,39370 196850,39370 routed T1");
}

}  // namespace
