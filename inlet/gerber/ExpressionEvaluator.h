// ExpressionEvaluator: turns an arithmetic text into one double, for the parameter expressions
// of aperture macros. It knows numbers, + - * / and ^, unary minus, parentheses, the variable
// "X" passed with each call, up to 1000 named constants and twenty functions. Errors do not stop
// an evaluation: the last one met is reported in German, as the import has always reported it.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <cstddef>

class ExpressionEvaluator {
public:
  static constexpr int kConstCount = 1000;
  static constexpr int kFunctionCount = 20;
  // Parentheses and function arguments nest at most this deep; deeper text is left unread.
  static constexpr int kMaxDepth = 200;

  ExpressionEvaluator();
  virtual ~ExpressionEvaluator();

  // Stores the value of constant slot 0 to 999 and returns the slot; any other slot shows
  // "ProgrammError in SetFunctConst()", stores nothing and returns -1.
  int SetFunctConst(int nSlot, double fValue);
  // Renames constant slot 0 to 999; any other slot is ignored.
  void SetConstName(int nSlot, const CString& sName);
  void SetMulChar(char ch) { m_chMul = ch; }

  // Evaluates `sText` with `x` as the value of "X". On return `nErrorPos` is 0 and `sError`
  // empty when the whole text was read without an error; otherwise `nErrorPos` is the 1-based
  // position where reading stopped (0 when only an operation failed) and `sError` the message.
  double Calculation(CString sText, double x, UINT& nErrorPos, CString& sError);

private:
  // The state of one evaluation: the 1-based position of the current token, the token itself
  // (-1 once the position has passed the end) and the nesting depth of factors.
  struct Cursor {
    size_t nPos = 0;
    int nToken = -1;
    int nDepth = 0;
  };

  void Advance(Cursor& cur) const;
  double Expression(Cursor& cur);
  double Term(Cursor& cur);
  double Power(Cursor& cur);
  double Unary(Cursor& cur);
  // A factor within the nesting limit; Operand reads it.
  double Factor(Cursor& cur);
  double Operand(Cursor& cur);
  double Number(Cursor& cur);
  bool MatchConst(Cursor& cur, double& fValue);
  bool MatchFunction(Cursor& cur, int& nFunction);
  double ApplyFunction(int nFunction, double fArg);
  // Moves the cursor past a name of `nLength` characters that starts at the current token.
  void SkipName(Cursor& cur, size_t nLength) const;

  CString m_sExpression;
  CString m_sError;
  double m_fX = 0.0;
  CString m_sFunctNames[kFunctionCount + 1];
  CString m_sConstNames[kConstCount];
  double m_fConstValues[kConstCount];
  char m_chMul = '*';
  char m_chDiv = '/';
};
