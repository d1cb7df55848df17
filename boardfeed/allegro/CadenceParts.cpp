// CCadenceReader: the components with their pins (numbered, sorted, pads turned where
// neighbours would overlap, nets from the net section or nearby copper), the test-point parts
// of tested pins and vias, and the vias.
#include "allegro/CadenceReader.h"

#include "framework/PinNumbering.h"

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cstdlib>

namespace {

/// A pad rectangle of the orientation check: centre, size and angle in whole degrees.
struct PadBox {
  POINT c{};
  LONG nW = 0;
  LONG nH = 0;
};

// Pads are compared as upright boxes, so both angles must be multiples of 90 degrees, or both lie
// 45 degrees off one, in which case the centres are turned as well. Any other pair of angles
// counts as not overlapping. Two pads of 60 by 20 whose centres lie 35 apart in x overlap at angle
// 0, since 30 is not less than 35 - 30, but not at angle 90, where 10 is less than 35 - 10.
bool Overlap(PadBox a, int nAngleA, PadBox b, int nAngleB) {
  if (nAngleA % 90 == 45 && nAngleB % 90 == 45) {
    IMath::Rotate(&a.c, 45.0);
    IMath::Rotate(&b.c, 45.0);
    nAngleA += 45;
    nAngleB += 45;
  }
  if (nAngleA % 90 != 0 || nAngleB % 90 != 0) return false;
  // An odd number of quarter turns swaps width and height; a half turn leaves the box as it was.
  if (nAngleA % 180 != 0) std::swap(a.nW, a.nH);
  if (nAngleB % 180 != 0) std::swap(b.nW, b.nH);
  const long long nAx = a.c.x, nAy = a.c.y, nBx = b.c.x, nBy = b.c.y;
  const long long nAw = a.nW / 2, nAh = a.nH / 2, nBw = b.nW / 2, nBh = b.nH / 2;
  // The comparisons are strict, so boxes whose edges just touch count as overlapping.
  return !(nAx + nAw < nBx - nBw || nBx + nBw < nAx - nAw || nAy + nAh < nBy - nBh || nBy + nBh < nAy - nAh);
}

/// The angle in 0 to 359 degrees.
int Normalized(long long nAngle) {
  // The % of a negative number is negative or 0 in C++, hence the second step: -90 stays -90,
  // becomes 270 and remains 270.
  return static_cast<int>(((nAngle % 360) + 360) % 360);
}

// The sum is made in long long, so no int overflows before it is brought back into range; 300
// gives 390 and then 30.
int Turned(int nAngle) {
  return Normalized(static_cast<long long>(nAngle) + 90);
}

// Pins under such a name still get their pads on the board, but no part is made of them, and a
// component record of that name without pins is not reported.
bool IsExcludedName(const std::string& sRefDes) {
  return sRefDes.find('*') != std::string::npos || sRefDes.empty() || sRefDes == "REF#";
}

CString SubjectOf(const CadenceComponent& comp) {
  return CString(comp.sRefDes) + (comp.bMirror ? "[B]" : "[T]");
}

}  // namespace

// The counter must pass nStep, so progress moves on every (nStep + 1)th call. With nStep as a
// hundredth of the item count, 250 items give nStep 2 and 83 steps; below 100 items each call is a
// step. The total thus stays under 100.
void CCadenceReader::StepEvery(int& nCounter, int nStep) {
  if (++nCounter <= nStep) return;
  m_pSink->StepProgress();
  nCounter = 0;
}

// Component records are joined by reference name to the instances gathered from pin records.
// Instances that no record claims then get a component of their own, and only after that is
// anything built, so the build loop sees both kinds.
void CCadenceReader::BuildComponents() {
  m_pSink->SetProgressPos(0);
  for (CadenceComponent& comp : m_components) {
    const int nInstance = FindInstance(comp.sRefDes);
    if (nInstance < 0) continue;
    comp.nInstance = nInstance;
    m_instances[static_cast<size_t>(nInstance)].bUsed = true;
  }
  for (size_t i = 0; i < m_instances.size(); ++i) {
    const CadenceInstance& inst = m_instances[i];
    // A component left out for want of a place was named where it was read.
    if (inst.bUsed || m_unplaced.count(inst.sRefDes) != 0) continue;
    CadenceComponent comp;
    comp.sRefDes = inst.sRefDes;
    comp.sSymbol = inst.sSymbol;
    comp.bMirror = inst.bMirror;
    // Pin records carry no place for the component, so it stays unset; later code tests pt.x
    // against BOARD_UNSET before it uses the point.
    comp.pt = {BOARD_UNSET, BOARD_UNSET};
    comp.nInstance = static_cast<int>(i);
    // The index entry comes before the push, while the size is still the position the new
    // component will take and comp still holds its name.
    m_componentIndex.emplace(comp.sRefDes, static_cast<int>(m_components.size()));
    m_components.push_back(std::move(comp));
    DecideOutlineSide(m_components.back());
  }
  IndexOutlines();
  m_pSink->SetProgressPos(0);
  const int nStep = static_cast<int>(m_components.size() / 100);
  int nCounter = 0;
  for (CadenceComponent& comp : m_components) {
    StepEvery(nCounter, nStep);
    BuildComponent(comp);
  }
}

// Numbering, the orientation check and placing must run in this order: the check compares pins
// that follow each other in the sorted list, and placing reads the rotations the check may have
// changed.
void CCadenceReader::BuildComponent(CadenceComponent& comp) {
  // A component record that no pin names has nothing to place; it is reported and left out.
  if (comp.nInstance < 0) {
    if (!IsExcludedName(comp.sRefDes))
      ReportError(SubjectOf(comp), CAD_ERR_COMPONENT_IGNORED, comp.pt.x == BOARD_UNSET ? nullptr : &comp.pt);
    return;
  }
  CadenceInstance& inst = m_instances[static_cast<size_t>(comp.nInstance)];
  NumberPins(inst);
  CheckPadOrientation(comp, inst);
  std::vector<IFeature*> pads;
  std::vector<int> layers;
  std::vector<int> numbers;
  CStringArray names;
  bool bDropped = false;
  const CadenceCompNets* pNets = FindCompNets(comp.sRefDes);
  const bool bSeveralPins = inst.pins.size() > 1;
  for (CadencePin& pin : inst.pins) {
    const CadencePadStack* pStack = FindPadStack(pin.sPadStack);
    // The missing stack goes through the once-only report, while the pin that needs it is named
    // each time. bDropped remembers the loss in case no pad is left for the part.
    if (pStack == nullptr) {
      ReportUndefinedOnce(CString(pin.sPadStack), CAD_ERR_PAD_STACK_REF, m_missingPadStacks);
      ReportError(CString(comp.sRefDes + "." + pin.sName), CAD_ERR_FOOT_IGNORED, &pin.pt);
      bDropped = true;
      continue;
    }
    // The net section has the first say, then the copper point near the pin on the component's
    // side, and last a new unnamed net, so a placed pad always has a net index.
    int nNet = -1;
    if (pNets != nullptr) {
      const auto it = pNets->pins.find(pin.sName);
      if (it != pNets->pins.end()) nNet = it->second;
    }
    if (nNet < 0) nNet = (comp.bMirror ? m_otherIndex : m_topIndex).Lookup(pin.pt);
    if (nNet < 0) nNet = m_nets.AddUnnamedNet();
    const Placed placed =
        PlacePadStack(*pStack, pin.pt, comp.nRawRotation, pin.nRotation, comp.bMirror, nNet, comp.sRefDes, pin.sName);
    // A lone pin without a number still makes a part, as pin 1. In a larger component a pin
    // numbered 0 keeps the pad just placed but is not listed in the part.
    if (pin.nNumber == 0 && inst.pins.size() == 1) pin.nNumber = 1;
    if (placed.pSide == nullptr || pin.nNumber == 0) continue;
    // The four lists run in parallel: entry i of each belongs to the same pin, so they must be
    // filled together.
    pads.push_back(placed.pSide);
    layers.push_back(placed.nSideLayer);
    numbers.push_back(pin.nNumber);
    names.Add(CString(pin.sName));
    if (!bSeveralPins) continue;
    if (pin.nTestSide == CADENCE_TEST_TOP && placed.pTop != nullptr) AddTestPoint(placed.pTop, placed.nTopLayer);
    if (pin.nTestSide == CADENCE_TEST_BOTTOM && placed.pBottom != nullptr)
      AddTestPoint(placed.pBottom, placed.nBottomLayer);
  }
  if (IsExcludedName(comp.sRefDes) || comp.sRefDes == "#REFDES") return;
  // Having no pads is reported only when a pin was dropped for its pad stack. In that case pins is
  // not empty, so back() can stand in for a missing component place.
  if (pads.empty()) {
    if (!bDropped) return;
    POINT pos = comp.pt.x == BOARD_UNSET ? inst.pins.back().pt : comp.pt;
    ReportError(SubjectOf(comp), CAD_ERR_COMPONENT_IGNORED, &pos);
    return;
  }
  // The part gets nRotation, which is already adjusted for the mirrored side, while the pads above
  // were placed with the raw rotation and the mirror flag.
  IPart* pPart = m_pSink->AddPart(CString(comp.sRefDes), &comp.pt, pads.data(), layers.data(), numbers.data(), &names,
                                  static_cast<int>(pads.size()), comp.nRotation, comp.nHeight);
  RegisterPart(comp, pPart);
  const std::string& sDescription = comp.sPartNumber.empty() ? comp.sSymbol : comp.sPartNumber;
  m_pSink->SetPartInfo(pPart, CString(comp.sValue), CString(sDescription), CString(comp.sTolerance),
                       CString(comp.sTolerance));
  // The early return on empty pads guarantees that layers[0] exists here.
  comp.bSeveralLayers = std::any_of(layers.begin(), layers.end(), [&](int nLayer) { return nLayer != layers[0]; });
}

void CCadenceReader::NumberPins(CadenceInstance& inst) {
  CStringArray names;
  for (const CadencePin& pin : inst.pins) {
    if (!pin.sName.empty()) names.Add(CString(pin.sName));
  }
  // The spare element keeps the array non-empty even when no pin has a name.
  std::vector<int> numbers(static_cast<size_t>(names.GetSize()) + 1, 0);
  SortPinNames(&names, numbers.data());
  size_t nNext = 0;
  // Numbers are handed out in the same walk that collected the names, so the counter moves on
  // named pins only. Of the pins "1", "" and "2", the middle one gets 0 and the last takes the
  // second number.
  for (CadencePin& pin : inst.pins) pin.nNumber = pin.sName.empty() ? 0 : numbers[nNext++];
  // Pins of equal numbers keep their file order.
  if (inst.pins.size() >= 3)
    std::stable_sort(inst.pins.begin(), inst.pins.end(),
                     [](const CadencePin& a, const CadencePin& b) { return a.nNumber < b.nNumber; });
}

// Each pin is compared with the last suitable one before it. If their rectangles overlap, quarter
// turns of one or both are tried, and the first combination that separates them is written to the
// pins' own rotations. If none does, both stay as they are.
void CCadenceReader::CheckPadOrientation(const CadenceComponent& comp, CadenceInstance& inst) {
  CadencePin* pPrev = nullptr;
  PadBox prevBox;
  int nPrevAngle = 0;
  bool bPrevTurned = false;
  for (CadencePin& pin : inst.pins) {
    const CadencePadStack* pStack = FindPadStack(pin.sPadStack);
    if (pStack == nullptr || pStack->layers.empty()) continue;
    const CadencePadLayer& first = pStack->layers.front();
    // Skipped pins leave pPrev alone, so the next suitable pin is compared across them.
    if (first.sLayer != "TOP" || first.nShape == CADENCE_PAD_ROUND || first.nShape == CADENCE_PAD_CUSTOM ||
        (first.nWidth == 0 && first.nHeight == 0))
      continue;
    const PadBox box{pin.pt, first.nWidth, first.nHeight};
    int nAngle = Normalized(static_cast<long long>(pin.nRotation) + comp.nRawRotation);
    bool bTurned = false;
    if (pPrev != nullptr && Overlap(box, nAngle, prevBox, nPrevAngle)) {
      const int nTurnedAngle = Turned(nAngle);
      const int nPrevTurned = Turned(nPrevAngle);
      bool bTurnThis = false;
      bool bTurnPrev = false;
      // A previous pad that was already turned is left alone if possible; otherwise turning both
      // is tried first. Take three 60 by 20 pads 35 apart in x: pins 1 and 2 overlap and both
      // turn; pin 3 still overlaps the turned pin 2, as 30 + 10 exceeds 35, and turning pin 3
      // alone clears it.
      if (bPrevTurned) {
        if (!Overlap(box, nTurnedAngle, prevBox, nPrevAngle))
          bTurnThis = true;
        else if (!Overlap(box, nTurnedAngle, prevBox, nPrevTurned))
          bTurnThis = bTurnPrev = true;
        else if (!Overlap(box, nAngle, prevBox, nPrevTurned))
          bTurnPrev = true;
      } else {
        if (!Overlap(box, nTurnedAngle, prevBox, nPrevTurned))
          bTurnThis = bTurnPrev = true;
        else if (!Overlap(box, nTurnedAngle, prevBox, nPrevAngle))
          bTurnThis = true;
        else if (!Overlap(box, nAngle, prevBox, nPrevTurned))
          bTurnPrev = true;
      }
      if (bTurnPrev) pPrev->nRotation = Turned(pPrev->nRotation);
      if (bTurnThis) {
        pin.nRotation = Turned(pin.nRotation);
        // The next pin must be compared with the angle this pad now has, not the one it was read
        // with.
        nAngle = nTurnedAngle;
        bTurned = true;
      }
    }
    pPrev = &pin;
    prevBox = box;
    nPrevAngle = nAngle;
    bPrevTurned = bTurned;
  }
}

// Pins and vias share the one counter, so a test-point name is not given twice. The part has a
// single pin, numbered 1, and is added without a place or pin names.
void CCadenceReader::AddTestPoint(IPad* pPad, int nLayer) {
  CString sName;
  sName.Format("VX_TP%d", m_nTestPoint++);
  IFeature* pPin = pPad;
  int nNumber = 1;
  m_pSink->AddPart(sName, nullptr, &pPin, &nLayer, &nNumber, nullptr, 1, 0, 0);
}

void CCadenceReader::BuildVias() {
  m_pSink->SetProgressPos(0);
  const int nStep = static_cast<int>(m_vias.size() / 100);
  int nCounter = 0;
  for (size_t i = 0; i < m_vias.size(); ++i) {
    StepEvery(nCounter, nStep);
    // Vias are numbered from 1 in reading order; the number serves to name the via in error
    // reports.
    BuildVia(m_vias[i], static_cast<int>(i + 1));
  }
}

void CCadenceReader::BuildVia(const CadenceVia& via, int nNumber) {
  POINT pos = via.pt;
  const CadencePadStack* pStack = FindPadStack(via.sPadStack);
  if (pStack == nullptr) {
    ReportUndefinedOnce(CString(via.sPadStack), CAD_ERR_PAD_STACK_REF, m_missingPadStacks);
    ReportError("", CAD_ERR_VIA_IGNORED, &pos);
    return;
  }
  bool bTop = false;
  bool bTopWide = false;
  bool bBottom = false;
  for (const CadencePadLayer& entry : pStack->layers) {
    if (entry.sLayer == "TOP" && entry.nWidth != 0) bTopWide = true;
    if (entry.nWidth == 0 && entry.nHeight == 0) continue;
    // A side counts as present if the stack has an entry of some size on its copper or on its
    // "~TSM" or "~BSM" layer. bTopWide looks at the TOP entry alone and picks the index for the
    // net lookup.
    if (entry.sLayer == "TOP" || entry.sLayer == "~TSM") bTop = true;
    if (entry.sLayer == "BOTTOM" || entry.sLayer == "~BSM") bBottom = true;
  }
  int nNet = via.nNet;
  // A via without a net name is reported even when nearby copper supplies its net.
  if (nNet < 0) {
    nNet = (bTopWide ? m_topIndex : m_otherIndex).Lookup(pos);
    if (nNet < 0) nNet = m_nets.AddUnnamedNet();
    CString sSubject;
    sSubject.Format("VIA%d", nNumber);
    ReportError(sSubject, CAD_ERR_UNDEFINED_NET, &pos);
  }
  if (via.nTestSide == CADENCE_TEST_NONE) {
    PlacePadStack(*pStack, pos, 0, 0, false, nNet, std::string(), std::string());
    return;
  }
  // A one-sided stack tested from the other side is placed mirrored, so that its pad faces the probe.
  const bool bMirror = bTop != bBottom && (via.nTestSide == CADENCE_TEST_TOP) != bTop;
  // With a pad on top only and the test side at the bottom, bMirror is true; a stack with both
  // sides, or neither, is never mirrored.
  const Placed placed = PlacePadStack(*pStack, pos, 0, 0, bMirror, nNet, std::string(), std::string());
  IPad* pTest = via.nTestSide == CADENCE_TEST_TOP ? placed.pTop : placed.pBottom;
  const int nLayer = via.nTestSide == CADENCE_TEST_TOP ? placed.nTopLayer : placed.nBottomLayer;
  if (pTest != nullptr) AddTestPoint(pTest, nLayer);
}
