// The statement loop of the Gerber reader: terminators, line mode, '%' pieces, the tail of a
// file, progress and the limits a hostile file meets.
#include "GerberTestFile.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(GerberStatementTest, TerminatorIsFoundInTheFirstThousandCharacters) {
  struct Case {
    const char* pszName;
    std::string text;
    Lines drawn;
  };
  // 150 lines of 7 characters: the first star stands after the 1000th character (line ends not
  // counted).
  std::string filler;
  for (int i = 0; i < 150; ++i) filler += "X0Y0D02\n";
  const Case cases[] = {
      {"Dollar", "X100Y200D03$\nX300Y200D03$\n", {"pad 10000,20000 D10 +", "pad 30000,20000 D10 +"}},
      // Line mode: a space ends a statement too.
      {"NoneIsLineMode",
       "X100 Y200D03\nX300Y200D03\n",
       {"pad 10000,0 D10 +", "pad 10000,20000 D10 +", "pad 30000,20000 D10 +"}},
      {"StarTooLateIsLineMode", filler + "X100Y0D03*\n", {"pad 10000,0 D10 +"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const GerberRead read = ReadGerber(c.text);
    EXPECT_EQ(Drawn(read), c.drawn);
    EXPECT_EQ(read.log, Lines());
  }
}

TEST(GerberStatementTest, PercentBlocksAreCutIntoPiecesUntilAnEmptyOne) {
  struct Case {
    const char* pszText;
    int nUnit;
    Lines log;
  };
  const Case cases[] = {
      {"%FSLAX24Y24*MOMM*%\n", 1, {}},
      {"%FSLAX24Y24**MOMM*%\n", 0, {}},
      {"%FSLAX24Y24*QQ*MOMM*%\n", 1, {"test.gbr:1: QQ*"}},
      {"%FSLAX24Y24*MOMM*\n", 0, {"test.gbr:1: %FSLAX24Y24*MOMM*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    TempFile file(c.pszText);
    CRecordingImage sink;
    _FILE_FORMAT_INFO format = kInch23;
    sink.SetFileFormat(&format);
    CGerberImport reader;
    EXPECT_EQ(reader.Import(file.Path(), &sink), 0);
    EXPECT_EQ(reader.m_format.nUnit, c.nUnit);
    EXPECT_EQ(WithoutEndCodeRemark(sink.m_log), c.log);
  }
}

TEST(GerberStatementTest, MCodesEndNothingAndAnUnterminatedTailIsReadOnce) {
  const GerberRead read = ReadGerber("%ADD10C,0.01*%\nX100Y0D03*\nM02*\nX200Y0D03*\nX300Y0D03\n");
  EXPECT_EQ(Drawn(read), (Lines{"pad 10000,0 D10 +", "pad 20000,0 D10 +"}));
  EXPECT_EQ(read.log, Lines{"test.gbr:5: X300Y0D03"});
  EXPECT_EQ(ReadGerber("%ADD10C,0.01*%\nX100Y0D03*\nM00M02").log, Lines());
}

TEST(GerberStatementTest, UnterminatedFirstBlockIsReadAgainInLineModeAndNothingArrivesTwice) {
  // The first pass ends in the unclosed block at once; the second reads line ends as stars.
  const GerberRead read = ReadGerber("%ADD10C,0.01*\nX100Y0D03");
  EXPECT_EQ(read.calls, Lines());
  EXPECT_EQ(read.log, Lines{"test.gbr:1: %ADD10C,0.01**X100Y0D03"});
  // A block cut short after others were read is the file's cut, which the remark on the missing
  // end code names alone: what ran stays single.
  const GerberRead tail = ReadGerber("%ADD10C,0.01*%\nX100Y0D03*\n%MOIN*");
  EXPECT_EQ(Drawn(tail), Lines{"pad 10000,0 D10 +"});
  EXPECT_EQ(tail.log, Lines());
  // After the end code it is a fault of its own.
  EXPECT_EQ(ReadGerber("%ADD10C,0.01*%\nM02*\n%MOIN*").log, Lines{"test.gbr:3: %MOIN*"});
}

TEST(GerberStatementTest, ProgressNamesTheFile) {
  TempFile file("%ADD10C,0.01*%\nX100Y0D03*\n");
  CRecordingImage sink;
  CGerberImport reader;
  EXPECT_EQ(reader.Import(file.Path(), &sink), 0);
  EXPECT_EQ(sink.m_calls.front(), "bar Reading...test.gbr");
  EXPECT_GT(sink.m_nProgressCalls, 1);
}

TEST(GerberStatementTest, MissingFileIsResultOneWithNothingSent) {
  CRecordingImage sink;
  CGerberImport reader;
  EXPECT_EQ(reader.Import("/nonexistent/top.gbr", &sink), 1);
  EXPECT_EQ(sink.m_calls, Lines());
}

TEST(GerberStatementTest, StatementOverTheLimitRefusesTheFileWhole) {
  const std::string text = "%ADD10C,0.01*%\nX100Y0D03*\nG04 " + std::string(1100000, 'A') + "*\nX200Y0D03*\n";
  const GerberRead read = ReadGerber(text);
  EXPECT_EQ(read.nResult, 2);
  EXPECT_EQ(read.log, Lines{"test.gbr:3: Statement longer than 1 MiB, reading stopped"});
}

TEST(GerberStatementTest, OutputBudgetStopsAHugeStepAndRepeatBeforeAnyCopy) {
  // 30 million copies of one flash were once within the budget and made the board exhaust memory.
  for (const char* pszRepeat : {"%SRX100000Y100000*%", "%SRX5000Y6000*%"}) {
    SCOPED_TRACE(pszRepeat);
    const GerberRead read = ReadGerber(std::string("%ADD10C,0.01*%\n") + pszRepeat + "\nX0Y0D03*\nX100Y0D03*\n");
    EXPECT_EQ(read.nResult, 2);
    EXPECT_EQ(Drawn(read), Lines());
    EXPECT_EQ(read.log, Lines{"test.gbr:3: More than 8000000 features and points, reading stopped"});
  }
}

TEST(GerberStatementTest, RegionArcOfMillionsOfPointsStopsTheReadBeforeItIsMade) {
  // Radius 2000 inch: the arc would advance 0.000025 degrees a point, 7.2 million points.
  const GerberRead read = ReadGerber(
      "%ADD10C,0.01*%\nG36*\nX-2000000Y0D02*\nG75*\nG03X2000000Y0I2000000J0D01*\n"
      "X-2000000Y0D01*\nG37*\nX0Y0D03*\n");
  EXPECT_EQ(read.nResult, 2);
  EXPECT_EQ(Drawn(read), Lines());
  EXPECT_EQ(read.log, Lines{"test.gbr:7: More than 8000000 features and points, reading stopped"});
}

TEST(GerberStatementTest, AttributesOfNewerFilesAreReadWithoutEffect) {
  const std::string path = std::string(INLET_TEST_DATA_DIR) + "/x2-attributes.gbr";
  CRecordingImage sink;
  CGerberImport reader;
  ASSERT_EQ(reader.Import(path.c_str(), &sink), 0);
  EXPECT_EQ(sink.m_log, Lines());
  EXPECT_EQ(Drawn(GerberRead{0, sink.m_calls, {}}),
            (Lines{"pad 39370,19685 D10 +", "line 39370,19685 78740,19685 D11 +"}));
}

TEST(GerberStatementTest, EiaCharacterSetIsRefusedAndLogged) {
  _FILE_FORMAT_INFO format = kInch23;
  format.charset = 2;
  const GerberRead read = ReadGerber("%ADD10C,0.01*%\nX100Y0D03*\n", format);
  EXPECT_EQ(read.nResult, 2);
  EXPECT_EQ(read.calls, Lines());
  EXPECT_EQ(read.log, Lines{"test.gbr: EIA character set not supported"});
}

TEST(GerberStatementTest, EbcdicFileReadsAsItsText) {
  // "%ADD10C,0.01*%" and "X100Y0D03*" in code page 037, each with an EBCDIC line feed.
  const std::string text =
      "\x6C\xC1\xC4\xC4\xF1\xF0\xC3\x6B\xF0\x4B\xF0\xF1\x5C\x6C\x25"
      "\xE7\xF1\xF0\xF0\xE8\xF0\xC4\xF0\xF3\x5C\x25";
  _FILE_FORMAT_INFO format = kInch23;
  format.charset = 1;
  const GerberRead read = ReadGerber(text, format);
  EXPECT_EQ(Drawn(read), Lines{"pad 10000,0 D10 +"});
  EXPECT_EQ(read.log, Lines());
}

}  // namespace
