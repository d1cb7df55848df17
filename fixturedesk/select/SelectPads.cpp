// "Initialize PAD": the pad signs, forced pins, the nets that need test points, the side pads that
// may become candidates with the reasons of those that may not, and the rule matching that makes
// one TP_CAND per allowed pad of every net.
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctSetting.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/SelectTestPt.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/QuickSearchPos.h>
#include <testbench/IIctNetInfo.h>
#include <testbench/ISignFootPad.h>
#include <testbench/ITestbenchTool.h>

#include <algorithm>
#include <vector>

#include "res/FixturedeskResource.h"

namespace {

// Part classes whose pins in a single-pin net are no test point of the part.
constexpr int PART_CLASS_MASK = 11;
constexpr int PART_CLASS_MECHANICAL = 21;

// The part number sits in the SIGN_PART_MASK bits of a pad's item data, and all of these bits set
// stands for no part. NewCandidate turns that same value into part -1.
bool IsPin(int nData) {
  return (nData & CFunction_SelectTestPt::SIGN_PART_MASK) != CFunction_SelectTestPt::SIGN_PART_MASK;
}

bool HasBits(int nData, int nBits) {
  return (nData & nBits) != 0;
}

bool HasHole(IPad* pPad) {
  return pPad->GetHole(nullptr, nullptr, nullptr) != FALSE;
}

// An index outside the table reads as not flagged. An empty table therefore flags nothing, which
// lets options that are switched off leave their tables empty.
bool Flagged(const CByteArray& flags, int i) {
  return i >= 0 && i < flags.GetSize() && flags[i] != 0;
}

}  // namespace

/// The drilled pads of one side with their hole centres and an index over them.
class CHoleCentres {
public:
  // m_pads and m_centres grow together, so an index found in the centres also names the pad.
  // Undrilled pads enter neither array. The search index is made after the loop, once the centres
  // are complete, and not at all for a side without drilled pads.
  void Build(IPhysicLayer* pLayer) {
    if (pLayer == nullptr) return;
    CPtrArray all;
    CPhysicLayerEditor::GetAllPads(pLayer, all);
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
      auto* pPad = static_cast<IPad*>(all[i]);
      POINT pt{};
      if (!pPad->GetHole(&pt, nullptr, nullptr)) continue;
      m_pads.Add(pPad);
      m_centres.Add(pt);
    }
    if (!m_centres.IsEmpty()) m_index.Create(&m_centres);
  }
  void MarkAt(POINT pt, int nSign) {
    // Without an index there are no drilled pads on this side, or Build got no layer, and nothing
    // can be marked.
    if (!m_index.IsCreated()) return;
    CDWordArray found;
    m_index.SearchPos(pt, found);
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
      auto* pPad = static_cast<IPad*>(m_pads[static_cast<INT_PTR>(found[i])]);
      // The sign is OR-ed in so that the part number and the other signs in the item data stay as
      // they are.
      pPad->SetItemData(pPad->GetItemData() | nSign);
    }
  }

private:
  CPtrArray m_pads;
  CArray<POINT, POINT> m_centres;
  CQuickSearchPos m_index;
};

// Works in a fixed order: the pad signs, the forced pins, the nets to skip, the pads of both
// sides, then one TP_NET per net. MatchRules and its helpers read the signs from the item data, so
// they must be in place before any candidate is made. The new nets go into the caller's two
// arrays, and nothing here deletes them.
void CFunction_SelectTestPt::InitializePads(CPtrArray& working, CPtrArray& setAside, BOOL bSelectSecondTime) {
  m_pProgress->SetPos(0);
  const int nNets = std::max(NetCount(), 0);
  CByteArray ncNets;
  CByteArray forcedNets;
  forcedNets.SetSize(nNets);
  if (const CQvRef<ISignFootPad> marker(CreateISignFootPad()); marker) {
    marker->Create(m_pGraphicData, m_pCreateObj);
    // The reset value is the no-part pattern that IsPin tests for. It comes before the signing
    // calls, so that a pad that none of them reaches does not count as a pin.
    marker->ResetSigns(SIGN_PART_MASK);
    marker->SignFootPads(1, m_pProgress, 0, 0, 0, 10, FALSE, FALSE);
    IIctSetting* pSetting = m_pGraphicData->GetIctSetting();
    marker->SignSinglePinParts(SIGN_TP_ATTRIBUTE, pSetting != nullptr && pSetting->GetTPviaBothSide());
    if (m_pRules->m_nAllTPAttr) marker->SignSinglePinParts(SIGN_ALL_TP_PIN, FALSE);
    marker->SignFootPadsBySide(SIGN_COVERED, m_pProgress, 20, nullptr, 0x8000000, nullptr, TRUE);
    CByteArray* pSingles = nullptr;
    marker->SignThroughHolePads(TRUE, TRUE, SIGN_SINGLE_PIN_NET, SIGN_SINGLE_PIN_NET, &pSingles, FALSE);
    // The flags are copied because the pointer came from the marker, which goes out of scope at
    // the end of this block, while they are used below.
    if (pSingles != nullptr) ncNets.Copy(*pSingles);
  }
  // Has to run before the skip flags are computed, because a forced pin exempts its net from the
  // single-pin rule there.
  MarkForcedPins(SIGN_FORCED, forcedNets);

  CByteArray skip;
  skip.SetSize(nNets);
  // With m_nNcPin off, a net flagged by the marker is skipped unless a forced pin lies on it: flag
  // 1 and forced 0 give skip 1, flag 1 and forced 1 give skip 0. FindNetsWithoutPart then only
  // adds skips and clears none.
  if (!m_pRules->m_nNcPin)
    for (int n = 0; n < nNets; ++n) skip[n] = static_cast<BYTE>(Flagged(ncNets, n) && !forcedNets[n]);
  FindNetsWithoutPart(skip);

  // The side pads, once per side, grouped by net in side-pad order.
  std::vector<CPtrArray> netPads[2];
  // Grouping the pads first means that each layer is walked once rather than once per net. Pads
  // whose net number is out of range are dropped here and keep the untest reason that
  // CollectLayerPads gave them.
  for (int s = 0; s < 2; ++s) {
    CPtrArray sidePads;
    CollectLayerPads(s == 0 ? m_pTopLayer : m_pBotLayer, s == 0, sidePads);
    netPads[s] = std::vector<CPtrArray>(static_cast<size_t>(nNets));
    for (INT_PTR i = 0; i < sidePads.GetSize(); ++i) {
      const int nNet = static_cast<IPad*>(sidePads[i])->GetNet();
      if (IsNetInRange(nNet)) netPads[s][static_cast<size_t>(nNet)].Add(sidePads[i]);
    }
  }

  int nCounter = 0;
  for (int n = 0; n < nNets; ++n) {
    const BOOL bNeeded = !skip[n];
    // In a second run a skipped net is still visited, so that its existing test points are carried
    // over. With bNeeded FALSE, MakeSideCandidates accepts no other pads.
    if (!bNeeded && !bSelectSecondTime) continue;
    auto* pNet = new TP_NET;
    pNet->nNet = n;
    MakeSideCandidates(netPads[0][static_cast<size_t>(n)], TRUE, pNet->aCands, bNeeded);
    MakeSideCandidates(netPads[1][static_cast<size_t>(n)], FALSE, pNet->aCands, bNeeded);
    pNet->nWanted = GetNetWanted(n);
    // A net with four-wire pins needs one more test point than usual, so a wanted count of 1
    // becomes 2. The pin names are copied, which leaves the net independent of the lists in
    // m_apFourWirePins.
    if (n < m_apFourWirePins.GetSize() && m_apFourWirePins[n] != nullptr) {
      pNet->asFourWirePins.Copy(*static_cast<CStringArray*>(m_apFourWirePins[n]));
      ++pNet->nWanted;
    }
    // Keeps the bar to about 70 steps at most. With 700 nets the limit is 10, so every 11th
    // handled net makes a step; below 70 nets the limit is 0 and each handled net does.
    if (++nCounter > nNets / 70) {
      nCounter = 0;
      m_pProgress->StepIt();
    }
    // A net without any candidate has nothing to choose from, so it is marked at once and put
    // aside instead of joining the working list.
    if (pNet->aCands.IsEmpty()) MarkNetTestPoints(pNet);
    (pNet->aCands.IsEmpty() ? setAside : working).Add(pNet);
  }
}

// Walks the three name lists of the rules, whose number k tells MarkForcedPin which side of a
// drilled pin to mark. A name that cannot be resolved, or that has a failing pin, is reported
// once, and the remaining names are still handled.
void CFunction_SelectTestPt::MarkForcedPins(int nSign, CByteArray& forcedNets) {
  if (!m_pRules->m_nForceSelect || m_pPartManager == nullptr) return;
  CHoleCentres sides[2];
  sides[0].Build(m_pTopLayer);
  sides[1].Build(m_pBotLayer);
  for (int k = 0; k < 3; ++k) {
    const CStringArray& names = m_pRules->m_asForceNames[k];
    for (INT_PTR n = 0; n < names.GetSize(); ++n) {
      int nPart = -1;
      CByteArray pinFlags;
      IPart* pPart = nullptr;
      if (ITestbenchTool::AnalyzePartName(names[n], m_pPartManager, nPart, pinFlags)) pPart = PartAt(nPart);
      if (pPart == nullptr) {
        ForceFailed(names[n]);
        continue;
      }
      bool bFailed = false;
      for (int i = 0; i < pPart->GetPinCount(); ++i) {
        int nValue = 0;
        pPart->GetPin(i, &nValue);
        // The flags are indexed by the value that GetPin returns, not by the loop position i. An
        // empty table means that the name asked for no particular pins, so all of them are taken.
        if (!pinFlags.IsEmpty() && !Flagged(pinFlags, nValue)) continue;
        if (!MarkForcedPin(k, pPart, i, nSign, forcedNets, sides)) bFailed = true;
      }
      if (bFailed) ForceFailed(names[n]);
    }
  }
}

void CFunction_SelectTestPt::ForceFailed(const CString& sName) {
  m_pOutput->OutputText(FixturedeskString(IDS_FORCE_FAILED) + " -- " + sName, nullptr, nullptr);
}

// List 0 marks the pads on the side opposite the pin, list 1 the pin itself, and list 2 both. This
// choice exists only for drilled pins; an undrilled pin is marked directly whichever list names
// it. Returns false when there is no usable pin.
bool CFunction_SelectTestPt::MarkForcedPin(int nList, IPart* pPart, int nPin, int nSign, CByteArray& forcedNets,
                                           CHoleCentres sides[2]) {
  auto* pPin = dynamic_cast<IPad*>(pPart->GetPin(nPin, nullptr));
  if (pPin == nullptr || pPin->IsDeleted()) return false;
  if (IsNetInRange(pPin->GetNet())) forcedNets[pPin->GetNet()] = 1;
  POINT centre{};
  if (!pPin->GetHole(&centre, nullptr, nullptr)) {
    pPin->SetItemData(pPin->GetItemData() | nSign);
    return true;
  }
  if (nList != 0) pPin->SetItemData(pPin->GetItemData() | nSign);
  if (nList != 1) {
    const bool bPinOnTop = m_pTopLayer != nullptr && pPart->GetPinLayer(nPin) == m_pTopLayer;
    // The opposite side is searched: a pin on top looks in sides[1], the bottom pads, and any
    // other pin in sides[0]. The pads are matched by hole centre, since the pin itself only leads
    // to the pad on its own side.
    sides[bPinOnTop ? 1 : 0].MarkAt(centre, nSign);
  }
  return true;
}

// Adds skips for nets that have no part foot. On a board with parts, m_nUnconnectedNets off skips
// all of them, and on skips only those with exactly one pad. On a board without parts, one-pad
// nets are skipped unless m_nNcPin is on, and then none are. A footless net with three pads is
// thus skipped only in the first case.
void CFunction_SelectTestPt::FindNetsWithoutPart(CByteArray& skip) {
  const CQvRef<IIctNetInfo> info(CreateIIctNetInfo());
  if (!info) return;
  info->Create(m_pGraphicData, m_pCreateObj, 0, 1, 0);
  CByteArray* pNoFoot = nullptr;
  info->GetNetsWithNoFoot(&pNoFoot);
  if (pNoFoot == nullptr) return;
  CByteArray noFoot;
  noFoot.Copy(*pNoFoot);
  bool bAnyPart = false;
  const int nParts = m_pPartManager != nullptr ? m_pPartManager->GetPartCount() : 0;
  for (int i = 0; i < nParts && !bAnyPart; ++i) {
    IPart* pPart = m_pPartManager->GetPart(i);
    bAnyPart = pPart != nullptr && !pPart->IsDeleted();
  }
  const bool bSingleOnly = bAnyPart ? m_pRules->m_nUnconnectedNets != 0 : true;
  const bool bKeepAll = bAnyPart ? false : m_pRules->m_nNcPin != 0;
  // The two tables may differ in length, so only the nets that both cover are compared.
  const INT_PTR nCount = std::min(noFoot.GetSize(), skip.GetSize());
  for (INT_PTR n = 0; n < nCount; ++n) {
    if (!noFoot[n]) continue;
    if (!bSingleOnly || (!bKeepAll && info->GetPadCountOneNet(static_cast<int>(n)) == 1)) skip[n] = 1;
  }
}

// Each pad starts with untest reason 1 and gets a more precise one if a check turns it away. Pads
// in out go on to MakeSideCandidates, which sets the reason again for those whose net is handled.
void CFunction_SelectTestPt::CollectLayerPads(IPhysicLayer* pLayer, BOOL bTop, CPtrArray& out) {
  if (pLayer == nullptr) return;
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  const BOOL bMaskRule = m_pRules->m_nSolderMask;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      pPad->SetUntestReason(1, 0);
      if (pPad->IsDeleted()) continue;
      // Existing test points bypass the mask, D-code and hole checks, so that a change of these
      // rules does not drop a point that is already set.
      if (pPad->GetTestPoint(nullptr)) {
        out.Add(pPad);
        continue;
      }
      const int nData = pPad->GetItemData();
      if (bMaskRule) {
        bool bRefused = !pPad->IsMask();
        RECT rc{};
        // Only pads without a part pin have to meet the via limit, and in both directions: with a
        // limit of 100, an access area of 120 by 90 is refused. The differences are taken in 64
        // bits so that extreme coordinates cannot overflow.
        if (!bRefused && !IsPin(nData) && m_pRules->m_nViaMask) {
          const int nMin = m_pRules->m_nViaMaskLimit;
          bRefused = !pPad->GetAccessRect(&rc) || static_cast<long long>(rc.right) - rc.left < nMin ||
                     static_cast<long long>(rc.bottom) - rc.top < nMin;
        }
        if (bRefused) {
          pPad->SetUntestReason(HasBits(nData, SIGN_COVERED) ? 8 : 2, 0);
          continue;
        }
      }
      if (IsExcludedDCode(pPad->GetDCode(), bTop)) {
        pPad->SetUntestReason(IsSmdFootPad(pPad) ? 5 : 6, 0);
        continue;
      }
      int cx = 0, cy = 0;
      if (pPad->GetHole(nullptr, &cx, &cy)) {
        RECT rc{};
        pPad->GetRectByDCode(&rc, pTable);
        // A pad narrower or lower than its hole leaves no copper to touch, for example 50 wide
        // around a hole of 60. It is left out and keeps reason 1.
        if (static_cast<long long>(rc.right) - rc.left < cx || static_cast<long long>(rc.bottom) - rc.top < cy)
          continue;
      }
      out.Add(pPad);
    }
  }
}

TP_CAND* CFunction_SelectTestPt::NewCandidate(IPad* pPad, BOOL bTop) const {
  auto* pCand = new TP_CAND;
  pCand->pPad = pPad;
  pCand->bTop = static_cast<BYTE>(bTop != FALSE);
  const int nPart = pPad->GetItemData() & SIGN_PART_MASK;
  pCand->nPart = nPart == SIGN_PART_MASK ? -1 : nPart;
  return pCand;
}

// Turns one net's pads on one side into candidates. A pad that is already a test point normally
// stays as a selected, forced candidate of level 20. Every other pad must get a level from
// MatchRules, or it receives an untest reason and no candidate.
void CFunction_SelectTestPt::MakeSideCandidates(const CPtrArray& netPads, BOOL bTop, CPtrArray& cands, BOOL bNeeded) {
  for (INT_PTR i = 0; i < netPads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(netPads[i]);
    pPad->SetUntestReason(0, 0);
    TP_MATCH match;
    int nLevel = -1;
    bool bFromRules = false;
    if (pPad->GetTestPoint(nullptr)) {
      // A test point whose GetExtInt is 3 is matched anew on a needed net. It becomes an ordinary
      // rule candidate only if it is still forced with kind 2; otherwise it is kept like the
      // others.
      if (pPad->GetExtInt() == 3 && bNeeded) {
        nLevel = MatchRules(pPad, bTop, &match);
        bFromRules = nLevel != -1 && match.bForced && match.nForceKind == 2;
      }
      if (!bFromRules) {
        TP_CAND* pCand = NewCandidate(pPad, bTop);
        pCand->bSelected = pCand->bForced = 1;
        pCand->nLevel = 20;
        pCand->bWasTestPoint = 1;
        cands.Add(pCand);
        continue;
      }
    } else {
      if (!bNeeded) continue;
      nLevel = MatchRules(pPad, bTop, &match);
      if (nLevel == -1) {
        const int nData = pPad->GetItemData();
        pPad->SetUntestReason(IsSmdFootPad(pPad) ? 5 : (HasBits(nData, SIGN_COVERED) ? 3 : 6), 0);
        continue;
      }
    }
    TP_CAND* pCand = NewCandidate(pPad, bTop);
    pCand->bSelected = pCand->bForced = match.bForced;
    pCand->nForceKind = match.nForceKind;
    pCand->nLevel = nLevel;
    pCand->bBackup = match.bBackup;
    pCand->bNotFirst = match.bNotFirst;
    pCand->nNailTypes = match.nNailTypes;
    cands.Add(pCand);
  }
}

// Side 0 stands for top, 1 for bottom and 2 for both; any other value fits neither side.
bool CFunction_SelectTestPt::FitsSide(const SELECT_TP_RULE* pRule, BOOL bTop) const {
  return pRule->nSide == 2 || (pRule->nSide == 0 && bTop) || (pRule->nSide == 1 && !bTop);
}

// Returns the level of the pad, or -1 if it may not be a candidate. A fitting rule numbered -1
// wins over everything, even over a forced pin, which is why those rules are tried in a pass of
// their own. After that the first fitting rule numbered 1 or more decides, so the order made by
// SortRulesByLevel matters.
int CFunction_SelectTestPt::MatchRules(IPad* pPad, BOOL bTop, TP_MATCH* pMatch) {
  *pMatch = TP_MATCH();
  const INT_PTR nRules = m_pRules->m_aRules.GetSize();
  for (INT_PTR r = 0; r < nRules; ++r) {
    const SELECT_TP_RULE* pRule = m_pRules->m_aRules[r];
    if (pRule->nNumber == -1 && FitsSide(pRule, bTop) && RuleMatchesPad(pPad, bTop, pRule)) return -1;
  }
  int nResult = -1;
  // A covered pad gets no level from the rules and can pass only by force.
  if (!HasBits(pPad->GetItemData(), SIGN_COVERED)) {
    for (INT_PTR r = 0; r < nRules; ++r) {
      const SELECT_TP_RULE* pRule = m_pRules->m_aRules[r];
      if (pRule->nNumber < 1 || !FitsSide(pRule, bTop) || !RuleMatchesPad(pPad, bTop, pRule)) continue;
      nResult = pRule->nNumber;
      FindBackupRule(static_cast<int>(r), pPad, bTop, pMatch);
      pMatch->nNailTypes = FindNailTypeRule(static_cast<int>(r), pPad, bTop);
      break;
    }
  }
  int nKind = 0;
  if (GetForceKind(pPad, &nKind)) {
    pMatch->bForced = 1;
    pMatch->nForceKind = nKind;
    // A forced pad that no rule accepted still needs a level to become a candidate: a covered pad
    // with SIGN_FORCED goes from -1 to 1. A level found by a rule is kept.
    if (nResult == -1) nResult = 1;
  }
  return nResult;
}

// The matched rule speaks first; if it is no backup rule, the first later one that also fits the
// pad does. The search ignores rule numbers, so a rule numbered 0 gives no level but can still
// mark the pad as backup.
void CFunction_SelectTestPt::FindBackupRule(int nMatched, IPad* pPad, BOOL bTop, TP_MATCH* pMatch) {
  const SELECT_TP_RULE* pMatchedRule = m_pRules->m_aRules[nMatched];
  if (pMatchedRule->nBackup) {
    pMatch->bBackup = 1;
    pMatch->bNotFirst = static_cast<BYTE>(pMatchedRule->nBackupOnly != 0);
    return;
  }
  for (INT_PTR r = nMatched + 1; r < m_pRules->m_aRules.GetSize(); ++r) {
    const SELECT_TP_RULE* pRule = m_pRules->m_aRules[r];
    if (!pRule->nBackup || !FitsSide(pRule, bTop) || !RuleMatchesPad(pPad, bTop, pRule)) continue;
    pMatch->bBackup = 1;
    pMatch->bNotFirst = static_cast<BYTE>(pRule->nBackupOnly != 0);
    return;
  }
}

// Takes the probe sizes from the matched rule, or else from the first later rule that names some
// and fits the pad. The result is 0 if no such rule exists.
int CFunction_SelectTestPt::FindNailTypeRule(int nMatched, IPad* pPad, BOOL bTop) {
  if (m_pRules->m_aRules[nMatched]->nProbeSizes != 0) return m_pRules->m_aRules[nMatched]->nProbeSizes;
  for (INT_PTR r = nMatched + 1; r < m_pRules->m_aRules.GetSize(); ++r) {
    const SELECT_TP_RULE* pRule = m_pRules->m_aRules[r];
    if (pRule->nProbeSizes != 0 && FitsSide(pRule, bTop) && RuleMatchesPad(pPad, bTop, pRule))
      return pRule->nProbeSizes;
  }
  return 0;
}

// SIGN_FORCED is tested first and holds even for covered pads, with kind 2. The attribute option
// gives the weaker kind 1 and does not apply to covered pads.
bool CFunction_SelectTestPt::GetForceKind(IPad* pPad, int* pKind) const {
  const int nData = pPad->GetItemData();
  if (HasBits(nData, SIGN_FORCED)) {
    *pKind = 2;
    return true;
  }
  if (m_pRules->m_nAllTPAttr && !HasBits(nData, SIGN_COVERED) && HasBits(nData, SIGN_ALL_TP_PIN)) {
    *pKind = 1;
    return true;
  }
  return false;
}

BOOL CFunction_SelectTestPt::RuleMatchesPad(IPad* pPad, BOOL bTop, const SELECT_TP_RULE* pRule) {
  const int nData = pPad->GetItemData();
  if (pRule->nTPFlag && !HasBits(nData, SIGN_TP_ATTRIBUTE)) return FALSE;
  int cx = 0, cy = 0;
  const bool bHole = pPad->GetHole(nullptr, &cx, &cy) != FALSE;
  if ((pRule->nDrill == 0 && bHole) || (pRule->nDrill == 1 && !bHole)) return FALSE;
  // A range counts only if its minimum is below its maximum, so equal values such as 0 and 0
  // switch it off. The smaller dimension is compared: a slot of 20 by 60 counts as 20.
  if (bHole && pRule->nHoleMin < pRule->nHoleMax) {
    const int nHole = std::min(cx, cy);
    if (nHole < pRule->nHoleMin || nHole > pRule->nHoleMax) return FALSE;
  }
  IPhysicLayer* pLayer = bTop ? m_pTopLayer : m_pBotLayer;
  IDCodeManager* pTable = pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr;
  LONG nWidth = 0, nHeight = 0;
  if (pTable == nullptr ||
      !pTable->GetDCodeInfo(pPad->GetDCode(), &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr))
    return FALSE;
  if (pRule->nPadMin < pRule->nPadMax) {
    const LONG nSize = std::min(nWidth, nHeight);
    if (nSize < pRule->nPadMin || nSize > pRule->nPadMax) return FALSE;
  }
  if (!pRule->nOnPartPin && IsPin(nData)) return FALSE;
  if (pRule->nOnPartPin && !PinPadPassesPartTest(pPad, pRule)) return FALSE;
  if (pRule->nShape == 2) return TRUE;
  const BOOL bRound = IsRoundDCode(pPad->GetDCode(), bTop);
  return pRule->nShape == 0 ? bRound : !bRound;
}

// A pin pad passes through its own part, or else through its net if the rule allows that and
// BuildRuleNetFlags flagged the net. Pins of the two listed classes in a single-pin net are
// refused outright, without the net fallback. A pad without a pin can pass only through the net.
bool CFunction_SelectTestPt::PinPadPassesPartTest(IPad* pPad, const SELECT_TP_RULE* pRule) {
  const int nData = pPad->GetItemData();
  if (IsPin(nData)) {
    const int nPart = nData & SIGN_PART_MASK;
    IPart* pPart = PartAt(nPart);
    if (pPart == nullptr) return false;
    const int nClass = pPart->GetPartClass();
    if (HasBits(nData, SIGN_SINGLE_PIN_NET) && (nClass == PART_CLASS_MASK || nClass == PART_CLASS_MECHANICAL))
      return false;
    if (RuleMatchesPart(pPart, nPart, pRule)) return true;
  }
  return pRule->nNetOnPartPin && Flagged(pRule->abyWork, pPad->GetNet());
}

BOOL CFunction_SelectTestPt::RuleMatchesPart(IPart* pPart, int nPart, const SELECT_TP_RULE* pRule) {
  switch (pRule->nCompFilter) {
    case 0: return TRUE;
    case 1: return pPart->GetPartClass() == pRule->nClass;
    case 2: {
      CString sName;
      pPart->GetName(&sName);
      return sName == pRule->sCompName;
    }
    // The package names are indexed by part number, so BuildPartPackages must have run before this
    // case is used.
    case 3: return nPart >= 0 && nPart < m_asPartPackage.GetSize() && m_asPartPackage[nPart] == pRule->sCompDesc;
    default: return FALSE;
  }
}

BOOL CFunction_SelectTestPt::IsExcludedDCode(int nDCode, BOOL bTop) const {
  // Gerber apertures start at D10, so lower numbers are not excluded whatever the table says.
  return nDCode > 9 && Flagged(bTop ? m_abTopNoDCode : m_abBotNoDCode, nDCode);
}

BOOL CFunction_SelectTestPt::IsRoundDCode(int nDCode, BOOL bTop) const {
  return Flagged(bTop ? m_abTopRoundDCode : m_abBotRoundDCode, nDCode);
}

// Means an undrilled pad on a part pin without the test point attribute. Callers use it to choose
// reason 5 over the more general ones.
BOOL CFunction_SelectTestPt::IsSmdFootPad(IPad* pPad) {
  const int nData = pPad->GetItemData();
  return !HasHole(pPad) && IsPin(nData) && !HasBits(nData, SIGN_TP_ATTRIBUTE);
}
