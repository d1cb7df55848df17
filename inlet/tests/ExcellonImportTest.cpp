// The Excellon reader: statement ends, numbers, motion, the G, M, R and T statements, patterns,
// operator messages, emission to a drill layer and to an image, and hostile input. Most cases
// read 2.4 inch with leading zeros omitted and tool sizes in mm, so X100 is 1000 board units.
#include "GerberTestFile.h"
#include "drill/ExcellonImport.h"
#include "testing/RecordingDrill.h"

#include <gtest/gtest.h>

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
  read.log = drill.m_answers.m_log;
  return read;
}

struct DrillCase {
  const char* sName;
  std::string sText;
  Lines calls;
  Lines log;
};

void ExpectCases(std::initializer_list<DrillCase> cases, _FILE_FORMAT_INFO format = kInch24) {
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
  ExpectCases({
      {"header and holes",
       "M48\nINCH,LZ\nT1C0.8MM\n%\nT1\nX100Y200\nX300\nY-50\nM30\n",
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
  ExpectCases({{"trailing zeros",
                "T1C0.8\nX01Y0015\nX1.5Y-02\n",
                {"drl 100000,15000 T1", "drl 150000,-200000 T1", kTool1},
                {}}},
              trailing);
  _FILE_FORMAT_INFO metric = kInch24;
  metric.nUnit = 1;
  metric.nDecimal = 3;
  ExpectCases({{"metric and M72", "T1C0.8\nX1000Y0\nM72\nX1000Y0\n", {"drl 3937,0 T1", "drl 100000,0 T1", kTool1}, {}}},
              metric);
}

TEST(ExcellonImport, RoutingArcsCirclesAndSlots) {
  ExpectCases({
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
  ExpectCases({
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
  ExpectCases({{"unknown words and failures",
                "T1C0.8\nX1Y1\nQUUX\nM71,TZ\nX100D5\nVER,1\nFMAT,2\n",
                {"drl 10,10 T1", kTool1},
                {"board.drl: UnKnown Line 3: \nQUUX", "board.drl: UnKnown Line 4: \nM71,TZ",
                 "board.drl: UnKnown Line 5: \nX100D5"}}});
}

// A radius shorter than half the chord would give no real centre: the half circle over the
// chord is drawn and the statement reported.
TEST(ExcellonImport, ArcRadiusBelowHalfTheChordIsAHalfCircle) {
  ExpectCases({{"short radius",
                "T1C0.8\nM15\nG03X600Y0A100\n",
                {"arc 3000,0 0,0 6000,0 ccw T1", kTool1},
                {"board.drl:3: Arc radius below half the chord, drawn as a half circle: G03X600Y0A100"}}});
}

// Tools past the tool table can never get a size: their items are dropped, the tool reported
// once and the count of dropped items given.
TEST(ExcellonImport, ToolsAboveTheTableAreReportedAndTheirItemsDropped) {
  ExpectCases({{"tool 10001",
                "T10001C0.1\nX0Y0\nX1Y1\nT10001\nX2Y2\nT1C0.8\nX3Y3\n",
                {"drl 30,30 T1", kTool1},
                {"board.drl:1: Tool number above 10000, its holes and paths dropped: T10001C0.1",
                 "board.drl: 3 holes and paths of tools above 10000 dropped"}}});
}

TEST(ExcellonImport, HostileInputIsRefusedBeforeAnythingIsMade) {
  const DrillRead huge = ReadDrill("T1C0.8\nX0Y0\nR999999999X1\nX99999999999Y0\nM25\nX1Y1\nM01\nR9999999M02X1\n");
  EXPECT_EQ(huge.calls, (Lines{"drl 0,0 T1", "drl 10,10 T1", kTool1}));
  EXPECT_EQ(huge.log, (Lines{"board.drl:3: More than 8000000 holes and paths, statement refused: R999999999X1",
                             "board.drl: UnKnown Line 4: \nX99999999999Y0",
                             "board.drl:8: More than 8000000 holes and paths, statement refused: R9999999M02X1"}));

  const DrillRead longLine = ReadDrill("T1C0.8\nX0Y0\n" + std::string(2 * 1048576, '1') + "\nX1Y1\n");
  EXPECT_EQ(longLine.calls, (Lines{"drl 0,0 T1", kTool1}));
  ASSERT_EQ(longLine.log.size(), 1U);
  EXPECT_EQ(longLine.log[0].rfind("board.drl:3: Statement longer than 1 MiB, reading stopped: ", 0), 0U);

  CRecordingDrill drill;
  CExcellonImport reader;
  EXPECT_EQ(reader.ImportToDrill("/nonexistent/board.drl", &drill), 1);
  EXPECT_TRUE(drill.m_calls.empty());
}

TEST(ExcellonImport, ImageSinkGetsPadsPathsAndRoundApertures) {
  TempFile file("T1C0.8\nT2C0.2\nT1\nX0Y0\nM15\nG01X100Y0\nT2\nG32X0Y0A100\n", "board.drl");
  CRecordingSink image;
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

}  // namespace
