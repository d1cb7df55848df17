// CSignFootPad::SignThroughHolePads: the pins of nets that consist of one plated hole (a pad on
// each side at one hole centre) or of one SMD pad.
#include "sign/SignFootPad.h"

#include "board/BoardAccess.h"

#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <strakel/PhysicLayerEditor.h>

#include <vector>

namespace {

// The pads of one side per net: how many, and the last one.
struct SIDE_NETS {
  std::vector<int> counts;
  // Identifies the net's pad on this side only where the count is 1.
  std::vector<IPad*> last;
};

SIDE_NETS CountSide(IPhysicLayer* pSide, int nNetCount) {
  SIDE_NETS nets{std::vector<int>(static_cast<size_t>(nNetCount), 0),
                 std::vector<IPad*>(static_cast<size_t>(nNetCount), nullptr)};
  if (pSide == nullptr) return nets;
  CPtrArray aPads;
  CPhysicLayerEditor::GetAllPads(pSide, aPads);
  for (INT_PTR i = 0; i < aPads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(aPads[i]);
    const int nNet = CheckedNet(pPad, nNetCount);
    // A negative net cannot index the vectors, so such pads are left out of the counts.
    if (nNet < 0) continue;
    ++nets.counts[nNet];
    nets.last[nNet] = pPad;
  }
  return nets;
}

bool SameHoleCentre(IPad* pA, IPad* pB) {
  POINT a{}, b{};
  // Two pads without a hole must not match on their zeroed points, so a failed GetHole ends the
  // comparison.
  if (!pA->GetHole(&a, nullptr, nullptr) || !pB->GetHole(&b, nullptr, nullptr)) return false;
  return a.x == b.x && a.y == b.y;
}

void OrInto(IPad* pPad, int nSign) {
  pPad->SetItemData(pPad->GetItemData() | nSign);
}

}  // namespace

void CSignFootPad::SignThroughHolePads(BOOL bSmdSingles, BOOL bPlatedSingles, int nSmdSign, int nPlatedSign,
                                       CByteArray** ppNets, BOOL bBothSides) {
  m_aNets.RemoveAll();
  // Set before the early return, so the caller gets an empty array even without a part manager.
  // The array stays owned by this object.
  if (ppNets != nullptr) *ppNets = &m_aNets;
  if (m_pParts == nullptr) return;
  // Counted once up front for both sides; a missing side yields zeros, which rules out plated
  // singles.
  const SIDE_NETS sides[2] = {CountSide(m_pSides[0], m_nNetCount), CountSide(m_pSides[1], m_nNetCount)};
  for (int i = 0; i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (!IsLivePart(pPart) || IsTestPointClass(pPart)) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      IPad* pPin = LivePinPad(pPart, j);
      const int nNet = pPin != nullptr ? CheckedNet(pPin, m_nNetCount) : -1;
      if (nNet < 0) continue;
      const bool bHole = HasHole(pPin);
      if (bHole && bPlatedSingles) {
        // A second pad on either side, say counts 2 and 1, means the net reaches beyond one hole.
        if (sides[0].counts[nNet] != 1 || sides[1].counts[nNet] != 1) continue;
        IPad* pTop = sides[0].last[nNet];
        IPad* pBottom = sides[1].last[nNet];
        if ((pPin != pTop && pPin != pBottom) || !SameHoleCentre(pTop, pBottom)) continue;
        if (bBothSides) OrInto(pPin, nPlatedSign);
        // The pad opposite the pin is signed in either case; bBothSides only adds the pin itself.
        OrInto(pPin == pTop ? pBottom : pTop, nPlatedSign);
        m_aNets.SetAtGrow(nNet, 1);
      } else if (!bHole && bSmdSingles && sides[0].counts[nNet] + sides[1].counts[nNet] <= 1) {
        // The counts include the pin's own pad, so a sum of 2, even one pad per side, already
        // means another pad on the net.
        OrInto(pPin, nSmdSign);
        // The array grows only as far as the highest net marked, so it can be shorter than the net
        // count.
        m_aNets.SetAtGrow(nNet, 1);
      }
    }
  }
}
