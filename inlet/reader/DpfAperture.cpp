// The DPF aperture statement: its syntax, the D-codes of the image, and every shape as a
// standard aperture or a macro of primitives, with COMPLEX outlines and BLOCK contents.
#include "DpfImport.h"

#include "Geometry.h"
#include "res/InletResource.h"
#include "reader/ImageCodes.h"

#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <datainput/IImageInput.h>
#include <common/BoardUnits.h>

#include <algorithm>
#include <cmath>

namespace {

// Height of a TEXT aperture that gives none; the width follows from the height by the ratio below.
constexpr double kTextHeightMil = 100.0;
constexpr double kTextWidthRatio = 0.8421;
// Default of the first pattern value; the second defaults to half of it.
constexpr double kPatternMil = 10.0;
// 22.5 degrees in radians, half the angle between two neighbouring corners of an octagon.
constexpr double kOctagonHalfStep = 0.3926990816875;

struct Keyword {
  const char* pszName;
  int nMinimum;
};

// The index of a match selects the entry of kShapeKinds, so both arrays must keep the same order.
// MatchKeyword takes the first entry Abbreviates accepts, so the minimum lengths and the order
// together settle words that fit several shapes.
constexpr Keyword kShapes[] = {{"CIRCLE", 1},  {"RECTANGLE", 1}, {"SQUARE", 1},  {"DONUT", 1},
                               {"BOX", 2},     {"OCTAGON", 1},   {"THERMAL", 3}, {"TEXT", 1},
                               {"COMPLEX", 3}, {"CONTOUR", 2},   {"BLOCK", 1}};
constexpr int kShapeKinds[] = {DpfDefinition::kCircle,  DpfDefinition::kRectangle, DpfDefinition::kSquare,
                               DpfDefinition::kDonut,   DpfDefinition::kBox,       DpfDefinition::kOctagon,
                               DpfDefinition::kThermal, DpfDefinition::kText,      DpfDefinition::kComplex,
                               DpfDefinition::kContour, DpfDefinition::kBlock};
// The position of an entry is its case number in ReadAttributes; inserting one shifts the cases.
constexpr Keyword kAttributes[] = {{"MIRROR", 1}, {"ROTATION", 1}, {"NAME", 4},   {"ATTRIBUTES", 1},
                                   {"SCALE", 1},  {"REVERSE", 2},  {"PATTERN", 1}};
// In the order of the Corner enum below, as the matched index is stored as nStyle and compared
// with those values.
constexpr Keyword kCorners[] = {{"ROUNDED", 1}, {"STRAIGHT", 1}, {"ANTIQUE", 1}, {"CUT", 1}};
enum Corner { kRounded, kStraight, kAntique, kCut };
// In the order of the form list ReadShape passes for a thermal. Donuts use a shorter list of their
// own, where 1 is SS and 2 is SR, so these names don't fit their nStyle.
enum ThermalForm { kFormRR, kFormRS, kFormSS, kFormSR };

template <size_t N>
int MatchKeyword(const CString& word, const Keyword (&keywords)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (CDpfImport::Abbreviates(word, keywords[i].pszName, keywords[i].nMinimum)) return static_cast<int>(i);
  }
  return -1;
}

// Unlike MatchKeyword this wants the whole word, and the position in the caller's list is the
// result, so the order of that list gives the stored number its meaning.
int FormIndex(const CString& word, std::initializer_list<const char*> forms) {
  int n = 0;
  for (const char* pszForm : forms) {
    if (word == pszForm) return n;
    ++n;
  }
  return -1;
}

// A scale of exactly 1 returns the value untouched, without a trip through floating point.
LONG Scaled(LONG nValue, double fScale) {
  return fScale == 1.0 ? nValue : TruncTo<LONG>(nValue * fScale);
}

POINT Turned(POINT pt, double fRotation) {
  if (fRotation != 0.0) RotatePointDeg(pt, fRotation);
  return pt;
}

}  // namespace

// Parses the whole statement before Define changes tables, image or state, so a syntax error
// leaves no half-made aperture behind. The surface count is reset only when both steps succeed.
bool CDpfImport::ApertureStatement() {
  DpfDefinition definition;
  if (!ReadDefinition(definition)) return false;
  if (!Define(definition, m_tables, DpfTransform(), m_state)) return false;
  m_state.nSurfaces = 0;
  return true;
}

// Reads "number" or "number=shape,...". Without '=' the kind stays as the caller's fresh
// definition has it, and Define treats a kSelect definition as the choice of an existing D-code.
bool CDpfImport::ReadDefinition(DpfDefinition& definition) {
  SkipBlanks();
  if (!WholeNumber(definition.nDCode) || definition.nDCode > kHighestDCode) return false;
  SkipBlanks();
  if (Peek() != '=') return true;
  Advance();
  SkipBlanks();
  if (!AtLetter()) return false;
  const CString shape = Word();
  const int nShape = MatchKeyword(shape, kShapes);
  if (nShape < 0) {
    ReportKeyword(shape);
    return false;
  }
  definition.nKind = kShapeKinds[nShape];
  // Some shapes end in an optional word that may already be the first attribute. ReadShape can't
  // put it back, so it hands the word over here and ReadAttributes starts with it.
  CString pending;
  return ReadShape(definition, pending) && ReadAttributes(definition.attributes, pending);
}

// Reads the part of the statement that depends on the kind, leaving the measures in d.sizes in an
// order the drawing methods index directly. Signs and proportions aren't checked here;
// ShapeAperture does that before it defines anything.
bool CDpfImport::ReadShape(DpfDefinition& d, CString& pending) {
  // Takes one ",length" and appends it. Chained with && the calls run from left to right, so the
  // sizes land in statement order and the first missing one ends the parse.
  auto size = [this, &d]() {
    LONG nValue = 0;
    if (!Take(',')) return false;
    SkipBlanks();
    if (!AtNumber() || !Length(nValue)) return false;
    d.sizes.push_back(nValue);
    return true;
  };
  switch (d.nKind) {
    case DpfDefinition::kCircle:
    case DpfDefinition::kSquare:
    case DpfDefinition::kOctagon: return size();
    case DpfDefinition::kRectangle: return size() && size();
    case DpfDefinition::kDonut: {
      if (!size() || !size()) return false;
      if (!Take(',')) return true;
      SkipBlanks();
      if (!AtLetter()) return false;
      const CString word = Word();
      d.nStyle = FormIndex(word, {"RR", "SS", "SR"});
      // Not a form, so the donut is round and the word goes on as an attribute: in
      // "DONUT,60,30,ROTATION=45" the word ROTATION ends up in pending.
      if (d.nStyle < 0) {
        d.nStyle = 0;
        pending = word;
      }
      return true;
    }
    case DpfDefinition::kBox: {
      if (!size() || !size() || !Take(',')) return false;
      SkipBlanks();
      d.nStyle = MatchKeyword(Word(), kCorners);
      LONG nFirst = 0, nSecond = 0;
      if (d.nStyle < 0 || !Take('=')) return false;
      SkipBlanks();
      if (!AtNumber() || !Length(nFirst)) return false;
      // One corner value serves both directions unless a second follows after ':'.
      nSecond = nFirst;
      if (Take(':')) {
        SkipBlanks();
        if (!AtNumber() || !Length(nSecond)) return false;
      }
      // The statement gives corner measures from the corner, but the sizes hold them doubled, so
      // they compare directly with width and height: a corner of 5 is stored as 10. SatAdd keeps a
      // huge value from overflowing.
      d.sizes.push_back(SatAdd(nFirst, nFirst));
      d.sizes.push_back(SatAdd(nSecond, nSecond));
      return true;
    }
    case DpfDefinition::kThermal: {
      int nSpokes = 0;
      if (!size() || !size() || !size() || !Take(',')) return false;
      SkipBlanks();
      if (!WholeNumber(nSpokes) || !Take(',')) return false;
      SkipBlanks();
      if (!PlainNumber(d.fAngle) || !Take(',')) return false;
      // The fraction of the angle is dropped toward zero: 45.7 becomes 45.
      d.fAngle = std::trunc(d.fAngle);
      SkipBlanks();
      d.nStyle = FormIndex(Word(), {"RR", "RS", "SS", "SR"});
      return d.nStyle >= 0;
    }
    case DpfDefinition::kText: {
      if (!Take(',') || !Take('(') || !Take('"') || !TextUpTo(')', d.sText)) return false;
      Advance();
      // The text was read up to ')', so its closing quote is the last one found; earlier quotes
      // stay part of the text.
      const int nQuote = d.sText.ReverseFind('"');
      if (nQuote >= 0) d.sText = d.sText.Left(nQuote);
      LONG nHeight = m_pImage->FormatValue(kTextHeightMil, kUnitMil);
      LONG nWidth = TruncTo<LONG>(nHeight * kTextWidthRatio);
      if (Take(',')) {
        SkipBlanks();
        if (AtNumber()) {
          if (!Length(nHeight)) return false;
          // A given height sets the width anew by the ratio, so 200 leads to about 168, unless ':'
          // brings a width of its own.
          nWidth = TruncTo<LONG>(nHeight * kTextWidthRatio);
          if (Take(':')) {
            SkipBlanks();
            if (!AtNumber() || !Length(nWidth)) return false;
          }
        } else if (AtLetter()) {
          pending = Word();
        } else {
          return false;
        }
      }
      d.sizes = {nWidth, nHeight};
      return true;
    }
    case DpfDefinition::kContour: {
      LONG nStroke = 0;
      if (Take(',')) {
        SkipBlanks();
        if (!AtLetter()) return false;
        const CString word = Word();
        if (word == "ST" || word == "STROKE") {
          if (!Take('=')) return false;
          SkipBlanks();
          if (!AtNumber() || !Length(nStroke)) return false;
        } else {
          pending = word;
        }
      }
      d.sizes = {nStroke};
      return true;
    }
    case DpfDefinition::kComplex:
    case DpfDefinition::kBlock: {
      if (!Take(',')) return false;
      SkipBlanks();
      // 'A' and a number refer to an aperture defined earlier; only the number is kept, and the
      // content is looked up when the shape is made. Otherwise the content follows in parentheses.
      if (Peek() == 'A' || Peek() == 'a') {
        Advance();
        SkipBlanks();
        return WholeNumber(d.nReference);
      }
      if (!Take('(')) return false;
      // Content can hold definitions with content of their own, so the parse is recursive and this
      // counter bounds its depth. Both ways out lower it again; a missed decrement would make
      // later statements look nested.
      if (++m_nNesting > kMostNesting) {
        --m_nNesting;
        CString message, skipped;
        message.Format(InletString(IDS_DPF_NESTING), m_nRow);
        Report(message);
        TextUpTo(')', skipped);
        return false;
      }
      // Shared, because the same content is also kept in the table of complexes or blocks, where
      // later references find it.
      auto pContent = std::make_shared<DpfContent>();
      const bool bRead = ReadContent(*pContent, d.nKind == DpfDefinition::kComplex);
      --m_nNesting;
      d.pContent = std::move(pContent);
      return bRead;
    }
    default: return false;
  }
}

// Each pass handles one attribute: the pending word first, then one after every comma. The loop
// step empties the name, which makes the next pass read a new one; no further comma ends the list
// with success. REVERSE returns at once, without looking for a comma.
bool CDpfImport::ReadAttributes(DpfAttributes& a, CString pending) {
  for (CString name = pending;; name.Empty()) {
    if (name.IsEmpty()) {
      if (!Take(',')) return true;
      SkipBlanks();
      if (!AtLetter()) return false;
      name = Word();
    }
    CString text;
    switch (MatchKeyword(name, kAttributes)) {
      case 0: {
        if (!Take('=')) return false;
        SkipBlanks();
        const CString axes = Word();
        if (axes != "X" && axes != "Y" && axes != "XY") return false;
        a.bMirrorX = axes.Find('X') >= 0;
        a.bMirrorY = axes.Find('Y') >= 0;
        break;
      }
      case 1:
        if (!Take('=')) return false;
        SkipBlanks();
        if (!PlainNumber(a.fRotation)) return false;
        break;
      case 2:
        // The word must be NAME in full, whatever Abbreviates accepted.
        if (name != "NAME" || !Take('=') || !Take('"') || !TextUpTo('"', a.sName)) return false;
        Advance();
        break;
      case 3:
        // The text is read to move past it and then dropped.
        if (!Take('=') || !Take('(') || !TextUpTo(')', text)) return false;
        Advance();
        break;
      case 4:
        if (!Take('=')) return false;
        SkipBlanks();
        if (!PlainNumber(a.fScale)) return false;
        break;
      case 5: a.bReverse = true; return true;
      case 6: {
        if (!Take('=')) return false;
        SkipBlanks();
        const CString kind = Word();
        // The + 1 turns "not found" into 0 and numbers the forms V to LR from 1 to 6. "C" isn't in
        // the list and gets 7 or 8 from its degrees; whatever is still 0 after that is refused.
        a.nPattern = FormIndex(kind, {"V", "H", "VH", "L", "R", "LR"}) + 1;
        if (kind == "C") {
          int nDegrees = 0;
          SkipBlanks();
          if (!WholeNumber(nDegrees) || (nDegrees != 45 && nDegrees != 90)) return false;
          a.nPattern = nDegrees == 45 ? 7 : 8;
        }
        if (a.nPattern <= 0) return false;
        a.nPatternA = m_pImage->FormatValue(kPatternMil, kUnitMil);
        a.nPatternB = m_pImage->FormatValue(kPatternMil / 2.0, kUnitMil);
        // The values are optional from the back: one ':' replaces the first and leaves the second
        // at its default of 5 mil, none keeps both.
        for (LONG* pValue : {&a.nPatternA, &a.nPatternB}) {
          if (!Take(':')) break;
          SkipBlanks();
          if (!AtNumber() || !Length(*pValue)) return false;
        }
        break;
      }
      default: ReportKeyword(name); return false;
    }
  }
}

// Returns the D-code itself, raised to the first image code, when it is free, otherwise one past
// the end of m_usedCodes: with the table at 51 entries and code 50 taken, the result is 51.
// Nothing is reserved here, so the caller must call MarkUsed before it asks again.
int CDpfImport::AllocateCode(int nDCode) const {
  const int nRaised = std::max(nDCode, kFirstImageCode);
  const bool bUsed = static_cast<size_t>(nRaised) < m_usedCodes.size() && m_usedCodes[static_cast<size_t>(nRaised)];
  return bUsed ? std::max(static_cast<int>(m_usedCodes.size()), kFirstImageCode) : nRaised;
}

// Grows the table just far enough, so its size stays above every code marked here. AllocateCode
// counts on that to find a free one.
void CDpfImport::MarkUsed(int nCode) {
  if (static_cast<size_t>(nCode) >= m_usedCodes.size()) m_usedCodes.resize(static_cast<size_t>(nCode) + 1);
  m_usedCodes[static_cast<size_t>(nCode)] = 1;
}

// Either selects a D-code or defines one, and in both cases leaves the state on the resulting
// image code with its reverse and contour flags. False means that no image code was left.
bool CDpfImport::Define(const DpfDefinition& d, DpfTables& tables, const DpfTransform& group, DpfDrawState& state) {
  if (d.nKind == DpfDefinition::kSelect) {
    auto found = tables.codes.find(d.nDCode);
    // Selecting an unknown D-code defines a small substitute circle and reports it. As the code is
    // then in the table, a second selection finds it and reports nothing.
    if (found == tables.codes.end()) {
      const int nCode = AllocateCode(d.nDCode);
      if (nCode > kHighestImageCode) return false;
      tables.codes[d.nDCode] = nCode;
      m_pImage->ApertureDefine_Circle(m_pImage->FormatValue(kSubstituteMil, kUnitMil), nCode);
      MarkUsed(nCode);
      CString message;
      message.Format(InletString(IDS_DCODE_UNDEFINED), d.nDCode);
      Report(message);
      found = tables.codes.find(d.nDCode);
    }
    state.nDCode = found->second;
    state.bReverse = m_reverseCodes[found->second];
    state.bContour = tables.contours[found->second];
    return true;
  }
  const int nCode = AllocateCode(d.nDCode);
  if (nCode > kHighestImageCode) return false;
  // A D-code defined again gets a new image code, since its old one is marked as used. The table
  // now leads to the new code, while the old code keeps the shape it had.
  tables.codes[d.nDCode] = nCode;
  MarkUsed(nCode);
  m_reverseCodes[nCode] = d.attributes.bReverse;
  const DpfAttributes& a = d.attributes;
  ShapeAperture(d, nCode, tables, group.Compose(a.bMirrorX, a.bMirrorY, a.fScale, a.fRotation));
  state.nDCode = nCode;
  state.bReverse = a.bReverse;
  state.bContour = d.nKind == DpfDefinition::kContour;
  return true;
}

// The image code in the name keeps macros of the same shape apart. Primitives sent from here on
// belong to this macro until EndMacro, so a begun macro has to be ended before the next starts.
void CDpfImport::BeginMacro(vx::FormatString<int> format, int nCode) {
  CString name;
  name.Format(format, nCode);
  m_pImage->MacroApertureDefine_Begin(name.GetString(), nCode);
}

void CDpfImport::EndMacro() {
  m_pImage->MacroApertureDefine_End();
}

// Uses a standard aperture where one describes the shape exactly and builds a macro of primitives
// centred on 0,0 where rotation or form rules that out. Impossible sizes return before anything is
// begun, so no macro is left open.
void CDpfImport::ShapeAperture(const DpfDefinition& d, int nCode, DpfTables& tables, const DpfTransform& t) {
  const std::vector<LONG>& s = d.sizes;
  const double fScale = t.fScale;
  const double fRotation = t.fRotation;
  switch (d.nKind) {
    case DpfDefinition::kCircle:
      if (s[0] >= 0) m_pImage->ApertureDefine_Circle(Scaled(s[0], fScale), nCode);
      return;
    case DpfDefinition::kRectangle:
    case DpfDefinition::kSquare: {
      // A square carries a single size, which then serves as its height too.
      const LONG nHeight = s.size() > 1 ? s[1] : s[0];
      if (s[0] <= 0 || nHeight <= 0) return;
      if (fRotation == 0.0) {
        m_pImage->ApertureDefine_Rect(Scaled(s[0], fScale), Scaled(nHeight, fScale), nCode);
        return;
      }
      BeginMacro("Rect_D%d", nCode);
      RectPrimitive(POINT{0, 0}, Scaled(s[0], fScale), Scaled(nHeight, fScale), fRotation, 1);
      return EndMacro();
    }
    case DpfDefinition::kDonut: {
      if (s[1] < 0 || s[0] <= s[1]) return;
      const LONG nOuter = Scaled(s[0], fScale), nInner = Scaled(s[1], fScale);
      // Tested after scaling, as a small hole can shrink to 0: a round donut without a hole is a
      // circle, and the square forms below become a plain rectangle if not rotated.
      if (d.nStyle == 0 && nInner == 0) {
        m_pImage->ApertureDefine_Circle(nOuter, nCode);
      } else if (d.nStyle == 0) {
        m_pImage->ApertureDefine_Donut(nOuter, nInner, nCode);
      } else if (nInner == 0 && fRotation == 0.0) {
        m_pImage->ApertureDefine_Rect(nOuter, nOuter, nCode);
      } else {
        nInner == 0 ? BeginMacro("Rect_D%d", nCode) : BeginMacro("Donut_D%d", nCode);
        ShapePrimitives(d, POINT{0, 0}, t, 1, 0);
        EndMacro();
      }
      return;
    }
    case DpfDefinition::kBox: {
      const LONG nWidth = s[0], nHeight = s[1], nCorner = s[2];
      // Corner sizes are stored doubled, so they may reach the full width or height but not exceed
      // it.
      if (nCorner < 0 || s[3] < 0 || nWidth < nCorner || nHeight < s[3]) return;
      // Corners as large as the shorter side make a full round end: 100 by 60 with a corner of 30
      // is stored as 60, equal to the height, so the box is an oblong.
      if (fRotation == 0.0 && d.nStyle == kRounded && nCorner == std::min(nWidth, nHeight)) {
        m_pImage->ApertureDefine_Oblong(Scaled(nWidth, fScale), Scaled(nHeight, fScale), nCode);
        return;
      }
      BeginMacro("Box_D%d", nCode);
      BoxPrimitive(d, POINT{0, 0}, fScale, fRotation, 1);
      return EndMacro();
    }
    case DpfDefinition::kOctagon:
      if (s[0] <= 0) return;
      BeginMacro("Octagon_D%d", nCode);
      ShapePrimitives(d, POINT{0, 0}, t, 1, 0);
      return EndMacro();
    case DpfDefinition::kThermal:
      if (s[1] <= 0 || s[0] <= s[1] || s[2] <= 0) return;
      BeginMacro("Thermal_D%d", nCode);
      ThermalPrimitive(d, POINT{0, 0}, fScale, fRotation, 1);
      return EndMacro();
    // Sends nothing to the image; the flag makes Define set bContour when the code is selected
    // later.
    case DpfDefinition::kContour: tables.contours[nCode] = true; return;
    case DpfDefinition::kComplex:
    case DpfDefinition::kBlock: {
      const bool bComplex = d.nKind == DpfDefinition::kComplex;
      auto& table = bComplex ? tables.complexes : tables.blocks;
      // Inline content is used as it is; a reference replaces it with what the table holds under
      // that D-code. A missing one is reported and leaves no macro.
      std::shared_ptr<const DpfContent> pContent = d.pContent;
      if (d.nReference >= 0) {
        const auto found = table.find(d.nReference);
        if (found == table.end()) {
          CString message;
          message.Format(InletString(bComplex ? IDS_DPF_COMPLEX_MISSING : IDS_DPF_BLOCK_MISSING), d.nReference);
          Report(message);
          return;
        }
        pContent = found->second;
      }
      if (!pContent) return;
      bComplex ? BeginMacro("Complex_D%d", nCode) : BeginMacro("Block_D%d", nCode);
      if (bComplex)
        OutlinePolygons(*pContent, 0, POINT{0, 0}, POINT{0, 0}, t, 1);
      else
        ExpandBlock(*pContent, POINT{0, 0}, t, 1, 0);
      EndMacro();
      // Entered after the macro is complete, so the content isn't found under its own D-code while
      // it is being expanded. A definition by reference is entered as well, so later references to
      // its D-code work too.
      table[d.nDCode] = pContent;
      if (!bComplex) {
        if (static_cast<size_t>(nCode) >= m_blockCodes.size()) m_blockCodes.resize(static_cast<size_t>(nCode) + 1);
        m_blockCodes[static_cast<size_t>(nCode)] = 1;
      }
      return;
    }
    default: return;
  }
}

// The plain rectangle primitive takes no angle, so a rotated one goes out as a polygon of its four
// corners. Either way it costs one unit of the budget, and nothing is sent once that is spent.
void CDpfImport::RectPrimitive(POINT centre, LONG nWidth, LONG nHeight, double fRotation, int nExposure) {
  if (!TakeBudget(1)) return;
  if (fRotation == 0.0) {
    m_pImage->MacroApertureDefine_Rect(centre.x, centre.y, nWidth, nHeight, nExposure);
    return;
  }
  POINT corners[4];
  RotatedRectangle(nWidth, nHeight, centre, fRotation, corners, FALSE);
  m_pImage->MacroApertureDefine_Poly(corners, 4, nExposure);
}

// Points are relative to the shape's own centre: they are turned about the origin first and moved
// to the position after. The other order would swing the whole shape around the macro's origin.
// The cost is one unit per point.
void CDpfImport::PolyPrimitive(POINT at, std::vector<POINT> points, double fRotation, int nExposure) {
  if (!TakeBudget(points.size())) return;
  for (POINT& pt : points) pt = Add(Turned(pt, fRotation), at);
  m_pImage->MacroApertureDefine_Poly(points.data(), static_cast<int>(points.size()), nExposure);
}

void CDpfImport::BoxPrimitive(const DpfDefinition& d, POINT at, double fScale, double fRotation, int nExposure) {
  const LONG w = Scaled(d.sizes[0], fScale), h = Scaled(d.sizes[1], fScale);
  const LONG c1 = Scaled(d.sizes[2], fScale), c2 = Scaled(d.sizes[3], fScale);
  if (c1 == 0) return RectPrimitive(at, w, h, fRotation, nExposure);
  // Half sizes, with the box centred on 0,0. a and b are how far the corner cut reaches along x
  // and y, which undoes the doubling done in ReadShape.
  const LONG x = w / 2, y = h / 2, a = c1 / 2, b = c2 / 2;
  switch (d.nStyle) {
    case kRounded: {
      // Two crossing rectangles leave the corners open and four circles of diameter c1 fill them:
      // 100 by 60 with c1 = 20 gives 80 by 60, 100 by 40 and circles at 40,20 and its mirror
      // images.
      RectPrimitive(at, w - c1, h, fRotation, nExposure);
      RectPrimitive(at, w, h - c1, fRotation, nExposure);
      const LONG dx = (w - c1) / 2, dy = (h - c1) / 2;
      for (POINT corner : {POINT{dx, dy}, POINT{-dx, dy}, POINT{-dx, -dy}, POINT{dx, -dy}}) {
        const POINT centre = Add(Turned(corner, fRotation), at);
        if (TakeBudget(1)) m_pImage->MacroApertureDefine_Circle(centre.x, centre.y, c1, nExposure);
      }
      return;
    }
    case kStraight:
      // Eight points, two per corner, joined by a straight cut: half sizes 50 and 30 with a and b
      // of 10 start with 50,20 and 40,30.
      return PolyPrimitive(
          at, {{x, y - b}, {x - a, y}, {a - x, y}, {-x, y - b}, {-x, b - y}, {a - x, -y}, {x - a, -y}, {x, b - y}},
          fRotation, nExposure);
    case kAntique: {
      std::vector<POINT> points;
      const struct {
        POINT corner;
        int nFrom;
      } corners[] = {{{x, y}, 270}, {{-x, y}, 360}, {{-x, -y}, 90}, {{x, -y}, 180}};
      for (const auto& c : corners) {
        // A quarter circle about the corner itself, curving into the box, in 18 steps of 5
        // degrees. The angle falls while the corners run counterclockwise: at the upper right it
        // goes from 270 to 180 degrees, that is from x,y-a to x-a,y, where the next corner takes
        // over.
        for (int k = 0; k < 19; ++k) {
          const double fAngle = (c.nFrom - 5 * k) * IMath::DEG_TO_RAD;
          points.push_back({c.corner.x + TruncTo<LONG>(a * std::cos(fAngle) + 0.5),
                            c.corner.y + TruncTo<LONG>(a * std::sin(fAngle) + 0.5)});
        }
      }
      return PolyPrimitive(at, std::move(points), fRotation, nExposure);
    }
    default:
      // Twelve points, three per corner: the middle one lies inside the box and cuts a rectangular
      // notch of a by b.
      return PolyPrimitive(at,
                           {{x, y - b},
                            {x - a, y - b},
                            {x - a, y},
                            {a - x, y},
                            {a - x, y - b},
                            {-x, y - b},
                            {-x, b - y},
                            {a - x, b - y},
                            {a - x, -y},
                            {x - a, -y},
                            {x - a, b - y},
                            {x, b - y}},
                           fRotation, nExposure);
  }
}

// Draws the ring with four gaps in the form given by nStyle. In the sizes o is the outer and i the
// inner measure, and g the gap; the positions are worked out about 0,0, then turned and moved.
void CDpfImport::ThermalPrimitive(const DpfDefinition& d, POINT at, double fScale, double fRotation, int nExposure) {
  const LONG o = Scaled(d.sizes[0], fScale), i = Scaled(d.sizes[1], fScale), g = Scaled(d.sizes[2], fScale);
  switch (d.nStyle) {
    case kFormRR:
      if (TakeBudget(1)) m_pImage->MacroApertureDefine_Thermal(at.x, at.y, o, i, g, d.fAngle + fRotation, nExposure);
      return;
    case kFormRS: {
      const double fGap = g / 2;
      // The x at which the circle meets the edge of the gap, by Pythagoras. With o = 78, i = 50
      // and g = 30 the half gap is 15, xo is 36 and xi is 20. The max keeps a gap wider than the
      // circle from taking the root of a negative number.
      const LONG xo = TruncTo<LONG>(std::sqrt(std::max(0.0, std::pow(o / 2, 2) - fGap * fGap)));
      const LONG xi = TruncTo<LONG>(std::sqrt(std::max(0.0, std::pow(i / 2, 2) - fGap * fGap)));
      const LONG h = g / 2;
      for (POINT sign : {POINT{1, 1}, POINT{-1, 1}, POINT{-1, -1}, POINT{1, -1}}) {
        std::vector<POINT> piece;
        // One quarter of the ring: out along the outer arc and back along the inner one in the
        // opposite direction, which closes the outline. The signs then mirror it into the other
        // quadrants.
        ArcToPoints({xo, h}, {h, xo}, {0, 0}, TRUE, piece);
        ArcToPoints({h, xi}, {xi, h}, {0, 0}, FALSE, piece);
        for (POINT& pt : piece) pt = {pt.x * sign.x, pt.y * sign.y};
        PolyPrimitive(at, std::move(piece), fRotation, nExposure);
      }
      return;
    }
    case kFormSS: {
      // Wall thickness, length of a half side, and the centres of wall and half side. For o = 100,
      // i = 60, g = 20 they are 20, 40, 40 and 30, so the bar at 40,30 spans y from 10 to 50 and
      // leaves half the gap to the axis. Upright and level bars overlap in the corners.
      const LONG t = (o - i) / 2, l = (o - g) / 2, p = (o + i) / 4, q = (o + g) / 4;
      for (POINT c : {POINT{p, q}, POINT{-p, q}, POINT{p, -q}, POINT{-p, -q}})
        RectPrimitive(Add(Turned(c, fRotation), at), t, l, fRotation, nExposure);
      for (POINT c : {POINT{q, p}, POINT{-q, p}, POINT{q, -p}, POINT{-q, -p}})
        RectPrimitive(Add(Turned(c, fRotation), at), l, t, fRotation, nExposure);
      return;
    }
    default: {
      // Lines of the wall's width run along its middle, c from the centre. They stop half a width
      // short of the gap's edge, leaving room for round ends: with o = 100, i = 60, g = 20 they
      // end at 20, and an end reaching 10 further stops at 10, half the gap.
      const LONG t = (o - i) / 2, c = (o + i) / 4, e = t / 2 + g / 2;
      const POINT ends[8][2] = {{{c, e}, {c, c}},   {{c, c}, {e, c}},   {{-c, e}, {-c, c}},   {{-c, c}, {-e, c}},
                                {{c, -e}, {c, -c}}, {{c, -c}, {e, -c}}, {{-c, -e}, {-c, -c}}, {{-c, -c}, {-e, -c}}};
      for (const auto& end : ends) {
        POINT from = Add(Turned(end[0], fRotation), at), to = Add(Turned(end[1], fRotation), at);
        if (TakeBudget(1)) m_pImage->MacroApertureDefine_Line(&from, &to, t, nExposure);
      }
      return;
    }
  }
}

// The counterpart of ShapeAperture inside a macro that is already open: it adds the shape at a
// given position as primitives. ExpandBlock calls it for the flashes and line ends of a block, and
// a block among the shapes leads back to ExpandBlock one level deeper.
void CDpfImport::ShapePrimitives(const DpfDefinition& d, POINT at, const DpfTransform& t, int nExposure, int nDepth) {
  const std::vector<LONG>& s = d.sizes;
  const double fScale = t.fScale, fRotation = t.fRotation;
  switch (d.nKind) {
    case DpfDefinition::kCircle:
      if (TakeBudget(1)) m_pImage->MacroApertureDefine_Circle(at.x, at.y, Scaled(s[0], fScale), nExposure);
      return;
    case DpfDefinition::kRectangle:
    case DpfDefinition::kSquare:
      return RectPrimitive(at, Scaled(s[0], fScale), Scaled(s.size() > 1 ? s[1] : s[0], fScale), fRotation, nExposure);
    case DpfDefinition::kDonut: {
      const LONG o = Scaled(s[0], fScale), i = Scaled(s[1], fScale);
      if (i == 0) return RectPrimitive(at, o, o, fRotation, nExposure);
      if (d.nStyle == 0) {
        // An arc with equal start and end stands for the full ring, drawn along its middle: o =
        // 100 and i = 60 give a radius of 40 and a width of 20, covering 30 to 50.
        POINT centre = at, from{SatAdd(at.x, (o + i) / 4), at.y};
        if (TakeBudget(1)) m_pImage->MacroApertureDefine_Arc(&centre, &from, &from, (o - i) / 2, nExposure);
      } else if (d.nStyle == 1) {
        // Four bars of full outer length along the sides of the square; they overlap in its
        // corners.
        const LONG t2 = (o - i) / 2, c = (o + i) / 4;
        RectPrimitive(Add(Turned({c, 0}, fRotation), at), t2, o, fRotation, nExposure);
        RectPrimitive(Add(Turned({-c, 0}, fRotation), at), t2, o, fRotation, nExposure);
        RectPrimitive(Add(Turned({0, c}, fRotation), at), o, t2, fRotation, nExposure);
        RectPrimitive(Add(Turned({0, -c}, fRotation), at), o, t2, fRotation, nExposure);
      } else {
        // The hole is a circle of exposure 0 and must follow the square it is cut from.
        RectPrimitive(at, o, o, fRotation, nExposure);
        if (TakeBudget(1)) m_pImage->MacroApertureDefine_Circle(at.x, at.y, i, 0);
      }
      return;
    }
    case DpfDefinition::kBox: return BoxPrimitive(d, at, fScale, fRotation, nExposure);
    case DpfDefinition::kOctagon: {
      // The size is measured across the flats, while the points lie on the circle through the
      // corners, so it is divided by the cosine of 22.5 degrees: 100 becomes about 108.2. Starting
      // 22.5 degrees on puts flats, not corners, on the axes.
      const double fDiameter = Scaled(s[0], fScale) / std::cos(kOctagonHalfStep);
      std::vector<POINT> points(8);
      RegularPolygonPoints(8, POINT{0, 0}, TruncTo<LONG>(fDiameter), fRotation + 22.5, points.data());
      // The rotation is already in the points, so 0 is passed to keep it from being applied twice.
      return PolyPrimitive(at, std::move(points), 0.0, nExposure);
    }
    case DpfDefinition::kThermal: return ThermalPrimitive(d, at, fScale, fRotation, nExposure);
    case DpfDefinition::kComplex:
    case DpfDefinition::kBlock: {
      const bool bComplex = d.nKind == DpfDefinition::kComplex;
      std::shared_ptr<const DpfContent> pContent = d.pContent;
      if (d.nReference >= 0) {
        const auto& table = bComplex ? m_tables.complexes : m_tables.blocks;
        const auto found = table.find(d.nReference);
        if (found != table.end()) pContent = found->second;
      }
      if (!pContent) return;
      if (bComplex)
        OutlinePolygons(*pContent, 0, at, at, t, nExposure);
      else
        ExpandBlock(*pContent, at, t, nExposure, nDepth + 1);
      return;
    }
    default: return;
  }
}

// Turns the records from nStart up to the next definition into filled polygons. start is the first
// point, already in macro coordinates; the records' own points still pass through t and offset. A
// move closes the polygon so far and begins another.
void CDpfImport::OutlinePolygons(const DpfContent& content, size_t nStart, POINT start, POINT offset,
                                 const DpfTransform& t, int nExposure) {
  std::vector<POINT> points{start};
  POINT current{0, 0};
  auto emit = [&](size_t nLeast) {
    // Fewer than three points enclose no area and are dropped; the list is cleared either way, so
    // the next polygon starts empty.
    if (points.size() >= nLeast && TakeBudget(points.size()))
      m_pImage->MacroApertureDefine_Poly(points.data(), static_cast<int>(points.size()), nExposure);
    points.clear();
  };
  for (size_t n = nStart; n < content.size() && !content[n].pDefinition && !m_budget.IsSpent(); ++n) {
    const DpfRecord& r = content[n].record;
    const POINT p = Add(t.Apply(r.pt), offset);
    if (r.nKind == DpfRecord::kMove) {
      emit(3);
      points.push_back(p);
    } else if (r.nKind == DpfRecord::kArc) {
      const POINT from = Add(t.Apply(current), offset);
      const POINT centre = Add(t.Apply(r.centre), offset);
      // A mirroring transform turns the direction around: a clockwise arc becomes counterclockwise
      // when t reverses, and stays clockwise when it doesn't.
      const bool bCounterClockwise = r.bClockwise == t.Reverses();
      if (points.empty()) points.push_back(from);
      if (TakeBudget(ArcPointCount(from, p, centre, bCounterClockwise)))
        ArcToPoints(from, p, centre, bCounterClockwise, points);
    } else {
      points.push_back(p);
    }
    // Kept untransformed, as the next arc applies t to it again.
    current = r.pt;
  }
  // The last polygon has no move behind it to close it.
  emit(3);
}

// Replays the records of a block as primitives of the open macro, with its own table of D-codes
// and its own current aperture and point. Nested blocks come back here through ShapePrimitives.
void CDpfImport::ExpandBlock(const DpfContent& content, POINT offset, const DpfTransform& t, int nExposure,
                             int nDepth) {
  // The set holds the contents being expanded at this moment, so a block that reaches itself fails
  // the insert and is reported instead of recursing. The depth is tested first: when it refuses,
  // nothing has been inserted, and this return has nothing to erase.
  if (nDepth > kMostNesting || !m_activeContents.insert(&content).second) {
    CString message;
    message.Format(InletString(IDS_DPF_NESTING), m_nRow);
    Report(message);
    return;
  }
  std::map<int, std::shared_ptr<const DpfDefinition>> local;
  std::shared_ptr<const DpfDefinition> pCurrent;
  POINT current{0, 0};
  for (size_t n = 0; n < content.size() && !m_budget.IsSpent(); ++n) {
    // Every entry walked counts, also those that send nothing, so that blocks flashing blocks
    // of shapes without primitives cannot multiply the walk beyond the budget.
    if (!TakeBudget(1)) break;
    const DpfEntry& entry = content[n];
    if (entry.pDefinition) {
      const DpfDefinition& d = *entry.pDefinition;
      if (d.nKind != DpfDefinition::kSelect) {
        // Definitions inside a block stay in its local table and become current at once, without
        // taking an image code.
        local[d.nDCode] = entry.pDefinition;
        pCurrent = entry.pDefinition;
      } else {
        // Only D-codes defined earlier in this same block count. An unknown one is reported and
        // leaves no current aperture, so the records after it move the point but draw nothing.
        const auto found = local.find(d.nDCode);
        pCurrent = found == local.end() ? nullptr : found->second;
        if (!pCurrent) {
          CString message;
          message.Format(InletString(IDS_DCODE_UNDEFINED), d.nDCode);
          Report(message);
        }
      }
      if (pCurrent && pCurrent->nKind == DpfDefinition::kContour) {
        const DpfAttributes& a = pCurrent->attributes;
        // A contour has no shape to flash: the records up to the next definition are its outline.
        // They are consumed here, and the index is then moved past them so they aren't drawn a
        // second time.
        OutlinePolygons(content, n + 1, Add(t.Apply(current), offset), offset,
                        t.Compose(a.bMirrorX, a.bMirrorY, a.fScale, a.fRotation), nExposure);
        while (n + 1 < content.size() && !content[n + 1].pDefinition) ++n;
      }
      continue;
    }
    const DpfRecord& r = entry.record;
    if (pCurrent && r.nKind != DpfRecord::kMove && r.nKind != DpfRecord::kGroup) {
      const DpfDefinition& d = *pCurrent;
      const DpfAttributes& a = d.attributes;
      // The aperture's own mirror, scale and rotation apply to its shape only; positions go
      // through the block's transform t.
      const DpfTransform shape = t.Compose(a.bMirrorX, a.bMirrorY, a.fScale, a.fRotation);
      // REVERSE swaps dark and clear relative to the surroundings, so a reversed shape in a
      // reversed block is dark again.
      const int nExposed = a.bReverse ? 1 - nExposure : nExposure;
      POINT from = Add(t.Apply(current), offset), to = Add(t.Apply(r.pt), offset);
      const LONG nWidth = d.sizes.empty() ? 0 : TruncTo<LONG>(d.sizes[0] * t.fScale);
      if (r.nKind == DpfRecord::kDraw) {
        if (TakeBudget(1)) m_pImage->MacroApertureDefine_Line(&from, &to, nWidth, nExposed);
        // The line has just a width, so for other apertures the shape itself is added at both
        // ends.
        if (d.nKind != DpfDefinition::kCircle) {
          ShapePrimitives(d, from, shape, nExposed, nDepth);
          ShapePrimitives(d, to, shape, nExposed, nDepth);
        }
      } else if (r.nKind == DpfRecord::kFlash) {
        ShapePrimitives(d, to, shape, nExposed, nDepth);
      } else {
        POINT centre = Add(t.Apply(r.centre), offset);
        // Mirroring flips the direction, as in OutlinePolygons. The arc is then passed with its
        // ends swapped if it is clockwise, so the image gets it running counterclockwise in either
        // case.
        const bool bClockwise = r.bClockwise != t.Reverses();
        if (TakeBudget(1))
          m_pImage->MacroApertureDefine_Arc(&centre, bClockwise ? &to : &from, bClockwise ? &from : &to, nWidth,
                                            nExposed);
      }
    }
    // Moves, and records met without a current aperture, also set the point, because the next draw
    // or arc starts from it.
    current = r.pt;
  }
  // Releases the content, so the same block can be flashed again later; only an expansion within
  // itself is refused.
  m_activeContents.erase(&content);
}
