// The sink calls an ACCEL design makes: pads and vias placed from their styles, components from
// placed patterns and the netlist, graphics, pours and part bodies.
#include "accel/AccelBuilder.h"

#include "framework/CadReader.h"
#include "framework/PinNumbering.h"
#include "framework/PlacedPoint.h"
#include "res/BoardfeedResource.h"
#include "framework/SinkValues.h"

#include <boardfeed/IBoardImportSink.h>
#include <datainput/InputBudget.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

/// The layer types of the sink (the board model's LAYER_TYPE) the reader gives.
constexpr int kLayerDocument = 0;
constexpr int kLayerTop = 1;
constexpr int kLayerBottom = 2;
constexpr int kLayerSignal = 3;
constexpr int kLayerTopMask = 5;
constexpr int kLayerBottomMask = 6;
constexpr int kLayerTopSilk = 7;
constexpr int kLayerBottomSilk = 8;
constexpr int kLayerTopPaste = 9;
constexpr int kLayerBottomPaste = 10;
constexpr int kLayerDrill = 11;

/// A part-body line or arc of width 0 is drawn 1 mil wide.
constexpr LONG kDefaultBodyWidth = 100;

/// The sink takes outlines of at least three vertices.
constexpr size_t kMinOutline = 3;

LONG BodyWidth(LONG nWidth) {
  return nWidth == 0 ? kDefaultBodyWidth : nWidth;
}

/// The items an outline of a surface sends: none for fewer than three vertices.
uint64_t OutlineItems(const std::vector<POINT>& outline) {
  // The surface itself counts as one item and each vertex as another, so an outline of 4 points
  // counts 5.
  return outline.size() < kMinOutline ? 0 : 1 + outline.size();
}

/// The items a section of graphics sends each time its pattern is placed.
uint64_t ContentsItems(const AccelLayerContents& contents) {
  uint64_t nItems = contents.arcs.size();
  // A run of n points gives n - 1 segments, as BuildContents draws them: 4 points count 3. The
  // empty test keeps the unsigned size from wrapping below zero.
  for (const AccelLine& line : contents.lines) nItems += line.points.empty() ? 0 : line.points.size() - 1;
  for (const AccelPolygon& polygon : contents.polygons) nItems += OutlineItems(polygon.points);
  for (const AccelPour& pour : contents.pours) {
    // Follows BuildContents: the pour's own outline counts just when there are no islands, and an
    // island too small to be drawn drops its cutouts too.
    if (pour.islands.empty()) nItems += OutlineItems(pour.outline.points);
    for (const AccelIsland& island : pour.islands) {
      if (island.outline.size() < kMinOutline) continue;
      nItems += OutlineItems(island.outline);
      // A cutout counts its vertices alone, without the extra item of a surface, so an island of 4
      // points with a cutout of 3 counts 5 + 3 = 8.
      for (const std::vector<POINT>& cutout : island.cutouts) nItems += cutout.size() < kMinOutline ? 0 : cutout.size();
    }
  }
  return nItems;
}

/// Whether EmitShape makes something of the shape.
bool MakesPad(const AccelShape& shape) {
  // These tests repeat the conditions in EmitShape. Change both together, or the budget charged
  // for a placement no longer matches the pads it sends.
  const bool bSized = shape.nWidth > 0 && shape.nHeight > 0;
  switch (shape.nType) {
    case ACCEL_SHAPE_THERMAL: return shape.nInside < shape.nOutside;
    case ACCEL_SHAPE_POLYGON: return shape.outline.size() > 2;
    case ACCEL_SHAPE_NONE: return false;
    default: return bSized;
  }
}

/// What EmitShape sends for the shape: a pad, or a custom pad's begin, its outline (or a target's
/// ring and two lines) and the pad placed.
uint64_t ShapeItems(const AccelShape& shape) {
  if (!MakesPad(shape)) return 0;
  if (shape.nType == ACCEL_SHAPE_POLYGON) return 2 + shape.outline.size();
  return shape.nType == ACCEL_SHAPE_TARGET ? 5 : 1;
}

/// The pin name a pad of a placed pattern takes from the component definition, or empty.
CString PinNameOf(const AccelCompDef* pDef, const AccelPadInstance& pad) {
  // The pad number is the index as it stands: pad 1 takes pinNames[1]. A missing definition, a
  // negative number or one past the end gives the empty name.
  if (!pDef || pad.nPadNum < 0 || static_cast<size_t>(pad.nPadNum) >= pDef->pinNames.size()) return CString();
  return pDef->pinNames[static_cast<size_t>(pad.nPadNum)];
}

}  // namespace

// Both are held by reference, so the reader and the design must outlive the builder.
CAccelBuilder::CAccelBuilder(CCadReader& reader, AccelDesign& design) : m_reader(reader), m_design(design) {}

// Has to come before the other building calls, which use m_pSink without testing it. The design's
// own records are not cleared here.
void CAccelBuilder::Start(IBoardImportSink* pSink) {
  m_pSink = pSink;
  // -1 stands for a layer not declared yet; PlacePad, AddHoleAndMask and MirrorLayer test against
  // it.
  m_nTop = m_nBottom = m_nTopSilk = m_nBottomSilk = m_nTopMask = m_nBottomMask = -1;
  m_nGrow = 0;
  for (CStringArray* pList :
       {&m_undefinedPadStyles, &m_undefinedViaStyles, &m_undefinedPatterns, &m_undefinedInstances, &m_undefinedDefs})
    pList->RemoveAll();
}

// The outer layers must be declared before pads are placed: PlacePad finds a component's pins by
// comparing layers with m_nTop and m_nBottom.
void CAccelBuilder::DeclareLayer(const CString& sName, int nLayer, bool bSignal) {
  struct Named {
    const char* pszName;
    int nType;
    int* pSpecial;
  };
  const Named named[] = {
      {"top", kLayerTop, &m_nTop},
      {"bottom", kLayerBottom, &m_nBottom},
      {"top mask", kLayerTopMask, &m_nTopMask},
      {"bot mask", kLayerBottomMask, &m_nBottomMask},
      {"top silk", kLayerTopSilk, &m_nTopSilk},
      {"bot silk", kLayerBottomSilk, &m_nBottomSilk},
      {"top paste", kLayerTopPaste, nullptr},
      {"bot paste", kLayerBottomPaste, nullptr},
  };
  // The signal flag decides just for names outside the table; a layer called "top" gets the top
  // type whatever the flag says.
  int nType = bSignal ? kLayerSignal : kLayerDocument;
  for (const Named& entry : named) {
    if (sName != entry.pszName) continue;
    nType = entry.nType;
    // If a name is declared twice, the later layer number replaces the earlier one. The paste
    // layers have no member to fill, as the builder does not look them up again.
    if (entry.pSpecial) *entry.pSpecial = nLayer;
  }
  m_pSink->SetLayer(nLayer, sName, nType, FALSE, 0, 0);
}

void CAccelBuilder::SetSolderSwell(LONG nSwell) {
  // The swell applies on both sides of a pad: a swell of 400 gives a growth of 800, so a round pad
  // 6000 wide gets a mask copy 6800 wide. The sum saturates instead of overflowing.
  m_nGrow = SatAdd(nSwell, nSwell);
}

void CAccelBuilder::BuildMultilayer(const AccelMultilayer& section) {
  // Free pads and vias have no placement, so their coordinates are used as read and they bring
  // their own nets.
  for (const AccelPadInstance& pad : section.pads) PlacePad(pad, false, pad.nNet, nullptr);
  for (const AccelPadInstance& via : section.vias) PlacePad(via, true, via.nNet, nullptr);
  for (const AccelPlacement& placement : section.placements) PlaceComponent(placement);
}

// Sends one pad for each usable shape of the style, then the drill hole, and returns the pad that
// stands for the pin. An empty Pin means that the style is undefined or that nothing landed on an
// outer layer; PlaceComponent then leaves the pad out of the part.
CAccelBuilder::Pin CAccelBuilder::PlacePad(const AccelPadInstance& pad, bool bVia, int nNet,
                                           const AccelPlacement* pPlacement) {
  AccelPadStyle* pStyle = bVia ? m_design.viaStyles.Find(pad.sStyle) : m_design.padStyles.Find(pad.sStyle);
  if (!pStyle) {
    const CString sText = CString(bVia ? "ViaStyleRef" : "PadStyleDef") + BoardfeedString(IDS_CANNOT_BE_REFERRED);
    m_reader.ReportMessageOnce(pad.sStyle, sText, FALSE, bVia ? m_undefinedViaStyles : m_undefinedPadStyles);
    return Pin();
  }
  POINT pos = Transform(pad.pt, pPlacement);
  // The two flips cancel out: a flipped pad in a flipped component lands on the top side again.
  const bool bFlip = (pPlacement && pPlacement->bFlipped) != pad.bFlipped;
  const int nAngle = SatAdd(TruncTo<int>(pad.dRotation), pPlacement ? pPlacement->nRotation : 0);
  // The side the pad faces after flipping. A through pad with shapes on both outer layers is
  // reported as a pin on this one.
  const int nSurface = bFlip ? m_nBottom : m_nTop;
  Pin pin;
  IPad* pOuter = nullptr;
  for (const AccelShape& shape : pStyle->shapes) {
    if (shape.nLayer == -1) continue;
    const int nLayer = bFlip ? MirrorLayer(shape.nLayer) : shape.nLayer;
    // The growth is 0 here because this is the copper pad; the grown copy for the mask comes from
    // AddHoleAndMask.
    IPad* pMade = EmitShape(shape, pos, nLayer, nNet, nAngle, bFlip, 0);
    if (!pMade) continue;
    if (nLayer == nSurface) pin = Pin{pMade, nLayer};
    // Pads on inner layers are sent without a hole link or a mask copy, and they cannot become the
    // pin.
    if (nLayer != -1 && (nLayer == m_nTop || nLayer == m_nBottom)) {
      AddHoleAndMask(shape, pMade, nLayer, pos, pStyle->nHole, nAngle, bFlip);
      pOuter = pMade;
    }
  }
  // One drill hole for the whole pad, outside the loop, however many layers its shapes cover.
  if (pStyle->nHole > 0) m_pSink->AddDrlHole(&pos, pStyle->nHole, 0, nNet);
  if (pin.pPad) return pin;
  // A pad only on the far side (a surface-mount pad of the other side) still makes a pin.
  if (pOuter) return Pin{pOuter, bFlip ? m_nTop : m_nBottom};
  return Pin();
}

void CAccelBuilder::AddHoleAndMask(const AccelShape& shape, IPad* pPad, int nLayer, POINT pos, LONG nHole, int nAngle,
                                   bool bFlip) {
  if (nHole > 0) m_pSink->SetPadHole(nLayer, pPad, &pos, nHole, TRUE);
  // The layer has already been mirrored, so it picks the mask directly and must not be mirrored
  // again.
  const int nMask = nLayer == m_nTop ? m_nTopMask : m_nBottomMask;
  // The mask copy carries net -1, as it is no copper, and its pad is not kept: the pin stays the
  // copper pad.
  if (nMask != -1) EmitShape(shape, pos, nMask, -1, nAngle, bFlip, m_nGrow);
  m_pSink->SetPadMaskOpening(nLayer, pPad, nullptr);
}

// Returns the pad made, or null when the shape makes none. The caller gives the final layer,
// position and angle; nothing is mirrored to another layer here.
IPad* CAccelBuilder::EmitShape(const AccelShape& shape, POINT pos, int nLayer, int nNet, int nAngle, bool bFlip,
                               LONG nGrow) {
  // Tested on the sizes before growth. Otherwise a shape of width 0 with a growth of 800 would
  // turn up as an 800 wide pad on the mask alone.
  const bool bSized = shape.nWidth > 0 && shape.nHeight > 0;
  const LONG nWidth = SatAdd(shape.nWidth, nGrow);
  const LONG nHeight = SatAdd(shape.nHeight, nGrow);
  switch (shape.nType) {
    case ACCEL_SHAPE_ROUND:
      if (!bSized) return nullptr;
      // Equal sides make a circle, which needs no angle; unequal ones make an oblong turned by
      // nAngle.
      if (shape.nWidth == shape.nHeight) return m_pSink->AddPadCircle(&pos, nWidth, nLayer, nNet);
      return m_pSink->AddPadOblong(&pos, nWidth, nHeight, nAngle, nLayer, nNet);
    case ACCEL_SHAPE_RECT:
    case ACCEL_SHAPE_NOCONNECT:
    case ACCEL_SHAPE_ROUNDRECT:
      // All three kinds are sent as plain rectangles; no corner radius is passed on.
      return bSized ? m_pSink->AddPadRect(&pos, nWidth, nHeight, nAngle, nLayer, nNet) : nullptr;
    case ACCEL_SHAPE_THERMAL:
      // A thermal relief connects a plane; it is never a pin.
      if (shape.nInside < shape.nOutside)
        m_pSink->AddPadThermal(&pos, shape.nOutside, shape.nInside, shape.nSpoke, static_cast<float>(nAngle), nLayer,
                               nNet);
      return nullptr;
    case ACCEL_SHAPE_POLYGON:
      return shape.outline.size() > 2 ? EmitCustom(shape, pos, nLayer, nNet, nAngle, bFlip) : nullptr;
    case ACCEL_SHAPE_TARGET: return bSized ? EmitCustom(shape, pos, nLayer, nNet, nAngle, bFlip) : nullptr;
    default: return nullptr;
  }
}

// Polygon and target shapes become custom pads: a shape defined on the layer, then placed by its
// D-code, turned by the pad's angle and the shape's own rotation.
IPad* CAccelBuilder::EmitCustom(const AccelShape& shape, POINT pos, int nLayer, int nNet, int nAngle, bool bFlip) {
  if (!m_pSink->BeginCustomPad(nLayer)) return nullptr;
  if (shape.nType == ACCEL_SHAPE_POLYGON) {
    // A copy, so that the outline kept in the style stays as it is for the next pad that uses it.
    std::vector<POINT> outline = shape.outline;
    m_pSink->AddCustomPolygon(outline.data(), static_cast<int>(outline.size()), kAdd);
  } else {
    // A target: a ring with a cross through it reaching half a radius beyond the ring.
    const LONG nRadius = shape.nWidth / 2;
    const LONG nLine = nRadius / 6;
    const LONG nReach = TruncTo<LONG>(1.5 * nRadius);
    POINT centre{0, 0};
    // The arc runs along the middle of its line, so half the line width is taken off: 600 - 50 =
    // 550 puts the outer edge of the ring at 600.
    m_pSink->AddCustomArc(&centre, nRadius - nLine / 2, 0.0f, 360.0f, nLine, kAdd);
    POINT ends[4] = {{nReach, 0}, {-nReach, 0}, {0, nReach}, {0, -nReach}};
    m_pSink->AddCustomLine(&ends[0], &ends[1], nLine, kAdd);
    m_pSink->AddCustomLine(&ends[2], &ends[3], nLine, kAdd);
  }
  const int nDCode = m_pSink->EndCustomPad();
  // The outline was sent unturned; the angle and the flip go with the placing call.
  const float fAngle = static_cast<float>(nAngle + shape.dRotation);
  return m_pSink->AddPadDCode(&pos, fAngle, bFlip ? TRUE : FALSE, nDCode, nLayer, nNet);
}

// Checks everything that can refuse the component first, then sends pads, part and graphics in
// that order, since the part is made from the pads the sink returned.
void CAccelBuilder::PlaceComponent(const AccelPlacement& placement) {
  AccelPattern* pPattern = FindPattern(placement.sPattern);
  POINT at = placement.pt;
  if (!pPattern) {
    // The missing pattern is reported once by name, while the line after it reports each component
    // lost because of it.
    m_reader.ReportUndefinedOnce(placement.sPattern, CAD_ERR_PACKAGE_REF, m_undefinedPatterns);
    m_reader.ReportError(SideName(placement), CAD_ERR_COMPONENT_IGNORED, &at);
    return;
  }
  CString sValue;
  const AccelCompDef* pDef = FindCompDef(placement, sValue);
  // A part whose pin lands beyond the coordinate range is refused whole, naming the pin.
  for (const AccelMultilayer& section : pPattern->multilayers) {
    // This pass goes over all the pads before any is sent, because pads given to the sink are not
    // taken back here.
    for (const AccelPadInstance& pad : section.pads) {
      POINT pos{};
      if (PlaceInRange(pad.pt, placement.nRotation, placement.bFlipped, placement.pt, pos)) continue;
      // A part without pin names names the pin by its pad number.
      CString sPin = PinNameOf(pDef, pad);
      if (sPin.IsEmpty()) sPin.Format("%d", pad.nPadNum);
      m_reader.ReportError(placement.sRefDes + "." + sPin, CAD_ERR_PART_OUT_OF_RANGE, &at);
      return;
    }
  }
  std::vector<IFeature*> pins;
  std::vector<int> layers;
  CStringArray names;
  bool bHasPads = false;
  // Counts pads across all sections in the order in which ChargePlacement filled placement.nets.
  // Both loops must keep the same order, or pins get each other's nets.
  size_t nPad = 0;
  for (const AccelMultilayer& section : pPattern->multilayers) {
    for (const AccelPadInstance& pad : section.pads) {
      bHasPads = true;
      const CString sPin = PinNameOf(pDef, pad);
      // The nets are missing when the pattern was not yet known as the placement was charged; they
      // are then looked up here.
      int nNet = nPad < placement.nets.size() ? placement.nets[nPad] : PinNet(placement, pDef, sPin);
      // Moves on before the skip below, so a pad that makes no pin does not shift the nets of the
      // pads after it.
      ++nPad;
      // Each unconnected pad gets a new net of its own, so two of them are not joined.
      if (nNet < 0) nNet = m_design.nets.AddUnnamedNet();
      const Pin pin = PlacePad(pad, false, nNet, &placement);
      if (!pin.pPad) continue;
      // The three lists stay parallel: entry i of each describes the same pin.
      pins.push_back(pin.pPad);
      layers.push_back(pin.nLayer);
      names.Add(sPin);
    }
  }
  if (!pins.empty()) {
    std::vector<int> numbers(pins.size());
    // When no numbering comes back, the sink is given null in place of the numbers.
    const BOOL bNumbered = SortPinNames(&names, numbers.data());
    IPart* pPart =
        m_pSink->AddPart(placement.sRefDes, &at, pins.data(), layers.data(), bNumbered ? numbers.data() : nullptr,
                         &names, static_cast<int>(pins.size()), placement.nRotation, 0);
    if (pPart) {
      // The first part the sink accepts fixes the rotation and side that BuildPartShape passes
      // along with parts.front(); the three must belong to the same placement.
      if (pPattern->parts.empty()) {
        pPattern->nFirstRotation = placement.nRotation;
        pPattern->bFirstFlipped = placement.bFlipped;
      }
      pPattern->parts.push_back(pPart);
      m_pSink->SetPartInfo(pPart, sValue, placement.sPattern, "", "");
    }
  } else if (bHasPads) {
    at = placement.pt;
    m_reader.ReportError(SideName(placement), CAD_ERR_COMPONENT_IGNORED, &at);
  }
  // The graphics are drawn even when no part was made.
  for (const AccelLayerContents& contents : pPattern->contents) BuildContents(contents, &placement);
}

void CAccelBuilder::ChargePlacement(AccelPlacement& placement) {
  // A pattern the file gives later is charged as its part is built.
  AccelPattern* pPattern = FindPattern(placement.sPattern);
  if (!pPattern) return;
  // Missing instances and definitions are passed over silently here; FindCompDef reports them when
  // the component is built.
  const AccelCompInst* pInst = m_design.compInsts.Find(placement.sRefDes);
  const AccelCompDef* pDef = pInst ? m_design.compDefs.Find(pInst->sCompDef) : nullptr;
  // The nets are kept for the part's pins: each is looked up once.
  size_t nOwnNets = 0;
  placement.nets.clear();
  for (const AccelMultilayer& section : pPattern->multilayers) {
    for (const AccelPadInstance& pad : section.pads) {
      placement.nets.push_back(PinNet(placement, pDef, PinNameOf(pDef, pad)));
      // Adds 1 for each pin without a netlist net, as PlaceComponent will create a net for it.
      nOwnNets += placement.nets.back() < 0;
    }
  }
  // The pattern's share is the same for all its placements, while the number of own nets depends
  // on the designator, so the latter is added separately each time.
  m_reader.ChargeCopies(1, SatAddCount(PlacementItems(*pPattern), SatMulCount(nOwnNets, kRecordItems)));
}

uint64_t CAccelBuilder::PlacementItems(AccelPattern& pattern) const {
  // A negative value means not worked out yet. Once stored, the figure is not computed again, so
  // layers or styles that come later do not change it.
  if (pattern.nPlacementItems >= 0) return static_cast<uint64_t>(pattern.nPlacementItems);
  size_t nPins = 0;
  uint64_t nDrawn = 0;
  for (const AccelMultilayer& section : pattern.multilayers) {
    for (const AccelPadInstance& pad : section.pads) {
      const AccelPadStyle* pStyle = m_design.padStyles.Find(pad.sStyle);
      if (!pStyle) continue;
      bool bPin = false;
      const uint64_t nPads = StyleItems(*pStyle, bPin);
      nPins += bPin;
      // The pad that becomes the pin is already counted in nPins. A drilled style with round pads
      // on top and bottom and a mask gives 1 + 2 + 2 = 5 items: one pin and 4 drawn.
      nDrawn += bPin ? nPads - 1 : nPads;
    }
  }
  for (const AccelLayerContents& contents : pattern.contents) nDrawn += ContentsItems(contents);
  const uint64_t nItems = CCadReader::PartItems(nPins, static_cast<size_t>(std::min<uint64_t>(nDrawn, SIZE_MAX)));
  // Capped so that the stored figure cannot turn negative and look like one not worked out.
  pattern.nPlacementItems = static_cast<int64_t>(std::min<uint64_t>(nItems, INT64_MAX));
  return nItems;
}

uint64_t CAccelBuilder::StyleItems(const AccelPadStyle& style, bool& bPin) const {
  // An outer pad is copied onto its side's mask where that side has one: either side, as a
  // flipped placement turns it over.
  const bool bMasks = m_nTopMask != -1 || m_nBottomMask != -1;
  uint64_t nItems = style.nHole > 0 ? 1 : 0;
  bPin = false;
  for (const AccelShape& shape : style.shapes) {
    if (shape.nLayer == -1 || !MakesPad(shape)) continue;
    const uint64_t nPad = ShapeItems(shape);
    nItems += nPad;
    // Inner pads and thermals count once: they get no mask copy and make no pin.
    if (shape.nType == ACCEL_SHAPE_THERMAL || (shape.nLayer != m_nTop && shape.nLayer != m_nBottom)) continue;
    // Either outer side will do, since PlacePad falls back to the far side when the facing one has
    // no pad.
    bPin = true;
    if (bMasks) nItems += nPad;
  }
  return nItems;
}

int CAccelBuilder::PinNet(const AccelPlacement& placement, const AccelCompDef* pDef, const CString& sPin) const {
  // The netlist is keyed by designator and pin name, such as "U1.3". Without a definition there
  // are no pin names, so each pin gets -1.
  return pDef ? m_design.nodes.Lookup(placement.sRefDes + "." + sPin) : -1;
}

// The pin names come through the netlist's instance of the designator and its definition; the
// instance also gives the value text.
const AccelCompDef* CAccelBuilder::FindCompDef(const AccelPlacement& placement, CString& sValue) {
  const CString sCannot = BoardfeedString(IDS_CANNOT_BE_REFERRED);
  const AccelCompInst* pInst = m_design.compInsts.Find(placement.sRefDes);
  const AccelCompDef* pDef = nullptr;
  // Without an instance sValue stays as the caller passed it.
  if (!pInst) {
    m_reader.ReportMessageOnce(placement.sRefDes, "CompInst" + sCannot, FALSE, m_undefinedInstances);
  } else {
    sValue = pInst->sValue;
    pDef = m_design.compDefs.Find(pInst->sCompDef);
    if (!pDef) m_reader.ReportMessageOnce(pInst->sCompDef, "CompRef" + sCannot, FALSE, m_undefinedDefs);
  }
  // Comes for each such component, at its position, on top of the messages given once per name.
  // The part is still built, with empty pin names.
  if (!pDef) {
    POINT at = placement.pt;
    m_reader.ReportMessage(placement.sRefDes, BoardfeedString(IDS_FOOT_NO_NET), TRUE, &at);
  }
  return pDef;
}

// Follows an alias one step only, and keeps the pattern itself when the alias names none. Parts
// placed under the alias are therefore collected in the target pattern and share its body shape.
AccelPattern* CAccelBuilder::FindPattern(const CString& sName) {
  AccelPattern* pPattern = m_design.patterns.Find(sName);
  if (!pPattern || pPattern->sAlias.IsEmpty()) return pPattern;
  AccelPattern* pAlias = m_design.patterns.Find(pPattern->sAlias);
  return pAlias ? pAlias : pPattern;
}

void CAccelBuilder::BuildContents(const AccelLayerContents& contents, const AccelPlacement* pPlacement) {
  const bool bFlip = pPlacement && pPlacement->bFlipped;
  const int nLayer = bFlip ? MirrorLayer(contents.nLayer) : contents.nLayer;
  for (const AccelLine& line : contents.lines) {
    // Starts at the second point, so a line of no points or one draws nothing.
    for (size_t i = 1; i < line.points.size(); ++i) {
      POINT from = Transform(line.points[i - 1], pPlacement);
      POINT to = Transform(line.points[i], pPlacement);
      m_pSink->AddLine(&from, &to, line.nWidth, nLayer, line.nNet);
    }
  }
  for (const AccelArc& arc : contents.arcs) {
    POINT centre = Transform(arc.centre, pPlacement);
    double dStart = arc.dStart;
    double dSweep = arc.dSweep;
    if (pPlacement) {
      // Brings the start into 0 to 360: a rotation of 270 and a start of 120 give 390, which
      // becomes 30.
      dStart = std::fmod(pPlacement->nRotation % 360 + dStart, 360.0);
      if (dStart < 0) dStart += 360.0;
      if (bFlip) {
        // Mirroring in x turns an angle a into 180 - a and reverses the direction. An arc from 30
        // sweeping 90 to 120 becomes one from 150 sweeping -90 to 60.
        dStart = 180.0 - dStart;
        if (dStart < 0) dStart += 360.0;
        dSweep = -dSweep;
      }
    }
    m_pSink->AddArc(&centre, arc.nRadius, static_cast<float>(dStart), static_cast<float>(dSweep), arc.nWidth, nLayer,
                    arc.nNet);
  }
  for (const AccelPolygon& polygon : contents.polygons) AddSurface(polygon.points, nLayer, polygon.nNet, pPlacement);
  for (const AccelPour& pour : contents.pours) {
    // The outline is filled only when the pour has no islands; otherwise the islands are the
    // copper, on the pour's net.
    if (pour.islands.empty()) AddSurface(pour.outline.points, nLayer, pour.outline.nNet, pPlacement);
    for (const AccelIsland& island : pour.islands) {
      // AddSurfaceHole is given a layer but no surface, so the cutouts follow directly after their
      // island and are skipped along with it.
      if (!AddSurface(island.outline, nLayer, pour.nNet, pPlacement)) continue;
      for (const std::vector<POINT>& cutout : island.cutouts) {
        if (cutout.size() < kMinOutline) continue;
        std::vector<POINT> points = TransformAll(cutout, pPlacement);
        m_pSink->AddSurfaceHole(points.data(), static_cast<int>(points.size()), nLayer);
      }
    }
  }
}

bool CAccelBuilder::AddSurface(const std::vector<POINT>& outline, int nLayer, int nNet,
                               const AccelPlacement* pPlacement) {
  if (outline.size() < kMinOutline) return false;
  std::vector<POINT> points = TransformAll(outline, pPlacement);
  m_pSink->AddSurface(points.data(), static_cast<int>(points.size()), 0, nLayer, nNet);
  // True means that the outline was sent, not that the sink reported success.
  return true;
}

void CAccelBuilder::Finish() {
  // Comes after all placements, because PlaceComponent adds unnamed nets to the same list.
  m_design.nets.SendToSink(m_pSink);
  for (const AccelPattern& pattern : m_design.patterns.items) {
    // BuildPartShape takes parts.front(), so a pattern without a part must not reach it.
    if (!pattern.parts.empty()) BuildPartShape(pattern);
  }
  m_pSink->SetLayer(0, "drl", kLayerDrill, TRUE, 0, 0);
}

// The body is drawn from the pattern's own graphics, untransformed; the host turns it into the
// package's orientation from the first part's placement.
void CAccelBuilder::BuildPartShape(const AccelPattern& pattern) {
  m_pSink->BeginPartShape();
  for (const AccelLayerContents& contents : pattern.contents) {
    for (const AccelLine& line : contents.lines) {
      for (size_t i = 1; i < line.points.size(); ++i) {
        POINT from = line.points[i - 1];
        POINT to = line.points[i];
        m_pSink->AddPartShapeLine(&from, &to, BodyWidth(line.nWidth), 0);
      }
    }
    for (const AccelArc& arc : contents.arcs) {
      POINT centre = arc.centre;
      m_pSink->AddPartShapeArcSweep(&centre, arc.nRadius, static_cast<float>(arc.dStart),
                                    static_cast<float>(arc.dSweep), BodyWidth(arc.nWidth), 0);
    }
  }
  m_pSink->PlacePartShape(pattern.parts.front(), pattern.nFirstRotation, pattern.bFirstFlipped ? TRUE : FALSE);
  const int nPackage = m_pSink->CreatePackageShape(pattern.sName, 0, FALSE);
  // All the parts of the pattern share the one package made from the first.
  for (IPart* pPart : pattern.parts) m_pSink->SetPartPackage(pPart, nPackage);
}

// Turned about the origin by the placement's rotation, mirrored in x when flipped, then moved
// to the placement point.
POINT CAccelBuilder::Transform(POINT pt, const AccelPlacement* pPlacement) const {
  // Free items have no placement and keep their coordinates.
  if (!pPlacement) return pt;
  IMath::Rotate(&pt, static_cast<double>(pPlacement->nRotation));
  // Mirrored after turning and before moving; another order would give other positions. Unrotated,
  // the point (300, 200) flipped and placed at (1000, 1000) lands at (700, 1200).
  if (pPlacement->bFlipped) pt.x = SatNeg(pt.x);
  return POINT{SatAdd(pt.x, pPlacement->pt.x), SatAdd(pt.y, pPlacement->pt.y)};
}

std::vector<POINT> CAccelBuilder::TransformAll(const std::vector<POINT>& points,
                                               const AccelPlacement* pPlacement) const {
  std::vector<POINT> out;
  out.reserve(points.size());
  for (const POINT& pt : points) out.push_back(Transform(pt, pPlacement));
  return out;
}

// A flipped item's outer and silk layers change sides when both of a pair are declared.
int CAccelBuilder::MirrorLayer(int nLayer) const {
  // With one of the pair undeclared, a swap would send the item to layer -1, so it keeps its layer
  // instead.
  if (m_nTop != -1 && m_nBottom != -1) {
    if (nLayer == m_nTop) return m_nBottom;
    if (nLayer == m_nBottom) return m_nTop;
  }
  if (m_nTopSilk != -1 && m_nBottomSilk != -1) {
    if (nLayer == m_nTopSilk) return m_nBottomSilk;
    if (nLayer == m_nBottomSilk) return m_nTopSilk;
  }
  return nLayer;
}

CString CAccelBuilder::SideName(const AccelPlacement& placement) const {
  // Tells the side in error messages: "U1[B]" for a flipped component, "U1[T]" otherwise.
  return placement.sRefDes + (placement.bFlipped ? "[B]" : "[T]");
}
