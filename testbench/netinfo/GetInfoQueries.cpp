// CGetInfo: the queries. Each flag query refills the one result array and hands it out.
#include "netinfo/GetInfo.h"

#include "board/BoardAccess.h"
#include <testbench/ISignFootPad.h>

#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/BoardkeepTypes.h>
#include <common/QvRef.h>

#include <algorithm>
#include <climits>

namespace {

// Answers questions about nets by merging the arrays that Create filled into one flag per net,
// then returning how many flags are set. Lookups beyond an array read as 0, so arrays of different
// lengths can be combined without further checks. Nail types, SMD foot tests and test pads are
// read from the board at the time of the call. For some test-pad kinds the pads' item data is
// rewritten first and then used as the filter.
constexpr int kBackupTP = 3;   // test-point kind of a backup test point
constexpr int kNailTypes = 8;  // nail types 1 to 8
constexpr UINT kAnyTestPointType = 0xFFFFFFFF;

template <class T>
T At(const std::vector<T>& values, int nNet) {
  // Negative nets read as 0 too, so the -1 that Net gives for a pad without a valid net can be
  // passed straight in.
  return nNet >= 0 && static_cast<size_t>(nNet) < values.size() ? values[nNet] : T(0);
}

}  // namespace

// Null means either a net outside the array or one without named feet. The array stays the
// property of this object.
CStringArray* CGetInfo::GetNetFootNames(int nNet) {
  if (nNet < 0 || static_cast<size_t>(nNet) >= m_footNames.size()) return nullptr;
  return m_footNames[nNet].get();
}

int CGetInfo::FootCount(int nNet) const {
  return At(m_footCounts, nNet);
}
int CGetInfo::SingleSign(int nNet) const {
  return At(m_singleSigns, nNet);
}
bool CGetInfo::IsTested(int nNet) const {
  return At(m_tested, nNet) != 0;
}

// Hands out the result array; the number of nets it counts.
int CGetInfo::HandOut(CByteArray** ppNets) {
  if (ppNets != nullptr) *ppNets = &m_aResult;
  int nCount = 0;
  // Counts entries that are not 0 rather than adding them up, because some queries store signs or
  // bit masks: an entry of 6 is still one net.
  for (INT_PTR n = 0; n < m_aResult.GetSize(); ++n) nCount += m_aResult[n] != 0 ? 1 : 0;
  return nCount;
}

// On a board without live parts there are no feet to go by, so two or more pads make a net worth
// testing. Otherwise two feet suffice. A net with one foot needs a test when it has sign 0, never
// with sign 1, and with sign 2 only if bCountPlatedSingles is set.
int CGetInfo::GetNeedTestNets(CByteArray** ppNets, int bCountPlatedSingles) {
  m_aResult.RemoveAll();
  if (LivePartCount(m_pParts) == 0) {
    m_aResult.SetSize(static_cast<INT_PTR>(m_padCounts.size()));
    for (size_t n = 0; n < m_padCounts.size(); ++n) m_aResult[n] = m_padCounts[n] >= 2 ? 1 : 0;
    return HandOut(ppNets);
  }
  m_aResult.SetSize(static_cast<INT_PTR>(m_footCounts.size()));
  for (size_t n = 0; n < m_footCounts.size(); ++n) {
    const int nFeet = m_footCounts[n];
    const int nSign = SingleSign(static_cast<int>(n));
    const bool bNeed = nFeet >= 2 || (nFeet == 1 && (nSign == 0 || (nSign == 2 && bCountPlatedSingles != 0)));
    m_aResult[n] = bNeed ? 1 : 0;
  }
  return HandOut(ppNets);
}

int CGetInfo::GetTestedNets(CByteArray** ppNets) {
  // SetSize keeps old entries from the previous query, so the loop has to write each one.
  m_aResult.SetSize(static_cast<INT_PTR>(m_tested.size()));
  for (size_t n = 0; n < m_tested.size(); ++n) m_aResult[n] = m_tested[n];
  return HandOut(ppNets);
}

int CGetInfo::GetInccessNets(CByteArray** ppNets, int bCountPlatedSingles) {
  // Leaves its flags in m_aResult, and the loop then clears the tested nets. If 5 nets need a test
  // and 2 of them are tested, the result is 3.
  GetNeedTestNets(nullptr, bCountPlatedSingles);
  for (INT_PTR n = 0; n < m_aResult.GetSize(); ++n) {
    if (IsTested(static_cast<int>(n))) m_aResult[n] = 0;
  }
  return HandOut(ppNets);
}

int CGetInfo::IsSinglePadNet(int nNet) {
  return SingleSign(nNet) != 0 ? 1 : 0;
}

int CGetInfo::GetPadCountOneNet(int nNet) {
  return At(m_padCounts, nNet);
}

int CGetInfo::GetPadNetCount(CByteArray** ppNets) {
  m_aResult.SetSize(static_cast<INT_PTR>(m_padCounts.size()));
  for (size_t n = 0; n < m_padCounts.size(); ++n) m_aResult[n] = m_padCounts[n] != 0 ? 1 : 0;
  return HandOut(ppNets);
}

// Walks the pad counts, which may run past the foot counts; FootCount gives 0 there, so those nets
// are reported as well.
int CGetInfo::GetNetsWithNoFoot(CByteArray** ppNets) {
  m_aResult.SetSize(static_cast<INT_PTR>(m_padCounts.size()));
  for (size_t n = 0; n < m_padCounts.size(); ++n)
    m_aResult[n] = m_padCounts[n] != 0 && FootCount(static_cast<int>(n)) == 0 ? 1 : 0;
  return HandOut(ppNets);
}

int CGetInfo::GetNetWithSingleFoot(CByteArray** ppNets, bool bPlain, bool bPlated) {
  m_aResult.SetSize(static_cast<INT_PTR>(m_footCounts.size()));
  for (size_t n = 0; n < m_footCounts.size(); ++n) {
    const int nSign = SingleSign(static_cast<int>(n));
    const bool bCounted = m_footCounts[n] == 1 && ((nSign == 1 && bPlain) || (nSign == 2 && bPlated));
    // Stores the sign itself, so the caller can tell a pad without a hole (1) from a plated hole
    // (2).
    m_aResult[n] = static_cast<BYTE>(bCounted ? nSign : 0);
  }
  return HandOut(ppNets);
}

int CGetInfo::GetNetsWithOneFoot(CByteArray** ppNets, int bExcludeTested) {
  return GetNetsWithFootRange(1, 1, ppNets, bExcludeTested != 0);
}

int CGetInfo::GetNetsWithFoots(CByteArray** ppNets) {
  return GetNetsWithFootRange(2, INT_MAX, ppNets, false);
}

// Nets with pads whose foot count lies in nLow..nHigh; with the range starting at 1, a net of
// one foot that is a single pad is left out.
int CGetInfo::GetNetsWithFootRange(int nLow, int nHigh, CByteArray** ppNets, bool bExcludeTested) {
  // Nets past the shorter array have no feet or no pads. Neither can count, because both callers
  // start the range at 1 or higher.
  const size_t nNets = std::min(m_footCounts.size(), m_padCounts.size());
  m_aResult.SetSize(static_cast<INT_PTR>(nNets));
  for (size_t n = 0; n < nNets; ++n) {
    const int nNet = static_cast<int>(n), nFeet = m_footCounts[n];
    bool bCounted = m_padCounts[n] != 0 && nFeet >= nLow && nFeet <= nHigh;
    if (nLow == 1 && nFeet == 1 && SingleSign(nNet) != 0) bCounted = false;
    if (bExcludeTested && IsTested(nNet)) bCounted = false;
    m_aResult[n] = bCounted ? 1 : 0;
  }
  return HandOut(ppNets);
}

// Collects the nail types of both sides before filtering, so a net matches through either side. A
// mask of 5 asks for types 1 and 3: a net with types 2 and 3 holds 6 and stays, one with type 2
// alone holds 2 and is cleared. An entry that stays keeps all its bits, not just the requested
// ones.
int CGetInfo::GetNailTypeNetCount(int nMask, CByteArray** ppNets) {
  m_aResult.RemoveAll();
  CountNailTypes(m_pSides[kTop]);
  CountNailTypes(m_pSides[kBottom]);
  const BYTE bRequested = static_cast<BYTE>(nMask & 0xFF);
  for (INT_PTR n = 0; n < m_aResult.GetSize(); ++n) {
    if ((m_aResult[n] & bRequested) == 0) m_aResult[n] = 0;
  }
  return HandOut(ppNets);
}

// ORs bit t - 1 into the net of every pad that a nail of type t stands on; backup test points,
// probes without a probe type or without a pad, and nail types outside 1 to 8 are left out.
void CGetInfo::CountNailTypes(IIctPhysicLayer* pSide) {
  IProbeList* pProbes = pSide != nullptr ? pSide->GetProbeList() : nullptr;
  IProbeDB* pDatabase = m_pRoot != nullptr ? m_pRoot->GetProbeDB() : nullptr;
  if (pProbes == nullptr || pDatabase == nullptr) return;
  for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
    IProbe* pProbe = pProbes->GetProbe(i);
    if (pProbe == nullptr || pProbe->IsDeleted() || pProbe->GetTypeIndex() == -1) continue;
    IFeature* pAttached = pProbe->GetAttached();
    if (pAttached == nullptr || pAttached->GetTypeCode() != OBJ_PAD) continue;
    auto* pPad = static_cast<IPad*>(pAttached);
    PROBE_TYPE_ENTRY entry;
    // The entry is filled by GetProbeType, so it may be read only after this test has passed.
    if (pPad->GetExtInt() == kBackupTP || !pDatabase->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry))
      continue;
    const int nNet = Net(pPad);
    // Must come before the shift below: type 3 sets 1 << 2, which is 4, while type 0 would shift
    // by -1 and type 9 would not fit in a byte.
    if (entry.nTypeNo < 1 || entry.nTypeNo > kNailTypes || nNet < 0) continue;
    // The array grows as nets turn up, so the old bits are read only when the net already has an
    // entry.
    const BYTE bOld = nNet < m_aResult.GetSize() ? m_aResult[nNet] : 0;
    m_aResult.SetAtGrow(nNet, static_cast<BYTE>(bOld | (1 << (entry.nTypeNo - 1))));
  }
}

// Marks nets where a part's pin is itself a test point and has no hole. Parts of the test-point
// class are left out, but neither the selection nor the side layers matter here, unlike in the
// foot counts.
int CGetInfo::GetNetsWithSmdFootTest(CByteArray** ppNets) {
  m_aResult.RemoveAll();
  for (int i = 0; m_pParts != nullptr && i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (!IsLivePart(pPart) || IsTestPointClass(pPart)) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      IPad* pPin = LivePinPad(pPart, j);
      if (pPin == nullptr || !pPin->GetTestPoint(nullptr) || HasHole(pPin)) continue;
      const int nNet = Net(pPin);
      if (nNet >= 0) m_aResult.SetAtGrow(nNet, 1);
    }
  }
  return HandOut(ppNets);
}

int CGetInfo::GetTestPads(CPtrArray* pPads, int bTop, UINT nKind, UINT nTestPointType, int* pMarkPending) {
  IIctPhysicLayer* pSide = m_pSides[bTop != 0 ? kTop : kBottom];
  if (pSide == nullptr) return 0;
  // These kinds are judged by item data, so the marks must be in place before the pads are walked.
  // TEST_PADS_NO_FOOT uses the stored foot counts instead.
  const bool bMarks = nKind >= TEST_PADS_FOOT && nKind <= TEST_PADS_FREE_HOLE;
  // A caller making several calls for one side can pass the same variable and pay for the marking
  // once. It doesn't record the side, so set it to a non-zero value again before changing sides.
  if (bMarks && (pMarkPending == nullptr || *pMarkPending != 0)) {
    MarkFootPads(pSide);
    if (pMarkPending != nullptr) *pMarkPending = 0;
  }
  int nCount = 0;
  for (int i = 0; i < pSide->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pSide->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      if (pPad == nullptr || pPad->IsDeleted() || !pPad->GetTestPoint(nullptr) || !AcceptsTestPad(pPad, nKind))
        continue;
      if (nTestPointType != kAnyTestPointType && pPad->GetExtInt() != static_cast<int>(nTestPointType)) continue;
      // Pads are appended without emptying the list, and with a null list they are only counted.
      if (pPads != nullptr) pPads->Add(pPad);
      ++nCount;
    }
  }
  return nCount;
}

// Item data 1 on every part pin of the side (TEST POINT parts excepted) and on the pads of the
// other side of their holes; 0 on the side's other pads.
void CGetInfo::MarkFootPads(IPhysicLayer* pSide) {
  // Clears the side first, or item data left from an earlier use would pass for foot marks.
  pSide->SetItemDataAll(0, kPadType);
  CQvRef<ISignFootPad> marker(CreateISignFootPad());
  if (!marker) return;
  marker->Create(m_pRoot, m_pFactory);
  marker->SignFootPads(0, nullptr, 1, 1, 0, 100, FALSE, FALSE);
}

bool CGetInfo::AcceptsTestPad(IPad* pPad, UINT nKind) const {
  switch (nKind) {
    case TEST_PADS_FOOT: return pPad->GetItemData() != 0;
    // Only sign 1 passes, so the pad of a lone plated hole (sign 2) is not accepted here.
    case TEST_PADS_SINGLE_FOOT: return pPad->GetItemData() != 0 && SingleSign(Net(pPad)) == 1;
    case TEST_PADS_FREE_HOLE: return pPad->GetItemData() == 0 && HasHole(pPad);
    // A pad without a valid net also passes, because FootCount gives 0 for -1.
    case TEST_PADS_NO_FOOT: return FootCount(Net(pPad)) == 0;
    default: return true;
  }
}
