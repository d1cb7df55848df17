// The load target of the test-point selection. The bytes are a rule file (a format number, then
// the rule set's record); a file that loads drives the run preparation and the two candidate
// stages over the tests' two-sided board. The contract: every candidate left holds a probe of
// its own row of the database, and a later run on the same command starts clean.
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
#include <boardkeep/TestPtRuleFile.h>
#include <common/QvRef.h>
#include <fixturedesk/SelectTestPt.h>

#include "SelectBoard.h"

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

}  // namespace

LoadResult RunSelectRules(const BYTE* pData, size_t nSize) {
  const CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  if (!rules || !ReadRules(pData, nSize, rules.Get())) return LoadResult::Refused;
  CSelectBoard board;
  CSelectFuzzHost host(board.Root());
  CFunction_SelectTestPt command;
  bool bHeld = true;
  for (int nRun = 0; nRun < 2 && bHeld; ++nRun) {
    CPtrArray working;
    CPtrArray setAside;
    if (!command.PrepareRun(&host, rules.Get())) return LoadResult::ContractBroken;
    command.InitializePads(working, setAside, rules->m_nSecondTime);
    command.InitializeProbes(working, setAside, rules->m_nSecondTime);
    bHeld = CandidatesHoldTheirProbes(working, board.Root()->GetProbeDB());
    CFunction_SelectTestPt::FreeNets(working);
    CFunction_SelectTestPt::FreeNets(setAside);
  }
  return bHeld ? LoadResult::Loaded : LoadResult::ContractBroken;
}

}  // namespace vxfuzz
