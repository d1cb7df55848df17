// CFabReader: building the board after the last line: test points, layer graphics, components,
// free pads, package shapes, the net count and the drill and outline layers.
#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>

#include <unordered_map>

#include "fatf/FabReader.h"
#include "framework/PinNumbering.h"
#include "framework/PlacedPoint.h"
#include "res/BoardfeedResource.h"

namespace {

/// A free pad position by net and exact coordinates.
struct PadKey {
  // Part of the key, so pads of different nets at one spot keep separate entries; -1 is matched
  // like any other value.
  int nNet;
  LONG x;
  LONG y;
  bool operator==(const PadKey& other) const { return nNet == other.nNet && x == other.x && y == other.y; }
};

struct PadKeyHash {
  size_t operator()(const PadKey& key) const {
    // x fills the upper half and y the lower. Without the unsigned cast a negative y would be
    // sign-extended over x: x = 1, y = -1 gives 0x1FFFFFFFF.
    const size_t h = std::hash<long long>()((static_cast<long long>(key.x) << 32) ^ static_cast<unsigned>(key.y));
    return h ^ (std::hash<int>()(key.nNet) * 0x9e3779b97f4a7c15ULL);
  }
};

/// The first free pad (record, position) of every net and position.
using PadIndex = std::unordered_map<PadKey, std::pair<size_t, size_t>, PadKeyHash>;

// Keeps record and position numbers rather than pointers, since m_freePads still grows while the
// index is in use. emplace leaves an existing entry alone, so the earliest pad at a spot wins.
void IndexFreePad(PadIndex& index, const FabFreePad& pad, size_t nRecord) {
  for (size_t i = 0; i < pad.positions.size(); ++i)
    index.emplace(PadKey{pad.nNet, pad.positions[i].x, pad.positions[i].y}, std::make_pair(nRecord, i));
}

// Grows the list with zeros up to nIndex. The list may stay shorter than the pad's positions;
// BuildFreePads reads a missing entry as 0.
void SetFlag(std::vector<BYTE>& flags, size_t nIndex, BYTE nFlag) {
  if (flags.size() <= nIndex) flags.resize(nIndex + 1, 0);
  flags[nIndex] = nFlag;
}

}  // namespace

// The order matters. Test points come first, as they set the flags that BuildComponent and
// BuildFreePads read and may add free pads. Pin nets must be set before the components are built,
// and the components before the package shapes, which are made from the parts collected in each
// package.
void CFabReader::Build() {
  const PartIndex parts = IndexParts();
  AttachTestPoints(parts);
  for (const FabGraphics& graphics : m_layerGraphics) EmitGraphics(graphics, graphics.nNet, Placement());
  AssignPinNets(parts);
  BuildComponents();
  BuildFreePads();
  BuildPackageShapes();
  // Sent only after BuildComponents, which raises m_nHighestNet by the nets it makes for
  // unconnected pins. Net numbers start at 0, so a highest net of 6 gives a count of 7.
  m_pSink->SetNetCount(m_nHighestNet + 1);
  m_pSink->SetLayer(0, "drl", 11, TRUE, 0, 0);
  m_pSink->SetLayer(1, "outline", 12, TRUE, 0, 0);
}

// The pointers are borrowed from m_parts, which keeps ownership, so the index is good only while
// no part is removed.
CFabReader::PartIndex CFabReader::IndexParts() const {
  PartIndex index;
  index.reserve(m_parts.size());
  for (const auto& [nNumber, pPart] : m_parts) index.emplace(nNumber, pPart.get());
  return index;
}

// Gives each test point to a free pad with the same net and exact position, or to the part pin it
// names; one that finds neither gets a free pad of its own. Flag 1 stands for top and 2 for bottom
// throughout.
void CFabReader::AttachTestPoints(const PartIndex& parts) {
  PadIndex index;
  for (size_t i = 0; i < m_freePads.size(); ++i) IndexFreePad(index, m_freePads[i], i);
  for (const FabTestPoint& point : m_testPoints) {
    POINT pos = point.pos;
    const CString sSide = point.bTop ? "T" : "B";
    const BYTE nFlag = point.bTop ? 1 : 2;
    // Only a message: the test point goes on with net -1 and can still match a free pad that has
    // no net either.
    if (point.nNet == -1) ReportMessage(sSide, BoardfeedString(IDS_FOOT_NO_NET), FALSE, &pos);
    if (point.nPart == -1) {
      const auto it = index.find(PadKey{point.nNet, pos.x, pos.y});
      if (it != index.end()) {
        SetFlag(m_freePads[it->second.first].testPoints, it->second.second, nFlag);
        continue;
      }
    } else if (point.nPart >= 0 && point.nPin >= 0) {
      // A negative pin attaches nowhere, as any other test point without a pin to take it.
      const auto it = parts.find(point.nPart);
      // The flag waits under the pin number until BuildComponent asks for it while making that
      // pin's pads.
      if (it != parts.end()) {
        it->second->testPoints.Set(point.nPin, nFlag);
        continue;
      }
    }
    // Reached when no free pad matched, the part is unknown, or a part or pin number is negative.
    // The error is reported and the test point is still built, as a free pad.
    ReportError(sSide, CAD_ERR_NO_PAD_ON_TEST_POINT, &pos);
    FabFreePad pad;
    pad.nNet = point.nNet;
    pad.positions.push_back(pos);
    pad.testPoints.push_back(nFlag);
    m_freePads.push_back(std::move(pad));
    // Indexed at once, so that a second test point with the same net and position takes this pad
    // instead of adding another.
    IndexFreePad(index, m_freePads.back(), m_freePads.size() - 1);
  }
}

// Each net owns the run of m_netPins from nFirst, nCount entries long. A pair naming an unknown
// part or a negative pin is reported and skipped; the rest of the net is still assigned.
void CFabReader::AssignPinNets(const PartIndex& parts) {
  for (const FabNet& net : m_nets) {
    for (size_t i = net.nFirst; i < net.nFirst + net.nCount; ++i) {
      const auto [nPart, nPin] = m_netPins[i];
      const auto it = nPart >= 0 ? parts.find(nPart) : parts.end();
      if (it == parts.end() || nPin < 0) {
        CString sSubject;
        sSubject.Format("Component %d", nPart);
        ReportError(sSubject, CAD_ERR_COMPONENT_REF, nullptr);
        continue;
      }
      // Stored one higher so that 0 can mean no net: net 4 is kept as 5, and BuildComponent takes
      // the 1 off again.
      it->second->pinNets.Set(nPin, net.nNet + 1);
    }
  }
}

CString CFabReader::SideName(const FabPart& part) const {
  return part.sRef + (part.bTop ? "[T]" : "[B]");
}

void CFabReader::BuildComponents() {
  // The first package of each name, in number order.
  std::unordered_map<std::string, FabPackage*> byName;
  for (auto& [nNumber, pPackage] : m_packages) byName.emplace(pPackage->sName.GetString(), pPackage.get());
  // BuildComponent counts this up before each use, so the first unconnected pin gets the number
  // just above the highest net of the file.
  m_nUnconnectedNet = m_nHighestNet;
  for (auto& [nNumber, pPart] : m_parts) {
    const auto it = byName.find(pPart->sPackage.GetString());
    if (it == byName.end()) {
      // Once per name, without a scan of the names already reported.
      if (m_reportedPackages.insert(pPart->sPackage.GetString()).second)
        ReportError(pPart->sPackage, CAD_ERR_PACKAGE_REF, nullptr);
      // Unlike the missing package, every part dropped for it is reported, with its side and
      // position.
      POINT pos = pPart->pos;
      ReportError(SideName(*pPart), CAD_ERR_COMPONENT_IGNORED, &pos);
      continue;
    }
    BuildComponent(*pPart, *it->second);
  }
  // Names the nets handed out during the loop above: with a highest net of 10 and three
  // unconnected pins these are nc_11, nc_12 and nc_13.
  for (int n = m_nHighestNet + 1; n <= m_nUnconnectedNet; ++n) {
    CString sName;
    sName.Format("nc_%d", n);
    m_pSink->SetNetName(n, sName);
  }
  m_nHighestNet = m_nUnconnectedNet;
}

// Sends the pads of each pin, then the body drawing, then the part that ties the pads together.
// The part is also remembered in its package, for BuildPackageShapes.
void CFabReader::BuildComponent(FabPart& part, FabPackage& package) {
  const Placement placement{part.nAngle, !part.bTop, part.pos};
  // A part whose pin lands beyond the coordinate range is refused whole, naming the pin.
  for (const auto& [nPin, pin] : package.pins) {
    POINT at{};
    const bool bMirror = placement.bMirror != FALSE;
    // Both positions are tried for every pin before anything is sent, so a refused part leaves no
    // pads behind.
    if (PlaceInRange(pin.pad, placement.nAngle, bMirror, placement.origin, at) &&
        PlaceInRange(pin.pin, placement.nAngle, bMirror, placement.origin, at))
      continue;
    // The pin has no usable position on the board, so the error is shown at the part's own.
    at = part.pos;
    return ReportError(part.sRef + "." + pin.sName, CAD_ERR_PART_OUT_OF_RANGE, &at);
  }
  // pins, layers and names run in parallel, one entry for each pin that got a pad on an outer
  // copper layer.
  std::vector<IFeature*> pins;
  std::vector<int> layers;
  CStringArray names;
  for (const auto& [nPin, pin] : package.pins) {
    // Package pins are described for a part on top; on a bottom part each pin changes sides.
    const BOOL bTopPin = part.bTop ? pin.bTop : !pin.bTop;
    PinSite site;
    site.pad = Place(pin.pad, placement);
    site.pin = Place(pin.pin, placement);
    // The pin's position in package coordinates. Its drawings use the same coordinates, so this is
    // subtracted from them before they are turned around the pin.
    site.local = pin.pin;
    site.nPadStack = pin.nPadStack;
    site.pGraphics = &pin.graphics;
    site.nOwnLayer = bTopPin ? m_nTopCopper : m_nBottomCopper;
    site.nOppositeLayer = bTopPin ? m_nBottomCopper : m_nTopCopper;
    const int* pNet = part.pinNets.Find(nPin);
    // A missing or zero entry means unconnected, and each such pin gets a net to itself so that no
    // two of them appear joined.
    site.nNet = pNet != nullptr && *pNet != 0 ? *pNet - 1 : ++m_nUnconnectedNet;
    const PinPads pads = EmitPinPads(site, placement, TRUE);
    if (!pads.own && !pads.opposite) continue;
    pins.push_back(pads.own ? *pads.own : *pads.opposite);
    layers.push_back(pads.own ? site.nOwnLayer : site.nOppositeLayer);
    names.Add(pin.sName);
    const BYTE* pFlag = part.testPoints.Find(nPin);
    // A package with a single pin gets no extra test point part, whatever its flag says.
    if (package.pins.size() < 2 || pFlag == nullptr || *pFlag == 0) continue;
    const BOOL bFlagTop = *pFlag == 1;
    // Takes the pad on the flagged side, or the other one when that side has none. At least one
    // exists here, because pins without either were skipped above.
    if (pads.own && (bFlagTop == bTopPin || !pads.opposite))
      AddTestPointPart(*pads.own, site.nOwnLayer);
    else
      AddTestPointPart(*pads.opposite, site.nOppositeLayer);
  }
  for (const FabGraphics& graphics : package.body) EmitGraphics(graphics, -1, placement);
  POINT pos = part.pos;
  // The body has been drawn by now in either case. A package that never had pins is plain drawing
  // and no error; one whose pins all failed to give a pad is reported.
  if (pins.empty()) {
    if (!package.pins.empty()) ReportError(SideName(part), CAD_ERR_COMPONENT_IGNORED, &pos);
    return;
  }
  std::vector<int> numbers(pins.size());
  const BOOL bSorted = SortPinNames(&names, numbers.data());
  IPart* pPart = m_pSink->AddPart(part.sRef, &pos, pins.data(), layers.data(), bSorted ? numbers.data() : nullptr,
                                  &names, static_cast<int>(pins.size()), part.nAngle, 0);
  // A refused part must not enter package.parts, whose entries BuildPackageShapes hands back to
  // the sink.
  if (pPart == nullptr) return;
  if (package.parts.empty()) {
    package.nRefAngle = part.nAngle;
    package.bRefMirror = !part.bTop;
  }
  package.parts.push_back(pPart);
  const CString sDescription = part.sDevice.IsEmpty() ? package.sName : part.sDevice;
  m_pSink->SetPartInfo(pPart, "", sDescription, "", "");
}

// Makes a one-pin part around an existing pad. The running number is shared by component pins and
// free pads, so the names do not repeat.
void CFabReader::AddTestPointPart(IPad* pPad, int nLayer) {
  // A pad the sink refused leaves nothing to probe: a part of it would have no pin.
  if (pPad == nullptr) return;
  CString sName;
  sName.Format("VX_TP%d", m_nTestPointNumber++);
  // The sink wants an array of IFeature*, and the address of an IPad* does not convert to that,
  // hence the copy.
  IFeature* pPin = pPad;
  int nPinNumber = 1;
  m_pSink->AddPart(sName, nullptr, &pPin, &nLayer, &nPinNumber, nullptr, 1, 0, 0);
}

void CFabReader::BuildFreePads() {
  for (const FabFreePad& pad : m_freePads) {
    for (size_t i = 0; i < pad.positions.size(); ++i) {
      const BYTE nFlag = i < pad.testPoints.size() ? pad.testPoints[i] : 0;
      PinSite site;
      site.pad = pad.positions[i];
      site.pin = pad.positions[i];
      site.nPadStack = pad.nPadStack;
      // An unflagged pad has no side of its own: with -1 here EmitPinPads draws only what the pad
      // stack gives, and no default round pad.
      site.nOwnLayer = nFlag == 0 ? -1 : (nFlag == 1 ? m_nTopCopper : m_nBottomCopper);
      site.nNet = pad.nNet;
      // The mask is opened by the pad itself only for a test point.
      const PinPads pads = EmitPinPads(site, Placement{0, FALSE, pad.positions[i]}, nFlag != 0);
      if (nFlag != 0 && pads.own) AddTestPointPart(*pads.own, site.nOwnLayer);
    }
  }
}

// Sends the body of each used package once, in package coordinates, and shares the shape among all
// its parts.
void CFabReader::BuildPackageShapes() {
  for (auto& [nNumber, pPackage] : m_packages) {
    if (pPackage->parts.empty()) continue;
    m_pSink->BeginPartShape();
    for (const FabGraphics& graphics : pPackage->body) {
      for (const FabTrack& track : graphics.tracks) {
        if (track.points.empty()) continue;
        POINT prev = track.points.front();
        // A lone point becomes a line of no length, a dot as wide as the track.
        if (track.points.size() == 1) m_pSink->AddPartShapeLine(&prev, &prev, track.nWidth, 0);
        for (size_t i = 1; i < track.points.size(); ++i) {
          POINT cur = track.points[i];
          m_pSink->AddPartShapeLine(&prev, &cur, track.nWidth, 0);
          prev = cur;
        }
      }
      for (const std::vector<RECT>* pCircles : {&graphics.rounds, &graphics.circles}) {
        for (const RECT& circle : *pCircles) {
          POINT centre = Centre(circle);
          m_pSink->AddPartShapeArcSweep(&centre, SatSub(circle.right, circle.left) / 2, 0.0f, 360.0f, 100, 0);
        }
      }
    }
    // The shape is drawn unturned, so it is placed through the first part, whose angle and side
    // BuildComponent kept as the reference. CreatePackageShape comes after that, and its result is
    // set on every part.
    m_pSink->PlacePartShape(pPackage->parts.front(), pPackage->nRefAngle, pPackage->bRefMirror);
    const int nShape = m_pSink->CreatePackageShape(pPackage->sName, 0, FALSE);
    for (IPart* pPart : pPackage->parts) m_pSink->SetPartPackage(pPart, nShape);
  }
}
