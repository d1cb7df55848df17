// Extended parameters and standard apertures of the Gerber reader: the two-letter codes between
// '%' characters and the circle, rectangle, obround, polygon, target and thermal apertures.
#include "GerberImport.h"

#include "reader/Geometry.h"
#include "res/InletResource.h"

#include <corekit/NumberScan.h>
#include <datainput/IImageInput.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Handles one parameter of a Gerber file at a time: ExecuteParameter picks a reader by the two
// leading letters, and the reader stores format, unit, mirror, offset, rotation, polarity or
// repeat settings in members of the importer. An aperture definition instead runs through
// ParseApertureDefinition and ApertureTypeCode to either a stored macro or DefineStandardAperture.
// The latter converts the values to board units, and the Define methods then test the file values
// and send the board values to the image. Plain shapes take one image call; shapes with a
// rectangular hole, polygons, targets and thermals go out as a macro between a Begin and an End
// call.
constexpr int kLowestFileCode = 10;
constexpr int kCodeLimit = 100000;
// The vertex count comes from the file and sizes a vector in DefinePolygon, so it is bounded
// before memory is taken.
constexpr int kMostVertices = 1000;
constexpr int kMostRings = 1000;

// The importer's methods pass these values as plain int, because the enum is local to this source.
// kMacro also stands for every type name that is not a standard one.
enum ApertureType { kMacro = 0, kCircle = 1, kRect = 2, kObround = 3, kPolygon = 4, kTarget = 5, kThermal = 6 };

/// Parameters accepted without effect: job and layer options and the attributes of newer files.
constexpr const char* kIgnoredCodes[] = {"IJ", "IN", "IO", "PF", "KO", "LN", "IC", "TF", "TA", "TO", "TD"};

/// A parameter value: a number as a whole, or the parameter is refused.
bool Value(const CString& text, double& fValue) {
  return CNumberScan::Double(text.GetString(), fValue) == NUMBER_OK;
}

// Reads two characters without a length test, so the piece must hold at least two;
// ExecuteParameter makes sure of that before its first call.
bool IsCode(const CString& piece, const char* code) {
  return piece[0] == code[0] && piece[1] == code[1];
}

}  // namespace

// Returns true when the parameter was applied or may be ignored, and false when it is unknown or
// its reader refuses it.
bool CGerberImport::ExecuteParameter(const CString& piece) {
  // Two code letters and one more character are the least a parameter can have, and they make
  // piece[2] valid in the branches below.
  if (piece.GetLength() < 3) return false;
  for (const char* code : kIgnoredCodes) {
    if (IsCode(piece, code)) return true;
  }
  // Just the plain assignment of A to X and B to Y is accepted, since coordinates would otherwise
  // need their axes exchanged.
  if (IsCode(piece, "AS")) return piece == CString("ASAXBY") + m_cTerminator;
  if (IsCode(piece, "FS")) {
    if (!ReadFormatStatement(piece)) return false;
    // The flag is raised after the whole statement was read, so a refused format does not count as
    // stated.
    m_bFormatStated = true;
    return true;
  }
  if (IsCode(piece, "MO")) {
    m_format.nUnit = piece[2] == 'I' ? 0 : 1;
    m_bUnitStated = true;
    return true;
  }
  if (IsCode(piece, "MI")) return ReadMirror(piece);
  // OF and SF have the same A and B layout and share one parser; for SF the numbers are checked
  // and then dropped.
  if (IsCode(piece, "OF")) return ReadOffset(piece, true);
  if (IsCode(piece, "SF")) return ReadOffset(piece, false);
  if (IsCode(piece, "IP")) return ReadImagePolarity(piece);
  if (IsCode(piece, "IR")) return ReadImageRotation(piece);
  if (IsCode(piece, "AD")) {
    // An AD without a D-code passes when nothing but the terminator follows it, as an empty
    // definition.
    if (piece[2] != 'D') return piece == CString("AD") + m_cTerminator;
    return ReadApertureDefinition(piece);
  }
  if (IsCode(piece, "AM")) return StoreMacro(piece);
  if (IsCode(piece, "LP")) {
    m_bLayerDark = piece[2] == 'D';
    return true;
  }
  if (IsCode(piece, "SR")) return ReadStepAndRepeat(piece);
  return false;
}

// FSLAX24Y24* gives zero mode 0 and absolute coordinates, then takes the text 24 between X and Y:
// two integer digits, four decimals and a digit scale of about 0.0001. One pair of digits serves
// both axes, that of X when it is present.
bool CGerberImport::ReadFormatStatement(const CString& piece) {
  if (piece.GetLength() < 9) return false;
  m_format.nZeroMode = piece[2] == 'T' ? 1 : piece[2] == 'D' ? 2 : 0;
  m_format.bAbs = piece[3] == 'I' ? 0 : 1;
  const int nX = piece.Find('X', 4);
  const int nY = piece.Find('Y', 4);
  const int nEnd = piece.Find(m_cTerminator, 4);
  CString digits;
  if (nX < 0) {
    // With neither axis given, the digit counts and scale from before stay in force.
    if (nY < 0) return true;
    // A missing terminator is -1 and so fails this test too, which keeps the length passed to Mid
    // from going negative.
    if (nEnd < nY) return false;
    digits = piece.Mid(nY + 1, nEnd - nY - 1);
  } else if (nY > nX) {
    digits = piece.Mid(nX + 1, nY - nX - 1);
  } else {
    if (nEnd < nX) return false;
    digits = piece.Mid(nX + 1, nEnd - nX - 1);
  }
  digits.Trim();
  if (digits.IsEmpty()) return false;
  // The first and last characters are the two counts, so a single digit such as 3 is used for
  // both.
  const char cFirst = digits[0];
  const char cLast = digits[digits.GetLength() - 1];
  if (cFirst < '0' || cFirst > '9' || cLast < '0' || cLast > '9') return false;
  m_format.nIntegar = cFirst - '0';
  m_format.nDecimal = cLast - '0';
  // The decimal scale applies to zero mode 0 only; the other modes get a neutral factor of 1.
  m_fDigitScale = m_format.nZeroMode == 0 ? std::pow(0.1, m_format.nDecimal) : 1.0;
  return true;
}

// MIA1B0* raises the A flag, then finds B at index 4 followed by 0 and leaves the B flag as it
// was. At least one axis letter must be there.
bool CGerberImport::ReadMirror(const CString& piece) {
  const bool bA = piece[2] == 'A';
  if (bA && piece[3] == '1') m_bMirrorA = true;
  const int nB = piece.Find('B', bA ? 4 : 1);
  if (nB >= 0 && nB + 1 < piece.GetLength() && piece[nB + 1] == '1') m_bMirrorB = true;
  return bA || nB >= 0;
}

// Both axes are parsed into locals first, so a bad B value does not leave a new A offset behind.
// An axis that is not named keeps its former offset. OFA1.5B-0.5* yields 1.5 from the text between
// A and B, and -0.5 from the text between B and the terminator.
bool CGerberImport::ReadOffset(const CString& piece, bool bApply) {
  const int nEnd = piece.ReverseFind(m_cTerminator);
  const int nB = piece.Find('B', 2);
  const bool bA = piece[2] == 'A';
  if (!bA && nB < 0) return false;
  LONG nOffsetA = m_nOffsetA;
  LONG nOffsetB = m_nOffsetB;
  if (bA) {
    const int nAEnd = nB >= 0 ? nB : nEnd;
    double fOffset = 0.0;
    // With neither a B nor a terminator the end is -1, and the test against 3 refuses it before
    // Mid is called.
    if (nAEnd < 3 || !Value(piece.Mid(3, nAEnd - 3), fOffset) || !ToBoardChecked(fOffset, nOffsetA)) return false;
  }
  if (nB >= 0) {
    // Unlike A, a B value may also run to the end of a piece that has no terminator.
    const int nBEnd = nEnd > nB ? nEnd : piece.GetLength();
    double fOffset = 0.0;
    if (!Value(piece.Mid(nB + 1, nBEnd - nB - 1), fOffset) || !ToBoardChecked(fOffset, nOffsetB)) return false;
  }
  if (bApply) {
    m_nOffsetA = nOffsetA;
    m_nOffsetB = nOffsetB;
  }
  return true;
}

// The whole word is compared, and the polarity changes only when the word is one of the two known
// ones.
bool CGerberImport::ReadImagePolarity(const CString& piece) {
  const int nEnd = piece.ReverseFind(m_cTerminator);
  if (nEnd < 2) return false;
  const CString polarity = piece.Mid(2, nEnd - 2);
  if (polarity != "NEG" && polarity != "POS") return false;
  m_bNegativeImage = polarity == "NEG";
  return true;
}

// The angle is compared as text with three quarter turns; other text, such as 0, is accepted and
// leaves m_nRotation as it was.
bool CGerberImport::ReadImageRotation(const CString& piece) {
  const int nEnd = piece.ReverseFind(m_cTerminator);
  if (nEnd < 2) return false;
  const CString angle = piece.Mid(2, nEnd - 2);
  if (angle == "90") m_nRotation = 90;
  if (angle == "180") m_nRotation = 180;
  if (angle == "270") m_nRotation = 270;
  return true;
}

bool CGerberImport::ReadStepAndRepeat(const CString& piece) {
  // Counts and steps are reset before anything is parsed, so an SR with no values ends a repeat by
  // going back to a single copy.
  m_nRepeatCountX = m_nRepeatCountY = 1;
  m_nRepeatStepX = m_nRepeatStepY = 0;
  const int nEnd = piece.ReverseFind(m_cTerminator);
  if (nEnd <= 2) return true;
  int nWordEnd = nEnd;
  // Scanning from the back lets each letter take the text up to the letter after it. SRX2Y3I5J4*
  // is read as J 4, I 5, Y 3, X 2, with nWordEnd moving left each time.
  for (int i = nEnd - 1; i >= 2; --i) {
    const char c = piece[i];
    if (c != 'X' && c != 'Y' && c != 'I' && c != 'J') continue;
    double fValue = 0.0;
    if (!Value(piece.Mid(i + 1, nWordEnd - i - 1), fValue)) return false;
    nWordEnd = i;
    if (c == 'X' || c == 'Y') {
      (c == 'X' ? m_nRepeatCountX : m_nRepeatCountY) = fValue < 1.0 ? 1 : TruncTo<LONG>(fValue);
      continue;
    }
    LONG nStep = 0;
    if (!ToBoardChecked(fValue, nStep)) return false;
    if (fValue == 0.0) (c == 'I' ? m_nRepeatCountX : m_nRepeatCountY) = 1;
    (c == 'I' ? m_nRepeatStepX : m_nRepeatStepY) = nStep;
  }
  return true;
}

// Mid(3) drops the letters ADD, so the parser starts at the D-code digits. Standard type names are
// tried first, and only other names are looked up as macros; a name that FindMacro does not know
// refuses the definition.
bool CGerberImport::ReadApertureDefinition(const CString& piece) {
  ApertureDefinition definition;
  if (!ParseApertureDefinition(piece.Mid(3), definition)) return false;
  const int nType = ApertureTypeCode(definition.sType);
  if (nType != kMacro) return DefineStandardAperture(nType, definition.nDCode, definition.params);
  CString body;
  if (!FindMacro(definition.sType, body)) return false;
  return InstantiateMacro(body, definition.nDCode, definition.sType, definition.params);
}

// 10C,0.5X0.2* splits into D-code 10, type C and the values 0.5 and 0.2.
bool CGerberImport::ParseApertureDefinition(const CString& text, ApertureDefinition& definition) const {
  const int nDigits = static_cast<int>(std::strspn(text.GetString(), "0123456789"));
  // Six digits leave room for a leading zero and keep the number small; the range passed to the
  // scan then runs from 10 to 99999.
  if (nDigits == 0 || nDigits > 6) return false;
  if (CNumberScan::Int(text.Left(nDigits).GetString(), definition.nDCode, kLowestFileCode, kCodeLimit - 1) != NUMBER_OK)
    return false;
  CString rest = text.Mid(nDigits);
  const int nComma = rest.Find(',');
  // Cleared before the early return, so a definition without a comma has no values. A macro may be
  // defined that way, whereas DefineStandardAperture refuses an empty list.
  definition.params.clear();
  if (nComma < 0) {
    const int nEnd = rest.Find(m_cTerminator);
    definition.sType = nEnd >= 0 ? rest.Left(nEnd) : rest;
    return true;
  }
  definition.sType = rest.Left(nComma);
  CString values = rest.Mid(nComma + 1);
  // The last terminator is turned into an X, or an X is added, so that every value ends in X and
  // the loop needs no special case for the last one.
  const int nLast = values.ReverseFind(m_cTerminator);
  if (nLast >= 0)
    values.SetAt(nLast, 'X');
  else
    values += 'X';
  for (int nStart = 0, nX = values.Find('X'); nX >= 0; nStart = nX + 1, nX = values.Find('X', nStart)) {
    double fValue = 0.0;
    const CString field = values.Mid(nStart, nX - nStart);
    // 0.5X* becomes 0.5XX: the second field is empty and its X is the last character, so parsing
    // stops with one value. An empty field further left still goes to Value.
    const bool bTrailing = field.IsEmpty() && nX == values.GetLength() - 1;
    if (bTrailing) break;  // lenient on purpose: writers leave an X after the last value
    if (!Value(field, fValue)) return false;
    definition.params.push_back(fValue);
  }
  return true;
}

// Names are compared whole, so a macro whose name merely begins with C is not taken for a circle.
int CGerberImport::ApertureTypeCode(const CString& type) {
  if (type == "C") return kCircle;
  if (type == "R") return kRect;
  if (type == "O") return kObround;
  if (type == "P") return kPolygon;
  if (type == "TARGET") return kTarget;
  if (type == "THERM") return kThermal;
  return kMacro;
}

// params and sizes run in parallel: entry i is the same value in file units and in board units.
// Every entry is converted, even a vertex count or an angle, and one that does not fit refuses the
// aperture; the Define methods read such entries from params.
bool CGerberImport::DefineStandardAperture(int nTypeCode, int nFileDCode, const std::vector<double>& params) {
  if (params.empty()) return false;
  const int nCode = ImageCodeFor(nFileDCode);
  if (nCode < 0) return false;
  std::vector<LONG> sizes(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    if (!ToBoardChecked(params[i], sizes[i])) return false;
  }
  bool bDefined = false;
  switch (nTypeCode) {
    case kCircle: bDefined = DefineCircle(nCode, params, sizes); break;
    case kRect:
    case kObround: bDefined = DefineRectOrObround(nTypeCode == kObround, nCode, params, sizes); break;
    case kPolygon: bDefined = DefinePolygon(nCode, params, sizes); break;
    case kTarget: bDefined = DefineTarget(nCode, params, sizes); break;
    case kThermal: bDefined = DefineThermal(nCode, params, sizes); break;
    default: break;
  }
  // The file's D-code is tied to the image code only after the shape was accepted, so a refused
  // definition sets up no mapping.
  if (bDefined) MapAperture(nFileDCode, nCode);
  return bDefined;
}

// One value is a disc, two add a round hole, and more add a rectangular hole of p[1] by p[2].
bool CGerberImport::DefineCircle(int nCode, const std::vector<double>& p, const std::vector<LONG>& s) {
  const size_t k = p.size();
  if (p[0] < 0) return false;
  if (k == 1) return m_pImage->ApertureDefine_Circle(s[0], nCode), true;
  // A hole as large as the disc or larger is refused, since nothing would remain of the ring.
  if (p[0] <= p[1] || (k > 2 && p[0] <= p[2])) return false;
  // A negative hole size means no hole here, and the plain disc is defined.
  if (p[1] < 0 || (k > 2 && p[2] < 0)) return m_pImage->ApertureDefine_Circle(s[0], nCode), true;
  if (k == 2) return m_pImage->ApertureDefine_Donut(s[0], s[1], nCode), true;
  BeginStandardMacro("Circle_D%d", nCode);
  m_pImage->MacroApertureDefine_Circle(0, 0, s[0], 1);
  // Exposure 0 clears what the circle before it has drawn, so the hole must follow the body.
  m_pImage->MacroApertureDefine_Rect(0, 0, s[1], s[2], 0);
  m_pImage->MacroApertureDefine_End();
  return true;
}

// The first two values are width and height. A third alone is the diameter of a round hole, and
// with a fourth the two give the sides of a rectangular hole.
bool CGerberImport::DefineRectOrObround(bool bObround, int nCode, const std::vector<double>& p,
                                        const std::vector<LONG>& s) {
  const size_t k = p.size();
  if (k < 2 || p[0] < 0 || p[1] < 0) return false;
  // Shared by the case without a hole and the case where a negative hole size stands for none.
  auto definePlain = [&] {
    if (bObround)
      m_pImage->ApertureDefine_Oblong(s[0], s[1], nCode);
    else
      m_pImage->ApertureDefine_Rect(s[0], s[1], nCode);
    return true;
  };
  if (k == 2) return definePlain();
  if (p[0] <= p[2] || (k > 3 && p[1] <= p[3])) return false;
  if (p[2] < 0 || (k > 3 && p[3] < 0)) return definePlain();
  bObround ? BeginStandardMacro("Oblong_D%d", nCode) : BeginStandardMacro("Rect_D%d", nCode);
  if (bObround)
    SendObroundBody(p[0], p[1], s[0], s[1]);
  else
    m_pImage->MacroApertureDefine_Rect(0, 0, s[0], s[1], 1);
  if (k > 3)
    m_pImage->MacroApertureDefine_Rect(0, 0, s[2], s[3], 0);
  else
    m_pImage->MacroApertureDefine_Circle(0, 0, s[2], 0);
  m_pImage->MacroApertureDefine_End();
  return true;
}

// Builds the shape from a middle rectangle and a disc at each end of the longer axis. For 2 by 1
// the rectangle is 1 by 1 and the discs of diameter 1 sit at -0.5 and 0.5, so the ends reach 1
// from the centre. Equal sides take the second branch with a rectangle of width 0.
void CGerberImport::SendObroundBody(double fWidth, double fHeight, LONG nWidth, LONG nHeight) {
  if (fWidth < fHeight) {
    // The unchecked conversion is enough: both sides are non-negative and already converted, and
    // their difference is no larger than the longer one.
    const LONG nHalf = ToBoard((fHeight - fWidth) / 2);
    m_pImage->MacroApertureDefine_Rect(0, 0, nWidth, ToBoard(fHeight - fWidth), 1);
    m_pImage->MacroApertureDefine_Circle(0, nHalf, nWidth, 1);
    m_pImage->MacroApertureDefine_Circle(0, -nHalf, nWidth, 1);
    return;
  }
  const LONG nHalf = ToBoard((fWidth - fHeight) / 2);
  m_pImage->MacroApertureDefine_Rect(0, 0, ToBoard(fWidth - fHeight), nHeight, 1);
  m_pImage->MacroApertureDefine_Circle(nHalf, 0, nHeight, 1);
  m_pImage->MacroApertureDefine_Circle(-nHalf, 0, nHeight, 1);
}

bool CGerberImport::DefinePolygon(int nCode, const std::vector<double>& p, const std::vector<LONG>& s) {
  const size_t k = p.size();
  if (k < 2) return false;
  const LONG nVertices = TruncTo<LONG>(p[1]);
  // Tested before the vector is made, because a negative or huge count would otherwise reach its
  // constructor.
  if (nVertices < 3 || nVertices > kMostVertices || p[0] < 0) return false;
  if ((k > 3 && p[0] <= p[3]) || (k > 4 && p[0] <= p[4])) return false;
  std::vector<POINT> vertices(static_cast<size_t>(nVertices));
  // A polygon written without its rotation starts at 0 degrees, as the format allows.
  const LONG nStartAngle = k > 2 ? TruncTo<LONG>(p[2]) % 360 : 0;
  RegularPolygonPoints(nVertices, POINT{0, 0}, s[0], nStartAngle, vertices.data());
  BeginStandardMacro("Square_D%d", nCode);
  m_pImage->MacroApertureDefine_Poly(vertices.data(), nVertices, 1);
  if (k > 4)
    m_pImage->MacroApertureDefine_Rect(0, 0, s[3], s[4], 0);
  else if (k == 4)
    m_pImage->MacroApertureDefine_Circle(0, 0, s[3], 0);
  m_pImage->MacroApertureDefine_End();
  return true;
}

// The file order is outer size, ring thickness, gap, cross thickness, cross length and rotation.
// The first five must not be negative; the rotation may be.
bool CGerberImport::DefineTarget(int nCode, const std::vector<double>& p, const std::vector<LONG>& s) {
  if (p.size() < 6) return false;
  for (size_t i = 0; i < 5; ++i) {
    if (p[i] < 0) return false;
  }
  // Counts how many rings with their gaps fit into the radius. An outer size of 10 with thickness
  // 1 and gap 1 gives (5 + 1) / 2 = 3 rings.
  const double fRings = (p[0] / 2 + p[2]) / (p[2] + p[1]);
  // Written as a negation so that NaN, from all three sizes being 0, is refused as well as
  // infinity. The cast below then stays within 0 to 1000.
  if (!(fRings >= 0.0 && fRings < kMostRings + 1.0)) return false;
  BeginStandardMacro("Moire_D%d", nCode);
  // The image call wants cross length before cross thickness, hence s[4] ahead of s[3].
  m_pImage->MacroApertureDefine_Moire(0, 0, s[0], s[1], s[2], static_cast<int>(fRings), s[4], s[3], p[5], 1);
  m_pImage->MacroApertureDefine_End();
  return true;
}

bool CGerberImport::DefineThermal(int nCode, const std::vector<double>& p, const std::vector<LONG>& s) {
  const size_t k = p.size();
  // As every other standard aperture, a thermal of a negative size is refused.
  for (size_t i = 0; i < std::min<size_t>(k, 3); ++i) {
    if (p[i] < 0) return false;
  }
  const LONG nOuter = s[0];
  // Missing values are derived from the outer size: 800 board units give an inner size of 600 and
  // a gap of 100.
  const LONG nInner = k > 1 ? s[1] : TruncTo<LONG>(nOuter * 0.75);
  const LONG nGap = k > 2 ? s[2] : TruncTo<LONG>(nOuter * 0.125);
  const double fRotation = k > 3 ? p[3] : 45.0;
  BeginStandardMacro("Thermal_D%d", nCode);
  m_pImage->MacroApertureDefine_Thermal(0, 0, nOuter, nInner, nGap, fRotation, 1);
  m_pImage->MacroApertureDefine_End();
  return true;
}

// Names the macro after the image's code, not the file's D-code, so code 12 gives Circle_D12. The
// caller must add its shapes and then end the macro.
void CGerberImport::BeginStandardMacro(vx::FormatString<int> nameFormat, int nCode) {
  CString name;
  name.Format(nameFormat, nCode);
  m_pImage->MacroApertureDefine_Begin(name, nCode);
}
