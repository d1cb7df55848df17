// The neutral file of a Boardstation folder: units, the board's origin and rotation,
// components with their pins and properties, board parts, the routing outline, holes, vias and
// test marks, and, for a folder without a PF file, geometries and pad stacks.
#include "boardstation/MentorReader.h"
#include "boardstation/MentorText.h"

#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cctype>
#include <cmath>

using namespace std::string_view_literals;
using namespace mentortext;

// m_nGeometry indexes one of two lists, and m_bGenericGeometry says which. An index outlives
// growth of the vector, but the returned pointer does not, so fetch it again after a geometry is
// added. Null means no geometry has been opened yet.
CMentorGeometry* CMentorReader::CurrentGeometry() {
  if (m_nGeometry < 0) return nullptr;
  return &(m_bGenericGeometry ? m_genericParts : m_geometries)[static_cast<size_t>(m_nGeometry)];
}

CMentorPadStack* CMentorReader::CurrentPadStack() {
  return m_nPadStack < 0 ? nullptr : &m_padStacks[static_cast<size_t>(m_nPadStack)];
}

// The new stack becomes current even when its name is already taken. Shapes that follow a repeated
// definition therefore go to the new entry, while lookup by name still finds the first.
void CMentorReader::AddPadStack(std::string_view sName) {
  m_nPadStack = static_cast<int>(m_padStacks.size());
  m_padStacks.emplace_back();
  m_padStacks.back().sName = Upper(sName);
  // A name defined twice keeps its first stack.
  m_padStackIndex.emplace(m_padStacks.back().sName, m_padStacks.size() - 1);
}

void CMentorReader::AddGeometry(std::string_view sName, bool bGeneric) {
  std::vector<CMentorGeometry>& list = bGeneric ? m_genericParts : m_geometries;
  m_bGenericGeometry = bGeneric;
  m_nGeometry = static_cast<int>(list.size());
  list.emplace_back();
  list.back().sName = Upper(sName);
  // A name defined twice takes its last geometry.
  (bGeneric ? m_genericIndex : m_geometryIndex)[list.back().sName] = list.size() - 1;
}

// A record that fails is reported through SyntaxError and reading goes on, so one bad line does
// not stop the file and the result is true in every case.
bool CMentorReader::ReadNeutral() {
  std::string_view sLine;
  std::string_view sNext;
  while (ReadLineOf(sLine)) {
    if (sLine[0] == '#') continue;
    ReadJoinedLine(sLine);
    const bool bBrackets = StartsWith(sLine, "C_PROP");
    if (!Tokenize(sLine, bBrackets, false, m_tokens)) {
      // A quote still open takes in the next line once.
      KeepJoined(sLine);
      if (ReadLineOf(sNext)) m_sJoined.append(sNext);
      // The view has to move to the joined text, because both the second split and any error
      // report must see the whole record. If there was no next line, the kept text is split alone.
      sLine = m_sJoined;
      Tokenize(sLine, bBrackets, true, m_tokens);
    }
    if (m_tokens.size() > 0 && !ReadNeutralRecord(m_tokens)) SyntaxError(sLine);
  }
  // This waits until all records are read, since a stack's shapes arrive one P_SHAPE at a time
  // after its PAD record.
  RenameNeutralShapes();
  return true;
}

// Dispatches on the first token. Records depend on earlier ones: B_UNITS sets the scale, COMP the
// component for C_PIN and C_PROP, NET the net for N_VIA, GEOM and PAD the targets of the G_ and P_
// records. False means a malformed record.
bool CMentorReader::ReadNeutralRecord(const CMentorTokens& t) {
  const std::string_view sKey = t[0];
  if (sKey == "B_UNITS"sv) {
    if (t.size() != 2) return false;
    const std::string sUnit = Lower(t[1]);
    if (sUnit == "mils"sv)
      m_dScale = UNITS_PER_MIL;
    else if (sUnit == "mm"sv || sUnit == "mm."sv)
      m_dScale = UNITS_PER_MM;
    else if (sUnit == "inches"sv)
      m_dScale = UNITS_PER_INCH;
    else
      return false;
    return true;
  }
  if (sKey == "BOARD"sv) return ReadBoard(t);
  if (sKey == "COMP"sv) return ReadComp(t);
  if (sKey == "C_PIN"sv) return ReadCompPin(t);
  if (sKey == "C_PROP"sv) {
    return t.size() >= 2 && m_nComp >= 0 && ReadProperties(t, 1, m_components[static_cast<size_t>(m_nComp)]);
  }
  if (sKey == "B_ADDP"sv) return ReadBoardPart(t);
  if (sKey == "B_ATTR"sv) return ReadBoardAttr(t);
  if (sKey == "HOLE"sv) {
    CMentorHole hole;
    if (t.size() < 5 || !BoardPoint(t[2], t[3], hole.pos) || !Size(t[4], hole.nSize)) return false;
    m_holes.push_back(hole);
    return true;
  }
  if (sKey == "NET"sv) {
    if (t.size() < 2) return false;
    m_nCurrentNet = m_nets.FindOrAddNet(t[1]);
    return true;
  }
  if (sKey == "N_VIA"sv) return ReadNetVia(t);
  if (sKey == "N_TEST"sv) return ReadNetTest(t);
  if (sKey == "GEOM"sv) return ReadNeutralGeometry(t);
  if (sKey == "G_PIN"sv) return ReadGeomPin(t);
  if (sKey == "G_ATTR"sv) return ReadGeomAttr(t);
  if (sKey == "PAD"sv) return ReadNeutralPadStack(t);
  if (sKey == "P_SHAPE"sv) return ReadPadShape(t);
  // Unknown keywords are accepted and ignored, so they raise no syntax error.
  return true;
}

// Expects seven tokens, with the origin written as x:value and y:value in either case and the
// rotation last. Nothing is stored until all three numbers parse.
bool CMentorReader::ReadBoard(const CMentorTokens& t) {
  if (t.size() != 7) return false;
  const std::string sX = Lower(t[3]);
  const std::string sY = Lower(t[4]);
  double dX = 0.0;
  double dY = 0.0;
  double dRotation = 0.0;
  if (!StartsWith(sX, "x:") || !StartsWith(sY, "y:") || !ToReal(std::string_view(sX).substr(2), dX) ||
      !ToReal(std::string_view(sY).substr(2), dY) || !ToReal(t[6], dRotation)) {
    return false;
  }
  m_dOriginX = dX;
  m_dOriginY = dY;
  // The rotation is cleared first, so an angle that is not a multiple of 90 fails the record but
  // leaves the new origin with no rotation.
  m_nRotation = 0;
  if (std::fmod(dRotation, 90.0) != 0.0 || std::fabs(dRotation) > 1e9) return false;
  // Brings the angle into 0 to 270. For -90, both remainders leave -90, adding 360 gives 270, and
  // the last remainder keeps 270; 450 becomes 90.
  m_nRotation = ((static_cast<int>(std::fmod(dRotation, 360.0)) % 360) + 360) % 360;
  return true;
}

bool CMentorReader::ReadComp(const CMentorTokens& t) {
  // Cleared before parsing, so that after a bad COMP its C_PIN and C_PROP records are refused and
  // not attached to the previous component.
  m_nComp = -1;
  CMentorComponent comp;
  int nSide = 0;
  double dAngle = 0.0;
  if (t.size() != 9 || !BoardPoint(t[5], t[6], comp.pos) || !ToInt(t[7], nSide) || !ToReal(t[8], dAngle)) {
    return false;
  }
  comp.sName = t[1];
  comp.sGeometry = Upper(t[4]);
  comp.bTop = nSide == 1;
  comp.nAngle = BoardAngle(dAngle);
  m_nComp = static_cast<int>(m_components.size());
  ChargePlaced(comp.sGeometry, false);
  m_components.push_back(std::move(comp));
  return true;
}

bool CMentorReader::ReadCompPin(const CMentorTokens& t) {
  int nNumber = 0;
  if (t.size() != 9 || m_nComp < 0 || !ToInt(t[4], nNumber)) return false;
  // $NONE$ does not name a shared net: each such pin asks for an unnamed net, so unconnected pins
  // are not joined under one name.
  const int nNet = t[8] == "$NONE$"sv ? m_nets.AddUnnamedNet() : m_nets.FindOrAddNet(t[8]);
  CMentorPinInfo& pin = m_pins.Add(t[1]);
  pin.SetNet(nNet);
  pin.SetNumber(nNumber);
  return true;
}

bool CMentorReader::ReadProperty(std::string_view sText, CMentorComponent& comp) {
  std::string sName;
  std::string sValue;
  if (!SplitProperty(sText, sName, sValue)) return false;
  if (EqualsNoCase(sName, "VALUE"))
    comp.sValue = std::move(sValue);
  else if (EqualsNoCase(sName, "DESC"))
    comp.sDescription = std::move(sValue);
  else if (EqualsNoCase(sName, "TOL"))
    comp.sTolerance = std::move(sValue);
  else if (EqualsNoCase(sName, "REFLOC"))
    comp.sRefLoc = std::move(sValue);
  // Properties with other names are valid but dropped. A repeated name overwrites the earlier
  // value.
  return true;
}

// Stops at the first property that cannot be split; those before it stay applied to the component.
bool CMentorReader::ReadProperties(const CMentorTokens& t, size_t nFirst, CMentorComponent& comp) {
  for (size_t i = nFirst; i < t.size(); ++i) {
    if (!ReadProperty(t[i], comp)) return false;
  }
  return true;
}

// Uses the component type but a separate list, and leaves m_nComp alone, so a later C_PROP still
// belongs to the last COMP.
bool CMentorReader::ReadBoardPart(const CMentorTokens& t) {
  CMentorComponent part;
  double dAngle = 0.0;
  if (t.size() != 9 || !BoardPoint(t[3], t[4], part.pos) || !ToReal(t[5], dAngle)) return false;
  part.sName = t[1];
  part.sGeometry = Upper(t[2]);
  part.nAngle = BoardAngle(dAngle);
  ChargePlaced(part.sGeometry, true);
  m_boardParts.push_back(std::move(part));
  return true;
}

// Reads coordinate pairs from nFirst on, replacing the old contents of points. A last token
// without a partner is ignored, and a failure leaves the points read so far.
bool CMentorReader::ReadPoints(const CMentorTokens& t, size_t nFirst, bool bBoard, std::vector<POINT>& points) {
  points.clear();
  for (size_t i = nFirst; i + 1 < t.size(); i += 2) {
    POINT p{0, 0};
    if (!Point(t[i], t[i + 1], p)) return false;
    if (bBoard) {
      // The routing outline takes the board origin but not its rotation.
      double dx = 0.0;
      double dy = 0.0;
      ToReal(t[i], dx);
      ToReal(t[i + 1], dy);
      // The origin is in file units, so it is subtracted before scaling: with origin 100, a
      // coordinate of 250 gives 150 times the scale. B_UNITS and BOARD must already have been
      // read.
      dx = (dx - m_dOriginX) * m_dScale;
      dy = (dy - m_dOriginY) * m_dScale;
      if (!FitsLong(dx) || !FitsLong(dy)) return false;
      p = {IMath::Long(dx), IMath::Long(dy)};
    }
    points.push_back(p);
  }
  return true;
}

bool CMentorReader::ReadBoardAttr(const CMentorTokens& t) {
  if (t.size() < 2) return false;
  if (t[1] != "BOARD_ROUTING_OUTLINE"sv) return true;
  // Three leading tokens and at least three points make nine; what follows the first three must
  // pair up.
  if (t.size() < 9 || (t.size() - 3) % 2 != 0) return false;
  return ReadPoints(t, 3, true, m_boardOutline);
}

bool CMentorReader::ReadNetVia(const CMentorTokens& t) {
  POINT p{0, 0};
  int nFrom = 0;
  int nTo = 0;
  if (t.size() < 6 || !BoardPoint(t[1], t[2], p) || !ToInt(t[4], nFrom) || !ToInt(t[5], nTo)) return false;
  // The via takes the net of the latest NET record.
  AddVia(p, m_nCurrentNet, t[3], nFrom, nTo);
  return true;
}

bool CMentorReader::ReadNetTest(const CMentorTokens& t) {
  if (t.size() < 6) return false;
  const int nSide = t[4] == "BOT"sv ? 2 : 1;
  if (t[1] == "VIA"sv) {
    POINT p{0, 0};
    if (!BoardPoint(t[2], t[3], p)) return false;
    // Packs x into the high half and y into the low half. The casts to uint32_t stop a negative y
    // from sign-extending over x. The key must match the one under which m_viaAt was filled.
    const uint64_t nKey = (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
    const auto it = m_viaAt.find(nKey);
    // Only a via already read at exactly this converted position is marked; without a match the
    // record is still accepted.
    if (it != m_viaAt.end()) m_vias[it->second].nTestSide = nSide;
    return true;
  }
  if (t[1] != "PIN"sv || t.size() < 7) return false;
  m_pins.Add(t[6]).SetTestSide(nSide);
  return true;
}

bool CMentorReader::ReadNeutralGeometry(const CMentorTokens& t) {
  if (t.size() != 2) return false;
  // With a PF file present the record is only checked for length, and the geometry and pad records
  // below leave the lists unchanged.
  if (m_bNoPf) AddGeometry(t[1], false);
  return true;
}

bool CMentorReader::ReadGeomPin(const CMentorTokens& t) {
  if (!m_bNoPf) return true;
  CMentorGeometry* pGeometry = CurrentGeometry();
  CMentorGeomPin pin;
  if (t.size() < 5 || pGeometry == nullptr || !Point(t[2], t[3], pin.offset)) return false;
  pin.sName = t[1];
  pin.sPadStack = Upper(t[4]);
  // The index is taken before the push, so it is that of the new pin. When a name repeats, the map
  // points to the last one, while all pins stay in the list.
  pGeometry->lastPin[pin.sName] = pGeometry->pins.size();
  pGeometry->pins.push_back(std::move(pin));
  ChargeGrowth(*pGeometry);
  return true;
}

bool CMentorReader::ReadGeomAttr(const CMentorTokens& t) {
  if (!m_bNoPf) return true;
  CMentorGeometry* pGeometry = CurrentGeometry();
  if (t.size() < 2 || pGeometry == nullptr) return false;
  if (t[1] == "COMPONENT_PLACEMENT_OUTLINE"sv) {
    if (t.size() < 9) return false;
    // The first placement outline is kept and later ones are skipped without error.
    if (pGeometry->bHasOutline) return true;
    pGeometry->bHasOutline = true;
    return ReadPoints(t, 3, false, pGeometry->outline);
  }
  if (t[1] == "COMPONENT_HEIGHT"sv) return t.size() >= 4 && Size(t[3], pGeometry->nHeight);
  return true;
}

bool CMentorReader::ReadNeutralPadStack(const CMentorTokens& t) {
  if (t.size() < 5) return false;
  if (!m_bNoPf) return true;
  LONG nDrill = 0;
  // A drill of "none" leaves nDrill at 0, which RenameNeutralShapes treats as an undrilled stack.
  if (Lower(t[4]) != "none"sv && !Size(t[4], nDrill)) return false;
  AddPadStack(t[2]);
  m_padStacks.back().nDrill = nDrill;
  return true;
}

bool CMentorReader::ReadPadShape(const CMentorTokens& t) {
  if (!m_bNoPf) return true;
  CMentorPadStack* pStack = CurrentPadStack();
  if (t.size() < 5 || pStack == nullptr) return false;
  CMentorShape shape;
  shape.sLayer = t[2];
  if (t[3] == "CIRCLE"sv) {
    if (!Size(t[4], shape.nDiameter)) return false;
    shape.nKind = MSHAPE_CIRCLE;
  } else if (t[3] == "RECTANGLE"sv && t.size() >= 6) {
    LONG nWidth = 0;
    LONG nHeight = 0;
    POINT centre{0, 0};
    if (!Size(t[4], nWidth) || !Size(t[5], nHeight)) return false;
    // The centre is optional: with eight tokens or fewer the rectangle sits on 0,0.
    if (t.size() > 8 && (t[6] != "CENTER"sv || !Point(t[7], t[8], centre))) return false;
    shape.nKind = MSHAPE_RECT;
    // Halves are split so that odd sizes keep their full extent: width 5 about 0 runs from -2 to
    // 3. Top is the larger y. Saturating arithmetic keeps a far-off centre from overflowing.
    shape.rect = {SatSub(centre.x, nWidth / 2), SatAdd(centre.y, nHeight / 2), SatAdd(centre.x, nWidth - nWidth / 2),
                  SatSub(centre.y, nHeight - nHeight / 2)};
  } else {
    return false;
  }
  pStack->shapes.push_back(std::move(shape));
  return true;
}

// Replaces the layer names from the file with fixed ones chosen by position, so the order of the
// P_SHAPE records decides which shape is which.
void CMentorReader::RenameNeutralShapes() {
  for (CMentorPadStack& stack : m_padStacks) {
    // A drilled stack keeps its first two shapes, as PAD_1 and PAD_2; an undrilled one keeps only
    // the first, as PAD. Three shapes with a drill thus lose the third.
    const size_t nKeep = stack.nDrill > 0 ? 2 : 1;
    if (stack.shapes.size() > nKeep) stack.shapes.resize(nKeep);
    if (stack.nDrill <= 0) {
      if (!stack.shapes.empty()) stack.shapes[0].sLayer = "PAD";
      continue;
    }
    for (size_t i = 0; i < stack.shapes.size(); ++i) stack.shapes[i].sLayer = i == 0 ? "PAD_1" : "PAD_2";
  }
}
