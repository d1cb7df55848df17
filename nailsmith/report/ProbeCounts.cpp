// Counting the probes of the report and writing its rows.
#include "report/ProbeCounts.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <nailsmith/ProbeRecords.h>
#include <strakel/GraphicTool.h>

#include <cstdint>
#include <map>
#include <set>

#include "res/NailsmithResource.h"

namespace {

// Nail types are numbered from 1 in the database: nTypeNo 1 to 8 goes to m_nails[0] to m_nails[7].
constexpr int kNailTypes = 8;
// Indexed by probe kind, so the names must stay in the order of the PROBE_KIND_ constants.
constexpr UINT kKindNames[PROBE_KIND_COUNT] = {IDS_NAILSMITH_KIND_SMD, IDS_NAILSMITH_KIND_HOLE,
                                               IDS_NAILSMITH_KIND_GUIDE, IDS_NAILSMITH_KIND_ASSIST};

// Counts by type index; a map, so that a stored index far outside its kind costs nothing.
typedef std::map<int, int64_t> TYPE_COUNTS;

// One side's counts: its own probes and the copies mirrored units put on the other side.
struct SIDE_COUNTS {
  TYPE_COUNTS own[PROBE_KIND_COUNT];
  // Filed under the side on which the original probe stands; BOARD_COUNTS adds them to the other
  // side's figures.
  TYPE_COUNTS copies[PROBE_KIND_COUNT];
  int64_t nUntyped = 0;
  int64_t nUntypedCopies = 0;
};

// Top and bottom figures of one row.
struct PAIR {
  int64_t nTop = 0;
  int64_t nBottom = 0;
  bool Any() const { return nTop != 0 || nBottom != 0; }
  void Add(const PAIR& other) {
    nTop += other.nTop;
    nBottom += other.nBottom;
  }
};

// Gives null when the layers, the side's layer or its ICT interface is missing; CountSide takes
// that as an empty side.
IProbeList* SideProbes(ILayerList* pLayers, int nType) {
  const int nIndex = pLayers != nullptr ? pLayers->FindLayerByType(nType) : -1;
  auto* pLayer = nIndex >= 0 ? dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nIndex)) : nullptr;
  return pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
}

SIDE_COUNTS CountSide(IProbeList* pList, int nPlain, int nMirrored, BOOL bBackup) {
  SIDE_COUNTS counts;
  for (int i = 0; pList != nullptr && i < pList->GetCount(); ++i) {
    IProbe* pProbe = pList->GetAt(i);
    if (pProbe == nullptr || pProbe->IsDeleted()) continue;
    if (!bBackup && IsBackupProbe(pProbe)) continue;
    const bool bInUnit = pProbe->GetInUnit() != 0;
    // A probe in a unit stands for itself and its plain copies on this side, and for its mirrored
    // copies on the other. With 3 plain and 2 mirrored units it adds 4 here and 2 there. A probe
    // outside a unit adds 1 and 0.
    const int64_t nWeight = bInUnit ? int64_t{nPlain} + 1 : 1;
    const int64_t nOther = bInUnit ? nMirrored : 0;
    const int nKind = pProbe->GetType();
    const int nIndex = pProbe->GetTypeIndex();
    // Tested before the kind, so a probe without a type is counted whatever its kind says.
    if (nIndex == -1) {
      counts.nUntyped += nWeight;
      counts.nUntypedCopies += nOther;
      continue;
    }
    // Guards the arrays below against a kind out of range; other negative type indices are dropped
    // as well.
    if (nKind < 0 || nKind >= PROBE_KIND_COUNT || nIndex < 0) continue;
    counts.own[nKind][nIndex] += nWeight;
    counts.copies[nKind][nIndex] += nOther;
  }
  return counts;
}

int64_t Get(const TYPE_COUNTS& counts, int nIndex) {
  // Looked up with find, since operator[] would insert an entry and cannot be used on a const map.
  auto found = counts.find(nIndex);
  return found != counts.end() ? found->second : 0;
}

// Both sides counted with one weighting.
struct BOARD_COUNTS {
  SIDE_COUNTS top;
  SIDE_COUNTS bottom;

  PAIR Type(int nKind, int nIndex) const {
    // Copies cross over. With 4 own and 2 copies on top and 1 own at the bottom, the top figure is
    // 4 and the bottom figure is 1 + 2 = 3.
    return {Get(top.own[nKind], nIndex) + Get(bottom.copies[nKind], nIndex),
            Get(bottom.own[nKind], nIndex) + Get(top.copies[nKind], nIndex)};
  }
  PAIR Untyped() const { return {top.nUntyped + bottom.nUntypedCopies, bottom.nUntyped + top.nUntypedCopies}; }
  std::set<int> Indices(int nKind) const {
    // The set merges the indices of both sides and orders them, so a type gets one row and the
    // rows come by ascending index.
    std::set<int> indices;
    for (const TYPE_COUNTS* pCounts : {&top.own[nKind], &top.copies[nKind], &bottom.own[nKind], &bottom.copies[nKind]})
      for (const auto& [nIndex, nCount] : *pCounts) indices.insert(nIndex);
    return indices;
  }
};

BOARD_COUNTS CountBoard(ILayerList* pLayers, BOOL bUnits, BOOL bBackup) {
  // Left at 0 when units are not wanted, which makes each counted probe weigh 1 and leaves no
  // copies.
  int nPlain = 0;
  int nMirrored = 0;
  if (bUnits && pLayers != nullptr) IGraphicTool::GetUnitCount(pLayers, nPlain, nMirrored);
  return {CountSide(SideProbes(pLayers, LAYER_TYPE_TOP), nPlain, nMirrored, bBackup),
          CountSide(SideProbes(pLayers, LAYER_TYPE_BOTTOM), nPlain, nMirrored, bBackup)};
}

// Writes the rows from the counts with units (shown) and, when they differ, without (plain).
class CRowWriter {
public:
  // Keeps a reference and a pointer to the counts, not copies, so both must outlive the writer.
  CRowWriter(IProbeDB* pDB, const BOARD_COUNTS& shown, const BOARD_COUNTS* pPlain)
      : m_pDB(pDB), m_shown(shown), m_pPlain(pPlain) {}

  std::vector<REPORT_ROW> Write() {
    // Has to come first: WriteKind gathers the totals, costs and nail type sums that the later
    // rows print. They add up in members, so a writer is good for one call of Write.
    for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) WriteKind(nKind);
    WriteNailTypes();
    if (m_total.first.Any()) {
      Row(NailsmithString(IDS_NAILSMITH_TOTAL), m_total);
      CostRow();
    }
    // Probes without a type have a row of their own after the totals and are not part of them.
    const std::pair<PAIR, PAIR> untyped = {m_shown.Untyped(), m_pPlain != nullptr ? m_pPlain->Untyped() : PAIR()};
    if (untyped.first.Any()) Row(NailsmithString(IDS_NAILSMITH_NOT_PROBED), untyped);
    return m_rows;
  }

private:
  typedef std::pair<PAIR, PAIR> FIGURES;  // shown, plain

  static CString Number(int64_t n) {
    CString s;
    s.Format("%lld", static_cast<long long>(n));
    return s;
  }
  static CString Money(int64_t nHundredths) {
    CString s;
    // Costs are summed as whole hundredths and divided just for display: 1250 is written as 12.50.
    s.Format("%.2f", static_cast<double>(nHundredths) * 0.01);
    return s;
  }
  CString Cell(int64_t nShown, int64_t nPlain, CString (*pfnFormat)(int64_t)) const {
    if (m_pPlain == nullptr) return pfnFormat(nShown);
    // With two counts the plain figure comes first and the one with units in brackets: 3 probes
    // that become 12 with units are written as 3(12).
    return pfnFormat(nPlain) + "(" + pfnFormat(nShown) + ")";
  }
  void Row(const CString& sLabel, const FIGURES& f, CString (*pfnFormat)(int64_t) = Number) {
    m_rows.push_back({sLabel, Cell(f.first.nTop, f.second.nTop, pfnFormat),
                      Cell(f.first.nBottom, f.second.nBottom, pfnFormat),
                      Cell(f.first.nTop + f.first.nBottom, f.second.nTop + f.second.nBottom, pfnFormat)});
  }
  void Empty() { m_rows.push_back({}); }

  static void Add(FIGURES& sum, const FIGURES& f) {
    sum.first.Add(f.first);
    sum.second.Add(f.second);
  }

  CString Label(const PROBE_TYPE_ENTRY& type) const {
    CString sLabel = type.sName.IsEmpty() ? NailsmithString(IDS_NAILSMITH_UNDEFINED) : type.sName;
    CString sMaker;
    // m_pDB is not null here, because WriteKind calls Label after reading the type from it. A
    // negative maker index means no maker, and the brackets are then left out.
    if (type.nMakerIndex >= 0) m_pDB->GetMakerName(&sMaker, type.nMakerIndex);
    if (!sMaker.IsEmpty()) sLabel += "[" + sMaker + "]";
    return sLabel;
  }

  void WriteKind(int nKind) {
    FIGURES kindTotal;
    // The indices of the shown counts suffice: a probe in the plain counts is in the shown ones
    // too, with at least the same weight.
    for (int nIndex : m_shown.Indices(nKind)) {
      const FIGURES f = {m_shown.Type(nKind, nIndex), m_pPlain != nullptr ? m_pPlain->Type(nKind, nIndex) : PAIR()};
      PROBE_TYPE_ENTRY type;
      // A type the database does not know gets no row and stays out of the totals and costs, so
      // the total always matches the rows above it.
      if (!f.first.Any() || m_pDB == nullptr || !m_pDB->GetProbeType(nKind, nIndex, &type)) continue;
      Row(Label(type), f);
      Add(kindTotal, f);
      Add(m_total, f);
      m_cost.first.Add({f.first.nTop * type.nCost, f.first.nBottom * type.nCost});
      m_cost.second.Add({f.second.nTop * type.nCost, f.second.nBottom * type.nCost});
      const bool bTestProbe = nKind == PROBE_KIND_SMD || nKind == PROBE_KIND_HOLE;
      // Guide and assistant pins stay out of the sums by nail type. The range check protects
      // m_nails from a type number outside 1 to 8.
      if (bTestProbe && type.nTypeNo >= 1 && type.nTypeNo <= kNailTypes) Add(m_nails[type.nTypeNo - 1], f);
    }
    // A kind without rows gets neither a total nor a separating empty row.
    if (!kindTotal.first.Any()) return;
    Row(NailsmithString(kKindNames[nKind]) + NailsmithString(IDS_NAILSMITH_TOTAL), kindTotal);
    Empty();
  }

  void WriteNailTypes() {
    for (int n = 0; n < kNailTypes; ++n) {
      if (!m_nails[n].first.Any()) continue;
      CString sName;
      // Columns are numbered from 1 like nTypeNo, hence n + 1. Without a database the name stays
      // empty.
      if (m_pDB != nullptr) m_pDB->GetColumnName(&sName, n + 1);
      Row(sName, m_nails[n]);
    }
    Empty();
  }

  void CostRow() { Row(NailsmithString(IDS_NAILSMITH_COST), m_cost, Money); }

  IProbeDB* m_pDB;
  const BOARD_COUNTS& m_shown;
  // Null when units are not counted; cells then show a single figure.
  const BOARD_COUNTS* m_pPlain;
  std::vector<REPORT_ROW> m_rows;
  FIGURES m_total;
  FIGURES m_cost;
  FIGURES m_nails[kNailTypes];
};

}  // namespace

std::vector<REPORT_ROW> BuildProbeReportRows(ILayerList* pLayers, IProbeDB* pDB, BOOL bUnits, BOOL bBackup) {
  const BOARD_COUNTS shown = CountBoard(pLayers, bUnits, bBackup);
  // Without units a second count would give the same figures, so one is enough. With units the
  // board is counted again with a weight of 1 per probe, under the same choice about backup
  // probes.
  if (!bUnits) return CRowWriter(pDB, shown, nullptr).Write();
  const BOARD_COUNTS plain = CountBoard(pLayers, FALSE, bBackup);
  return CRowWriter(pDB, shown, &plain).Write();
}
