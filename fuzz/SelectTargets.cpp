// The load target of the test-point selection. The bytes are a rule file (a format number, then
// the rule set's record); a file that loads drives a whole run over the tests' two-sided board.
// The input's tail is a second input, probe types laid over the board's database: its last byte
// counts the entries (modulo 9) that precede it, 14 bytes each (row, column, then nail type, size
// and probe spacing as raw 32-bit values, so outside 1-8, zero, negative and huge). The contract:
// after the candidate stages every candidate holds a probe of its own row of the database; after
// the later stages every selected flag matches its net's selected list, no index is listed twice,
// First select ends within 2n + 1 sweeps for n nets; and a later run on the same command starts
// clean.
#include "SelectTargets.h"

#include <IFunctionModuleInfo.h>
#include <RecordingHost.h>
#include <base/Archive.h>
#include <base/Exception.h>
#include <base/MemFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/SelectTestPt.h>

#include <climits>
#include <cstring>
#include <set>

#include "SelectBoard.h"
#include "testpt/TestPtRuleFile.h"

namespace vxfuzz {
namespace {

class CSelectFuzzHost : public CRecordingHost {
public:
  explicit CSelectFuzzHost(IGraphicData* pData) : m_pData(pData) {}
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

private:
  IGraphicData* m_pData;
};

BOOL ReadRules(const BYTE* pData, size_t nSize, ISelectTestPtRules* pRules) {
  CMemFile file;
  if (nSize > 0) file.Write(pData, static_cast<UINT>(nSize));
  file.SeekToBegin();
  try {
    CArchive ar(&file, CArchive::load);
    int nFormat = 0;
    ar >> nFormat;
    return nFormat >= CTestPtRuleFile::FORMAT && pRules->Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

bool CandidatesHoldTheirProbes(const CPtrArray& nets, IProbeDB* pDatabase) {
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    const CPtrArray& cands = static_cast<const TP_NET*>(nets[n])->aCands;
    for (INT_PTR i = 0; i < cands.GetSize(); ++i) {
      const auto* pCand = static_cast<const TP_CAND*>(cands[i]);
      PROBE_TYPE_ENTRY entry;
      if (pCand->aProbes.IsEmpty() || pCand->nProbe != 0) return false;
      if (!pDatabase->GetProbeType(pCand->bSmd ? 0 : 1, pCand->aProbes[0], &entry)) return false;
      if (pCand->nNailType != entry.nTypeNo) return false;
    }
  }
  return true;
}

// Lays the entries of the input's tail over the database.
void OverlayProbeTypes(const BYTE* pData, size_t nSize, IProbeDB* pDatabase) {
  constexpr size_t ENTRY = 14;
  if (nSize == 0) return;
  const size_t nEntries = pData[nSize - 1] % 9;
  if (nEntries * ENTRY + 1 > nSize) return;
  const BYTE* p = pData + nSize - 1 - nEntries * ENTRY;
  for (size_t i = 0; i < nEntries; ++i, p += ENTRY) {
    PROBE_TYPE_ENTRY entry;
    std::memcpy(&entry.nTypeNo, p + 2, 4);
    std::memcpy(&entry.nSize, p + 6, 4);
    std::memcpy(&entry.nProbeSpacing, p + 10, 4);
    entry.nMaxPad = INT_MAX;
    entry.nMaxHole = INT_MAX;
    entry.nUsage = 2;
    pDatabase->SetProbeType(p[0] & 1, p[1] % 6, &entry);
  }
}

bool SelectionsConsistent(const CPtrArray& nets) {
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    const auto* pNet = static_cast<const TP_NET*>(nets[n]);
    std::set<int> listed;
    for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s) {
      const int k = pNet->aSelected[s];
      if (k < 0 || k >= pNet->aCands.GetSize() || !listed.insert(k).second) return false;
    }
    for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i)
      if ((static_cast<const TP_CAND*>(pNet->aCands[i])->bSelected != 0) != (listed.count(static_cast<int>(i)) != 0))
        return false;
  }
  return true;
}

// The stages after the candidate ones, as the driver runs them; false when the contract breaks.
bool RunLaterStages(CFunction_SelectTestPt& command, CPtrArray& working, const ISelectTestPtRules* pRules) {
  const int nNets = static_cast<int>(working.GetSize());
  command.BeginSelect(working);
  command.FirstSelect(working);
  if (command.GetSweepCount() > 2 * nNets + 1 || !SelectionsConsistent(working)) return false;
  command.Optimize(working);
  if (!SelectionsConsistent(working)) return false;
  command.SetTestPoints(working);
  if (pRules->m_nBackupSizeOpt) command.OptimizeDipBackups(working);
  command.UpdateProbes(working);
  return SelectionsConsistent(working);
}

}  // namespace

LoadResult RunSelectRules(const BYTE* pData, size_t nSize) {
  const CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  if (!rules || !ReadRules(pData, nSize, rules.Get())) return LoadResult::Refused;
  CSelectBoard board;
  CSelectFuzzHost host(board.Root());
  OverlayProbeTypes(pData, nSize, board.Root()->GetProbeDB());
  CFunction_SelectTestPt command;
  bool bHeld = true;
  for (int nRun = 0; nRun < 2 && bHeld; ++nRun) {
    CPtrArray working;
    CPtrArray setAside;
    if (!command.PrepareRun(&host, rules.Get())) return LoadResult::ContractBroken;
    command.InitializePads(working, setAside, rules->m_nSecondTime);
    command.InitializeProbes(working, setAside, rules->m_nSecondTime);
    bHeld =
        CandidatesHoldTheirProbes(working, board.Root()->GetProbeDB()) && RunLaterStages(command, working, rules.Get());
    CFunction_SelectTestPt::FreeNets(working);
    CFunction_SelectTestPt::FreeNets(setAside);
  }
  return bHeld ? LoadResult::Loaded : LoadResult::ContractBroken;
}

}  // namespace vxfuzz
