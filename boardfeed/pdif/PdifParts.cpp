// The pad and component side of the PDIF import, run after the walk: padstack layer names put
// from the component side, pads of pins without a padstack taken out of their definition's
// drawing, hole sizes, then every instance as pads, a part and its drawing, and every via.
#include "pdif/PdifReader.h"

#include "framework/PartPins.h"
#include "framework/PlacedPoint.h"
#include "res/BoardfeedResource.h"

#include <datainput/InputBudget.h>

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Prepares the padstacks and component definitions once the file has been read, charges the read
// budget for what they will create, then sends pads, holes, parts, drawings and vias to the sink.
// Layer names are first put in one form, which pad extraction and hole sizes rely on. Costs are
// taken twice: during the walk from copies prepared in the same way, and before the build from the
// final definitions, when the shortfall is charged. The cost methods therefore have to match the
// creating methods branch by branch. Emitted parts are collected in their definition, from which
// the package shapes are made.
constexpr LONG kMinRingInner = 100;

void RenameAll(PdifDrawing& drawing, const char* pszFrom, const char* pszTo) {
  for (CPdifLayerGraphics& record : drawing) {
    if (record.sLayer == pszFrom) record.sLayer = pszTo;
  }
}

bool HasLayer(const PdifDrawing& drawing, const char* pszName) {
  return std::any_of(drawing.begin(), drawing.end(),
                     [pszName](const CPdifLayerGraphics& record) { return record.sLayer == pszName; });
}

// Returns the first record of that name, as a pointer into the drawing; it holds while the
// drawing's records are not added to or removed.
const CPdifLayerGraphics* FindLayer(const PdifDrawing& drawing, const char* pszName) {
  for (const CPdifLayerGraphics& record : drawing) {
    if (record.sLayer == pszName) return &record;
  }
  return nullptr;
}

/// A bounding box that grows with every point added.
struct Extent {
  // The limits start inside out, so the first point added sets all four. They are long long so
  // that growing a point near the end of the LONG range cannot overflow.
  long long nLeft = LLONG_MAX;
  long long nTop = LLONG_MAX;
  long long nRight = LLONG_MIN;
  long long nBottom = LLONG_MIN;

  void Add(POINT p, long long nGrow) {
    nLeft = std::min(nLeft, p.x - nGrow);
    nTop = std::min(nTop, p.y - nGrow);
    nRight = std::max(nRight, p.x + nGrow);
    nBottom = std::max(nBottom, p.y + nGrow);
  }
  void AddAll(const PdifPoints& points, long long nGrow) {
    for (const POINT& p : points) Add(p, nGrow);
  }
  LONG SmallerSide() const {
    // Still inside out means that no point was added; the subtraction below would overflow in that
    // case.
    if (nLeft > nRight) return 0;
    return SatLong(std::min(nRight - nLeft, nBottom - nTop));
  }
};

// Counts the features that can become a standard pad when they stand alone. Texts are in neither
// count, so a record of texts alone makes no pad.
int SimpleFeatureCount(const CPdifLayerGraphics& record) {
  return static_cast<int>(record.circles.size() + record.lines.size() + record.rects.size() +
                          record.filledRects.size());
}

int ComplexFeatureCount(const CPdifLayerGraphics& record) {
  return static_cast<int>(record.arcs.size() + record.polygons.size() + record.vertexPolygons.size());
}

POINT Offset(POINT a, POINT b) {
  return POINT{SatAdd(a.x, b.x), SatAdd(a.y, b.y)};
}

// The left and top edges belong to the rectangle and the right and bottom ones do not: a box from
// 0 to 100 holds 0 but not 100.
bool RectHolds(const RECT& r, POINT p) {
  return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
}

POINT Shifted(POINT p, POINT by) {
  return POINT{SatSub(p.x, by.x), SatSub(p.y, by.y)};
}

}  // namespace

// The number of sink items CreateLayerPad makes of a record; a change to its choice between
// standard and custom pads must be made here too.
uint64_t CPdifReader::LayerPadItems(const CPdifLayerGraphics& record) {
  const int nSimple = SimpleFeatureCount(record);
  const int nComplex = ComplexFeatureCount(record);
  if (nSimple + nComplex == 0) return 0;
  // lines.front() is reached when the single simple feature is neither a circle nor a rectangle,
  // so there is a line to look at.
  const bool bStandard = nSimple == 1 && nComplex == 0 &&
                         (!record.circles.empty() || !record.filledRects.empty() || !record.rects.empty() ||
                          record.lines.front().points.size() == 2);
  if (bStandard) return 1;
  // A custom pad: its begin, each item (a polyline or a closed ring a point less than it has),
  // and the pad placed.
  uint64_t nItems = 2 + record.circles.size() + record.filledRects.size() + record.rects.size() + record.arcs.size();
  for (const PdifLine& line : record.lines) nItems += line.points.size() - 1;
  // Cutouts are not counted, because CreateCustomPad sends the outline alone. A circle with an
  // open five-point line makes 2 + 1 + 4 = 7 items.
  for (const PdifPolygon& polygon : record.polygons) nItems += polygon.outline.size();
  for (const PdifPoints& ring : record.vertexPolygons) nItems += ring.size();
  return nItems;
}

size_t CPdifReader::InnerCopperCount() const {
  size_t nInner = 0;
  for (size_t i = 0; i < m_layerNames.size(); ++i) {
    // Compares names instead of m_nComp and m_nSolder, because costs are also taken during the
    // walk, before FinishImport sets those indices.
    if (m_copper[i] && !IsAtom(m_layerNames[i], "comp") && !IsAtom(m_layerNames[i], "solder")) ++nInner;
  }
  return nInner;
}

// As CreatePinPads sends them: a solder-mask record twice (top and bottom mask), an inner-layer
// record once for each inner copper layer, any other once, and the drill hole.
CPdifReader::PadsCost CPdifReader::PinPadsCost(const PdifDrawing& records, bool bHole) const {
  PadsCost cost;
  cost.nItems = bHole ? 1 : 0;
  for (const CPdifLayerGraphics& record : records) {
    const uint64_t nPad = LayerPadItems(record);
    if (IsAtom(record.sLayer, "sldmsk")) {
      cost.nItems += 2 * nPad;
    } else if (IsAtom(record.sLayer, "padint")) {
      cost.nItems += InnerCopperCount() * nPad;
    } else {
      cost.nItems += nPad;
      // Notes whether the pads include one on an outer layer, which CreatePinPads needs to return
      // a pad. Mirroring swaps the two names, so the answer holds for either side.
      cost.bPin = cost.bPin || (nPad > 0 && (IsAtom(record.sLayer, "comp") || IsAtom(record.sLayer, "solder")));
    }
  }
  return cost;
}

// With bAsRead the layer names are still those of the file and the hole size is not set, so both
// are worked out on a copy. Otherwise the values left by FinishImport are used. An undefined
// padstack costs nothing, as it creates nothing.
CPdifReader::PadsCost CPdifReader::PadstackCost(int nPadstack, bool bAsRead) const {
  const CPdifPadstack* pPadstack = FindPadstack(nPadstack);
  if (pPadstack == nullptr) return PadsCost();
  if (!bAsRead) return PinPadsCost(pPadstack->layers, pPadstack->nHoleSize > 0);
  PdifDrawing layers = pPadstack->layers;
  NormalizePadLayers(layers);
  return PinPadsCost(layers, HoleSize(layers) > 0);
}

// Adds up what EmitInstance sends for one placement: the pads of the pins, the part and its pin
// records, and the drawing. pPins, if given, receives the number of pins that get an outer-layer
// pad.
uint64_t CPdifReader::InstanceItems(const CPdifCompDef& def, bool bAsRead, size_t* pPins) const {
  std::unordered_map<int, PadsCost> padstacks;
  uint64_t nItems = 0;
  size_t nPins = 0;
  for (const CPdifPin& pin : def.pins) {
    PadsCost cost;
    if (!pin.ownPads.empty()) {
      // Own pads never get a drill hole in CreatePinPads, hence false.
      cost = PinPadsCost(pin.ownPads, false);
    } else {
      const auto found = padstacks.find(pin.nPadstack);
      // Many pins share a padstack, so its cost is worked out once per call and kept by number.
      cost = found != padstacks.end()
                 ? found->second
                 : padstacks.emplace(pin.nPadstack, PadstackCost(pin.nPadstack, bAsRead)).first->second;
    }
    nItems = SatAddCount(nItems, cost.nItems);
    nPins += cost.bPin ? 1 : 0;
  }
  // One record for the part and one for each pin: four pins cost 5 * kRecordItems. Without a pin
  // no part is made, so nothing is added.
  nItems = SatAddCount(nItems, nPins == 0 ? 0 : (1 + static_cast<uint64_t>(nPins)) * kRecordItems);
  for (const CPdifLayerGraphics& record : def.drawing) nItems = SatAddCount(nItems, LayerGraphicsItems(record));
  if (pPins != nullptr) *pPins = nPins;
  return nItems;
}

// The cost of a definition during the walk, kept until m_nStamp changes. Preparation works on a
// copy because extraction removes shapes from the drawing, and FinishImport does it on the real
// definition later.
uint64_t CPdifReader::ReadInstanceItems(CPdifCompDef& def) {
  if (def.nReadStamp == m_nStamp) return def.nReadItems;
  CPdifCompDef prepared;
  prepared.pins = def.pins;
  prepared.drawing = def.drawing;
  NormalizePadLayers(prepared.drawing);
  ExtractPinPads(prepared);
  def.nReadItems = InstanceItems(prepared, true);
  def.nReadStamp = m_nStamp;
  return def.nReadItems;
}

void CPdifReader::ChargeInstance(CPdifInstance& instance) {
  // A definition the file gives later is charged after the walk.
  const auto found = m_defIndex.find(std::string(InstanceText(instance.nDefName)));
  if (found == m_defIndex.end()) return;
  // The amount is kept with the instance so that ChargeBuild asks for no more than the difference.
  instance.nCharged = ReadInstanceItems(m_defs[found->second]);
  ChargeCopies(1, instance.nCharged);
}

void CPdifReader::ChargeVia(PdifVia& via) {
  // Stays 0 while the padstack is undefined; ChargeBuild then charges the whole cost if it was
  // defined later.
  via.nCharged = PadstackCost(via.nPadstack, true).nItems;
  ChargeCopies(1, via.nCharged);
}

// Settles the budget before anything is built: each instance and via pays what its final cost
// exceeds its earlier charge by, so 50 items with 30 charged cost 20 more. A lower final cost
// gives nothing back. It needs the normalized layers, own pads, hole sizes and copper marks, and
// false means that the build must not start.
bool CPdifReader::ChargeBuild() {
  // Costs per definition, at the same index as in m_defs, so that the instances of one definition
  // do not count its items again.
  struct DefCost {
    uint64_t nItems = 0;
    size_t nPins = 0;
    bool bKnown = false;
    bool bShapeCharged = false;
  };
  std::vector<DefCost> defs(m_defs.size());
  const auto charge = [this](int nLine, uint64_t nItems, uint64_t nCharged) {
    if (nItems <= nCharged) return true;
    // The line is set for the length of this charge and cleared afterwards, so a later charge does
    // not carry the line of this instance or via.
    m_nChargeLine = nLine;
    const bool bCharged = ChargeCopies(1, nItems - nCharged);
    m_nChargeLine = 0;
    return bCharged;
  };
  for (const CPdifInstance& instance : m_instances) {
    const auto found = m_defIndex.find(std::string(InstanceText(instance.nDefName)));
    if (found == m_defIndex.end()) continue;
    const CPdifCompDef& def = m_defs[found->second];
    DefCost& cost = defs[found->second];
    if (!cost.bKnown) {
      cost.nItems = InstanceItems(def, false, &cost.nPins);
      cost.bKnown = true;
    }
    uint64_t nItems = cost.nItems;
    // EmitPackageShapes makes one shape per definition, so the first instance pays for it.
    // Definitions without an outer-layer pad get no part and therefore no shape.
    if (cost.nPins > 0 && !cost.bShapeCharged) {
      // The definition's package shape: its outline lines and the shape.
      for (const CPdifLayerGraphics& record : def.drawing) {
        if (IsShapeLayer(record.sLayer)) nItems = SatAddCount(nItems, ShapeGraphicsItems(record));
      }
      nItems = SatAddCount(nItems, 1);
      cost.bShapeCharged = true;
    }
    if (!charge(instance.nLine, nItems, instance.nCharged)) return false;
  }
  for (const PdifVia& via : m_vias) {
    if (!charge(via.nLine, PadstackCost(via.nPadstack, false).nItems, via.nCharged)) return false;
  }
  return true;
}

// The order of the steps matters: extraction and hole sizes look for "comp" and "solder", the
// charge needs both results, and the pads need the layer indices set here.
void CPdifReader::FinishImport() {
  for (CPdifPadstack& padstack : m_padstacks) NormalizePadLayers(padstack.layers);
  for (CPdifCompDef& def : m_defs) {
    NormalizePadLayers(def.drawing);
    ExtractPinPads(def);
  }
  // Taken after normalization, since HoleSize finds nothing while the pads are still named
  // "padcom" and "padsld".
  for (CPdifPadstack& padstack : m_padstacks) padstack.nHoleSize = HoleSize(padstack.layers);
  m_nComp = GetLayerIndex("comp", TRUE);
  m_nSolder = GetLayerIndex("solder", TRUE);
  m_nMaskTop = GetLayerIndex("mskgtp", FALSE);
  m_nMaskBottom = GetLayerIndex("mskgbt", FALSE);
  m_nDrill = GetLayerIndex("drl", FALSE);
  // Nothing has gone to the sink yet, so a refused charge leaves no half-built board.
  if (!ChargeBuild()) return;
  for (const CPdifInstance& instance : m_instances) {
    if (IsStopped()) return;
    EmitInstance(instance);
  }
  EmitPackageShapes();
  EmitVias();
  // Comes last because placing pads and drawings can still add layer names through GetLayerIndex.
  SetLayers();
}

// Gives pad records the names "comp" and "solder", whichever names the file used, and turns a
// drawing given from the solder side over to the component side.
void CPdifReader::NormalizePadLayers(PdifDrawing& drawing) {
  const bool bTop = HasLayer(drawing, "padcom") || HasLayer(drawing, "pintop");
  const bool bBottom = HasLayer(drawing, "padsld") || HasLayer(drawing, "pinbot");
  // Records already named "comp" move aside first; otherwise the pad records renamed below could
  // not be told from them.
  if (bTop) RenameAll(drawing, "comp", "comp_2");
  if (bBottom) RenameAll(drawing, "solder", "solder_2");
  RenameAll(drawing, "padcom", "comp");
  RenameAll(drawing, "pintop", "comp");
  RenameAll(drawing, "padsld", "solder");
  RenameAll(drawing, "pinbot", "solder");
  if (bTop) return;
  // The first outer layer decides. If "comp" comes first, the drawing is already seen from the
  // component side; if "solder" does, all names are mirrored, so "solder" with "mskgbt" becomes
  // "comp" with "mskgtp".
  for (const CPdifLayerGraphics& record : drawing) {
    if (IsAtom(record.sLayer, "comp")) return;
    if (IsAtom(record.sLayer, "solder")) break;
  }
  if (!HasLayer(drawing, "solder")) return;
  for (CPdifLayerGraphics& record : drawing) record.sLayer = MirrorLayerName(record.sLayer);
}

// For pins without a defined padstack, moves the shapes that lie over the pin out of the drawing
// and into its ownPads. A moved shape is not drawn again by EmitPicture, and one that covers
// several pins goes to the first of them.
void CPdifReader::ExtractPinPads(CPdifCompDef& def) {
  for (CPdifPin& pin : def.pins) {
    if (FindPadstack(pin.nPadstack) != nullptr) continue;
    const POINT at = pin.pos;
    for (CPdifLayerGraphics& record : def.drawing) {
      if (!IsAtom(record.sLayer, "comp") && !IsAtom(record.sLayer, "solder") && !IsAtom(record.sLayer, "mskgtp") &&
          !IsAtom(record.sLayer, "sldmsk")) {
        continue;
      }
      CPdifLayerGraphics pad;
      pad.sLayer = record.sLayer;
      // The predicate also collects: a rectangle that holds the pin is copied before it is erased.
      // Its corners become relative to the pin, because CreateLayerPad adds the pin position
      // again.
      std::erase_if(record.filledRects, [&](const RECT& r) {
        if (!RectHolds(r, at)) return false;
        const POINT a = Shifted(POINT{r.left, r.top}, at);
        const POINT b = Shifted(POINT{r.right, r.bottom}, at);
        pad.filledRects.push_back(RECT{a.x, a.y, b.x, b.y});
        return true;
      });
      std::erase_if(record.circles, [&](const PdifCircle& circle) {
        if (IMath::CalDispDouble(&circle.centre, &at) >= circle.nRadius) return false;
        pad.circles.push_back(PdifCircle{Shifted(circle.centre, at), circle.nRadius, circle.nWidth});
        return true;
      });
      std::erase_if(record.lines, [&](const PdifLine& line) {
        // A two-point line counts as a pad if the pin is nearer than half its width: at width 200
        // a distance of 99 is taken and 100 is not. Longer polylines stay in the drawing.
        if (line.points.size() != 2 || IMath::PointLine(&at, &line.points[0], &line.points[1]) >= line.nWidth / 2.0) {
          return false;
        }
        pad.lines.push_back(PdifLine{{Shifted(line.points[0], at), Shifted(line.points[1], at)}, line.nWidth});
        return true;
      });
      // Records that gave no shape are dropped, so an empty ownPads means that nothing was found
      // for the pin.
      if (SimpleFeatureCount(pad) > 0) pin.ownPads.push_back(std::move(pad));
    }
  }
}

// The smaller side of the box around the record's shapes, strokes included for lines, circles and
// outlined rectangles. Texts do not count.
LONG CPdifReader::LayerExtent(const CPdifLayerGraphics& record) {
  Extent extent;
  for (const PdifLine& line : record.lines) extent.AddAll(line.points, line.nWidth / 2);
  for (const PdifCircle& circle : record.circles) {
    extent.Add(circle.centre, static_cast<long long>(circle.nRadius) + circle.nWidth / 2);
  }
  for (const PdifArc& arc : record.arcs) {
    // Point 0 is the centre and need not lie on the arc, so the box takes the two ends.
    extent.Add(arc.points[1], 0);
    extent.Add(arc.points[2], 0);
  }
  for (const PdifRect& rect : record.rects) {
    extent.Add(POINT{rect.rect.left, rect.rect.top}, rect.nWidth / 2);
    extent.Add(POINT{rect.rect.right, rect.rect.bottom}, rect.nWidth / 2);
  }
  for (const RECT& rect : record.filledRects) {
    extent.Add(POINT{rect.left, rect.top}, 0);
    extent.Add(POINT{rect.right, rect.bottom}, 0);
  }
  for (const PdifPolygon& polygon : record.polygons) extent.AddAll(polygon.outline, 0);
  for (const PdifPoints& ring : record.vertexPolygons) extent.AddAll(ring, 0);
  return extent.SmallerSide();
}

// A hole needs pads on both outer layers, else the size is 0. With pads of 600 and 500, a drill
// drawing of 800 gives 400; one of 1200 would give 600, which does not fit in 500, so the hole
// becomes 500 / 2 = 250.
LONG CPdifReader::HoleSize(const PdifDrawing& layers) {
  const CPdifLayerGraphics* pComp = FindLayer(layers, "comp");
  const CPdifLayerGraphics* pSolder = FindLayer(layers, "solder");
  if (pComp == nullptr || pSolder == nullptr) return 0;
  const LONG nPads = std::min(LayerExtent(*pComp), LayerExtent(*pSolder));
  if (const CPdifLayerGraphics* pDrill = FindLayer(layers, "drill")) {
    const LONG nDrill = LayerExtent(*pDrill);
    if (nDrill / 2 < nPads) return nDrill / 2;
  }
  return nPads / 2;
}

const CPdifPadstack* CPdifReader::FindPadstack(int nNumber) const {
  // The number may be anything the pin or via carries, so its range is checked before it is used
  // as an index.
  if (nNumber < 0 || nNumber >= kPadstackCount) return nullptr;
  const CPdifPadstack& padstack = m_padstacks[static_cast<size_t>(nNumber)];
  return padstack.bDefined ? &padstack : nullptr;
}

// Formatted only when a message needs it: pins reach here by the hundred thousand.
CString CPdifReader::PadstackSubject(int nPadstack) {
  CString sSubject;
  sSubject.Format("Padstack(%d)", nPadstack);
  return sSubject;
}

// Creates the pads of one pin or via, from its own pads if given and otherwise from its padstack,
// then links holes and masks to the outer pads. Returns the pad that stands for the pin and sets
// pOutLayer to its layer. The result can be null even for a defined padstack, when no outer pad
// was made.
IPad* CPdifReader::CreatePinPads(POINT pos, int nPadstack, const PdifPlacement* pPlace, int nNet,
                                 const PdifDrawing* pOwn, int* pOutLayer) {
  const CPdifPadstack* pPadstack = pOwn == nullptr ? FindPadstack(nPadstack) : nullptr;
  if (pPadstack == nullptr && pOwn == nullptr) {
    ReportUndefinedOnce(PadstackSubject(nPadstack), CAD_ERR_PAD_STACK_REF, m_reportedPadstacks);
    return nullptr;
  }
  const PdifDrawing& records = pOwn != nullptr ? *pOwn : pPadstack->layers;
  const bool bMirror = pPlace != nullptr && pPlace->bMirror;
  IPad* pTop = nullptr;
  IPad* pBottom = nullptr;
  IPad* pMaskTop = nullptr;
  IPad* pMaskBottom = nullptr;
  for (const CPdifLayerGraphics& record : records) {
    // One solder-mask record serves both sides. If the top pad cannot be made, the bottom one is
    // not tried.
    if (IsAtom(record.sLayer, "sldmsk")) {
      pMaskTop = CreateLayerPad(pos, record, m_nMaskTop, pPlace, nNet);
      if (pMaskTop != nullptr) pMaskBottom = CreateLayerPad(pos, record, m_nMaskBottom, pPlace, nNet);
      continue;
    }
    if (IsAtom(record.sLayer, "padint")) {
      for (size_t i = 0; i < m_layerNames.size(); ++i) {
        const int nLayer = static_cast<int>(i);
        // An inner-layer record is repeated on the copper layers other than the two outer ones, so
        // the copper marks must be complete by now.
        if (!m_copper[i] || nLayer == m_nComp || nLayer == m_nSolder) continue;
        if (CreateLayerPad(pos, record, nLayer, pPlace, nNet) == nullptr) break;
      }
      continue;
    }
    // The record keeps its layer index for each side, negative until it is first needed, which
    // saves a name lookup for each further pin that uses the padstack.
    int& nLayer = record.padLayers[bMirror ? 1 : 0];
    if (nLayer < 0) nLayer = GetLayerIndex(bMirror ? MirrorLayerName(record.sLayer) : record.sLayer, FALSE);
    IPad* pPad = CreateLayerPad(pos, record, nLayer, pPlace, nNet);
    if (pPad == nullptr) continue;
    // If several records land on the same layer, the last pad made is the one that is linked and
    // returned.
    if (nLayer == m_nComp) pTop = pPad;
    if (nLayer == m_nSolder) pBottom = pPad;
    if (nLayer == m_nMaskTop) pMaskTop = pPad;
    if (nLayer == m_nMaskBottom) pMaskBottom = pPad;
  }
  // Comes after the loop because the hole is attached to outer pads that must exist first. Pins
  // with own pads have no padstack here and so get no hole.
  if (pPadstack != nullptr && pPadstack->nHoleSize > 0) {
    POINT hole = Place(pos, pPlace);
    m_pSink->AddDrlHole(&hole, pPadstack->nHoleSize, m_nDrill, nNet);
    if (pTop != nullptr) m_pSink->SetPadHole(m_nComp, pTop, &hole, pPadstack->nHoleSize, TRUE);
    if (pBottom != nullptr) m_pSink->SetPadHole(m_nSolder, pBottom, &hole, pPadstack->nHoleSize, TRUE);
  }
  if (pTop != nullptr && pMaskTop != nullptr) m_pSink->SetPadMaskFeature(m_nComp, pTop, m_nMaskTop, pMaskTop);
  if (pBottom != nullptr && pMaskBottom != nullptr) {
    m_pSink->SetPadMaskFeature(m_nSolder, pBottom, m_nMaskBottom, pMaskBottom);
  }
  // Own pads that lie on mask layers alone make no pin, so the padstack the pin names is reported
  // as undefined.
  if (pOwn != nullptr && pTop == nullptr && pBottom == nullptr) {
    ReportUndefinedOnce(PadstackSubject(nPadstack), CAD_ERR_PAD_STACK_REF, m_reportedPadstacks);
    return nullptr;
  }
  // The component-side pad stands for the pin, unless the part is mirrored and has a solder-side
  // pad as well.
  if (pTop != nullptr && (!bMirror || pBottom == nullptr)) {
    *pOutLayer = m_nComp;
    return pTop;
  }
  *pOutLayer = m_nSolder;
  return pBottom;
}

// Makes a standard pad when the record is one circle, rectangle or two-point line, and a custom
// pad for any other mix. An empty record gives null.
IPad* CPdifReader::CreateLayerPad(POINT pos, const CPdifLayerGraphics& record, int nLayer, const PdifPlacement* pPlace,
                                  int nNet) {
  const int nSimple = SimpleFeatureCount(record);
  const int nComplex = ComplexFeatureCount(record);
  if (nSimple + nComplex == 0) return nullptr;
  if (nSimple != 1 || nComplex != 0) return CreateCustomPad(pos, record, nLayer, pPlace, nNet);
  if (!record.circles.empty()) {
    const PdifCircle& circle = record.circles.front();
    // The shape's centre is added to the pin position before placing, so an off-centre pad turns
    // with the part.
    POINT p = Place(Offset(pos, circle.centre), pPlace);
    LONG nOuter = circle.nRadius;
    LONG nInner = 0;
    if (circle.nWidth >= 1) {
      nOuter = SatAdd(circle.nRadius, circle.nWidth / 2);
      nInner = SatSub(circle.nRadius, circle.nWidth / 2);
      // Inner radii below kMinRingInner are filled in. Radius 500 with width 200 gives a donut of
      // 1200 and 800; radius 150 with width 200 leaves an inner radius of 50 and becomes a full
      // circle of 500.
      if (nInner < kMinRingInner) nInner = 0;
    }
    if (nInner != 0) return m_pSink->AddPadDonut(&p, SatAdd(nOuter, nOuter), SatAdd(nInner, nInner), nLayer, nNet);
    return m_pSink->AddPadCircle(&p, SatAdd(nOuter, nOuter), nLayer, nNet);
  }
  if (!record.filledRects.empty() || !record.rects.empty()) {
    const RECT& r = record.filledRects.empty() ? record.rects.front().rect : record.filledRects.front();
    POINT p = Place(Offset(pos, POINT{Midpoint(r.left, r.right), Midpoint(r.top, r.bottom)}), pPlace);
    double dAngle = 0.0;
    if (pPlace != nullptr) {
      dAngle = pPlace->nRotation;
      // A rectangle at a quarter turn looks the same mirrored, so other angles alone are changed:
      // 30 becomes 150, and 210 becomes -30 and then 150.
      if (pPlace->nRotation % 90 != 0 && pPlace->bMirror) {
        dAngle = 180.0 - dAngle;
        if (dAngle < 0) dAngle += 180.0;
      }
    }
    return m_pSink->AddPadRect(&p, SatSub(r.right, r.left), SatSub(r.bottom, r.top), dAngle, nLayer, nNet);
  }
  const PdifLine& line = record.lines.front();
  // A line with more or fewer than two points has no single direction and is built as a custom
  // pad.
  if (line.points.size() != 2) return CreateCustomPad(pos, record, nLayer, pPlace, nNet);
  const POINT mid{Midpoint(line.points[0].x, line.points[1].x), Midpoint(line.points[0].y, line.points[1].y)};
  POINT p = Place(Offset(pos, mid), pPlace);
  const LONG nLength = IMath::CalDisp(&line.points[0], &line.points[1]);
  const double dAngle = IMath::RecAngle(&mid, &line.points[0]);
  // The stroke reaches half a width beyond both end points, so the pad is longer than the line:
  // 300 between the points with width 100 gives 400 by 100.
  return m_pSink->AddPadOblong(&p, SatAdd(nLength, line.nWidth), line.nWidth, dAngle, nLayer, nNet);
}

// Builds the pad from its features in coordinates relative to the pin; rotation, mirroring and
// position are applied once, when the finished pad is placed. The features must be sent between
// BeginCustomPad and EndCustomPad.
IPad* CPdifReader::CreateCustomPad(POINT pos, const CPdifLayerGraphics& record, int nLayer, const PdifPlacement* pPlace,
                                   int nNet) {
  if (!m_pSink->BeginCustomPad(nLayer)) return nullptr;
  for (const PdifCircle& circle : record.circles) {
    POINT centre = circle.centre;
    const LONG nInner = circle.nWidth >= 1 ? SatSub(circle.nRadius, circle.nWidth / 2) : 0;
    // Follows the ring rule of CreateLayerPad: a wide enough opening keeps the arc, a smaller one
    // is filled as a circle out to the outer edge of the stroke.
    if (nInner >= kMinRingInner) {
      m_pSink->AddCustomArc(&centre, circle.nRadius, 0.0F, 360.0F, circle.nWidth, 1);
    } else {
      const LONG nOuter = circle.nWidth >= 1 ? SatAdd(circle.nRadius, circle.nWidth / 2) : circle.nRadius;
      m_pSink->AddCustomCircle(&centre, SatAdd(nOuter, nOuter), 1);
    }
  }
  const auto addRect = [this](const RECT& r) {
    POINT centre{Midpoint(r.left, r.right), Midpoint(r.top, r.bottom)};
    m_pSink->AddCustomRect(&centre, SatSub(r.right, r.left), SatSub(r.bottom, r.top), 0.0F, 1);
  };
  for (const RECT& r : record.filledRects) addRect(r);
  for (const PdifRect& r : record.rects) addRect(r.rect);
  for (const PdifLine& line : record.lines) {
    PdifPoints points = line.points;
    const LONG nWidth = line.nWidth < 1 ? 100 : line.nWidth;
    // Closing needs more than three points because the first is repeated at the end: a triangle
    // has four. The repeated point is left out of the polygon's count below.
    const bool bClosed =
        points.size() > 3 && points.front().x == points.back().x && points.front().y == points.back().y;
    if (bClosed) {
      m_pSink->AddCustomPolygon(points.data(), static_cast<int>(points.size()) - 1, 1);
      continue;
    }
    for (size_t i = 1; i < points.size(); ++i) m_pSink->AddCustomLine(&points[i - 1], &points[i], nWidth, 1);
  }
  for (const PdifArc& arc : record.arcs) {
    POINT points[3] = {arc.points[0], arc.points[1], arc.points[2]};
    m_pSink->AddCustomArc3(&points[0], &points[1], &points[2], 0, arc.nWidth, 1);
  }
  for (const PdifPolygon& polygon : record.polygons) {
    PdifPoints outline = polygon.outline;
    m_pSink->AddCustomPolygon(outline.data(), static_cast<int>(outline.size()), 1);
  }
  for (const PdifPoints& ring : record.vertexPolygons) {
    PdifPoints points = ring;
    m_pSink->AddCustomPolygon(points.data(), static_cast<int>(points.size()), 1);
  }
  // The code returned here names the finished shape, which AddPadDCode then places.
  const int nDCode = m_pSink->EndCustomPad();
  POINT p = Place(pos, pPlace);
  const float fRotation = pPlace == nullptr ? 0.0F : static_cast<float>(pPlace->nRotation);
  const BOOL bMirror = pPlace != nullptr && pPlace->bMirror ? TRUE : FALSE;
  return m_pSink->AddPadDCode(&p, fRotation, bMirror, nDCode, nLayer, nNet);
}

// Fills m_connections with the pin and net pairs of one instance, replacing those of the instance
// before. Pins and nets alternate in the text and each ends in a zero character, the last one
// included: for "1", "GND" the zeros are at 1 and 5, and six characters are removed.
void CPdifReader::SplitConnections(const CPdifInstance& instance) {
  m_connections.clear();
  std::string_view sText =
      std::string_view(m_connectionText).substr(instance.nConnections, instance.nConnectionsLength);
  while (!sText.empty()) {
    const size_t nPinEnd = sText.find('\0');
    const size_t nNetEnd = sText.find('\0', nPinEnd + 1);
    m_connections.emplace_back(sText.substr(0, nPinEnd), sText.substr(nPinEnd + 1, nNetEnd - nPinEnd - 1));
    sText.remove_prefix(nNetEnd + 1);
  }
}

// Reads the pairs SplitConnections left, so that must have run for the same instance. Nets go by
// pin position when the instance lists one per pin, else by the first pair with the pin's name. A
// pin without a pair gets -1.
int CPdifReader::InstanceNet(const CPdifInstance& instance, const CPdifPin& pin, size_t nPin) {
  if (instance.bOneNetPerPin) return nPin < m_connections.size() ? FindNet(m_connections[nPin].second) : -1;
  for (const auto& [sPin, sNet] : m_connections) {
    if (sPin == pin.sName.str()) return FindNet(sNet);
  }
  return -1;
}

// Places one component: finds its definition, checks that its pins fit, creates pads and part,
// then draws the definition's picture.
void CPdifReader::EmitInstance(const CPdifInstance& instance) {
  // Named in messages only: most instances never need it.
  const auto subject = [&] { return instance.sRefDes + (instance.bTop ? "[T]" : "[B]"); };
  POINT pos = instance.pos;
  const std::string sDefName(InstanceText(instance.nDefName));
  const auto found = m_defIndex.find(sDefName);
  if (found == m_defIndex.end()) {
    // The missing definition is named once, while the message below is given for each instance
    // that needs it.
    ReportUndefinedOnce(CString(sDefName), CAD_ERR_PACKAGE_REF, m_reportedDefs);
    ReportError(subject(), CAD_ERR_COMPONENT_IGNORED, &pos);
    return;
  }
  CPdifCompDef& def = m_defs[found->second];
  PdifPlacement place;
  // The angle is cut to whole degrees before the cosine and sine are taken, so that points turned
  // by Place agree with the angles given to pads, texts and the part.
  place.nRotation = TruncTo<int>(instance.dRotation);
  const double dRadians = static_cast<double>(place.nRotation) * IMath::DEG_TO_RAD;
  place.dCos = std::cos(dRadians);
  place.dSin = std::sin(dRadians);
  place.bMirror = instance.bTop ? FALSE : TRUE;
  place.pos = instance.pos;
  // A part whose pin lands beyond the coordinate range is refused whole, naming the pin.
  for (const CPdifPin& pin : def.pins) {
    POINT at{};
    // All pins are checked before the first pad is created, so a refused part leaves no pads
    // behind.
    if (PlaceInRange(pin.pos, place.nRotation, place.bMirror != FALSE, place.pos, at)) continue;
    return ReportError(instance.sRefDes + "." + pin.sName, CAD_ERR_PART_OUT_OF_RANGE, &pos);
  }
  CPartPins pins;
  SplitConnections(instance);
  for (size_t i = 0; i < def.pins.size(); ++i) {
    const CPdifPin& pin = def.pins[i];
    int nLayer = -1;
    IPad* pPad = CreatePinPads(pin.pos, pin.nPadstack, &place, InstanceNet(instance, pin, i),
                               pin.ownPads.empty() ? nullptr : &pin.ownPads, &nLayer);
    // A pin without an outer pad is left out, and the part is still made from the others.
    if (pPad != nullptr) pins.Add(pPad, nLayer, pin.sName);
  }
  if (!pins.IsEmpty()) {
    IPart* pPart = pins.AddPart(m_pSink, instance.sRefDes, pos, place.nRotation, 0);
    if (pPart != nullptr) {
      // EmitPackageShapes places the shape with the first part, so the orientation is kept for
      // that one alone.
      if (def.parts.empty()) {
        def.nFirstRotation = place.nRotation;
        def.bFirstMirror = place.bMirror;
      }
      def.parts.push_back(pPart);
      m_pSink->SetPartInfo(pPart, CString(InstanceText(instance.nValue)), CString(InstanceText(instance.nDescription)),
                           "", "");
    }
  } else if (!def.pins.empty()) {
    ReportError(subject(), CAD_ERR_COMPONENT_IGNORED, &pos);
  }
  // Runs even when no part was made. Shapes that became own pads are no longer in the drawing, so
  // they are not sent twice.
  EmitPicture(def.drawing, FALSE, -1, place.bMirror, &place);
}

void CPdifReader::EmitVias() {
  for (const PdifVia& via : m_vias) {
    int nLayer = -1;
    // Via positions are board coordinates, hence no placement. The returned pad and layer are not
    // needed, because a via belongs to no part.
    CreatePinPads(via.pos, via.nPadstack, nullptr, via.nNet, nullptr, &nLayer);
  }
}
