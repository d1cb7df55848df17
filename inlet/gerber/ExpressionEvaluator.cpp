// ExpressionEvaluator: the recursive-descent evaluator of aperture-macro expressions.
#include "ExpressionEvaluator.h"

#include <corekit/NumberScan.h>
#include <base/Exception.h>
#include <base/Prompt.h>
#include <corekit/IMath.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// The index is the Function value, with entry 0 unused. MatchFunction takes the first name that
// fits the start of the text, so a longer name must precede its own beginning: SINH before SIN,
// COSH before COS, TANH before TAN.
const char* const kFunctionNames[ExpressionEvaluator::kFunctionCount + 1] = {
    "",    "ABS", "SQR",    "SINH",   "COSH", "TANH", "ARCTAN", "LN",     "LOG",    "EXP",   "SIN",
    "COS", "TAN", "ARCSIN", "ARCCOS", "INT",  "RAD",  "DEG",    "ARSINH", "ARCOSH", "ARTANH"};

// Counted from 1 in the order of kFunctionNames; ApplyFunction switches on the index found there,
// so both change together.
enum Function {
  kAbs = 1,
  kSqr,
  kSinh,
  kCosh,
  kTanh,
  kArctan,
  kLn,
  kLog,
  kExp,
  kSin,
  kCos,
  kTan,
  kArcsin,
  kArccos,
  kInt,
  kRad,
  kDeg,
  kArsinh,
  kArcosh,
  kArtanh
};

// These texts begin with a blank because Calculation appends them to its position message, as in
// "Error an Position 5 gefunden (Division durch Null)!" for "1/0 2".
const char* const kDivisionByZero = " (Division durch Null)";
const char* const kNegativeRoot = " (keine Wurzel aus neg. Zahl)";
const char* const kFunctionRange = " (Ein Error wurde abgefangen)";
const char* const kTooDeep = " (Ausdruck zu tief geschachtelt)";
constexpr size_t kMaxExceptionText = 254;

bool IsDigitOrPoint(int ch) {
  return (ch >= '0' && ch <= '9') || ch == '.';
}

// A whole number that a 32-bit integer holds.
bool IsWholeInt32(double f) {
  return std::fabs(f) < 2147483648.0 && f == std::trunc(f);
}

}  // namespace

namespace {

// Whether `nLength` characters at `text`, turned to upper case (A-Z only), equal `name`.
bool EqualsUpper(const char* text, const char* name, size_t nLength) {
  for (size_t i = 0; i < nLength; ++i) {
    char ch = text[i];
    if (ch >= 'a' && ch <= 'z') {
      ch = static_cast<char>(ch - 'a' + 'A');
    }
    if (ch != name[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

ExpressionEvaluator::ExpressionEvaluator() {
  for (int i = 0; i <= kFunctionCount; ++i) {
    m_sFunctNames[i] = kFunctionNames[i];
  }
  // Slot i is named by the byte (65 + i) mod 256, so "A" is slot 0 and every byte names a slot.
  for (int i = 0; i < kConstCount; ++i) {
    // From slot 256 on the names repeat, "A" again first. MatchConst takes the lowest slot that
    // fits, so such a slot is reached only after SetConstName gives it a name of its own.
    m_sConstNames[i] = CString(static_cast<char>((65 + i) % 256));
    m_fConstValues[i] = 0.0;
  }
}

ExpressionEvaluator::~ExpressionEvaluator() = default;

int ExpressionEvaluator::SetFunctConst(int nSlot, double fValue) {
  if (nSlot < 0 || nSlot >= kConstCount) {
    AfxMessageBox("ProgrammError in SetFunctConst()", MB_OK);
    return -1;
  }
  m_fConstValues[nSlot] = fValue;
  return nSlot;
}

void ExpressionEvaluator::SetConstName(int nSlot, const CString& sName) {
  if (nSlot < 0 || nSlot >= kConstCount) {
    return;
  }
  m_sConstNames[nSlot] = sName;
}

// The text, the value of X and the last error are kept in members for the parsing methods, so one
// evaluator can run only one calculation at a time.
double ExpressionEvaluator::Calculation(CString sText, double x, UINT& nErrorPos, CString& sError) {
  try {
    m_sError.Empty();
    m_sExpression = sText.Trim();
    // A tiny value stands in for 0 so that "1/X" does not count as a division by zero; it gives
    // 1e99.
    m_fX = (x == 0.0) ? 1e-99 : x;
    Cursor cur;
    Advance(cur);
    const double fValue = Expression(cur);
    // A token left over means the grammar could not go on there. "1 2" stops at position 3, and
    // the 1 read so far is still returned.
    if (cur.nToken >= 0) {
      nErrorPos = static_cast<UINT>(cur.nPos);
      sError.Format("Error an Position %d gefunden", static_cast<int>(nErrorPos));
      sError += m_sError;
      sError += "!";
    } else {
      sError = m_sError;
      nErrorPos = 0;
    }
    return fValue;
  } catch (CException* e) {
    char text[kMaxExceptionText + 1] = {};
    // The message is copied out before Delete, which ends the life of the exception object.
    e->GetErrorMessage(text, sizeof text);
    e->Delete();
    sError = CString("Error in Calculation() weil ") + text;
  } catch (const std::exception& e) {
    sError = CString("Error in Calculation() weil ") + CString(e.what()).Left(kMaxExceptionText);
  }
  return 0.0;
}

void ExpressionEvaluator::Advance(Cursor& cur) const {
  const size_t nLength = static_cast<size_t>(m_sExpression.GetLength());
  do {
    ++cur.nPos;
    // The cast keeps bytes above 127 positive, so -1 can only mean the end of the text. Only the
    // blank is skipped; a tab inside the text is a token.
    cur.nToken = cur.nPos <= nLength ? static_cast<unsigned char>(m_sExpression[static_cast<int>(cur.nPos - 1)]) : -1;
  } while (cur.nToken == ' ');
}

double ExpressionEvaluator::Expression(Cursor& cur) {
  double fValue = Term(cur);
  // Looping instead of recursing on the right side makes the operators group from the left:
  // "8-3-2" is 3.
  while (cur.nToken == '+' || cur.nToken == '-') {
    const bool bAdd = cur.nToken == '+';
    Advance(cur);
    const double fRight = Term(cur);
    fValue = bAdd ? fValue + fRight : fValue - fRight;
  }
  return fValue;
}

double ExpressionEvaluator::Term(Cursor& cur) {
  double fValue = Power(cur);
  // The operator characters are members, so after SetMulChar('x') the text "2x3" gives 6. Both
  // sides of the comparison are cast alike, or a character above 127 would not match the token.
  while (cur.nToken >= 0 &&
         (cur.nToken == static_cast<unsigned char>(m_chMul) || cur.nToken == static_cast<unsigned char>(m_chDiv))) {
    const bool bMul = cur.nToken == static_cast<unsigned char>(m_chMul);
    Advance(cur);
    const double fRight = Power(cur);
    if (bMul) {
      fValue *= fRight;
    } else if (fRight == 0.0) {
      // The failed division is passed over: "6/0" goes on with 6 and leaves the message.
      m_sError = kDivisionByZero;
    } else {
      fValue /= fRight;
    }
  }
  return fValue;
}

// Powers group from the left, "2^3^2" being 64. The sign is read by Unary before the power is
// applied, so "-2^2" is 4 and "2^-1" is 0.5.
double ExpressionEvaluator::Power(Cursor& cur) {
  double fBase = Unary(cur);
  while (cur.nToken == '^') {
    Advance(cur);
    const double fExponent = Unary(cur);
    // A base of 0 or below has a power only for a whole exponent beyond +-1.
    if (fBase > 0.0 || (std::fabs(fExponent) > 1.0 && IsWholeInt32(fExponent))) {
      fBase = std::pow(fBase, fExponent);
    } else {
      // The base is kept as the result: "(-2)^0.5" gives -2 and the message, while "(-2)^3" passes
      // the test and gives -8.
      m_sError = kNegativeRoot;
    }
  }
  return fBase;
}

double ExpressionEvaluator::Unary(Cursor& cur) {
  if (cur.nToken != '-') {
    return Factor(cur);
  }
  Advance(cur);
  return Factor(cur) * -1.0;
}

double ExpressionEvaluator::Factor(Cursor& cur) {
  // Parentheses and function arguments both come back through here, so this bounds the recursion.
  // 199 pairs around a number still fit, the number being factor 200. Beyond that nothing is
  // consumed, and Calculation reports the position of the unread token.
  if (cur.nDepth >= kMaxDepth) {
    m_sError = kTooDeep;
    return 0.0;
  }
  ++cur.nDepth;
  const double fValue = Operand(cur);
  --cur.nDepth;
  return fValue;
}

// The order of the tests decides what a letter means. "X" comes before the constants, so a
// constant name that begins with X is not reached; constants come before functions, so a constant
// named "S" takes the first letter of "SIN".
double ExpressionEvaluator::Operand(Cursor& cur) {
  if (IsDigitOrPoint(cur.nToken)) {
    return Number(cur);
  }
  if (cur.nToken == '(') {
    Advance(cur);
    const double fValue = Expression(cur);
    // The closing parenthesis is optional at the end of the text: "(1+2" gives 3.
    if (cur.nToken == ')') {
      Advance(cur);
    }
    return fValue;
  }
  if (cur.nToken == 'X') {
    Advance(cur);
    return m_fX;
  }
  double fValue = 0.0;
  if (MatchConst(cur, fValue)) {
    return fValue;
  }
  int nFunction = 0;
  if (MatchFunction(cur, nFunction)) {
    // The argument is a single factor, so parentheses may be left out: where no constant name fits
    // first, "SQR 4+5" is the root of 4 plus 5, that is 7.
    return ApplyFunction(nFunction, Factor(cur));
  }
  // Nothing fitted and the cursor has not moved, so a token standing here is reported by
  // Calculation as the error position.
  return 0.0;
}

double ExpressionEvaluator::Number(Cursor& cur) {
  // A number is digits with one point at most, and a blank ends it: what follows ("1.2.3", "1 2")
  // is left for the parser, which names its position. A point without digits is no number and
  // leaves the cursor where it is.
  Cursor end = cur;
  size_t nLast = cur.nPos;
  bool bPoint = false;
  bool bDigit = false;
  while ((end.nToken >= '0' && end.nToken <= '9') || (end.nToken == '.' && !bPoint)) {
    bPoint = bPoint || end.nToken == '.';
    bDigit = bDigit || end.nToken != '.';
    nLast = end.nPos;
    Advance(end);
    // Advance skips blanks, so a step of more than one position shows that a blank ended the
    // number.
    if (end.nPos != nLast + 1) break;
  }
  if (!bDigit) return 0.0;
  // Positions count from 1, hence the corrections: in "12.5+1" the token runs from 1 to 4 and is
  // four characters long.
  const std::string_view sToken(m_sExpression.GetString() + cur.nPos - 1, nLast - cur.nPos + 1);
  cur = end;
  double fValue = 0.0;
  // Only a number beyond a double is refused here; it stays infinite for the caller's range check.
  if (CNumberScan::Double(sToken, fValue) != NUMBER_OK) fValue = HUGE_VAL;
  return fValue;
}

bool ExpressionEvaluator::MatchConst(Cursor& cur, double& fValue) {
  const char* pText = m_sExpression.GetString() + cur.nPos - 1;
  // The cursor stands at most one past the last character, where this is 0; it cannot wrap below
  // that.
  const size_t nLeft = static_cast<size_t>(m_sExpression.GetLength()) - (cur.nPos - 1);
  for (int i = 0; i < kConstCount; ++i) {
    const size_t nLength = static_cast<size_t>(m_sConstNames[i].GetLength());
    // Names are compared as beginnings of the remaining text and with their case. With "A" in slot
    // 0 and "AB" in slot 1, the text "AB" reads slot 0 and leaves the B.
    if (nLength == 0 || nLength > nLeft || std::memcmp(pText, m_sConstNames[i].GetString(), nLength) != 0) {
      continue;
    }
    SkipName(cur, nLength);
    fValue = m_fConstValues[i];
    return true;
  }
  return false;
}

bool ExpressionEvaluator::MatchFunction(Cursor& cur, int& nFunction) {
  const char* pText = m_sExpression.GetString() + cur.nPos - 1;
  const size_t nLeft = static_cast<size_t>(m_sExpression.GetLength()) - (cur.nPos - 1);
  // Entry 0 is skipped because its empty name would fit any text.
  for (int i = 1; i <= kFunctionCount; ++i) {
    const size_t nLength = static_cast<size_t>(m_sFunctNames[i].GetLength());
    if (nLength > nLeft || !EqualsUpper(pText, m_sFunctNames[i].GetString(), nLength)) {
      continue;
    }
    SkipName(cur, nLength);
    nFunction = i;
    return true;
  }
  return false;
}

void ExpressionEvaluator::SkipName(Cursor& cur, size_t nLength) const {
  // This lands on the last character of the name, and Advance then steps past it and any blanks.
  // The length must be at least 1, which both callers see to.
  cur.nPos += nLength - 1;
  Advance(cur);
}

// Cases whose argument is out of range break out of the switch, set the message and give the
// argument back unchanged: SQR, the square root, turns -4 into -4.
double ExpressionEvaluator::ApplyFunction(int nFunction, double x) {
  switch (nFunction) {
    case kAbs: return std::fabs(x);
    case kSqr:
      if (x >= 0.0) return std::sqrt(x);
      break;
    case kSinh: return std::sinh(x);
    case kCosh: return std::cosh(x);
    case kTanh: return std::tanh(x);
    case kArctan: return std::atan(x);
    case kLn:
      if (x >= 0.0) return std::log(x);
      break;
    case kLog:
      if (x >= 0.0) return std::log10(x);
      break;
    case kExp:
      // The argument is capped at 41; a larger one is reported as out of range.
      if (x <= 41.0) return std::exp(x);
      break;
    case kSin: return std::sin(x);
    case kCos: return std::cos(x);
    case kTan:
      if (std::cos(x) != 0.0) return std::tan(x);
      break;
    case kArcsin:
      if (std::fabs(x) < 1.0) return std::asin(x);
      break;
    case kArccos:
      if (std::fabs(x) <= 1.0) return std::acos(x);
      break;
    // Only what a 32-bit integer holds truncates; a larger argument is out of range.
    case kInt:
      if (std::fabs(x) < 2147483648.0) return std::trunc(x);
      break;
    // The trigonometric functions work in radians, so an angle in degrees goes through RAD first:
    // "SIN(RAD(30))" is 0.5.
    case kRad: return x * IMath::DEG_TO_RAD;
    case kDeg: return x * IMath::RAD_TO_DEG;
    case kArsinh: return std::log(x + std::sqrt(x * x + 1.0));
    case kArcosh:
      if (std::fabs(x) >= 1.0) return std::log(x + std::sqrt(x * x - 1.0));
      break;
    case kArtanh:
      if (std::fabs(x) <= 1.0) return 0.5 * std::log((1.0 + x) / (1.0 - x));
      break;
    default: break;
  }
  m_sError = kFunctionRange;
  return x;
}
