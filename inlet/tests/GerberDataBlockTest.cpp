// Data blocks of the Gerber reader: coordinates, interpolation, arcs, regions and the transforms,
// read from inline files into the recording image.
#include "GerberTestFile.h"

#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

/// D10 a round aperture, D11 a square one.
const std::string kApertures = "%ADD10C,0.010*%\n%ADD11R,0.010X0.010*%\nD10*\n";

struct DrawCase {
  const char* pszName;
  std::string text;
  Lines drawn;
  _FILE_FORMAT_INFO format = kInch23;
};

class GerberDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(GerberDrawTest, DrawsWhatTheBlocksSay) {
  const DrawCase& c = GetParam();
  const GerberRead read = ReadGerber(kApertures + c.text, c.format);
  EXPECT_EQ(read.nResult, 0);
  EXPECT_EQ(Drawn(read), c.drawn);
  EXPECT_EQ(read.log, Lines());
}

constexpr _FILE_FORMAT_INFO kTrailing23 = {2, 3, 0, 1, 1, 1, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Blocks, GerberDrawTest,
    ::testing::Values(
        DrawCase{"MoveThenDraw", "X100Y200D02*\nX300Y200D01*\n", {"line 10000,20000 30000,20000 D10 +"}},
        DrawCase{"TrailingZerosReadFromTheLeft",
                 "X15D03*\nX0015D03*\n",
                 {"pad 1500000,0 D10 +", "pad 15000,0 D10 +"},
                 kTrailing23},
        DrawCase{"DecimalPointInAnyZeroMode", "X1.5Y-2.25D03*\n", {"pad 150000,-225000 D10 +"}, kTrailing23},
        DrawCase{"SignsPointsAndLongTexts",
                 "X+.5Y-0000000000000000200D03*\nX-1.D03*\nX0.0000000000000000001Y0.1234567890123456789D03*\n",
                 {"pad 50000,-20000 D10 +", "pad -100000,-20000 D10 +", "pad 0,12346 D10 +"}},
        // The X word is read before G91 takes effect; the incremental sum starts at zero.
        DrawCase{"IncrementalFromTheNextBlock",
                 "X100Y100D02*\nG91X200D01*\nX100D01*\n",
                 {"line 10000,10000 20000,10000 D10 +", "line 20000,10000 10000,10000 D10 +"}},
        DrawCase{"ModalDrawOnARoundApertureIsALine", "X100Y100D02*\nD01*\n", {"line 10000,10000 10000,10000 D10 +"}},
        DrawCase{"ModalDrawOnASquareApertureIsAPad", "D11*\nX100Y100D02*\nD01*\n", {"pad 10000,10000 D11 +"}},
        DrawCase{"MultiQuadrantArcAroundPreviousPlusIJ", "X0Y100I0J50D01*\n", {"arc 0,5000 0,0 0,10000 D10 cw +"}},
        DrawCase{
            "ArcBackToItsStartIsAFullCircle", "X100Y0D02*\nG03I-50J0D01*\n", {"arc 5000,0 10000,0 10000,0 D10 ccw +"}},
        DrawCase{"RegionDropsItsRepeatedStart",
                 "G36*\nX0Y0D02*\nX100Y0D01*\nX100Y100D01*\nX0Y100D01*\nX0Y0D01*\nG37*\n",
                 {"surface 0,0 10000,0 10000,10000 0,10000 +"}},
        DrawCase{"RegionOfOneSegmentIsNotSent", "G36*\nX0Y0D02*\nX100Y0D01*\nG37*\n", {}},
        DrawCase{"RegionLeftOpenIsNotSent", "G36*\nX0Y0D02*\nX100Y0D01*\nX100Y100D01*\n", {}},
        DrawCase{"RegionD02StartsTheNextContour",
                 "G36*\nX0Y0D02*\nX100Y0D01*\nX0Y100D01*\nX500Y0D02*\nX600Y0D01*\nX500Y100D01*\nG37*\n",
                 {"surface 0,0 10000,0 0,10000 +", "surface 50000,0 60000,0 50000,10000 +"}},
        DrawCase{"StepAndRepeatCopiesEachFlash",
                 "%SRX2Y3I1.0J0.5*%\nX0Y0D03*\n",
                 {"pad 0,0 D10 +", "pad 0,50000 D10 +", "pad 0,100000 D10 +", "pad 100000,0 D10 +",
                  "pad 100000,50000 D10 +", "pad 100000,100000 D10 +"}},
        DrawCase{"OneMirrorTurnsArcs", "%MIA1*%\nX0Y100I0J50D01*\n", {"arc 0,5000 0,0 0,10000 D10 ccw +"}},
        DrawCase{"TwoMirrorsKeepArcs", "%MIA1B1*%\nX0Y100I0J50D01*\n", {"arc 0,-5000 0,0 0,-10000 D10 cw +"}},
        DrawCase{"OffsetMovesAfterMirror", "%MIA1*%\n%OFA0.5B0.25*%\nX100Y100D03*\n", {"pad 40000,35000 D10 +"}},
        DrawCase{"ClearPolarityFromLPC", "%LPC*%\nX0Y0D03*\n%LPD*%\nX0Y0D03*\n", {"pad 0,0 D10 -", "pad 0,0 D10 +"}},
        DrawCase{"SequenceNumbersAndFillAreDropped",
                 "N0010X100Y200D03*\n@@@\n@@X100Y100D03*\n",
                 {"pad 10000,20000 D10 +", "pad 10000,10000 D10 +"}}),
    [](const auto& info) { return std::string(info.param.pszName); });

struct RejectCase {
  const char* pszName;
  std::string block;
};

class GerberRejectTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(GerberRejectTest, LogsTheBlockWithItsLineAndDrawsNothing) {
  const GerberRead read = ReadGerber(kApertures + GetParam().block + "\n");
  EXPECT_EQ(Drawn(read), Lines());
  std::string block = GetParam().block;
  EXPECT_EQ(read.log, Lines{"test.gbr:4: " + block});
}

INSTANTIATE_TEST_SUITE_P(Blocks, GerberRejectTest,
                         ::testing::Values(RejectCase{"SecondX", "X100X200D01*"},
                                           RejectCase{"OnlyArcOffsets", "I50J0*"},
                                           RejectCase{"UnknownLeadingText", "Q1X100D03*"}, RejectCase{"TooShort", "X*"},
                                           RejectCase{"CodePastTheTable", "D100001*"}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(GerberDataBlockTest, NumberOffTheBoardRangeRejectsItsBlockAndNamesIt) {
  const GerberRead read = ReadGerber(kApertures + "X100D02*\nX99999999999D01*\nX200D01*\n");
  EXPECT_EQ(Drawn(read), Lines{"line 10000,0 20000,0 D10 +"});
  EXPECT_EQ(read.log, (Lines{"test.gbr:5: Number out of range: X99999999999", "test.gbr:5: X99999999999D01*"}));
}

TEST(GerberDataBlockTest, SingleQuadrantNegativeOffsetWarnsOnceAndDrawsLines) {
  vx::test::Prompts().ExpectMessage(IDOK);
  const GerberRead read = ReadGerber(kApertures + "G74*\nX100Y0D02*\nX0Y100I-100J0D01*\nX100Y0I-100J0D01*\n");
  EXPECT_EQ(Drawn(read), (Lines{"line 10000,0 0,10000 D10 +", "line 0,10000 10000,0 D10 +"}));
  const auto shown = vx::test::Prompts().GetShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_STREQ(shown[0].sText, "I or J < 0!");
}

TEST(GerberDataBlockTest, SingleQuadrantArcPicksTheCentreOfAQuarter) {
  const GerberRead read = ReadGerber(kApertures + "G74*\nG03*\nX100Y0D02*\nX0Y100I100J0D01*\n");
  EXPECT_EQ(Drawn(read), Lines{"arc 0,0 10000,0 0,10000 D10 ccw +"});
}

// An arc written with unsigned offsets in single-quadrant mode draws as the same arc written with
// its signed offsets in full-circle mode, also where the end lies a digit off the start's circle
// and rounding made a wrong centre look as close.
TEST(GerberDataBlockTest, SingleQuadrantArcsDrawAsTheirFullCircleForm) {
  constexpr _FILE_FORMAT_INFO kInch24 = {2, 4, 0, 1, 0, 1, 0, 0};
  struct Case {
    const char* pszSingle;
    const char* pszFull;
  };
  const Case cases[] = {
      {"X21Y16D02*\nG03X20Y16I21J16D01*", "X21Y16D02*\nG03X20Y16I-21J-16D01*"},
      {"X12Y5D02*\nG02X12Y4I12J5D01*", "X12Y5D02*\nG02X12Y4I-12J-5D01*"},
      {"X1300Y1000D02*\nG03X1000Y1301I300J0D01*", "X1300Y1000D02*\nG03X1000Y1301I-300J0D01*"},
      {"X1212Y1212D02*\nG03X788Y1212I212J212D01*", "X1212Y1212D02*\nG03X788Y1212I-212J-212D01*"},
      {"X788Y1212D02*\nG02X1212Y1212I212J212D01*", "X788Y1212D02*\nG02X1212Y1212I212J-212D01*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszSingle);
    const Lines single = Drawn(ReadGerber(kApertures + "G74*\n" + c.pszSingle + "\n", kInch24));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].rfind("arc ", 0), 0u);
    EXPECT_EQ(single, Drawn(ReadGerber(kApertures + "G75*\n" + c.pszFull + "\n", kInch24)));
  }
}

TEST(GerberDataBlockTest, SingleQuadrantArcWithoutACentreIsLoggedAndDrawnStraight) {
  // Both candidate centres lie on the chord's line outside it: no sweep of at most 180 degrees.
  const GerberRead read = ReadGerber(kApertures + "G74*\nX0Y0D02*\nX50Y0I100J0D01*\n");
  EXPECT_EQ(Drawn(read), Lines{"line 0,0 5000,0 D10 +"});
  EXPECT_EQ(read.log, Lines{"test.gbr:6: No arc centre found, drawn as a line"});
}

// In a negative image the objects clear and clear polarity adds; the image fills its extent
// once everything is drawn, and nothing is remarked.
TEST(GerberDataBlockTest, NegativeImageTurnsPolaritiesAndFillsTheImage) {
  const GerberRead read =
      ReadGerber("%IPNEG*%\n" + kApertures + "X0Y0D03*\n%LPC*%\nX100Y0D03*\n%LPD*%\nX200Y0D03*\nM02*\n");
  EXPECT_EQ(Drawn(read), (Lines{"pad 0,0 D10 -", "pad 10000,0 D10 +", "pad 20000,0 D10 -"}));
  EXPECT_EQ(read.calls.back(), "negative");
  EXPECT_TRUE(read.log.empty());
  const GerberRead positive = ReadGerber("%IPPOS*%\n" + kApertures + "X0Y0D03*\nM02*\n");
  EXPECT_EQ(Drawn(positive), Lines{"pad 0,0 D10 +"});
  EXPECT_NE(positive.calls.back(), "negative");
}

TEST(GerberDataBlockTest, RegionOfOneFullCircleIsADisc) {
  const GerberRead read = ReadGerber(kApertures + "G36*\nX40Y0D02*\nG03I-40J0D01*\nG37*\n");
  const Lines drawn = Drawn(read);
  ASSERT_EQ(drawn.size(), 1u);
  // The outline start, the arc's start, 90 points 4 degrees apart; the last is the start again.
  EXPECT_EQ(std::count(drawn[0].begin(), drawn[0].end(), ','), 1 + 1 + 90);
  EXPECT_NE(drawn[0].find(" -3999,0 "), std::string::npos);
}

TEST(GerberDataBlockTest, RegionArcsBecomePoints) {
  // A half disc of radius 0.04 inch: 4000 units, so the arc advances 4 degrees a point.
  const GerberRead read = ReadGerber(kApertures + "G36*\nX40Y0D02*\nG03X-40Y0I-40J0D01*\nX40Y0D01*\nG37*\n");
  const Lines drawn = Drawn(read);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].rfind("surface 4000,0 4000,0 3990,279 ", 0), 0u) << drawn[0];
  // The outline start, the arc's start, 45 points (4 to 180 degrees; the last rounds to -3999,0),
  // the arc's end, and the closing line's end dropped as the repeated start.
  EXPECT_EQ(std::count(drawn[0].begin(), drawn[0].end(), ','), 1 + 1 + 45 + 1);
  EXPECT_NE(drawn[0].find(" -3999,0 -4000,0 +"), std::string::npos);
}

TEST(GerberDataBlockTest, UndefinedCodeIsReportedOnceAndDrawnWithTheSubstitute) {
  const GerberRead read = ReadGerber("X0Y0D37*\nX0Y0D03*\nD37*\nX100Y0D03*\n");
  EXPECT_EQ(read.log, Lines{"test.gbr:1: DCode 37 Undefined"});
  // A read starts in flash mode, so the first block flashes too.
  EXPECT_EQ(read.calls,
            (Lines{"circle D37 500", "undefined D37", "pad 0,0 D37 +", "pad 0,0 D37 +", "pad 10000,0 D37 +"}));
}

TEST(GerberDataBlockTest, PlainGerberLooksCodesUpInTheImage) {
  TempFile file("D10*\nX0Y0D03*\nD12*\nX0Y0D03*\nD12*\n");
  CRecordingImage sink;
  sink.ApertureDefine_Rect(1000, 2000, 10);
  IImportRs274D* pReader = CreateIImportRs274D();
  ASSERT_EQ(pReader->Import(file.Path(), &sink), 0);
  pReader->Release();
  EXPECT_EQ(WithoutEndCodeRemark(sink.m_log), Lines{"test.gbr:3: DCode 12 Undefined"});
  EXPECT_EQ(Drawn(GerberRead{0, sink.m_calls, {}}), (Lines{"pad 0,0 D10 +", "pad 0,0 D12 +"}));
}

}  // namespace
