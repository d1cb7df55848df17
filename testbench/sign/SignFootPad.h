// CSignFootPad: the foot-pad marker over the board's two side layers.
#pragma once

#include <common/QvUnknown.h>
#include <testbench/ISignFootPad.h>

#include <vector>

// Marks pads by writing integers into their item data; the marking methods share that one slot per
// pad, so the order of calls decides what a reader finds there. Create comes first, because the
// walks over the parts return at once without a part manager. ResetSigns fills the slots and
// remembers its value, which address signs then avoid. AssignFootPads overwrites the slot with a
// 1-based pair index for GetFootPadPair to resolve.
class CHoleIndex;
class IIctPhysicLayer;
class IPart;
class IPartManager;
class IPhysicLayer;

class CSignFootPad : public IQvUnknownImpl<ISignFootPad> {
public:
  void Create(IIctGraphicData* pRoot, ICreateGraphicObj* pFactory) override;
  void ResetSigns(int nValue) override;
  void SignFootPads(int nMode, IProgressBar* pProgress, int nSignA, int nSignB, int nOrMask, int nSteps, BOOL bOrInto,
                    BOOL bAll) override;
  void SignFootPadsBySide(int nSignA, IProgressBar* pProgress, int nSteps, IPartFootAppoint* pAppoint, int nSignB,
                          CStringArray* pListed, BOOL bHoledPins) override;
  void SignSinglePinParts(int nSign, BOOL bOtherSide) override;
  void AssignFootPads(IProgressBar* pProgress, int nSteps) override;
  void SignThroughHolePads(BOOL bSmdSingles, BOOL bPlatedSingles, int nSmdSign, int nPlatedSign, CByteArray** ppNets,
                           BOOL bBothSides) override;
  int GetFootPadPairCount() override { return static_cast<int>(m_pairs.size()); }
  const FOOT_PAD_PAIR* GetFootPadPair(int nIndex) override;
  void SetSkippedParts(const std::unordered_set<IPart*>* pParts) override { m_pSkipped = pParts; }

private:
  // The arguments of one SignFootPads run.
  struct SIGN_RUN {
    // 1 signs with the part index, 2 and 3 with a part and pin address, anything else with sign A
    // or B.
    int nMode;
    int nSignA;
    int nSignB;
    // Used in mode 3 only, for the pad on the other side: part 3, pin 2 gives 196610 before the
    // mask.
    int nOrMask;
    bool bOrInto;
    bool bAll;
  };

  void SignPart(int nPart, IPart* pPart, const SIGN_RUN& run, CHoleIndex* pHoles);
  bool PartSign(int nPart, IPart* pPart, const SIGN_RUN& run, int* pSign) const;
  bool AddressSign(int nPart, int nPin, int nOrMask, int* pSign) const;
  void SignOtherSide(IPad* pPin, IPhysicLayer* pPinLayer, int nSign, bool bOrInto, CHoleIndex* pHoles);
  int OtherSide(IPhysicLayer* pLayer) const;
  void AssignPart(IPart* pPart, CHoleIndex* pHoles);
  static IPad* ChooseOtherPad(CHoleIndex& holes, POINT ptHole, int nWidth);
  static void Write(IPad* pPad, int nSign, bool bOrInto);
  bool IsSkipped(IPart* pPart) const { return m_pSkipped != nullptr && m_pSkipped->count(pPart) != 0; }

  IIctPhysicLayer* m_pSides[2] = {nullptr, nullptr};  // Top, Bottom
  IPartManager* m_pParts = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  int m_nNetCount = 0;
  bool m_bReset = false;
  int m_nResetValue = 0;
  // Handed out by address from SignThroughHolePads; the next such call or Create empties it.
  CByteArray m_aNets;
  std::vector<FOOT_PAD_PAIR> m_pairs;
  // Borrowed from the caller, so the set must outlive its use here.
  const std::unordered_set<IPart*>* m_pSkipped = nullptr;
};
