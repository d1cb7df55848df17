// The foot-pad marking of the basic lists, with the table of the pins past the marker's limit.
#include "basic/FootSigns.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <testbench/ISignFootPad.h>

#include <algorithm>
#include <vector>

namespace {

// Records which part pin lies under a pad and answers that question later. Mark lets the foot-pad
// marker write signs into the pads' item data and keeps the pins no sign can hold in m_pastLimit;
// Find asks that table first and decodes the item data otherwise. Inside Mark the far pads are
// paired before the reset, because the pairing writes to the same item data as the signs. The
// answers are indexes, so they hold for the part list as it stood when Mark ran.
constexpr int kLimit = ISignFootPad::MAX_ADDRESS_INDEX;
constexpr int kMarkSteps = 100;
constexpr int kSinglePinSign = static_cast<int>(0x80000000u);

// A pin whose own pad, or the pad at its hole, the marker cannot address.
struct PAST_PIN {
  int nPart;
  int nPin;
  const IFeature* pPin;
  // Kept apart from bFar because the far mask changes the sign, so one of the two pads may be
  // addressable when the other is not.
  bool bOwn;
  bool bFar;
};

// Both indexes must lie below the limit, and the finished sign must differ from the reset value,
// or the pad would read as one under no pin. Part 2, pin 5 give 0x00020005, with kFarSideBit
// 0x00028005; part and pin 0x7FFF with that bit would give 0x7FFFFFFF, the reset value of mode 3.
bool Encodable(int nPart, int nPin, int nMask, int nReset) {
  if (nPart >= kLimit || nPin >= kLimit) return false;
  const unsigned nSign =
      ((static_cast<unsigned>(nPart) << 16) + static_cast<unsigned>(nPin)) | static_cast<unsigned>(nMask);
  return static_cast<int>(nSign) != nReset;
}

IPhysicLayer* CopperSideLayer(IIctGraphicData* pRoot, int nType) {
  ILayerList* pLayers = pRoot->GetLayerList();
  const int nIndex = pLayers == nullptr ? -1 : pLayers->FindLayerByType(nType);
  return nIndex < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pLayers->GetLayer(nIndex));
}

IPad* LivePin(IPart* pPart, int nPin) {
  IFeature* pFeature = pPart->GetPin(nPin, nullptr);
  if (pFeature == nullptr || pFeature->IsDeleted()) return nullptr;
  return dynamic_cast<IPad*>(pFeature);
}

// The pins of the live parts on a copper layer that the marker leaves unsigned.
std::vector<PAST_PIN> FindPastLimitPins(IIctGraphicData* pRoot, int nReset, int nFarMask,
                                        const std::unordered_set<IPart*>* pSkipped) {
  std::vector<PAST_PIN> past;
  IPartManager* pParts = pRoot->GetPartManager();
  IPhysicLayer* pTop = CopperSideLayer(pRoot, LAYER_TYPE_TOP);
  IPhysicLayer* pBottom = CopperSideLayer(pRoot, LAYER_TYPE_BOTTOM);
  const int nParts = pParts == nullptr ? 0 : pParts->GetPartCount();
  for (int i = 0; i < nParts; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || (pSkipped != nullptr && pSkipped->count(pPart) != 0)) continue;
    if (!((pTop != nullptr && pPart->IsOnLayer(pTop)) || (pBottom != nullptr && pPart->IsOnLayer(pBottom)))) continue;
    const int nPins = pPart->GetPinCount();
    const bool bCarry = nPins > 1 || pPart->GetPartClass() != PART_CLASS_TEST_POINT;
    for (int j = 0; j < nPins; ++j) {
      IPad* pPin = LivePin(pPart, j);
      // A deleted pin still uses up its index, so j stays the number that GetPin takes.
      if (pPin == nullptr) continue;
      const bool bOwn = !Encodable(i, j, 0, nReset);
      const bool bFar = bCarry && pPin->GetHole(nullptr, nullptr, nullptr) && !Encodable(i, j, nFarMask, nReset);
      if (bOwn || bFar) past.push_back({i, j, pPin, bOwn, bFar});
    }
  }
  return past;
}

// The parts that hold no pin whose pad at the hole the marker cannot address: the pairing of
// far pads passes over them.
std::unordered_set<IPart*> PartsWithoutFarPins(IPartManager* pParts, const std::vector<PAST_PIN>& past) {
  std::unordered_set<int> paired;
  for (const PAST_PIN& pin : past) {
    if (pin.bFar) paired.insert(pin.nPart);
  }
  std::unordered_set<IPart*> unpaired;
  const int nParts = pParts == nullptr ? 0 : pParts->GetPartCount();
  for (int i = 0; i < nParts; ++i) {
    // Deleted parts and those in pSkipped have no entry in past, so they land here too and stay
    // passed over while this set replaces pSkipped.
    if (paired.count(i) == 0) unpaired.insert(pParts->GetPart(i));
  }
  return unpaired;
}

}  // namespace

void CFootSigns::Mark(IIctGraphicData* pRoot, ICreateGraphicObj* pFactory, int nMode, BOOL bTestPointViaBothSides,
                      const std::unordered_set<IPart*>* pSkipped) {
  // Cleared ahead of the early return, so that a call without a marker or board leaves no entries
  // of an earlier one.
  m_pastLimit.clear();
  const CQvRef<ISignFootPad> marker(CreateISignFootPad());
  if (!marker || pRoot == nullptr) return;
  marker->Create(pRoot, pFactory);
  marker->SetSkippedParts(pSkipped);
  // Masked with kNoSign, both reset values become 0x7FFFFFFF, which lets Find use one test for
  // either mode.
  const int nReset = nMode == 3 ? kNoSign : -1;
  const int nFarMask = nMode == 3 ? kFarSideBit : 0;
  const std::vector<PAST_PIN> past = FindPastLimitPins(pRoot, nReset, nFarMask, pSkipped);
  std::unordered_map<const IFeature*, const IFeature*> farPads;
  if (std::any_of(past.begin(), past.end(), [](const PAST_PIN& pin) { return pin.bFar; })) {
    const std::unordered_set<IPart*> unpaired = PartsWithoutFarPins(pRoot->GetPartManager(), past);
    // Only the parts of the far pins are paired; the pairing writes the pins' item data (0 on the
    // parts passed over) and the reset below clears it again.
    marker->SetSkippedParts(&unpaired);
    marker->AssignFootPads(nullptr, kMarkSteps);
    // The local set ends with this block, so the marker must be turned back to pSkipped first.
    marker->SetSkippedParts(pSkipped);
    for (int n = 1; n <= marker->GetFootPadPairCount(); ++n) {
      const FOOT_PAD_PAIR* pPair = marker->GetFootPadPair(n);
      if (pPair != nullptr) farPads[pPair->pPin] = pPair->pPad;
    }
  }
  marker->ResetSigns(nReset);
  marker->SignFootPads(nMode, nullptr, 0, 0, nFarMask, kMarkSteps, FALSE, FALSE);
  if (nMode == 3) marker->SignSinglePinParts(kSinglePinSign, bTestPointViaBothSides);
  for (const PAST_PIN& pin : past) {
    if (pin.bOwn) m_pastLimit[pin.pPin] = {pin.nPart, pin.nPin, false};
    // A far pin for which the pairing found no pad gets no far entry; its own pad is entered
    // regardless.
    const auto it = pin.bFar ? farPads.find(pin.pPin) : farPads.end();
    if (it != farPads.end()) m_pastLimit[it->second] = {pin.nPart, pin.nPin, nMode == 3};
  }
}

bool CFootSigns::Find(IFeature* pPad, FOOT_SIGN& foot) const {
  if (pPad == nullptr) return false;
  // The table goes first because the item data of these pads cannot name their pin.
  const auto it = m_pastLimit.find(pPad);
  if (it != m_pastLimit.end()) {
    foot = it->second;
    return true;
  }
  // The mask drops bit 31, so a one-pin test point signed 0x80020005 still reads as part 2, pin 5.
  const int nSign = pPad->GetItemData() & kNoSign;
  if (nSign == kNoSign) return false;
  foot.nPart = (nSign >> 16) & 0x7FFF;
  foot.nPin = nSign & 0x7FFF;
  foot.bFarSide = (nSign & kFarSideBit) != 0;
  return true;
}
