// The special-probe steps of the step list: second-nail pins, switch probes with their two
// nails, and the single nail of each part's EC probe.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <testforge/OutputIctStep.h>
#include <testforge/PartNailRelation.h>

#include "res/TestforgeResource.h"
#include "step/StepNails.h"

namespace {

// Both kinds are compared with the result of IProbeDB::GetAssistTestType.
constexpr int kSwitchProbe = 1;
constexpr int kEcProbe = 2;

IProbeDB* ProbeDatabase(IFunctionModuleInfo* pInfo) {
  auto* pBoard = pInfo == nullptr ? nullptr : dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  return pBoard == nullptr ? nullptr : pBoard->GetProbeDB();
}

// The related probe's nails when it is of the special kind; null otherwise.
const std::vector<int>* SpecialNails(const CPartNailRelation& relation, IProbeDB* pDatabase, IPart* pPart, int nKind,
                                     bool& bOfKind) {
  IProbe* pProbe = relation.GetRelatedProbe(pPart);
  // bOfKind separates two reasons for a null result: a probe of another kind or none at all, and a
  // probe of the right kind that no nail targets.
  bOfKind = pProbe != nullptr && pDatabase != nullptr &&
            pDatabase->GetAssistTestType(pProbe->GetType(), pProbe->GetTypeIndex()) == nKind;
  return bOfKind ? relation.GetNailList(pProbe) : nullptr;
}

}  // namespace

// The pin steps read item data that the relation built in WriteSwitchSteps overwrites, so they
// must be written first.
void COutputIctStep::WriteSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo) {
  if (!m_bSpecialProbes) return;
  BeginSpecialSteps(file, pInfo);
  WritePinNailSteps(file);
  WriteSwitchSteps(file, pInfo);
}

void COutputIctStep::WritePinNailSteps(COutputText& file) {
  // Marks again from the listed nails, so a nail dropped by the net filter gives no step here.
  MarkNailOwners(TRUE);
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    for (int nPos = 0; nPos < pPart->GetPinCount(); ++nPos) {
      // The step is given the pin number that GetPin fills in, not the position nPos.
      int nPinNumber = -1;
      auto* pPin = dynamic_cast<IPad*>(pPart->GetPin(nPos, &nPinNumber));
      if (pPin == nullptr || pPin->IsDeleted() || !pPin->GetTestPoint(nullptr)) continue;
      if (pPin->GetExtInt() != steputil::kSecondNailRole || pPin->GetItemData() == -1) continue;
      // The two nodes are the pin's own second nail and the nail of its net.
      WritePinNailStep(file, pPart, nPinNumber, pPin->GetItemData(), GetNetNumber(pPin->GetNet()));
    }
  }
}

// Writes a step for a switch probe with exactly two nails and reports any other count, none
// included. The nails come in map order, top side before bottom. When the relation is destroyed at
// the end, it adds its own report.
void COutputIctStep::WriteSwitchSteps(COutputText& file, IFunctionModuleInfo* pInfo) {
  CPartNailRelation relation;
  // Required by Build but not used afterwards; node numbers still come from m_aNetNail.
  CArray<int, int> netNails;
  relation.Build(pInfo, netNails, TRUE);
  IProbeDB* pDatabase = ProbeDatabase(pInfo);
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    bool bSwitch = false;
    const std::vector<int>* pNails = SpecialNails(relation, pDatabase, m_aParts[i], kSwitchProbe, bSwitch);
    if (!bSwitch) continue;
    if (pNails != nullptr && pNails->size() == 2)
      WriteSwitchStep(file, m_aParts[i], (*pNails)[0], (*pNails)[1]);
    else
      ReportPartLine(IDS_TESTFORGE_SWITCH_NAIL_COUNT, m_aParts[i]);
  }
}

// Records the nail number of each part's EC probe under the part name. It walks all parts of the
// board rather than m_aParts, as PrepareOutput calls it before the base has prepared its data.
void COutputIctStep::CollectEcNails(IFunctionModuleInfo* pInfo) {
  CPartNailRelation relation;
  CArray<int, int> netNails;
  relation.Build(pInfo, netNails, TRUE);
  // Emptied before the early return, so a call without a board leaves no numbers from a previous
  // run.
  m_mapEcNails.RemoveAll();
  auto* pBoard = pInfo == nullptr ? nullptr : dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  IPartManager* pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  if (pParts == nullptr) return;
  // ReportPartLine writes to this window, so it must be set before the loop. pInfo cannot be null
  // here, because the part manager was reached through it.
  m_pOutputWnd = pInfo->GetOutputWnd();
  IProbeDB* pDatabase = pBoard->GetProbeDB();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    bool bEc = false;
    const std::vector<int>* pNails = SpecialNails(relation, pDatabase, pPart, kEcProbe, bEc);
    // Also passes over an EC probe that no nail targets; the relation's closing report names that
    // part.
    if (pNails == nullptr) continue;
    if (pNails->size() != 1) {
      ReportPartLine(IDS_TESTFORGE_EC_NAIL_COUNT, pPart);
      continue;
    }
    CString sName;
    pPart->GetName(&sName);
    m_mapEcNails.SetAt(sName, pNails->front());
  }
}
