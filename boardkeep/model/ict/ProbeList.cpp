// CProbeList: probes following test points, spacing checks, extent and the list record.
#include "model/ict/ProbeList.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ProbeTips.h>
#include <common/BoardUnits.h>
#include <common/GrowRect.h>
#include <corekit/ICorekit.h>

#include <algorithm>

#include "res/BoardkeepStrings.h"
#include "model/ModuleObjects.h"
#include "model/StoreHold.h"

namespace {

// Smallest stored probe: target byte, kind, position and type index.
constexpr UINT kProbeBytes = 17;

void ReleaseAll(std::vector<IProbe*>& probes) {
  for (IProbe* pProbe : probes) pProbe->Release();
  probes.clear();
}

// A probe whose target still gives it a test point on the layer; its position follows.
bool FollowTarget(IProbe* pProbe, IPhysicLayer* pLayer) {
  auto* pPad = static_cast<IPad*>(pProbe->GetAttached());
  // Three cases end the tie: no target, a deleted pad, and a pad that is no longer on this layer.
  if (pPad == nullptr || pPad->IsDeleted() || pLayer->FindFeature(pPad) == -1) return false;
  POINT pt;
  if (!pPad->GetTestPoint(&pt)) return false;
  pProbe->SetPosition(pt);
  // Marks the pad as served, so SyncTestPointProbes does not create a second probe for it.
  pPad->SetItemData(1);
  return true;
}

}  // namespace

// One index runs over both lists, test-point probes first: with 5 of them, index 6 is
// m_fixture[1]. The index is not checked, so callers must stay within both lists together.
IProbe* CProbeList::GetAt(int i) {
  const int nFirst = GetProbeCount();
  return i < nFirst ? m_probes[static_cast<size_t>(i)] : m_fixture[static_cast<size_t>(i - nFirst)];
}

void CProbeList::RemoveAll() {
  ReleaseAll(m_probes);
  ReleaseAll(m_fixture);
}

BOOL CProbeList::CalcRect(RECT* pRect, IProbeDB* pDatabase, BOOL bInUnit) {
  RECT rc = BOARD_EMPTY_EXTENT;
  bool bAny = false;
  auto add = [&](IProbe* pProbe) {
    PROBE_TYPE_ENTRY entry;
    // Probes without a type have no size to add; a freshly attached probe is one of them until it
    // gets a type index.
    if (pProbe->IsDeleted() || pProbe->GetTypeIndex() == -1 || pDatabase == nullptr ||
        !pDatabase->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry)) {
      return;
    }
    POINT pt;
    pProbe->GetPosition(&pt);
    const LONG nHalf = entry.nSize / 2;
    const RECT probe = RectAround(pt, nHalf, nHalf);
    rc = {std::min(rc.left, probe.left), std::min(rc.top, probe.top), std::max(rc.right, probe.right),
          std::max(rc.bottom, probe.bottom)};
    bAny = true;
  };
  // Test-point probes count only when bInUnit is set, while fixture probes count when their own
  // flag equals it.
  if (bInUnit) {
    for (IProbe* pProbe : m_probes) {
      if (pProbe->GetInUnit() == 1) add(pProbe);
    }
  }
  for (IProbe* pProbe : m_fixture) {
    if (static_cast<BOOL>(pProbe->GetInUnit()) == bInUnit) add(pProbe);
  }
  // Without a counted probe pRect stays untouched.
  if (!bAny) return FALSE;
  *pRect = rc;
  return TRUE;
}

// Works in two passes that share the pads' item data. The first moves each probe to its pad's test
// point, marks that pad and drops probes whose pad no longer serves them; the second creates
// probes for the test points left unmarked. Answering no returns FALSE before the second pass, but
// positions already updated and deleted probes already dropped stay that way.
BOOL CProbeList::SyncTestPointProbes(IPhysicLayer* pLayer, BOOL bAsk) {
  // Old marks have to go first, or a pad marked by an earlier run would get no probe.
  pLayer->SetItemDataAll(0, 0);
  bool bAsked = !bAsk;
  // Runs backwards, so an erase shifts only entries that were already visited.
  for (size_t n = m_probes.size(); n-- > 0;) {
    IProbe* pProbe = m_probes[n];
    if (FollowTarget(pProbe, pLayer)) continue;
    // The question comes at most once per call, and a probe already deleted is dropped without
    // asking.
    if (!bAsked && !pProbe->IsDeleted()) {
      if (AfxMessageBox(LoadBoardkeepString(IDS_ASK_REMOVE_PROBES), MB_YESNO) != IDYES) return FALSE;
      bAsked = true;
    }
    pProbe->Release();
    m_probes.erase(m_probes.begin() + static_cast<std::ptrdiff_t>(n));
  }
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      // Nonzero item data means a probe already follows this pad. The null argument asks only
      // whether there is a test point.
      if (pPad->IsDeleted() || pPad->GetItemData() != 0 || !pPad->GetTestPoint(nullptr)) continue;
      IProbe* pProbe = pFactory->CreateProbe();
      if (pProbe == nullptr) continue;
      // Sets position and kind from the pad and takes the probe's own reference to it.
      pProbe->AttachTo(pPad);
      m_probes.push_back(pProbe);
    }
  }
  return TRUE;
}

BOOL CProbeList::IsTooClose(const PROBE_TYPE_ENTRY* pType, const POINT* pPos, IProbe* pSelf, IProbe* pOther) {
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  PROBE_TYPE_ENTRY other;
  if (pType == nullptr || pDatabase == nullptr || !pDatabase->GetProbeType(pOther->GetType(), pOther->GetTypeIndex(), &other)) {
    return FALSE;
  }
  // A spacing of 0 on either side switches the check off for the pair.
  if (pType->nProbeSpacing == 0 || other.nProbeSpacing == 0) return FALSE;
  POINT ptOther;
  pOther->GetPosition(&ptOther);
  std::vector<PROBE_TIP> tips;
  std::vector<PROBE_TIP> otherTips;
  GetProbeTips(*pType, *pPos, pSelf, tips);
  GetProbeTips(other, ptOther, pOther, otherTips);
  // The larger demand rules: spacings of 100 and 75 are checked against 100.
  return AreTipsTooClose(tips, otherTips, std::max(pType->nProbeSpacing, other.nProbeSpacing));
}

BOOL CProbeList::CheckSpacing(int nKind, int nTypeIndex, const POINT* pPos, BOOL bWithFixture) {
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  PROBE_TYPE_ENTRY type;
  // TRUE means the position is free, so an unknown type yields FALSE and is treated as not
  // placeable.
  if (pDatabase == nullptr || !pDatabase->GetProbeType(nKind, nTypeIndex, &type)) return FALSE;
  for (IProbe* pProbe : m_probes) {
    // No own probe is passed, because the position is only a candidate and no probe stands there
    // yet.
    if (!pProbe->IsDeleted() && IsTooClose(&type, pPos, nullptr, pProbe)) return FALSE;
  }
  if (!bWithFixture) return TRUE;
  for (IProbe* pProbe : m_fixture) {
    if (!pProbe->IsDeleted() && IsTooClose(&type, pPos, nullptr, pProbe)) return FALSE;
  }
  return TRUE;
}

// Kinds 0 and 1 go to the test-point list, others to the fixture list. RemoveAll later releases
// the probe, so the caller's reference passes to the list.
void CProbeList::AddProbe(IProbe* pProbe) {
  const int nKind = pProbe->GetType();
  (nKind == 0 || nKind == 1 ? m_probes : m_fixture).push_back(pProbe);
}

IProbe* CProbeList::CreateProbe(int nKind, int nTypeIndex, const POINT& pos) {
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  if (pProbe == nullptr) return nullptr;
  pProbe->Init(pos, nKind, nTypeIndex);
  // The list keeps the reference from creation; the returned pointer is only lent.
  m_fixture.push_back(pProbe);
  return pProbe;
}

void CProbeList::RemoveKind(int nKind) {
  // Other kinds are ignored, so test-point probes cannot be removed this way.
  if (nKind != 2 && nKind != 3) return;
  // Keeps the survivors in order and gathers the removed probes intact at the end, where they can
  // still be released. std::remove_if would leave unspecified pointers there.
  auto removed = std::stable_partition(m_fixture.begin(), m_fixture.end(), [&](IProbe* p) { return p->GetType() != nKind; });
  for (auto it = removed; it != m_fixture.end(); ++it) (*it)->Release();
  m_fixture.erase(removed, m_fixture.end());
}

void CProbeList::CopyFrom(IProbeList* pSource) {
  // RemoveAll would otherwise empty the source before it is read.
  if (pSource == this) return;
  RemoveAll();
  // Only fixture probes are cloned. Test-point probes depend on the pads of a layer, and
  // SyncTestPointProbes creates them from there.
  for (int i = 0; i < pSource->GetProbe2Count(); ++i) {
    auto* pClone = static_cast<IProbe*>(pSource->GetProbe2(i)->Clone());
    if (pClone != nullptr) m_fixture.push_back(pClone);
  }
}

int CProbeList::FindProbe(IProbe* pProbe) {
  const bool bFixture = pProbe->GetType() == 2 || pProbe->GetType() == 3;
  const std::vector<IProbe*>& probes = bFixture ? m_fixture : m_probes;
  auto found = std::find(probes.begin(), probes.end(), pProbe);
  if (found == probes.end()) return -1;
  const int nIndex = static_cast<int>(found - probes.begin());
  // Fixture positions are shifted behind the test-point probes, so the result fits GetAt.
  return bFixture ? nIndex + GetProbeCount() : nIndex;
}

BOOL CProbeList::StoreList(CArchive& ar, IPhysicLayer* pLayer, std::vector<IProbe*>& probes) {
  ar << static_cast<int>(probes.size());
  for (IProbe* pProbe : probes) {
    if (!pProbe->Serialize(ar, pLayer, static_cast<UINT>(-1))) return FALSE;
  }
  return TRUE;
}

BOOL CProbeList::LoadList(CArchive& ar, IPhysicLayer* pLayer, UINT nVersion, std::vector<IProbe*>& probes,
                          LPCTSTR lpszRecord) {
  int nCount = 0;
  ar >> nCount;
  // Each probe takes at least 17 bytes, so a count of 100 needs 1700 bytes left in the archive.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kProbeBytes)) return FALSE;
  CLoadStep step(ar, lpszRecord);
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    IProbe* pProbe = pFactory->CreateProbe();
    if (pProbe == nullptr) return FALSE;
    // Listed before it is read, so a probe whose read fails is still owned and released by
    // RemoveAll.
    probes.push_back(pProbe);
    if (!pProbe->Serialize(ar, pLayer, nVersion)) return FALSE;
  }
  step.Done();
  return TRUE;
}

BOOL CProbeList::Serialize(CArchive& ar, IPhysicLayer* pLayer) {
  UINT nVersion = kVersion;
  if (!ICorekit::Serialize_Version(ar, kVersion, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    storehold::CScope write;
    // A throwaway probe supplies the element version, so it can be written even when both lists
    // are empty.
    IProbe* pSample = GetICreateGraphicObj()->CreateProbe();
    const int nElement = pSample != nullptr ? pSample->GetVersion() : 0;
    if (pSample != nullptr) pSample->Release();
    ar << nElement;
    if (!StoreList(ar, pLayer, m_probes)) return FALSE;
    // Has to precede StoreList, which writes the count from the list's size.
    storehold::PurgeDeleted(m_fixture);
    return StoreList(ar, pLayer, m_fixture);
  }
  // Loading replaces the content, and a failure further down can leave the lists partly filled.
  RemoveAll();
  CLoadStep step(ar, "probe list");
  int nElement = 0;
  ar >> nElement;
  IProbe* pSample = GetICreateGraphicObj()->CreateProbe();
  const int nCurrent = pSample != nullptr ? pSample->GetVersion() : 0;
  if (pSample != nullptr) pSample->Release();
  // A record from a newer element version is refused before any probe is read, since its layout is
  // unknown here.
  if (nElement < 0 || nElement > nCurrent) return FALSE;
  // Same order as in storing: test-point probes first, then fixture probes, both read with the one
  // element version.
  if (!LoadList(ar, pLayer, static_cast<UINT>(nElement), m_probes, "test-point probe") ||
      !LoadList(ar, pLayer, static_cast<UINT>(nElement), m_fixture, "fixture probe")) {
    return FALSE;
  }
  step.Done();
  return TRUE;
}
