// CGetInfo: Create and the statistics it computes: feet, pads and holed pads per net, the
// tested nets, the foot names and the single-pad signs.
#include "netinfo/GetInfo.h"

#include "board/BoardAccess.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>

#include <new>

namespace {

// Adds one at the net, growing the array to hold it.
void AddAt(std::vector<int>& counts, int nNet) {
  // Net 7 on an array of 3 entries grows it to 8, with the new ones at 0. The net must not be
  // negative: the cast would turn it into a huge size.
  if (static_cast<size_t>(nNet) >= counts.size()) counts.resize(static_cast<size_t>(nNet) + 1, 0);
  ++counts[nNet];
}

// The holed pads of one side per net and the hole centre of the last one.
struct SIDE_HOLES {
  std::vector<int> counts;
  std::vector<POINT> centres;
};

// nNets is the length of m_padCounts, so both arrays line up with it in SignSingleNet. A centre
// identifies the net's hole only when its count is 1, since later pads overwrite it.
SIDE_HOLES CountHoles(IPhysicLayer* pSide, size_t nNets, int nNetCount) {
  SIDE_HOLES holes{std::vector<int>(nNets, 0), std::vector<POINT>(nNets, POINT{0, 0})};
  for (int i = 0; pSide != nullptr && i < pSide->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pSide->GetLogicLayer(i);
    // The same layers are passed over in GetPadNumsPerNet, which keeps the hole counts comparable
    // with the pad counts.
    if (pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      POINT ptHole{};
      const int nNet = pPad->IsDeleted() ? -1 : CheckedNet(pPad, nNetCount);
      if (nNet < 0 || static_cast<size_t>(nNet) >= nNets || !pPad->GetHole(&ptHole, nullptr, nullptr)) continue;
      ++holes.counts[nNet];
      holes.centres[nNet] = ptHole;
    }
  }
  return holes;
}

}  // namespace

IIctNetInfo* CreateIIctNetInfo() {
  // Gives null instead of throwing when memory runs out, so the caller has to check the result.
  return new (std::nothrow) CGetInfo;
}

// Runs the passes in the order they depend on each other. The sides, the part manager and the net
// count come first because the passes read them, and SignSingleNet comes after both pad passes
// because it works on their totals. bSkipSinglePinTP affects the foot counts only, not the foot
// names.
void CGetInfo::Create(IIctGraphicData* pRoot, ICreateGraphicObj* pFactory, int bSelectedOnly, int bNumberedNames,
                      int bSkipSinglePinTP) {
  m_pRoot = pRoot;
  m_pFactory = pFactory;
  m_pSides[kTop] = FindSideLayer(pRoot, LAYER_TYPE_TOP);
  m_pSides[kBottom] = FindSideLayer(pRoot, LAYER_TYPE_BOTTOM);
  m_pParts = pRoot != nullptr ? pRoot->GetPartManager() : nullptr;
  m_nNetCount = pRoot != nullptr ? pRoot->GetNetCount() : 0;
  ClearStatistics();
  GetFootPadsPerNet(bSelectedOnly != 0, bSkipSinglePinTP != 0);
  GetPadNumsPerNet(m_pSides[kTop]);
  GetPadNumsPerNet(m_pSides[kBottom]);
  SignTestedNet(true);
  SignTestedNet(false);
  GetFootNamesPerNet(bSelectedOnly != 0, bNumberedNames != 0);
  SignSingleNet();
}

// A second Create starts from nothing instead of adding to the first board's figures.
void CGetInfo::ClearStatistics() {
  // The counting passes add to what is there, so the arrays must be empty before they run.
  // Clearing m_footNames also destroys the string arrays that GetNetFootNames handed out. The
  // callback is kept for the next Create.
  m_footCounts.clear();
  m_padCounts.clear();
  m_holedCounts.clear();
  m_tested.clear();
  m_singleSigns.clear();
  m_footNames.clear();
  m_aResult.RemoveAll();
}

// Counts pins, not parts: a part with two pins on net 4 adds 2 to that net. Pins without a valid
// net are passed over.
void CGetInfo::GetFootPadsPerNet(bool bSelectedOnly, bool bSkipSinglePinTP) {
  for (int i = 0; m_pParts != nullptr && i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (!CountsFeet(pPart, bSelectedOnly, bSkipSinglePinTP)) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      IPad* pPin = LivePinPad(pPart, j);
      const int nNet = pPin != nullptr ? Net(pPin) : -1;
      if (nNet >= 0) AddAt(m_footCounts, nNet);
    }
  }
}

// A part for which IsTestPointPart holds never counts. One that is merely of the test-point class
// is dropped only when the flag is set and it has exactly one pin, so a two-pin part of that class
// still counts. The liveness test stands first because the others use the pointer.
bool CGetInfo::CountsFeet(IPart* pPart, bool bSelectedOnly, bool bSkipSinglePinTP) const {
  if (!IsLivePart(pPart) || pPart->IsTestPointPart()) return false;
  if (bSkipSinglePinTP && IsTestPointClass(pPart) && pPart->GetPinCount() == 1) return false;
  if (!IsOnSideLayer(pPart, m_pSides[kTop], m_pSides[kBottom])) return false;
  return !bSelectedOnly || pPart->IsSelected() != 0;
}

// Create calls this once for each side, and the totals add up: a net with one holed pad on top and
// one on the bottom ends with 2 pads and 2 holed pads.
void CGetInfo::GetPadNumsPerNet(IPhysicLayer* pSide) {
  for (int i = 0; pSide != nullptr && i < pSide->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pSide->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      const int nNet = pPad->IsDeleted() ? -1 : Net(pPad);
      if (nNet < 0) continue;
      AddAt(m_padCounts, nNet);
      // Both arrays are kept at the same length, so the increment below and the lookups in
      // SignSingleNet stay in range even for nets without a hole.
      if (m_holedCounts.size() < m_padCounts.size()) m_holedCounts.resize(m_padCounts.size(), 0);
      if (HasHole(pPad)) ++m_holedCounts[nNet];
    }
  }
}

// Nets with a primary test point (test-point kind 0) on the side.
void CGetInfo::SignTestedNet(bool bTop) {
  CPtrArray aPads;
  GetTestPads(&aPads, bTop, TEST_PADS_ALL, 0, nullptr);
  for (INT_PTR i = 0; i < aPads.GetSize(); ++i) {
    const int nNet = Net(static_cast<IPad*>(aPads[i]));
    if (nNet < 0) continue;
    if (static_cast<size_t>(nNet) >= m_tested.size()) m_tested.resize(static_cast<size_t>(nNet) + 1, 0);
    m_tested[nNet] = 1;
  }
}

// Foot names do not look at the side layers and keep single-pin TEST POINT parts.
void CGetInfo::GetFootNamesPerNet(bool bSelectedOnly, bool bNumberedNames) {
  if (m_pCallBack != nullptr) m_pCallBack->OnBeginFootNames();
  for (int i = 0; m_pParts != nullptr && i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (!IsLivePart(pPart) || pPart->IsTestPointPart()) continue;
    if (bSelectedOnly && pPart->IsSelected() == 0) continue;
    // The callback's exclusion applies to the names only. An excluded part has still been counted
    // in m_footCounts.
    if (m_pCallBack != nullptr && m_pCallBack->IsPartExcluded(pPart)) continue;
    AddFootNames(pPart, bNumberedNames);
  }
}

// "part.value" or "part.pinname", unless the callback names the foot.
void CGetInfo::AddFootNames(IPart* pPart, bool bNumberedNames) {
  CString sPart;
  pPart->GetName(&sPart);
  for (int j = 0; j < pPart->GetPinCount(); ++j) {
    int nValue = 0;
    IPad* pPin = LivePinPad(pPart, j, &nValue);
    const int nNet = pPin != nullptr ? Net(pPin) : -1;
    if (nNet < 0) continue;
    if (static_cast<size_t>(nNet) >= m_footNames.size()) m_footNames.resize(static_cast<size_t>(nNet) + 1);
    // Made at the first name, so a net without named feet keeps a null entry, which
    // GetNetFootNames returns as it is.
    if (!m_footNames[nNet]) m_footNames[nNet] = std::make_unique<CStringArray>();
    CString sName;
    if (m_pCallBack != nullptr) m_pCallBack->GetFootName(&sName, pPart, nValue, j);
    // The callback's name wins, then the pin value if numbered names are wanted, then the pin
    // name. For part U3 with pin value 7 and pin name A1, that gives "U3.7" or "U3.A1".
    if (sName.IsEmpty() && bNumberedNames) sName.Format("%s.%d", sPart.GetString(), nValue);
    if (sName.IsEmpty()) {
      CString sPin;
      pPart->GetPinName(&sPin, j);
      sName.Format("%s.%s", sPart.GetString(), sPin.GetString());
    }
    m_footNames[nNet]->Add(sName);
  }
}

// 1: the net is one pad without a hole; 2: one plated hole (one holed pad, or one on each side
// at the same hole centre).
void CGetInfo::SignSingleNet() {
  const size_t nNets = m_padCounts.size();
  const SIDE_HOLES sides[2] = {CountHoles(m_pSides[kTop], nNets, m_nNetCount),
                               CountHoles(m_pSides[kBottom], nNets, m_nNetCount)};
  m_singleSigns.assign(nNets, 0);
  for (size_t n = 0; n < nNets; ++n) {
    const int nPads = m_padCounts[n];
    const int nHoled = m_holedCounts[n];
    if (nPads == 0) continue;
    if (nHoled == 0) {
      // Nets without pads were skipped above, so this means exactly one pad. Two pads without
      // holes give 0.
      m_singleSigns[n] = nPads <= 1 ? 1 : 0;
      continue;
    }
    const int nTop = sides[kTop].counts[n], nBottom = sides[kBottom].counts[n];
    const POINT& a = sides[kTop].centres[n];
    const POINT& b = sides[kBottom].centres[n];
    // Centres are compared only when both sides have a holed pad, because a side without one still
    // holds its initial (0, 0).
    const bool bOneHole = nTop == 0 || nBottom == 0 || (a.x == b.x && a.y == b.y);
    // One holed pad on each side, both centred at (100, 200), gives 2; with the bottom one at
    // (100, 250) it gives 0. A third pad without a hole makes nPads 3 against nHoled 2, and two
    // holed pads on one side make nTop or nBottom 2, so both cases give 0.
    m_singleSigns[n] = nPads == nHoled && nHoled <= 2 && nTop <= 1 && nBottom <= 1 && bOneHole ? 2 : 0;
  }
}

// Depends on the net count stored by Create. Before that the count is 0 and every pad yields -1.
int CGetInfo::Net(IPad* pPad) const {
  return CheckedNet(pPad, m_nNetCount);
}
