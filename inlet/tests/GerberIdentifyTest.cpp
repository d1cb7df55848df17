// Identification of extended Gerber files and the number-format guess shared with the drill
// reader.
#include "GerberTestFile.h"

#include "reader/ExtentProbe.h"
#include "reader/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

struct Identified {
  int nResult = -1;
  bool bStated = false;
  _FILE_FORMAT_INFO format{};
};

Identified Identify(const std::string& text, int nUnitHint = -1) {
  TempFile file(text);
  CGerberImport reader;
  Identified id;
  id.nResult = reader.Identify(file.Path(), nUnitHint, id.bStated, &id.format, nullptr);
  return id;
}

/// n good blocks spanning 123456 units and m rejected ones (a repeated X).
std::string IdentifiedBlocks(int nGood, int nBad) {
  std::string text = "X0Y0D02*\nX123456Y0D01*\n";
  for (int i = 2; i < nGood; ++i) text += "X1000Y1000D02*\n";
  for (int i = 0; i < nBad; ++i) text += "X1X2D02*\n";
  return text;
}

TEST(GerberIdentifyTest, StatedFormatIsTakenWithoutReadingTheDrawing) {
  const Identified id = Identify("%FSLAX24Y24*%\n%MOIN*%\n" + IdentifiedBlocks(2, 200));
  EXPECT_EQ(id.nResult, 1);
  EXPECT_TRUE(id.bStated);
  EXPECT_EQ(id.format.nIntegar, 2);
  EXPECT_EQ(id.format.nDecimal, 4);
  EXPECT_EQ(id.format.nUnit, 0);
  EXPECT_EQ(id.format.nZeroMode, 0);
  EXPECT_EQ(id.format.charset, 0);
}

TEST(GerberIdentifyTest, SizeGuessPicksTheUnitCloserToSevenInches) {
  struct Case {
    const char* pszName;
    std::string text;
    int nUnitHint;
    int nResult, nIntegar, nDecimal, nUnit, nZeroMode;
  };
  const Case cases[] = {
      // 123456: 12.3456 inch against 123.456 mm (4.86 inch): mm with 3 decimals.
      {"LeadingZeros", IdentifiedBlocks(2, 0), -1, 1, 3, 3, 1, 0},
      {"InchHint", IdentifiedBlocks(2, 0), 0, 1, 2, 4, 0, 0},
      // A number ending in 0 sets leading-zero mode whatever FS said.
      {"TrailingZeroNumberOverridesFS", "%FSTAX24Y24*%\nX0Y0D02*\nX123450Y0D01*\n", -1, 1, 3, 3, 1, 0},
      // Written points keep the digits as read; the probe's span of 5 reads closer as inch.
      {"DecimalPoint", "X0.0Y0.0D02*\nX5.5Y2.1D01*\n", -1, 1, 2, 4, 0, 2},
      // Ten written digits with 3 decimals would give 7 integer digits: at most 5.
      {"IntegerDigitsCapped", "X0Y0D02*\nX0000123456Y0D01*\n", -1, 1, 5, 3, 1, 0},
      {"EmptyDrawing", "G04 nothing*\n", -1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const Identified id = Identify(c.text, c.nUnitHint);
    EXPECT_EQ(id.nResult, c.nResult);
    EXPECT_FALSE(id.bStated);
    if (c.nResult != 1) continue;
    EXPECT_EQ(id.format.nIntegar, c.nIntegar);
    EXPECT_EQ(id.format.nDecimal, c.nDecimal);
    EXPECT_EQ(id.format.nUnit, c.nUnit);
    EXPECT_EQ(id.format.nZeroMode, c.nZeroMode);
  }
}

TEST(GerberIdentifyTest, RejectedStatementsRefuseTheFileByShareOrCount) {
  struct Case {
    int nGood, nBad, nResult;
  };
  // 40 of 1000 is a share of 0.04; 30 of 200 is 0.15; the 52nd rejection ends the read.
  const Case cases[] = {{1000, 40, 1}, {200, 30, 0}, {10000, 52, 0}, {10000, 51, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nBad) + " of " + std::to_string(c.nGood));
    EXPECT_EQ(Identify(IdentifiedBlocks(c.nGood, c.nBad)).nResult, c.nResult);
  }
}

TEST(GerberIdentifyTest, EbcdicFileIsDetected) {
  // "X0Y0D02*", "X123456Y0D01*" in code page 037.
  const Identified id =
      Identify("\xE7\xF0\xE8\xF0\xC4\xF0\xF2\x5C\x25\xE7\xF1\xF2\xF3\xF4\xF5\xF6\xE8\xF0\xC4\xF0\xF1\x5C\x25");
  EXPECT_EQ(id.nResult, 1);
  EXPECT_EQ(id.format.charset, 1);
  EXPECT_EQ(id.format.nDecimal, 3);
}

/// A file identified, then read in the format found.
struct IdentifiedRead {
  Identified id;
  std::vector<std::string> drawn;
  std::vector<std::string> log;
};

IdentifiedRead IdentifyAndRead(const std::string& text) {
  TempFile file(text);
  IdentifiedRead read;
  read.id.nResult = CGerberImport().Identify(file.Path(), -1, read.id.bStated, &read.id.format, nullptr);
  CRecordingImage sink;
  sink.SetFileFormat(&read.id.format);
  GerberRead drawing;
  drawing.nResult = CGerberImport().Import(file.Path(), &sink);
  drawing.calls = sink.m_calls;
  read.drawn = Drawn(drawing);
  read.log = sink.m_log;
  return read;
}

// A UTF-8 byte order mark before a photoplot is no text of its first statement: the file, in
// blocks and in lines, is identified and read as it is without it.
TEST(GerberIdentifyTest, AByteOrderMarkChangesNothing) {
  const struct {
    const char* pszName;
    std::string text;
    size_t nPads;
  } cases[] = {
      {"extended", "%FSLAX23Y23*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\nX1000Y0D03*\nM02*\n", 2},
      {"a block a line", "X0Y0D03\nX1000Y0D03\nX2000Y0D03\nM02\n", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    const IdentifiedRead plain = IdentifyAndRead(c.text);
    const IdentifiedRead marked = IdentifyAndRead("\xEF\xBB\xBF" + c.text);
    ASSERT_EQ(plain.id.nResult, 1);
    EXPECT_EQ(plain.drawn.size(), c.nPads);
    EXPECT_EQ(marked.id.nResult, plain.id.nResult);
    EXPECT_EQ(marked.id.bStated, plain.id.bStated);
    EXPECT_EQ(marked.id.format.charset, plain.id.format.charset);
    EXPECT_EQ(marked.id.format.nDecimal, plain.id.format.nDecimal);
    EXPECT_EQ(marked.drawn, plain.drawn);
    EXPECT_EQ(marked.log, plain.log);
  }
}

TEST(NumberFormatTest, ClassifyNumberTextCollectsModeAndDigits) {
  struct Case {
    const char* pszText;
    int nSettledIn;
    int nZeroMode, nDigits, nSettled;
  };
  const Case cases[] = {
      {"", 0, 9, 3, 0},     {"1.5", 0, 2, 3, 0},   {"000", 0, 9, 3, 0},   {"1230", 0, 0, 4, 1}, {"0123", 0, 1, 4, 0},
      {"0123", 1, 9, 4, 1}, {"+0123", 0, 1, 4, 0}, {"-0123", 1, 9, 5, 1}, {" 12 ", 0, 9, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    int nZeroMode = 9;
    int nDigits = 3;
    int nSettled = c.nSettledIn;
    ClassifyNumberText(c.pszText, nZeroMode, nDigits, nSettled);
    EXPECT_EQ(nZeroMode, c.nZeroMode);
    EXPECT_EQ(nDigits, c.nDigits);
    EXPECT_EQ(nSettled, c.nSettled);
  }
}

TEST(NumberFormatTest, GuessNeedsASpanOfTwoToTenDigits) {
  ExtentProbe probe(nullptr);
  int nInch = 0, nMetric = 0;
  double fInch = 0, fMetric = 0;
  EXPECT_FALSE(GuessNumberFormat(probe, 2.5, 25.0, 0, 6, nInch, nMetric, fInch, fMetric));
  POINT a{0, 0}, b{5, 0};
  probe.AddLine(&a, &b, 10, 1);
  EXPECT_FALSE(GuessNumberFormat(probe, 2.5, 25.0, 0, 1, nInch, nMetric, fInch, fMetric));
  POINT c{-2000000000, 0}, d{2000000000, 0};
  probe.AddLine(&c, &d, 10, 1);
  ASSERT_TRUE(GuessNumberFormat(probe, 2.5, 25.0, 0, 10, nInch, nMetric, fInch, fMetric));
  EXPECT_EQ(nInch, 9);
  EXPECT_EQ(nMetric, 7);
  // Trailing zeros omitted: a 6-digit number was aligned to 9 digits, so 3 come off first.
  ASSERT_TRUE(GuessNumberFormat(probe, 2.5, 25.0, 1, 6, nInch, nMetric, fInch, fMetric));
  EXPECT_EQ(nInch, 6);
}

}  // namespace
