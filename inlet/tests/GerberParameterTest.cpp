// Extended parameters and standard apertures of the Gerber reader, each piece given straight to
// the reader over a recording image.
#include "GerberTestFile.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

/// A reader set up for one read into a recording image in 2.3 inch.
class GerberParameterTest : public ::testing::Test {
protected:
  // Tests also call this by hand in the middle of a loop to get the starting state back. The
  // reader gets its image directly because pieces go straight to ExecuteParameter, without the
  // Import call that would otherwise hand it over.
  void SetUp() override {
    // The constant is copied because SetFileFormat is given a pointer to a format that is not
    // const.
    _FILE_FORMAT_INFO format = kInch23;
    m_sink.SetFileFormat(&format);
    m_reader.m_pImage = &m_sink;
    m_reader.ResetReadState(false);
  }

  // Declared before the reader, so it is destroyed after it and the reader's image pointer stays
  // valid for the reader's whole life.
  CRecordingImage m_sink;
  CGerberImport m_reader;
};

// Each row starts again from 2.3 digits, leading zeros omitted and absolute, so a refused row must
// show exactly these values.
TEST_F(GerberParameterTest, FormatStatementSetsDigitsAndModes) {
  struct Case {
    const char* pszPiece;
    bool bAccepted;
    int nIntegar, nDecimal, nZeroMode, bAbs;
  };
  const Case cases[] = {
      {"FSLAX24Y24*", true, 2, 4, 0, 1},
      {"FSTIX36Y36*", true, 3, 6, 1, 0},
      {"FSDAX24Y24*", true, 2, 4, 2, 1},
      {"FSLAX2.5Y2.5*", true, 2, 5, 0, 1},
      {"FSLAY35 *", true, 3, 5, 0, 1},
      // Nine characters without X or Y: only the modes change.
      {"FSTI0000*", true, 2, 3, 1, 0},
      {"FSLA*", false, 2, 3, 0, 1},
      {"FSLAXY24**", false, 2, 3, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszPiece);
    SetUp();
    // Cleared by hand so that the check below shows what this piece did, whatever the reset leaves
    // in the flag.
    m_reader.m_bFormatStated = false;
    EXPECT_EQ(m_reader.ExecuteParameter(c.pszPiece), c.bAccepted);
    EXPECT_EQ(m_reader.m_bFormatStated, c.bAccepted);
    EXPECT_EQ(m_reader.m_format.nIntegar, c.nIntegar);
    EXPECT_EQ(m_reader.m_format.nDecimal, c.nDecimal);
    EXPECT_EQ(m_reader.m_format.nZeroMode, c.nZeroMode);
    EXPECT_EQ(m_reader.m_format.bAbs, c.bAbs);
  }
}

// One reader takes all rows without a reset, so accepted settings carry over from row to row. Only
// the return value and the silence of the image are checked here, not the values stored.
TEST_F(GerberParameterTest, ImageParametersAcceptAndRefuseByTheirText) {
  struct Case {
    const char* pszPiece;
    bool bAccepted;
  };
  // Accepted does not mean effective: IR45 is taken although it changes no rotation. IR90 is
  // refused here for its missing star, not for its angle.
  const Case cases[] = {
      {"MOMM*", true},
      {"MOIN*", true},
      {"IPPOS*", true},
      {"IPNEG*", true},
      {"IPXX*", false},
      {"IP", false},
      {"IR45*", true},
      {"IR90", false},
      {"ASAXBY*", true},
      {"ASAYBX*", false},
      {"AD*", true},
      {"ADX*", false},
      {"MIA0*", true},
      {"MI*", false},
      {"OF*", false},
      {"SFA1B1*", true},
      {"LNtop*", true},
      {"INname*", true},
      {"LPQ*", true},
      {"XX*", false},
      {"RO45*", false},
      {"IFother.gbr*", false},
      {"LMXY*", false},
      {"AB*", false},
      // Attributes of newer files are read and have no effect.
      {"TF.FileFunction,Copper,L1,Top*", true},
      {"TA.AperFunction,SMDPad*", true},
      {"TO.N,GND*", true},
      {"TD*", true},
      // A number word that is no number refuses its parameter.
      {"OFA0.5B-1*", true},
      {"OFA1abc*", false},
      {"OFA0.5B*", false},
      {"SRX3Y2I0.5J0.3*", true},
      {"SRX3Y2I0x10J0.3*", false},
      {"SRXN/AY2*", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszPiece);
    EXPECT_EQ(m_reader.ExecuteParameter(c.pszPiece), c.bAccepted);
  }
  // Checked once after all rows: neither an accepted nor a refused parameter may send a call to
  // the image.
  EXPECT_EQ(m_sink.m_calls, Lines());
}

// The order of the steps matters, since each one builds on the state the earlier ones left.
TEST_F(GerberParameterTest, UnitMirrorOffsetRotationAndPolarityTakeEffect) {
  EXPECT_TRUE(m_reader.ExecuteParameter("MOMM*"));
  EXPECT_EQ(m_reader.m_format.nUnit, 1);
  EXPECT_TRUE(m_reader.m_bUnitStated);
  // An unknown unit is accepted and keeps the one in force, which is why millimetres are set
  // first: falling back to inch would show.
  EXPECT_TRUE(m_reader.ExecuteParameter("MOXY*"));
  EXPECT_EQ(m_reader.m_format.nUnit, 1);
  EXPECT_TRUE(m_reader.ExecuteParameter("MOIN*"));
  EXPECT_EQ(m_reader.m_format.nUnit, 0);
  EXPECT_TRUE(m_reader.ExecuteParameter("MIB1*"));
  EXPECT_FALSE(m_reader.m_bMirrorA);
  EXPECT_TRUE(m_reader.m_bMirrorB);
  // The unit is inch again by now, so -0.5 becomes -0.5 x 100000 = -50000 board units. The A
  // offset, which the piece does not name, stays 0.
  EXPECT_TRUE(m_reader.ExecuteParameter("OFB-0.5*"));
  EXPECT_EQ(m_reader.m_nOffsetA, 0);
  EXPECT_EQ(m_reader.m_nOffsetB, -50000);
  EXPECT_TRUE(m_reader.ExecuteParameter("IR270*"));
  EXPECT_EQ(m_reader.m_nRotation, 270);
  // 270 is set first so that an angle taken without effect can be told from one that resets the
  // rotation to 0.
  EXPECT_TRUE(m_reader.ExecuteParameter("IR45*"));
  EXPECT_EQ(m_reader.m_nRotation, 270);
  EXPECT_TRUE(m_reader.ExecuteParameter("LPC*"));
  EXPECT_FALSE(m_reader.m_bLayerDark);
}

TEST_F(GerberParameterTest, StepAndRepeatWordsApplyRightToLeft) {
  struct Case {
    const char* pszPiece;
    int nCountX, nCountY;
    LONG nStepX, nStepY;
  };
  const Case cases[] = {
      {"SRX3Y2I0.5J0.3*", 3, 2, 50000, 30000},
      {"SR*", 1, 1, 0, 0},
      // The I word stands left of X, so it is applied last and its 0 keeps one column.
      {"SRI0X3*", 1, 1, 0, 0},
      {"SRX3I0*", 3, 1, 0, 0},
      {"SRX0.5Y-2*", 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszPiece);
    EXPECT_TRUE(m_reader.ExecuteParameter(c.pszPiece));
    EXPECT_EQ(m_reader.m_nRepeatCountX, c.nCountX);
    EXPECT_EQ(m_reader.m_nRepeatCountY, c.nCountY);
    EXPECT_EQ(m_reader.m_nRepeatStepX, c.nStepX);
    EXPECT_EQ(m_reader.m_nRepeatStepY, c.nStepY);
  }
}

struct ApertureCase {
  const char* pszPiece;
  Lines calls;  ///< empty: refused
};

// The base fixture already derives from Test, so only the parameter interface is added. Each row
// gets a fresh reader, which lets nearly all of them define D10 without meeting a used code.
class GerberApertureTest : public GerberParameterTest, public ::testing::WithParamInterface<ApertureCase> {};

TEST_P(GerberApertureTest, DefinesTheApertureOrRefuses) {
  const ApertureCase& c = GetParam();
  // The result and the calls are compared together, so a refused definition must also leave no
  // begun macro in the image.
  EXPECT_EQ(m_reader.ExecuteParameter(c.pszPiece), !c.calls.empty());
  EXPECT_EQ(m_sink.m_calls, c.calls);
}

// A hole the plain calls cannot express turns the aperture into a macro. The 3000x5000 oblong is a
// 3000x2000 box with circles of 3000 at 1000 above and below: 1000 + 1500 = 2500, half its height.
// The square turned by 22.5 expects corners at 22 degrees: 5000 x cos 22 = 4636 and 5000 x sin 22
// = 1873. A thermal given only its outer 10000 gets 3/4 of it inside (7500) and a gap of 1/8
// (1250). Tests are named by index, so a row inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Standard, GerberApertureTest,
    ::testing::Values(
        ApertureCase{"ADD10C,0.05*", {"circle D10 5000"}}, ApertureCase{"ADD10C,0.05X0.02*", {"donut D10 5000 2000"}},
        ApertureCase{"ADD10C,0.05X0.02X0.01*",
                     {"macro Circle_D10 D10", " circle 0,0 5000 +", " rect 0,0 2000x1000 -", "end"}},
        ApertureCase{"ADD10C,0.05X-1*", {"circle D10 5000"}}, ApertureCase{"ADD10C,0.02X0.05*", {}},
        ApertureCase{"ADD10C,-0.05*", {}}, ApertureCase{"ADD9C,0.05*", {}}, ApertureCase{"ADD100000C,0.05*", {}},
        ApertureCase{"ADD10C*", {}}, ApertureCase{"ADD10R,0.05X0.03*", {"rect D10 5000x3000"}},
        ApertureCase{"ADD10R,0.05X0.03X0.01*",
                     {"macro Rect_D10 D10", " rect 0,0 5000x3000 +", " circle 0,0 1000 -", "end"}},
        ApertureCase{"ADD10R,0.05*", {}}, ApertureCase{"ADD10O,0.05X0.03*", {"oblong D10 5000x3000"}},
        ApertureCase{"ADD10O,0.03X0.05X0.01X0.01*",
                     {"macro Oblong_D10 D10", " rect 0,0 3000x2000 +", " circle 0,1000 3000 +",
                      " circle 0,-1000 3000 +", " rect 0,0 1000x1000 -", "end"}},
        ApertureCase{"ADD12P,0.1X4X22.5*",
                     {"macro Square_D12 D12", " poly 4636,1873 -1873,4636 -4636,-1873 1873,-4636 +", "end"}},
        // The rotation may be left out.
        ApertureCase{"ADD12P,0.1X4*", {"macro Square_D12 D12", " poly 5000,0 0,5000 -5000,0 0,-5000 +", "end"}},
        ApertureCase{"ADD12P,0.1X2*", {}}, ApertureCase{"ADD12P,0.1X1001*", {}},
        ApertureCase{"ADD13THERM,0.1*", {"macro Thermal_D13 D13", " thermal 0,0 10000 7500 1250 @45 +", "end"}},
        ApertureCase{"ADD13THERM,-0.1*", {}}, ApertureCase{"ADD13THERM,0.1X0.05X-0.01*", {}},
        ApertureCase{"ADD14TARGET,0.1X0.01X0.01X0.002X0.12X30*",
                     {"macro Moire_D14 D14", " moire 0,0 10000 1000 1000 n3 12000 200 @30 +", "end"}},
        ApertureCase{"ADD14TARGET,0.1X0X0X0.002X0.12X30*", {}}, ApertureCase{"ADD15NOSUCHMACRO,1*", {}},
        // Every value is a number as a whole, or the definition is refused.
        ApertureCase{"ADD10C,+.05*", {"circle D10 5000"}}, ApertureCase{"ADD10C,N/A*", {}},
        ApertureCase{"ADD10C,0x10*", {}}, ApertureCase{"ADD10C,12abc*", {}}, ApertureCase{"ADD10C,1e999*", {}},
        ApertureCase{"ADD10C,nan*", {}}, ApertureCase{"ADD10C,-*", {}}, ApertureCase{"ADD10R,0.05X*", {}},
        ApertureCase{"ADD10C,0.05X*", {"circle D10 5000"}}, ApertureCase{"ADD10R,0.05XX0.03*", {}},
        ApertureCase{"ADD10R,0.05X+-1*", {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A whole read is needed here, because the selection must go through the code mapping that the
// second definition made. The first aperture keeps D10.
TEST(GerberApertureReadTest, ARedefinedCodeTakesTheNextFreeCodeAndLaterSelectionsUseIt) {
  const GerberRead read = ReadGerber("%ADD10C,0.01*%\n%ADD10R,0.02X0.02*%\nD10*\nX0Y0D03*\n");
  EXPECT_EQ(read.calls, (Lines{"circle D10 1000", "rect D11 2000x2000", "pad 0,0 D11 +"}));
  EXPECT_EQ(read.log, Lines());
}

// The pad arrives with unrotated coordinates although IR stands first in the file; the rotation
// follows as one call after the last drawing call.
TEST(GerberApertureReadTest, ImageRotationReachesTheImageOnceAtTheEnd) {
  const GerberRead read = ReadGerber("%IR90*%\n%ADD10C,0.01*%\nD10*\nX0Y0D03*\n");
  EXPECT_EQ(read.calls, (Lines{"circle D10 1000", "pad 0,0 D10 +", "rotate 90"}));
}

}  // namespace
