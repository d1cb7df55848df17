// The collision check report: per side, pairs of probes within each group and across the two
// groups (through every step unit), then each probe against the components; pairs are found
// through a grid of probe positions and reported in the order of the groups.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/ProbeTips.h>
#include <corekit/IMath.h>
#include <nailsmith/CollisionCheck.h>
#include <nailsmith/ProbeRecords.h>
#include <nailsmith/ProbeSpacingChecker.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "res/NailsmithResource.h"
#include "spacing/RectGrid.h"

namespace {

// Runs one CSideCheck for the top layer and then one for the bottom, and adds their counts for the
// closing message. Each run copies the live probes of its layer into groups A and B, stamps nail
// numbers for the report lines, and goes through four stages. CGroupGrid only narrows down the
// candidates; the probe list's own rule decides each pair. The stages share a finding count, and
// the first finding beyond this limit ends the side. Progress is kept in the module object, which
// StartProgress sets up before the first stage.
constexpr int kWrittenLimit = 1000;
constexpr int64_t kMinCell = 1000;

// One probe of a group with its type, if the database has it, and the reach of its rule.
struct GROUP_PROBE {
  IProbe* pProbe;
  POINT pt;
  // When false, type holds nothing usable, so the pair loops skip the probe as the first of a
  // pair.
  bool bTyped;
  PROBE_TYPE_ENTRY type;
  // Stays 0 for an untyped probe.
  int64_t nReach;
};

// How far from its position the probe can meet another's tips: its farthest tip and its spacing.
int64_t ReachOf(const PROBE_TYPE_ENTRY& type) {
  // The sum is taken in 64 bits so that it cannot overflow, and a negative spacing counts as none:
  // a tip reach of 400 with spacing 250 gives 650, with spacing -1 it gives 400.
  return int64_t{GetProbeTipReach(type)} + std::max<int64_t>(type.nProbeSpacing, 0);
}

// The probes of a group filed by position; a query answers the group indices in order.
class CGroupGrid {
public:
  explicit CGroupGrid(const std::vector<GROUP_PROBE>& group) {
    std::vector<CRectGrid::ITEM> items;
    for (size_t i = 0; i < group.size(); ++i) {
      m_nMaxReach = std::max(m_nMaxReach, group[i].nReach);
      // A probe is filed as a rectangle without extent, under its index in the group, so the
      // answers of a query index the group directly.
      items.push_back({static_cast<int>(i), {group[i].pt.x, group[i].pt.y, group[i].pt.x, group[i].pt.y}});
    }
    // The widest reach has to be known before the cell size is chosen: a widest reach of 300 keeps
    // the minimum cell of 1000, while 800 gives cells of 1600.
    m_grid = std::make_unique<CRectGrid>(std::move(items), std::max(kMinCell, 2 * m_nMaxReach));
  }
  void Near(const POINT& pt, int64_t nReach, std::vector<int>& found) const {
    // The grid does not know which neighbour has which reach, so the widest of the group is added:
    // a probe reaching 300 in a group whose widest is 500 looks 800 far. The answer may hold too
    // many probes, which the callers sort out with TooClose.
    m_grid->Query(pt, nReach + m_nMaxReach, found);
  }

private:
  int64_t m_nMaxReach = 0;
  std::unique_ptr<CRectGrid> m_grid;
};

// The report of one side.
class CSideCheck {
public:
  CSideCheck(CFunction_CollisionCheck& module, IFunctionModuleInfo* pInfo, IIctPhysicLayer* pLayer)
      : m_module(module),
        m_pInfo(pInfo),
        m_pLayer(pLayer),
        m_pRoot(dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData())),
        m_pOut(pInfo->GetOutputWnd()),
        m_pUnitInfo(pInfo->GetUnitInfo()) {
    // Without a database Entry() leaves every probe untyped; no pair is tested then, though the
    // component stage still runs.
    m_pDB = m_pRoot != nullptr ? m_pRoot->GetProbeDB() : nullptr;
  }

  int Run() {
    Write(NailsmithString(IDS_NAILSMITH_SPACING_CHECK) + "--" +
              NailsmithString(m_pLayer->GetLayerType() == LAYER_TYPE_TOP ? IDS_NAILSMITH_TOP : IDS_NAILSMITH_BOTTOM),
          nullptr);
    // The groups must stand before CheckSide, which sizes the progress and builds its grids from
    // them.
    FormGroups();
    const int nCount = CheckSide();
    CString sTotal;
    sTotal.Format(NailsmithString(IDS_NAILSMITH_TOTAL_COUNT), nCount);
    Write(sTotal, nullptr);
    return nCount;
  }

private:
  void Write(const CString& sText, IProbe* pTarget) {
    // The layer goes along only with a probe, so headings and totals refer to no object.
    if (m_pOut != nullptr) m_pOut->OutputText(sText, pTarget != nullptr ? m_pLayer : nullptr, pTarget);
  }

  GROUP_PROBE Entry(IProbe* pProbe) {
    GROUP_PROBE entry{pProbe, {0, 0}, false, {}, 0};
    pProbe->GetPosition(&entry.pt);
    entry.bTyped = m_pDB != nullptr && m_pDB->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry.type);
    entry.nReach = entry.bTyped ? ReachOf(entry.type) : 0;
    return entry;
  }

  // Group A takes the whole first probe list and those of the second list that lie in a unit; the
  // rest of the second list is group B. PairsAcross later moves A through the units while B stays
  // where it is. Without a probe list both groups stay empty and all stages pass.
  void FormGroups() {
    IProbeList* pList = m_pLayer->GetProbeList();
    if (pList == nullptr) return;
    for (int i = 0; i < pList->GetProbeCount(); ++i) {
      IProbe* pProbe = pList->GetProbe(i);
      if (!pProbe->IsDeleted()) m_groupA.push_back(Entry(pProbe));
    }
    for (int i = 0; i < pList->GetProbe2Count(); ++i) {
      IProbe* pProbe = pList->GetProbe2(i);
      if (pProbe->IsDeleted()) continue;
      (pProbe->GetInUnit() != 0 ? m_groupA : m_groupB).push_back(Entry(pProbe));
    }
  }

  std::vector<IUnit*> LiveUnits() const {
    std::vector<IUnit*> units;
    ILayerList* pLayers = m_pRoot != nullptr ? m_pRoot->GetLayerList() : nullptr;
    const int nUnits = pLayers != nullptr ? pLayers->GetUnitCount(TRUE) : 0;
    for (int i = 0; i < nUnits; ++i) {
      IUnit* pUnit = pLayers->GetUnit(i);
      if (pUnit != nullptr && !pUnit->IsDeleted()) units.push_back(pUnit);
    }
    return units;
  }

  // Uses the item data of the layer's features to hold nail numbers, which NailAndType reads back
  // through the attached feature, so this must run before any finding is written. Old data is
  // reset first. If several map points share an owner, the last one marked gives the number.
  void MarkNailNumbers() {
    m_pLayer->SetItemDataAll(-1, 0);
    IMapManager* pMap = m_pLayer->GetMapManager();
    if (pMap == nullptr) return;
    auto mark = [](IMapPt* pPt) {
      if (pPt == nullptr || pPt->IsDeleted() || pPt->GetOwner() == nullptr) return;
      pPt->GetOwner()->SetItemData(pPt->GetNumber());
    };
    for (int i = 0; i < pMap->GetMapPtCount(); ++i) mark(pMap->GetMapPt(i));
    for (int i = 0; i < pMap->GetMapPt2Count(); ++i) mark(pMap->GetMapPt2(i));
  }

  void StartProgress(size_t nUnits) {
    const long long nA = static_cast<long long>(m_groupA.size());
    const long long nB = static_cast<long long>(m_groupB.size());
    // Estimates the work in probe pairs, plus one item per probe for the component stage; the
    // cross term counts the stored position and every unit. With 200 probes in A, 100 in B and one
    // unit this is 20000 + 200 + 5000 + 100 + 40000 = 65300, so a step is 653 items.
    const long long nWork = nA * nA / 2 + nA + nB * nB / 2 + nB + static_cast<long long>(nUnits + 1) * nA * nB;
    m_module.m_nStepSize = static_cast<int>(std::min<long long>(nWork / 100, INT32_MAX));
    m_module.m_nStepCount = 0;
    m_module.m_pProgressBar = m_pInfo->GetProgressBar();
    if (m_module.m_pProgressBar != nullptr) m_module.m_pProgressBar->Show(TRUE);
  }

  int CheckSide() {
    MarkNailNumbers();
    const std::vector<IUnit*> units = LiveUnits();
    StartProgress(units.size());
    // A stage answers false only when the limit is passed, and the && chain then skips the later
    // stages. The order here is also the order of the report.
    PairsWithin(m_groupA) && PairsWithin(m_groupB) && PairsAcross(units) && Components();
    // The count stops at 1001 on a side that is cut short, so the total then means "more than
    // 1000".
    if (m_nCount > kWrittenLimit) Write("... ...", nullptr);
    if (m_module.m_pProgressBar != nullptr) m_module.m_pProgressBar->Show(FALSE);
    m_module.m_pProgressBar = nullptr;
    return m_nCount;
  }

  // Counts a finding; false when it is past the limit and ends the stage unwritten.
  bool Finding() {
    // The 1001st finding is counted but not written, which lets CheckSide tell exactly 1000
    // findings from a list that was cut.
    ++m_nCount;
    return m_nCount <= kWrittenLimit;
  }

  CString Length(long nValue) const {
    if (m_pUnitInfo != nullptr) return m_pUnitInfo->ValueToString(nValue, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
    CString s;
    s.Format("%ld", nValue);
    return s;
  }

  // Nail and type of a probe as its lines show them.
  void NailAndType(const GROUP_PROBE& probe, CString& sNail, CString& sType) const {
    sType.Empty();
    IFeature* pAttached = probe.pProbe->GetAttached();
    // A probe without an attached feature has no nail number; its type name takes that place and
    // the type column stays empty.
    if (pAttached == nullptr) {
      sNail = probe.bTyped ? probe.type.sName : CString();
      return;
    }
    sNail.Format("%d", pAttached->GetItemData());
    sType.Format("%d", probe.bTyped ? probe.type.nTypeNo : -1);
  }

  CString Describe(const GROUP_PROBE& probe, const POINT& pt) const {
    CString sNail;
    CString sType;
    NailAndType(probe, sNail, sType);
    CString s;
    // The casts are needed because Format takes variable arguments. The strings from Length are
    // temporaries that live until the call ends.
    s.Format("[%s (X%7s Y%7s) %s]", static_cast<const char*>(sNail), static_cast<const char*>(Length(pt.x)),
             static_cast<const char*>(Length(pt.y)), static_cast<const char*>(sType));
    return s;
  }

  void Header(UINT nId) {
    // One flag serves both headings, so a side gets the heading of its first finding only.
    if (m_bHeaderWritten) return;
    m_bHeaderWritten = true;
    Write(NailsmithString(nId), nullptr);
  }

  // P at ptP (its stored position or its copy in a unit) too close to Q.
  bool ReportPair(const GROUP_PROBE& p, const POINT& ptP, const GROUP_PROBE& q) {
    // The limit is tested before anything else, so a finding past it neither writes a line nor
    // selects its probes.
    if (!Finding()) return false;
    Header(IDS_NAILSMITH_PAIR_HEADER);
    const CString sLine = Describe(p, ptP) + " " + Describe(q, q.pt) + " " + Length(IMath::CalDisp(&ptP, &q.pt)) + " ";
    Write(sLine, p.pProbe);
    p.pProbe->SetSelected(TRUE);
    q.pProbe->SetSelected(TRUE);
    return true;
  }

  bool TooClose(const GROUP_PROBE& p, const POINT& ptP, const GROUP_PROBE& q) {
    // The rule takes a pointer to a changeable point, so it gets a copy. Callers must pass a typed
    // p, since its type entry is handed over as it is.
    POINT pt = ptP;
    return m_pLayer->GetProbeList()->IsTooClose(&p.type, &pt, p.pProbe, q.pProbe) != FALSE;
  }

  bool PairsWithin(const std::vector<GROUP_PROBE>& group) {
    const CGroupGrid grid(group);
    std::vector<int> near;
    for (size_t i = 0; i < group.size(); ++i) {
      const GROUP_PROBE& p = group[i];
      if (!p.bTyped) continue;
      // Advances by the partners still ahead in the group: four typed probes add 3 + 2 + 1 + 0 =
      // 6, close to the 4 * 4 / 2 = 8 that StartProgress planned.
      m_module.StepProgress(static_cast<long long>(group.size() - i - 1));
      grid.Near(p.pt, p.nReach, near);
      for (int j : near) {
        // Only later indices are tested, which keeps a probe from meeting itself and a pair from
        // being reported twice.
        if (j <= static_cast<int>(i) || !TooClose(p, p.pt, group[static_cast<size_t>(j)])) continue;
        if (!ReportPair(p, p.pt, group[static_cast<size_t>(j)])) return false;
      }
    }
    return true;
  }

  bool PairsAcrossAt(IUnit* pUnit, const CGroupGrid& grid) {
    std::vector<int> near;
    for (const GROUP_PROBE& p : m_groupA) {
      if (!p.bTyped) continue;
      POINT pt = p.pt;
      // A null unit means the stored position. The transform works on a copy, so each unit starts
      // from the same point.
      if (pUnit != nullptr) pUnit->TransformPoint(&pt);
      m_module.StepProgress(static_cast<long long>(m_groupB.size()));
      grid.Near(pt, p.nReach, near);
      for (int j : near) {
        if (!TooClose(p, pt, m_groupB[static_cast<size_t>(j)])) continue;
        if (!ReportPair(p, pt, m_groupB[static_cast<size_t>(j)])) return false;
      }
    }
    return true;
  }

  bool PairsAcross(const std::vector<IUnit*>& units) {
    // Only group A moves, so one grid of B serves all units.
    const CGroupGrid grid(m_groupB);
    if (!PairsAcrossAt(nullptr, grid)) return false;
    for (IUnit* pUnit : units) {
      if (!PairsAcrossAt(pUnit, grid)) return false;
    }
    return true;
  }

  bool ComponentsOf(const std::vector<GROUP_PROBE>& group, CProbeSpacingChecker& checker) {
    const BOOL bTop = m_pLayer->GetLayerType() == LAYER_TYPE_TOP;
    for (const GROUP_PROBE& p : group) {
      // Progress comes before the skip below, so ignored probes count as done too.
      m_module.StepProgress(1);
      if (m_module.m_bIgnoreAttached && p.pProbe->GetAttached() != nullptr) continue;
      POINT pt = p.pt;
      // A true answer means the probe is clear of the components.
      if (checker.CheckComponents(p.pProbe->GetType(), p.pProbe->GetTypeIndex(), &pt, p.pProbe->GetInUnit() != 0, bTop,
                                  FALSE)) {
        continue;
      }
      if (!Finding()) return false;
      Header(IDS_NAILSMITH_COMPONENT_HEADER);
      // Only the first component hit is named, even if the checker found several.
      const CString sName = checker.m_aHitNames.IsEmpty() ? CString() : checker.m_aHitNames[0];
      Write(Describe(p, p.pt) + " " + sName + " ", p.pProbe);
      p.pProbe->SetSelected(TRUE);
    }
    return true;
  }

  bool Components() {
    CProbeSpacingChecker checker(m_pRoot, m_pInfo->GetCreateGraphicObj(), TRUE, TRUE, LoadFootPadSafty(), FALSE);
    return ComponentsOf(m_groupA, checker) && ComponentsOf(m_groupB, checker);
  }

  CFunction_CollisionCheck& m_module;
  IFunctionModuleInfo* m_pInfo;
  IIctPhysicLayer* m_pLayer;
  IIctGraphicData* m_pRoot;
  IOutputWnd* m_pOut;
  IUnitInfo* m_pUnitInfo;
  IProbeDB* m_pDB = nullptr;
  std::vector<GROUP_PROBE> m_groupA;
  std::vector<GROUP_PROBE> m_groupB;
  int m_nCount = 0;
  bool m_bHeaderWritten = false;
};

}  // namespace

void CFunction_CollisionCheck::StepProgress(long long nItems) {
  long long nCount = m_nStepCount + nItems;
  const long long nStep = static_cast<long long>(m_nStepSize) + 1;
  // Items left over carry to the next call: with a step size of 653, 600 waiting items and 200 new
  // ones make 800, which gives one step and leaves 146. A step takes one item more than the step
  // size, so a size of 0 still advances. At most 100 steps are made per call, and the clamp drops
  // what remains above a step.
  for (int nSteps = 0; nCount > m_nStepSize && nSteps < 100; ++nSteps) {
    nCount -= nStep;
    if (m_pProgressBar != nullptr) m_pProgressBar->StepIt();
  }
  m_nStepCount = static_cast<int>(std::clamp<long long>(nCount, 0, m_nStepSize));
}

void CFunction_CollisionCheck::OnCommand(IFunctionModuleInfo* pInfo) {
  // The answer is kept in the module because ComponentsOf reads it, so it has to be asked before
  // the sides run.
  m_bIgnoreAttached = AfxMessageBox(NailsmithString(IDS_NAILSMITH_ASK_IGNORE_ATTACHED), MB_YESNO) == IDYES;
  // Cleared once here and not per side, so the bottom report follows the top one.
  if (IOutputWnd* pOut = pInfo->GetOutputWnd()) pOut->ResetContent();
  IGraphicData* pRoot = pInfo->GetGraphicData();
  ILayerList* pLayers = pRoot != nullptr ? pRoot->GetLayerList() : nullptr;
  int nTotal = 0;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    const int nIndex = pLayers != nullptr ? pLayers->FindLayerByType(nType) : -1;
    auto* pLayer = nIndex >= 0 ? dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nIndex)) : nullptr;
    if (pLayer != nullptr) nTotal += CSideCheck(*this, pInfo, pLayer).Run();
  }
  if (nTotal == 0) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_OK));
    return;
  }
  CString sText;
  sText.Format(NailsmithString(IDS_NAILSMITH_SPACING_ERRORS), nTotal);
  AfxMessageBox(sText);
}

IFunctionModule* CreateFunction_CollisionCheck() {
  // A failed allocation gives the caller null instead of an exception.
  return new (std::nothrow) CFunction_CollisionCheck();
}
