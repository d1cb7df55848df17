// CPadsReader after the last line: default layers, then parts with their pads, holes, test
// points, reference texts and outlines; vias; one package shape per used decal; drill layers.
#include "pads/PadsReader.h"

#include <boardfeed/IBoardImportSink.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/PinNumbering.h"
#include "framework/PlacedPoint.h"
#include "pads/PadsText.h"
#include "res/BoardfeedResource.h"

namespace {

// The kind goes into the key so that equal names of different kinds stay apart: kind 2 with name
// "R1" gives "2:R1". BuildBoard and SetPartInfo must build their keys the same way, through this
// function.
std::string AttributeKey(int nKind, const CString& sName) {
  return std::to_string(nKind) + ":" + sName.str();
}

/// The remainder of a division that keeps the sign of the value, as C's % does.
int Remainder(int64_t nValue, int nDivisor) {
  // -270 by 180 gives -90, not 90. The 64-bit value lets a caller add two int angles without
  // overflow.
  return static_cast<int>(nValue % nDivisor);
}

/// The pads made for one pin: the hole pad and the pads on the outer layers.
struct PinPads {
  // The pad that stands for the pin in the part's feature list; the flags are kept beside the
  // pointers because a sink call may yield a null pad.
  IPad* pHole = nullptr;
  int nHoleLayer = -1;
  bool bHole = false;
  IPad* pTop = nullptr;
  bool bTop = false;
  IPad* pBottom = nullptr;
  bool bBottom = false;
  bool bTopMask = false;
  bool bBottomMask = false;
};

}  // namespace

// A negative m_nTop means no layers are known, and a fixed set is declared; otherwise only the
// missing silk and mask layers are added. BuildBoard relies on these numbers for placing pads,
// silk and mask openings, so they have to be set before it runs.
void CPadsReader::SetDefaultLayers() {
  if (m_nTop < 0) {
    m_nTop = 1;
    m_nBottom = m_nMaxLayer;
    m_nSilkTop = 26;
    m_nSilkBottom = 29;
    m_nMaskTop = 20;
    m_nMaskBottom = 28;
    m_pSink->SetLayer(m_nTop, "Top", 1, FALSE, 0, 0);
    m_pSink->SetLayer(m_nBottom, "Bot", 2, FALSE, 0, 0);
    // With m_nMaxLayer 4, top is 1, bottom is 4, and the loop declares sig2 and sig3. With 2 it
    // declares nothing.
    for (int i = 2; i < m_nBottom; ++i) {
      CString sName;
      sName.Format("sig%d", i);
      m_pSink->SetLayer(i, sName, 3, FALSE, 0, 0);
    }
    m_pSink->SetLayer(m_nSilkTop, "silk_top", 7, FALSE, 0, 0);
    m_pSink->SetLayer(m_nSilkBottom, "silk_bot", 8, FALSE, 0, 0);
    m_pSink->SetLayer(m_nMaskTop, "Sm_top", 5, FALSE, 0, 0);
    m_pSink->SetLayer(m_nMaskBottom, "Sm_bot", 6, FALSE, 0, 0);
    return;
  }
  const struct {
    int* pLayer;
    const char* pszName;
    int nKind;
  } kMissing[] = {{&m_nSilkTop, "silk_top", 7},
                  {&m_nSilkBottom, "silk_bot", 8},
                  {&m_nMaskTop, "Sm_top", 5},
                  {&m_nMaskBottom, "Sm_bot", 6}};
  // Each entry points at the member itself, so one loop can test and fill all four. A missing
  // layer takes the current m_nLayerSlots and advances it: with 30 slots, two missing layers
  // become 30 and 31.
  for (const auto& missing : kMissing) {
    if (*missing.pLayer >= 0) continue;
    *missing.pLayer = m_nLayerSlots++;
    m_pSink->SetLayer(*missing.pLayer, missing.pszName, missing.nKind, FALSE, 0, 0);
  }
}

// The order matters: SetPartInfo reads the attribute index, BuildPackageShapes needs the part
// lists that BuildPart fills in the decals, and SetDrillLayers needs the spans that BuildVia
// registers.
void CPadsReader::BuildBoard() {
  for (size_t i = 0; i < m_attributes.size(); ++i) {
    const PadsAttribute& attribute = m_attributes[i];
    // Empty values are left out so that they cannot hide a value of the part type or decal in
    // SetPartInfo. For a repeated key, emplace keeps the first attribute.
    if (!attribute.sValue.IsEmpty())
      m_attributeIndex.emplace(AttributeKey(attribute.nKind, attribute.sName), static_cast<int>(i));
  }
  for (PadsPart& part : m_parts) BuildPart(part);
  for (const PadsPlacedVia& via : m_vias) BuildVia(via);
  BuildPackageShapes();
  SetDrillLayers();
}

// Returns the index of the part's decal or -1, and sets pType to the first of the part's types
// that is defined, or null. pType may be set even when the result is -1.
int CPadsReader::DecalIndexOf(const PadsPart& part, const PadsPartType*& pType) const {
  pType = nullptr;
  for (const CString& sType : part.types) {
    const auto found = m_partTypeIndex.find(sType.str());
    if (found == m_partTypeIndex.end()) continue;
    pType = &m_partTypes[static_cast<size_t>(found->second)];
    break;
  }
  CString sDecal;
  // With two or more names the last one is the decal, and nAltDecal is not consulted. With a
  // single name, nAltDecal picks from the decals of the type, if it lies within the list.
  if (part.types.size() >= 2) {
    sDecal = part.types.back();
  } else if (pType != nullptr && part.nAltDecal >= 0 && static_cast<size_t>(part.nAltDecal) < pType->decals.size()) {
    sDecal = pType->decals[static_cast<size_t>(part.nAltDecal)];
  }
  const auto found = m_decalIndex.find(sDecal.str());
  return found != m_decalIndex.end() ? found->second : -1;
}

int CPadsReader::FindDecalOf(const PadsPart& part, const PadsPartType*& pType) {
  const int nDecal = DecalIndexOf(part, pType);
  if (nDecal >= 0) return nDecal;
  CString sTypes;
  // The names are joined for the message, so types "A" and "B" read "A@B". The undefined package
  // goes through ReportUndefinedOnce with m_reported, while the ignored component is reported for
  // each part that fails here.
  for (size_t i = 0; i < part.types.size(); ++i) sTypes += (i > 0 ? "@" : "") + part.types[i];
  ReportUndefinedOnce(sTypes, CAD_ERR_PACKAGE_REF, m_reported, part.nLine);
  POINT pos = part.pos;
  ReportErrorOnLine(part.sName + (part.bMirror ? "[B]" : "[T]"), CAD_ERR_COMPONENT_IGNORED, part.nLine, &pos);
  return -1;
}

// A type with pins decides alone: beyond the end of its list the pin gets its number, not the
// decal's name, so index 4 of a four-pin type is "5". Without such a type, nTerminal must be a
// valid index into the decal's terminals.
CString CPadsReader::PinNameOf(const PadsPart&, const PadsDecal& decal, const PadsPartType* pType,
                               int nTerminal) const {
  const size_t nIndex = static_cast<size_t>(nTerminal);
  CString sNumber;
  sNumber.Format("%d", nTerminal + 1);
  if (pType != nullptr && !pType->pins.empty()) return nIndex < pType->pins.size() ? pType->pins[nIndex] : sNumber;
  const CString& sOwn = decal.terminals[nIndex].sPin;
  return sOwn.IsEmpty() ? sNumber : sOwn;
}

// Stacks name pins from 1 while terminals count from 0, hence the + 1. A stack for pin 0 serves
// the pins without one of their own; -1 means neither exists.
ptrdiff_t CPadsReader::StackOf(const PadsDecal& decal, int nTerminal) {
  const auto byPin = [](int nPin) { return [nPin](const PadsStack& stack) { return stack.nPin == nPin; }; };
  auto stack = std::find_if(decal.stacks.begin(), decal.stacks.end(), byPin(nTerminal + 1));
  if (stack == decal.stacks.end()) stack = std::find_if(decal.stacks.begin(), decal.stacks.end(), byPin(0));
  return stack != decal.stacks.end() ? stack - decal.stacks.begin() : -1;
}

// Repeats the placement BuildPin and AddStackPad will do: first the terminal with the part's
// rotation and mirror, then each finger offset turned by part plus finger angle, without mirror. A
// change to the placement there has to be made here too.
bool CPadsReader::PinLandsInRange(const PadsPart& part, const PadsDecal& decal, int nTerminal) {
  POINT pos{};
  if (!PlaceInRange(decal.terminals[static_cast<size_t>(nTerminal)].pos, part.dRotation, part.bMirror != FALSE,
                    part.pos, pos))
    return false;
  const ptrdiff_t nStack = StackOf(decal, nTerminal);
  // Without a stack no pad is drawn, so the terminal position alone decides.
  if (nStack < 0) return true;
  const std::vector<PadsStackEntry>& entries = decal.stacks[static_cast<size_t>(nStack)].entries;
  POINT at{};
  return std::all_of(entries.begin(), entries.end(), [&](const PadsStackEntry& entry) {
    return PlaceInRange(POINT{entry.nOffset, 0}, part.dRotation + entry.dFinger, false, pos, at);
  });
}

// Stops at the first pin out of range, so a refused part yields one message here, naming that pin.
// It runs before any pad is made, which keeps a refused part from leaving pads in the sink.
BOOL CPadsReader::PinsInRange(const PadsPart& part, const PadsDecal& decal, const PadsPartType* pType) {
  for (size_t t = 0; t < decal.terminals.size(); ++t) {
    const int nTerminal = static_cast<int>(t);
    if (PinLandsInRange(part, decal, nTerminal)) continue;
    const CString sLimit = CoordLimit(-1);
    const CString sPin = part.sName + "." + PinNameOf(part, decal, pType, nTerminal);
    CString sRefusal;
    // The one limit text serves both bounds, with a minus sign put before it for the lower.
    sRefusal.Format(BoardfeedString(IDS_PADS_COORD_RANGE), sPin.GetString(), ("-" + sLimit).GetString(),
                    sLimit.GetString());
    POINT pos = part.pos;
    ReportErrorOnLine(sRefusal, CAD_ERR_PART_OUT_OF_RANGE, part.nLine, &pos);
    return FALSE;
  }
  return TRUE;
}

// Rotates, then mirrors x, then moves to the origin; mirroring first would give another point at
// most angles. Offset (100, 50) turned by 180 is (-100, -50), mirrored (100, -50), and with origin
// (1000, 1000) lands at (1100, 950).
POINT CPadsReader::PlacePoint(POINT offset, double dRotation, BOOL bMirror, POINT origin) const {
  if (dRotation != 0.0) IMath::Rotate(&offset, dRotation);
  if (bMirror) offset.x = SatNeg(offset.x);
  return POINT{SatAdd(offset.x, origin.x), SatAdd(offset.y, origin.y)};
}

// Makes the pads pin by pin, and BuildPin collects in pins what the part itself needs. The part is
// added afterwards because AddPart takes the finished pads.
void CPadsReader::BuildPart(PadsPart& part) {
  const PadsPartType* pType = nullptr;
  const int nDecal = FindDecalOf(part, pType);
  if (nDecal < 0) return;
  PadsDecal& decal = m_decals[static_cast<size_t>(nDecal)];
  // A part whose pin lands beyond the coordinate range is refused whole, as a value beyond it is.
  if (!PinsInRange(part, decal, pType)) return;
  PadsPinList pins;
  for (size_t t = 0; t < decal.terminals.size(); ++t) {
    const int nTerminal = static_cast<int>(t);
    BuildPin(part, decal, nTerminal, PinNameOf(part, decal, pType, nTerminal), pins);
  }
  POINT pos = part.pos;
  const int nPins = static_cast<int>(pins.features.size());
  part.bOnTop = !part.bMirror;
  // A part whose pins gave no outer pad is not added to the sink; it is reported only if the decal
  // has terminals, and its silk is drawn either way. The return also protects the tests below,
  // which would both hold for an empty list.
  if (nPins == 0) {
    if (!decal.terminals.empty())
      ReportErrorOnLine(part.sName + (part.bMirror ? "[B]" : "[T]"), CAD_ERR_COMPONENT_IGNORED, part.nLine, &pos);
    DrawPartSilk(part, decal);
    return;
  }
  const auto onTop = [this](int nLayer) { return nLayer == m_nTop; };
  // The layers of the pins override the mirror flag: all on top means top, none on top means
  // bottom, and a mixture keeps the side given by bMirror. DrawPartSilk later picks the silk layer
  // from this.
  if (std::all_of(pins.layers.begin(), pins.layers.end(), onTop)) part.bOnTop = TRUE;
  if (std::none_of(pins.layers.begin(), pins.layers.end(), onTop)) part.bOnTop = FALSE;
  std::vector<int> numbers(static_cast<size_t>(nPins));
  // SortPinNames fills one number per pin, so the vector must be as long as the name list. If it
  // fails, the part is added with names only.
  const BOOL bNumbered = SortPinNames(&pins.names, numbers.data());
  IPart* pPart =
      m_pSink->AddPart(part.sName, &pos, pins.features.data(), pins.layers.data(), bNumbered ? numbers.data() : nullptr,
                       &pins.names, nPins, IMath::Long(part.dRotation), 0);
  // Only the first part added records its rotation and mirror, since BuildPackageShapes places the
  // shared shape on decal.parts.front(). The test therefore has to come before the push_back.
  if (decal.parts.empty()) {
    decal.nRotation = TruncTo<int>(part.dRotation);
    decal.bMirror = part.bMirror;
  }
  decal.parts.push_back(pPart);
  SetPartInfo(pPart, part, decal.sName);
  DrawPartSilk(part, decal);
}

// Draws the pads of one terminal from its stack and, if an outer pad came out of it, appends pad,
// layer and name to pins. The three lists must grow together, as AddPart reads them in parallel.
void CPadsReader::BuildPin(const PadsPart& part, PadsDecal& decal, int nTerminal, const CString& sPin,
                           PadsPinList& pins) {
  POINT pos = PlacePoint(decal.terminals[static_cast<size_t>(nTerminal)].pos, part.dRotation, part.bMirror, part.pos);
  const ptrdiff_t nStack = StackOf(decal, nTerminal);
  if (nStack < 0) {
    CString sSubject;
    sSubject.Format("%s.%d", part.sName.GetString(), nTerminal + 1);
    return ReportErrorOnLine(sSubject, CAD_ERR_FOOT_IGNORED, part.nLine, &pos);
  }
  // Nets are looked up by part and pin name, such as "U1.3". A pin without a net gets an unnamed
  // one only when its first pad is about to be drawn, and all its pads then share it.
  int nNet = m_pinNets.Lookup(part.sName + "." + sPin);
  std::vector<PadsStackEntry>& entries = decal.stacks[static_cast<size_t>(nStack)].entries;
  // The first entry holds the drill and plating for the whole stack; an empty stack counts as
  // undrilled.
  const LONG nDrill = entries.empty() ? 0 : entries.front().nDrill;
  const bool bPlated = entries.empty() || entries.front().bPlated;
  const BOOL bMirror = part.bMirror;
  // Stack levels are seen from the part, so a mirrored part has its top level on the board's
  // bottom layer and the reverse.
  const int nUpper = bMirror ? m_nBottom : m_nTop;
  const int nLower = bMirror ? m_nTop : m_nBottom;
  PinPads pads;
  bool bHasPrevious = false;
  int nPrevLevel = 0;
  for (PadsStackEntry& entry : entries) {
    if (entry.nSize < 1) {
      // A drilled outer pad without a size is as large as its hole; the decal keeps the size.
      if (nDrill <= 0 || (entry.nLevel != PADS_LEVEL_TOP && entry.nLevel != PADS_LEVEL_BOTTOM)) continue;
      entry.nSize = nDrill;
    }
    // Of consecutive entries on one level only the first is drawn. The comparison is with the last
    // entry drawn, so skipped entries without a size do not count.
    if (bHasPrevious && entry.nLevel == nPrevLevel) continue;
    bHasPrevious = true;
    nPrevLevel = entry.nLevel;
    if (nNet < 0) nNet = m_nets.AddUnnamedNet();
    if (entry.nLevel == PADS_LEVEL_TOP) {
      IPad* pPad = AddStackPad(entry, pos, part.dRotation, bMirror, nUpper, nNet, nDrill, bPlated);
      // The top-level pad represents the pin, even if a bottom-level one was noted before it.
      pads.pHole = pPad;
      pads.nHoleLayer = nUpper;
      pads.bHole = true;
      (bMirror ? pads.pBottom : pads.pTop) = pPad;
      (bMirror ? pads.bBottom : pads.bTop) = true;
    } else if (entry.nLevel == PADS_LEVEL_INNER) {
      // Covers the layers strictly between the outer two: with top 1 and bottom 4, layers 2 and 3.
      // No drill is passed, so the hole is set on the outer pads only.
      for (int nLayer = std::min(m_nTop, m_nBottom) + 1; nLayer < std::max(m_nTop, m_nBottom); ++nLayer)
        AddStackPad(entry, pos, part.dRotation, bMirror, nLayer, nNet, 0, true);
    } else if (entry.nLevel == PADS_LEVEL_BOTTOM) {
      IPad* pPad = AddStackPad(entry, pos, part.dRotation, bMirror, nLower, nNet, nDrill, bPlated);
      if (!pads.bHole) {
        pads.pHole = pPad;
        pads.nHoleLayer = nLower;
        pads.bHole = true;
      }
      (bMirror ? pads.pTop : pads.pBottom) = pPad;
      (bMirror ? pads.bTop : pads.bBottom) = true;
    } else {
      // Any other level is used as a layer number. For a mirrored part the two mask layers change
      // places; other layers stay as they are.
      int nLayer = entry.nLevel;
      if (bMirror && nLayer == m_nMaskTop) {
        nLayer = m_nMaskBottom;
      } else if (bMirror && nLayer == m_nMaskBottom) {
        nLayer = m_nMaskTop;
      }
      if (nLayer == m_nMaskTop) pads.bTopMask = true;
      if (nLayer == m_nMaskBottom) pads.bBottomMask = true;
      AddStackPad(entry, pos, part.dRotation, bMirror, nLayer, nNet, 0, true);
    }
  }
  // A pin without an outer pad is left out of the part and gets no drill hole, though its inner or
  // mask pads are already drawn.
  if (pads.bHole) {
    pins.features.push_back(pads.pHole);
    pins.layers.push_back(pads.nHoleLayer);
    pins.names.Add(sPin);
    if (nDrill > 0) m_pSink->AddDrlHole(&pos, nDrill, 0, nNet);
  }
  // Without any mask entry both outer pads are opened; with one, only the side it names. A stack
  // with a top mask entry alone leaves the bottom pad covered.
  const bool bNoMask = !pads.bTopMask && !pads.bBottomMask;
  if (pads.bTop && (bNoMask || pads.bTopMask)) m_pSink->SetPadMaskOpening(m_nTop, pads.pTop, nullptr);
  if (pads.bBottom && (bNoMask || pads.bBottomMask)) m_pSink->SetPadMaskOpening(m_nBottom, pads.pBottom, nullptr);
  const auto testPin = std::find_if(part.testPins.begin(), part.testPins.end(),
                                    [&sPin](const PadsTestPin& pin) { return pin.sPin == sPin; });
  if (testPin == part.testPins.end()) return;
  // A pin marked for the top gets its test point on the bottom if it has no top pad.
  if (testPin->bTop && pads.bTop) return AddTestPointPart(pads.pTop, m_nTop);
  if (pads.bBottom) AddTestPointPart(pads.pBottom, m_nBottom);
}

// The pad centre moves by the finger offset, turned by part plus finger angle, but the hole is set
// at p, the pin itself. A long finger may thus have its hole off centre.
IPad* CPadsReader::AddStackPad(const PadsStackEntry& entry, POINT p, double dRotation, BOOL bMirror, int nLayer,
                               int nNet, LONG nDrill, bool bPlated) {
  const double dAngle = dRotation + entry.dFinger;
  POINT offset{entry.nOffset, 0};
  if (dAngle != 0.0) IMath::Rotate(&offset, dAngle);
  POINT pos{SatAdd(p.x, offset.x), SatAdd(p.y, offset.y)};
  // The angle is cut to whole degrees and reduced by half turns, which leave these shapes
  // unchanged. Part 30 plus finger 15 gives 45; mirrored, 360 - 45 = 315 becomes 135.
  const double dPadAngle = Remainder(TruncTo<int>(bMirror ? 360.0 - dAngle : dAngle), 180);
  IPad* pPad = nullptr;
  switch (entry.nShape) {
    case PADS_SHAPE_SQUARE: pPad = m_pSink->AddPadSquare(&pos, entry.nSize, dPadAngle, nLayer, nNet); break;
    case PADS_SHAPE_RECT_FINGER:
      pPad = m_pSink->AddPadRect(&pos, entry.nLength, entry.nSize, dPadAngle, nLayer, nNet);
      break;
    case PADS_SHAPE_OVAL_FINGER:
      pPad = m_pSink->AddPadOblong(&pos, entry.nLength, entry.nSize, dPadAngle, nLayer, nNet);
      break;
    // For an annular pad nLength goes where AddViaPad passes nInner, so it serves as the inner
    // size.
    case PADS_SHAPE_ANNULAR: pPad = m_pSink->AddPadDonut(&pos, entry.nSize, entry.nLength, nLayer, nNet); break;
    default: pPad = m_pSink->AddPadCircle(&pos, entry.nSize, nLayer, nNet); break;
  }
  if (pPad != nullptr && nDrill != 0) m_pSink->SetPadHole(nLayer, pPad, &p, nDrill, bPlated ? TRUE : FALSE);
  return pPad;
}

// Adds a part with a single pin on an existing pad. The counter is shared by part pins and vias,
// so each test point gets a new name.
void CPadsReader::AddTestPointPart(IPad* pPad, int nLayer) {
  CString sName;
  sName.Format("VX_TP%d", m_nTestPoint++);
  IFeature* pFeature = pPad;
  int nNumber = 1;
  m_pSink->AddPart(sName, nullptr, &pFeature, &nLayer, &nNumber, nullptr, 1, 0, 0);
}

// The first match wins, in the order part name, part types as listed, decal name. Value and
// tolerance come from that one attribute and are never mixed; without a match both are empty, but
// the decal name is still passed on.
void CPadsReader::SetPartInfo(IPart* pPart, const PadsPart& part, const CString& sDecal) {
  const PadsAttribute* pFound = nullptr;
  const auto find = [this, &pFound](int nKind, const CString& sName) {
    if (pFound != nullptr) return;
    const auto found = m_attributeIndex.find(AttributeKey(nKind, sName));
    if (found != m_attributeIndex.end()) pFound = &m_attributes[static_cast<size_t>(found->second)];
  };
  find(PADS_ATTR_PART, part.sName);
  for (const CString& sType : part.types) find(PADS_ATTR_PARTTYPE, sType);
  find(PADS_ATTR_DECAL, sDecal);
  const CString sValue = pFound != nullptr ? pFound->sValue : CString();
  const CString sTolerance = pFound != nullptr ? pFound->sTolerance : CString();
  m_pSink->SetPartInfo(pPart, sValue, sDecal, sTolerance, sTolerance);
}

// part.bOnTop must be settled by BuildPart before this call, as it selects the silk layer; the
// geometry is mirrored by bMirror instead.
void CPadsReader::DrawPartSilk(const PadsPart& part, const PadsDecal& decal) {
  const int nSilk = part.bOnTop ? m_nSilkTop : m_nSilkBottom;
  const int nRotation = TruncTo<int>(part.dRotation);
  const PadsLabel& label = part.label;
  if (label.bPresent) {
    POINT pos = PlacePoint(label.offset, part.dRotation, part.bMirror, part.pos);
    int nAngle = Remainder(static_cast<int64_t>(nRotation) + label.nAngle, 360);
    // An upright label past 90 degrees is turned back by a half turn. Rotation 180 plus label 90
    // gives 270, drawn at 90, or at 360 - 90 = 270 on a mirrored part.
    const bool bFlip = label.bUpright && nAngle > 90;
    if (part.bMirror)
      nAngle = label.bUpright ? Remainder(360 - nAngle % 180, 360) : Remainder(360 - nAngle, 360);
    else if (label.bUpright)
      nAngle %= 180;
    // The half turn would move the text to the other side of its anchor, so the alignment is
    // swapped: 0 and 2 change places and 1 stays.
    const int nHorz = bFlip ? 2 - label.nHorz : label.nHorz;
    const int nVert = bFlip ? 2 - label.nVert : label.nVert;
    m_pSink->AddText(part.sName, &pos, TruncTo<LONG>(label.nHeight * 0.7), label.nWidth, nAngle, part.bMirror, nHorz,
                     nVert, nSilk);
  }
  for (const PadsPiece& piece : decal.pieces) {
    // Pieces on layers 1 to 20 and pieces without width are not drawn as silk. The rest go to the
    // silk layer of the part's side, whatever their own layer.
    if ((piece.nLayer >= 1 && piece.nLayer <= 20) || piece.nWidth == 0) continue;
    // The points are placed in a copy, because the decal's own stay unplaced for its other parts
    // and for BuildPackageShapes.
    PadsPiece placed;
    placed.sType = piece.sType;
    placed.nWidth = piece.nWidth;
    for (INT_PTR i = 0; i < piece.points.GetSize(); ++i)
      placed.points.Add(PlacePoint(piece.points[i], nRotation, part.bMirror, part.pos));
    DrawOrdinaryPiece(placed, nSilk, decal.sName);
  }
}

// Draws the via's stack within its layer span, then handles mask, test point and drill hole in
// that order. via.nDef must be a valid index into m_viaDefs.
void CPadsReader::BuildVia(const PadsPlacedVia& via) {
  const PadsViaDef& def = m_viaDefs[static_cast<size_t>(via.nDef)];
  const auto inSpan = [&def](int nLayer) {
    // A span of 0 to 0 covers every layer; otherwise both ends belong to it. A span of 1 to 2 on a
    // board with bottom layer 4 gets no bottom pad.
    return (def.nStart == 0 && def.nEnd == 0) || (def.nStart <= nLayer && nLayer <= def.nEnd);
  };
  PinPads pads;
  // Kept so that a via without mask entries can get a mask pad of the same shape and size as its
  // outer pad.
  const PadsViaEntry* pTopEntry = nullptr;
  const PadsViaEntry* pBottomEntry = nullptr;
  bool bDrawn = false;
  for (const PadsViaEntry& entry : def.stack) {
    if (entry.nSize < 1) continue;
    if (entry.nLevel == PADS_LEVEL_TOP) {
      if (!inSpan(m_nTop)) continue;
      pads.pTop = AddViaPad(via.pos, entry, m_nTop, via.nNet, def.nDrill, false);
      pads.bTop = bDrawn = true;
      pTopEntry = &entry;
    } else if (entry.nLevel == PADS_LEVEL_BOTTOM) {
      if (!inSpan(m_nBottom)) continue;
      pads.pBottom = AddViaPad(via.pos, entry, m_nBottom, via.nNet, def.nDrill, false);
      pads.bBottom = bDrawn = true;
      pBottomEntry = &entry;
    } else if (entry.nLevel == PADS_LEVEL_INNER) {
      bDrawn = true;
      for (int nLayer = std::min(m_nTop, m_nBottom) + 1; nLayer < std::max(m_nTop, m_nBottom); ++nLayer) {
        if (inSpan(nLayer)) AddViaPad(via.pos, entry, nLayer, via.nNet, 0, via.bThermal);
      }
    } else {
      bDrawn = true;
      AddViaPad(via.pos, entry, entry.nLevel, via.nNet, 0, false);
      // Integer halving rounds down: size 25 gives a half of 12 and a box 24 wide.
      const LONG nHalf = entry.nSize / 2;
      RECT box{SatSub(via.pos.x, nHalf), SatSub(via.pos.y, nHalf), SatAdd(via.pos.x, nHalf), SatAdd(via.pos.y, nHalf)};
      // A mask entry opens a pad only if that pad was drawn earlier in the stack.
      if (entry.nLevel == m_nMaskTop && pads.bTop) {
        m_pSink->SetPadMaskOpening(m_nTop, pads.pTop, &box);
        pads.bTopMask = true;
      }
      if (entry.nLevel == m_nMaskBottom && pads.bBottom) {
        m_pSink->SetPadMaskOpening(m_nBottom, pads.pBottom, &box);
        pads.bBottomMask = true;
      }
    }
  }
  // Only test points, undrilled vias and "TP" vias open the mask over their pads.
  const bool bMask = via.nTestSide != 0 || def.nDrill == 0 || PadsBeginsWith(def.sName, "TP");
  const bool bNoMask = !pads.bTopMask && !pads.bBottomMask;
  if (bMask && pads.bTop && (pads.bTopMask || bNoMask)) {
    if (bNoMask) AddViaPad(via.pos, *pTopEntry, m_nMaskTop, via.nNet, 0, false);
    m_pSink->SetPadMaskOpening(m_nTop, pads.pTop, nullptr);
  }
  if (bMask && pads.bBottom && (pads.bBottomMask || bNoMask)) {
    if (bNoMask) AddViaPad(via.pos, *pBottomEntry, m_nMaskBottom, via.nNet, 0, false);
    m_pSink->SetPadMaskOpening(m_nBottom, pads.pBottom, nullptr);
  }
  // Side 1 asks for the top; any other nonzero side, or side 1 without a top pad, uses the bottom
  // pad if there is one.
  if (via.nTestSide == 1 && pads.bTop) {
    AddTestPointPart(pads.pTop, m_nTop);
  } else if (via.nTestSide != 0 && pads.bBottom) {
    AddTestPointPart(pads.pBottom, m_nBottom);
  }
  if (!bDrawn || def.nDrill <= 0) return;
  POINT pos = via.pos;
  m_pSink->AddDrlHole(&pos, def.nDrill, DrillLayerOfSpan(def.nStart, def.nEnd), via.nNet);
}

// A thermal via on a layer where its net is a plane net gets a thermal instead of a pad, and the
// result is null. A size of 5000 gives an outer size of 6000 and an inner of 5000.
IPad* CPadsReader::AddViaPad(POINT pos, const PadsViaEntry& entry, int nLayer, int nNet, LONG nDrill, bool bThermal) {
  if (bThermal && nDrill == 0) {
    const auto plane = m_planeNets.find(nLayer);
    if (plane != m_planeNets.end() &&
        std::find(plane->second.begin(), plane->second.end(), nNet) != plane->second.end()) {
      m_pSink->AddPadThermal(&pos, SatAdd(entry.nSize, 1000), entry.nSize, 1000, 45.0f, nLayer, nNet);
      return nullptr;
    }
  }
  IPad* pPad = nullptr;
  if (entry.nShape == PADS_SHAPE_SQUARE) {
    pPad = m_pSink->AddPadSquare(&pos, entry.nSize, 0.0, nLayer, nNet);
  } else if (entry.nShape == PADS_SHAPE_ANNULAR) {
    pPad = m_pSink->AddPadDonut(&pos, entry.nSize, entry.nInner, nLayer, nNet);
  } else {
    pPad = m_pSink->AddPadCircle(&pos, entry.nSize, nLayer, nNet);
  }
  if (pPad != nullptr && nDrill > 0) m_pSink->SetPadHole(nLayer, pPad, &pos, nDrill, TRUE);
  return pPad;
}

// Ids start at 2 because SetDrillLayers uses 0 and 1 itself. The first span, say 1 to 4, has key
// 104 and gets 2, the next new one 3, and a repeat returns its old id. Keys stay distinct while
// layer numbers are below 100.
int CPadsReader::DrillLayerOfSpan(int nStart, int nEnd) {
  if (nStart == 0 && nEnd == 0) return 0;
  const int64_t nKey = static_cast<int64_t>(nStart) * 100 + nEnd;
  const auto found = m_drillSpans.find(nKey);
  if (found != m_drillSpans.end()) return found->second;
  const int nId = static_cast<int>(m_drillSpans.size()) + 2;
  m_drillSpans.emplace(nKey, nId);
  m_spanOrder.emplace_back(nStart, nEnd);
  return nId;
}

// Draws each used decal once in its own coordinates, places it by the first part's rotation and
// mirror, and gives the resulting package to all parts of the decal.
void CPadsReader::BuildPackageShapes() {
  for (const PadsDecal& decal : m_decals) {
    if (decal.parts.empty()) continue;
    m_pSink->BeginPartShape();
    for (const PadsPiece& piece : decal.pieces) {
      const int n = static_cast<int>(piece.points.GetSize());
      POINT* pPoints = const_cast<POINT*>(piece.points.GetData());
      // The two points of a circle are the ends of a diameter: (0, 0) and (100, 0) give centre
      // (50, 0) and radius 50.
      if (PadsIsCircleType(piece.sType) && n == 2) {
        POINT centre = PadsMidpoint(pPoints[0], pPoints[1]);
        m_pSink->AddPartShapeArcSweep(&centre, IMath::CalDisp(&pPoints[0], &pPoints[1]) / 2, 0.0f, 360.0f, piece.nWidth,
                                      0);
        continue;
      }
      if (n < 2) continue;
      for (int i = 0; i + 1 < n; ++i) m_pSink->AddPartShapeLine(&pPoints[i], &pPoints[i + 1], piece.nWidth, 0);
      // Closed types need the edge back to the start, so four points give four lines, while an
      // open type gets three.
      if (!PadsIsOpenType(piece.sType)) m_pSink->AddPartShapeLine(&pPoints[n - 1], &pPoints[0], piece.nWidth, 0);
    }
    m_pSink->PlacePartShape(decal.parts.front(), decal.nRotation, decal.bMirror);
    const int nPackage = m_pSink->CreatePackageShape(decal.sName, 0, FALSE);
    for (IPart* pPart : decal.parts) m_pSink->SetPartPackage(pPart, nPackage);
  }
}

// Has to run after all vias, since m_spanOrder is complete only then. A span of 1 to 2 is named
// "pth1_2" and keeps the id its holes were added with.
void CPadsReader::SetDrillLayers() {
  m_pSink->SetLayer(0, "pth", 11, TRUE, 0, 0);
  m_pSink->SetLayer(1, "roul", 12, TRUE, 0, 0);
  for (const auto& [nStart, nEnd] : m_spanOrder) {
    CString sName;
    sName.Format("pth%d_%d", nStart, nEnd);
    m_pSink->SetLayer(m_drillSpans[static_cast<int64_t>(nStart) * 100 + nEnd], sName, 11, TRUE, nStart, nEnd);
  }
}
