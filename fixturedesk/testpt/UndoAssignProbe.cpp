// The undo record of a probe assignment.
#include "testpt/UndoAssignProbe.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>

#include "res/FixturedeskResource.h"

namespace {

// Append counts every kind other than these two as a fixture kind.
bool IsTestPointKind(int nKind) {
  return nKind == PROBE_KIND_SMD || nKind == PROBE_KIND_HOLE;
}

// The list files a probe by its kind as it is added, and a probe read from a file may carry the
// kind of the other list: such a probe is added under a kind of its own list, then given its own.
void Append(IProbeList* pList, IProbe* pProbe, bool bTestPoint) {
  const int nKind = pProbe->GetType();
  // A HOLE probe with bTestPoint true fits and is added as it is; a GUIDE probe with bTestPoint
  // true goes in as SMD and is set back to GUIDE afterwards.
  const bool bFits = IsTestPointKind(nKind) == bTestPoint;
  if (!bFits) pProbe->SetType(bTestPoint ? PROBE_KIND_SMD : PROBE_KIND_GUIDE);
  // This reference is for the list, since the caller's CQvRef gives up only its own.
  pProbe->AddRef();
  pList->AddProbe(pProbe);
  if (!bFits) pProbe->SetType(nKind);
}

}  // namespace

// Probes compare by identity, not by content, so a new probe at the same point with the same type
// still counts as a change.
bool CUndoAssignProbe::PROBE_STATE::operator==(const PROBE_STATE& o) const {
  return probe.Get() == o.probe.Get() && pt.x == o.pt.x && pt.y == o.pt.y && nTypeIndex == o.nTypeIndex;
}

CUndoAssignProbe::~CUndoAssignProbe() = default;

// Must run before the assignment touches the layer, because what it reads here becomes the state
// that undo returns to.
void CUndoAssignProbe::AddSide(IIctPhysicLayer* pLayer) {
  IProbeList* pList = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
  if (pList == nullptr) return;
  SIDE& side = m_sides.emplace_back();
  side.list = CQvRef<IProbeList>::Share(pList);
  side.before = TestPointProbes(pList);
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    for (int i = 0; pLogic != nullptr && i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      if (pPad == nullptr) continue;
      char cSub = 0;
      const int nReason = pPad->GetUntestReason(&cSub);
      // The after fields start equal to the before fields; TakeAfter overwrites them once the run
      // is over.
      side.pads.push_back(PAD_STATE{CQvRef<IPad>::Share(pPad), nReason, cSub, nReason, cSub});
    }
  }
}

// Meant for one call after the run: pads whose reason and sub-code are unchanged are dropped here,
// so a later call would no longer look at them.
bool CUndoAssignProbe::TakeAfter() {
  bool bChanged = false;
  for (SIDE& side : m_sides) {
    side.after = TestPointProbes(side.list.Get());
    // The vectors compare in list order, so a retyped probe (index 3 to 0), an added or dropped
    // probe, or a mere reordering makes the side differ.
    bChanged = bChanged || side.after != side.before;
    std::vector<PAD_STATE> changed;
    for (PAD_STATE& state : side.pads) {
      state.nAfterReason = state.pad->GetUntestReason(&state.cAfterSub);
      if (state.nAfterReason != state.nReason || state.cAfterSub != state.cSub) changed.push_back(std::move(state));
    }
    side.pads = std::move(changed);
    bChanged = bChanged || !side.pads.empty();
  }
  return bChanged;
}

void CUndoAssignProbe::Undo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, false);
}

void CUndoAssignProbe::Redo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, true);
}

void CUndoAssignProbe::GetDescription(CString& sText) {
  sText = FixturedeskString(IDS_ASSIGN_PROBE_DOING);
}

// The shared references keep a probe alive for undo even after the run has taken it off the list.
std::vector<CUndoAssignProbe::PROBE_STATE> CUndoAssignProbe::TestPointProbes(IProbeList* pList) {
  std::vector<PROBE_STATE> probes;
  for (int i = 0; i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    POINT pt{};
    pProbe->GetPosition(&pt);
    probes.push_back(PROBE_STATE{CQvRef<IProbe>::Share(pProbe), pt, pProbe->GetTypeIndex()});
  }
  return probes;
}

void CUndoAssignProbe::RestoreProbes(IProbeList* pList, const std::vector<PROBE_STATE>& probes) {
  // The fixture probes are held here before RemoveAll, so they outlive the clearing and can be
  // added again in their old order.
  std::vector<CQvRef<IProbe>> fixture;
  for (int i = 0; i < pList->GetProbe2Count(); ++i) fixture.push_back(CQvRef<IProbe>::Share(pList->GetProbe2(i)));
  pList->RemoveAll();
  for (const PROBE_STATE& state : probes) {
    // Position and type index are written back to the same probe object; its kind is not recorded,
    // so it keeps the one it has now.
    state.probe->SetPosition(state.pt);
    state.probe->SetTypeIndex(state.nTypeIndex);
    Append(pList, state.probe.Get(), true);
  }
  for (const CQvRef<IProbe>& probe : fixture) Append(pList, probe.Get(), false);
}

void CUndoAssignProbe::Apply(IFunctionModuleInfo* pInfo, bool bAfter) {
  for (const SIDE& side : m_sides) {
    RestoreProbes(side.list.Get(), bAfter ? side.after : side.before);
    for (const PAD_STATE& state : side.pads)
      state.pad->SetUntestReason(bAfter ? state.nAfterReason : state.nReason, bAfter ? state.cAfterSub : state.cSub);
  }
  IGraphicWnd* pWnd = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  // Without a window the board is already restored; only the repaint and the modified mark are
  // skipped.
  if (pWnd == nullptr) return;
  pWnd->Invalidate(nullptr, FALSE);
  pWnd->SetModifiedFlag(TRUE);
}
