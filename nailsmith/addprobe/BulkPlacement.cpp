// The add-probe tool's bulk placements: a probe per listed component or pair of components,
// and a probe per hole of a drill layer, each its own undo step, listed in the output pane.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <common/Saturate.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>

#include "addprobe/AddProbeSupport.h"
#include "res/NailsmithResource.h"
#include "spacing/ProbeIndex.h"

namespace {

// What one bulk run counts and writes.
class CBulkRun {
public:
  // The output pane is optional: without one the run still adds and counts, and each use of
  // m_pOutput tests for null first. Clearing the pane here means it lists one run at a time.
  CBulkRun(IFunctionModuleInfo* pInfo, UINT nTitle) : m_pInfo(pInfo), m_pOutput(pInfo->GetOutputWnd()) {
    if (m_pOutput == nullptr) return;
    m_pOutput->ResetContent();
    m_pOutput->OutputText(NailsmithString(nTitle), nullptr, nullptr);
  }

  /// "Added:" or "Force added:" and the item, pointing at the probe.
  void Added(const CString& sItem, BOOL bForced, ILayer* pLayer, IProbe* pProbe) {
    ++m_nAdded;
    const CString sLine = NailsmithString(bForced ? IDS_NAILSMITH_FORCE_ADDED : IDS_NAILSMITH_ADDED) + ":" + sItem;
    if (m_pOutput != nullptr) m_pOutput->OutputText(sLine, pLayer, pProbe);
  }
  /// "Fail to add(reason):" and the item.
  CString Failed(const CString& sItem, int nErr) {
    // The line is returned instead of written, because the two loops point it at different things:
    // a component on its pin layer, or a bare board position.
    ++m_nFailed;
    CString sReason;
    // AddProbeAt returns null with ADD_ERR_NONE in one case, when the force question was not
    // answered with Yes, so that code reads as the user's own decision here.
    if (nErr == CFunctionE_AddOtherProbe::ADD_ERR_NONE)
      sReason = NailsmithString(IDS_NAILSMITH_USER_CONFIRM);
    else
      CFunctionE_AddOtherProbe::FormatAddError(&sReason, nErr, CString());
    return NailsmithString(IDS_NAILSMITH_FAIL_TO_ADD) + "(" + sReason + "):" + sItem;
  }
  IOutputWnd* Output() const { return m_pOutput; }
  /// Tells the layer list's listeners, then the summary.
  void Finish() {
    m_pInfo->GetGraphicData()->GetLayerList()->NotifyCallBacks(nullptr);
    if (m_pOutput == nullptr) return;
    m_pOutput->OutputText("", nullptr, nullptr);
    CString sSummary;
    sSummary.Format(NailsmithString(IDS_NAILSMITH_ADD_SUMMARY), m_nAdded, m_nFailed);
    m_pOutput->OutputText(sSummary, nullptr, nullptr);
  }

private:
  IFunctionModuleInfo* m_pInfo;
  IOutputWnd* m_pOutput;
  int m_nAdded = 0;
  int m_nFailed = 0;
};

void MoveViewTo(IFunctionModuleInfo* pInfo, POINT pos) {
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->MoveToXY(&pos);
}

// A coordinate in the display unit; plain board units when the host has no unit.
CString CoordText(IUnitInfo* pUnit, LONG nValue) {
  if (pUnit != nullptr) return pUnit->ValueToString(nValue, kCurrentUnit, kCurrentUnit, FALSE, FALSE);
  CString sText;
  sText.Format("%ld", static_cast<long>(nValue));
  return sText;
}

// The probe index a bulk run's placements share: the run alone adds probes while it lasts.
class CRunProbes {
public:
  CRunProbes(CProbeIndex*& pSlot, IFunctionModuleInfo* pInfo) : m_pSlot(pSlot), m_index(addprobe::ProbeDBOf(pInfo)) {
    // m_pSlot refers to the tool's m_pRunProbes. While it is set, CheckPlacement hands this index
    // to its checker and CreateProbes enters each new probe in it.
    m_pSlot = &m_index;
  }
  // Clearing the slot on every way out keeps a later single click from using an index that no
  // longer exists.
  ~CRunProbes() { m_pSlot = nullptr; }
  // A copy's destructor would clear the slot while the run still needs it.
  CRunProbes(const CRunProbes&) = delete;
  CRunProbes& operator=(const CRunProbes&) = delete;

private:
  CProbeIndex*& m_pSlot;
  CProbeIndex m_index;
};

CString NameOf(IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return sName;
}

}  // namespace

// Places one probe per entry, at a component's centre or midway between two centres. The bottom
// kind and type apply only when the first component is on the bottom; -1 leaves the choice to the
// type selected in the dialog.
void CFunctionE_AddOtherProbe::AddByComponents(IFunctionModuleInfo* pInfo, const CArray<int, int>& aEntries,
                                               int nBottomKind, int nBottomType) {
  CBulkRun run(pInfo, IDS_NAILSMITH_ADD_BY_PART);
  const CRunProbes probes(m_pRunProbes, pInfo);
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  IPartManager* pParts = pRoot != nullptr ? pRoot->GetPartManager() : nullptr;
  ILayerList* pLayers = pInfo->GetGraphicData()->GetLayerList();
  const int nTop = pLayers->FindLayerByType(LAYER_TYPE_TOP);
  const int nBottom = pLayers->FindLayerByType(LAYER_TYPE_BOTTOM);
  for (INT_PTR n = 0; pParts != nullptr && n < aEntries.GetSize(); ++n) {
    const int nEntry = aEntries[n];
    IPart* pA = pParts->GetPart(nEntry & 0xFFFF);
    // The low 16 bits hold the first component's index, the high 16 bits the second's index plus
    // one, so that 0 means no second. 0x00030005 gives components 5 and 2, while 0x00000005 gives
    // component 5 alone with nB at -1. The mask after the shift drops the copies of the sign bit.
    const int nB = ((nEntry >> 16) & 0xFFFF) - 1;
    IPart* pB = nB >= 0 ? pParts->GetPart(nB) : nullptr;
    // An entry whose first component is not found counts neither as added nor as failed. A second
    // one that is not found leaves the probe at the first one's centre.
    if (pA == nullptr) continue;
    const bool bBottom = pA->IsOnBottom() != FALSE;
    // AddProbeAt works on the current layer, so the component's side must be made current first.
    // If the board has no layer for that side, the current one stays.
    if (bBottom ? nBottom >= 0 : nTop >= 0) pLayers->SetCurrentLayer(bBottom ? nBottom : nTop);
    POINT pos;
    pA->GetCenter(&pos);
    CString sItem = NameOf(pA);
    if (pB != nullptr) {
      POINT other;
      pB->GetCenter(&other);
      pos = POINT{Midpoint(pos.x, other.x), Midpoint(pos.y, other.y)};
      sItem += "&" + NameOf(pB);
    }
    MoveViewTo(pInfo, pos);
    int nErr = ADD_ERR_NONE;
    BOOL bCancelled = FALSE;
    BOOL bForced = FALSE;
    IProbe* pProbe = AddProbeAt(pInfo, &pos, 0.0f, &nErr, &bCancelled, &bForced, bBottom ? nBottomKind : -1,
                                bBottom ? nBottomType : -1);
    if (pProbe != nullptr) {
      run.Added(sItem, bForced, pLayers->GetLayer(pLayers->GetCurrentLayerIndex()), pProbe);
      continue;
    }
    const CString sLine = run.Failed(sItem, nErr);
    if (run.Output() != nullptr) run.Output()->OutputText(sLine, pA->GetPinLayer(0), pA);
    // No gives up this item only, while Cancel ends the run. Probes added so far stay, and the
    // summary is still written.
    if (bCancelled) break;
  }
  run.Finish();
}

void CFunctionE_AddOtherProbe::AddByDrills(IFunctionModuleInfo* pInfo, IDrlLayer* pDrills) {
  CBulkRun run(pInfo, IDS_NAILSMITH_ADD_BY_DRILL);
  ILayerList* pLayers = pInfo->GetGraphicData()->GetLayerList();
  IIctPhysicLayer* pLayer = addprobe::PhysicLayerAt(pLayers, pLayers->GetCurrentLayerIndex());
  const int nLayerType = pLayer != nullptr ? pLayer->GetLayerType() : -1;
  // The layer is tested once before the loop, since AddProbeAt would refuse each hole for the same
  // reason. This run never switches layers: all its probes go to the side that is current at the
  // start.
  if (nLayerType != LAYER_TYPE_TOP && nLayerType != LAYER_TYPE_BOTTOM) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_SELECT_WORKING_LAYER));
    return;
  }
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  const CRunProbes probes(m_pRunProbes, pInfo);
  const int nCount = pDrills != nullptr ? pDrills->GetFeatureCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    IDrlFeature* pFeature = pDrills->GetFeature(i);
    // A deleted hole is only kept for undo: it gets no probe and is not counted.
    if (pFeature == nullptr || pFeature->IsDeleted()) continue;
    POINT pos;
    pFeature->GetCenter(&pos);
    MoveViewTo(pInfo, pos);
    CString sItem;
    // Format takes variable arguments, so it needs plain character pointers; the temporary strings
    // live until the call is done.
    sItem.Format(NailsmithString(IDS_NAILSMITH_DRILL_POS), CoordText(pUnit, pos.x).GetString(),
                 CoordText(pUnit, pos.y).GetString());
    int nErr = ADD_ERR_NONE;
    BOOL bCancelled = FALSE;
    BOOL bForced = FALSE;
    IProbe* pProbe = AddProbeAt(pInfo, &pos, 0.0f, &nErr, &bCancelled, &bForced, -1, -1);
    if (pProbe != nullptr) {
      run.Added(sItem, bForced, pLayer, pProbe);
      continue;
    }
    const CString sLine = run.Failed(sItem, nErr);
    if (run.Output() != nullptr) run.Output()->OutputPos(sLine, pLayer, &pos);
    if (bCancelled) break;
  }
  run.Finish();
}
