// CProbeList: the test-point probes and the fixture probes of one graphic layer (IProbeList).
#pragma once

#include <boardkeep/IProbeList.h>
#include <common/QvUnknown.h>

#include <vector>

// Keeps probes in two separate vectors of raw pointers and shows them both apart and as one total.
// GetProbe and GetProbe2 each index one vector, while GetCount adds the two sizes and HasProbes
// rests on that sum. StoreList and LoadList take one vector by reference, so the same code can
// serve either.
class CProbeList : public IQvUnknownImpl<IProbeList> {
public:
  static constexpr UINT kVersion = 0;

  CProbeList() = default;
  // During destruction the call binds to this class's own RemoveAll, although the method is
  // virtual.
  ~CProbeList() override { RemoveAll(); }

  // Three entries in m_probes and two in m_fixture give 5.
  int GetCount() override { return static_cast<int>(m_probes.size() + m_fixture.size()); }
  IProbe* GetAt(int i) override;
  int GetProbeCount() override { return static_cast<int>(m_probes.size()); }
  // There is no range check: i must lie between 0 and GetProbeCount() - 1, as a negative i becomes
  // a huge size_t.
  IProbe* GetProbe(int i) override { return m_probes[static_cast<size_t>(i)]; }
  int GetProbe2Count() override { return static_cast<int>(m_fixture.size()); }
  IProbe* GetProbe2(int i) override { return m_fixture[static_cast<size_t>(i)]; }
  BOOL HasProbes() override { return GetCount() > 0; }
  void RemoveAll() override;
  BOOL CalcRect(RECT* pRect, IProbeDB* pDatabase, BOOL bInUnit) override;
  BOOL SyncTestPointProbes(IPhysicLayer* pLayer, BOOL bAsk) override;
  BOOL CheckSpacing(int nKind, int nTypeIndex, const POINT* pPos, BOOL bWithFixture) override;
  void AddProbe(IProbe* pProbe) override;
  IProbe* CreateProbe(int nKind, int nTypeIndex, const POINT& pos) override;
  void RemoveKind(int nKind) override;
  void CopyFrom(IProbeList* pSource) override;
  BOOL Serialize(CArchive& ar, IPhysicLayer* pLayer) override;
  BOOL IsTooClose(const PROBE_TYPE_ENTRY* pType, const POINT* pPos, IProbe* pSelf, IProbe* pOther) override;
  int FindProbe(IProbe* pProbe) override;

private:
  static BOOL StoreList(CArchive& ar, IPhysicLayer* pLayer, std::vector<IProbe*>& probes);
  /// Reads one of the two lists, each probe a record named lpszRecord with its index.
  static BOOL LoadList(CArchive& ar, IPhysicLayer* pLayer, UINT nVersion, std::vector<IProbe*>& probes,
                       LPCTSTR lpszRecord);

  std::vector<IProbe*> m_probes;
  std::vector<IProbe*> m_fixture;
};
