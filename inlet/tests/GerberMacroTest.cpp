// Aperture macros of the Gerber reader: AM texts instantiated with the parameters of an AD
// definition, against the recording image, in inch (0.1 is 10000 board units).
#include "GerberTestFile.h"
#include "gerber/GerberImport.h"
#include "testing/RecordingSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct MacroCase {
  const char* sAm;  // the text between the two % of the AM block
  std::vector<double> params;
  Lines expected;  // empty: the definition is refused and nothing reaches the image
};

class GerberMacroTest : public ::testing::Test {
protected:
  GerberMacroTest() {
    m_reader.m_pImage = &m_sink;
    m_reader.m_format.nUnit = 0;
    m_reader.m_cTerminator = '*';
    m_reader.m_budget.Reset(1'000'000);
  }

  // Stores the macro and instantiates it under D10 as an AD naming it would.
  bool Define(const char* sAm, const std::vector<double>& params, int nDCode = 10) {
    const size_t nFirst = m_reader.m_macros.size();
    if (!m_reader.StoreMacro(sAm)) {
      return false;
    }
    const CString name = m_reader.m_macros[nFirst].sName;
    CString body;
    return m_reader.FindMacro(name, body) && m_reader.InstantiateMacro(body, nDCode, name, params);
  }

  void ExpectCases(std::initializer_list<MacroCase> cases) {
    for (const MacroCase& c : cases) {
      SCOPED_TRACE(c.sAm);
      m_sink.m_calls.clear();
      m_reader.m_macros.clear();
      m_reader.m_usedCodes.clear();
      EXPECT_EQ(Define(c.sAm, c.params), !c.expected.empty());
      EXPECT_EQ(m_sink.m_calls, c.expected);
    }
  }

  CRecordingImage m_sink;
  CGerberImport m_reader;
};

TEST_F(GerberMacroTest, Primitives) {
  ExpectCases({
      {"AMDONUT*1,1,$1,0,0*1,0,$2,0,0*",
       {0.1, 0.05},
       {"macro DONUT D10", " circle 0,0 10000 +", " circle 0,0 5000 -", "end"}},
      {"AMC*1,1,0.1,0.2,-0.3,45*", {}, {"macro C D10", " circle 20000,-30000 10000 +", "end"}},
      {"AMC*1,1,0,0,0*", {}, {"macro C D10", "end"}},
      {"AMV*20,1,0.01,0,0,0.1,0,0*", {}, {"macro V D10", " poly 0,-500 0,500 10000,500 10000,-500 +", "end"}},
      {"AMV*2,0,0.01,0,0,0.1,0,90*", {}, {"macro V D10", " poly 500,0 -500,0 -500,10000 500,10000 -", "end"}},
      {"AMR*21,1,0.02,0.01,0.1,0,0*", {}, {"macro R D10", " rect 10000,0 2000x1000 +", "end"}},
      {"AMR*21,1,0.02,0.01,0,0,90*", {}, {"macro R D10", " poly 500,-1000 -500,-1000 -500,1000 500,1000 +", "end"}},
      {"AMR*22,1,0.02,0.01,0,0,0*", {}, {"macro R D10", " rect 1000,500 2000x1000 +", "end"}},
      {"AMO*4,1,4,0,0,0.1,0,0.1,0.1,0,0.1,0,0,0*",
       {},
       {"macro O D10", " poly 0,0 10000,0 10000,10000 0,10000 +", "end"}},
      {"AMO*4,1,4,0,0,0.1,0,0.1,0.1,0,0,0*", {}, {"macro O D10", " poly 0,0 10000,0 10000,10000 +", "end"}},
      {"AMP*5,1,4,0,0,0.1*", {}, {"macro P D10", " poly 5000,0 0,5000 -5000,0 0,-5000 +", "end"}},
      {"AMM*6,0,0,0,0.01,0.01,0,0.005,0.12,30*",
       {},
       {"macro M D10", " moire 0,0 8000 1000 1000 n1 12000 500 @30 +", "end"}},
      {"AMT*7,0.1,0,0.1,0.08,0.01,45*", {}, {"macro T D10", " thermal 10000,0 10000 8000 1000 @45 +", "end"}},
  });
}

TEST_F(GerberMacroTest, RefusedPrimitivesLeaveNothingBegun) {
  ExpectCases({
      {"AMX*3,1,0.1*", {}, {}},
      {"AMX*8,1,0.1*", {}, {}},
      {"AMX*-1,1,0.1*", {}, {}},
      {"AMX*1,1,0.1,0,0*1,1,0.1,0*", {}, {}},
      {"AMX*20,1,-0.01,0,0,0.1,0,0*", {}, {}},
      {"AMX*21,1,0.02,-0.01,0,0,0*", {}, {}},
      {"AMX*4,1,2,0,0,0.1,0,0,0*", {}, {}},
      {"AMX*4,1,1000000000,0,0,0.1,0*", {}, {}},
      {"AMX*5,1,2,0,0,0.1*", {}, {}},
      {"AMX*5,1,1001,0,0,0.1*", {}, {}},
      {"AMX*6,0,0,0.1,0.01,0.01,1001,0.005,0.12,0*", {}, {}},
      {"AMX*6,0,0,0.1,0.01,-0.01,2,0.005,0.12,0*", {}, {}},
      {"AMX*7,0,0,0.1,0.12,0.01,0*", {}, {}},
      {"AMX*1,1,30000,0,0*", {}, {}},
      {"AMX*1,1,0.1,-30000,0*", {}, {}},
  });
}

TEST_F(GerberMacroTest, StatementsFieldsAndVariables) {
  ExpectCases({
      // An empty statement ends the macro, successfully; so does text with no terminator.
      {"AMA*1,1,0.1,0,0**1,0,0.05,0,0*", {}, {"macro A D10", " circle 0,0 10000 +", "end"}},
      {"AMA*1,1,0.1,0,0*1,0,0.05,0,0", {}, {"macro A D10", " circle 0,0 10000 +", "end"}},
      {"AMA*1,1,$1X2,0,0*", {0.1}, {"macro A D10", " circle 0,0 20000 +", "end"}},
      {"AMA*1,1,$1+$2-$3,0,0*", {0.1, 0.02, 0.01}, {"macro A D10", " circle 0,0 11000 +", "end"}},
      {"AMA*$3=$1X2*\n1,1,$3,0,0*", {0.05}, {"macro A D10", " circle 0,0 10000 +", "end"}},
      {"AMA*$1000=0.1*1,1,$1000,0,0*", {}, {"macro A D10", " circle 0,0 10000 +", "end"}},
      {"AMA*$1=1/0*1,1,0.1,0,0*", {}, {}},
      {"AMA*$1001=1*1,1,0.1,0,0*", {}, {}},
      {"AMA*$1002=1*1,1,0.1,0,0*", {}, {}},
      {"AMA*$0=1*1,1,0.1,0,0*", {}, {}},
      {"AMA*$1,2=1*", {}, {}},
      {"AMA*1,1,$2,0,0*", {0.1}, {}},
      {"AMA*1,1,$1),0,0*", {0.1}, {}},
      // A statement with code 0 first is a comment, skipped before "=" or "$" are looked at.
      {"AMRoundRect*0 Rectangle with rounded corners*\n0 $1 Rounding radius*\n0 a=b*1,1,$1,0,0*",
       {0.1},
       {"macro RoundRect D10", " circle 0,0 10000 +", "end"}},
  });
}

// A field written as arithmetic of literal numbers has the value of the whole expression, as the
// same expression through variables has; no operand after the first is dropped.
TEST_F(GerberMacroTest, LiteralExpressionsAreEvaluatedWhole) {
  struct Case {
    const char* sField;
    const char* sDiameter;  // board units of the circle the field sizes
  };
  const Case cases[] = {
      {"1.8+0.1", "190000"}, {"0.1+1.8", "190000"}, {"2X0.95", "190000"},    {"2x0.95", "190000"},
      {"3.8/2", "190000"},   {"(1+0.9)", "190000"}, {" 2.0-0.1 ", "190000"}, {"+1.9", "190000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sField);
    m_sink.m_calls.clear();
    m_reader.m_macros.clear();
    m_reader.m_usedCodes.clear();
    const std::string am = std::string("AMA*1,1,") + c.sField + ",0,0*";
    ASSERT_TRUE(Define(am.c_str(), {}));
    EXPECT_EQ(m_sink.m_calls[1], std::string(" circle 0,0 ") + c.sDiameter + " +");
  }
  // A negative literal is one number, and a position may be arithmetic too.
  ExpectCases({{"AMA*1,1,0.1,-0.05+0.01,0.2-0.1*", {}, {"macro A D10", " circle -4000,10000 10000 +", "end"}}});
}

// A plain field is read whole: one that is no number fails the macro instead of reading as the
// number it starts with; blanks around it and an empty field (0) are taken.
TEST_F(GerberMacroTest, PlainFieldsAreReadWhole) {
  ExpectCases({
      {"AMA*1,1,1.2.3,0,0*", {}, {}},
      {"AMA*1,1,0.1mm,0,0*", {}, {}},
      {"AMA*1,1,.,0,0*", {}, {}},
      {"AMA*1,1,0.1,0,0abc*", {}, {}},
      {"AMA*1,1, 0.1 ,,0*", {}, {"macro A D10", " circle 0,0 10000 +", "end"}},
  });
}

TEST_F(GerberMacroTest, NamesCodesAndTheBudget) {
  EXPECT_FALSE(m_reader.StoreMacro("AMNOTERMINATOR"));
  ASSERT_TRUE(m_reader.StoreMacro("AMA*1,1,0.1,0,0*"));
  ASSERT_TRUE(m_reader.StoreMacro("AMa*1,1,0.2,0,0*"));
  ASSERT_TRUE(m_reader.StoreMacro("AMA*1,1,0.3,0,0*"));
  CString body;
  ASSERT_TRUE(m_reader.FindMacro("A", body));
  EXPECT_STREQ(body, "1,1,0.1,0,0*");
  ASSERT_TRUE(m_reader.FindMacro("a", body));
  EXPECT_STREQ(body, "1,1,0.2,0,0*");
  EXPECT_FALSE(m_reader.FindMacro("B", body));

  // A code already defined gives the definition the next free code; later uses map to it.
  m_reader.MapAperture(10, 10);
  ASSERT_TRUE(m_reader.InstantiateMacro("1,1,0.1,0,0*", 10, "A", {}));
  EXPECT_EQ(m_sink.m_calls.front(), "macro A D11");
  EXPECT_EQ(m_reader.m_apertureMap[10], 11);

  // More parameters than the evaluator has slots fail the macro, without a message box.
  EXPECT_FALSE(m_reader.InstantiateMacro("1,1,$1,0,0*", 20, "A", std::vector<double>(1001, 0.1)));

  // A macro that would exceed the read's output budget is refused.
  m_sink.m_calls.clear();
  m_reader.m_budget.Reset(50);
  EXPECT_FALSE(m_reader.InstantiateMacro("5,1,100,0,0,0.1*", 21, "A", {}));
  EXPECT_TRUE(m_sink.m_calls.empty());
}

// The rounded-rectangle pads of KiCad: comment statements name the variables, with "$" and ","
// in their text, before the primitives use them.
TEST(GerberMacroFile, RoundRectPadsWithCommentedVariables) {
  const GerberRead read = ReadGerber(R"(%TF.GenerationSoftware,KiCad,Pcbnew,7.0.1*%
%FSLAX46Y46*%
%MOMM*%
%LPD*%
G04 Aperture macros list*
%AMRoundRect*
0 Rectangle with rounded corners*
0 $1 Rounding radius*
0 $2 $3 $4 $5 $6 $7 $8 $9 X,Y pos of 4 corners*
0 Add a 4 corners polygon primitive as box body*
4,1,4,$2,$3,$4,$5,$6,$7,$8,$9,$2,$3,0*
0 Add four circle primitives for the rounded corners*
1,1,$1+$1,$2,$3*
1,1,$1+$1,$4,$5*
1,1,$1+$1,$6,$7*
1,1,$1+$1,$8,$9*
0 Add four rect primitives between the rounded corners*
20,1,$1+$1,$2,$3,$4,$5,0*
20,1,$1+$1,$4,$5,$6,$7,0*
20,1,$1+$1,$6,$7,$8,$9,0*
20,1,$1+$1,$8,$9,$2,$3,0*%
G04 Aperture macros list end*
%ADD10RoundRect,0.250000X-0.450000X-0.350000X0.450000X-0.350000X0.450000X0.350000X-0.450000X0.350000X0*%
D10*
X10000000Y5000000D03*
M02*
)");
  EXPECT_EQ(read.nResult, 0);
  EXPECT_TRUE(read.log.empty()) << read.log.front();
  const Lines expected = {
      "macro RoundRect D10",
      " poly -1772,-1378 1772,-1378 1772,1378 -1772,1378 +",
      " circle -1772,-1378 1969 +",
      " circle 1772,-1378 1969 +",
      " circle 1772,1378 1969 +",
      " circle -1772,1378 1969 +",
      " poly -1772,-2362 -1772,-394 1772,-394 1772,-2362 +",
      " poly 2756,-1378 788,-1378 788,1378 2756,1378 +",
      " poly 1772,2362 1772,394 -1772,394 -1772,2362 +",
      " poly -2756,1378 -788,1378 -788,-1378 -2756,-1378 +",
      "end",
      "pad 39370,19685 D10 +",
  };
  EXPECT_EQ(read.calls, expected);
}

}  // namespace
