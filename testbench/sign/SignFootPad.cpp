// CSignFootPad: binding, resets, part-pin signs (SignFootPads), single-pin TEST POINT parts and
// the pairing of through-hole pins with the pads of the other side. The scan of pads under part
// bodies is in SideScan.cpp, the single-pad nets in ThroughHoleSigns.cpp.
#include "sign/SignFootPad.h"

#include "board/BoardAccess.h"
#include "sign/HoleIndex.h"
#include "sign/StepProgress.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>

#include <cstdlib>
#include <new>

namespace {

constexpr long kNearHoleCentre = 200;  // 2 mil

// Value, plus and minus tolerance: a part with none of them (trailing blanks aside) has no values.
bool HasValueTexts(IPart* pPart) {
  CString asTexts[PART_TEXT_COUNT];
  if (!pPart->GetValues(asTexts)) return false;
  for (int i : {PART_TEXT_VALUE, PART_TEXT_TOL_PLUS, PART_TEXT_TOL_MINUS}) {
    if (!asTexts[i].TrimRight().IsEmpty()) return true;
  }
  return false;
}

}  // namespace

ISignFootPad* CreateISignFootPad() {
  return new (std::nothrow) CSignFootPad;
}

void CSignFootPad::Create(IIctGraphicData* pRoot, ICreateGraphicObj* pFactory) {
  m_pSides[kTop] = FindSideLayer(pRoot, LAYER_TYPE_TOP);
  m_pSides[kBottom] = FindSideLayer(pRoot, LAYER_TYPE_BOTTOM);
  m_pParts = pRoot != nullptr ? pRoot->GetPartManager() : nullptr;
  m_nNetCount = pRoot != nullptr ? pRoot->GetNetCount() : 0;
  m_pFactory = pFactory;
  m_pairs.clear();
  m_aNets.RemoveAll();
}

void CSignFootPad::ResetSigns(int nValue) {
  for (IIctPhysicLayer* pSide : m_pSides) {
    if (pSide != nullptr) pSide->SetItemDataAll(nValue, kPadType);
  }
  m_bReset = true;
  m_nResetValue = nValue;
}

void CSignFootPad::SignFootPads(int nMode, IProgressBar* pProgress, int nSignA, int nSignB, int nOrMask, int nSteps,
                                BOOL bOrInto, BOOL bAll) {
  if (m_pParts == nullptr) return;
  CHoleIndex holes[2] = {CHoleIndex(m_pSides[kTop]), CHoleIndex(m_pSides[kBottom])};
  const SIGN_RUN run = {nMode, nSignA, nSignB, nOrMask, bOrInto != FALSE, bAll != FALSE};
  const int nCount = m_pParts->GetPartCount();
  CStepProgress progress(pProgress, nCount, nSteps);
  for (int i = 0; i < nCount; ++i) {
    SignPart(i, m_pParts->GetPart(i), run, holes);
    progress.Step();
  }
}

void CSignFootPad::SignPart(int nPart, IPart* pPart, const SIGN_RUN& run, CHoleIndex* pHoles) {
  if (!IsLivePart(pPart) || IsSkipped(pPart) || !IsOnSideLayer(pPart, m_pSides[kTop], m_pSides[kBottom])) return;
  int nSign = 0;
  if (!PartSign(nPart, pPart, run, &nSign)) return;
  const bool bAddress = run.nMode == 2 || run.nMode == 3;
  const int nPins = pPart->GetPinCount();
  const bool bCarryThrough = run.bAll || nPins > 1 || !IsTestPointClass(pPart);
  for (int j = 0; j < nPins; ++j) {
    IPad* pPin = LivePinPad(pPart, j);
    if (pPin == nullptr) continue;
    if (bAddress && !AddressSign(nPart, j, 0, &nSign)) continue;
    Write(pPin, nSign, run.bOrInto);
    if (!bCarryThrough || !HasHole(pPin)) continue;
    int nOtherSign = nSign;
    if (run.nMode == 3 && !AddressSign(nPart, j, run.nOrMask, &nOtherSign)) continue;
    SignOtherSide(pPin, pPart->GetPinLayer(j), nOtherSign, run.bOrInto, pHoles);
  }
}

// The sign of the part's pins in modes 0 and 1 (modes 2 and 3 sign pin by pin); false when the
// mode skips the part.
bool CSignFootPad::PartSign(int nPart, IPart* pPart, const SIGN_RUN& run, int* pSign) const {
  if (run.nMode == 2 || run.nMode == 3) return true;
  if (IsTestPointClass(pPart)) return false;
  if (run.nMode == 1) {
    *pSign = nPart;
  } else {
    *pSign = run.nSignA != run.nSignB && !HasValueTexts(pPart) ? run.nSignB : run.nSignA;
  }
  return true;
}

// (part << 16) + pin, with the or-mask; false when an index is past the encoding's limit or the
// sign would set bit 31 or equal the reset value, so that it would be read back as another pin
// or as no sign.
bool CSignFootPad::AddressSign(int nPart, int nPin, int nOrMask, int* pSign) const {
  if (nPart < 0 || nPart >= MAX_ADDRESS_INDEX || nPin < 0 || nPin >= MAX_ADDRESS_INDEX) return false;
  const unsigned nSign =
      ((static_cast<unsigned>(nPart) << 16) + static_cast<unsigned>(nPin)) | static_cast<unsigned>(nOrMask);
  if ((nSign & 0x80000000u) != 0) return false;
  if (m_bReset && static_cast<int>(nSign) == m_nResetValue) return false;
  *pSign = static_cast<int>(nSign);
  return true;
}

void CSignFootPad::SignOtherSide(IPad* pPin, IPhysicLayer* pPinLayer, int nSign, bool bOrInto, CHoleIndex* pHoles) {
  const int nOther = OtherSide(pPinLayer);
  if (nOther < 0) return;
  POINT ptHole{};
  pPin->GetHole(&ptHole, nullptr, nullptr);
  for (IPad* pPad : pHoles[nOther].Find(ptHole)) Write(pPad, nSign, bOrInto);
}

// The index of the side opposite the layer; -1 when the layer is no side layer.
int CSignFootPad::OtherSide(IPhysicLayer* pLayer) const {
  if (pLayer == nullptr) return -1;
  if (pLayer == m_pSides[kTop]) return kBottom;
  if (pLayer == m_pSides[kBottom]) return kTop;
  return -1;
}

void CSignFootPad::Write(IPad* pPad, int nSign, bool bOrInto) {
  pPad->SetItemData(bOrInto ? pPad->GetItemData() | nSign : nSign);
}

void CSignFootPad::SignSinglePinParts(int nSign, BOOL bOtherSide) {
  if (m_pParts == nullptr) return;
  CHoleIndex holes[2] = {CHoleIndex(m_pSides[kTop]), CHoleIndex(m_pSides[kBottom])};
  for (int i = 0; i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (!IsLivePart(pPart) || !IsTestPointClass(pPart) || pPart->GetPinCount() != 1) continue;
    IPad* pPin = LivePinPad(pPart, 0);
    if (pPin == nullptr) continue;
    Write(pPin, nSign, true);
    if (bOtherSide && HasHole(pPin)) SignOtherSide(pPin, pPart->GetPinLayer(0), nSign, true, holes);
  }
}

void CSignFootPad::AssignFootPads(IProgressBar* pProgress, int nSteps) {
  m_pairs.clear();
  if (m_pParts == nullptr) return;
  CHoleIndex holes[2] = {CHoleIndex(m_pSides[kTop]), CHoleIndex(m_pSides[kBottom])};
  const int nCount = m_pParts->GetPartCount();
  CStepProgress progress(pProgress, nCount, nSteps);
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (IsLivePart(pPart) && IsOnSideLayer(pPart, m_pSides[kTop], m_pSides[kBottom])) AssignPart(pPart, holes);
    progress.Step();
  }
}

// Each pin's item data: the 1-based index of its pair, 0 without one (and on a skipped part).
void CSignFootPad::AssignPart(IPart* pPart, CHoleIndex* pHoles) {
  const bool bSkipped = IsSkipped(pPart);
  for (int j = 0; j < pPart->GetPinCount(); ++j) {
    IPad* pPin = LivePinPad(pPart, j);
    if (pPin == nullptr) continue;
    if (bSkipped) {
      pPin->SetItemData(0);
      continue;
    }
    POINT ptHole{};
    int nWidth = 0;
    const int nOther = OtherSide(pPart->GetPinLayer(j));
    IPad* pPad = nullptr;
    if (pPin->GetHole(&ptHole, &nWidth, nullptr) && nOther >= 0) pPad = ChooseOtherPad(pHoles[nOther], ptHole, nWidth);
    if (pPad == nullptr) {
      pPin->SetItemData(0);
      continue;
    }
    m_pairs.push_back({pPin, pPad});
    pPin->SetItemData(static_cast<int>(m_pairs.size()));
  }
}

// One pad at the hole centre is taken; among several, those with the same hole width (all when
// none has it), and of these the first whose centre lies within 2 mil of the hole centre, else
// the last.
IPad* CSignFootPad::ChooseOtherPad(CHoleIndex& holes, POINT ptHole, int nWidth) {
  const std::vector<IPad*>& aPads = holes.Find(ptHole);
  if (aPads.size() <= 1) return aPads.empty() ? nullptr : aPads.front();
  std::vector<IPad*> aSameWidth;
  for (IPad* pPad : aPads) {
    int nPadWidth = 0;
    pPad->GetHole(nullptr, &nPadWidth, nullptr);
    if (nPadWidth == nWidth) aSameWidth.push_back(pPad);
  }
  const std::vector<IPad*>& aChoice = aSameWidth.empty() ? aPads : aSameWidth;
  for (IPad* pPad : aChoice) {
    POINT pt{};
    pPad->GetCenter(&pt);
    if (std::llabs(static_cast<long long>(pt.x) - ptHole.x) < kNearHoleCentre &&
        std::llabs(static_cast<long long>(pt.y) - ptHole.y) < kNearHoleCentre)
      return pPad;
  }
  return aChoice.back();
}

const FOOT_PAD_PAIR* CSignFootPad::GetFootPadPair(int nIndex) {
  if (nIndex < 1 || nIndex > GetFootPadPairCount()) return nullptr;
  return &m_pairs[static_cast<size_t>(nIndex) - 1];
}
