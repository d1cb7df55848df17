// CGenCadReader: the read budget of a design. What the build will make of each placement, via
// and named net is counted from the same records and the same choices the build makes, and
// charged as the line that asks for it is read; what only a later definition makes countable is
// charged when that definition ends, or after the last line before anything is built.
#include "gencad/GenCadReader.h"

#include <common/Saturate.h>
#include <datainput/InputBudget.h>

#include <algorithm>

namespace {

/// The copies an entry of a pad stack makes, by its layer name (EmitStackEntry).
uint64_t EntryCopies(const CString& sLayer, size_t nInner) {
  if (sLayer == "ALL") return SatAddCount(4, nInner);  // both outer layers, both masks, every inner layer
  if (sLayer == "INNER") return nInner;
  return 1;
}

BOOL IsOuterEntry(const CString& sLayer) {
  return sLayer == "TOP" || sLayer == "BOTTOM" || sLayer == "ALL";
}

}  // namespace

uint64_t CGenCadReader::PadItems(GENCAD_PAD& pad) {
  if (pad.bCounted) return pad.nItems;
  const std::vector<GENCAD_PAD_PRIMITIVE>& primitives = pad.primitives;
  const GENCAD_PAD_PRIMITIVE* pFirst = primitives.empty() ? nullptr : &primitives.front();
  uint64_t nItems = 0;
  if (pFirst != nullptr && primitives.size() == 1 &&
      (pFirst->nKind == GENCAD_PRIM_CIRCLE || pFirst->nKind == GENCAD_PRIM_RECT)) {
    nItems = 1;
  } else if (pFirst != nullptr) {
    // The custom shape, each of its pieces (a polygon by its points) and the pad placing it.
    nItems = 2;
    WalkCustomPad(primitives, [&nItems](const GENCAD_PAD_PRIMITIVE*, CPointArray* pPolygon) {
      nItems = SatAddCount(nItems, pPolygon != nullptr ? static_cast<uint64_t>(pPolygon->GetSize()) : 1);
    });
  }
  pad.nItems = nItems;
  pad.bCounted = TRUE;
  return nItems;
}

uint64_t CGenCadReader::StackItems(const GENCAD_PADSTACK& stack, size_t nInner) {
  uint64_t nItems = 0;
  uint64_t nLargestOuter = 0;
  for (const GENCAD_PADSTACK_ENTRY& entry : stack.entries) {
    GENCAD_PAD* pPad = FindPad(entry.sPad);
    if (pPad == nullptr) continue;
    const uint64_t nPad = PadItems(*pPad);
    nItems = SatAddCount(nItems, SatMulCount(nPad, EntryCopies(entry.sLayer, nInner)));
    if (IsOuterEntry(entry.sLayer)) nLargestOuter = std::max(nLargestOuter, nPad);
  }
  // The pad a pin without an outer pad gets, the drill hole, and a mask copy of each outer pad.
  return SatAddCount(SatAddCount(nItems, 2), SatMulCount(nLargestOuter, 2));
}

uint64_t CGenCadReader::PinItems(const GENCAD_SHAPE_PIN& pin, size_t nInner) {
  // Every pin is a record of its part and is on a net: the one the file names or its own.
  constexpr uint64_t kPinRecords = 2 * kRecordItems;
  if (m_bHasPadStacks) {
    const GENCAD_PADSTACK* pStack = FindPadStack(pin.sPad);
    if (pStack == nullptr) pStack = FindPadStack(pin.sPad + "_TOP");
    if (pStack != nullptr) return SatAddCount(kPinRecords, StackItems(*pStack, nInner));
  }
  GENCAD_PAD* pPad = FindPad(pin.sPad);
  if (pPad == nullptr) return kPinRecords;
  const uint64_t nPad = PadItems(*pPad);
  if (m_bHasPadStacks || pin.sLayer != "ALL") return SatAddCount(kPinRecords, SatMulCount(nPad, 2));
  // On ALL: a pad and its mask on each outer layer, a pad on each inner one, and the hole.
  return SatAddCount(SatAddCount(kPinRecords, SatMulCount(nPad, SatAddCount(4, nInner))), pPad->nDrill != 0 ? 1 : 0);
}

uint64_t CGenCadReader::ArtworkItems(const CString& sName) {
  const GENCAD_ARTWORK* pArtwork = FindArtwork(sName);
  if (pArtwork == nullptr) return 0;
  // A rectangle is drawn as its four sides.
  return SatAddCount(SatAddCount(pArtwork->lines.size(), SatMulCount(pArtwork->rects.size(), 4)),
                     pArtwork->arcs.size() + pArtwork->circles.size() + pArtwork->texts.size());
}

uint64_t CGenCadReader::PlacementItems(GENCAD_SHAPE& shape) {
  if (shape.nCountedAt == m_nDefinitionVersion) return shape.nPlacementItems;
  const size_t nInner = InnerLayerCount();
  uint64_t nItems = shape.pins.empty() ? 0 : kRecordItems;
  for (const GENCAD_SHAPE_PIN& pin : shape.pins) nItems = SatAddCount(nItems, PinItems(pin, nInner));
  nItems = SatAddCount(nItems, shape.lines.size());
  for (INT_PTR i = 0; i < shape.artworks.GetSize(); ++i) nItems = SatAddCount(nItems, ArtworkItems(shape.artworks[i]));
  shape.nPlacementItems = nItems;
  shape.nPackageItems = PackageItems(shape);
  shape.nCountedAt = m_nDefinitionVersion;
  return nItems;
}

uint64_t CGenCadReader::PackageItems(const GENCAD_SHAPE& shape) {
  uint64_t nLines = shape.lines.size();
  for (INT_PTR i = 0; i < shape.artworks.GetSize(); ++i) {
    const GENCAD_ARTWORK* pArtwork = FindArtwork(shape.artworks[i]);
    if (pArtwork != nullptr)
      nLines = SatAddCount(nLines, SatAddCount(pArtwork->lines.size(), SatMulCount(pArtwork->rects.size(), 4)));
  }
  // The outline and the package.
  return SatAddCount(nLines, 1);
}

BOOL CGenCadReader::ChargePackage(GENCAD_SHAPE& shape, const GENCAD_COMPONENT& component) {
  return ChargeRise(shape.nPackageItems, shape.nPackageCharged[component.bTop ? 0 : 1]) ? TRUE : FALSE;
}

uint64_t CGenCadReader::ViaItems(const GENCAD_VIA& via) {
  if (m_bHasPadStacks) {
    const GENCAD_PADSTACK* pStack = FindPadStack(via.sName);
    if (pStack != nullptr) return StackItems(*pStack, InnerLayerCount());
  }
  GENCAD_PAD* pPad = FindPad(via.sName);
  if (pPad == nullptr) return 0;
  const uint64_t nPad = PadItems(*pPad);
  if (via.sLayer != "ALL") return nPad;
  return SatAddCount(SatMulCount(nPad, SatAddCount(2, InnerLayerCount())), pPad->nDrill != 0 ? 1 : 0);
}

void CGenCadReader::ChargeComponent(size_t nComponent) {
  GENCAD_COMPONENT& component = *m_components[nComponent];
  GENCAD_SHAPE* pShape = FindShape(component.sShape);
  if (pShape == nullptr) {
    m_earlyPlacements[std::string(component.sShape)].push_back(nComponent);
    return;
  }
  component.nCharged = PlacementItems(*pShape);
  if (ChargeCopies(1, component.nCharged)) ChargePackage(*pShape, component);
}

void CGenCadReader::ChargeEarlyPlacements(GENCAD_SHAPE& shape) {
  const auto found = m_earlyPlacements.find(std::string(shape.sName));
  if (found == m_earlyPlacements.end()) return;
  const std::vector<size_t> placed = std::move(found->second);
  m_earlyPlacements.erase(found);
  const uint64_t nEach = PlacementItems(shape);
  if (!ChargeCopies(placed.size(), nEach)) return;
  for (size_t nComponent : placed) {
    m_components[nComponent]->nCharged = nEach;
    if (!ChargePackage(shape, *m_components[nComponent])) return;
  }
}

int CGenCadReader::NamedNet(const CString& sName) {
  const int nCount = m_nets.GetCount();
  const int nNet = m_nets.GetNetIndex(sName);
  if (m_nets.GetCount() > nCount) ChargeCopies(1, kRecordItems);
  return nNet;
}

BOOL CGenCadReader::ChargeTheRest() {
  // Counts made before the last definition are made again.
  ++m_nDefinitionVersion;
  for (const std::unique_ptr<GENCAD_COMPONENT>& pComponent : m_components) {
    GENCAD_SHAPE* pShape = FindShape(pComponent->sShape);
    if (pShape == nullptr || pComponent->bRefused) continue;
    if (!ChargeRise(PlacementItems(*pShape), pComponent->nCharged) || !ChargePackage(*pShape, *pComponent))
      return FALSE;
  }
  for (std::vector<GENCAD_VIA>* pVias : {&m_vias, &m_testPads}) {
    for (GENCAD_VIA& via : *pVias) {
      if (!ChargeRise(ViaItems(via), via.nCharged)) return FALSE;
    }
  }
  return TRUE;
}
