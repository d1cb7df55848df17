// CUnidatReader: building the board from the kept records: net graphics, outlines, components
// with their pins, vias and fiducials, drillings, test needles, package shapes, the panel moved
// into the board's frame, nets and layer kinds.
#include "unidat/UnidatReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include "res/BoardfeedResource.h"

namespace {

// Drill layers have their own numbering, which overlaps that of the board layers; EmitLayers tells
// them apart by the fourth argument of SetLayer.
constexpr int kDrillHoles = 0;
constexpr int kDrillOutline = 1;
constexpr int kDrillPanelOutline = 2;
constexpr LONG kOutlineWidth = 100;

// Both coordinates must be unset; a point with one of them set counts as a real position.
BOOL IsUndefined(POINT pt) {
  return pt.x == BOARD_UNSET && pt.y == BOARD_UNSET;
}

/// The first outline block that holds a polygon, or none.
template <class Outlines>
auto FirstPolygonBlock(Outlines& outlines) -> decltype(&outlines.front()) {
  for (auto& block : outlines)
    if (!block.polygons.empty()) return &block;
  return nullptr;
}

/// The angle of a pad or part moved by the panel: the remainder keeps the sign of the sum.
int AddAngle(int nAngle, int nBy) {
  // The sum is made in 64 bits so that two large angles cannot overflow: 350 and 20 give 10, -350
  // and -20 give -10. Adding 0 just folds an angle, so 725 gives 5.
  return static_cast<int>((static_cast<int64_t>(nAngle) + nBy) % 360);
}

}  // namespace

// The order matters. The board goes out before SetPanelPlacement works out the move, so that move
// reaches just the panel records drawn after it. Components and needles come before package shapes
// because they fill the part lists those shapes are attached to. Layers are sent after the
// drawing, since drawing may still add some, such as the mask layers.
void CUnidatReader::EmitBoard() {
  for (const UNIDAT_NET_GRAPHIC& graphic : m_board.netGraphics) DrawBlock(graphic.block, graphic.nNet, nullptr);
  EmitOutline(m_board, kDrillOutline);
  EmitComponents(m_board);
  EmitVias(m_board);
  EmitDrillings(m_board);
  EmitNeedles(m_board);
  EmitPackageShapes(m_board);
  SetPanelPlacement();
  // The copies must be in the panel outline before EmitOutline sends it; they are in panel
  // coordinates and get the same move as the rest of it.
  CopyBoardOutlineToPanel();
  for (const UNIDAT_NET_GRAPHIC& graphic : m_panel.netGraphics) DrawBlock(graphic.block, graphic.nNet, nullptr);
  EmitOutline(m_panel, kDrillPanelOutline);
  EmitComponents(m_panel);
  EmitVias(m_panel);
  EmitDrillings(m_panel);
  m_nets.SendToSink(m_pSink);
  EmitLayers();
  if (m_undrilled.empty()) return;
  CString sText;
  sText.Format(BoardfeedString(IDS_NO_DRILL_SIZE), static_cast<int>(m_undrilled.size()));
  // Pads that fell back to the default hole are reported together, with their number, at the
  // position of the first one.
  POINT first = m_undrilled.front();
  ReportError(sText, CAD_ERR_SYNTAX, &first);
}

int CUnidatReader::MaskLayer(BOOL bTop) {
  // Bound by reference, so the index found below is kept for later pads of that side; a negative
  // value means the layer has not been asked for yet.
  int& nLayer = m_maskLayers[bTop ? 0 : 1];
  // Made by the first pad that needs it, as its name alone would make it; layers stay where they are.
  if (nLayer < 0) nLayer = GetLayerIndex(bTop ? "Resist-A" : "Resist-B", FALSE);
  return nLayer;
}

// Sends one side of a pad and returns its copper pad, or nullptr when the side has no shape name
// or the shape is not defined. With bWithMask the same shape goes out a second time on the mask
// layer, without a net; that second pad is not handed back.
IPad* CUnidatReader::EmitSidePad(int nShape, POINT pos, int nAngle, int nLayer, BOOL bTop, int nNet, BOOL bWithMask,
                                 const UNIDAT_BLOCK_DATA& data) {
  const CString& sShape = m_names.Name(nShape);
  if (sShape.IsEmpty()) return nullptr;
  const int nIndex = data.PadShapeOf(nShape, sShape);
  IPad* pPad = EmitPadShape(nIndex, sShape, pos, nLayer, nNet, nAngle, data);
  if (pPad == nullptr || !bWithMask) return pPad;
  m_pSink->SetPadMaskOpening(nLayer, pPad, nullptr);
  EmitPadShape(nIndex, sShape, pos, MaskLayer(bTop), -1, nAngle, data);
  return pPad;
}

// Sends both sides of a pad and its hole, then returns the pad that stands for the pin. The
// position is moved by the panel once, here, so EmitSidePad and the hole calls take it as final.
IPad* CUnidatReader::EmitPadInstance(const UNIDAT_PAD_INSTANCE& pad, BOOL bTop, int& nLayerOut, BOOL bWithMask,
                                     const UNIDAT_BLOCK_DATA& data) {
  POINT pos = pad.pos;
  ApplyPanelPlacement(pos);
  const int nPanel = m_bPanelActive ? m_nPanelAngle : 0;
  const int nNet = NetOfName(pad.nNet);
  IPad* pTop =
      EmitSidePad(pad.nTopShape, pos, AddAngle(pad.nTopAngle, nPanel), m_nTopLayer, TRUE, nNet, bWithMask, data);
  IPad* pBottom = EmitSidePad(pad.nBottomShape, pos, AddAngle(pad.nBottomAngle, nPanel), m_nBottomLayer, FALSE, nNet,
                              bWithMask, data);
  // The hole size comes from the pad itself, then from its drill shape, then from the default. The
  // default applies when both sides gave a pad, as such a pad needs a hole; a pad on one side with
  // no size stays undrilled.
  LONG nHole = pad.nHoleSize;
  if (nHole == 0 && pad.nDrillShape != 0)
    nHole = DrillShapeSize(data.PadShapeOf(pad.nDrillShape, m_names.Name(pad.nDrillShape)), data);
  if (nHole == 0 && pTop != nullptr && pBottom != nullptr) {
    nHole = m_nDefaultHole;
    // Remembered after the panel move, so EmitBoard can report a position in the board's frame.
    m_undrilled.push_back(pos);
  }
  if (nHole != 0) {
    m_pSink->AddDrlHole(&pos, nHole, kDrillHoles, nNet);
    if (pTop != nullptr) m_pSink->SetPadHole(m_nTopLayer, pTop, &pos, nHole, TRUE);
    if (pBottom != nullptr) m_pSink->SetPadHole(m_nBottomLayer, pBottom, &pos, nHole, TRUE);
  }
  // The component's own side is preferred and the other side is the fallback: a top part whose pin
  // has just a bottom pad gets the bottom pad and layer. With neither pad the result is nullptr,
  // though nLayerOut is still set.
  const BOOL bUseTop = bTop ? pTop != nullptr : pBottom == nullptr;
  nLayerOut = bUseTop ? m_nTopLayer : m_nBottomLayer;
  return bUseTop ? pTop : pBottom;
}

// A counting sort that lists pin indices group by group and keeps file order within a group.
// Groups of 2 and 3 pins start at 0 and 2; pins of groups 1, 0, 1, 0, 1 then give the order 1, 3,
// 0, 2, 4. Each nCount must equal the number of pins that name the group, or the slots would run
// into the next group.
void CUnidatReader::OrderPins(UNIDAT_BLOCK_DATA& data) {
  int nFirst = 0;
  for (UNIDAT_PIN_GROUP& group : data.pinGroups) {
    group.nFirst = nFirst;
    nFirst += group.nCount;
  }
  // Pins are kept in one list, so that many small groups cost no allocation each.
  data.pinOrder.assign(data.pins.size(), 0);
  std::vector<int> next(data.pinGroups.size());
  for (size_t i = 0; i < data.pinGroups.size(); ++i) next[i] = data.pinGroups[i].nFirst;
  for (size_t i = 0; i < data.pins.size(); ++i)
    data.pinOrder[static_cast<size_t>(next[static_cast<size_t>(data.pins[i].nGroup)]++)] = static_cast<int>(i);
}

// Ties components to pin groups by name, adds a component for groups nobody claimed, then sends
// them. OrderPins has to run first because EmitComponent walks a group through pinOrder.
void CUnidatReader::EmitComponents(UNIDAT_BLOCK_DATA& data) {
  OrderPins(data);
  for (UNIDAT_COMPONENT& component : data.components) {
    component.nPinGroup = data.pinGroupIndex.Find(component.sName);
    if (component.nPinGroup >= 0) data.pinGroups[static_cast<size_t>(component.nPinGroup)].bHasComponent = TRUE;
  }
  for (size_t i = 0; i < data.pinGroups.size(); ++i) {
    UNIDAT_PIN_GROUP& group = data.pinGroups[i];
    // A component marked bIgnore has claimed its group as well, so its pins are not turned into a
    // part here.
    if (group.bHasComponent) continue;
    // A pin group without a component line: the file gives no side, so the part takes the top.
    UNIDAT_COMPONENT component;
    // The unset position tells EmitComponent to skip the panel move and to use a pin's position
    // when it reports an error.
    component.pos = {BOARD_UNSET, BOARD_UNSET};
    component.sName = group.sComponent;
    component.nPinGroup = static_cast<int>(i);
    data.components.push_back(component);
  }
  m_pSink->SetProgressPos(0);
  // Keeps the progress below 100 steps: 250 components give a step size of 2, so every third one
  // advances it, 83 times in all. Below 100 components the size is 0 and each one advances it.
  const size_t nStep = data.components.size() / 100;
  size_t nCount = 0;
  for (UNIDAT_COMPONENT& component : data.components) {
    if (++nCount > nStep) {
      nCount = 0;
      m_pSink->StepProgress();
    }
    if (!component.bIgnore) EmitComponent(component, data);
  }
}

// Tests the position as the file gives it, before a panel move. The angles are folded by AddAngle,
// as EmitPadInstance does when it sends the pad.
bool CUnidatReader::PadLandsInRange(const UNIDAT_PAD_INSTANCE& pad, const UNIDAT_BLOCK_DATA& data) const {
  return ShapeLandsInRange(pad.nTopShape, pad.pos, AddAngle(pad.nTopAngle, 0), data) &&
         ShapeLandsInRange(pad.nBottomShape, pad.pos, AddAngle(pad.nBottomAngle, 0), data);
}

// Draws the package graphics, sends the pins as pads and joins the numbered ones into a part,
// which is then noted with its package. pPackage points into data.packages, so that vector must
// not grow while this runs.
void CUnidatReader::EmitComponent(UNIDAT_COMPONENT& component, UNIDAT_BLOCK_DATA& data) {
  const int nPackage = data.packageIndex.Find(component.sPackage);
  UNIDAT_PACKAGE* pPackage = nPackage < 0 ? nullptr : &data.packages[static_cast<size_t>(nPackage)];
  if (pPackage != nullptr) {
    // A bottom part is mirrored; PlacePoint and PlaceLayer then flip its graphics and move "-A"
    // layers to "-B".
    const UNIDAT_PLACE place{component.pos, component.nAngle, !component.bTop};
    for (const UNIDAT_GRAPHIC_BLOCK& block : pPackage->outlines) DrawBlock(block, -1, &place);
    for (const UNIDAT_GRAPHIC_BLOCK& block : pPackage->dimensions) DrawBlock(block, -1, &place);
  }
  // A component without pins ends here: its package graphics are drawn, but no part is made.
  if (component.nPinGroup < 0) return;
  UNIDAT_PIN_GROUP& group = data.pinGroups[static_cast<size_t>(component.nPinGroup)];
  // A part whose pin lands beyond the coordinate range is refused whole, naming the pin.
  for (int i = group.nFirst; i < group.nFirst + group.nCount; ++i) {
    const UNIDAT_PIN& pin = data.pins[static_cast<size_t>(data.pinOrder[static_cast<size_t>(i)])];
    // This loop finishes before the first pad goes out, so a refused part leaves no pads behind.
    if (PadLandsInRange(pin.pad, data)) continue;
    POINT at = pin.pad.pos;
    return ReportError(component.sName + "." + m_names.Name(pin.nName), CAD_ERR_PART_OUT_OF_RANGE, &at);
  }
  POINT pos = component.pos;
  // Moving BOARD_UNSET would turn the marker into an ordinary coordinate, so an undefined position
  // goes to AddPart as it is.
  if (!IsUndefined(pos)) ApplyPanelPlacement(pos);
  const int nAngle = AddAngle(m_bPanelActive ? m_nPanelAngle : 0, component.nAngle);
  CArray<IFeature*> pads;
  CArray<int> layers;
  CArray<int> numbers;
  CStringArray names;
  pads.Reserve(group.nCount);
  layers.Reserve(group.nCount);
  numbers.Reserve(group.nCount);
  names.Reserve(group.nCount);
  for (int i = group.nFirst; i < group.nFirst + group.nCount; ++i) {
    UNIDAT_PIN& pin = data.pins[static_cast<size_t>(data.pinOrder[static_cast<size_t>(i)])];
    // The lone pin of a part may lack a number and then gets 1. In larger groups a pin numbered 0
    // still has its pad drawn but does not join the part.
    if (pin.nNumber == 0 && group.nCount == 1) pin.nNumber = 1;
    int nLayer = -1;
    IPad* pPad = EmitPadInstance(pin.pad, component.bTop, nLayer, TRUE, data);
    if (pPad == nullptr || pin.nNumber == 0) continue;
    // The four lists run in parallel: entry i of each describes the same pin, so they must be
    // filled together.
    pads.Add(static_cast<IFeature*>(pPad));
    layers.Add(nLayer);
    numbers.Add(pin.nNumber);
    names.Add(m_names.Name(pin.nName));
  }
  // The pads of an unnamed component are already on the board; they just get no part.
  if (component.sName.IsEmpty()) return;
  if (pads.IsEmpty()) {
    if (group.nCount == 0) return;
    // The group is not empty here, so its last pin exists and can give the error a position when
    // the component has none.
    const int nLast = data.pinOrder[static_cast<size_t>(group.nFirst + group.nCount - 1)];
    POINT at = IsUndefined(component.pos) ? data.pins[static_cast<size_t>(nLast)].pad.pos : component.pos;
    ReportError(component.sName + (component.bTop ? "[T]" : "[B]"), CAD_ERR_COMPONENT_IGNORED, &at);
    return;
  }
  IPart* pPart = m_pSink->AddPart(component.sName, &pos, pads.GetData(), layers.GetData(), numbers.GetData(), &names,
                                  static_cast<int>(pads.GetSize()), nAngle, 0);
  if (pPackage == nullptr || pPart == nullptr) return;
  // The first part sets the angle and side of the package, because EmitPackageShapes places the
  // shape by parts.front(). This must be done before the part is added.
  if (pPackage->parts.empty()) {
    pPackage->nAngle = nAngle;
    pPackage->bMirror = !component.bTop;
  }
  pPackage->parts.push_back(pPart);
}

// Vias go through the pad path without mask openings, and the returned pad and layer are not
// needed. A via with pads on both sides and no size takes the default hole and is counted as
// undrilled.
void CUnidatReader::EmitVias(const UNIDAT_BLOCK_DATA& data) {
  for (const UNIDAT_VIA& via : data.vias) {
    int nLayer = -1;
    EmitPadInstance(via.pad, TRUE, nLayer, FALSE, data);
  }
}

void CUnidatReader::EmitDrillings(const UNIDAT_BLOCK_DATA& data) {
  for (const UNIDAT_DRILLING& drilling : data.drillings) {
    LONG nSize = drilling.nSize;
    if (nSize == 0 && !drilling.sDrillShape.IsEmpty())
      nSize = DrillShapeSize(data.padShapeIndex.Find(drilling.sDrillShape), data);
    // Unlike a pad, a drilling without a size gets no default hole and no report.
    if (nSize == 0) continue;
    POINT pos = drilling.pos;
    ApplyPanelPlacement(pos);
    m_pSink->AddDrlHole(&pos, nSize, kDrillHoles, -1);
  }
}

// Each needle becomes a part of one pin numbered 1, and needles of the same shape share a package.
// Shapes A, B, A give two packages, the first with two parts. They are gathered locally and
// appended to data.packages at the end.
void CUnidatReader::EmitNeedles(UNIDAT_BLOCK_DATA& data) {
  std::vector<UNIDAT_PACKAGE> packages;
  CUnidatFirstIndex index;
  for (const UNIDAT_NEEDLE& needle : data.needles) {
    int nLayer = -1;
    IPad* pPad = EmitPadInstance(needle.pad, TRUE, nLayer, TRUE, data);
    if (pPad == nullptr) continue;
    POINT pos = needle.pad.pos;
    IFeature* pPin = static_cast<IFeature*>(pPad);
    int nNumber = 1;
    IPart* pPart = m_pSink->AddPart(needle.sName, &pos, &pPin, &nLayer, &nNumber, nullptr, 1, 0, 0);
    // The shape name comes from the bottom side when the needle has no top shape.
    const CString& sShape = m_names.Name(needle.pad.nTopShape == 0 ? needle.pad.nBottomShape : needle.pad.nTopShape);
    if (sShape.IsEmpty() || pPart == nullptr) continue;
    const CString sPackage = "Test-Needles-" + sShape;
    int nPackage = index.Find(sPackage);
    if (nPackage < 0) {
      nPackage = static_cast<int>(packages.size());
      index.Add(sPackage, nPackage);
      packages.push_back({sPackage, {}, {}, {}, 0, FALSE});
    }
    packages[static_cast<size_t>(nPackage)].parts.push_back(pPart);
  }
  for (UNIDAT_PACKAGE& package : packages) {
    // The index is added before the push, when the size equals the place the package is about to
    // take.
    data.packageIndex.Add(package.sName, static_cast<int>(data.packages.size()));
    data.packages.push_back(std::move(package));
  }
}

// Draws each package in its own coordinates between BeginPartShape and CreatePackageShape, then
// gives the resulting shape number to its parts. A package without parts is still created, just
// not placed.
void CUnidatReader::EmitPackageShapes(UNIDAT_BLOCK_DATA& data) {
  for (const UNIDAT_PACKAGE& package : data.packages) {
    m_pSink->BeginPartShape();
    for (const UNIDAT_GRAPHIC_BLOCK& block : package.outlines) DrawShapeBlock(block);
    for (const UNIDAT_GRAPHIC_BLOCK& block : package.dimensions) DrawShapeBlock(block);
    if (!package.parts.empty()) m_pSink->PlacePartShape(package.parts.front(), package.nAngle, package.bMirror);
    const int nShape = m_pSink->CreatePackageShape(package.sName, 0, 0);
    for (IPart* pPart : package.parts) m_pSink->SetPartPackage(pPart, nShape);
  }
}

// Sends the first block that holds polygons as slots along its edges; later blocks are not looked
// at. Polygons must have at least one point.
void CUnidatReader::EmitOutline(const UNIDAT_BLOCK_DATA& data, int nDrillLayer) {
  const UNIDAT_GRAPHIC_BLOCK* pBlock = FirstPolygonBlock(data.outlines);
  if (pBlock == nullptr) return;
  for (const UNIDAT_POLYGON& polygon : pBlock->polygons) {
    std::vector<POINT> points = polygon.outline;
    for (POINT& pt : points) ApplyPanelPlacement(pt);
    const POINT first = points.front();
    const POINT last = points.back();
    // Closes an open outline, so four corners give four slots; an outline that already ends where
    // it starts gets no extra one.
    if (first.x != last.x || first.y != last.y) points.push_back(first);
    for (size_t i = 1; i < points.size(); ++i)
      m_pSink->AddDrlSlot(&points[i - 1], &points[i], kOutlineWidth, nDrillLayer, -1);
  }
}

// Works out the move that takes the panel into the board's frame, from the first placement of this
// board, or the very first placement when none names it.
void CUnidatReader::SetPanelPlacement() {
  if (m_panel.placements.empty()) return;
  const UNIDAT_PLACEMENT* pUsed = &m_panel.placements.front();
  for (const UNIDAT_PLACEMENT& placement : m_panel.placements) {
    if (placement.sBoard != m_sBoardName) continue;
    pUsed = &placement;
    break;
  }
  m_panelOffset = {SatNeg(pUsed->pos.x), SatNeg(pUsed->pos.y)};
  // The turn is undone and brought into 0 to 359: a placement of 90 or of 450 gives 270, one of
  // -30 gives 30.
  m_nPanelAngle = static_cast<int>(-(static_cast<int64_t>(pUsed->nAngle) % 360));
  if (m_nPanelAngle < 0) m_nPanelAngle += 360;
  m_bPanelActive = m_panelOffset.x != 0 || m_panelOffset.y != 0 || m_nPanelAngle != 0;
}

// Adds the board's outline to the panel's once for each placement of this board. It goes into the
// first panel block with a polygon, the one EmitOutline picks; if either outline has none, nothing
// is copied.
void CUnidatReader::CopyBoardOutlineToPanel() {
  const UNIDAT_GRAPHIC_BLOCK* pBoard = FirstPolygonBlock(m_board.outlines);
  UNIDAT_GRAPHIC_BLOCK* pPanel = FirstPolygonBlock(m_panel.outlines);
  if (pBoard == nullptr || pPanel == nullptr) return;
  for (const UNIDAT_PLACEMENT& placement : m_panel.placements) {
    if (placement.sBoard != m_sBoardName) continue;
    for (const UNIDAT_POLYGON& polygon : pBoard->polygons) {
      UNIDAT_POLYGON copy;
      for (POINT pt : polygon.outline) {
        // Turned first and shifted second, the reverse of the order in ApplyPanelPlacement, which
        // undoes this placement.
        if (placement.nAngle != 0) IMath::Rotate(&pt, static_cast<double>(placement.nAngle));
        copy.outline.push_back({SatAdd(pt.x, placement.pos.x), SatAdd(pt.y, placement.pos.y)});
      }
      pPanel->polygons.push_back(std::move(copy));
    }
  }
}

void CUnidatReader::EmitLayers() {
  // Index 0 is not sent as a board layer.
  for (INT_PTR i = 1; i < m_layerNames.GetSize(); ++i) {
    const CString& sName = m_layerNames[i];
    int nKind = 0;
    // The order of the tests decides: the top and bottom names win over the signal flag, and that
    // flag wins over the symbol and mask names. A signal layer named "Resist-A" therefore gets
    // kind 3, not 5. A layer that matches nothing keeps kind 0.
    if (sName == m_sTopLayer)
      nKind = 1;
    else if (sName == m_sBottomLayer)
      nKind = 2;
    else if (m_signal[static_cast<size_t>(i)] != 0)
      nKind = 3;
    else if (sName.CompareNoCase("Symbol-A") == 0)
      nKind = 7;
    else if (sName.CompareNoCase("Symbol-B") == 0)
      nKind = 8;
    else if (sName.CompareNoCase("Resist-A") == 0)
      nKind = 5;
    else if (sName.CompareNoCase("Resist-B") == 0)
      nKind = 6;
    m_pSink->SetLayer(static_cast<int>(i), sName, nKind, FALSE, 0, 0);
  }
  m_pSink->SetLayer(kDrillHoles, "drl", 11, TRUE, 0, 0);
  m_pSink->SetLayer(kDrillOutline, "outline", 12, TRUE, 0, 0);
  m_pSink->SetLayer(kDrillPanelOutline, "panel_outline", 0, TRUE, 0, 0);
}
