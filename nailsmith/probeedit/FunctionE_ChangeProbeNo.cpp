// The probe type change tool and its undo record.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <nailsmith/ProbeEditTools.h>
#include <nailsmith/ProbeSpacingChecker.h>

#include <new>
#include <vector>

#include "probe/ProbeKindDlg.h"
#include "probeedit/ChangeProbesDlg.h"
#include "probeedit/ProbeTypeChange.h"
#include "res/NailsmithResource.h"
#include "spacing/ProbeIndex.h"

namespace {

// Changes the type, and on request the kind, of the selected probes as one undoable step.
// DoFunction narrows the selection to probes of one kind, runs the dialog and calls ApplyChange.
// That gets one new index per probe from NewTypes, has CheckNewTypes try them for spacing, and
// then writes them to the probes and records the old values. The probe, type and kind lists run in
// parallel: entry i of each belongs to the same probe. SwapProbeTypes exchanges the lists with the
// probes, so a second call restores the first state; both the spacing trial and undo rest on this.
void AddShape(CRect& rect, IProbe* pProbe) {
  RECT rc;
  pProbe->GetShapeRect(&rc, TRUE);
  if (rect.IsRectEmpty())
    rect = rc;
  else
    rect.UnionRect(&rect, &rc);
}

// One type change: the probes with the type index (and, after a change of kind, the kind) each
// had before. Undo and redo are the same exchange.
class CUndoChangeProbeNo : public IQvUnknownImpl<IUndo> {
public:
  void Add(IProbe* pProbe, int nType, int nKind, bool bKind) {
    m_aProbes.push_back(CQvRef<IProbe>::Share(pProbe));
    m_aTypes.Add(nType);
    // An empty kind list tells SwapProbeTypes to leave the kinds alone, so bKind must be the same
    // for all probes of one record.
    if (bKind) m_aKinds.Add(nKind);
  }
  void Undo(IFunctionModuleInfo* pInfo) override { Exchange(pInfo); }
  void Redo(IFunctionModuleInfo* pInfo) override { Exchange(pInfo); }
  void GetDescription(CString& sText) override {
    sText.Format("%s--%d", static_cast<const char*>(NailsmithString(IDS_NAILSMITH_CHANGE_PROBE_CMD)),
                 static_cast<int>(m_aProbes.size()));
  }
  int Count() const { return static_cast<int>(m_aProbes.size()); }

private:
  void Exchange(IFunctionModuleInfo* pInfo) {
    CRect dirty;
    CPtrArray probes;
    for (const CQvRef<IProbe>& probe : m_aProbes) {
      // The area is gathered before and after the exchange, because a probe's shape can differ
      // between the two types and both places need repainting.
      AddShape(dirty, probe.Get());
      probes.Add(probe.Get());
    }
    // The exchange leaves the replaced values in the lists, ready for the opposite step. With a
    // probe at type 3 and a stored 1, undo sets 1 and stores 3, and redo sets 3 again.
    probeedit::SwapProbeTypes(probes, m_aKinds, m_aTypes);
    for (const CQvRef<IProbe>& probe : m_aProbes) AddShape(dirty, probe.Get());
    if (IGraphicWnd* pWnd = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr) pWnd->Invalidate(&dirty, TRUE);
  }

  std::vector<CQvRef<IProbe>> m_aProbes;
  CArray<int, int> m_aTypes;
  CArray<int, int> m_aKinds;
};

IProbeDB* ProbeDBOf(IFunctionModuleInfo* pInfo) {
  // The cast gives null for board data that is not an IIctGraphicData, so callers must expect a
  // null database.
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  return pRoot != nullptr ? pRoot->GetProbeDB() : nullptr;
}

}  // namespace

namespace probeedit {

// Answers the kind when the probes share a single one, and -1 when they are mixed or none was
// counted. Counts of 0, 0, 2, 0 answer 2, while 5, 0, 2, 0 answer -1. Probes of a kind outside 0
// to 3 are left out of the counts.
int CountProbeKinds(const CPtrArray& probes, int counts[4]) {
  for (int i = 0; i < 4; ++i) counts[i] = 0;
  int nKind = -1;
  int nKinds = 0;
  for (INT_PTR i = 0; i < probes.GetSize(); ++i) {
    const int nThis = ProbeAt(probes, i)->GetType();
    if (nThis < 0 || nThis >= 4) continue;
    // The old count is 0 just for the first probe of a kind, so nKinds rises once per kind.
    if (counts[nThis]++ == 0) {
      ++nKinds;
      nKind = nThis;
    }
  }
  return nKinds == 1 ? nKind : -1;
}

void KeepProbesOfKind(CPtrArray& probes, int nKind) {
  for (INT_PTR i = probes.GetSize() - 1; i >= 0; --i) {
    if (ProbeAt(probes, i)->GetType() != nKind) probes.RemoveAt(i);
  }
}

// The first entry in database order wins when several share the nail type and shape; -1 means no
// match or no database.
int FindTypeByNailShape(IProbeDB* pProbeDB, int nKind, int nNailType, int nShape) {
  if (pProbeDB == nullptr) return -1;
  for (int i = 0; i < pProbeDB->GetProbeCount(nKind); ++i) {
    PROBE_TYPE_ENTRY entry;
    if (pProbeDB->GetProbeType(nKind, i, &entry) && entry.nTypeNo == nNailType && entry.nShape == nShape) return i;
  }
  return -1;
}

void SwapProbeTypes(const CPtrArray& probes, CArray<int, int>& kinds, CArray<int, int>& types) {
  const bool bKinds = !kinds.IsEmpty();
  // Stops at the shorter list, so a probe without a stored type stays untouched.
  for (INT_PTR i = 0; i < probes.GetSize() && i < types.GetSize(); ++i) {
    IProbe* pProbe = ProbeAt(probes, i);
    const int nType = pProbe->GetTypeIndex();
    pProbe->SetTypeIndex(types[i]);
    types[i] = nType;
    if (!bKinds || i >= kinds.GetSize()) continue;
    const int nKind = pProbe->GetType();
    pProbe->SetType(kinds[i]);
    kinds[i] = nKind;
  }
}

}  // namespace probeedit

CFunctionE_ChangeProbeNo::CFunctionE_ChangeProbeNo() : CFunctionE_SelectArea(1) {}

CFunctionE_ChangeProbeNo::~CFunctionE_ChangeProbeNo() = default;

int CFunctionE_ChangeProbeNo::GetCommandStr(CString& sText) {
  sText = NailsmithString(IDS_NAILSMITH_CHANGE_PROBE_CMD);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_ChangeProbeNo::GetFunction_CanSelect() {
  return ProbeOnly_CanSelect;
}

BOOL CFunctionE_ChangeProbeNo::ProbeOnly_CanSelect(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_PROBE ? TRUE : FALSE;
}

int CFunctionE_ChangeProbeNo::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray probes;
  CRect rcSelected;
  GetSelectedFeatures(pInfo, probes, rcSelected);
  // The selection can hold other features, and the casts to IProbe further on need probes alone.
  for (INT_PTR i = probes.GetSize() - 1; i >= 0; --i) {
    if (!ProbeOnly_CanSelect(static_cast<IFeature*>(probes[i]), nullptr)) probes.RemoveAt(i);
  }
  if (probes.IsEmpty()) return FALSE;
  CResourceScope scope(NailsmithResources());
  int counts[4];
  int nKind = probeedit::CountProbeKinds(probes, counts);
  // A mixed selection needs the user to pick one kind, since type indexes are counted separately
  // for each kind.
  if (nKind < 0) {
    CProbeKindDlg kindDlg;
    kindDlg.m_nSmdCount = counts[PROBE_KIND_SMD];
    kindDlg.m_nHoleCount = counts[PROBE_KIND_HOLE];
    kindDlg.m_nGuideCount = counts[PROBE_KIND_GUIDE];
    kindDlg.m_nAssistCount = counts[PROBE_KIND_ASSIST];
    if (kindDlg.DoModal() != IDOK || kindDlg.m_nKind < 0) return TRUE;
    nKind = kindDlg.m_nKind;
    probeedit::KeepProbesOfKind(probes, nKind);
  }
  // The dialog works on this same list, so after OK it holds just the probes of the ticked rows.
  CChangeProbesDlg dlg(&probes, ProbeDBOf(pInfo), nKind);
  dlg.m_nMode = m_nMode;
  if (dlg.DoModal() != IDOK) return TRUE;
  m_nMode = dlg.m_nMode;
  m_nNewType = dlg.m_nProbeSel;
  m_nNewShape = dlg.m_nShapeSel;
  // The size list starts at nail type 1, so selection 2 means nail type 3. No selection gives 0,
  // which NewTypes does not use in the other modes.
  m_nNewNailType = dlg.m_nSizeSel + 1;
  m_bChanged = FALSE;
  // FALSE stands for a missing database or type. A change given up over spacing answers TRUE with
  // m_bChanged still FALSE, so no failure message follows it.
  if (!ApplyChange(probes, dlg.m_nNewKind, pInfo)) {
    AfxMessageBox(NailsmithString(IDS_NAILSMITH_FAIL_TO_CHANGE), MB_OK);
    return TRUE;
  }
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (m_bChanged && pWnd != nullptr) {
    pWnd->Invalidate(&rcSelected, TRUE);
    pWnd->SetModifiedFlag(TRUE);
  }
  return TRUE;
}

// The new type index of every probe; FALSE, after a line per probe without a match, when some
// probe has none.
BOOL CFunctionE_ChangeProbeNo::NewTypes(const CPtrArray& probes, int nNewKind, IFunctionModuleInfo* pInfo,
                                        CArray<int, int>& types) {
  IProbeDB* pDB = ProbeDBOf(pInfo);
  if (pDB == nullptr) return FALSE;
  types.SetSize(probes.GetSize());
  if (m_nMode == MODE_PROBE) {
    PROBE_TYPE_ENTRY entry;
    for (INT_PTR i = 0; i < probes.GetSize(); ++i) {
      const int nKind = nNewKind >= 0 ? nNewKind : ProbeAt(probes, i)->GetType();
      // The index was chosen from the list of the target kind, so it is looked up there and not in
      // the probe's present kind.
      if (!pDB->GetProbeType(nKind, m_nNewType, &entry)) return FALSE;
      types[i] = m_nNewType;
    }
    return TRUE;
  }
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  bool bFailed = false;
  for (INT_PTR i = 0; i < probes.GetSize(); ++i) {
    IProbe* pProbe = ProbeAt(probes, i);
    PROBE_TYPE_ENTRY current;
    // Shape and size mode carry over one property of the current type, so a probe whose type
    // cannot be looked up ends the whole change.
    if (!pDB->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &current)) return FALSE;
    // From nail type 3 with shape 1, choosing shape 4 searches for 3 with 4, and choosing size 5
    // searches for 5 with 1.
    const int nNailType = m_nMode == MODE_SHAPE ? current.nTypeNo : m_nNewNailType;
    const int nShape = m_nMode == MODE_SHAPE ? m_nNewShape : current.nShape;
    types[i] = probeedit::FindTypeByNailShape(pDB, pProbe->GetType(), nNailType, nShape);
    if (types[i] >= 0) continue;
    // The output is cleared at the first failure alone; the loop then goes on, so the lines of
    // later unmatched probes are added below.
    if (!bFailed && pOutput != nullptr) pOutput->ResetContent();
    bFailed = true;
    CString sShape;
    pDB->GetShapeName(&sShape, nShape);
    CString sLine;
    sLine.Format(NailsmithString(IDS_NAILSMITH_NO_CORRESPONDING), static_cast<const char*>(current.sName), nNailType,
                 static_cast<const char*>(sShape));
    if (pOutput != nullptr) pOutput->OutputText(sLine, nullptr, nullptr);
  }
  return bFailed ? FALSE : TRUE;
}

BOOL CFunctionE_ChangeProbeNo::ApplyChange(CPtrArray& probes, int nNewKind, IFunctionModuleInfo* pInfo) {
  CArray<int, int> types;
  if (!NewTypes(probes, nNewKind, pInfo, types)) return FALSE;
  // TRUE here means handled, not changed: m_bChanged is set at the end, after the probes have been
  // written.
  if (!CheckNewTypes(probes, types, nNewKind, pInfo)) return TRUE;
  CQvRef<CUndoChangeProbeNo> undo(new CUndoChangeProbeNo);
  CRect dirty;
  for (INT_PTR i = 0; i < probes.GetSize(); ++i) {
    IProbe* pProbe = ProbeAt(probes, i);
    // The old index and kind have to be recorded before the setters below overwrite them.
    undo->Add(pProbe, pProbe->GetTypeIndex(), pProbe->GetType(), nNewKind >= 0);
    AddShape(dirty, pProbe);
    pProbe->SetTypeIndex(types[i]);
    if (nNewKind >= 0) pProbe->SetType(nNewKind);
    AddShape(dirty, pProbe);
  }
  AddEditObjNum(pInfo, undo->Count(), TRUE);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(&dirty, TRUE);
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(undo.Detach());
  m_bChanged = TRUE;
  return TRUE;
}

// Puts the new types on the probes, checks each position, and takes the types off again before it
// answers. FALSE comes back without a message when the current layer is missing or not a graphic
// layer, and after the user declines the spacing question. The side comes from the current layer:
// a type other than top is checked as bottom.
BOOL CFunctionE_ChangeProbeNo::CheckNewTypes(CPtrArray& probes, CArray<int, int>& types, int nNewKind,
                                             IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pLayers = pData != nullptr ? pData->GetLayerList() : nullptr;
  const int nCurrent = pLayers != nullptr ? pLayers->GetCurrentLayerIndex() : -1;
  ILayer* pLayer = nCurrent >= 0 ? pLayers->GetLayer(nCurrent) : nullptr;
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return FALSE;
  const BOOL bTop = pLayer->GetLayerType() == LAYER_TYPE_TOP ? TRUE : FALSE;
  CArray<int, int> kinds;
  if (nNewKind >= 0) {
    kinds.SetSize(probes.GetSize());
    for (INT_PTR i = 0; i < kinds.GetSize(); ++i) kinds[i] = nNewKind;
  }
  // With all probes switched first, they are checked against one another with their new types and
  // not with a mix of old and new.
  probeedit::SwapProbeTypes(probes, kinds, types);
  CProbeSpacingChecker checker(pData, pInfo->GetCreateGraphicObj(), TRUE, TRUE,
                               CFunctionE_AddOtherProbe::GetFootPadSafty(), FALSE);
  CProbeIndex index(checker.m_pProbeDB);
  checker.UseProbeIndex(&index);
  bool bPassed = true;
  for (INT_PTR i = 0; i < probes.GetSize() && bPassed; ++i) {
    IProbe* pProbe = ProbeAt(probes, i);
    const BOOL bWasDeleted = pProbe->IsDeleted();
    // The probe is marked deleted during its own check so that it does not count as its own
    // neighbour. The earlier flag is put back before the loop tests bPassed, so a failed check
    // restores it too.
    pProbe->SetDeleted(TRUE);
    POINT pos;
    pProbe->GetPosition(&pos);
    bPassed = checker.CheckPosition(pProbe->GetType(), pProbe->GetTypeIndex(), &pos, pProbe->GetInUnit(), bTop,
                                    FALSE) != FALSE;
    pProbe->SetDeleted(bWasDeleted);
  }
  // The second exchange returns the old values to the probes and the new ones to types, which
  // ApplyChange still has to write. It must come before either return.
  probeedit::SwapProbeTypes(probes, kinds, types);
  if (bPassed) return TRUE;
  return AfxMessageBox(NailsmithString(IDS_NAILSMITH_SMALL_SPACING), MB_YESNO) == IDYES ? TRUE : FALSE;
}

IFunctionModule* CreateFunctionE_ChangeProbeNo() {
  return new (std::nothrow) CFunctionE_ChangeProbeNo();
}
