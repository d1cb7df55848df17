// CGenCadReader: the parts of the board. Components with their pins, silkscreen and text; vias and
// test pads; test pins matched to vias or pins, or left as pads of their own; one package shape
// per shape and side; and the record lookups these steps share.
#include "gencad/GenCadReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <datainput/InputBudget.h>

#include <cmath>

#include "framework/PinNumbering.h"
#include "framework/PlacedPoint.h"
#include "res/BoardfeedResource.h"

namespace {

// Size of the pad made for a test point that no via or pin took.
constexpr LONG kPendingPadSize = 1000;
constexpr LONG kShapeLineWidth = 100;

/// An angle as the sink's int argument; values past int are first folded into one turn.
int AngleArg(int64_t nAngle) {
  // The remainder keeps the sign of the angle: 3600000010 becomes 10 and -3600000010 becomes -10.
  return InLongRange(nAngle) ? static_cast<int>(nAngle) : static_cast<int>(nAngle % 360);
}

}  // namespace

// Gives the test to a via on the same net and position, or else stores it as pending.
// EmitComponent offers pending points to pins, and EmitPendingTestPoints makes pads for the ones
// left.
void CGenCadReader::MatchTestPin(POINT pos, const CString& sNet, int nSide) {
  // The test point's part of one pin, and its own pad where no via or pin takes it.
  ChargeCopies(1, 2 * kRecordItems + 1);
  const int nNet = m_nets.FindNet(sNet);
  if (nNet >= 0) {
    const int nVia = m_viaIndex.Find(nNet, pos, TRUE);
    if (nVia >= 0) {
      // A second test pin that matches the same via replaces the side set by the first.
      m_vias[static_cast<size_t>(nVia)].nTestSide = nSide;
      return;
    }
  }
  GENCAD_TEST_POINT point;
  point.pos = pos;
  point.nNet = NamedNet(sNet);
  point.nSide = nSide;
  // The number stored in the index is the slot that the next line fills, so the two additions must
  // stay together and in this order.
  m_pendingIndex.Add(static_cast<int>(m_pendingTestPoints.size()), point.nNet, pos);
  m_pendingTestPoints.push_back(point);
}

// Returns the side of a waiting test point at this position and net, or 0 if there is none. Taken
// points are filtered out, so two pins at the same spot cannot both claim one point.
int CGenCadReader::TakePendingTestPoint(POINT pos, int nNet) {
  const int nPoint = m_pendingIndex.Find(nNet, pos, FALSE,
                                         [this](int n) { return !m_pendingTestPoints[static_cast<size_t>(n)].bTaken; });
  if (nPoint < 0) return 0;
  GENCAD_TEST_POINT& point = m_pendingTestPoints[static_cast<size_t>(nPoint)];
  point.bTaken = TRUE;
  return point.nSide;
}

// Turns test pads into vias unless a via with the same net, position and name exists. Run it
// before MatchTestPin if the pads are to be found there, since that searches m_viaIndex.
void CGenCadReader::MergeTestPads() {
  for (GENCAD_VIA& pad : m_testPads) {
    const int nVia = m_viaIndex.Find(pad.nNet, pad.pos, TRUE,
                                     [this, &pad](int n) { return m_vias[static_cast<size_t>(n)].sName == pad.sName; });
    if (nVia >= 0) continue;
    // Indexing the pad at once also makes a repeat of it later in m_testPads match, so duplicates
    // among the test pads collapse into one via.
    m_viaIndex.Add(static_cast<int>(m_vias.size()), pad.nNet, pad.pos);
    m_vias.push_back(pad);
  }
  m_testPads.clear();
}

// Compares the pins with the first one. An empty shape gives FALSE without reaching front().
BOOL CGenCadReader::HasMixedPinSides(const GENCAD_SHAPE* pShape) {
  for (const GENCAD_SHAPE_PIN& pin : pShape->pins) {
    if (pin.bTop != pShape->pins.front().bTop) return TRUE;
  }
  return FALSE;
}

void CGenCadReader::ApplyPinDescriptions(CStringArray& names, const GENCAD_DEVICE* pDevice) const {
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    // Only names that are whole numbers are looked up; a pin already named in words keeps its
    // name, and so does a number without a description.
    if (!ICorekit::IsIntText(names[i])) continue;
    const auto it = pDevice->pinDescriptions.find(std::string(names[i]));
    if (it != pDevice->pinDescriptions.end()) names[i] = it->second;
  }
}

void CGenCadReader::AddTestPointPart(IPad* pPad, int nLayer) {
  if (pPad == nullptr) return;
  CString sName;
  // The counter moves only when a pad exists, so a missing pad leaves no gap in the numbering.
  sName.Format("VX_TP%d", m_nTestPoint++);
  IFeature* pins[1] = {pPad};
  int layers[1] = {nLayer};
  int numbers[1] = {1};
  m_pSink->AddPart(sName, nullptr, pins, layers, numbers, nullptr, 1, 0, 0);
}

void CGenCadReader::AddTestPointOnSide(const PadResult& pads, int nSide) {
  // Side 1 without a top pad falls through to the bottom pad, but side 2 does not fall back to the
  // top. With no pad there either, AddTestPointPart does nothing.
  if (nSide == 1 && pads.pTop != nullptr)
    AddTestPointPart(pads.pTop, m_nTop);
  else
    AddTestPointPart(pads.pBottom, m_nBottom);
}

void CGenCadReader::ReportComponentIgnored(const GENCAD_COMPONENT& component) {
  POINT pos = component.pos;
  ReportError(component.sName + (component.bTop ? "[T]" : "[B]"), CAD_ERR_COMPONENT_IGNORED, &pos);
}

void CGenCadReader::EmitComponents() {
  for (const std::unique_ptr<GENCAD_COMPONENT>& pComponent : m_components) {
    if (CheckUserAbort()) return;
    EmitComponent(*pComponent);
  }
}

// Resolves a pin's pad name and places it. With pad stacks in use, it tries the stack, then the
// same name with "_TOP", then a plain pad on the pin's side. Without them it goes straight to the
// pad.
CGenCadReader::PadResult CGenCadReader::EmitPin(const GENCAD_COMPONENT& component, const GENCAD_SHAPE_PIN& pin,
                                                POINT pos, int nRotation, BOOL bPinTop, int nNet, BOOL bConnected) {
  const BOOL bFlip = !bPinTop;
  if (m_bHasPadStacks) {
    const GENCAD_PADSTACK* pStack = FindPadStack(pin.sPad);
    if (pStack == nullptr) pStack = FindPadStack(pin.sPad + "_TOP");
    if (pStack != nullptr) return EmitPadStack(pStack, pos, nRotation, bFlip, nNet, bConnected, 0);
    const GENCAD_PAD* pPad = FindPad(pin.sPad);
    if (pPad != nullptr) return EmitPadOnSide(pPad, pos, nRotation, bFlip, nNet, TRUE);
    ReportOnce(pin.sPad, CAD_ERR_PAD_STACK_REF, m_reportedPadStacks);
  } else {
    const GENCAD_PAD* pPad = FindPad(pin.sPad);
    if (pPad != nullptr) {
      PadResult result =
          EmitPadOnLayers(pPad, pos, nRotation, bFlip, nNet, pin.sLayer == "ALL" ? "ALL" : "", pPad->nDrill, TRUE);
      result.nLayer = bPinTop ? m_nTop : m_nBottom;
      return result;
    }
    ReportOnce(pin.sPad, CAD_ERR_PAD_REF, m_reportedPads);
  }
  ReportError(component.sName + "." + pin.sPin, CAD_ERR_FOOT_IGNORED, &pos);
  PadResult none;
  // -2 marks a pin whose pad name was not found, as distinct from one that was found but gave no
  // main pad. EmitComponent skips such a pin altogether, so a test point waiting there stays
  // pending.
  none.nLayer = -2;
  return none;
}

// Works in a fixed order: all pins are range checked before anything is drawn, then pads are
// placed, then silkscreen and text, and the part comes last because it needs the pads.
void CGenCadReader::EmitComponent(GENCAD_COMPONENT& component) {
  if (component.bRefused) return;
  GENCAD_SHAPE* pShape = FindShape(component.sShape);
  if (pShape == nullptr) {
    ReportOnce(component.sShape, CAD_ERR_PACKAGE_REF, m_reportedPackages);
    ReportComponentIgnored(component);
    return;
  }
  // Pins are placed at the angle as written; pads, silkscreen and the part take it rounded.
  double dRotation = component.dRotation;
  if (!component.bTop) {
    // On the bottom, 30 degrees becomes 150 if mirrored and 330 if not. A mirrored 270 gives -90,
    // which is brought back to 270.
    dRotation = component.bMirrored ? 180 - dRotation : 360 - dRotation;
    if (dRotation < 0) dRotation += 360;
  }
  int64_t nRotation = std::llround(dRotation);
  // A part whose pin lands beyond the coordinate range is refused whole, naming the pin.
  for (const GENCAD_SHAPE_PIN& pin : pShape->pins) {
    POINT pos{};
    if (PlaceInRange(POINT{pin.nX, pin.nY}, dRotation, !component.bTop, component.pos, pos)) continue;
    // The failed call was given pos to write to, so it is set back to the component's origin for
    // the report.
    pos = component.pos;
    return ReportError(component.sName + "." + pin.sPin, CAD_ERR_PART_OUT_OF_RANGE, &pos);
  }
  const BOOL bMixed = HasMixedPinSides(pShape);
  std::vector<IFeature*> pins;
  std::vector<int> layers;
  CStringArray names;
  BOOL bOnTop = FALSE;
  BOOL bOnOther = FALSE;
  for (const GENCAD_SHAPE_PIN& pin : pShape->pins) {
    // The pins' own side counts only in a shape that mixes sides, where those not marked top go
    // opposite the component. If all pins agree, they follow the component, even when all are
    // marked as bottom.
    const BOOL bPinTop = (bMixed && !pin.bTop) ? !component.bTop : component.bTop;
    POINT pos{pin.nX, pin.nY};
    // Rotate, then mirror, then move. A mirrored bottom part written at 180 has angle 0 here, so
    // its pin at (100, 0) goes to (-100, 0) and, with the origin at (1000, 500), ends at (900,
    // 500).
    if (dRotation != 0) IMath::Rotate(&pos, dRotation);
    if (!component.bTop) pos.x = SatNeg(pos.x);
    pos = POINT{SatAdd(pos.x, component.pos.x), SatAdd(pos.y, component.pos.y)};
    const auto it = component.netPins.find(std::string(pin.sPin));
    const BOOL bConnected = it != component.netPins.end();
    // A pin that no net mentions gets a net from AddUnnamedNet instead of being left without one.
    const int nNet = bConnected ? it->second : m_nets.AddUnnamedNet();
    const int nPadRotation = static_cast<int>((pin.nRotation + nRotation) % 360);
    const PadResult result = EmitPin(component, pin, pos, nPadRotation, bPinTop, nNet, bConnected);
    if (result.nLayer == -2) continue;
    if (result.pMain != nullptr) {
      // pins, layers and names run in parallel and must grow together, since AddPart receives them
      // as matching arrays.
      pins.push_back(result.pMain);
      layers.push_back(result.nLayer);
      names.Add(pin.sPin);
      (result.nLayer == m_nTop ? bOnTop : bOnOther) = TRUE;
    }
    // The point is claimed even for a one-pin shape, which keeps EmitPendingTestPoints from adding
    // a second pad there. The extra test point part is made just for shapes with more pins.
    const int nSide = TakePendingTestPoint(pos, nNet);
    if (pShape->pins.size() > 1 && nSide != 0) AddTestPointOnSide(result, nSide);
  }
  if (!component.bTop && !component.bMirrored) {
    // Pins are done, so the angle can now take its half turn for the silkscreen, text and part.
    // Written 30 was 330 for the pins and becomes 150, the same value a mirrored part has.
    nRotation -= 180;
    if (nRotation < 0) nRotation += 360;
  }
  DrawComponentSilk(component, pShape, AngleArg(nRotation));
  if (component.bHasText) {
    GENCAD_TEXT text;
    text.sText = component.sText;
    text.nSize = component.nTextSize;
    text.bMirrored = component.bTextMirrored;
    // The text offset is added as it stands, without turning it with the component; only the
    // text's own angle takes the rotation.
    const POINT at{SatAdd(component.pos.x, component.textPos.x), SatAdd(component.pos.y, component.textPos.y)};
    DrawText(text, at, static_cast<int>((component.nTextRotation + nRotation) % 360),
             component.bTop ? m_nSilkTop : m_nSilkBottom);
  }
  // Silkscreen and text are already drawn by now and stay. A shape with no pins at all is accepted
  // silently, while one whose pins all failed is reported.
  if (pins.empty()) {
    if (!pShape->pins.empty()) ReportComponentIgnored(component);
    return;
  }
  AddComponentPart(component, *pShape, pins, layers, names, AngleArg(nRotation), bOnTop && bOnOther);
}

// Adds the part and files it under its shape for EmitPackageShapes. The caller must pass at least
// one pin.
void CGenCadReader::AddComponentPart(const GENCAD_COMPONENT& component, GENCAD_SHAPE& shape,
                                     std::vector<IFeature*>& pins, std::vector<int>& layers, CStringArray& names,
                                     int nRotation, BOOL bBothSides) {
  const GENCAD_DEVICE* pDevice = component.sDevice.IsEmpty() ? nullptr : FindDevice(component.sDevice);
  // Descriptions go in before SortPinNames, so the numbering is worked out from the final names.
  if (pDevice != nullptr && !pDevice->pinDescriptions.empty()) ApplyPinDescriptions(names, pDevice);
  std::vector<int> numbers(pins.size());
  const BOOL bNumbered = SortPinNames(&names, numbers.data());
  POINT pos = component.pos;
  IPart* pPart =
      m_pSink->AddPart(component.sName, &pos, pins.data(), layers.data(), bNumbered ? numbers.data() : nullptr, &names,
                       static_cast<int>(pins.size()), nRotation, shape.nHeight);
  // The name enters the set only when the device is missing, and the insertion succeeds once, so a
  // device used by many parts is reported at its first use.
  if (pDevice == nullptr && m_reportedDevices.insert(std::string(component.sDevice)).second)
    ReportErrorOnLine(component.sDevice, CAD_ERR_DEVICE_REF, component.nDeviceLine, nullptr);
  if (pPart == nullptr) return;
  if (component.bTop) {
    // The first part on a side fixes the angle for the shared package shape. The empty test must
    // come before push_back, or no part would count as first.
    if (shape.topParts.empty()) shape.nTopAngle = nRotation;
    shape.topParts.push_back(pPart);
  } else {
    if (shape.bottomParts.empty()) {
      shape.nBottomAngle = nRotation;
      // Turned and both-sides are opposites by construction, so EmitPackageShape applies at most
      // one of its two point changes.
      shape.bBottomTurned = !bBothSides;
      shape.bBottomMirrored = component.bMirrored;
      shape.bBottomBothSides = bBothSides;
    }
    shape.bottomParts.push_back(pPart);
  }
  if (pDevice == nullptr) {
    m_pSink->SetPartInfo(pPart, "", shape.sName, "", "");
    return;
  }
  const CString& sDescription = pDevice->sDescription.IsEmpty() ? shape.sName : pDevice->sDescription;
  m_pSink->SetPartInfo(pPart, pDevice->sValue, sDescription, pDevice->sTolerance, pDevice->sTolerance);
}

// Expects the angle after EmitComponent's half turn. The shape's own lines and its artworks share
// one placement, and a missing artwork is reported without stopping the others.
void CGenCadReader::DrawComponentSilk(const GENCAD_COMPONENT& component, const GENCAD_SHAPE* pShape, int nRotation) {
  ArtworkPlacement place;
  place.bMirror = !component.bTop;
  place.bTurned = component.bMirrored;
  place.nRotation = nRotation;
  place.origin = component.pos;
  DrawArtworkLines(pShape->lines, component.bTop ? m_nSilkTop : m_nSilkBottom, place);
  for (INT_PTR i = 0; i < pShape->artworks.GetSize(); ++i) {
    const GENCAD_ARTWORK* pArtwork = FindArtwork(pShape->artworks[i]);
    if (pArtwork != nullptr)
      DrawArtwork(*pArtwork, place);
    else
      ReportOnce(pShape->artworks[i], CAD_ERR_ARTWORK_REF, m_reportedArtworks);
  }
}

void CGenCadReader::EmitVias() {
  for (GENCAD_VIA& via : m_vias) {
    if (CheckUserAbort()) return;
    EmitVia(via);
  }
}

// Vias include the pads added by MergeTestPads. nTestSide must be settled before this runs, since
// it decides both the fallback pad and the test point part.
void CGenCadReader::EmitVia(GENCAD_VIA& via) {
  PadResult result;
  const GENCAD_PADSTACK* pStack = m_bHasPadStacks ? FindPadStack(via.sName) : nullptr;
  const GENCAD_PAD* pPad = pStack == nullptr ? FindPad(via.sName) : nullptr;
  if (pStack != nullptr) {
    const int nSide = GetPadStackSide(pStack);
    // A one-sided stack placed on the other side is flipped there.
    const BOOL bFlip = (nSide == 1 && via.sLayer == "BOTTOM") || (nSide == 2 && via.sLayer == "TOP");
    result = EmitPadStack(pStack, via.pos, 0, bFlip, via.nNet, FALSE, via.nTestSide);
  } else if (pPad != nullptr) {
    result = EmitPadOnLayers(pPad, via.pos, 0, FALSE, via.nNet, via.sLayer, pPad->nDrill, FALSE);
    // A pad named where pad stacks were expected gives no test point.
    if (m_bHasPadStacks) return;
  } else {
    ReportOnce(via.sName, m_bHasPadStacks ? CAD_ERR_PAD_STACK_REF : CAD_ERR_PAD_REF,
               m_bHasPadStacks ? m_reportedPadStacks : m_reportedPads);
    ReportError("", CAD_ERR_VIA_IGNORED, &via.pos);
    return;
  }
  if (via.nTestSide != 0) AddTestPointOnSide(result, via.nTestSide);
}

// Has to run after EmitComponents, because the pins mark their points as taken there; run earlier,
// it would add pads where pins are about to go.
void CGenCadReader::EmitPendingTestPoints() {
  for (GENCAD_TEST_POINT& point : m_pendingTestPoints) {
    if (point.bTaken) continue;
    ReportError("", CAD_ERR_NO_PAD_ON_TEST_POINT, &point.pos);
    const int nLayer = point.nSide == 1 ? m_nTop : m_nBottom;
    AddTestPointPart(m_pSink->AddPadCircle(&point.pos, kPendingPadSize, nLayer, point.nNet), nLayer);
  }
}

// Depends on the part lists filled by AddComponentPart, so the components must be placed first. A
// shape used on both sides gives two package shapes.
void CGenCadReader::EmitPackageShapes() {
  for (const std::unique_ptr<GENCAD_SHAPE>& pShape : m_shapes) {
    if (pShape->pins.empty()) continue;
    if (!pShape->topParts.empty()) EmitPackageShape(*pShape, FALSE);
    if (!pShape->bottomParts.empty()) EmitPackageShape(*pShape, TRUE);
  }
}

void CGenCadReader::EmitPackageShape(GENCAD_SHAPE& shape, BOOL bBottom) {
  // A copy, because the points are mirrored or turned below and the shape's own lines must remain
  // as read for the other side.
  std::vector<GENCAD_LINE> lines = shape.lines;
  for (INT_PTR i = 0; i < shape.artworks.GetSize(); ++i) {
    const GENCAD_ARTWORK* pArtwork = FindArtwork(shape.artworks[i]);
    if (pArtwork == nullptr) {
      ReportOnce(shape.artworks[i], CAD_ERR_ARTWORK_REF, m_reportedArtworks);
      continue;
    }
    if (GetLayerDefine(pArtwork->sLayer) != "ASSEMBLY_TOP") continue;
    lines.insert(lines.end(), pArtwork->lines.begin(), pArtwork->lines.end());
    for (const GENCAD_RECT& rect : pArtwork->rects) {
      const RECT& r = rect.rect;
      // The first corner is repeated at the end, so the loop over 1 to 4 draws all four sides.
      const POINT corners[] = {
          {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
      for (int k = 1; k < 5; ++k) lines.push_back(GENCAD_LINE{corners[k - 1], corners[k], CString()});
    }
  }
  m_pSink->BeginPartShape();
  for (GENCAD_LINE& line : lines) {
    for (POINT* pPoint : {&line.start, &line.end}) {
      if (!bBottom) continue;
      // For a bottom line end at (10, 20), a part with pins on both sides gives (-10, 20), a
      // turned unmirrored one gives (-10, -20), and a turned mirrored one keeps (10, 20).
      if (shape.bBottomBothSides) pPoint->x = SatNeg(pPoint->x);
      if (shape.bBottomTurned && !shape.bBottomMirrored) *pPoint = POINT{SatNeg(pPoint->x), SatNeg(pPoint->y)};
    }
    m_pSink->AddPartShapeLine(&line.start, &line.end, kShapeLineWidth, 0);
  }
  const std::vector<IPart*>& parts = bBottom ? shape.bottomParts : shape.topParts;
  // The shape is placed by the first part of the side, which is also the part the stored angle
  // came from. The caller has checked that the list is not empty.
  m_pSink->PlacePartShape(parts.front(), bBottom ? shape.nBottomAngle : shape.nTopAngle,
                          bBottom ? shape.bBottomTurned : FALSE);
  // The suffix keeps the bottom package apart from the top one of the same shape. A shape used on
  // the bottom alone keeps its plain name.
  const CString sName = shape.sName + ((bBottom && !shape.topParts.empty()) ? "_vex_bot" : "");
  const int nPackage = m_pSink->CreatePackageShape(sName, 0, FALSE);
  for (IPart* pPart : parts) m_pSink->SetPartPackage(pPart, nPackage);
}

// Returns null for an unknown name. The reader keeps ownership of the record, as it does in the
// other lookups below. Names are looked up here as written, without folding case.
GENCAD_SHAPE* CGenCadReader::FindShape(const CString& sName) {
  const int n = m_shapeIndex.Lookup(sName);
  return n < 0 ? nullptr : m_shapes[static_cast<size_t>(n)].get();
}

GENCAD_PADSTACK* CGenCadReader::FindPadStack(CString sName) {
  // Folding case works on the by-value copy, so the caller's text is unchanged. The index must
  // hold upper case names for this to find them, and the same goes for FindPad.
  sName.MakeUpper();
  const int n = m_padStackIndex.Lookup(sName);
  return n < 0 ? nullptr : m_padStacks[static_cast<size_t>(n)].get();
}

GENCAD_PAD* CGenCadReader::FindPad(CString sName) {
  sName.MakeUpper();
  const int n = m_padIndex.Lookup(sName);
  return n < 0 ? nullptr : m_pads[static_cast<size_t>(n)].get();
}

GENCAD_DEVICE* CGenCadReader::FindDevice(const CString& sName) {
  const int n = m_deviceIndex.Lookup(sName);
  return n < 0 ? nullptr : m_devices[static_cast<size_t>(n)].get();
}

GENCAD_ARTWORK* CGenCadReader::FindArtwork(const CString& sName) {
  const int n = m_artworkIndex.Lookup(sName);
  return n < 0 ? nullptr : m_artworks[static_cast<size_t>(n)].get();
}
