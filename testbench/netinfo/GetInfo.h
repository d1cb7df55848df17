// CGetInfo: the net statistics of one board, computed by Create and read by the queries. Every
// per-net array grows to the highest net it has seen; a net beyond an array reads as 0.
#pragma once

#include <common/QvUnknown.h>
#include <testbench/IIctNetInfo.h>

#include <memory>
#include <vector>

// Keeps per-net figures that Create gathers in one go, so most queries only combine stored arrays.
// Some queries still walk the parts, pads or probes of the board through the pointers Create
// stored, so the board has to outlive them. The flag queries share one result array, which the
// next such query overwrites; a caller that needs two results must copy the first.
class IIctPhysicLayer;
class IPad;
class IPartManager;
class IPhysicLayer;

class CGetInfo : public IQvUnknownImpl<IIctNetInfo> {
public:
  void Create(IIctGraphicData* pRoot, ICreateGraphicObj* pFactory, int bSelectedOnly, int bNumberedNames,
              int bSkipSinglePinTP) override;
  // Must be set before Create, since only the foot-name pass consults it. The pointer is stored as
  // it is and has to stay valid for that pass.
  void SetCallBack(IIctNetInfoCallBack* pCallBack) override { m_pCallBack = pCallBack; }
  CStringArray* GetNetFootNames(int nNet) override;
  int GetInccessNets(CByteArray** ppNets, int bCountPlatedSingles) override;
  int GetTestedNets(CByteArray** ppNets) override;
  int GetNeedTestNets(CByteArray** ppNets, int bCountPlatedSingles) override;
  int IsSinglePadNet(int nNet) override;
  int GetPadCountOneNet(int nNet) override;
  int GetPadNetCount(CByteArray** ppNets) override;
  int GetNetsWithNoFoot(CByteArray** ppNets) override;
  int GetNetWithSingleFoot(CByteArray** ppNets, bool bPlain, bool bPlated) override;
  int GetNetsWithOneFoot(CByteArray** ppNets, int bExcludeTested) override;
  int GetNetsWithFoots(CByteArray** ppNets) override;
  int GetNailTypeNetCount(int nMask, CByteArray** ppNets) override;
  int GetNetsWithSmdFootTest(CByteArray** ppNets) override;
  // *pMarkPending says whether the pads must be marked again for the kinds that rely on foot
  // marks. It is set to 0 after marking, and a null pointer marks on each call.
  int GetTestPads(CPtrArray* pPads, int bTop, UINT nKind, UINT nTestPointType, int* pMarkPending) override;

private:
  void ClearStatistics();
  void GetFootPadsPerNet(bool bSelectedOnly, bool bSkipSinglePinTP);
  bool CountsFeet(IPart* pPart, bool bSelectedOnly, bool bSkipSinglePinTP) const;
  void GetPadNumsPerNet(IPhysicLayer* pSide);
  void SignTestedNet(bool bTop);
  void GetFootNamesPerNet(bool bSelectedOnly, bool bNumberedNames);
  void AddFootNames(IPart* pPart, bool bNumberedNames);
  void SignSingleNet();
  void CountNailTypes(IIctPhysicLayer* pSide);
  void MarkFootPads(IPhysicLayer* pSide);
  bool AcceptsTestPad(IPad* pPad, UINT nKind) const;
  int GetNetsWithFootRange(int nLow, int nHigh, CByteArray** ppNets, bool bExcludeTested);
  int HandOut(CByteArray** ppNets);
  int Net(IPad* pPad) const;
  int FootCount(int nNet) const;
  int SingleSign(int nNet) const;
  bool IsTested(int nNet) const;

  IIctGraphicData* m_pRoot = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  IIctPhysicLayer* m_pSides[2] = {nullptr, nullptr};  // Top, Bottom
  IPartManager* m_pParts = nullptr;
  IIctNetInfoCallBack* m_pCallBack = nullptr;
  // Taken once in Create; net numbers at or above it are treated as no net.
  int m_nNetCount = 0;
  // May differ in length from m_padCounts, because each array ends at the highest net its own pass
  // met.
  std::vector<int> m_footCounts;
  std::vector<int> m_padCounts;
  std::vector<int> m_holedCounts;
  std::vector<BYTE> m_tested;
  std::vector<BYTE> m_singleSigns;  // 0 none, 1 one pad without hole, 2 one plated hole
  // Owns the name arrays; a pointer handed out stays good until the next Create or the end of this
  // object.
  std::vector<std::unique_ptr<CStringArray>> m_footNames;
  CByteArray m_aResult;
};
