// What the CR5000 import sends: the conductive layers, every board layout layer as it is read
// (tracks, surfaces, texts, pads, padstacks, test pads and non-plated holes), then the nets, the
// components with their pins, heights and footprint graphics, the part bodies and the layer
// types.
#include "cr5000/Cr5000Reader.h"

#include "framework/PartPins.h"
#include "framework/PlacedPoint.h"
#include "res/BoardfeedResource.h"
#include "framework/SinkValues.h"

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <datainput/InputBudget.h>

#include <algorithm>
#include <cstdint>

namespace {

// The length is tested first, so a text shorter than the ending is refused before its tail is
// compared.
bool HasEnding(const CString& sText, const char* pszEnd) {
  const CString sEnd(pszEnd);
  return sText.GetLength() >= sEnd.GetLength() && sText.Right(sEnd.GetLength()) == sEnd;
}

// Names a padstack by its place where no pin name is at hand. Board values are divided by 100, so
// x = 12345 and y = 500 read "X123.45Y5.00mil".
CString PositionSubject(POINT p) {
  CString sSubject;
  sSubject.Format("X%.2fY%.2fmil", p.x / 100.0, p.y / 100.0);
  return sSubject;
}

/// The lines, surfaces, holes and texts a geometry sends each time it is placed.
uint64_t GeometryItems(const Cr5000Geometry& g) {
  uint64_t nItems = g.Shapes().texts.size();
  // A polyline of n points sends n - 1 lines, and one of fewer than two points sends none, as in
  // EmitTrack. The test also keeps the unsigned size() - 1 from wrapping on an empty line.
  for (const Cr5000Line& line : g.lines) nItems += line.points.size() < 2 ? 0 : line.points.size() - 1;
  for (const Cr5000Surface& surface : g.surfaces) {
    // The limits must match EmitGeometry: an outline under three points sends nothing, and its
    // voids are dropped with it. A four-point outline with one four-point void counts 1 + 4 + 4 =
    // 9.
    if (surface.outline.size() < 3) continue;
    nItems += 1 + surface.outline.size();
    for (const Cr5000Points& hole : surface.voids) nItems += hole.size() < 3 ? 0 : hole.size();
  }
  return nItems;
}

/// The items a footprint layer's drawing sends each time the footprint is placed, but for its
/// padstacks.
uint64_t LayerItems(const Cr5000Layer& layer) {
  uint64_t nItems = 0;
  for (const Cr5000TrackItem& item : layer.lines) {
    for (uint32_t i = 0; i < item.nLines; ++i) {
      const uint32_t nCount = layer.trackLines[item.nFirstLine + i].nCount;
      nItems += nCount < 2 ? 0 : nCount - 1;
    }
    // A negative nOtherShapes means the track item has no further shapes; otherwise it indexes the
    // layer's trackOtherShapes.
    if (item.nOtherShapes >= 0) nItems += GeometryItems(layer.trackOtherShapes[static_cast<size_t>(item.nOtherShapes)]);
  }
  for (const Cr5000NetItem& item : layer.surfaces) nItems += GeometryItems(item.geometry);
  for (const Cr5000Area& area : layer.areas) nItems += GeometryItems(area.geometry);
  for (const Cr5000Geometry& text : layer.texts) nItems += GeometryItems(text);
  return nItems;
}

/// Whether the pin's pad comes from the same layout on either side, and that layout gives one.
}  // namespace

// Counts what one pad geometry costs. Only a geometry of exactly one shape counts, and a thermal
// counts as nothing, so a result of 0 also tells LayoutItems and PlacementItems that no pad is
// expected from it.
uint64_t CCr5000Reader::GeometryPadItems(const Cr5000Geometry& g) {
  const Cr5000Shapes& s = g.Shapes();
  const size_t nShapes = g.lines.size() + g.surfaces.size() + s.circles.size() + s.oblongs.size() + s.donuts.size() +
                         s.rectangles.size() + s.thermals.size();
  if (nShapes != 1 || !s.thermals.empty()) return 0;
  if (!g.surfaces.empty()) {
    // A custom pad: its begin, the outline and each void, and the pad placed.
    uint64_t nItems = 2 + g.surfaces.front().outline.size();
    for (const Cr5000Points& hole : g.surfaces.front().voids) nItems += hole.size();
    return nItems;
  }
  // A line of two points falls through to the single item below. Any other line counts as a custom
  // pad: five points give 2 + 4 = 6, and none or one give 2.
  if (!g.lines.empty() && g.lines.front().points.size() != 2) {
    const size_t nPoints = g.lines.front().points.size();
    return nPoints < 2 ? 2 : 2 + nPoints - 1;
  }
  return 1;
}

// Gives a ceiling for one padstack: every padset with a known pad is added, whichever layer it is
// for. Sums saturate, so huge counts stay at the top instead of wrapping to a small number.
uint64_t CCr5000Reader::PadstackItems(const Cr5000Padstack& padstack) const {
  uint64_t nItems = 0;
  uint64_t nLargest = 0;
  for (const Cr5000Padset& padset : padstack.padsets) {
    const Cr5000PadDef* pDef = FindPadDef(padset.sPad);
    if (pDef == nullptr) continue;
    const uint64_t nPad = GeometryPadItems(pDef->geometry);
    nItems = SatAddCount(nItems, nPad);
    nLargest = std::max(nLargest, nPad);
  }
  // A drilled padstack without a top pad copies its bottom pad there.
  const Cr5000Shapes& hole = padstack.hole.Shapes();
  const bool bHole = !hole.circles.empty() || !hole.ovals.empty() || !hole.squareHoles.empty();
  // The hole itself is one item, and the largest pad stands in for the possible copy. Padsets of
  // 1, 1 and 6 items with a hole give 8 + 1 + 6 = 15; without a hole they give 8.
  return bHole ? SatAddCount(nItems, 1 + nLargest) : nItems;
}

// Counts one pin layout. A layout holding lines counts 0 because EmitPin refuses such a layout;
// pads and padstacks with unknown names add nothing, since nothing can be built from them.
uint64_t CCr5000Reader::LayoutItems(const Cr5000Layer& layout) const {
  if (!layout.lines.empty()) return 0;
  uint64_t nItems = 0;
  for (const Cr5000PadItem& fpad : layout.fpads) {
    const Cr5000PadDef* pDef = FindPadDef(fpad.sName);
    if (pDef != nullptr) nItems = SatAddCount(nItems, GeometryPadItems(pDef->geometry));
  }
  for (const Cr5000PadstackItem& item : layout.fpadstacks) {
    const Cr5000Padstack* pPadstack = FindPadstack(ItemName(item.nName));
    if (pPadstack != nullptr) nItems = SatAddCount(nItems, PadstackItems(*pPadstack));
  }
  for (const Cr5000NetItem& item : layout.surfaces) nItems = SatAddCount(nItems, GeometryPadItems(item.geometry));
  return nItems;
}

// Counts what SendPartShapes builds for a footprint: one for the shape, then one line per outline
// point, as each ring is closed. A single four-point outline gives 1 + 4 = 5. The two-point
// minimum is the one used there, not the three points a surface needs.
uint64_t CCr5000Reader::ShapeItems(const Cr5000Footprint& footprint) const {
  uint64_t nItems = 1;
  for (const Cr5000Layer& layer : footprint.heelprint) {
    if (!IsSideAComponentArea(layer)) continue;
    for (const Cr5000Area& area : layer.areas) {
      for (const Cr5000Surface& surface : area.geometry.surfaces) {
        if (surface.outline.size() >= 2) nItems = SatAddCount(nItems, surface.outline.size());
      }
    }
  }
  return nItems;
}

// Works out the cost of one placement and keeps it in the footprint, so further components of the
// same footprint reuse it. A negative nPlacementItems means it has not been worked out yet.
uint64_t CCr5000Reader::PlacementItems(Cr5000Footprint& footprint) {
  // The footprint file is read whole before any component: what a placement builds is known
  // at the first one.
  if (footprint.nPlacementItems >= 0) return static_cast<uint64_t>(footprint.nPlacementItems);
  uint64_t nItems = 0;
  size_t nPins = 0;
  for (const Cr5000Pin& pin : footprint.pins) {
    uint64_t nMost = 0;
    // Which layout is used depends on the side the component is placed on, so the dearest one is
    // charged. Layouts of 1 and 8 items charge 8.
    for (const Cr5000Layer& layout : pin.layouts) nMost = std::max(nMost, LayoutItems(layout));
    nItems = SatAddCount(nItems, nMost);
    nPins += nMost > 0 ? 1 : 0;
  }
  // One record for the part and one for each pin that may get a pad: three such pins add 4 *
  // kRecordItems. Without any, no part record is charged, as EmitComponent adds no part then.
  if (nPins > 0) nItems = SatAddCount(nItems, SatMulCount(1 + nPins, kRecordItems));
  for (const Cr5000Layer& layer : footprint.heelprint) {
    nItems = SatAddCount(nItems, LayerItems(layer));
    for (const Cr5000PadstackItem& item : layer.fpadstacks) {
      const Cr5000Padstack* pPadstack = FindPadstack(ItemName(item.nName));
      if (pPadstack != nullptr) nItems = SatAddCount(nItems, PadstackItems(*pPadstack));
    }
  }
  // The count is held to INT64_MAX before the cast; a larger one would turn negative and read as
  // not worked out.
  footprint.nPlacementItems = static_cast<int64_t>(std::min<uint64_t>(nItems, INT64_MAX));
  return nItems;
}

// Sends the copper stack in its listed order and fixes the outer layers that pin mapping and mask
// openings rely on, so it has to run before pads are sent. The first layer gets type 1, the last
// type 2 and those between type 3. With a single layer only the first branch runs, and the bottom
// members keep their earlier values.
void CCr5000Reader::SendConductiveLayers() {
  const size_t nCount = m_conductiveLayers.size();
  for (size_t i = 0; i < nCount; ++i) {
    const CString& sName = m_conductiveLayers[i];
    const int nId = LayerIndex(sName);
    int nType = 3;
    if (i == 0) {
      nType = 1;
      m_nTop = nId;
      m_sTop = sName;
    } else if (i + 1 == nCount) {
      nType = 2;
      m_nBottom = nId;
      m_sBottom = sName;
    }
    m_pSink->SetLayer(nId, sName, nType, FALSE, 0, 0);
    // The mark makes SendLayers pass this index over, so the type given here is not replaced by
    // the general one.
    m_conductive[static_cast<size_t>(nId)] = true;
  }
  m_nResistA = LayerIndex("resist-a");
  m_nResistB = LayerIndex("resist-b");
}

// Sends one board layout layer. Its coordinates are already board coordinates, so the calls pass
// no placement.
void CCr5000Reader::EmitBoardLayer(const Cr5000Layer& layer) {
  const CString sName = layer.EffectiveName();
  if (!IsAtom(sName, "systemlayer_padstack")) {
    const int nLayer = LayerIndex(sName);
    for (const Cr5000TrackItem& item : layer.lines) EmitTrackItem(layer, item, nLayer, nullptr);
    for (const Cr5000NetItem& item : layer.surfaces) EmitGeometry(item.geometry, item.nNet, nLayer, nullptr);
    for (const Cr5000Area& area : layer.areas) EmitGeometry(area.geometry, -1, nLayer, nullptr);
    for (const Cr5000PadItem& pad : layer.pads) EmitBoardPad(pad, nLayer);
    for (const Cr5000Geometry& text : layer.texts) EmitGeometry(text, -1, nLayer, nullptr);
  } else {
    // On the padstack system layer only the bare holes are drawn. They go out without a net (-1)
    // on layer 1, which SendLayers names "npth".
    for (const Cr5000Geometry& hole : layer.holes) {
      POINT centre{0, 0};
      EmitHole(hole, -1, 1, centre, nullptr);
    }
  }
  // Padstacks are sent for both kinds of layer, since a padstack brings its own layers and needs
  // no nLayer.
  for (const Cr5000PadstackItem& item : layer.padstacks) EmitBoardPadstack(item);
}

void CCr5000Reader::EmitBoardPad(const Cr5000PadItem& item, int nLayer) {
  const Cr5000PadDef* pDef = FindPadDef(item.sName);
  if (pDef == nullptr) {
    ReportUndefinedOnce(item.sName, CAD_ERR_PAD_REF, m_reportedPads);
    return;
  }
  IPad* pPad = MakePad(pDef->geometry, item.pos, item.nNet, nLayer, item.nAngle, FALSE);
  // Only pads on the two outer layers get a mask opening; MakePad may also give no pad, and then
  // there is nothing to open.
  if (pPad != nullptr && (nLayer == m_nTop || nLayer == m_nBottom)) m_pSink->SetPadMaskOpening(nLayer, pPad, nullptr);
}

void CCr5000Reader::EmitBoardPadstack(const Cr5000PadstackItem& item) {
  const Cr5000Padstack* pPadstack = FindPadstack(ItemName(item.nName));
  if (pPadstack == nullptr) {
    ReportUndefinedOnce(CString(ItemName(item.nName)), CAD_ERR_PAD_STACK_REF, m_reportedPadstacks);
    return;
  }
  int nOuter = -1;
  // The subject is passed as a function, so the position is formatted only if a message needs it.
  // nOuter stays -1 unless EmitPadstack sets an outer layer.
  IPad* pPad = EmitPadstack(
      *pPadstack, item.pos, item.nNet, nOuter, TruncTo<int>(item.dAngle), item.bBottom ? TRUE : FALSE,
      [&item] { return PositionSubject(item.pos); }, false);
  // A test pad becomes a part only when it has both a pad and an outer layer, because the part's
  // pin needs the two together.
  if (!item.bTestPad || nOuter == -1 || pPad == nullptr) return;
  CString sName;
  // The counter is a member and runs on over all layers, which keeps the names distinct. It moves
  // only when a part is really sent, so skipped test pads leave no gaps.
  sName.Format("VX_TP%d", m_nTestPad++);
  POINT pos{BOARD_UNSET, BOARD_UNSET};
  IFeature* pins[1] = {pPad};
  int layers[1] = {nOuter};
  int numbers[1] = {1};
  // The test pad is sent as a part with one pin, numbered 1. Its position is left at BOARD_UNSET
  // and no pin names are given.
  m_pSink->AddPart(sName, &pos, pins, layers, numbers, nullptr, 1, 0, 0);
}

void CCr5000Reader::EmitTrackItem(const Cr5000Layer& layer, const Cr5000TrackItem& item, int nLayer,
                                  const Cr5000Placement* pPlace) {
  for (uint32_t i = 0; i < item.nLines; ++i) {
    const Cr5000TrackLine& line = layer.trackLines[item.nFirstLine + i];
    // The points and widths of all tracks of a layer lie in two parallel arrays. The same nFirst
    // offsets both, so width i belongs to point i.
    EmitTrack(layer.trackPoints.data() + line.nFirst, layer.trackWidths.data() + line.nFirst, line.nCount, item.nNet,
              nLayer, pPlace);
  }
  if (item.nOtherShapes >= 0)
    EmitGeometry(layer.trackOtherShapes[static_cast<size_t>(item.nOtherShapes)], item.nNet, nLayer, pPlace);
}

void CCr5000Reader::EmitTrack(const POINT* pPoints, const LONG* pWidths, size_t nCount, int nNet, int nLayer,
                              const Cr5000Placement* pPlace) {
  if (nCount < 2) return;
  // A width belongs to the segment ending at its point and carries on until another positive one
  // comes. Widths 0, 500, 0, 300 give segments of 500, 500 and 300. The first width matters only
  // while the second is not positive; if neither is, kDefaultWidth is used.
  LONG nWidth = pWidths[0] >= 1 ? pWidths[0] : kDefaultWidth;
  for (size_t i = 1; i < nCount; ++i) {
    if (pWidths[i] > 0) nWidth = pWidths[i];
    // The ends are copied before they are placed: footprint points are shared by all its
    // components and must stay in footprint coordinates.
    POINT from = pPoints[i - 1];
    POINT to = pPoints[i];
    if (pPlace != nullptr) {
      ApplyPlacement(from, *pPlace);
      ApplyPlacement(to, *pPlace);
    }
    m_pSink->AddLine(&from, &to, nWidth, nLayer, nNet);
  }
}

// Sends the lines, surfaces and texts of a geometry, the same three kinds GeometryItems counts;
// circles, rectangles and the like are passed over here. A null pPlace leaves the points as they
// are, for board layers; footprint graphics pass the component's placement.
void CCr5000Reader::EmitGeometry(const Cr5000Geometry& g, int nNet, int nLayer, const Cr5000Placement* pPlace) {
  const auto placed = [pPlace](POINT p) {
    if (pPlace != nullptr) ApplyPlacement(p, *pPlace);
    return p;
  };
  for (const Cr5000Line& line : g.lines)
    EmitTrack(line.points.data(), line.widths.data(), line.points.size(), nNet, nLayer, pPlace);
  for (const Cr5000Surface& surface : g.surfaces) {
    if (surface.outline.size() < 3) continue;
    Cr5000Points outline;
    for (const POINT& p : surface.outline) outline.push_back(placed(p));
    m_pSink->AddSurface(outline.data(), static_cast<int>(outline.size()), 0, nLayer, nNet);
    // AddSurfaceHole names a layer but no surface, so the voids go out straight after their
    // outline, with no other surface between.
    for (const Cr5000Points& hole : surface.voids) {
      if (hole.size() < 3) continue;
      Cr5000Points ring;
      for (const POINT& p : hole) ring.push_back(placed(p));
      m_pSink->AddSurfaceHole(ring.data(), static_cast<int>(ring.size()), nLayer);
    }
  }
  for (const Cr5000Text& text : g.Shapes().texts) {
    POINT pos = placed(text.pos);
    int nAngle = text.nAngle;
    BOOL bFlip = text.bFlip ? TRUE : FALSE;
    if (pPlace != nullptr) {
      // The sum is made in 64 bits so that large angles cannot overflow: 270 and 180 give 450,
      // then 90. The remainder keeps the sign, so a sum of -450 gives -90.
      nAngle = static_cast<int>((static_cast<long long>(pPlace->nAngle) + nAngle) % 360);
      // Mirroring toggles the flip rather than setting it: a text already flipped in the footprint
      // reads unflipped on a mirrored component.
      if (pPlace->bMirror) bFlip = !bFlip;
    }
    m_pSink->AddText(text.sText, &pos, text.nHeight, text.nHeight / 10, nAngle, bFlip, 0, 0, nLayer);
  }
}

// The index in m_nets is the net number that pads, tracks and surfaces were sent with, so names
// must go out in table order. Numbers run from 0 to nCount - 1; -1, used for items without a net,
// is never named.
void CCr5000Reader::SendNets() {
  const int nCount = m_nets.GetCount();
  for (int i = 0; i < nCount; ++i) m_pSink->SetNetName(i, CString(m_nets.Name(i)));
  m_pSink->SetNetCount(nCount);
}

// A layer without an entry in m_footLayerTypes stands for its own type, so callers can compare the
// result without first asking whether the layer was mapped.
CString CCr5000Reader::FootprintLayerType(const CString& sName) const {
  const auto found = m_footLayerTypes.find(sName.str());
  return found == m_footLayerTypes.end() ? sName : found->second;
}

bool CCr5000Reader::IsSideAComponentArea(const Cr5000Layer& layer) const {
  // Both the type and the name's ending count. An unmapped layer called "comparea" passes, being
  // its own type and ending in "a"; a layer of that type whose name ends in "b" does not.
  return FootprintLayerType(layer.sName) == "comparea" && (HasEnding(layer.sName, "a") || HasEnding(layer.sName, "1"));
}

// All heights are settled before the first component, because EmitComponent hands the footprint's
// height to the part it adds. The height is the largest upper height among the side A component
// areas, and 0 when there is none or all are below 0.
void CCr5000Reader::EmitComponents() {
  for (Cr5000Footprint& footprint : m_footprints) {
    footprint.nHeight = 0;
    for (const Cr5000Layer& layer : footprint.heelprint) {
      if (!IsSideAComponentArea(layer)) continue;
      for (const Cr5000Area& area : layer.areas) footprint.nHeight = std::max(footprint.nHeight, area.nUpperHeight);
    }
  }
  for (const Cr5000Component& component : m_components) EmitComponent(component);
}

void CCr5000Reader::EmitComponent(const Cr5000Component& component) {
  const CString sSubject = component.sReference + (component.bSideA ? "[T]" : "[B]");
  POINT location = component.location;
  Cr5000Footprint* pFootprint = FindFootprint(ItemName(component.nFootprint));
  if (pFootprint == nullptr) {
    ReportUndefinedOnce(CString(ItemName(component.nFootprint)), CAD_ERR_PACKAGE_REF, m_reportedFootprints);
    ReportError(sSubject, CAD_ERR_COMPONENT_IGNORED, &location);
    return;
  }
  // A component on side B is placed mirrored; this one flag drives the pads, graphics and texts
  // alike.
  const Cr5000Placement place{component.location, component.nAngle, component.bSideA ? FALSE : TRUE};
  // A part whose pin or pin pad lands beyond the coordinate range is refused whole, naming the pin.
  for (const Cr5000Pin& pin : pFootprint->pins) {
    if (PinInRange(pin, place)) continue;
    return ReportError(component.sReference + "." + pin.sName, CAD_ERR_PART_OUT_OF_RANGE, &location);
  }
  CPartPins pins;
  bool bUsedThrough = false;
  for (const Cr5000Pin& pin : pFootprint->pins) {
    const int nNet = m_pinNets.Find(component.sReference.str(), pin.sName.str());
    int nLayer = -1;
    IPad* pPad = EmitPin(component, *pFootprint, pin, nNet, nLayer, bUsedThrough);
    // Pins that gave no pad are left out, so the part may have fewer pins than its footprint.
    if (pPad != nullptr) pins.Add(pPad, nLayer, pin.sName);
  }
  if (!pins.IsEmpty()) {
    IPart* pPart = pins.AddPart(m_pSink, component.sReference, location, component.nAngle, pFootprint->nHeight);
    if (pPart != nullptr) {
      // The first part of the footprint is the one SendPartShapes places the body with, so its
      // angle and mirroring are kept. Later parts are only appended to the list.
      if (pFootprint->parts.empty()) {
        pFootprint->nFirstAngle = component.nAngle;
        pFootprint->bFirstMirror = place.bMirror;
      }
      pFootprint->parts.push_back(pPart);
      m_pSink->SetPartInfo(pPart, "", CString(ItemName(component.nPart)), "", "");
    }
  } else if (!pFootprint->pins.empty()) {
    ReportError(sSubject, CAD_ERR_COMPONENT_IGNORED, &location);
  }
  // Runs after the pins, because bUsedThrough is complete only when every pin has been sent, and
  // it takes part in mapping the graphics' layer names.
  EmitFootprintGraphics(*pFootprint, place, bUsedThrough);
}

void CCr5000Reader::EmitFootprintGraphics(const Cr5000Footprint& footprint, const Cr5000Placement& place,
                                          bool bUsedThrough) {
  for (const Cr5000Layer& layer : footprint.heelprint) {
    const int nLayer = LayerIndex(MapLayerName(layer.sName, bUsedThrough, place.bMirror != FALSE));
    for (const Cr5000TrackItem& item : layer.lines) EmitTrackItem(layer, item, nLayer, &place);
    for (const Cr5000NetItem& item : layer.surfaces) EmitGeometry(item.geometry, item.nNet, nLayer, &place);
    for (const Cr5000Area& area : layer.areas) EmitGeometry(area.geometry, -1, nLayer, &place);
    for (const Cr5000Geometry& text : layer.texts) EmitGeometry(text, -1, nLayer, &place);
    for (const Cr5000PadstackItem& item : layer.fpadstacks) EmitFPadstack(item, place);
  }
}

void CCr5000Reader::EmitFPadstack(const Cr5000PadstackItem& item, const Cr5000Placement& place) {
  const Cr5000Padstack* pPadstack = FindPadstack(ItemName(item.nName));
  if (pPadstack == nullptr) {
    ReportUndefinedOnce(CString(ItemName(item.nName)), CAD_ERR_PAD_STACK_REF, m_reportedPadstacks);
    return;
  }
  // Position and angle are turned into board values here, since EmitPadstack gets no placement but
  // only the mirror flag. The two angles are added before the conversion to int, so a fraction in
  // the padstack's angle still counts in the sum.
  POINT pos = item.pos;
  ApplyPlacement(pos, place);
  int nScratch = -1;
  EmitPadstack(
      *pPadstack, pos, -1, nScratch, TruncTo<int>(item.dAngle + place.nAngle), place.bMirror,
      [pos] { return PositionSubject(pos); }, false);
}

// Picks the layout to build a pin from: a sole layout whatever its name, else an unnamed
// "fpadstack" one, else the first whose mapped name is an outer layer. The mirror flag goes into
// the mapping, so the two sides may pick different layouts. Null makes EmitPin ignore the pin.
const Cr5000Layer* CCr5000Reader::SelectPinLayout(const Cr5000Pin& pin, BOOL bMirror) const {
  if (pin.layouts.size() == 1) return &pin.layouts.front();
  for (const Cr5000Layer& layer : pin.layouts) {
    if (IsAtom(layer.sHeader, "fpadstack") && layer.sName.IsEmpty()) return &layer;
  }
  for (const Cr5000Layer& layer : pin.layouts) {
    const CString sMapped = MapLayerName(layer.sName, false, bMirror != FALSE);
    // The names are tested for being empty first; otherwise an unset top or bottom would match a
    // layer that maps to an empty name.
    if ((!m_sTop.IsEmpty() && sMapped == m_sTop) || (!m_sBottom.IsEmpty() && sMapped == m_sBottom)) return &layer;
  }
  return nullptr;
}

// Tests the pin and the pads and padstacks of all its layouts, not only the one SelectPinLayout
// would pick, so a component can be refused for a layout it would not use. The placed point in at
// is not used further.
bool CCr5000Reader::PinInRange(const Cr5000Pin& pin, const Cr5000Placement& place) {
  POINT at{};
  const auto lands = [&](POINT p) { return PlaceInRange(p, place.nAngle, place.bMirror != FALSE, place.pos, at); };
  if (!lands(pin.pos)) return false;
  for (const Cr5000Layer& layout : pin.layouts) {
    for (const Cr5000PadItem& fpad : layout.fpads) {
      if (!lands(fpad.pos)) return false;
    }
    for (const Cr5000PadstackItem& item : layout.fpadstacks) {
      if (!lands(item.pos)) return false;
    }
  }
  return true;
}

// Sends the pads of one pin and returns the pad that stands for it in the part, or null.
// nOuterLayer receives the layer for that pin; bUsedThrough is only ever set, so it gathers over
// all pins of the component.
IPad* CCr5000Reader::EmitPin(const Cr5000Component& component, const Cr5000Footprint& footprint, const Cr5000Pin& pin,
                             int nNet, int& nOuterLayer, bool& bUsedThrough) {
  const Cr5000Placement place{component.location, component.nAngle, component.bSideA ? FALSE : TRUE};
  // Named in messages only: most pins never need it.
  const auto pinSubject = [&] { return component.sReference + "." + pin.sName + "[" + footprint.sName + "]"; };
  POINT pinPos = pin.pos;
  ApplyPlacement(pinPos, place);
  const Cr5000Layer* pLayout = SelectPinLayout(pin, place.bMirror);
  if (pLayout == nullptr || !pLayout->lines.empty() ||
      (pLayout->fpads.empty() && pLayout->fpadstacks.empty() && pLayout->surfaces.empty())) {
    ReportError(pinSubject(), CAD_ERR_FOOT_IGNORED, &pinPos);
    return nullptr;
  }
  // The outer layer of the pin's layout, or -1 when it maps to neither outer layer.
  const CString sMapped = MapLayerName(pLayout->sName, false, place.bMirror != FALSE);
  // Both pads and surfaces need this layer and are reported and skipped without it. Padstacks do
  // not, as EmitPadstack sets nOuterLayer itself.
  int nMappedLayer = -1;
  if (!m_sTop.IsEmpty() && sMapped == m_sTop)
    nMappedLayer = m_nTop;
  else if (!m_sBottom.IsEmpty() && sMapped == m_sBottom)
    nMappedLayer = m_nBottom;
  IPad* pResult = nullptr;
  for (const Cr5000PadItem& fpad : pLayout->fpads) {
    POINT pos = fpad.pos;
    ApplyPlacement(pos, place);
    const Cr5000PadDef* pDef = FindPadDef(fpad.sName);
    if (pDef == nullptr) ReportUndefinedOnce(fpad.sName, CAD_ERR_PAD_REF, m_reportedPads);
    if (pDef == nullptr || nMappedLayer == -1) {
      ReportError(pinSubject(), CAD_ERR_FOOT_IGNORED, &pos);
      continue;
    }
    nOuterLayer = nMappedLayer;
    IPad* pPad =
        MakePad(pDef->geometry, pos, nNet, nMappedLayer, (fpad.nAngle + component.nAngle) % 360, place.bMirror);
    if (pPad == nullptr) continue;
    // Every pad of the layout is sent, but the first one made represents the pin.
    if (pResult == nullptr) pResult = pPad;
    m_pSink->SetPadMaskOpening(nMappedLayer, pResult, nullptr);
  }
  for (const Cr5000PadstackItem& item : pLayout->fpadstacks) {
    POINT pos = item.pos;
    ApplyPlacement(pos, place);
    const Cr5000Padstack* pPadstack = FindPadstack(ItemName(item.nName));
    if (pPadstack == nullptr) {
      ReportUndefinedOnce(CString(ItemName(item.nName)), CAD_ERR_PAD_STACK_REF, m_reportedPadstacks);
      ReportError(pinSubject(), CAD_ERR_FOOT_IGNORED, &pos);
      continue;
    }
    IPad* pPad = EmitPadstack(
        *pPadstack, pos, nNet, nOuterLayer, TruncTo<int>(item.dAngle + component.nAngle), place.bMirror,
        [&] { return component.sReference + "." + pin.sName; }, true);
    if (pResult == nullptr) pResult = pPad;
    if (pPadstack->bThrough) bUsedThrough = true;
  }
  for (const Cr5000NetItem& item : pLayout->surfaces) {
    if (nMappedLayer == -1) {
      ReportError(pinSubject(), CAD_ERR_FOOT_IGNORED, &pinPos);
      continue;
    }
    nOuterLayer = nMappedLayer;
    // Works on a copy, since the footprint's geometry serves every component that uses it.
    Cr5000Geometry geometry = item.geometry;
    if (geometry.surfaces.size() == 1) {
      const POINT by = pin.pos;
      // The outline is given in footprint coordinates, while MakePad places it at the pin, so the
      // pin's offset is taken out first. With the pin at (1000, 500), the point (1100, 450)
      // becomes (100, -50). The subtraction saturates instead of overflowing.
      for (POINT& p : geometry.surfaces.front().outline) p = POINT{SatSub(p.x, by.x), SatSub(p.y, by.y)};
      for (Cr5000Points& hole : geometry.surfaces.front().voids) {
        for (POINT& p : hole) p = POINT{SatSub(p.x, by.x), SatSub(p.y, by.y)};
      }
    }
    pResult = MakePad(geometry, pinPos, nNet, nMappedLayer, component.nAngle, place.bMirror);
    if (pResult != nullptr) m_pSink->SetPadMaskOpening(nMappedLayer, pResult, nullptr);
  }
  return pResult;
}

// Builds one body shape per footprint that was really placed, so it must follow EmitComponents,
// which fills the parts list and the first part's angle and mirroring.
void CCr5000Reader::SendPartShapes() {
  for (const Cr5000Footprint& footprint : m_footprints) {
    if (footprint.parts.empty()) continue;
    m_pSink->BeginPartShape();
    for (const Cr5000Layer& layer : footprint.heelprint) {
      if (!IsSideAComponentArea(layer)) continue;
      for (const Cr5000Area& area : layer.areas) {
        for (const Cr5000Surface& surface : area.geometry.surfaces) {
          const Cr5000Points& ring = surface.outline;
          if (ring.size() < 2) continue;
          for (size_t i = 0; i < ring.size(); ++i) {
            POINT from = ring[i];
            POINT to = ring[(i + 1) % ring.size()];
            m_pSink->AddPartShapeLine(&from, &to, kDefaultWidth, 0);
          }
        }
      }
    }
    // The lines were sent in footprint coordinates; the first part's angle and mirroring go along
    // to relate them to the board. The list is not empty here, as the loop skips footprints
    // without parts.
    m_pSink->PlacePartShape(footprint.parts.front(), footprint.nFirstAngle, footprint.bFirstMirror);
    const int nPackage = m_pSink->CreatePackageShape(footprint.sName, 0, FALSE);
    // All parts of the footprint share the one package made from the first.
    for (IPart* pPart : footprint.parts) m_pSink->SetPartPackage(pPart, nPackage);
  }
}

// Sends every layer that is not conductive, with the type its name gives, or 0 when no rule fits.
// It should follow the emitting calls, as they look up layer numbers by name while they send.
void CCr5000Reader::SendLayers() {
  for (size_t i = 0; i < m_layerNames.size(); ++i) {
    if (m_conductive[i]) continue;
    CString sName = m_layerNames[i];
    int nType = 0;
    // The symbol layers match by their first eight characters, so "symbol-a2" gets type 7 too,
    // while the silk names go through IsAtom.
    if (sName.Left(8) == "symbol-a" || IsAtom(sName, "silk-a")) {
      nType = 7;
    } else if (sName.Left(8) == "symbol-b" || IsAtom(sName, "silk-b")) {
      nType = 8;
    } else if (IsAtom(sName, "systemlayer_board_figure")) {
      // Only the local copy is renamed; m_layerNames keeps the file's name.
      sName = "board_figure";
      nType = 12;
    } else if (IsAtom(sName, "resist-a")) {
      nType = 5;
    } else if (IsAtom(sName, "resist-b")) {
      nType = 6;
    }
    m_pSink->SetLayer(static_cast<int>(i), sName, nType, FALSE, 0, 0);
  }
  // Indexes 0 and 1 are the drill and non-plated hole layers. They are sent after the loop, so
  // these names and types are the last given for them.
  m_pSink->SetLayer(0, "drl", 11, TRUE, 0, 0);
  m_pSink->SetLayer(1, "npth", 0, TRUE, 0, 0);
}
