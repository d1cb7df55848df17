// Building the board from a Boardstation folder's records: components with their pins, test
// points, reference texts and silkscreen, board parts, vias, holes, package outlines and the
// board outline.
#include "boardstation/MentorReader.h"
#include "boardstation/MentorText.h"

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <datainput/InputBudget.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>

#include "framework/PlacedPoint.h"
#include "res/BoardfeedResource.h"

using namespace std::string_view_literals;
using namespace mentortext;

namespace {

// Turns the records of a Boardstation folder into calls on the board sink and charges the input
// budget for what the placements will send. SetPadRoles has to run before pad stacks are placed,
// because PlacePadStack chooses by role, and EmitComponents before EmitPackages, which builds a
// package only for geometries that collected parts. Offsets are turned, mirrored and moved by
// Place; pads go through PlacePadStack and DrawPad, other graphics through DrawOutline. Layer
// numbers, pad stacks and nets are shared reader state that must be complete by then.
constexpr LONG kOutlineWidth = 100;

// The tuple holds references, so it must not outlive the component. Sorting and duplicate removal
// both use it, which guarantees that equal records end up side by side. Geometry, value and
// description are not part of it.
auto KeyOf(const CMentorComponent& c) {
  return std::tie(c.sName, c.bTop, c.pos.x, c.pos.y, c.nAngle);
}

/// The comma-separated fields of the text, each without blanks and tabs at its ends.
void SplitFields(std::string_view sText, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const size_t nComma = sText.find(',');
    fields.push_back(TrimBlanks(sText.substr(0, nComma)));
    // The text after the last comma is stored before returning, so even an empty text gives one
    // field and fields[0] can be read unchecked. "A," gives "A" and an empty field.
    if (nComma == std::string_view::npos) return;
    sText.remove_prefix(nComma + 1);
  }
}

// The underscore matters: "SIGNAL_3" names one layer, which PlacePadStack looks up by its full
// name, while plain "SIGNAL" stands for the signal layers together. The comparison is
// case-sensitive, and a name not known here gets PROLE_NONE and is not drawn.
int PadRoleOf(const std::string& sLayer) {
  if (sLayer == "PAD"sv) return PROLE_PAD;
  if (sLayer == "PAD_1"sv) return PROLE_PAD_1;
  if (sLayer == "PAD_2"sv) return PROLE_PAD_2;
  if (sLayer == "SOLDER_MASK"sv) return PROLE_MASK;
  if (sLayer == "SOLDER_MASK_1"sv) return PROLE_MASK_1;
  if (sLayer == "SOLDER_MASK_2"sv) return PROLE_MASK_2;
  if (StartsWith(sLayer, "SIGNAL_")) return PROLE_SIGNAL_LAYER;
  if (StartsWith(sLayer, "POWER_")) return PROLE_POWER_LAYER;
  if (sLayer == "SIGNAL"sv) return PROLE_SIGNAL;
  if (sLayer == "POWER"sv) return PROLE_POWER;
  return PROLE_NONE;
}

// The position in the code text is the value handed to the sink: with "BCT", B gives 0, C gives 1
// and T gives 2. Any other letter gives -1, which EmitRefText refuses.
int JustifyCode(char c, const char* pszCodes) {
  for (int i = 0; pszCodes[i] != '\0'; ++i) {
    if (pszCodes[i] == c) return i;
  }
  return -1;
}

/// The items a geometry's shape sends each time a component or board part places it.
uint64_t ShapeItems(const CMentorShape& shape) {
  const size_t nPoints = shape.points.size();
  // A polygon of 4 points counts 5 items, the surface and its points; a path of 4 points counts
  // the 3 lines drawn between them, and a path of one point draws nothing.
  if (shape.nKind == MSHAPE_POLYGON) return 1 + nPoints;
  if (shape.nKind == MSHAPE_PATH) return nPoints < 2 ? 0 : nPoints - 1;
  return 1;
}

}  // namespace

// Counts the placement before looking for the geometry, so one that comes ahead of its definition
// is remembered and charged by ChargeGrowth later. Together they keep the rule that a geometry's
// total charge is its placements times nChargedEach.
void CMentorReader::ChargePlaced(const std::string& sGeometry, bool bGeneric) {
  ++(bGeneric ? m_placedGeneric : m_placed)[sGeometry];
  const CMentorGeometry* pGeometry = bGeneric ? FindGeometry(m_genericParts, m_genericIndex, sGeometry)
                                              : FindGeometry(m_geometries, m_geometryIndex, sGeometry);
  if (pGeometry != nullptr) ChargeCopies(1, pGeometry->nChargedEach);
}

// Charges what a geometry has gained since the last call, once for each placement so far. With 2
// placements and nChargedEach going from 10 to 14, it charges 2 x 4 = 8 more. Shapes read before
// the first pin cost nothing yet, but stay in nShapeItems and are charged by the first call that
// finds a pin.
void CMentorReader::ChargeGrowth(CMentorGeometry& geometry) {
  // A component draws its geometry's shapes only when it has pins, and each pin is on a net:
  // the one the files name, or its own. A board part draws its shapes alone.
  const size_t nPins = geometry.pins.size();
  uint64_t nEach = geometry.nShapeItems;
  if (!m_bGenericGeometry)
    nEach = nPins == 0 ? 0 : PartItems(nPins, SatAddCount(nEach, SatMulCount(nPins, kRecordItems)));
  if (nEach <= geometry.nChargedEach) return;
  const std::unordered_map<std::string, size_t>& placed = m_bGenericGeometry ? m_placedGeneric : m_placed;
  const auto it = placed.find(geometry.sName);
  if (it != placed.end()) ChargeCopies(it->second, nEach - geometry.nChargedEach);
  geometry.nChargedEach = nEach;
}

void CMentorReader::AddGeometryShape(CMentorShape&& shape) {
  CMentorGeometry& geometry = *CurrentGeometry();
  // The items are counted before the move, which may leave the shape without its points. A
  // geometry must be open, since the pointer from CurrentGeometry is used unchecked.
  geometry.nShapeItems = SatAddCount(geometry.nShapeItems, ShapeItems(shape));
  geometry.shapes.push_back(std::move(shape));
  ChargeGrowth(geometry);
}

// Turns the point about the origin, then mirrors x, then adds the position. With angle 180,
// mirroring and position (100, 50), the point (10, 0) becomes (-10, 0), then (10, 0), then (110,
// 50). Mirroring before turning would send a point to the other side at 90 degrees. Negation and
// sums saturate instead of overflowing.
POINT CMentorReader::Place(POINT p, POINT pos, int nAngle, bool bMirror) {
  // The origin stays where it is whatever the angle.
  if (nAngle != 0 && (p.x != 0 || p.y != 0)) {
    // The sine and cosine of the last angle are kept, because the points of one component share
    // its angle and come one after another.
    if (nAngle != m_turn.nAngle) {
      const double dRadians = static_cast<double>(nAngle) * IMath::DEG_TO_RAD;
      m_turn = {nAngle, std::cos(dRadians), std::sin(dRadians)};
    }
    IMath::Rotate(&p, m_turn.dCos, m_turn.dSin);
  }
  if (bMirror) p.x = SatNeg(p.x);
  return {SatAdd(p.x, pos.x), SatAdd(p.y, pos.y)};
}

std::vector<POINT> CMentorReader::PlaceAll(const std::vector<POINT>& points, POINT pos, int nAngle, bool bMirror) {
  std::vector<POINT> placed;
  placed.reserve(points.size());
  for (const POINT& p : points) placed.push_back(Place(p, pos, nAngle, bMirror));
  return placed;
}

// The result points into the list, so it is valid only until the list grows. An unknown name gives
// nullptr.
CMentorGeometry* CMentorReader::FindGeometry(std::vector<CMentorGeometry>& list,
                                             const std::unordered_map<std::string, size_t>& index,
                                             const std::string& sName) {
  const auto it = index.find(sName);
  return it == index.end() ? nullptr : &list[it->second];
}

const CMentorPadStack* CMentorReader::FindPadStack(const std::string& sName) const {
  // Every stored pad-stack reference is upper case already.
  const auto it = m_padStackIndex.find(sName);
  return it == m_padStackIndex.end() ? nullptr : &m_padStacks[it->second];
}

// Looks up the pad stacks once per geometry and keeps one entry per pin in pin order, so both
// lists share an index. A pin without a name and one with an unknown name both give nullptr. The
// result is not refreshed, so pins and pad stacks must be complete before the first call.
const std::vector<const CMentorPadStack*>& CMentorReader::PinStacks(CMentorGeometry& geometry) {
  if (geometry.bPinStacksFound) return geometry.pinStacks;
  geometry.bPinStacksFound = true;
  for (const CMentorGeomPin& pin : geometry.pins)
    geometry.pinStacks.push_back(pin.sPadStack.empty() ? nullptr : FindPadStack(pin.sPadStack));
  return geometry.pinStacks;
}

// Settles each layer name once, so that placing a stack switches on a number instead of comparing
// texts for every pin and via.
void CMentorReader::SetPadRoles() {
  for (CMentorPadStack& stack : m_padStacks) {
    for (CMentorShape& shape : stack.shapes) shape.nRole = PadRoleOf(shape.sLayer);
  }
}

void CMentorReader::EmitComponents() {
  std::vector<size_t> order(m_components.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Records equal in name, side, position and angle are one component written twice.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return KeyOf(m_components[a]) < KeyOf(m_components[b]); });
  // Keeps the first record of each equal run. As the sort is stable, that is the one read first,
  // and its geometry, value and description are used.
  order.erase(std::unique(order.begin(), order.end(),
                          [&](size_t a, size_t b) { return KeyOf(m_components[a]) == KeyOf(m_components[b]); }),
              order.end());
  StartProgress(IDS_INITIALIZE_COMPONENT, order.size());
  for (size_t nIndex : order) {
    if (CheckUserAbort()) return;
    EmitComponent(m_components[nIndex]);
    StepItem();
  }
}

// Sends the pads first, then the part made from them, then its reference text and silkscreen. A
// component that ends up without a usable pin gets no part, and so no text or silkscreen either.
void CMentorReader::EmitComponent(const CMentorComponent& comp) {
  const CString sName(comp.sName);
  CMentorGeometry* pGeometry = FindGeometry(m_geometries, m_geometryIndex, comp.sGeometry);
  POINT pos = comp.pos;
  if (pGeometry == nullptr) {
    ReportUndefinedOnce(CString(comp.sGeometry), CAD_ERR_PACKAGE_REF, m_reported);
    ReportError(sName + (comp.bTop ? "[T]" : "[B]"), CAD_ERR_COMPONENT_IGNORED, &pos);
    return;
  }
  const bool bMirror = !comp.bTop;
  CPartPins& pins = m_partPins;
  pins.Clear();
  // A part whose pin lands beyond the coordinate range is refused whole, naming the pin.
  for (const CMentorGeomPin& pin : pGeometry->pins) {
    // The whole pin list is tested before the first pad is sent, so a refused part leaves no pads
    // on the board. The position found here is dropped, and Place works it out again below.
    POINT at{};
    if (PlaceInRange(pin.offset, comp.nAngle, bMirror, comp.pos, at)) continue;
    return ReportError(sName + "." + pin.sName.c_str(), CAD_ERR_PART_OUT_OF_RANGE, &pos);
  }
  const std::vector<const CMentorPadStack*>& stacks = PinStacks(*pGeometry);
  for (size_t nPin = 0; nPin < pGeometry->pins.size(); ++nPin) {
    const CMentorGeomPin& pin = pGeometry->pins[nPin];
    POINT p = Place(pin.offset, comp.pos, comp.nAngle, bMirror);
    const CMentorPadStack* pStack = stacks[nPin];
    if (pStack == nullptr) {
      // The missing stack is reported once per name, but the lost pin each time. The remaining
      // pins still make the part.
      if (!pin.sPadStack.empty()) ReportUndefinedOnce(CString(pin.sPadStack), CAD_ERR_PAD_STACK_REF, m_reported);
      ReportError(sName + "." + pin.sName.c_str(), CAD_ERR_FOOT_IGNORED, &p);
      continue;
    }
    m_sPinName.assign(comp.sName).append(1, '-').append(pin.sName);
    const CMentorPinInfo* pInfo = m_pins.Find(m_sPinName);
    const CMentorPinInfo info = pInfo != nullptr ? *pInfo : CMentorPinInfo();
    const int nNet = info.nNet >= 0 ? info.nNet : m_nets.AddUnnamedNet();
    const int nTestSide = std::max(info.nTestSide, 0);
    const int nNumber = info.nNumber;
    IPad* pTop = nullptr;
    IPad* pBottom = nullptr;
    IPad* pPad = PlacePadStack(*pStack, p, comp.nAngle, bMirror, nNet, false, -1, -1, nTestSide, &pTop, &pBottom);
    // Only pads from signal or general pad shapes are returned, so a stack that made just masks or
    // power-layer pads gives no pin here, though what it drew remains.
    if (pPad == nullptr) continue;
    const int nPinLayer = comp.bTop && nNumber <= 1 ? m_nTop : m_nBottom;
    // A pin names a pad on its own layer where the stack made one there.
    IPad* pOwn = nPinLayer == m_nTop ? pTop : pBottom;
    pins.Add(static_cast<IFeature*>(pOwn != nullptr ? pOwn : pPad), nPinLayer, CString(pin.sName));
    // A part with a single pin gets no extra test point, even when that pin names a test side.
    if (pGeometry->pins.size() > 1 && nTestSide != 0) AddTestPoint(pTop, pBottom, nTestSide);
  }
  if (pins.IsEmpty()) {
    // A geometry that has no pins at all is passed over without an error; the error is for pins
    // that were defined and all lost.
    if (!pGeometry->pins.empty()) ReportError(sName, CAD_ERR_COMPONENT_IGNORED, nullptr);
    return;
  }
  IPart* pPart = pins.AddPart(m_pSink, sName, pos, comp.nAngle, pGeometry->nHeight);
  if (pPart == nullptr) return;
  const std::string& sDescription = comp.sDescription.empty() ? pGeometry->sName : comp.sDescription;
  m_pSink->SetPartInfo(pPart, comp.sValue.c_str(), sDescription.c_str(), comp.sTolerance.c_str(),
                       comp.sTolerance.c_str());
  // Must be tested before the part is added: EmitPackages places the common outline by the angle
  // and side of the first part in the list.
  if (pGeometry->parts.empty()) {
    pGeometry->nFirstAngle = comp.nAngle;
    pGeometry->bFirstMirror = bMirror;
  }
  pGeometry->parts.push_back(pPart);
  EmitRefLoc(comp);
  const int nOwnSilk = comp.bTop ? m_nSilkTop : m_nSilkBottom;
  for (const CMentorShape& shape : pGeometry->shapes) {
    int nLayer = nOwnSilk;
    if (shape.sLayer == "SILKSCREEN_1"sv)
      nLayer = m_nSilkTop;
    else if (shape.sLayer == "SILKSCREEN_2"sv)
      nLayer = m_nSilkBottom;
    else if (shape.sLayer != "SILKSCREEN"sv)
      nLayer = LayerIndex(shape.sLayer);
    // Mirroring follows the layer drawn on, not the component's side: a SILKSCREEN_1 shape of a
    // bottom component is drawn unmirrored on the top silkscreen.
    DrawOutline(shape, comp.pos, comp.nAngle, nLayer == m_nSilkBottom, nLayer, false);
  }
}

void CMentorReader::AddTestPoint(IPad* pTop, IPad* pBottom, int nTestSide) {
  // Side 1 without a top pad falls back to the bottom pad. Side 2 without a bottom pad gives no
  // test point, even if a top pad exists.
  const bool bTop = nTestSide == 1 && pTop != nullptr;
  IFeature* pPad = static_cast<IFeature*>(bTop ? pTop : pBottom);
  if (pPad == nullptr) return;
  int nLayer = bTop ? m_nTop : m_nBottom;
  // A board has a test point per net or so: the name is written without a formatter.
  char szName[24] = "VX_TP";
  *std::to_chars(szName + 5, szName + sizeof szName - 1, m_nTestPoint++).ptr = '\0';
  m_pSink->AddPart(szName, nullptr, &pPad, &nLayer, nullptr, nullptr, 1, 0, 0);
}

void CMentorReader::EmitRefLoc(const CMentorComponent& comp) {
  if (comp.sRefLoc.empty()) return;
  // The fields are views into comp.sRefLoc, and the vector is a buffer reused from component to
  // component, so neither may be kept after the call.
  std::vector<std::string_view>& fields = m_fields;
  SplitFields(comp.sRefLoc, fields);
  const std::string_view sUnit = fields[0];
  // Stays zero for a unit that is not accepted. IN is taken either way, ML and MM only with
  // neutral units, TN only without them.
  double dScale = 0.0;
  if (sUnit == "IN"sv)
    dScale = UNITS_PER_INCH;
  else if (m_bNeutralUnits && sUnit == "ML"sv)
    dScale = UNITS_PER_MIL;
  else if (m_bNeutralUnits && sUnit == "MM"sv)
    dScale = UNITS_PER_MM;
  else if (!m_bNeutralUnits && sUnit == "TN"sv)
    dScale = kUnitsPerTn;
  const int nOwnSilk = comp.bTop ? m_nSilkTop : m_nSilkBottom;
  // A unit and 9 values, 10 fields, make one text on the component's own silkscreen. A unit and
  // groups of 10, so 11, 21 or 31 fields, make several texts, each group ending with its layer
  // name. The lower bound of 11 stops a lone unit, where 0 % 10 is 0, from passing as no groups.
  if (dScale == 0.0 || (fields.size() != 10 && (fields.size() < 11 || (fields.size() - 1) % 10 != 0))) {
    ReportError(CString(comp.sRefLoc), CAD_ERR_SYNTAX, nullptr);
    return;
  }
  if (fields.size() == 10) {
    EmitRefText(comp, fields, 1, dScale, nOwnSilk);
    return;
  }
  for (size_t nFirst = 1; nFirst < fields.size(); nFirst += 10) {
    const std::string_view sLayer = fields[nFirst + 9];
    int nLayer = -1;
    if (sLayer == "SILKSCREEN_REFDES"sv) nLayer = nOwnSilk;
    if (sLayer == "SILKSCREEN_REFDES_1"sv) nLayer = m_nSilkTop;
    if (sLayer == "SILKSCREEN_REFDES_2"sv) nLayer = m_nSilkBottom;
    if (nLayer < 0) {
      ReportError(CString(comp.sRefLoc), CAD_ERR_SYNTAX, nullptr);
      // Only this group is dropped; the texts of the other groups are still drawn.
      continue;
    }
    EmitRefText(comp, fields, nFirst, dScale, nLayer);
  }
}

void CMentorReader::EmitRefText(const CMentorComponent& comp, const std::vector<std::string_view>& fields,
                                size_t nFirst, double dScale, int nLayer) {
  double dX = 0.0;
  double dY = 0.0;
  double dAngle = 0.0;
  double dHeight = 0.0;
  double dWidth = 0.0;
  // Counted from nFirst, the fields used are x, y, angle, justification, height and, at 6, width.
  // Those at 5, 7 and 8 are not read.
  const std::string_view sJustify = fields[nFirst + 3];
  const int nVertical = sJustify.size() == 2 ? JustifyCode(sJustify[0], "BCT") : -1;
  const int nHorizontal = sJustify.size() == 2 ? JustifyCode(sJustify[1], "LCR") : -1;
  // Every value is checked before anything is sent, since the conversions below need numbers that
  // fit. One bad field drops the whole text.
  if (!ToReal(fields[nFirst], dX) || !ToReal(fields[nFirst + 1], dY) || !ToReal(fields[nFirst + 2], dAngle) ||
      !ToReal(fields[nFirst + 4], dHeight) || !ToReal(fields[nFirst + 6], dWidth) || nVertical < 0 || nHorizontal < 0 ||
      !FitsLong(dX * dScale) || !FitsLong(dY * dScale) || !FitsLong(dHeight * dScale) || !FitsLong(dWidth * dScale) ||
      !FitsLong(dAngle)) {
    ReportError(CString(comp.sRefLoc), CAD_ERR_SYNTAX, nullptr);
    return;
  }
  const bool bMirror = nLayer == m_nSilkBottom;
  POINT p = Place({IMath::Long(dX * dScale), IMath::Long(dY * dScale)}, comp.pos, comp.nAngle, bMirror);
  // A text centred both ways covers the same spot after a half turn, so its angle is kept below
  // 180: 0 on a component at 270 gives 90, while a "BL" text stays at 270. Adding nModulo before
  // the second remainder brings negative angles into range, so -90 becomes 270.
  const int nModulo = nVertical == 1 && nHorizontal == 1 ? 180 : 360;
  const int nAngle = ((IMath::Long(std::fmod(dAngle, 360.0)) + comp.nAngle) % nModulo + nModulo) % nModulo;
  m_pSink->AddText(comp.sName.c_str(), &p, IMath::Long(dHeight * dScale), IMath::Long(dWidth * dScale), nAngle,
                   bMirror ? TRUE : FALSE, nHorizontal, nVertical, nLayer);
}

void CMentorReader::EmitBoardParts() {
  for (const CMentorComponent& part : m_boardParts) {
    const CMentorGeometry* pGeometry = FindGeometry(m_genericParts, m_genericIndex, part.sGeometry);
    if (pGeometry == nullptr) {
      ReportUndefinedOnce(CString(part.sGeometry), CAD_ERR_PACKAGE_REF, m_reported);
      continue;
    }
    for (const CMentorShape& shape : pGeometry->shapes) {
      int nLayer = -1;
      if (shape.sLayer == "PAD_1"sv)
        nLayer = m_nTop;
      else if (shape.sLayer == "PAD_2"sv)
        nLayer = m_nBottom;
      else if (shape.sLayer == "SOLDER_MASK_1"sv)
        nLayer = m_nMaskTop;
      else if (shape.sLayer == "SOLDER_MASK_2"sv)
        nLayer = m_nMaskBottom;
      else if (shape.sLayer == "SILKSCREEN_1"sv)
        nLayer = m_nSilkTop;
      else if (shape.sLayer == "SILKSCREEN_2"sv)
        nLayer = m_nSilkBottom;
      else
        nLayer = LayerIndex(shape.sLayer);
      // Board parts have no side, so nothing is mirrored and each layer comes from the shape's
      // name alone. The last argument makes circles pads instead of rings.
      DrawOutline(shape, part.pos, part.nAngle, false, nLayer, true);
    }
  }
}

void CMentorReader::EmitVias() {
  StartProgress(IDS_INITIALIZE_VIA, m_vias.size());
  for (const CMentorVia& via : m_vias) {
    if (CheckUserAbort()) return;
    StepItem();
    POINT pos = via.pos;
    const CMentorPadStack* pStack = FindPadStack(via.sPadStack);
    if (pStack == nullptr) {
      ReportUndefinedOnce(CString(via.sPadStack), CAD_ERR_PAD_STACK_REF, m_reported);
      ReportError("", CAD_ERR_VIA_IGNORED, &pos);
      continue;
    }
    IPad* pTop = nullptr;
    IPad* pBottom = nullptr;
    PlacePadStack(*pStack, pos, 0, false, via.nNet, true, via.nFrom, via.nTo, via.nTestSide, &pTop, &pBottom);
    if (via.nTestSide != 0) AddTestPoint(pTop, pBottom, via.nTestSide);
  }
  // These holes belong to no pad stack and are sent after the vias; a user stop in the loop above
  // leaves them out.
  for (CMentorHole& hole : m_holes) m_pSink->AddDrlHole(&hole.pos, hole.nSize, 2, -1);
}

void CMentorReader::EmitPackages() {
  for (CMentorGeometry& geometry : m_geometries) {
    if (geometry.parts.empty()) continue;
    m_pSink->BeginPartShape();
    std::vector<POINT>& outline = geometry.outline;
    for (size_t i = 1; i < outline.size(); ++i)
      m_pSink->AddPartShapeLine(&outline[i - 1], &outline[i], kOutlineWidth, 0);
    // Closes the outline only when its last point differs from the first. Two points are a single
    // line, and closing it would draw that line twice.
    if (outline.size() > 2 && (outline.front().x != outline.back().x || outline.front().y != outline.back().y)) {
      m_pSink->AddPartShapeLine(&outline.back(), &outline.front(), kOutlineWidth, 0);
    }
    IPart* pFirst = static_cast<IPart*>(geometry.parts.front());
    // The outline is in the geometry's own coordinates, so the first part's angle and side are
    // needed to match it to that part. The package created from it is then shared by all parts of
    // the geometry.
    m_pSink->PlacePartShape(pFirst, geometry.nFirstAngle, geometry.bFirstMirror ? TRUE : FALSE);
    const int nPackage = m_pSink->CreatePackageShape(geometry.sName.c_str(), 0, FALSE);
    for (void* pPart : geometry.parts) m_pSink->SetPartPackage(static_cast<IPart*>(pPart), nPackage);
  }
}

void CMentorReader::EmitBoardOutline() {
  std::vector<POINT>& outline = m_boardOutline;
  // Two points or fewer enclose no area, so no outline is sent.
  if (outline.size() <= 2) return;
  for (size_t i = 1; i < outline.size(); ++i) m_pSink->AddDrlSlot(&outline[i - 1], &outline[i], kOutlineWidth, 1, -1);
  if (outline.front().x != outline.back().x || outline.front().y != outline.back().y) {
    m_pSink->AddDrlSlot(&outline.back(), &outline.front(), kOutlineWidth, 1, -1);
  }
}

// --- Pad stacks ----------------------------------------------------------------------------

int CMentorReader::DrillLayerOf(int nFrom, int nTo) {
  // Numbers start at 3 because holes through the whole stack use 0, the board outline 1 and the
  // separate holes 2. The first new span gets 3, the next 4, and a span seen before gets its old
  // number. The lower layer has to come first, as PlacePadStack passes it, or (1, 4) and (4, 1)
  // would become two drill layers.
  const auto [it, bNew] = m_spanIndex.emplace(std::make_pair(nFrom, nTo), static_cast<int>(m_spans.size()) + 3);
  if (bNew) {
    m_spans.emplace_back(nFrom, nTo);
    CheckLayerId(it->second);
  }
  return it->second;
}

// Draws the shapes of a stack in their stored order, then the hole, then ties masks to the outer
// pads. An undrilled stack keeps general pads to its own side; a drilled one spreads them over the
// layers it spans. Returns the last pad that is not on a power layer, or nullptr, and gives the
// top and bottom pads through the pointers, each nullptr where none was made.
IPad* CMentorReader::PlacePadStack(const CMentorPadStack& stack, POINT pos, int nAngle, bool bMirror, int nNet,
                                   bool bVia, int nFrom, int nTo, int nTestSide, IPad** ppTop, IPad** ppBottom) {
  const bool bDrilled = stack.nDrill > 0;
  // The whole stack always holds the two outer layers, also when they came from names.
  const int nWholeLow = std::min({m_nLowest, m_nTop, m_nBottom});
  const int nWholeHigh = std::max({m_nHighest, m_nTop, m_nBottom});
  // Component pins pass -1 and take the whole stack. A via's two layers may come in either order,
  // so they are sorted below.
  const bool bOwnSpan = bVia && nTo >= 0;
  const int nLow = bOwnSpan ? std::min(nFrom, nTo) : nWholeLow;
  const int nHigh = bOwnSpan ? std::max(nFrom, nTo) : nWholeHigh;
  auto inSpan = [&](int n) { return n >= nLow && n <= nHigh; };
  int nOwn = bMirror ? m_nBottom : m_nTop;
  // A via that does not reach the top uses the bottom as its own layer instead. If its span holds
  // neither outer layer, the inSpan tests below leave out its outer pads.
  if (bOwnSpan && !inSpan(nOwn)) nOwn = nOwn == m_nTop ? m_nBottom : m_nTop;
  const int nOwnMask = nOwn == m_nTop ? m_nMaskTop : m_nMaskBottom;

  IPad* pTop = nullptr;
  IPad* pBottom = nullptr;
  IPad* pLast = nullptr;
  IPad* pMaskTop = nullptr;
  IPad* pMaskBottom = nullptr;
  std::vector<int>& given = m_givenLayers;
  given.clear();
  auto copper = [&](const CMentorShape& shape, int nLayer, bool bLast) {
    IPad* pPad = DrawPad(shape, pos, nAngle, bMirror, nLayer, nNet);
    // Shapes drawn as rings or arcs give no pad, so the layer does not count as given and a later
    // shape may still put a pad there.
    if (pPad == nullptr) return;
    given.push_back(nLayer);
    if (nLayer == m_nTop) pTop = pPad;
    if (nLayer == m_nBottom) pBottom = pPad;
    if (bLast) pLast = pPad;
  };
  auto mask = [&](const CMentorShape& shape, int nLayer) {
    IPad* pPad = DrawPad(shape, pos, nAngle, bMirror, nLayer, nNet);
    if (pPad != nullptr) (nLayer == m_nMaskTop ? pMaskTop : pMaskBottom) = pPad;
  };
  auto spread = [&](const CMentorShape& shape, const std::vector<int>& layers, bool bLast) {
    for (int nLayer : layers) {
      // A layer that already has a pad from this stack is skipped, so a specific pad stored
      // earlier wins over the general one, and the first of several general shapes wins.
      const bool bGiven = std::find(given.begin(), given.end(), nLayer) != given.end();
      if (inSpan(nLayer) && !bGiven && (bDrilled || nLayer == nOwn)) copper(shape, nLayer, bLast);
    }
  };
  for (const CMentorShape& shape : stack.shapes) {
    switch (shape.nRole) {
      case PROLE_PAD:
        if (inSpan(nOwn)) copper(shape, nOwn, true);
        break;
      case PROLE_PAD_1:
      case PROLE_PAD_2: {
        const int nLayer = shape.nRole == PROLE_PAD_1 ? m_nTop : m_nBottom;
        if (inSpan(nLayer) && (bDrilled || nLayer == nOwn)) copper(shape, nLayer, true);
        break;
      }
      case PROLE_MASK:
        if (bDrilled) {
          mask(shape, m_nMaskTop);
          mask(shape, m_nMaskBottom);
        } else {
          mask(shape, nOwnMask);
        }
        break;
      case PROLE_MASK_1:
      case PROLE_MASK_2: mask(shape, shape.nRole == PROLE_MASK_1 ? m_nMaskTop : m_nMaskBottom); break;
      case PROLE_SIGNAL_LAYER:
      case PROLE_POWER_LAYER: {
        // Looked up without adding: a layer name that is not in the index gets no pad.
        const auto it = m_layerIndex.find(shape.sLayer);
        if (it == m_layerIndex.end() || !inSpan(it->second)) break;
        MarkUsed(it->second);
        copper(shape, it->second, shape.nRole == PROLE_SIGNAL_LAYER);
        break;
      }
      case PROLE_SIGNAL: spread(shape, m_signalLayers, true); break;
      case PROLE_POWER: spread(shape, m_powerLayers, false); break;
      default: break;
    }
  }
  if (!bDrilled && given.empty()) {
    // A one-sided stack whose pads belong to the other side still gets them there.
    for (const CMentorShape& shape : stack.shapes) {
      if (shape.nRole == PROLE_PAD_1) copper(shape, m_nTop, true);
      if (shape.nRole == PROLE_PAD_2) copper(shape, m_nBottom, true);
    }
  }
  if (bDrilled) {
    // A via whose own span happens to cover the whole stack shares drill layer 0 with the
    // component holes.
    const bool bWhole = nLow == nWholeLow && nHigh == nWholeHigh;
    POINT hole = pos;
    m_pSink->AddDrlHole(&hole, stack.nDrill, bWhole ? 0 : DrillLayerOf(nLow, nHigh), nNet);
    if (pTop != nullptr) m_pSink->SetPadHole(m_nTop, pTop, &hole, stack.nDrill, TRUE);
    if (pBottom != nullptr) m_pSink->SetPadHole(m_nBottom, pBottom, &hole, stack.nDrill, TRUE);
  }
  // A drawn mask is tied to its pad. Without one, a component pad serves as its own opening only
  // if the stack has no mask on the other side either, and a via pad only on its test side: a via
  // without masks and with nTestSide 1 is opened on top and not on the bottom.
  BindMask(pTop, m_nTop, pMaskTop, m_nMaskTop, !(bVia || pMaskBottom != nullptr) || nTestSide == 1);
  BindMask(pBottom, m_nBottom, pMaskBottom, m_nMaskBottom, !(bVia || pMaskTop != nullptr) || nTestSide == 2);
  *ppTop = pTop;
  *ppBottom = pBottom;
  return pLast;
}

void CMentorReader::BindMask(IPad* pPad, int nLayer, IPad* pMask, int nMaskLayer, bool bOpenAlone) {
  if (pPad == nullptr) return;
  if (pMask != nullptr) {
    m_pSink->SetPadMaskFeature(nLayer, pPad, nMaskLayer, static_cast<IFeature*>(pMask));
  } else if (bOpenAlone) {
    m_pSink->SetPadMaskFeature(nLayer, pPad, nLayer, static_cast<IFeature*>(pPad));
  }
}

// Returns the pad made, or nullptr when the shape is drawn as a plain ring or arc, which cannot
// carry a pin, hole or mask.
IPad* CMentorReader::DrawPad(const CMentorShape& shape, POINT pos, int nAngle, bool bMirror, int nLayer, int nNet) {
  switch (shape.nKind) {
    case MSHAPE_CIRCLE: {
      POINT centre = Place(shape.centre, pos, nAngle, bMirror);
      // Width 0 means a solid circle. Any other width is a ring whose centre line lies at half the
      // diameter.
      if (shape.nWidth == 0) return m_pSink->AddPadCircle(&centre, shape.nDiameter, nLayer, nNet);
      m_pSink->AddArc(&centre, shape.nDiameter / 2, 0.0f, 360.0f, shape.nWidth, nLayer, nNet);
      return nullptr;
    }
    case MSHAPE_POLYGON:
    case MSHAPE_PATH: {
      if (shape.points.empty() || !m_pSink->BeginCustomPad(nLayer)) return nullptr;
      // The sink takes points it may change: a copy kept from pad to pad.
      std::vector<POINT>& points = m_padPoints;
      points.assign(shape.points.begin(), shape.points.end());
      if (shape.nKind == MSHAPE_POLYGON) {
        m_pSink->AddCustomPolygon(points.data(), static_cast<int>(points.size()), 1);
      } else {
        for (size_t i = 1; i < points.size(); ++i) m_pSink->AddCustomLine(&points[i - 1], &points[i], shape.nWidth, 1);
      }
      const int nDCode = m_pSink->EndCustomPad();
      // The points were passed unturned, because position, angle and mirroring are given here;
      // running them through Place as well would apply these twice.
      return m_pSink->AddPadDCode(&pos, static_cast<float>(nAngle), bMirror ? TRUE : FALSE, nDCode, nLayer, nNet);
    }
    case MSHAPE_ARC: {
      DrawOutline(shape, pos, nAngle, bMirror, nLayer, false);
      return nullptr;
    }
    default: {
      const RECT& r = shape.rect;
      // Only the centre is turned; the size stays as read and the angle goes to the sink. Left -30
      // and right 10 give a centre x of -10 and a width of 40. The differences are taken in 64
      // bits, as two far corners can be more than a LONG apart.
      POINT centre = Place({Midpoint(r.left, r.right), Midpoint(r.top, r.bottom)}, pos, nAngle, bMirror);
      const LONG nWidth = SatLong(std::llabs(static_cast<int64_t>(r.right) - r.left));
      const LONG nHeight = SatLong(std::llabs(static_cast<int64_t>(r.top) - r.bottom));
      return m_pSink->AddPadRect(&centre, nWidth, nHeight, static_cast<double>(nAngle), nLayer, nNet);
    }
  }
}

void CMentorReader::DrawOutline(const CMentorShape& shape, POINT pos, int nAngle, bool bMirror, int nLayer,
                                bool bBoardPart) {
  const int nNet = -1;
  switch (shape.nKind) {
    case MSHAPE_CIRCLE: {
      POINT centre = Place(shape.centre, pos, nAngle, bMirror);
      if (bBoardPart) {
        m_pSink->AddPadCircle(&centre, shape.nDiameter, nLayer, nNet);
        return;
      }
      // A width below 1 would leave nothing to see, so the outline width is used. DrawPad, in
      // contrast, makes a solid pad from a circle of width 0.
      const LONG nWidth = shape.nWidth < 1 ? kOutlineWidth : shape.nWidth;
      m_pSink->AddArc(&centre, shape.nDiameter / 2, 0.0f, 360.0f, nWidth, nLayer, nNet);
      return;
    }
    case MSHAPE_POLYGON: {
      std::vector<POINT> points = PlaceAll(shape.points, pos, nAngle, bMirror);
      m_pSink->AddSurface(points.data(), static_cast<int>(points.size()), 0, nLayer, nNet);
      return;
    }
    case MSHAPE_PATH: {
      std::vector<POINT> points = PlaceAll(shape.points, pos, nAngle, bMirror);
      const LONG nWidth = shape.nWidth > 0 ? shape.nWidth : kOutlineWidth;
      for (size_t i = 1; i < points.size(); ++i) m_pSink->AddLine(&points[i - 1], &points[i], nWidth, nLayer, nNet);
      return;
    }
    case MSHAPE_ARC: {
      POINT centre = Place(shape.centre, pos, nAngle, bMirror);
      // An arc must hold its start and end as the first two points; they are read without a size
      // check.
      POINT start = Place(shape.points[0], pos, nAngle, bMirror);
      POINT end = Place(shape.points[1], pos, nAngle, bMirror);
      // Mirroring turns the sweep round: swapping the ends keeps it counter-clockwise.
      if (bMirror) std::swap(start, end);
      const LONG nWidth = shape.nWidth < 1 ? kOutlineWidth : shape.nWidth;
      m_pSink->AddArc3(&centre, &start, &end, FALSE, nWidth, nLayer, nNet);
      return;
    }
    // Rectangles are drawn as pads without a net. DrawPad in turn passes arcs back here, but as
    // arcs are handled above, the two cannot call each other endlessly.
    default: DrawPad(shape, pos, nAngle, bMirror, nLayer, nNet); return;
  }
}
