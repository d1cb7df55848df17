// CCadenceReader: a pad stack placed at a pin or via (pads by shape, the drill hole on both
// outer pads, solder-mask openings, octagons and drawn custom pads), and the pin-shape section
// that holds the drawings of custom pads.
#include "allegro/CadenceReader.h"
#include "framework/SinkValues.h"

#include <boardfeed/IBoardImportSink.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <cmath>

namespace {

/// The first corner's angle of an octagon and the step between corners, in radians.
constexpr double kOctagonStart = PI_DOUBLE / 8;
// The corners lie at 22.5, 67.5, 112.5 degrees and so on, which makes the sides at the top,
// bottom, left and right flat.
constexpr double kOctagonStep = PI_DOUBLE / 4;

POINT OffsetFrom(POINT p, POINT origin) {
  return {SatSub(p.x, origin.x), SatSub(p.y, origin.y)};
}

/// The pin-shape layer name of a pad stack entry.
std::string PinShapeLayerOf(const std::string& sLayer) {
  // Pad stacks and pin shapes name the solder masks differently. The index of pin shapes uses the
  // subclass names, so a lookup with "~TSM" itself would find nothing.
  if (sLayer == "~BSM") return "SOLDERMASK_BOTTOM";
  if (sLayer == "~TSM") return "SOLDERMASK_TOP";
  return sLayer;
}

/// The other side's name of a pin-shape layer; other names stay.
std::string OppositeLayer(const std::string& sLayer) {
  if (sLayer == "TOP") return "BOTTOM";
  if (sLayer == "BOTTOM") return "TOP";
  if (sLayer == "SOLDERMASK_TOP") return "SOLDERMASK_BOTTOM";
  if (sLayer == "SOLDERMASK_BOTTOM") return "SOLDERMASK_TOP";
  return sLayer;
}

/// The opening of a mask entry around pos: half sizes exchanged at a quarter turn.
RECT MaskRect(POINT pos, const CadencePadLayer& entry, long long nAngle) {
  LONG nHalfW = entry.nWidth / 2;
  LONG nHalfH = entry.nHeight / 2;
  // The remainder of a negative angle is negative in C++, so 180 is added and the remainder taken
  // again: -90 and 270 both give 90. At angles other than quarter turns the opening keeps its
  // unturned sizes.
  if (((nAngle % 180) + 180) % 180 == 90) std::swap(nHalfW, nHalfH);
  return {SatSub(pos.x, nHalfW), SatSub(pos.y, nHalfH), SatAdd(pos.x, nHalfW), SatAdd(pos.y, nHalfH)};
}

// A RECT that was never filled is all zeros and counts as empty, so a stack without a mask entry
// sets no opening.
bool IsEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

/// What one entry of a pad stack on an outer, mask or drill layer brings wherever the stack is
/// placed: a pad or drill hole, an octagon drawn as a custom pad of eight corners. Entries on
/// inner layers, which the board graphics may name later, count nothing.
size_t PlacedEntryItems(const CadencePadLayer& entry) {
  const std::string& s = entry.sLayer;
  if (s != "TOP" && s != "BOTTOM" && s != "~TSM" && s != "~BSM" && s != "~DRILL") return 0;
  if (entry.nWidth == 0 && entry.nHeight == 0) return 0;
  if (s == "~DRILL" || entry.nShape != CADENCE_PAD_OCTAGON) return 1;
  // An octagon without a positive width counts nothing because PlaceOctagon does not draw it
  // either. The two conditions have to stay alike.
  return entry.nWidth > 0 ? 10 : 0;
}

}  // namespace

// Adds up what the whole stack will bring and charges it in one sum. An unknown stack charges
// nothing.
void CCadenceReader::ChargePadStack(const std::string& sPadStack) {
  const CadencePadStack* pStack = FindPadStack(sPadStack);
  if (pStack == nullptr) return;
  size_t nItems = 0;
  for (const CadencePadLayer& entry : pStack->layers) nItems += PlacedEntryItems(entry);
  m_budgetSink.Prepay(nItems);
}

CCadenceReader::Placed CCadenceReader::PlacePadStack(const CadencePadStack& stack, POINT pos, int nRot1, int nRot2,
                                                     bool bMirror, int nNet, const std::string& sRefDes,
                                                     const std::string& sPin) {
  // The sum is formed in 64 bits because both rotations may be large. 270 and 180 give 90; a
  // negative sum stays negative, which MaskRect allows for.
  const int nAngle = static_cast<int>((static_cast<long long>(nRot1) + nRot2) % 360);
  Placed placed;
  LONG nDrill = 0;
  RECT topMask{};
  RECT bottomMask{};
  for (const CadencePadLayer& entry : stack.layers) {
    const int nLayer = PadLayerId(entry.sLayer, bMirror);
    // Entries on layers without an id are left out, as are those with neither width nor height. An
    // entry with only one of them still goes on.
    if (nLayer < 0 || (entry.nWidth == 0 && entry.nHeight == 0)) continue;
    if (entry.sLayer == "~DRILL") {
      // The hole is added even when the stack has no outer pads. Its size is also remembered,
      // because the pads that carry it may come later in the list.
      m_pSink->AddDrlHole(&pos, entry.nWidth, kDrillLayer, nNet);
      nDrill = entry.nWidth;
      continue;
    }
    IPad* pPad = PlacePad(stack, entry, pos, nAngle, nLayer, nNet, sRefDes, sPin);
    // The test is on the stack's own layer name, not on the board layer. For a mirrored stack pTop
    // is therefore a pad on the board's bottom until the exchange at the end.
    if (entry.sLayer == "TOP") {
      placed.pTop = pPad;
      placed.nTopLayer = nLayer;
    } else if (entry.sLayer == "BOTTOM") {
      placed.pBottom = pPad;
      placed.nBottomLayer = nLayer;
    } else if (entry.sLayer == "~TSM") {
      topMask = MaskRect(pos, entry, nAngle);
    } else if (entry.sLayer == "~BSM") {
      bottomMask = MaskRect(pos, entry, nAngle);
    }
  }
  // Holes and mask openings are set after the loop, when both outer pads are known whatever the
  // order of the entries. A pad can still be null here, for instance when its shape is not one
  // that PlacePad draws.
  if (nDrill != 0) {
    if (placed.pTop != nullptr) m_pSink->SetPadHole(placed.nTopLayer, placed.pTop, &pos, nDrill, TRUE);
    if (placed.pBottom != nullptr) m_pSink->SetPadHole(placed.nBottomLayer, placed.pBottom, &pos, nDrill, TRUE);
  }
  if (!IsEmpty(topMask) && placed.pTop != nullptr) m_pSink->SetPadMaskOpening(placed.nTopLayer, placed.pTop, &topMask);
  if (!IsEmpty(bottomMask) && placed.pBottom != nullptr)
    m_pSink->SetPadMaskOpening(placed.nBottomLayer, placed.pBottom, &bottomMask);
  // Has to be chosen before the exchange below: the pad on the part's own side is the stack's top,
  // wherever that lies on the board. The bottom pad is taken only when there is no top one.
  placed.pSide = placed.pTop != nullptr ? placed.pTop : placed.pBottom;
  placed.nSideLayer = placed.pTop != nullptr ? placed.nTopLayer : placed.pBottom != nullptr ? placed.nBottomLayer : -1;
  if (bMirror) {
    // The stack's top lies on the board's bottom: the board-side answers change places.
    std::swap(placed.pTop, placed.pBottom);
    std::swap(placed.nTopLayer, placed.nBottomLayer);
  }
  return placed;
}

IPad* CCadenceReader::PlacePad(const CadencePadStack& stack, const CadencePadLayer& entry, POINT pos, int nAngle,
                               int nLayer, int nNet, const std::string& sRefDes, const std::string& sPin) {
  switch (entry.nShape) {
    case CADENCE_PAD_ROUND: return m_pSink->AddPadCircle(&pos, entry.nWidth, nLayer, nNet);
    case CADENCE_PAD_RECT: return m_pSink->AddPadRect(&pos, entry.nWidth, entry.nHeight, nAngle, nLayer, nNet);
    case CADENCE_PAD_OBLONG: return m_pSink->AddPadOblong(&pos, entry.nWidth, entry.nHeight, nAngle, nLayer, nNet);
    case CADENCE_PAD_CUSTOM: return PlaceCustom(stack, entry, pos, nAngle, nLayer, nNet, sRefDes, sPin);
    case CADENCE_PAD_OCTAGON: return PlaceOctagon(entry, pos, nAngle, nLayer, nNet);
    // Null means that nothing was drawn. PlacePadStack checks for it before it sets a hole or a
    // mask opening.
    default: return nullptr;
  }
}

IPad* CCadenceReader::PlaceOctagon(const CadencePadLayer& entry, POINT pos, int nAngle, int nLayer, int nNet) {
  if (entry.nWidth <= 0) return nullptr;
  // Corners on an ellipse through which the flats lie at half the width and half the height.
  const double dRx = entry.nWidth / (2.0 * std::cos(kOctagonStart));
  // Dividing by the cosine of 22.5 degrees moves the corners outwards so that the flat sides keep
  // the given size. For 100 by 100 the radius is about 54.1 and the first corner lies at about
  // (50, 20.7).
  const double dRy = entry.nHeight / (2.0 * std::cos(kOctagonStart));
  POINT corners[8];
  for (int k = 0; k < 8; ++k) {
    const double dAngle = kOctagonStart + k * kOctagonStep;
    corners[k] = {IMath::Long(std::cos(dAngle) * dRx), IMath::Long(std::sin(dAngle) * dRy)};
  }
  m_pSink->BeginCustomPad(nLayer);
  m_pSink->AddCustomPolygon(corners, 8, kAdd);
  const int nDCode = m_pSink->EndCustomPad();
  // The corners were computed unturned around the origin, so position and rotation are both
  // applied here.
  return m_pSink->AddPadDCode(&pos, static_cast<float>(nAngle), FALSE, nDCode, nLayer, nNet);
}

IPad* CCadenceReader::PlaceCustom(const CadencePadStack& stack, const CadencePadLayer& entry, POINT pos, int nAngle,
                                  int nLayer, int nNet, const std::string& sRefDes, const std::string& sPin) {
  const CadencePinShape* pShape = nullptr;
  // Only a pin with a reference and a number can have a drawing of its own. Without them the pad
  // becomes a plain rectangle and no message is given.
  if (!sRefDes.empty() && !sPin.empty()) {
    const std::string sLayer = PinShapeLayerOf(entry.sLayer);
    pShape = FindPinShape(sRefDes, sPin, sLayer);
    // The drawing may have been recorded for the other side only, so the opposite layer is tried
    // before the drawing counts as missing. A reference with '*' in it is not reported.
    if (pShape == nullptr) pShape = FindPinShape(sRefDes, sPin, OppositeLayer(sLayer));
    if (pShape == nullptr && sRefDes.find('*') == std::string::npos)
      ReportUndefinedOnce(CString(stack.sName), CAD_ERR_CUSTOM_PAD_REF, m_missingCustomPads);
  }
  if (pShape == nullptr) return m_pSink->AddPadRect(&pos, entry.nWidth, entry.nHeight, nAngle, nLayer, nNet);
  m_pSink->BeginCustomPad(nLayer);
  for (const CadenceItem& item : pShape->items) {
    // Pin drawings are stored in board coordinates, whereas a custom pad is defined around its own
    // origin.
    POINT a = OffsetFrom(item.a, pos);
    POINT b = OffsetFrom(item.b, pos);
    POINT c = OffsetFrom(item.c, pos);
    if (item.nKind == CADENCE_LINE) {
      m_pSink->AddCustomLine(&a, &b, item.nWidth, kAdd);
    } else if (item.nKind == CADENCE_ARC) {
      m_pSink->AddCustomArc3(&c, &a, &b, item.bClockwise, item.nWidth, kAdd);
    } else {
      // What is neither a line nor an arc is a polygon from FlushPinShapePolygon, the only other
      // kind stored in a pin shape.
      std::vector<POINT> points;
      points.reserve(item.points.size());
      for (POINT p : item.points) points.push_back(OffsetFrom(p, pos));
      m_pSink->AddCustomPolygon(points.data(), static_cast<int>(points.size()), kAdd);
    }
  }
  const int nDCode = m_pSink->EndCustomPad();
  // The drawing is in board orientation already: the pad is neither turned nor mirrored.
  return m_pSink->AddPadDCode(&pos, 0.0F, FALSE, nDCode, nLayer, nNet);
}

// Returns null when the pin has no drawing on that layer. Unlike PinShape it never creates one.
CadencePinShape* CCadenceReader::FindPinShape(const std::string& sRefDes, const std::string& sPin,
                                              const std::string& sLayer) {
  const auto it = m_pinShapeIndex.find({sRefDes, sPin, sLayer});
  return it == m_pinShapeIndex.end() ? nullptr : &m_pinShapes[static_cast<size_t>(it->second)];
}

CadencePinShape& CCadenceReader::PinShape(const std::string& sRefDes, const std::string& sPin,
                                          const std::string& sLayer) {
  // The current size is offered as the index of a new shape. If the key exists, emplace keeps the
  // old index and nothing is appended, so index and list stay in step. The key runs reference,
  // pin, layer, but the struct is filled reference, layer, pin.
  const auto found =
      m_pinShapeIndex.emplace(std::make_tuple(sRefDes, sPin, sLayer), static_cast<int>(m_pinShapes.size()));
  if (found.second) m_pinShapes.push_back(CadencePinShape{sRefDes, sLayer, sPin, {}});
  return m_pinShapes[static_cast<size_t>(found.first->second)];
}

bool CCadenceReader::ReadPinShape(const CadenceFields& fields) {
  // The last two of the 18 fields hold the reference and the pin that own the drawing.
  if (fields.size() != 18) return false;
  Graphic g;
  g.bBoard = true;
  g.pFields = &fields;
  g.nBase = 3;
  g.nKind = KindOf(fields[3]);
  if (g.nKind == CADENCE_UNKNOWN) return false;
  if (g.nKind == CADENCE_NULL) return true;
  const bool bSegment = g.nKind == CADENCE_LINE || g.nKind == CADENCE_ARC;
  if (bSegment) {
    const std::vector<std::string> tag = SplitCadenceTag(fields[5]);
    bool bHandled = false;
    // Segments are chained by the same rules as board surfaces. The true argument makes
    // AddToPolygon key the chain on the subclass and finish the previous one as a pin drawing.
    if (tag.size() == 3 && !AddToPolygon(g, tag, true, bHandled)) return false;
    if (bHandled) return true;
  }
  FlushPinShapePolygon();
  // Other figures end an open chain but are not stored, and neither are segments without an owner.
  if (!bSegment || fields[16].empty() || fields[17].empty()) return true;
  CadenceItem item;
  item.nKind = g.nKind;
  const bool bArc = g.nKind == CADENCE_ARC;
  // The width stands in item 8 of an arc and in item 5 of a line, because an arc has its centre in
  // between.
  if (!Point(g.D(1), g.D(2), item.a) || !Point(g.D(3), g.D(4), item.b) || !Length(g.D(bArc ? 8 : 5), item.nWidth))
    return false;
  if (bArc && !Point(g.D(5), g.D(6), item.c)) return false;
  item.nWidth = item.nWidth == 0 ? 100 : item.nWidth;
  item.bClockwise = g.D(9) == "CLOCKWISE" ? TRUE : FALSE;
  // A collapsed arc is stored as a line, which PlaceCustom draws as a dot of the line's width.
  if (bArc && IsCollapsedArc(g, item.a, item.b)) item.nKind = CADENCE_LINE;
  PinShape(fields[16], fields[17], fields[1]).items.push_back(std::move(item));
  return true;
}

// m_polygon serves both the board graphics and the pin drawings. It has to be flushed when the
// reader goes from one to the other, or a board surface left open would end here as a pin drawing.
// The caller must also flush after the last record, since only a later record ends a chain
// otherwise.
void CCadenceReader::FlushPinShapePolygon() {
  if (m_polygon.nTag == -1) return;
  Polygon polygon = std::move(m_polygon);
  m_polygon = Polygon();
  // The polygon has already been cleared, so a chain without an owner is dropped and cannot run
  // into the next one.
  if (polygon.sRefDes.empty() || polygon.sPin.empty()) return;
  bool bFaulty = false;
  for (size_t i = 0; i < polygon.rings.size(); ++i) {
    std::vector<POINT>& ring = polygon.rings[i];
    if (ring.size() < 3) {
      // Only the first short ring is reported. A short outline ends the loop and leaves nothing of
      // the polygon, while a short void does not affect the outline already stored.
      if (!bFaulty) ReportFaultyPolygon(!ring.empty(), ring.empty() ? POINT{} : ring.front());
      bFaulty = true;
      if (i == 0) break;
      continue;
    }
    // Voids of a pin drawing are not kept: the pad is its outline.
    if (i > 0) continue;
    CadenceItem item;
    item.nKind = CADENCE_POLYGON;
    item.points = std::move(ring);
    // The polygon joins the loose lines and arcs already stored for the same pin and layer, and
    // PlaceCustom puts them all into one custom pad.
    PinShape(polygon.sRefDes, polygon.sPin, polygon.sSubclass).items.push_back(std::move(item));
  }
}
