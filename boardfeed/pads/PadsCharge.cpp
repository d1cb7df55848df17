// CPadsReader: the read budget of a design. What the build will make of each part and via is
// counted from the same records and the same choices the build makes, and charged as the line
// that places it is read; a part read before its decal is charged as the decal's definition
// ends, and what only the layers or part types named later make countable after the last line,
// before anything is built.
#include "pads/PadsReader.h"

#include <common/Saturate.h>
#include <datainput/InputBudget.h>

#include <algorithm>
#include <cstdlib>

#include "pads/PadsText.h"

namespace {

/// What the outline of a piece brings: a circle, or a line between each two points and, when
/// the piece is closed, back to the first.
uint64_t PieceItems(const PadsPiece& piece) {
  const uint64_t n = static_cast<uint64_t>(piece.points.GetSize());
  if (PadsIsCircleType(piece.sType)) return n == 2 ? 1 : 0;
  if (n < 2) return 0;
  return n - 1 + (PadsIsOpenType(piece.sType) ? 0 : 1);
}

}  // namespace

size_t CPadsReader::InnerLayerCount() const {
  // Without layer data the outer layers are 1 and the highest routing layer.
  const int nGap = m_nTop < 0 ? m_nMaxLayer - 2 : std::abs(m_nBottom - m_nTop) - 1;
  return nGap > 0 ? static_cast<size_t>(nGap) : 0;
}

uint64_t CPadsReader::StackItems(const PadsStack& stack, size_t nInner) {
  const LONG nDrill = stack.entries.empty() ? 0 : stack.entries.front().nDrill;
  uint64_t nItems = 0;
  bool bHasPrevious = false;
  int nPrevLevel = 0;
  bool bHole = false;
  for (const PadsStackEntry& entry : stack.entries) {
    const bool bOuter = entry.nLevel == PADS_LEVEL_TOP || entry.nLevel == PADS_LEVEL_BOTTOM;
    if (entry.nSize < 1 && (nDrill <= 0 || !bOuter)) continue;
    if (bHasPrevious && entry.nLevel == nPrevLevel) continue;
    bHasPrevious = true;
    nPrevLevel = entry.nLevel;
    nItems = SatAddCount(nItems, entry.nLevel == PADS_LEVEL_INNER ? nInner : 1);
    bHole = bHole || bOuter;
  }
  return SatAddCount(nItems, bHole && nDrill > 0 ? 1 : 0);
}

uint64_t CPadsReader::PlacementItems(PadsDecal& decal) {
  if (decal.nCountedAt == m_nDefinitionVersion) return decal.nPlacementItems;
  const size_t nInner = InnerLayerCount();
  // The part; its reference text is charged with the part's labels.
  uint64_t nItems = decal.terminals.empty() ? 0 : kRecordItems;
  for (size_t t = 0; t < decal.terminals.size(); ++t) {
    const auto byPin = [](int nPin) { return [nPin](const PadsStack& stack) { return stack.nPin == nPin; }; };
    auto stack = std::find_if(decal.stacks.begin(), decal.stacks.end(), byPin(static_cast<int>(t) + 1));
    if (stack == decal.stacks.end()) stack = std::find_if(decal.stacks.begin(), decal.stacks.end(), byPin(0));
    // Every pin is a record of its part and is on a net: the one the file names or its own.
    const uint64_t nPads = stack == decal.stacks.end() ? 0 : StackItems(*stack, nInner);
    nItems = SatAddCount(nItems, SatAddCount(2 * kRecordItems, nPads));
  }
  for (const PadsPiece& piece : decal.pieces) {
    if ((piece.nLayer >= 1 && piece.nLayer <= 20) || piece.nWidth == 0) continue;
    nItems = SatAddCount(nItems, PieceItems(piece));
  }
  decal.nPlacementItems = nItems;
  decal.nCountedAt = m_nDefinitionVersion;
  return nItems;
}

uint64_t CPadsReader::PackageItems(const PadsDecal& decal) {
  uint64_t nItems = 1;
  for (const PadsPiece& piece : decal.pieces) nItems = SatAddCount(nItems, PieceItems(piece));
  return nItems;
}

uint64_t CPadsReader::ViaItems(const PadsPlacedVia& via) const {
  const PadsViaDef& def = m_viaDefs[static_cast<size_t>(via.nDef)];
  uint64_t nItems = 0;
  for (const PadsViaEntry& entry : def.stack) {
    if (entry.nSize >= 1) nItems = SatAddCount(nItems, entry.nLevel == PADS_LEVEL_INNER ? InnerLayerCount() : 1);
  }
  // The mask pads of a via that opens the mask, and the drill hole.
  return SatAddCount(nItems, 3);
}

void CPadsReader::ChargePart(PadsPart& part) {
  const PadsPartType* pType = nullptr;
  const int nDecal = DecalIndexOf(part, pType);
  if (nDecal < 0) return;
  PadsDecal& decal = m_decals[static_cast<size_t>(nDecal)];
  part.nCharged = PlacementItems(decal);
  uint64_t nItems = part.nCharged;
  if (decal.nPackageCharged == 0) {
    decal.nPackageCharged = PackageItems(decal);
    nItems = SatAddCount(nItems, decal.nPackageCharged);
  }
  ChargeCopies(1, nItems);
}

void CPadsReader::NoteEarlyPart(size_t nPart) {
  const PadsPart& part = m_parts[nPart];
  if (part.nCharged != 0) return;
  // The decal the part names itself, or its part type names.
  const PadsPartType* pType = nullptr;
  DecalIndexOf(part, pType);
  CString sDecal;
  if (part.types.size() >= 2)
    sDecal = part.types.back();
  else if (pType != nullptr && part.nAltDecal >= 0 && static_cast<size_t>(part.nAltDecal) < pType->decals.size())
    sDecal = pType->decals[static_cast<size_t>(part.nAltDecal)];
  if (!sDecal.IsEmpty()) m_earlyParts[sDecal.str()].push_back(nPart);
}

int CPadsReader::NamedNet(const CString& sName) {
  const int nCount = m_nets.GetCount();
  const int nNet = m_nets.GetNetIndex(sName);
  if (m_nets.GetCount() > nCount) ChargeCopies(1, kRecordItems);
  return nNet;
}

void CPadsReader::ChargeEarlyParts(PadsDecal& decal) {
  const auto found = m_earlyParts.find(decal.sName.str());
  if (found == m_earlyParts.end()) return;
  const std::vector<size_t> placed = std::move(found->second);
  m_earlyParts.erase(found);
  const uint64_t nEach = PlacementItems(decal);
  decal.nPackageCharged = PackageItems(decal);
  if (!ChargeCopies(placed.size(), nEach) || !ChargeCopies(1, decal.nPackageCharged)) return;
  for (size_t nPart : placed) m_parts[nPart].nCharged = nEach;
}

BOOL CPadsReader::ChargeTheRest() {
  // Counts made before the last definition are made again.
  ++m_nDefinitionVersion;
  for (PadsPart& part : m_parts) {
    const PadsPartType* pType = nullptr;
    const int nDecal = DecalIndexOf(part, pType);
    if (nDecal < 0) continue;
    PadsDecal& decal = m_decals[static_cast<size_t>(nDecal)];
    if (!ChargeRise(PlacementItems(decal), part.nCharged)) return FALSE;
  }
  for (PadsDecal& decal : m_decals) {
    // Only a placed decal was counted again above.
    if (decal.nCountedAt == m_nDefinitionVersion && !ChargeRise(PackageItems(decal), decal.nPackageCharged))
      return FALSE;
  }
  for (PadsPlacedVia& via : m_vias) {
    if (!ChargeRise(ViaItems(via), via.nCharged)) return FALSE;
  }
  return TRUE;
}
