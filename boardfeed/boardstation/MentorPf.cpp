// The PF file of a Boardstation folder ("$$" commands that define pad stacks, geometries, board
// parts and the board outline), and the comp and net files that stand in for the neutral file.
#include "boardstation/MentorReader.h"
#include "boardstation/MentorText.h"

#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

using namespace std::string_view_literals;
using namespace mentortext;

namespace {

// Lists nest no deeper than this; a deeper one is a damaged line.
constexpr int kMaxPfDepth = 16;

// Accepted without effect: ReadPfCommand returns true for these, while a name found neither here
// nor in its branches goes to the log as a syntax error.
constexpr std::array<std::string_view, 20> kIgnoredCommands = {
    "$$add_dimension",
    "$$lock_windows",
    "$$template_layer",
    "$$template_dimension",
    "$$template_line_style",
    "$$internal_name",
    "$$add",
    "$$select_point",
    "$$template_path_width",
    "$$view_layers",
    "$$point_mode",
    "$$snap_diagonal",
    "$$snap_orthogonal",
    "$$template_pointer",
    "$$copy_layers",
    "$$create_stackup",
    "$$create_drawing",
    "$$create_test_fixture",
    "$$create_panel",
    "$$create_probe",
};

size_t SkipBlanks(std::string_view s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

/// The items of a list from i on, up to its closing bracket (nested) or the end of the text.
bool ParseList(std::string_view s, size_t& i, int nDepth, bool bNested, CMentorPfArg& list) {
  // The outermost list is depth 0, so sixteen nested brackets are read and the seventeenth fails
  // the whole line.
  if (nDepth > kMaxPfDepth) return false;
  // At the outermost level a "]" ends nothing, so a stray one stays part of an unquoted item's
  // text.
  const char* pszEnd = bNested ? ",]" : ",";
  for (;;) {
    i = SkipBlanks(s, i);
    CMentorPfArg item;
    if (i < s.size() && s[i] == '[') {
      ++i;
      item.bList = true;
      // The nested call leaves i just past its closing bracket, or at the end of the text when the
      // bracket is missing, which is accepted as the end of the list.
      if (!ParseList(s, i, nDepth + 1, true, item)) return false;
    } else if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
      // Inside quotes commas and brackets are plain characters and blanks are kept. A quote that
      // is not closed runs to the end of the text.
      const size_t nClose = std::min(s.find(s[i], i + 1), s.size());
      item.sText = s.substr(i + 1, nClose - i - 1);
      i = std::min(nClose + 1, s.size());
    } else {
      // The item may be empty and is still added, so that later arguments keep their positions:
      // a,,b gives three items. For the same reason [] and an empty argument text each give one
      // item with empty text, not none.
      const size_t nEnd = std::min(s.find_first_of(pszEnd, i), s.size());
      item.sText = TrimView(s.substr(i, nEnd - i));
      i = nEnd;
    }
    list.items.push_back(std::move(item));
    // Anything between an item and its separator (text after a closing quote) is passed over.
    i = std::min(s.find_first_of(pszEnd, i), s.size());
    if (i >= s.size()) return true;
    // Steps over the separator as well: after a comma the loop reads another item, even an empty
    // one at the end of the text.
    if (s[i++] == ']') return true;
  }
}

// The direction of p seen from centre in degrees, counter-clockwise from the positive x axis, and
// 0 when the two points coincide.
double AngleAbout(const POINT& centre, const POINT& p) {
  const double dx = static_cast<double>(p.x) - centre.x;
  const double dy = static_cast<double>(p.y) - centre.y;
  const double dDistance = std::hypot(dx, dy);
  if (dDistance == 0.0) return 0.0;
  // The clamp keeps a rounded quotient inside the domain of acos. acos only covers 0 to 180, so
  // the sign of dy picks the half: a point straight below the centre gives 90 here and 270 in the
  // result.
  const double dAngle = std::acos(std::clamp(dx / dDistance, -1.0, 1.0)) * 180.0 / PI_DOUBLE;
  return dy < 0 ? 360.0 - dAngle : dAngle;
}

// The turn from dFrom to dTo, from 0 up to but not including 360 apart from rounding. fmod keeps
// the sign of the difference, so 350 to 10 gives -340 and then 20, while 10 to 350 gives 340.
double CounterClockwise(double dFrom, double dTo) {
  const double d = std::fmod(dTo - dFrom, 360.0);
  return d < 0 ? d + 360.0 : d;
}

}  // namespace

// Splits the text between a command's brackets into a tree of items: 1,[2,3],"a,b" gives the text
// 1, a list of two and the text a,b. It fails only on lists nested too deep.
bool CMentorReader::ParsePfArgs(std::string_view sText, CMentorPfArg& args) {
  args.bList = true;
  args.items.clear();
  size_t i = 0;
  return ParseList(sText, i, 0, false, args);
}

// Takes one command per line and carries state from line to line, so the order of the lines
// matters. A line that cannot be read is logged and skipped, and the result is true regardless.
bool CMentorReader::ReadPf() {
  std::string_view sLine;
  CMentorPfArg args;
  // The mode says what the shapes and attributes that follow belong to: 1 the current pad stack, 2
  // the current geometry, 3 the board, 0 nothing.
  m_nMode = 0;
  while (ReadLineOf(sLine)) {
    if (StartsWith(sLine, "//")) continue;
    // The arguments are cut at a fixed distance from the end of the line, so trailing blanks have
    // to go first.
    sLine = TrimRightView(sLine);
    const std::string_view s = sLine;
    const size_t nOpen = s.find('(');
    if (nOpen == std::string_view::npos) continue;
    const std::string sName(TrimView(s.substr(0, nOpen)));
    const size_t nArgs = nOpen + 1;
    // The last two characters are dropped unread, which fits a line ending in ");". For
    // $$path(ab); nArgs is 7 and the size 11, which leaves the 2 characters ab. A line too short
    // for that has empty arguments.
    const std::string_view sArgs = s.size() >= nArgs + 2 ? s.substr(nArgs, s.size() - 2 - nArgs) : std::string_view();
    if (!ParsePfArgs(sArgs, args) || !ReadPfCommand(sName, args)) SyntaxError(sLine);
  }
  ApplyPadStackDefaults();
  return true;
}

// Carries out one command. False makes ReadPf log the line, so a command that is known but has no
// use here has to return true.
bool CMentorReader::ReadPfCommand(const std::string& sName, const CMentorPfArg& args) {
  const std::vector<CMentorPfArg>& a = args.items;
  if (sName == "$$page"sv) {
    if (a.size() < 4) return false;
    // The unit is the fourth argument. Numbers are scaled as they are read, so a new unit applies
    // to the lines after it and leaves earlier coordinates as they are.
    const std::string sUnit = Lower(a[3].sText);
    if (sUnit == "@inches"sv)
      m_dScale = UNITS_PER_INCH;
    else if (sUnit == "@mils"sv)
      m_dScale = UNITS_PER_MIL;
    else if (sUnit == "@mm"sv)
      m_dScale = UNITS_PER_MM;
    else
      return false;
    return true;
  }
  const bool bNamed = !a.empty() && !a[0].bList;
  if (sName == "$$create_pin"sv || sName == "$$create_via"sv) {
    if (!bNamed) return false;
    AddPadStack(a[0].sText);
    m_nMode = 1;
    return true;
  }
  if (sName == "$$create_component"sv || sName == "$$create_generic_part"sv) {
    if (!bNamed) return false;
    AddGeometry(a[0].sText, sName == "$$create_generic_part"sv);
    m_nMode = 2;
    return true;
  }
  if (sName == "$$create_board"sv) {
    m_nMode = 3;
    return true;
  }
  if (sName == "$$initial"sv) {
    // A new stroke begins: the terminals of the one before go first, even if the new start then
    // fails to parse. m_start also serves as the position of a pin that gives none of its own.
    m_terminals.clear();
    return !a.empty() && PfPair(a[0], m_start);
  }
  if (sName == "$$terminal"sv) {
    POINT p{0, 0};
    if (a.empty() || !PfPair(a[0], p)) return false;
    // Terminals stay until the next $$initial, so several shapes or attributes can use the same
    // stroke.
    m_terminals.push_back(p);
    return true;
  }
  if (sName == "$$circle"sv || sName == "$$polygon"sv || sName == "$$path"sv || sName == "$$arc"sv) {
    return ReadPfShape(sName, args);
  }
  if (sName == "$$attribute"sv) return ReadPfAttribute(args);
  if (sName == "$$text"sv) {
    // Ends the current pad stack, geometry or board: shapes and attributes are passed over until
    // the next command that sets a mode.
    m_nMode = 0;
    return true;
  }
  return std::find(kIgnoredCommands.begin(), kIgnoredCommands.end(), sName) != kIgnoredCommands.end();
}

// Accepts exactly [x,y]. When y fails, p may already hold the new x, so p counts only if the
// result is true.
bool CMentorReader::PfPair(const CMentorPfArg& arg, POINT& p) const {
  return arg.bList && arg.items.size() == 2 && Point(arg.items[0].sText, arg.items[1].sText, p);
}

bool CMentorReader::PfPointList(const CMentorPfArg& arg, std::vector<POINT>& points) const {
  // The list is flat, x and y in turn: [0,0,10,0,10,5] gives three points. An odd count is refused
  // before the vector is touched, but a bad number later on leaves the points read before it.
  if (!arg.bList || arg.items.size() < 2 || arg.items.size() % 2 != 0) return false;
  points.clear();
  for (size_t i = 0; i < arg.items.size(); i += 2) {
    POINT p{0, 0};
    if (!Point(arg.items[i].sText, arg.items[i + 1].sText, p)) return false;
    points.push_back(p);
  }
  return true;
}

// Builds the points from $$initial and the $$terminal lines after it. The start is not counted in
// nMinTerminals: 2 asks for at least three points, enough for a polygon, and 1 for at least two,
// enough for a line.
bool CMentorReader::PfStroke(size_t nMinTerminals, std::vector<POINT>& points) const {
  if (m_terminals.size() < nMinTerminals) return false;
  points.assign(1, m_start);
  points.insert(points.end(), m_terminals.begin(), m_terminals.end());
  return true;
}

bool CMentorReader::ReadPfShape(const std::string& sName, const CMentorPfArg& args) {
  // A shape outside a pad stack or geometry is no error; it is dropped.
  if (m_nMode != 1 && m_nMode != 2) return true;
  const std::vector<CMentorPfArg>& a = args.items;
  if (a.empty() || a[0].bList) return false;
  CMentorShape shape;
  shape.sLayer = a[0].sText;
  if (sName == "$$circle"sv) {
    shape.nKind = MSHAPE_CIRCLE;
    // The arguments are the layer, the centre's x and y, the diameter and the width.
    if (a.size() < 5 || !Point(a[1].sText, a[2].sText, shape.centre) || !Size(a[3].sText, shape.nDiameter) ||
        !Size(a[4].sText, shape.nWidth)) {
      return false;
    }
  } else if (sName == "$$polygon"sv) {
    shape.nKind = MSHAPE_POLYGON;
    // With exactly three arguments the third holds the points; with any other count they come from
    // the stroke. A path does the same with four arguments, its width being the second.
    if (!(a.size() == 3 ? PfPointList(a[2], shape.points) : PfStroke(2, shape.points))) return false;
  } else if (sName == "$$path"sv) {
    shape.nKind = MSHAPE_PATH;
    if (a.size() < 2 || !Size(a[1].sText, shape.nWidth)) return false;
    if (!(a.size() == 4 ? PfPointList(a[3], shape.points) : PfStroke(1, shape.points))) return false;
  } else {
    shape.nKind = MSHAPE_ARC;
    std::array<POINT, 3> p{};
    // An arc is given by its start, a point on the way and its end, then the width. Three points
    // in a line have no centre, and the command is refused.
    if (a.size() < 8 || !Point(a[1].sText, a[2].sText, p[0]) || !Point(a[3].sText, a[4].sText, p[1]) ||
        !Point(a[5].sText, a[6].sText, p[2]) || !Size(a[7].sText, shape.nWidth) ||
        !CircleCentre(p[0], p[1], p[2], shape.centre)) {
      return false;
    }
    const double dFirst = AngleAbout(shape.centre, p[0]);
    // Only the end points are kept, so their order has to tell the direction: the stored arc runs
    // counter-clockwise from the first to the second. With the points at 0, 90 and 180 degrees, 90
    // comes before 180 and the order stays. With the middle one at 270 the ends are swapped, and
    // the arc runs from 180 through 270 to 0.
    const bool bForward = CounterClockwise(dFirst, AngleAbout(shape.centre, p[1])) <
                          CounterClockwise(dFirst, AngleAbout(shape.centre, p[2]));
    shape.points = bForward ? std::vector<POINT>{p[0], p[2]} : std::vector<POINT>{p[2], p[0]};
  }
  if (m_nMode == 1) {
    CurrentPadStack()->shapes.push_back(std::move(shape));
  } else {
    AddGeometryShape(std::move(shape));
  }
  return true;
}

// What an attribute does depends on the mode. One that is unknown in the current mode returns true
// and is not logged.
bool CMentorReader::ReadPfAttribute(const CMentorPfArg& args) {
  const std::vector<CMentorPfArg>& a = args.items;
  if (a.empty()) return false;
  const std::string_view sName = a[0].sText;
  if (m_nMode == 1) {
    if (sName != "TERMINAL_DRILL_SIZE"sv) return true;
    // The drill size is the first number of the list in the sixth argument.
    return a.size() == 6 && a[5].bList && !a[5].items.empty() && Size(a[5].items[0].sText, CurrentPadStack()->nDrill);
  }
  if (m_nMode == 3) {
    if (sName != "BOARD_ROUTING_OUTLINE"sv) return true;
    // The points come from the sixth argument if there is one, else from the stroke. A later
    // outline replaces an earlier one.
    return a.size() >= 6 ? PfPointList(a[5], m_boardOutline) : PfStroke(1, m_boardOutline);
  }
  if (m_nMode != 2) return true;
  CMentorGeometry& geometry = *CurrentGeometry();
  if (sName == "COMPONENT_PIN_DEFINITION"sv) {
    CMentorGeomPin pin;
    if (a.size() < 2) return false;
    // The start of the stroke is the position unless a sixth argument gives a pair.
    pin.offset = m_start;
    if (a.size() >= 6 && !PfPair(a[5], pin.offset)) return false;
    pin.sName = a[1].sText;
    // Set before the pin is added, so the size is the index the pin will get. A repeated name
    // overwrites the entry, which then leads to the last pin of that name.
    geometry.lastPin[pin.sName] = geometry.pins.size();
    geometry.pins.push_back(std::move(pin));
    ChargeGrowth(geometry);
    return true;
  }
  if (sName == "COMPONENT_PADSTACK_OVERRIDE"sv) {
    std::string sPin;
    std::string sStack;
    if (a.size() < 2) return false;
    if (!SplitProperty(a[1].sText, sPin, sStack)) {
      // Unquoted, the pair's comma separates two arguments.
      if (a.size() < 3) return false;
      sPin = a[1].sText;
      sStack = a[2].sText;
    }
    // The order of the overrides matters: ApplyPadStackDefaults compares the k-th one with the
    // k-th pin first.
    geometry.overrides.emplace_back(sPin, Upper(sStack));
    return true;
  }
  if (sName == "COMPONENT_DEFAULT_PADSTACK"sv) {
    if (a.size() < 2) return false;
    geometry.sDefaultPadStack = Upper(a[1].sText);
    return true;
  }
  if (sName == "COMPONENT_PLACEMENT_OUTLINE"sv) {
    // The first outline that can be read is kept. A failed one leaves the flag false, so that a
    // later one can still take its place.
    if (geometry.bHasOutline) return true;
    geometry.bHasOutline = a.size() >= 6 ? PfPointList(a[5], geometry.outline) : PfStroke(1, geometry.outline);
    return geometry.bHasOutline;
  }
  if (sName == "COMPONENT_HEIGHT"sv) return a.size() >= 2 && Size(a[1].sText, geometry.nHeight);
  return true;
}

// Runs after the whole file because a default or an override may stand after the pins it applies
// to. Each pin gets the default first, then the overrides replace it.
void CMentorReader::ApplyPadStackDefaults() {
  for (std::vector<CMentorGeometry>* pList : {&m_geometries, &m_genericParts}) {
    for (CMentorGeometry& geometry : *pList) {
      for (CMentorGeomPin& pin : geometry.pins) pin.sPadStack = geometry.sDefaultPadStack;
      for (size_t k = 0; k < geometry.overrides.size(); ++k) {
        const auto& [sPin, sStack] = geometry.overrides[k];
        // Matching by position keeps pins of the same name apart: with two pins A and the
        // overrides A,X and A,Y the first gets X and the second Y. By name alone both would land
        // on the last A. An override out of step falls back to the name, and one that names no pin
        // has no effect.
        if (k < geometry.pins.size() && geometry.pins[k].sName == sPin) {
          geometry.pins[k].sPadStack = sStack;
          continue;
        }
        const auto it = geometry.lastPin.find(sPin);
        if (it != geometry.lastPin.end()) geometry.pins[it->second].sPadStack = sStack;
      }
    }
  }
}

// --- Comp and net files ----------------------------------------------------------------------

bool CMentorReader::ReadCompFile() {
  std::string_view sLine;
  std::vector<std::string_view> fields;
  while (ReadLineOf(sLine)) {
    // Comments are passed over before lines are joined, so one that ends in " -" does not swallow
    // the line after it.
    if (sLine[0] == '#') continue;
    ReadJoinedLine(sLine);
    const std::string_view s = sLine;
    if (StartsWith(s, "UNITS")) {
      const std::string_view sUnit = TrimView(s.substr(5));
      if (sUnit == "IN"sv)
        m_dScale = UNITS_PER_INCH;
      else if (sUnit == "TN"sv)
        m_dScale = kUnitsPerTn;
      else
        SyntaxError(sLine);
      continue;
    }
    Tokenize(s, true, true, m_tokens);
    fields.clear();
    for (size_t i = 0; i < m_tokens.size(); ++i) {
      // Bracketed tokens are properties. Leaving them out lets a row be checked for exactly eight
      // fields wherever its properties stand.
      if (!m_tokens.IsBracketed(i)) fields.push_back(m_tokens[i]);
    }
    CMentorComponent comp;
    double dSide = 0.0;
    double dAngle = 0.0;
    if (fields.size() != 8 || !Point(fields[4], fields[5], comp.pos) || !ToReal(fields[6], dSide) ||
        !ToReal(fields[7], dAngle) || !FitsLong(dAngle)) {
      SyntaxError(sLine);
      continue;
    }
    comp.sName = fields[0];
    comp.sDescription = fields[2];
    comp.sGeometry = Upper(fields[3]);
    // A side of 1 or less is the top, anything above it the bottom.
    comp.bTop = dSide <= 1.0;
    // Brings the angle into 0 to 359. The remainder keeps its sign, hence the added turn: -90
    // becomes 270 and 450 becomes 90.
    comp.nAngle = ((IMath::Long(std::fmod(dAngle, 360.0)) % 360) + 360) % 360;
    bool bProperties = true;
    for (size_t i = 0; i < m_tokens.size() && bProperties; ++i) {
      // A single unreadable property drops the whole component, as it is added only further down.
      if (m_tokens.IsBracketed(i)) bProperties = ReadProperty(m_tokens[i], comp);
    }
    if (!bProperties) {
      SyntaxError(sLine);
      continue;
    }
    ChargePlaced(comp.sGeometry, false);
    m_components.push_back(std::move(comp));
  }
  return true;
}

bool CMentorReader::ReadNetFile() {
  std::string_view sLine;
  while (ReadLineOf(sLine)) {
    if (sLine[0] == '#') continue;
    ReadJoinedLine(sLine);
    Tokenize(sLine, true, true, m_tokens);
    if (m_tokens.size() < 2 || m_tokens[0] != "NET"sv) {
      SyntaxError(sLine);
      continue;
    }
    const bool bUnnamed = m_tokens[1] == "$NONE$"sv;
    // Pins under $NONE$ are not connected to each other: each gets an unnamed net of its own
    // below, so there is no common number to look up.
    const int nNet = bUnnamed ? -1 : m_nets.FindOrAddNet(m_tokens[1]);
    bool bAllPins = true;
    for (size_t i = 2; i < m_tokens.size(); ++i) {
      // A token without a hyphen cannot be a component-pin name. The other pins of the line are
      // still taken, and the line is logged once after the loop.
      if (m_tokens[i].find('-') == std::string_view::npos) {
        bAllPins = false;
        continue;
      }
      m_pins.Add(m_tokens[i]).SetNet(bUnnamed ? m_nets.AddUnnamedNet() : nNet);
    }
    if (!bAllPins) SyntaxError(sLine);
  }
  return true;
}
