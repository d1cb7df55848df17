// Collecting, thinning and freeing the per-net pad groups of a board side.
#include "basic/NetPadGroups.h"

#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/ISort.h>

#include <vector>

#include "basic/FootSigns.h"

namespace {

// The own pad of a through-hole pin of an ordinary part stays out: its net is probed from the
// other side, where the pad at the hole carries the far-side bit.
bool IsCollected(IPad* pPad, IPartManager* pParts, const CFootSigns& signs) {
  FOOT_SIGN foot;
  // Pads under no pin, far-side pads and pads without a hole are taken at once. This needs signs
  // made in mode 3, as only that mode sets bFarSide.
  if (!signs.Find(pPad, foot) || foot.bFarSide || !pPad->GetHole(nullptr, nullptr, nullptr)) return true;
  IPart* pPart = pParts == nullptr ? nullptr : pParts->GetPart(foot.nPart);
  // Reached only by the own pad of a pin with a hole: a test point's is taken, and one whose part
  // cannot be found stays out.
  return pPart != nullptr && pPart->GetPartClass() == PART_CLASS_TEST_POINT;
}

void AddToGroup(CNetPadGroups& groups, int nNet, IPad* pPad) {
  // The net is used as the index, so slots for nets without pads stay null and readers have to
  // test for that.
  if (nNet >= groups.GetSize()) groups.SetSize(nNet + 1);
  // The list belongs to groups until DeleteAllObjects frees it; the pads in it are only referred
  // to.
  if (groups[nNet] == nullptr) groups[nNet] = new CPadList;
  groups[nNet]->Add(pPad);
}

bool IsSigned(IPad* pPad, const CFootSigns& signs) {
  FOOT_SIGN foot;
  return signs.Find(pPad, foot);
}

// The pad of the pair that goes: a signed pad stays, else a masked later one, else the earlier.
int MarkedOfPair(IPad* pLater, int nLater, IPad* pEarlier, int nEarlier, const CFootSigns& signs) {
  // If both pads are signed, this test comes first and the earlier one goes.
  if (IsSigned(pLater, signs)) return nEarlier;
  if (IsSigned(pEarlier, signs)) return nLater;
  if (pLater->IsMask() && !pEarlier->IsMask()) return nEarlier;
  return nLater;
}

void ThinGroup(CPadList& pads, ISort* pSort, const CFootSigns& signs) {
  const int nCount = static_cast<int>(pads.GetSize());
  std::vector<SORT_KEY_RECORD> records(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    POINT pt{};
    pads[i]->GetCenter(&pt);
    // The record carries the pad's index along with its centre, so after sorting nValue still
    // leads back to the pad in the list.
    records[static_cast<size_t>(i)] = {i, static_cast<int>(pt.x), static_cast<int>(pt.y)};
  }
  pSort->SortKeyRecord(records.data(), nCount);
  std::vector<char> marked(static_cast<size_t>(nCount), 0);
  for (size_t k = 1; k < records.size(); ++k) {
    const SORT_KEY_RECORD& later = records[k];
    const SORT_KEY_RECORD& earlier = records[k - 1];
    // Only neighbours are compared, which relies on the sort having brought equal centres
    // together. Both coordinates must match exactly; there is no tolerance.
    if (later.nKey1 != earlier.nKey1 || later.nKey2 != earlier.nKey2) continue;
    if (marked[static_cast<size_t>(later.nValue)] || marked[static_cast<size_t>(earlier.nValue)]) continue;
    const int nMarked = MarkedOfPair(pads[later.nValue], later.nValue, pads[earlier.nValue], earlier.nValue, signs);
    marked[static_cast<size_t>(nMarked)] = 1;
  }
  // Runs from the back, because RemoveAt shifts the later pads down and would spoil the marks'
  // indexes when going forward.
  for (int i = nCount - 1; i >= 0; --i) {
    if (marked[static_cast<size_t>(i)]) pads.RemoveAt(i);
  }
}

}  // namespace

void ForEachPositivePad(IPhysicLayer* pLayer, const std::function<void(IPad*)>& visit) {
  for (int l = 0; pLayer != nullptr && l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    // Layers of polarity 0 are passed over, so their pads never reach visit. A null pLayer visits
    // nothing.
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad != nullptr && !pPad->IsDeleted()) visit(pPad);
    }
  }
}

void CollectNetPads(IPhysicLayer* pLayer, CNetPadGroups& groups, IPartManager* pParts, const CFootSigns& signs,
                    int nNetCount) {
  ForEachPositivePad(pLayer, [&](IPad* pPad) {
    const int nNet = pPad->GetNet();
    // Nets outside 0 to nNetCount - 1 are dropped before they can serve as an index. Pads are
    // added to what groups already holds; nothing is cleared here.
    if (nNet >= 0 && nNet < nNetCount && IsCollected(pPad, pParts, signs)) AddToGroup(groups, nNet, pPad);
  });
}

void RemoveSamePlacePads(CNetPadGroups& groups, const CFootSigns& signs) {
  const CQvRef<ISort> sort(CreateISort());
  // Without a sorter the groups stay as collected.
  if (!sort) return;
  for (INT_PTR n = 0; n < groups.GetSize(); ++n) {
    if (groups[n] != nullptr && groups[n]->GetSize() > 1) ThinGroup(*groups[n], sort.Get(), signs);
  }
}

void DeleteAllObjects(CNetPadGroups& groups) {
  if (groups.GetSize() == 0) return;
  for (INT_PTR n = 0; n < groups.GetSize(); ++n) delete groups[n];
  // Emptied after the deletes so that no freed list remains reachable, and a second call finds
  // nothing to do.
  groups.RemoveAll();
}
