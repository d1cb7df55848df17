// The Excellon reader's statements: numbers and points, coordinates and motion, the G and M
// codes, repeats and patterns, tools, hole-size comments and operator messages.
#include "ExcellonImport.h"

#include <corekit/NumberScan.h>
#include <datainput/InputBudget.h>
#include "reader/Geometry.h"
#include "res/InletResource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <common/BoardUnits.h>

#include "reader/CharClass.h"

namespace {

// Highest tool number a "holesize" comment may size; ExecuteComment refuses a larger one.
constexpr int kMaxHoleSizeTool = 1000;
// An operator message names its tool as T1 to T99. Anything else after the first comma is tried as
// a size instead.
constexpr int kMaxMessageTool = 99;
// Added to the current tool number when the "Blind,Holes" message is met, so tool 5 becomes tool
// 105.
constexpr int kBlindToolStep = 100;
/// Repeat counts with more digits than this are beyond any budget.
constexpr int kMaxCountDigits = 9;
/// Arcs by radius are worked out in units of this many board units.
constexpr double kArcUnit = 10000.0;

bool IsLetter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
// Decides in SplitToolWords whether a letter opens a new word: it does so only when the next
// character could begin a number.
bool StartsValue(char ch) {
  return IsDigit(ch) || ch == '.' || ch == '+' || ch == '-';
}

// A number text split into its sign and digits: an optional sign, then only digits, blanks
// and points (blanks dropped). False for any other character.
struct NumberText {
  bool bNegative = false;
  bool bPoint = false;
  int nDigits = 0;
  CString sValue;
};

// Fills a fresh NumberText and does not reset one that was used before. Blanks inside the number
// are dropped, so "1 2" reads as 12, and a second point is refused. An empty text passes here with
// no digits, so the callers must still refuse it through Magnitude or nDigits.
bool SplitNumber(CString text, NumberText& out) {
  text.Trim();
  int i = 0;
  if (i < text.GetLength() && (text[i] == '+' || text[i] == '-')) {
    out.bNegative = text[i] == '-';
    ++i;
  }
  for (; i < text.GetLength(); ++i) {
    const char ch = text[i];
    if (IsBlank(ch)) {
      continue;
    }
    if ((!IsDigit(ch) && ch != '.') || (ch == '.' && out.bPoint)) {
      return false;
    }
    out.bPoint = out.bPoint || ch == '.';
    out.nDigits += IsDigit(ch) ? 1 : 0;
    out.sValue += ch;
  }
  return true;
}

/// The value of the digits and the point, read whole; false for a text without digits ("-", ".").
bool Magnitude(const NumberText& n, double& fValue) {
  return CNumberScan::Double(n.sValue.GetString(), fValue) == NUMBER_OK;
}

// A plain decimal number with an optional sign: "0.5", "-2".
bool PlainNumber(const CString& text, double& fValue) {
  NumberText n;
  if (!SplitNumber(text, n) || n.nDigits == 0 || n.sValue.Find(' ') >= 0) {
    return false;
  }
  if (!Magnitude(n, fValue)) {
    return false;
  }
  fValue = n.bNegative ? -fValue : fValue;
  return true;
}

// A whole count of at most nine digits.
bool WholeCount(CString text, long long& nCount) {
  text.Trim();
  // The length limit comes before the conversion, so an accepted count is at most 999999999 and
  // still fits an int.
  if (text.IsEmpty() || text.GetLength() > kMaxCountDigits) {
    return false;
  }
  for (int i = 0; i < text.GetLength(); ++i) {
    if (!IsDigit(text[i])) {
      return false;
    }
  }
  return CNumberScan::Int64(text.GetString(), nCount) == NUMBER_OK;
}

bool EndsWith(const CString& text, const char* suffix) {
  const int n = static_cast<int>(std::char_traits<char>::length(suffix));
  return text.GetLength() >= n && text.Right(n) == suffix;
}

// The factor of an operator message's unit word, 0 for none.
double MessageUnitFactor(const CString& unit) {
  // The comparison is case-sensitive, so MessageSize lowers the unit before it asks.
  if (unit == "mm" || unit == "mm.") return UNITS_PER_MM;
  if (unit == "mil" || unit == "mil.") return UNITS_PER_MIL;
  if (unit == "inch" || unit == "in" || unit == "in.") return UNITS_PER_INCH;
  return 0.0;
}

// The text from just after the comma at nComma up to the next comma, trimmed; empty when there
// is no such comma.
CString CommaField(const CString& text, int nComma) {
  if (nComma < 0) {
    return CString();
  }
  const int nNext = text.Find(',', nComma + 1);
  CString field = nNext < 0 ? text.Mid(nComma + 1) : text.Mid(nComma + 1, nNext - nComma - 1);
  field.Trim();
  return field;
}

// An operator message's size in board units: a plain number with its unit in the next field,
// or a number with the unit written after it ("12mil"). False for anything else.
bool MessageSize(const CString& field, CString unit, LONG& nSize) {
  double fValue = 0.0;
  CString number = field;
  // A plain number takes its unit from the next field. Otherwise the unit must be the number's own
  // ending: "12mil" gives unit "mil" and number "12", and the passed unit is overwritten.
  if (!PlainNumber(number, fValue)) {
    number.MakeLower();
    static const char* const kSuffixes[] = {"mil.", "mil", "mm.", "mm", "in.", "in"};
    const char* const* pSuffix = std::find_if(std::begin(kSuffixes), std::end(kSuffixes),
                                              [&number](const char* suffix) { return EndsWith(number, suffix); });
    if (pSuffix == std::end(kSuffixes)) {
      return false;
    }
    unit = *pSuffix;
    number = number.Left(number.GetLength() - static_cast<int>(std::char_traits<char>::length(*pSuffix)));
    if (!PlainNumber(number, fValue)) {
      return false;
    }
  }
  unit.MakeLower();
  const double fBoard = fValue * MessageUnitFactor(unit);
  // A zero product covers both a zero size and an unknown or absent unit, whose factor is 0. The
  // range test must come before the conversion to LONG.
  if (fBoard == 0.0 || !std::isfinite(fBoard) || std::fabs(fBoard) >= static_cast<double>(INT_MAX)) {
    return false;
  }
  nSize = IMath::Long(fBoard);
  return true;
}

constexpr int kToolWordCount = 8;

// The words of a tool statement up to its first blank: each letter of "TCFSBHZD" that is
// followed by a value starts a word; the first word is the T's.
void SplitToolWords(const CString& s, CString values[kToolWordCount]) {
  // For "T02C0.8MM" this gives values[0] = "02" and values[1] = "0.8MM". The M stays in the size
  // because it is not one of the letters, and the C of "INCH" stays because no value follows it.
  // The position of a letter in this string is its index in values, which ExecuteTool relies on.
  static const char kLetters[] = "TCFSBHZD";
  int nEnd = 0;
  while (nEnd < s.GetLength() && !IsBlank(s[nEnd])) {
    ++nEnd;
  }
  int nField = 0;
  for (int i = 1; i < nEnd; ++i) {
    const char* pLetter = std::char_traits<char>::find(kLetters, kToolWordCount, s[i]);
    if (pLetter && i + 1 < nEnd && StartsValue(s[i + 1])) {
      nField = static_cast<int>(pLetter - kLetters);
      // When a letter occurs twice, its last value replaces the earlier one.
      values[nField].Empty();
      continue;
    }
    values[nField] += s[i];
  }
}

// Removes the unit letters after a tool size and gives the unit they name: 0 inch, 1 mm, 2 mil,
// -1 none. False for letters that name no unit ("12ABC"): the size is then no number.
bool TakeToolUnit(CString& size, int& nUnit) {
  // Walks back over the trailing letters: "0.8MM" is cut at index 3, leaving size "0.8" and unit
  // 1. The size is shortened even when the letters name no unit. Unit names match in upper case
  // only.
  int nUnitAt = size.GetLength();
  while (nUnitAt > 0 && IsLetter(size[nUnitAt - 1])) {
    --nUnitAt;
  }
  const CString unit = size.Mid(nUnitAt);
  size = size.Left(nUnitAt);
  static const std::pair<const char*, int> kUnits[] = {{"", -1}, {"MM", 1}, {"INCH", 0}, {"IN", 0}, {"MIL", 2}};
  for (const auto& [pszUnit, nNamed] : kUnits) {
    if (unit == pszUnit) {
      nUnit = nNamed;
      return true;
    }
  }
  return false;
}

// Adds in 64 bits and clamps the result to LONG. The flag is and-ed, so a caller can set it to
// true once, make several sums and test it at the end; a caller that ignores it simply gets
// clamped values.
LONG SumInRange(long long a, long long b, bool& bInRange) {
  const long long n = a + b;
  bInRange = bInRange && InLongRange(n);
  return SatLong(n);
}
}  // namespace

// ----- Numbers and points -----

bool CExcellonImport::ParseCoordinate(const CString& text, LONG& nValue) {
  NumberText n;
  double fValue = 0.0;
  if (!SplitNumber(text, n) || !Magnitude(n, fValue)) {
    return false;
  }
  // A number without a point gets its decimals from the format. In zero mode 0 the whole value is
  // scaled, so "1500" with factor 0.001 is 1.5. Otherwise the digits count from the left, leading
  // zeros included: with two integer digits "015" is 15 * 10^(2-3) = 1.5.
  if (!n.bPoint) {
    const int nZeroMode = m_format.nZeroMode;
    if (m_bProbing) {
      // While probing, the format is not settled yet, so left-aligned numbers are stretched to
      // nine digits to share one scale: "015" becomes 15 * 10^6 and "1" becomes 10^8.
      fValue *= nZeroMode == 0 ? 1.0 : std::pow(10.0, 9 - n.nDigits);
    } else {
      fValue *= nZeroMode == 0 ? m_fImpliedFactor : std::pow(10.0, m_format.nIntegar - n.nDigits);
      NoteImpliedNumber();
    }
  }
  return ToBoard(n.bNegative ? -fValue : fValue, static_cast<UINT>(m_format.nUnit), nValue);
}

void CExcellonImport::NoteImpliedNumber() {
  // Only the first such number is recorded, since the text is no longer empty afterwards. Nothing
  // is recorded once the file has stated its digits.
  if (m_sAssumedFormat.IsEmpty() && !StatedFormat().HasDigits()) {
    m_sAssumedFormat = ExcellonStatedFormat::TextOf(m_format);
  }
}

// A size with no digit ("-", ".") or too long a number is refused, never read as 0.
bool CExcellonImport::ParseToolSize(const CString& text, LONG& nValue, int nUnit) {
  NumberText n;
  double fMagnitude = 0.0;
  if (!SplitNumber(text, n) || !Magnitude(n, fMagnitude)) {
    return false;
  }
  // Outside probing, a size without a point is a plain number in nUnit and gets no implied
  // decimals. While probing it is treated like a coordinate, and a size with a point is kept in
  // thousandths, so "0.8" becomes 800.
  if (m_bProbing && !n.bPoint) {
    return ParseCoordinate(text, nValue);
  }
  double fValue = n.bNegative ? -fMagnitude : fMagnitude;
  if (m_bProbing) {
    fValue = std::trunc(fValue * 1000.0);
  }
  return ToBoard(fValue, static_cast<UINT>(nUnit), nValue);
}

bool CExcellonImport::ToBoard(double fValue, UINT nUnit, LONG& nValue) {
  static constexpr double kFactors[] = {UNITS_PER_INCH, UNITS_PER_MM, UNITS_PER_MIL};
  // The factor serves the range test alone; the value handed back comes from FormatValue. While
  // probing, or for a unit above 2, the number is tested unscaled.
  const double fFactor = m_bProbing || nUnit > 2 ? 1.0 : kFactors[nUnit];
  const double fBoard = fValue * fFactor;
  if (!std::isfinite(fBoard) || std::fabs(fBoard) >= static_cast<double>(INT_MAX)) {
    return false;
  }
  nValue = FormatValue(fValue, nUnit);
  return true;
}

// The text is cut at the first letter other than X and Y, so "X100Y200F50" is read as "X100Y200".
// A D before that cut refuses the whole text. pt is written only after both numbers have parsed,
// so a refused text leaves it as it was.
bool CExcellonImport::ParseEndPoint(const CString& text, POINT& pt, bool& bGivenX, bool& bGivenY) {
  bGivenX = bGivenY = false;
  int nCut = text.GetLength();
  for (int i = 1; i < text.GetLength(); ++i) {
    const char ch = text[i];
    if (!IsLetter(ch) || ch == 'X' || ch == 'Y') {
      continue;
    }
    if (ch == 'D') {
      return false;
    }
    nCut = i;
    break;
  }
  const CString point = text.Left(nCut);
  if (point.IsEmpty() || (point[0] != 'X' && point[0] != 'Y')) {
    return false;
  }
  const bool bXFirst = point[0] == 'X';
  // The search starts behind the first axis letter. A third axis, as in "X1Y2X3", ends up inside
  // the second number and makes it fail to parse.
  const int nOther = point.Find(bXFirst ? 'Y' : 'X', 1);
  const CString first = nOther < 0 ? point.Mid(1) : point.Mid(1, nOther - 1);
  LONG nFirst = 0;
  LONG nSecond = 0;
  if (!ClassifyAndParse(first, nFirst) || (nOther >= 0 && !ClassifyAndParse(point.Mid(nOther + 1), nSecond))) {
    return false;
  }
  (bXFirst ? pt.x : pt.y) = nFirst;
  (bXFirst ? bGivenX : bGivenY) = true;
  if (nOther >= 0) {
    (bXFirst ? pt.y : pt.x) = nSecond;
    (bXFirst ? bGivenY : bGivenX) = true;
  }
  return true;
}

bool CExcellonImport::ClassifyAndParse(const CString& text, LONG& nValue) {
  if (m_bProbing) {
    ClassifyProbeNumber(text);
  }
  return ParseCoordinate(text, nValue);
}

// pt must not be the same object as base, because ParseEndPoint overwrites pt before base is
// added. With base (100, 200), no zero offset and "X50" read as 50, incremental mode gives (150,
// 200) and absolute mode (50, 200). An axis not given keeps the base value, without the zero
// offset.
bool CExcellonImport::ParseTarget(const CString& text, const POINT& base, POINT& pt) {
  pt = base;
  bool bGivenX = false;
  bool bGivenY = false;
  if (!ParseEndPoint(text, pt, bGivenX, bGivenY)) {
    return false;
  }
  bool bInRange = true;
  const bool bIncremental = m_format.bAbs == 0;
  if (bGivenX) {
    pt.x = SumInRange(static_cast<long long>(pt.x) + m_nZeroX, bIncremental ? base.x : 0, bInRange);
  }
  if (bGivenY) {
    pt.y = SumInRange(static_cast<long long>(pt.y) + m_nZeroY, bIncremental ? base.y : 0, bInRange);
  }
  return bInRange;
}

POINT CExcellonImport::ArcCentreByRadius(const POINT& end, LONG nRadius, bool bClockwise) {
  // The arc starts at m_pos, so this must run before the caller moves the position to the end
  // point.
  const double fChord = PointDistance(m_pos, end);
  const double h = fChord / 2.0 / kArcUnit;
  double q = std::fabs(static_cast<double>(nRadius)) / kArcUnit;
  if (q < h) {
    // No circle of that radius reaches both ends: take the half circle over the chord.
    LogStatement(IDS_EXCELLON_ARC_RADIUS, m_sStatement);
    q = h;
  }
  // The centre is found in a frame whose x axis runs along the chord, half a chord along and this
  // far across. For a chord of 60000 and radius 50000, h = 3 and q = 5, so the distance is 4 *
  // 10000 = 40000. Clockwise puts the centre at (30000, -40000), to the right of the travel, which
  // gives an arc of at most a half circle. The sign of the radius plays no part.
  const double fAcross = std::sqrt(q * q - h * h) * kArcUnit;
  POINT local{IMath::Long(h * kArcUnit), IMath::Long(bClockwise ? -fAcross : fAcross)};
  // With start and end on the same point there is no direction to divide by, so the frame is left
  // unrotated.
  const double fCos = fChord > 0.0 ? (static_cast<double>(end.x) - m_pos.x) / fChord : 1.0;
  const double fSin = fChord > 0.0 ? (static_cast<double>(end.y) - m_pos.y) / fChord : 0.0;
  RotatePointCosSin(local, fCos, fSin);
  return POINT{SatLong(static_cast<long long>(m_pos.x) + local.x), SatLong(static_cast<long long>(m_pos.y) + local.y)};
}

// ----- Statements -----

bool CExcellonImport::ExecuteStatement(const CString& s) {
  // Dispatch is case-sensitive. Statements beginning with '/' or 'F' are accepted and have no
  // effect; false tells the caller that the statement was not handled.
  switch (s[0]) {
    case '/':
    case 'F': return true;
    case ';': return ExecuteComment(s);
    case 'G': return ExecuteGCode(s);
    case 'M': return ExecuteMCode(s);
    case 'R': return ExecuteRepeat(s);
    case 'T': return ExecuteTool(s);
    case 'X':
    case 'Y': return ExecuteXY(s);
    default: return false;
  }
}

bool CExcellonImport::ExecuteCoordinates(const CString& text) {
  // Everything from the Z on is ignored. It is cut first so that it does not end up in the last
  // offset or radius.
  const int nZ = text.Find('Z');
  const CString t = nZ < 0 ? text : text.Left(nZ);
  CString endText = t;
  bool bOffsets = false;
  POINT offset{};
  LONG nRadius = 0;
  const int nIJ = t.FindOneOf("IJ");
  if (nIJ >= 0) {
    bOffsets = true;
    endText = t.Left(nIJ);
    const CString offsets = t.Mid(nIJ);
    const int nJ = offsets.Find('J');
    const bool bHasI = offsets[0] == 'I';
    if ((bHasI && !ParseCoordinate(nJ < 0 ? offsets.Mid(1) : offsets.Mid(1, nJ - 1), offset.x)) ||
        (nJ >= 0 && !ParseCoordinate(offsets.Mid(nJ + 1), offset.y))) {
      return false;
    }
  } else if (const int nA = t.ReverseFind('A'); nA >= 0) {
    endText = t.Left(nA);
    if (!ParseCoordinate(t.Mid(nA + 1), nRadius)) {
      return false;
    }
  }
  POINT pt{};
  if (!ParseTarget(endText, m_pos, pt)) {
    return false;
  }
  DrillItem item;
  item.a = pt;
  item.b = m_pos;
  item.bClockwise = m_nMode == 2;
  if (m_nMode == 0 || (m_nMode >= 2 && !bOffsets && !m_bRouterDown)) {
    AddHole(pt);
  } else if (m_bRouterDown && (m_nMode == 1 || (!bOffsets && nRadius == 0))) {
    item.nKind = DrillItem::kLine;
    item.bRouted = 1;
    AddItem(item);
  } else if (m_bRouterDown) {
    item.nKind = DrillItem::kArc;
    item.c = bOffsets ? POINT{SatLong(static_cast<long long>(m_pos.x) + offset.x),
                              SatLong(static_cast<long long>(m_pos.y) + offset.y)}
                      : ArcCentreByRadius(pt, nRadius, m_nMode == 2);
    AddItem(item);
  }
  // The position moves last, because the item's start point and the arc centre are both taken from
  // the old one.
  m_pos = pt;
  return true;
}

bool CExcellonImport::ExecuteXY(const CString& s) {
  // The search skips the first character, an axis letter. Coordinates followed by a G code other
  // than 84 or 85 are not handled and do not count as coordinates.
  const int nG = s.Find('G', 1);
  bool bDone = false;
  if (nG < 0) {
    bDone = ExecuteCoordinates(s);
  } else if (s.Mid(nG + 1, 2) == "84") {
    bDone = ExecuteDrilledCircle(s, nG);
  } else if (s.Mid(nG + 1, 2) == "85") {
    bDone = ExecuteSlot(s, nG);
  }
  m_nCoordinateCount += bDone ? 1 : 0;
  return bDone;
}

bool CExcellonImport::ExecuteDrilledCircle(const CString& s, int nG) {
  POINT centre{};
  LONG nDiameter = 0;
  // In "X10Y20G84X5" the text before the G is the centre and the number after the second X is the
  // diameter, which must be positive. Halving it drops an odd unit: 5001 gives radius 2500.
  if (!ParseTarget(s.Left(nG), m_pos, centre) || s.Mid(nG + 3, 1) != "X" ||
      !ParseCoordinate(s.Mid(nG + 4), nDiameter) || nDiameter <= 0) {
    return false;
  }
  DrillItem item;
  item.nKind = DrillItem::kCircle;
  item.c = centre;
  item.nRadius = nDiameter / 2;
  AddItem(item);
  m_pos = centre;
  return true;
}

bool CExcellonImport::ExecuteSlot(const CString& s, int nG) {
  POINT start{};
  if (!ParseTarget(s.Left(nG), m_pos, start)) {
    return false;
  }
  // The end is read relative to the start, so "X100Y200G85X300" keeps Y at 200 for both ends. If
  // the end does not parse, the position stays at the start point.
  m_pos = start;
  POINT end{};
  if (!ParseTarget(s.Mid(nG + 3), start, end)) {
    return false;
  }
  DrillItem item;
  item.nKind = DrillItem::kLine;
  item.a = end;
  item.b = start;
  AddItem(item);
  m_pos = end;
  return true;
}

bool CExcellonImport::ExecuteRoutedCircle(const CString& s) {
  const int nA = s.ReverseFind('A');
  LONG nRadius = 0;
  // The A must come after the three characters of the code. In "G32A5" it stands at index 3, which
  // leaves the position empty, and the circle is centred on the current position.
  if (nA < 3 || !ParseCoordinate(s.Mid(nA + 1), nRadius)) {
    return false;
  }
  POINT centre = m_pos;
  const CString position = s.Mid(3, nA - 3);
  if (!position.IsEmpty() && !ParseTarget(position, m_pos, centre)) {
    return false;
  }
  // A zero radius adds no circle but still moves the position to the centre.
  if (nRadius != 0) {
    DrillItem item;
    item.nKind = DrillItem::kCircle;
    item.c = centre;
    // The smallest LONG has no positive counterpart, so it is replaced by INT_MAX instead of being
    // passed to std::abs.
    item.nRadius = nRadius == INT_MIN ? INT_MAX : std::abs(nRadius);
    item.bRouted = 1;
    AddItem(item);
  }
  m_pos = centre;
  return true;
}

bool CExcellonImport::ExecuteGCode(const CString& s) {
  if (s.GetLength() < 3) {
    return false;
  }
  const CString code = s.Mid(1, 2);
  const CString rest = s.Mid(3);
  const bool bRest = !rest.IsEmpty();
  if (code == "32" || code == "33") {
    return ExecuteRoutedCircle(s);
  }
  if (code == "04" || code == "80") {
    return true;
  }
  if (code == "93") {
    // Starting from the current position means that an axis G93 leaves out gets that position as
    // its zero. ParseEndPoint is used rather than ParseTarget so that the old zero offset is not
    // added to the new one.
    POINT zero = m_pos;
    bool bGivenX = false;
    bool bGivenY = false;
    if (!ParseEndPoint(rest, zero, bGivenX, bGivenY)) {
      return false;
    }
    m_nZeroX = zero.x;
    m_nZeroY = zero.y;
    return true;
  }
  if (code == "92") {
    // The G92 coordinates are parsed only to check them; neither the position nor the zero offset
    // changes.
    POINT discarded = m_pos;
    bool bGivenX = false;
    bool bGivenY = false;
    return !bRest || ParseEndPoint(rest, discarded, bGivenX, bGivenY);
  }
  if (code == "00" || code == "01") {
    m_nMode = 1;
  } else if (code == "02") {
    m_nMode = 2;
  } else if (code == "03") {
    m_nMode = 3;
  } else if (code == "05") {
    m_nMode = 0;
  } else if (code == "90" || code == "91") {
    m_format.bAbs = code == "90" ? 1 : 0;
  } else if (code != "40" && code != "41" && code != "42" && code != "81" && code != "82" && code != "83") {
    // The codes 40 to 42 and 81 to 83 get past this check without changing the mode. Coordinates
    // behind them are then executed in the mode already set.
    return false;
  }
  if (!bRest) {
    return true;
  }
  // A drill file with a header may hold routed slots alone, whose coordinates follow G codes.
  const bool bDone = ExecuteCoordinates(rest);
  m_nCoordinateCount += bDone && m_bHeaderSeen ? 1 : 0;
  return bDone;
}

bool CExcellonImport::MoveTo(const CString& rest) {
  if (rest.IsEmpty()) {
    return true;
  }
  POINT pt{};
  if (!ParseTarget(rest, m_pos, pt)) {
    return false;
  }
  m_pos = pt;
  return true;
}

bool CExcellonImport::ExecuteMCode(const CString& s) {
  if (s.GetLength() < 3) {
    return false;
  }
  const CString code = s.Mid(1, 2);
  const CString rest = s.Mid(3);
  // Pattern marks are indices into m_items. The start mark is the first item of the pattern and
  // the end mark is one past its last, so both are the number of items held when the code is read.
  const int nNext = static_cast<int>(m_items.size());
  if (code == "25" || code == "31") {
    m_nPatternStart = nNext;
    return rest.IsEmpty();
  }
  if (code == "01" || code == "24") {
    m_nPatternEnd = nNext;
    return MoveTo(rest);
  }
  if (code == "02" || code == "26") {
    return ExecutePatternRepeat(rest);
  }
  if (code == "48") {
    m_bHeaderSeen = true;
    return true;
  }
  if (code == "08" || code == "27" || code == "97" || code == "98") {
    return true;
  }
  if (code == "30" || code == "06" || code == "09") {
    return MoveTo(rest);
  }
  if (code == "00") {
    // M00 moves on to the next tool number; the test keeps the addition from overflowing.
    SelectTool(m_nTool == INT_MAX ? m_nTool : m_nTool + 1);
    return MoveTo(rest);
  }
  if (code == "47") {
    return ExecuteOperatorMessage(s);
  }
  if (code == "15" || code == "16" || code == "17") {
    // The new router state or unit is set before the coordinates in the same statement are
    // executed, so it already applies to them.
    m_bRouterDown = code == "15";
  } else if (code == "71" || code == "72") {
    // M71 and M72 change the coordinate unit only. Tool sizes without a unit of their own are
    // still read in nHeadUnit.
    m_format.nUnit = code == "71" ? 1 : 0;
    m_nDetectedUnit = m_format.nUnit;
  } else {
    return false;
  }
  return rest.IsEmpty() || ExecuteCoordinates(rest);
}

bool CExcellonImport::ExecutePatternRepeat(const CString& rest) {
  if (rest.IsEmpty()) {
    // A bare M02 ends the series of repeats, so the next one counts its offset from the pattern
    // again.
    m_nRepeatX = m_nRepeatY = 0;
    return true;
  }
  CString text = rest;
  bool bMirrorX = false;
  bool bMirrorY = false;
  // The mirror codes are taken off the end in either order, each at most once, so "X10M80M90"
  // leaves "X10". This must come before ParseEndPoint, which would cut the text at the M and lose
  // them.
  for (int nPass = 0; nPass < 2; ++nPass) {
    const bool bX = EndsWith(text, "M80") && !bMirrorX;
    const bool bY = EndsWith(text, "M90") && !bMirrorY;
    if (!bX && !bY) {
      break;
    }
    (bX ? bMirrorX : bMirrorY) = true;
    text = text.Left(text.GetLength() - 3);
  }
  POINT offset{};
  bool bGivenX = false;
  bool bGivenY = false;
  if (!ParseEndPoint(text, offset, bGivenX, bGivenY) || (offset.x == 0 && offset.y == 0)) {
    return false;
  }
  const size_t nEnd = std::min(static_cast<size_t>(std::max(m_nPatternEnd, 0)), m_items.size());
  const size_t nStart = static_cast<size_t>(std::max(m_nPatternStart, 0));
  const size_t nCount = nEnd > nStart ? nEnd - nStart : 0;
  // A spent budget is not a fault of the statement, so it still counts as handled.
  if (!TakeBudget(nCount)) {
    return true;
  }
  bool bInRange = true;
  // The offset adds up from one repeat to the next, because each repeat copies the original
  // pattern: with a step of X10 the first copy lies 10 from it and the second 20.
  m_nRepeatX = SumInRange(m_nRepeatX, offset.x, bInRange);
  m_nRepeatY = SumInRange(m_nRepeatY, offset.y, bInRange);
  m_items.reserve(m_items.size() + nCount);
  // The range was fixed before the loop, so copies added behind nEnd are not copied again.
  for (size_t i = nStart; i < nEnd; ++i) {
    DrillItem copy = m_items[i];
    for (POINT* p : {&copy.a, &copy.b, &copy.c}) {
      // The point is mirrored about zero first and then shifted. Negating in 64 bits keeps the
      // smallest LONG from overflowing, and a result out of range is clamped rather than refused.
      p->x = SumInRange(bMirrorX ? -static_cast<long long>(p->x) : p->x, m_nRepeatX, bInRange);
      p->y = SumInRange(bMirrorY ? -static_cast<long long>(p->y) : p->y, m_nRepeatY, bInRange);
    }
    // One mirror turns the direction of an arc round; two cancel out, as 1 ^ 1 is 0.
    copy.bClockwise ^= static_cast<uint8_t>(bMirrorX) ^ static_cast<uint8_t>(bMirrorY);
    m_items.push_back(copy);
  }
  return true;
}

bool CExcellonImport::ExecuteRepeat(const CString& s) {
  const int nStop = s.FindOneOf("XYM");
  long long nCount = 0;
  // The count stands between the R and the first X, Y or M, so "R5X10" has its stop at index 2 and
  // the count "5". A missing or zero count is refused.
  if (nStop < 1 || !WholeCount(s.Mid(1, nStop - 1), nCount) || nCount < 1) {
    return false;
  }
  if (s[nStop] == 'M') {
    const CString code = s.Mid(nStop + 1, 2);
    if (code != "02" && code != "26") {
      return false;
    }
    // Each run copies the pattern once; an empty pattern needs only its offset checked.
    const size_t nPattern = m_nPatternEnd > m_nPatternStart ? static_cast<size_t>(m_nPatternEnd - m_nPatternStart) : 0;
    // The pattern itself is the first of the nCount occurrences. "R3M02X10" with a pattern of 4
    // items makes 2 runs and prepays 8 items. For an empty pattern the runs are capped at one, so
    // a huge count does not loop for nothing.
    const long long nRuns = nPattern == 0 ? std::min(nCount - 1, 1LL) : nCount - 1;
    if (nPattern > 0 && !PrepayBudget(BudgetProduct(static_cast<size_t>(nRuns), nPattern))) {
      return true;
    }
    for (long long i = 0; i < nRuns; ++i) {
      if (!ExecutePatternRepeat(s.Mid(nStop + 3))) {
        return false;
      }
    }
    m_nRepeatX = m_nRepeatY = 0;
    return true;
  }
  POINT step{};
  bool bGivenX = false;
  bool bGivenY = false;
  // The step is a plain distance in either coordinate mode, so the zero offset is not added, and
  // an axis not given stays 0.
  if (!ParseEndPoint(s.Mid(nStop), step, bGivenX, bGivenY)) {
    return false;
  }
  if (!PrepayBudget(static_cast<size_t>(nCount))) {
    return true;
  }
  for (long long i = 0; i < nCount; ++i) {
    bool bInRange = true;
    // The position advances before the hole is added, so "R3X10" from x = 0 drills at 10, 20 and
    // 30 and adds no hole at the starting point.
    m_pos.x = SumInRange(m_pos.x, step.x, bInRange);
    m_pos.y = SumInRange(m_pos.y, step.y, bInRange);
    AddHole(m_pos);
  }
  return true;
}

bool CExcellonImport::ExecuteTool(const CString& s) {
  CString values[kToolWordCount];
  SplitToolWords(s, values);
  double fTool = 0.0;
  if (!PlainNumber(values[0], fTool) || fTool < 0.0) {
    return false;
  }
  const int nTool = TruncTo<LONG>(fTool);
  // Tool 0 is accepted without being selected, and the rest of its statement is not examined.
  if (nTool == 0) {
    return true;
  }
  DrillToolParams params;
  bool bSized = false;
  bool bOwnUnit = false;
  LONG nSize = 0;
  if (!values[1].IsEmpty()) {
    CString size = values[1];
    int nUnit = -1;
    if (!TakeToolUnit(size, nUnit)) {
      return false;
    }
    // A unit written on the size is that tool's own: the other tools keep the header's unit.
    m_nDetectedToolUnit = nUnit >= 0 ? nUnit : m_nDetectedToolUnit;
    if (!ParseToolSize(size, nSize, nUnit >= 0 ? nUnit : m_format.nHeadUnit) || nSize < 0) {
      return false;
    }
    bSized = true;
    bOwnUnit = nUnit >= 0;
  }
  // The order must match the letters F, S, B and H at indices 2 to 5 of the split words. D has an
  // index too, which keeps its value out of the word before it, but it is not read here.
  double* const pDoubles[] = {&params.fF, &params.fS, &params.fB, &params.fH};
  for (int i = 0; i < 4; ++i) {
    if (!values[2 + i].IsEmpty() && !PlainNumber(values[2 + i], *pDoubles[i])) {
      return false;
    }
  }
  if (!values[6].IsEmpty() && !ParseToolSize(values[6], params.nZ, m_format.nHeadUnit)) {
    return false;
  }
  // The tool table is written only after every word read here has parsed, and only when a size is
  // given. A bare "T02" therefore just selects the tool, and feeds or speeds without a C size are
  // checked but not stored.
  if (bSized) {
    DefineTool(nTool, nSize, params);
    MarkOwnUnit(nTool, bOwnUnit);
    m_bPlainToolSized = m_bPlainToolSized || !bOwnUnit;
  }
  SelectTool(nTool);
  return true;
}

bool CExcellonImport::ExecuteComment(const CString& s) {
  CString text = s.Mid(1);
  text.TrimLeft();
  // The "holesize" test below compares with lower-case text. A comment that matches none of the
  // three forms is accepted as plain text.
  text.MakeLower();
  ExcellonStatedFormat stated;
  if (ParseCommentFormat(text, stated)) {
    NoteStatedFormat(stated, false);
    return true;
  }
  if (ExcellonToolComment tool; ParseToolComment(text, tool)) {
    return DefineCommentTool(tool);
  }
  if (text.Left(8) != "holesize") {
    return true;
  }
  const int nEquals = text.Find('=');
  long long nTool = 0;
  // The tool number is the text between "holesize" and the equals sign; WholeCount trims it, so
  // "holesize 3 = 12.5" names tool 3.
  if (nEquals < 0 || !WholeCount(text.Mid(8, nEquals - 8), nTool) || nTool < 1 || nTool > kMaxHoleSizeTool) {
    return false;
  }
  CString size = text.Mid(nEquals + 1);
  // Leading blanks must go first, or the search for the blank that ends the size would stop at
  // once. Words after that blank are ignored.
  size.TrimLeft(" \t");
  const int nBlank = size.FindOneOf(" \t");
  LONG nSize = 0;
  if (!ParseToolSize(nBlank < 0 ? size : size.Left(nBlank), nSize, m_format.nHeadUnit) || nSize <= 0) {
    return false;
  }
  DefineTool(static_cast<int>(nTool), nSize, DrillToolParams{});
  m_bPlainToolSized = true;
  return true;
}

bool CExcellonImport::DefineCommentTool(const ExcellonToolComment& tool) {
  // The probe judges the tool unit from the sizes of tool statements alone.
  if (m_bProbing) {
    return true;
  }
  LONG nSize = 0;
  if (!ToBoard(tool.fSize, static_cast<UINT>(tool.nUnit), nSize) || nSize <= 0) {
    return false;
  }
  DefineTool(tool.nTool, nSize, DrillToolParams{});
  return true;
}

bool CExcellonImport::ExecuteOperatorMessage(const CString& s) {
  const int nComma1 = s.Find(',', 3);
  const CString field1 = CommaField(s, nComma1);
  if (field1.IsEmpty()) {
    return true;
  }
  // Read before SelectTool changes the current tool, because the blind tool takes over the size of
  // the tool it is derived from.
  const LONG nCurrentSize = MessageToolSize(m_nTool);
  if (s.CompareNoCase("M47,Blind,Holes") == 0 && nCurrentSize > 0) {
    SelectTool(m_nTool > INT_MAX - kBlindToolStep ? INT_MAX : m_nTool + kBlindToolStep);
    SetMessageToolSize(m_nTool, nCurrentSize);
    return true;
  }
  long long nTool = 0;
  if (field1[0] == 'T' && WholeCount(field1.Mid(1), nTool) && nTool >= 1 && nTool <= kMaxMessageTool) {
    // The tool is remembered for later messages: after "M47,T3", a message "M47,0.3,mm" sizes tool
    // 3.
    m_nMessageTool = static_cast<int>(nTool);
    return true;
  }
  LONG nSize = 0;
  // The unit is looked for behind the second comma. A bare number without one has no unit factor
  // and is ignored, and text that is no size is accepted as an ordinary message.
  if (m_nMessageTool >= 0 && MessageSize(field1, CommaField(s, s.Find(',', nComma1 + 1)), nSize)) {
    SetMessageToolSize(m_nMessageTool, nSize);
  }
  return true;
}

LONG CExcellonImport::MessageToolSize(int nTool) const {
  return nTool >= 0 && static_cast<size_t>(nTool) < m_messageToolSizes.size() ? m_messageToolSizes[nTool] : 0;
}

void CExcellonImport::SetMessageToolSize(int nTool, LONG nSize) {
  // The limit also bounds the memory, since the table below grows to the highest tool number
  // given.
  if (nTool < 0 || nTool > kMaxTool) {
    return;
  }
  // Taking the larger of the two lengths means the table can grow but not shrink; new entries are
  // 0, which stands for no size.
  m_messageToolSizes.resize(std::max(m_messageToolSizes.size(), static_cast<size_t>(nTool) + 1), 0);
  m_messageToolSizes[static_cast<size_t>(nTool)] = nSize;
}
