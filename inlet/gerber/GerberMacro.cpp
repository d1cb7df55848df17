// Aperture macros of the Gerber reader: the AM texts kept for the read, and their instantiation
// by an AD definition: variables and assignments, expressions, and the primitives turned into
// the shapes of one macro aperture.
#include "ExpressionEvaluator.h"
#include "GerberImport.h"
#include "MacroShapes.h"
#include "reader/Geometry.h"

#include <corekit/NumberScan.h>
#include <datainput/IImageInput.h>

#include <cmath>
#include <utility>

namespace {

/// $1 to $1000: one constant slot of the evaluator per variable.
constexpr int kMaxVariables = ExpressionEvaluator::kConstCount;
/// Vertices of a regular polygon and rings of a moire, as the standard apertures allow.
constexpr LONG kMaxVertices = 1000;
constexpr LONG kMaxRings = 1000;
/// What evaluating one expression takes from the read's output budget, so that a huge macro
/// named by many definitions cannot keep the reader busy without bound.
constexpr size_t kExpressionCost = 16;
constexpr double kMoireOuterPerCrossLength = 0.6666666666666666;

enum PrimitiveCode {
  kComment = 0,
  kCircle = 1,
  kVectorLine = 2,
  kOutline = 4,
  kPolygon = 5,
  kMoire = 6,
  kThermal = 7,
  kVectorLine20 = 20,
  kCentreLine = 21,
  kLowerLeftLine = 22
};

bool IsSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool StartsNumber(char ch) {
  return (ch >= '0' && ch <= '9') || ch == '.';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The plain decimal value of a primitive field, read whole; an empty field is 0. False for a
// field that is no number ("1.2.3", "0.5mm") or one no double holds.
bool PlainDecimal(const CString& field, double& fValue) {
  const std::string_view sField = Trimmed(std::string_view(field.GetString(), static_cast<size_t>(field.GetLength())));
  if (sField.empty()) {
    fValue = 0.0;
    return true;
  }
  return CNumberScan::Double(sField, fValue) == NUMBER_OK;
}

// A statement whose first field is primitive code 0 is a comment, whatever text follows it:
// '0 $1 Rounding radius' names a variable only to explain it.
bool IsComment(const CString& statement) {
  if (statement.IsEmpty() || !StartsNumber(statement[0])) {
    return false;
  }
  const int nCode = statement.FindOneOf(", \t\r\n");
  double fCode = 0.0;
  return PlainDecimal(nCode < 0 ? statement : statement.Left(nCode), fCode) && TruncTo<LONG>(fCode) == kComment;
}

// The values of one primitive statement, read as board units with the reader's unit.
class PrimitiveValues {
public:
  PrimitiveValues(const CGerberImport& reader, const std::vector<double>& values)
      : m_reader(reader), m_values(values) {}

  size_t Count() const { return m_values.size(); }
  double operator[](size_t i) const { return m_values[i]; }
  LONG Truncated(size_t i) const { return TruncTo<LONG>(m_values[i]); }
  /// The exposure: the second value truncated to an integer and then to a signed byte.
  int Exposure() const { return static_cast<signed char>(Truncated(1)); }
  bool Board(size_t i, LONG& nBoard) const { return BoardValue(m_values[i], nBoard); }
  bool BoardValue(double fValue, LONG& nBoard) const { return m_reader.ToBoardChecked(fValue, nBoard); }
  bool Point(size_t i, POINT& pt) const { return Board(i, pt.x) && Board(i + 1, pt.y); }

private:
  const CGerberImport& m_reader;
  const std::vector<double>& m_values;
};

bool RenderCircle(const PrimitiveValues& p, MacroShapes& shapes) {
  if (p.Count() < 5) {
    return false;
  }
  if (p[2] <= 0.0) {
    return true;
  }
  LONG nDiameter = 0;
  POINT centre{};
  if (!p.Board(2, nDiameter) || !p.Point(3, centre)) {
    return false;
  }
  shapes.AddCircle(centre.x, centre.y, nDiameter, p.Exposure());
  return true;
}

// A line from start to end with square ends, both ends turned about the macro origin.
bool RenderVectorLine(const PrimitiveValues& p, MacroShapes& shapes) {
  if (p.Count() < 8 || p[2] < 0.0) {
    return false;
  }
  if (p[2] == 0.0) {
    return true;
  }
  LONG nWidth = 0;
  POINT start{};
  POINT end{};
  if (!p.Board(2, nWidth) || !p.Point(3, start) || !p.Point(5, end)) {
    return false;
  }
  if (p[7] != 0.0) {
    RotatePointDeg(start, p[7]);
    RotatePointDeg(end, p[7]);
  }
  std::vector<POINT> corners(4);
  StrokeRectangle(start, end, nWidth, corners.data());
  shapes.AddPoly(std::move(corners), p.Exposure());
  return true;
}

// A rectangle by its centre or, for code 22, by its lower-left corner, turned about its centre.
bool RenderCentreLine(const PrimitiveValues& p, MacroShapes& shapes, bool bLowerLeft) {
  if (p.Count() < 7 || p[2] < 0.0 || p[3] < 0.0) {
    return false;
  }
  if (p[2] == 0.0 || p[3] == 0.0) {
    return true;
  }
  LONG nWidth = 0;
  LONG nHeight = 0;
  POINT centre{};
  if (!p.Board(2, nWidth) || !p.Board(3, nHeight) || !p.Point(4, centre)) {
    return false;
  }
  if (bLowerLeft) {
    centre.x = SatLong(static_cast<long long>(centre.x) + (nWidth >> 1));
    centre.y = SatLong(static_cast<long long>(centre.y) + (nHeight >> 1));
  }
  if (p[6] == 0.0) {
    shapes.AddRect(centre.x, centre.y, nWidth, nHeight, p.Exposure());
    return true;
  }
  std::vector<POINT> corners(4);
  RotatedRectangle(nWidth, nHeight, centre, p[6], corners.data(), FALSE);
  shapes.AddPoly(std::move(corners), p.Exposure());
  return true;
}

// An outline of m + 1 points after its point count m, then its rotation. A count that takes in
// the repeated start point, or a missing rotation, is still read.
bool RenderOutline(const PrimitiveValues& p, MacroShapes& shapes) {
  if (p.Count() < 3) {
    return false;
  }
  const long long nValues = static_cast<long long>(p.Count());
  long long m = p.Truncated(2);
  long long nRotationAt = 2 * m + 5;
  if (m < 3) {
    return false;
  }
  if (nValues < nRotationAt + 1) {
    --m;
    nRotationAt -= 2;
    if (m < 3 || nValues < nRotationAt) {
      return false;
    }
  }
  const double fRotation = nValues > nRotationAt ? p[static_cast<size_t>(nRotationAt)] : 0.0;
  std::vector<POINT> points;
  points.reserve(static_cast<size_t>(m + 1));
  for (size_t i = 3; i + 1 < static_cast<size_t>(nRotationAt); i += 2) {
    POINT pt{};
    if (!p.Point(i, pt)) {
      return false;
    }
    if (fRotation != 0.0) {
      RotatePointDeg(pt, fRotation);
    }
    points.push_back(pt);
  }
  if (points.back().x == points.front().x && points.back().y == points.front().y) {
    points.pop_back();
  }
  shapes.AddPoly(std::move(points), p.Exposure());
  return true;
}

bool RenderPolygon(const PrimitiveValues& p, MacroShapes& shapes) {
  if (p.Count() < 6 || p[5] < 0.0) {
    return false;
  }
  const LONG nVertices = p.Truncated(2);
  if (nVertices < 3 || nVertices > kMaxVertices) {
    return false;
  }
  if (p[5] == 0.0) {
    return true;
  }
  POINT centre{};
  LONG nDiameter = 0;
  if (!p.Point(3, centre) || !p.Board(5, nDiameter)) {
    return false;
  }
  std::vector<POINT> vertices(static_cast<size_t>(nVertices));
  RegularPolygonPoints(nVertices, centre, nDiameter, p.Count() > 6 ? p[6] : 0.0, vertices.data());
  shapes.AddPoly(std::move(vertices), p.Exposure());
  return true;
}

bool RenderMoire(const PrimitiveValues& p, MacroShapes& shapes) {
  if (p.Count() < 10 || p[3] < 0.0 || p[4] < 0.0 || p[5] < 0.0 || p.Truncated(6) < 0 || p[7] <= 0.0 || p[8] <= 0.0) {
    return false;
  }
  const LONG nRings = p.Truncated(6);
  if (nRings > kMaxRings) {
    return false;
  }
  POINT centre{};
  LONG nOuter = 0;
  LONG nThickness = 0;
  LONG nGap = 0;
  LONG nCrossLength = 0;
  LONG nCrossThickness = 0;
  if (!p.Point(1, centre) || !p.BoardValue(p[3] == 0.0 ? p[8] * kMoireOuterPerCrossLength : p[3], nOuter) ||
      !p.BoardValue(p[4] == 0.0 ? p[7] : p[4], nThickness) || !p.Board(5, nGap) || !p.Board(8, nCrossLength) ||
      !p.Board(7, nCrossThickness)) {
    return false;
  }
  shapes.AddMoire(centre.x, centre.y, nOuter, nThickness, nGap, nRings == 0 ? 1 : nRings, nCrossLength, nCrossThickness,
                  p[9], 1);
  return true;
}

bool RenderThermal(const PrimitiveValues& p, MacroShapes& shapes) {
  if (p.Count() < 7 || p[4] <= 0.0 || p[3] < p[4] || p[5] <= 0.0) {
    return false;
  }
  POINT centre{};
  LONG nOuter = 0;
  LONG nInner = 0;
  LONG nGap = 0;
  if (!p.Point(1, centre) || !p.Board(3, nOuter) || !p.Board(4, nInner) || !p.Board(5, nGap)) {
    return false;
  }
  shapes.AddThermal(centre.x, centre.y, nOuter, nInner, nGap, p[6], 1);
  return true;
}

// Whether a field is arithmetic rather than one number: it names a variable, or an operator or
// parenthesis follows its leading sign ('1.8+0.1', '2X0.95'). Such a field is evaluated whole,
// exactly as one written with variables, so that no operand after the first is lost.
bool IsExpressionField(const CString& field) {
  if (field.Find('$') >= 0) {
    return true;
  }
  CString body = field;
  body.Trim();
  if (!body.IsEmpty() && (body[0] == '+' || body[0] == '-')) {
    body = body.Mid(1);
  }
  return body.FindOneOf("+-xX/()") >= 0;
}

// One primitive statement: its fields cut at commas, the arithmetic ones evaluated, the others
// read as plain numbers.
bool ReadPrimitiveValues(CGerberImport& reader, const CString& statement, const std::vector<double>& variables,
                         std::vector<double>& values) {
  int nStart = 0;
  for (;;) {
    const int nComma = statement.Find(',', nStart);
    const CString field = nComma < 0 ? statement.Mid(nStart) : statement.Mid(nStart, nComma - nStart);
    const bool bExpression = IsExpressionField(field);
    if (!reader.TakeBudget(bExpression ? kExpressionCost : 1)) {
      return false;
    }
    double fValue = 0.0;
    if (bExpression ? !reader.EvaluateMacroExpression(field, variables, fValue) : !PlainDecimal(field, fValue)) {
      return false;
    }
    values.push_back(fValue);
    if (nComma < 0) {
      return true;
    }
    nStart = nComma + 1;
  }
}

bool ExecuteMacroStatement(CGerberImport& reader, CString statement, std::vector<double>& variables,
                           MacroShapes& shapes) {
  statement.Trim();
  if (IsComment(statement)) {
    return true;
  }
  if (statement.Find('=') >= 0) {
    return reader.TakeBudget(kExpressionCost) && reader.AssignVariable(statement, variables);
  }
  std::vector<double> values;
  if (!ReadPrimitiveValues(reader, statement, variables, values)) {
    return false;
  }
  const size_t nCostBefore = shapes.GetCost();
  return reader.RenderPrimitive(values, shapes) && reader.TakeBudget(shapes.GetCost() - nCostBefore);
}

// The variable number of an assignment: the digits between "$" and "=", read whole, 1 to 1000.
bool VariableNumber(CString text, int& nVariable) {
  text.Trim();
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
  }
  return CNumberScan::Int(text.GetString(), nVariable, 1, kMaxVariables) == NUMBER_OK;
}

}  // namespace

bool CGerberImport::StoreMacro(const CString& piece) {
  const int nTerminator = piece.Find(m_cTerminator);
  if (nTerminator < 2) {
    return false;
  }
  m_macros.push_back(GerberMacro{piece.Mid(2, nTerminator - 2), piece.Mid(nTerminator + 1)});
  return true;
}

bool CGerberImport::FindMacro(const CString& name, CString& body) const {
  for (const GerberMacro& macro : m_macros) {
    if (macro.sName.Compare(name) == 0) {
      body = macro.sBody;
      return true;
    }
  }
  return false;
}

bool CGerberImport::InstantiateMacro(const CString& body, int nFileDCode, const CString& name,
                                     const std::vector<double>& params) {
  const int nImageCode = ImageCodeFor(nFileDCode);
  if (nImageCode < 0) {
    return false;
  }
  std::vector<double> variables = params;
  MacroShapes shapes;
  // Statements end at the terminator; an empty one, or text with no terminator after it, ends
  // the macro.
  for (int nStart = 0;;) {
    const int nEnd = body.Find(m_cTerminator, nStart);
    if (nEnd <= nStart) {
      break;
    }
    if (!ExecuteMacroStatement(*this, body.Mid(nStart, nEnd - nStart), variables, shapes)) {
      return false;
    }
    nStart = nEnd + 1;
  }
  shapes.SendTo(*m_pImage, name, nImageCode);
  MapAperture(nFileDCode, nImageCode);
  return true;
}

bool CGerberImport::AssignVariable(const CString& statement, std::vector<double>& variables) {
  const int nEquals = statement.Find('=');
  if (statement.IsEmpty() || statement[0] != '$' || statement.Find(',') >= 0 || nEquals < 0) {
    return false;
  }
  int nVariable = 0;
  double fValue = 0.0;
  if (!VariableNumber(statement.Mid(1, nEquals - 1), nVariable) ||
      !EvaluateMacroExpression(statement.Mid(nEquals + 1), variables, fValue)) {
    return false;
  }
  if (variables.size() < static_cast<size_t>(nVariable)) {
    variables.resize(static_cast<size_t>(nVariable), 0.0);
  }
  variables[static_cast<size_t>(nVariable - 1)] = fValue;
  return true;
}

bool CGerberImport::EvaluateMacroExpression(const CString& text, const std::vector<double>& variables, double& fValue) {
  if (variables.size() > static_cast<size_t>(kMaxVariables)) {
    return false;
  }
  ExpressionEvaluator evaluator;
  evaluator.SetMulChar('X');
  // The highest variable takes slot 0, so that "$12" is found before "$1".
  const int nCount = static_cast<int>(variables.size());
  for (int nSlot = 0; nSlot < nCount; ++nSlot) {
    CString sName;
    sName.Format("$%d", nCount - nSlot);
    evaluator.SetConstName(nSlot, sName);
    evaluator.SetFunctConst(nSlot, variables[static_cast<size_t>(nCount - nSlot - 1)]);
  }
  UINT nErrorPos = 0;
  CString sError;
  // Files write the product as "x" or "X"; a macro expression knows no other letter.
  CString expression = text;
  expression.Replace('x', 'X');
  fValue = evaluator.Calculation(expression, 0.0, nErrorPos, sError);
  return nErrorPos == 0 && sError.IsEmpty() && std::isfinite(fValue);
}

bool CGerberImport::RenderPrimitive(const std::vector<double>& values, MacroShapes& shapes) {
  if (values.empty()) {
    return false;
  }
  const PrimitiveValues p(*this, values);
  switch (p.Truncated(0)) {
    case kComment: return true;
    case kCircle: return RenderCircle(p, shapes);
    case kVectorLine:
    case kVectorLine20: return RenderVectorLine(p, shapes);
    case kCentreLine: return RenderCentreLine(p, shapes, false);
    case kLowerLeftLine: return RenderCentreLine(p, shapes, true);
    case kOutline: return RenderOutline(p, shapes);
    case kPolygon: return RenderPolygon(p, shapes);
    case kMoire: return RenderMoire(p, shapes);
    case kThermal: return RenderThermal(p, shapes);
    default: return false;
  }
}
