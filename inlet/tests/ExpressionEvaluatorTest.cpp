// The expression evaluator of aperture macros: grammar and precedence, the error texts and
// positions, named constants, the function table and hostile texts.
#include "gerber/ExpressionEvaluator.h"

#include <base/Prompt.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using vx::test::Prompts;

struct EvalCase {
  const char* sText;
  double fValue;
  UINT nErrorPos;
  const char* sMessage;
};

struct Result {
  double fValue = 0.0;
  UINT nErrorPos = 12345;
  CString sMessage;
};

Result Evaluate(ExpressionEvaluator& eval, const CString& sText, double x = 0.0) {
  Result r;
  r.fValue = eval.Calculation(sText, x, r.nErrorPos, r.sMessage);
  return r;
}

void ExpectEvalCases(ExpressionEvaluator& eval, std::initializer_list<EvalCase> cases) {
  for (const EvalCase& c : cases) {
    SCOPED_TRACE(c.sText);
    const Result r = Evaluate(eval, c.sText);
    EXPECT_DOUBLE_EQ(r.fValue, c.fValue);
    EXPECT_EQ(r.nErrorPos, c.nErrorPos);
    EXPECT_STREQ(r.sMessage, c.sMessage);
  }
}

// An evaluator whose constants carry names no text uses, so that letters reach the functions.
ExpressionEvaluator& WithFunctionsVisible(ExpressionEvaluator& eval) {
  for (int i = 0; i < ExpressionEvaluator::kConstCount; ++i) {
    CString sName;
    sName.Format("{%d}", i);
    eval.SetConstName(i, sName);
  }
  return eval;
}

const char* const kDivision = " (Division durch Null)";
const char* const kRoot = " (keine Wurzel aus neg. Zahl)";
const char* const kRange = " (Ein Error wurde abgefangen)";

TEST(ExpressionEvaluator, GrammarPrecedenceAndOperationErrors) {
  ExpressionEvaluator eval;
  ExpectEvalCases(eval, {
                            {"2+3*4", 14.0, 0, ""},
                            {"(2+3)*4", 20.0, 0, ""},
                            {"10-4-3", 3.0, 0, ""},
                            {"12/3/2", 2.0, 0, ""},
                            {"2^3^2", 64.0, 0, ""},
                            {"-2^2", 4.0, 0, ""},
                            {"2^-1", 0.5, 0, ""},
                            {"(-2)^2", 4.0, 0, ""},
                            {"  1 + 1\t", 2.0, 0, ""},
                            {"(1+2", 3.0, 0, ""},
                            // A number ends at a blank or a second point, and what follows is
                            // refused at its place; a point alone is no number.
                            {"2 3", 2.0, 3, "Error an Position 3 gefunden!"},
                            {"1.5.2", 1.5, 4, "Error an Position 4 gefunden!"},
                            {".", 0.0, 1, "Error an Position 1 gefunden!"},
                            {"5.+1", 6.0, 0, ""},
                            {".5*4", 2.0, 0, ""},
                            {"2+", 2.0, 0, ""},
                            {"7/0", 7.0, 0, kDivision},
                            {"7/0+1", 8.0, 0, kDivision},
                            {"(-2)^0.5", -2.0, 0, kRoot},
                            {"(-2)^1", -2.0, 0, kRoot},
                            {"0^1", 0.0, 0, kRoot},
                            {"(-2)^0", -2.0, 0, kRoot},
                            {"(-8)^4294967296", -8.0, 0, kRoot},
                            {"2)", 2.0, 2, "Error an Position 2 gefunden!"},
                            {"1E5", 1.0, 2, "Error an Position 2 gefunden!"},
                            {"(7/0))", 7.0, 6, "Error an Position 6 gefunden (Division durch Null)!"},
                        });
}

TEST(ExpressionEvaluator, MultiplicationCharacterAndTheVariableX) {
  ExpressionEvaluator eval;
  eval.SetMulChar('X');
  ExpectEvalCases(eval, {
                            {"2X3", 6.0, 0, ""},
                            {"X", 1e-99, 0, ""},
                            {"2*3", 2.0, 2, "Error an Position 2 gefunden!"},
                        });
  EXPECT_DOUBLE_EQ(Evaluate(eval, "XX4", 2.5).fValue, 10.0);
  // A lower-case x is the constant it names, not the variable.
  EXPECT_DOUBLE_EQ(Evaluate(eval, "x", 2.5).fValue, 0.0);
}

TEST(ExpressionEvaluator, ConstantsMatchInSlotOrderAndStartAtZero) {
  ExpressionEvaluator eval;
  // Every byte names a slot: an unset one reads 0.0.
  ExpectEvalCases(eval, {{"A+Z*2", 0.0, 0, ""}});
  EXPECT_EQ(eval.SetFunctConst(0, 1.5), 0);
  EXPECT_EQ(eval.SetFunctConst(256, 7.0), 256);
  ExpectEvalCases(eval, {{"A*2", 3.0, 0, ""}});

  eval.SetConstName(0, "$3");
  eval.SetConstName(1, "$2");
  eval.SetConstName(2, "$1");
  eval.SetFunctConst(0, 30.0);
  eval.SetFunctConst(1, 20.0);
  eval.SetFunctConst(2, 10.0);
  ExpectEvalCases(eval, {{"$1+$3", 40.0, 0, ""}, {"$2 * $2", 400.0, 0, ""}});

  // A shorter name in a lower slot shadows a longer one that begins with it.
  eval.SetConstName(0, "$1");
  eval.SetConstName(1, "$10");
  ExpectEvalCases(eval, {{"$10", 30.0, 3, "Error an Position 3 gefunden!"}});

  // Names persist across calls; out-of-range slots are ignored.
  eval.SetConstName(1000, "B");
  eval.SetConstName(-1, "B");
  ExpectEvalCases(eval, {{"$1", 30.0, 0, ""}});
}

TEST(ExpressionEvaluator, SetFunctConstOutsideTheSlotsShowsItsBoxAndStoresNothing) {
  ExpressionEvaluator eval;
  Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
  EXPECT_EQ(eval.SetFunctConst(1000, 5.0), -1);
  EXPECT_EQ(eval.SetFunctConst(-1, 5.0), -1);
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_EQ(shown[0].sText, "ProgrammError in SetFunctConst()");
  EXPECT_EQ(shown[0].nType, static_cast<UINT>(MB_OK));
  // Slot 1000 would alias slot 0 ("A") in a table that wrapped; nothing changed.
  ExpectEvalCases(eval, {{"A", 0.0, 0, ""}});
}

TEST(ExpressionEvaluator, FunctionsAndTheirRanges) {
  ExpressionEvaluator eval;
  WithFunctionsVisible(eval);
  ExpectEvalCases(eval, {
                            {"ABS(-3)", 3.0, 0, ""},
                            {"SQR(16)", 4.0, 0, ""},
                            {"SINH(1)", std::sinh(1.0), 0, ""},
                            {"COSH 0", 1.0, 0, ""},
                            {"TANH(0.5)", std::tanh(0.5), 0, ""},
                            {"ARCTAN(1)", std::atan(1.0), 0, ""},
                            {"LN(0)", -HUGE_VAL, 0, ""},
                            {"LOG(1000)", 3.0, 0, ""},
                            {"EXP(1)", std::exp(1.0), 0, ""},
                            {"SIN(1)", std::sin(1.0), 0, ""},
                            {"sin 1", std::sin(1.0), 0, ""},
                            {"SIN 2^2", std::sin(2.0) * std::sin(2.0), 0, ""},
                            {"COS(0)", 1.0, 0, ""},
                            {"TAN(1)", std::tan(1.0), 0, ""},
                            {"ARCSIN(0.5)", std::asin(0.5), 0, ""},
                            {"ARCCOS(1)", 0.0, 0, ""},
                            {"INT(-2.7)", -2.0, 0, ""},
                            {"RAD(180)", 180 * 0.017453292519444445, 0, ""},
                            {"DEG(1)", 57.29577951471995, 0, ""},
                            {"ARSINH(1)", std::log(1.0 + std::sqrt(2.0)), 0, ""},
                            {"ARCOSH(2)", std::log(2.0 + std::sqrt(3.0)), 0, ""},
                            {"ARTANH(0.5)", 0.5 * std::log(3.0), 0, ""},
                            {"SQR(-4)", -4.0, 0, kRange},
                            {"LOG(-1)", -1.0, 0, kRange},
                            {"EXP(42)", 42.0, 0, kRange},
                            {"ARCSIN(1)", 1.0, 0, kRange},
                            {"ARCCOS(1.5)", 1.5, 0, kRange},
                            {"ARCOSH(0.5)", 0.5, 0, kRange},
                            {"ARTANH(2)", 2.0, 0, kRange},
                            {"INT(3000000000)", 3e9, 0, kRange},
                            {"FOO", 0.0, 1, "Error an Position 1 gefunden!"},
                        });
}

TEST(ExpressionEvaluator, DefaultNamesHideTheFunctions) {
  ExpressionEvaluator eval;
  eval.SetFunctConst(18, 2.0);  // "S"
  ExpectEvalCases(eval, {{"SIN(1)", 2.0, 2, "Error an Position 2 gefunden!"}});
}

TEST(ExpressionEvaluator, HostileTexts) {
  ExpressionEvaluator eval;

  // A position past 65535 is reported as it is.
  std::string sLong = "1";
  while (sLong.size() < 69999) {
    sLong += "+1";
  }
  sLong += ")";
  const Result longText = Evaluate(eval, sLong.c_str());
  EXPECT_DOUBLE_EQ(longText.fValue, 35000.0);
  EXPECT_EQ(longText.nErrorPos, 70000U);
  EXPECT_STREQ(longText.sMessage, "Error an Position 70000 gefunden!");

  // Nesting up to the limit reads; beyond it reading stops at the first factor too deep,
  // without exhausting the stack.
  const size_t nLimit = ExpressionEvaluator::kMaxDepth - 1;
  const std::string sDepthOk = std::string(nLimit, '(') + "1" + std::string(nLimit, ')');
  ExpectEvalCases(eval, {{sDepthOk.c_str(), 1.0, 0, ""}});
  for (const size_t nDepth : {nLimit + 1, size_t{200000}}) {
    const std::string sDeep = std::string(nDepth, '(') + "1" + std::string(nDepth, ')');
    const Result deep = Evaluate(eval, sDeep.c_str());
    EXPECT_EQ(deep.nErrorPos, static_cast<UINT>(ExpressionEvaluator::kMaxDepth + 1));
    EXPECT_STREQ(deep.sMessage, "Error an Position 201 gefunden (Ausdruck zu tief geschachtelt)!");
  }

  WithFunctionsVisible(eval);
  std::string sChain;
  for (int i = 0; i < 50000; ++i) {
    sChain += "ABS ";
  }
  sChain += "1";
  EXPECT_NE(Evaluate(eval, sChain.c_str()).nErrorPos, 0U);

  // A number beyond a double is infinite, one below its precision is 0.
  const std::string sHuge(400, '9');
  EXPECT_TRUE(std::isinf(Evaluate(eval, sHuge.c_str()).fValue));
  const std::string sTiny = "0." + std::string(400, '0') + "1";
  EXPECT_DOUBLE_EQ(Evaluate(eval, sTiny.c_str()).fValue, 0.0);
}

}  // namespace
