// CProtelReader: drawing tracks, arcs, fills and strings, and sending pads on their layers,
// vias with their drill spans, components with their packages, the layer names and the nets.
#include "protel/ProtelReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <datainput/InputBudget.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/PinNumbering.h"
#include "res/BoardfeedResource.h"

namespace {

// Copper layers form one unbroken range from kTop to kBottom, both included. Loops over copper,
// the clamping of via spans and the indexing of m_used all rely on that.
constexpr int kTop = 1;
constexpr int kBottom = 16;
constexpr int kSilkTop = 17;
constexpr int kSilkBottom = 18;
constexpr int kKeepOut = 28;
constexpr int kMultiLayer = 34;
constexpr int kMaskTop = 40;
constexpr int kMaskBottom = 41;
constexpr int kShapeRect = 2;
constexpr int kShapeOctagon = 3;
/// Board units a via's mask opening exceeds its diameter by.
constexpr LONG kViaMaskGrowth = 800;

BOOL IsCopper(int nLayer) {
  return nLayer >= kTop && nLayer <= kBottom;
}

BOOL IsOuter(int nLayer) {
  return nLayer == kTop || nLayer == kBottom;
}

BOOL IsSilk(int nLayer) {
  return nLayer == kSilkTop || nLayer == kSilkBottom;
}

// An end angle at or before the start means the arc passes through zero, so one full turn is
// added: 350 to 10 gives 20. Equal angles give 360, a whole circle, not an empty arc.
float Sweep(const PROTEL_ARC& arc) {
  float fSweep = arc.fEnd - arc.fStart;
  if (fSweep <= 0.0f) fSweep += 360.0f;
  return fSweep;
}

POINT Minus(POINT pt, POINT origin) {
  return {SatSub(pt.x, origin.x), SatSub(pt.y, origin.y)};
}

// The mask is added on both sides in 64 bits and saturated afterwards, so a huge size cannot wrap:
// 600 with a mask of 40 gives 680. A negative mask shrinks the size.
LONG Grow(LONG nSize, LONG nMask) {
  return SatLong(static_cast<int64_t>(nSize) + 2 * static_cast<int64_t>(nMask));
}

/// The size index (top, middle, bottom) of a pad's copper layer.
size_t SizeIndexOf(int nLayer) {
  // Layers outside the copper range fall to index 0 as well, so a pad on any layer has a valid
  // size and shape.
  return nLayer == kBottom ? 2 : (nLayer > kTop && nLayer < kBottom ? 1 : 0);
}

/// The mask pad's size of a pad's size: grown by the mask on every side.
SIZE MaskSizeOf(SIZE size, LONG nMask) {
  return {Grow(size.cx, nMask), Grow(size.cy, nMask)};
}

// A negative mask can use up the whole pad: 100 with a mask of -50 leaves 0, and such a pad gets
// no mask pad and no opening.
BOOL HasMaskSize(SIZE mask) {
  return mask.cx >= 1 && mask.cy >= 1;
}

/// The items one pad of the shape takes: an octagon is a custom pad of eight corners.
size_t ShapeItems(int nShape) {
  return nShape == kShapeOctagon ? 10 : 1;
}

/// The layer a pad lies on: a multi-layer pad on its component's side.
int MainLayerOf(const PROTEL_PAD& pad, BOOL bTop) {
  if (pad.nLayer != kMultiLayer) return pad.nLayer;
  return bTop ? kTop : kBottom;
}

BOOL SamePoint(POINT a, POINT b) {
  return a.x == b.x && a.y == b.y;
}

void Reverse(PROTEL_TRACK& track) {
  std::swap(track.from, track.to);
}

/// Puts the tracks head to tail: a track that meets the previous one with its end is turned;
/// when the second meets neither end of the first, the first is turned once.
void OrderTracks(std::vector<PROTEL_TRACK>& tracks) {
  // For tracks A-B and A-C the second meets neither end rule, as the first ends in B. Turning the
  // first to B-A lets the second follow from A. At a later gap the function stops and leaves the
  // remaining tracks in their order.
  BOOL bFirstTurned = FALSE;
  for (size_t i = 1; i < tracks.size(); ++i) {
    const POINT end = tracks[i - 1].to;
    if (SamePoint(tracks[i].from, end)) continue;
    if (SamePoint(tracks[i].to, end)) {
      Reverse(tracks[i]);
      continue;
    }
    if (i != 1 || bFirstTurned) return;
    Reverse(tracks[0]);
    bFirstTurned = TRUE;
    // The loop's increment brings the index back to 1, so the second track is compared with the
    // turned first one. bFirstTurned keeps this restart from happening twice, which would
    // otherwise loop forever.
    i = 0;
  }
}

}  // namespace

// The corners lie around the origin and run round the outline, two to each side. With k about
// 0.207, a 1000 by 1000 pad has corners such as (500, 207) and (207, 500), which makes all eight
// sides about 414 long. Unequal width and height stretch the figure.
std::array<POINT, 8> CProtelReader::OctagonCorners(LONG nWidth, LONG nHeight) {
  const double k = std::tan(22.5 * IMath::DEG_TO_RAD) / 2.0;
  const LONG hw = nWidth / 2;
  const LONG hh = nHeight / 2;
  const LONG kw = IMath::Long(nWidth * k);
  const LONG kh = IMath::Long(nHeight * k);
  return {{{hw, kw}, {kh, hh}, {-kh, hh}, {-hw, kw}, {-hw, -kw}, {-kh, -hh}, {kh, -hh}, {hw, -kw}}};
}

// A record's own net wins. Without one, a record that belongs to a polygon takes the net of that
// polygon, looked up in the list of its layer. A polygon number past the list, or a polygon that
// was not read, gives -1. The layer must be a valid index of m_polygons when this lookup is
// reached.
int CProtelReader::NetOf(int nNet, int nPolygon, int nLayer) const {
  if (nNet != -1 || nPolygon < 0) return nNet;
  const std::vector<Polygon>& polygons = m_polygons[static_cast<size_t>(nLayer)];
  if (static_cast<size_t>(nPolygon) >= polygons.size()) return -1;
  const Polygon& polygon = polygons[static_cast<size_t>(nPolygon)];
  return polygon.bRead ? polygon.nNet : -1;
}

// The marks decide on which copper layers drilled pads and vias get a pad, and which inner layers
// SendLayers names. The copper test also keeps the index in range for silk, mask and other layers.
void CProtelReader::MarkUsed(int nLayer) {
  if (IsCopper(nLayer)) m_used[static_cast<size_t>(nLayer)] = TRUE;
}

void CProtelReader::DrawTrack(const PROTEL_TRACK& track) {
  POINT from = track.from;
  POINT to = track.to;
  m_pSink->AddLine(&from, &to, track.nWidth, track.nLayer, NetOf(track.nNet, track.nPolygon, track.nLayer));
  MarkUsed(track.nLayer);
}

void CProtelReader::DrawArc(const PROTEL_ARC& arc) {
  POINT centre = arc.centre;
  m_pSink->AddArc(&centre, arc.nRadius, arc.fStart, Sweep(arc), arc.nWidth, arc.nLayer,
                  NetOf(arc.nNet, arc.nPolygon, arc.nLayer));
  MarkUsed(arc.nLayer);
}

void CProtelReader::DrawFill(const PROTEL_FILL& fill) {
  const RECT& r = fill.rect;
  POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  // The turn is about the fill's centre: each corner is moved so that the centre is the origin,
  // rotated, and moved back. The corners are listed round the rectangle, so the outline does not
  // cross itself.
  if (fill.nAngle != 0) {
    const POINT centre = {Midpoint(r.left, r.right), Midpoint(r.top, r.bottom)};
    for (POINT& pt : corners) {
      pt = Minus(pt, centre);
      IMath::Rotate(&pt, static_cast<double>(fill.nAngle));
      pt = {SatAdd(pt.x, centre.x), SatAdd(pt.y, centre.y)};
    }
  }
  m_pSink->AddSurface(corners, 4, 0, fill.nLayer, NetOf(fill.nNet, fill.nPolygon, fill.nLayer));
  MarkUsed(fill.nLayer);
}

void CProtelReader::DrawString(const PROTEL_STRING& text) {
  if (text.sText.IsEmpty()) return;
  POINT pos = text.pos;
  // The scaled height is truncated to whole units: 101 becomes 156, from 156.55.
  const LONG nHeight = TruncTo<LONG>(text.nHeight * 1.55);
  m_pSink->AddText(text.sText, &pos, nHeight, text.nWidth, text.nAngle, text.bMirror, 0, 0, text.nLayer);
}

// Layers and nets must come last. Sending vias adds drill spans, drawing components marks copper
// layers as used, and sending pads appends names for unconnected ones, so the layer list and the
// net count are final only after all records are out.
void CProtelReader::SendAll() {
  for (const PROTEL_PAD& pad : m_pads) {
    int nLayer = 0;
    SendPad(pad, TRUE, FALSE, nLayer);
  }
  for (const PROTEL_VIA& via : m_vias) SendVia(via);
  for (PROTEL_COMPONENT& component : m_components) SendComponent(component);
  SendLayers();
  for (size_t i = 0; i < m_netNames.size(); ++i) m_pSink->SetNetName(static_cast<int>(i), m_netNames[i]);
  m_pSink->SetNetCount(static_cast<int>(m_netNames.size()));
}

// Any shape other than rectangle and octagon is round: a circle when both sizes agree, which needs
// no angle, and an oblong otherwise. An octagon is first defined as a custom pad between Begin and
// End, and the code End returns is then placed at the position and angle.
IPad* CProtelReader::PadShape(POINT pos, SIZE size, int nShape, int nAngle, int nLayer, int nNet) {
  if (nShape == kShapeRect) return m_pSink->AddPadRect(&pos, size.cx, size.cy, nAngle, nLayer, nNet);
  if (nShape == kShapeOctagon) {
    std::array<POINT, 8> corners = OctagonCorners(size.cx, size.cy);
    m_pSink->BeginCustomPad(nLayer);
    m_pSink->AddCustomPolygon(corners.data(), 8, 1);
    const int nDCode = m_pSink->EndCustomPad();
    return m_pSink->AddPadDCode(&pos, static_cast<float>(nAngle), FALSE, nDCode, nLayer, nNet);
  }
  if (size.cx == size.cy) return m_pSink->AddPadCircle(&pos, size.cx, nLayer, nNet);
  return m_pSink->AddPadOblong(&pos, size.cx, size.cy, nAngle, nLayer, nNet);
}

// Inner and non-copper layers get the bare pad. On an outer layer the hole is attached to the pad,
// and a grown copy of the same shape goes to the mask layer of that side without a net.
// PadOnLayerItems counts these same pads, so the two must change together.
IPad* CProtelReader::PadOnLayer(const PROTEL_PAD& pad, int nLayer, int nNet) {
  const size_t nSide = SizeIndexOf(nLayer);
  const SIZE size = pad.sizes[nSide];
  const int nShape = pad.shapes[nSide];
  IPad* pPad = PadShape(pad.pos, size, nShape, pad.nAngle, nLayer, nNet);
  if (!IsOuter(nLayer)) return pPad;
  POINT pos = pad.pos;
  if (pad.nHole != 0) m_pSink->SetPadHole(nLayer, pPad, &pos, pad.nHole, TRUE);
  const SIZE mask = MaskSizeOf(size, pad.nMask);
  if (HasMaskSize(mask)) {
    PadShape(pad.pos, mask, nShape, pad.nAngle, nLayer == kTop ? kMaskTop : kMaskBottom, -1);
    m_pSink->SetPadMaskOpening(nLayer, pPad, nullptr);
  }
  return pPad;
}

// Sends the pad on its main layer and, when drilled, on every other used copper layer. The return
// value is the pad that serves as a component's pin, with its layer in nLayerOut; null means that
// the pad was sent but is not a pin.
IPad* CProtelReader::SendPad(const PROTEL_PAD& pad, BOOL bTop, BOOL bMultiOnly, int& nLayerOut) {
  const BOOL bMulti = pad.nLayer == kMultiLayer;
  const int nMain = MainLayerOf(pad, bTop);
  int nNet = pad.nNet;
  if (HasOwnNet(pad)) {
    // The new net's number is the current count of names, so the name must be appended before
    // another pad asks: with 12 names present the pad gets net 12, "VexaNC_12".
    nNet = static_cast<int>(m_netNames.size());
    CString sName;
    sName.Format("VexaNC_%d", nNet);
    m_netNames.push_back(sName);
  }
  IPad* pResult = PadOnLayer(pad, nMain, nNet);
  nLayerOut = nMain;
  if (pad.nHole != 0) {
    const int nSide = bTop ? kTop : kBottom;
    for (int nLayer = kTop; nLayer <= kBottom; ++nLayer) {
      if (nLayer == nMain || !m_used[static_cast<size_t>(nLayer)]) continue;
      IPad* pPad = PadOnLayer(pad, nLayer, nNet);
      // A drilled pad whose main layer is an inner one cannot itself be a pin, so the pad made on
      // the component's side takes its place. This happens only when that side is in use;
      // otherwise the main layer stands and the outer-layer test below returns null.
      if (nLayer != nSide || IsOuter(nMain) || !IsCopper(nMain)) continue;
      pResult = pPad;
      nLayerOut = nLayer;
    }
    POINT pos = pad.pos;
    m_pSink->AddDrlHole(&pos, pad.nHole, 0, nNet);
  }
  if ((bMultiOnly && !bMulti) || !IsOuter(nLayerOut)) return nullptr;
  return pResult;
}

BOOL CProtelReader::HasOwnNet(const PROTEL_PAD& pad) const {
  // Each unconnected pad gets a net of its own.
  const size_t nNet = static_cast<size_t>(pad.nNet);
  // The sign is tested first because a negative number turns into a huge index when cast. A number
  // past the name table is kept as it is.
  return pad.nNet < 0 || (nNet < m_netNames.size() && m_netNames[nNet] == "NC");
}

size_t CProtelReader::PadOnLayerItems(const PROTEL_PAD& pad, int nLayer) const {
  const size_t nSide = SizeIndexOf(nLayer);
  const size_t nItems = ShapeItems(pad.shapes[nSide]);
  if (!IsOuter(nLayer) || !HasMaskSize(MaskSizeOf(pad.sizes[nSide], pad.nMask))) return nItems;
  return 2 * nItems;
}

size_t CProtelReader::PadItems(const PROTEL_PAD& pad, BOOL bTop) const {
  // Copper layers still to be used by a later record are paid as the pad is sent.
  const int nMain = MainLayerOf(pad, bTop);
  // A pad that needs its own net also pays for the net record SendPad appends. The 1 added at the
  // end is for the drill hole.
  size_t nItems = PadOnLayerItems(pad, nMain) + (HasOwnNet(pad) ? kRecordItems : 0);
  if (pad.nHole == 0) return nItems;
  for (int nLayer = kTop; nLayer <= kBottom; ++nLayer) {
    if (nLayer != nMain && m_used[static_cast<size_t>(nLayer)]) nItems += PadOnLayerItems(pad, nLayer);
  }
  return nItems + 1;
}

// Follows SendVia layer by layer: two circles on an outer layer, pad and mask, and one on an inner
// layer. A drilled via from 1 to 16 with layers 1, 5 and 16 in use costs 1 + 2 + 1 + 2 = 6.
size_t CProtelReader::ViaItems(const PROTEL_VIA& via) const {
  size_t nItems = via.nHole != 0 ? 1 : 0;
  for (int nLayer = std::max(via.nFrom, kTop); nLayer <= std::min(via.nTo, kBottom); ++nLayer) {
    if (m_used[static_cast<size_t>(nLayer)]) nItems += IsOuter(nLayer) ? 2 : 1;
  }
  return nItems;
}

size_t CProtelReader::ComponentItems(const PROTEL_COMPONENT& component) const {
  if (component.pads.empty()) return 0;
  const BOOL bMultiOnly = HasMultiLayerPad(component);
  size_t nPins = 0;
  for (const PROTEL_PAD& pad : component.pads) {
    // A pad on an outer layer is a pin, unless the part's pins are its multi-layer pads alone.
    if ((pad.nLayer == kMultiLayer || !bMultiOnly) && IsOuter(MainLayerOf(pad, component.bTop))) ++nPins;
  }
  // The part and each of its pins count as one record, so four pins make five records. The pads'
  // own items are not included here; PadItems works those out.
  size_t nItems = nPins == 0 ? 0 : (1 + nPins) * kRecordItems;
  nItems += component.tracks.size() + component.arcs.size() + 5 * component.fills.size();
  for (size_t i = 0; i < component.strings.size(); ++i) {
    if (IsStringShown(component, i) && !component.strings[i].sText.IsEmpty()) ++nItems;
  }
  return nItems;
}

BOOL CProtelReader::HasMultiLayerPad(const PROTEL_COMPONENT& component) {
  return std::any_of(component.pads.begin(), component.pads.end(),
                     [](const PROTEL_PAD& pad) { return pad.nLayer == kMultiLayer; });
}

// String 0 is governed by the designator flag and string 1 by the comment flag; later strings are
// always shown.
BOOL CProtelReader::IsStringShown(const PROTEL_COMPONENT& component, size_t nString) {
  return (nString != 0 || component.bShowDesignator) && (nString != 1 || component.bShowComment);
}

// Drill layer 0 is the full span from top to bottom. Other spans are numbered from 1 in the order
// they first occur: 1-4 gets 1, 4-16 gets 2, and a second 1-4 gets 1 again. SendLayers relies on
// this numbering when it names them.
int CProtelReader::DrillLayer(int nFrom, int nTo) {
  if (nFrom == kTop && nTo == kBottom) return 0;
  const auto span = std::make_pair(nFrom, nTo);
  const auto it = std::find(m_spans.begin(), m_spans.end(), span);
  if (it != m_spans.end()) return static_cast<int>(it - m_spans.begin()) + 1;
  m_spans.push_back(span);
  return static_cast<int>(m_spans.size());
}

void CProtelReader::SendVia(const PROTEL_VIA& via) {
  // Clamping the span to copper keeps every index into m_used in range, whatever layers the record
  // names.
  const int nFrom = std::max(via.nFrom, kTop);
  const int nTo = std::min(via.nTo, kBottom);
  POINT pos = via.pos;
  for (int nLayer = nFrom; nLayer <= nTo; ++nLayer) {
    if (!m_used[static_cast<size_t>(nLayer)]) continue;
    IPad* pPad = m_pSink->AddPadCircle(&pos, via.nDiameter, nLayer, via.nNet);
    if (!IsOuter(nLayer)) continue;
    if (via.nHole != 0) m_pSink->SetPadHole(nLayer, pPad, &pos, via.nHole, TRUE);
    m_pSink->AddPadCircle(&pos, SatAdd(via.nDiameter, kViaMaskGrowth), nLayer == kTop ? kMaskTop : kMaskBottom, -1);
    m_pSink->SetPadMaskOpening(nLayer, pPad, nullptr);
  }
  // DrillLayer is asked only for a via with a hole, so a span without holes adds no drill layer.
  if (via.nHole != 0) m_pSink->AddDrlHole(&pos, via.nHole, DrillLayer(nFrom, nTo), via.nNet);
}

void CProtelReader::SendComponent(PROTEL_COMPONENT& component) {
  if (component.pads.empty()) return;
  CString sName;
  if (!component.strings.empty()) {
    sName = component.strings.front().sText;
    sName.TrimLeft();
  }
  const BOOL bMultiOnly = HasMultiLayerPad(component);
  const INT_PTR nPads = static_cast<INT_PTR>(component.pads.size());
  // These three arrays run in parallel, one entry per pin. A pad that is not a pin is skipped in
  // all of them, or names and layers would shift against the pads.
  CArray<IFeature*> pins;
  CArray<int> layers;
  CStringArray names;
  pins.Reserve(nPads);
  layers.Reserve(nPads);
  names.Reserve(nPads);
  BOOL bTopPin = FALSE;
  for (const PROTEL_PAD& pad : component.pads) {
    int nLayer = 0;
    IPad* pPad = SendPad(pad, component.bTop, bMultiOnly, nLayer);
    if (pPad == nullptr) continue;
    pins.Add(pPad);
    layers.Add(nLayer);
    names.Add(pad.sName);
    if (nLayer == kTop) bTopPin = TRUE;
  }
  // For this version the side is taken from the pins: top as soon as one pin lies there. It is set
  // after the pads are sent and before the side is used for the error text and for mirroring the
  // package.
  if (m_nVersion == 27) component.bTop = bTopPin;
  if (pins.IsEmpty()) {
    POINT pos = component.pos;
    ReportError(sName + (component.bTop ? "[T]" : "[B]"), CAD_ERR_COMPONENT_IGNORED, &pos);
    return;
  }
  std::vector<int> order(static_cast<size_t>(names.GetSize()));
  const BOOL bOrdered = SortPinNames(&names, order.data());
  POINT pos = component.pos;
  IPart* pPart = m_pSink->AddPart(sName, &pos, pins.GetData(), layers.GetData(), bOrdered ? order.data() : nullptr,
                                  &names, static_cast<int>(pins.GetSize()), component.nAngle, 0);
  if (pPart != nullptr) {
    const std::string sKey = component.sPattern.GetString();
    const auto it = m_packages.find(sKey);
    // Components with the same pattern share the package made from the first of them. A result of
    // -1 is not remembered, so the next component with that pattern tries again.
    int nPackage = it == m_packages.end() ? MakePackage(component, pPart) : it->second;
    if (it == m_packages.end() && nPackage != -1) m_packages.emplace(sKey, nPackage);
    m_pSink->SetPartPackage(pPart, nPackage);
    CString sComment;
    if (component.strings.size() > 1) {
      sComment = component.strings[1].sText;
      sComment.TrimLeft();
    }
    m_pSink->SetPartInfo(pPart, "", sComment.IsEmpty() ? component.sPattern : sComment, "", "");
  }
  for (const PROTEL_TRACK& track : component.tracks) DrawTrack(track);
  for (const PROTEL_ARC& arc : component.arcs) DrawArc(arc);
  for (const PROTEL_FILL& fill : component.fills) DrawFill(fill);
  for (size_t i = 0; i < component.strings.size(); ++i) {
    if (IsStringShown(component, i)) DrawString(component.strings[i]);
  }
}

// Builds the package from the component's silk tracks and arcs, measured from its position. The
// angle and side are passed to both closing calls because the shape is taken from the component as
// it lies on the board. OrderTracks changes the component's own track list.
int CProtelReader::MakePackage(PROTEL_COMPONENT& component, IPart* pPart) {
  m_pSink->BeginPartShape();
  OrderTracks(component.tracks);
  for (const PROTEL_TRACK& track : component.tracks) {
    if (!IsSilk(track.nLayer)) continue;
    POINT from = Minus(track.from, component.pos);
    POINT to = Minus(track.to, component.pos);
    m_pSink->AddPartShapeLine(&from, &to, track.nWidth, 0);
  }
  for (const PROTEL_ARC& arc : component.arcs) {
    if (!IsSilk(arc.nLayer)) continue;
    POINT centre = Minus(arc.centre, component.pos);
    m_pSink->AddPartShapeArcSweep(&centre, arc.nRadius, arc.fStart, Sweep(arc), arc.nWidth, 0);
  }
  m_pSink->PlacePartShape(pPart, component.nAngle, !component.bTop);
  return m_pSink->CreatePackageShape(component.sPattern, component.nAngle, !component.bTop);
}

void CProtelReader::SendLayers() {
  m_pSink->SetLayer(0, "drl", 11, TRUE, 0, 0);
  for (size_t i = 0; i < m_spans.size(); ++i) {
    CString sName;
    sName.Format("drl%d_%d", m_spans[i].first, m_spans[i].second);
    m_pSink->SetLayer(static_cast<int>(i) + 1, sName, 11, TRUE, m_spans[i].first, m_spans[i].second);
  }
  m_pSink->SetLayer(kTop, "Top", 1, FALSE, 0, 0);
  m_pSink->SetLayer(kBottom, "Bottom", 2, FALSE, 0, 0);
  int nSignal = 0;
  for (int nLayer = kTop + 1; nLayer < kBottom; ++nLayer) {
    if (!m_used[static_cast<size_t>(nLayer)]) continue;
    CString sName;
    // Inner layers are numbered by use, not by position: if only 3 and 7 are used, they become
    // Sig1 and Sig2.
    sName.Format("Sig%d", ++nSignal);
    m_pSink->SetLayer(nLayer, sName, 3, FALSE, 0, 0);
  }
  m_pSink->SetLayer(kMaskTop, "MaskT", 5, FALSE, 0, 0);
  m_pSink->SetLayer(kMaskBottom, "MaskB", 6, FALSE, 0, 0);
  m_pSink->SetLayer(kSilkTop, "SilkT", 7, FALSE, 0, 0);
  m_pSink->SetLayer(kSilkBottom, "SilkB", 8, FALSE, 0, 0);
  m_pSink->SetLayer(kKeepOut, "KeepOutLayer", 0, FALSE, 0, 0);
}
