// One placement of the add-probe tool: the spacing checks of both sides, the force question,
// the probes of the matrix with their marks, and the undo step.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>

#include "addprobe/AddProbeDlg.h"
#include "addprobe/AddProbeSupport.h"
#include "probe/ProbeKindDlg.h"
#include "res/NailsmithResource.h"
#include "spacing/ProbeIndex.h"

namespace {

constexpr int kShownNames = 3;

// Lets AttachComponent's search at the probe's position return components only.
BOOL AcceptPart(IFeature* pObject, void*) {
  return pObject->GetTypeCode() == OBJ_PART ? TRUE : FALSE;
}

// The component text of a refusal: at most three names, then what kinds of component they are.
CString HitText(const CProbeSpacingChecker& checker) {
  CString sText;
  const INT_PTR nNames = checker.m_aHitNames.GetSize();
  // Five names A to E give "A,B,C,...", followed by the kinds of component in brackets. Without
  // names the text stays empty and gets no brackets.
  for (INT_PTR i = 0; i < nNames && i < kShownNames; ++i) sText += (i > 0 ? "," : "") + checker.m_aHitNames[i];
  if (nNames > kShownNames) sText += ",...";
  if (sText.IsEmpty()) return sText;
  sText += "[";
  if (checker.m_bHitSmdPart) sText += NailsmithString(IDS_NAILSMITH_SMD);
  if (checker.m_bHitSmdPart && checker.m_bHitDrilledPart) sText += ",";
  if (checker.m_bHitDrilledPart) sText += NailsmithString(IDS_NAILSMITH_DIP);
  return sText + "]";
}

// Holds the matrix at one probe while it lives, for the pins tied to a component.
class CSingleProbe {
public:
  CSingleProbe(int& nCountX, int& nCountY, bool bSingle)
      : m_nCountX(nCountX), m_nCountY(nCountY), m_nSavedX(nCountX), m_nSavedY(nCountY) {
    // The old counts are already saved by now, so when the matrix is kept the destructor just
    // writes the same values back.
    if (!bSingle) return;
    m_nCountX = 1;
    m_nCountY = 1;
  }
  // Restoring in the destructor covers each early return of AddProbeAt, such as a range refusal or
  // a declined question; otherwise the user's matrix would stay cut down to one probe.
  ~CSingleProbe() {
    m_nCountX = m_nSavedX;
    m_nCountY = m_nSavedY;
  }
  CSingleProbe(const CSingleProbe&) = delete;
  CSingleProbe& operator=(const CSingleProbe&) = delete;

private:
  int& m_nCountX;
  int& m_nCountY;
  int m_nSavedX;
  int m_nSavedY;
};

}  // namespace

namespace addprobe {

IProbeDB* ProbeDBOf(IFunctionModuleInfo* pInfo) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  return pRoot != nullptr ? pRoot->GetProbeDB() : nullptr;
}

IIctPhysicLayer* PhysicLayerAt(ILayerList* pLayers, int nIndex) {
  if (nIndex < 0 || nIndex >= pLayers->GetLayerCount()) return nullptr;
  return dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nIndex));
}

}  // namespace addprobe

// Returns pOut so that the call can stand inside an expression. The names are used for the
// component error only, and ADD_ERR_NONE or an unknown code gives an empty text.
CString* CFunctionE_AddOtherProbe::FormatAddError(CString* pOut, int nErr, const CString& sNames) {
  switch (nErr) {
    case ADD_ERR_WORK_LAYER: *pOut = NailsmithString(IDS_NAILSMITH_SELECT_WORK_LAYER); break;
    case ADD_ERR_PROBES: *pOut = NailsmithString(IDS_NAILSMITH_FAIL_PROBE_SPACING); break;
    case ADD_ERR_COMPONENTS: pOut->Format(NailsmithString(IDS_NAILSMITH_FAIL_PART_SPACING), sNames.GetString()); break;
    case ADD_ERR_RANGE: *pOut = NailsmithString(IDS_NAILSMITH_FAIL_RANGE); break;
    default: pOut->Empty(); break;
  }
  return pOut;
}

BOOL CFunctionE_AddOtherProbe::IsConnectType(IFunctionModuleInfo* pInfo, int nKind, int nType) const {
  IProbeDB* pDB = addprobe::ProbeDBOf(pInfo);
  return nKind == PROBE_KIND_ASSIST && pDB != nullptr && pDB->IsConnectedComponent(nKind, nType);
}

bool CFunctionE_AddOtherProbe::FitsMatrix(const POINT& pos) const {
  return addprobe::MatrixFits(pos, m_nCountX, m_nCountY, m_nStepX, m_nStepY);
}

// Checks the cells one by one and stops at the first that fails, so the error and the names
// describe that cell alone. On success pErr and pNames are not touched; the caller must set them
// beforehand.
BOOL CFunctionE_AddOtherProbe::CheckPlacement(int nKind, int nType, const POINT* pPos, BOOL bInUnit, BOOL bTop,
                                              IGraphicData* pRoot, ICreateGraphicObj* pFactory, int* pErr,
                                              CString* pNames) {
  CProbeSpacingChecker checker(pRoot, pFactory, TRUE, TRUE, GetFootPadSafty(), FALSE);
  // During a bulk run this is the index shared by its placements; for a single click it is null.
  checker.UseProbeIndex(m_pRunProbes);
  for (int i = 0; i < m_nCountX; ++i) {
    for (int j = 0; j < m_nCountY; ++j) {
      const POINT pos = addprobe::Cell(*pPos, i, j, m_nStepX, m_nStepY);
      // When a cell fails, m_bProbeFailed decides between the two errors, and only a component
      // failure fills in names.
      if (checker.CheckPosition(nKind, nType, &pos, bInUnit, bTop, TRUE)) continue;
      *pErr = checker.m_bProbeFailed ? ADD_ERR_PROBES : ADD_ERR_COMPONENTS;
      *pNames = *pErr == ADD_ERR_COMPONENTS ? HitText(checker) : CString();
      return FALSE;
    }
  }
  return TRUE;
}

// Creates the probes of all cells on one side and returns the first one made, or null if none was.
// The caller puts the backup sign and the tied component on that first probe only.
IProbe* CFunctionE_AddOtherProbe::CreateProbes(int nKind, int nType, const POINT* pPos, float fAngle, IProbeList* pList,
                                               BOOL bInUnit, CUndoAddOrDeleteFeature* pUndo, RECT* pDirty) {
  RECT rcDirty = BOARD_EMPTY_EXTENT;
  IProbe* pFirst = nullptr;
  for (int i = 0; i < m_nCountX; ++i) {
    for (int j = 0; j < m_nCountY; ++j) {
      IProbe* pProbe = pList->CreateProbe(nKind, nType, addprobe::Cell(*pPos, i, j, m_nStepX, m_nStepY));
      // A cell that yields no probe is passed over, and the remaining cells are still tried.
      if (pProbe == nullptr) continue;
      // Without this the next placements of the same bulk run would check their spacing against an
      // index that lacks this probe.
      if (m_pRunProbes != nullptr) m_pRunProbes->Added(pList, pProbe);
      pProbe->SetInUnit(bInUnit ? 1 : 0);
      pProbe->SetAngle(fAngle);
      if (pFirst == nullptr) pFirst = pProbe;
      // All probes of the matrix go into the caller's one record, so a single undo covers them
      // together.
      if (pUndo != nullptr) pUndo->PushFeature(pProbe);
      // A type's shown size may be 0: its drawn extent is the larger of the two.
      for (BOOL bShown : {TRUE, FALSE}) {
        RECT rc;
        pProbe->GetShapeRect(&rc, bShown);
        rcDirty = {std::min(rcDirty.left, rc.left), std::min(rcDirty.top, rc.top), std::max(rcDirty.right, rc.right),
                   std::max(rcDirty.bottom, rc.bottom)};
      }
    }
  }
  if (pDirty != nullptr) *pDirty = rcDirty;
  return pFirst;
}

// A probe of another kind, or an assistant pin without a drill layer, carries one sign for the
// whole probe. An assistant pin with special holes carries one per hole. If its type cannot be
// read, nothing is marked.
void CFunctionE_AddOtherProbe::SetBackupSign(IFunctionModuleInfo* pInfo, IProbe* pProbe) {
  if (pProbe->GetType() != PROBE_KIND_ASSIST) {
    pProbe->SetBak(1);
    return;
  }
  IProbeDB* pDB = addprobe::ProbeDBOf(pInfo);
  PROBE_TYPE_ENTRY entry;
  if (pDB == nullptr || !pDB->GetProbeType(PROBE_KIND_ASSIST, pProbe->GetTypeIndex(), &entry)) return;
  auto* pHoles = entry.pSpecialHole ? dynamic_cast<IDrlLayer*>(entry.pSpecialHole->pDrlLayer.Get()) : nullptr;
  if (pHoles == nullptr) {
    pProbe->SetBak(1);
    return;
  }
  for (int i = 0; i < pHoles->GetFeatureCount(); ++i) pProbe->SetHoleBak(i, TRUE);
}

void CFunctionE_AddOtherProbe::AttachComponent(IProbe* pProbe, IDraw* pDraw, ILayer* pLayer, IGraphicData* pRoot) {
  // The three editable settings steer the search below and belong to the view, so they are saved
  // here and put back at the end. A return added in between would leave the view with only
  // components editable.
  const BOOL bPads = pDraw->GetPadEditable();
  const BOOL bLines = pDraw->GetLineEditable();
  const BOOL bParts = pDraw->GetComponentEditable();
  pDraw->SetPadEditable(FALSE);
  pDraw->SetLineEditable(FALSE);
  pDraw->SetComponentEditable(TRUE);
  IDraw::PT_OBJ_INFO info;
  info.pfnFilter = AcceptPart;
  POINT pos;
  pProbe->GetPosition(&pos);
  CString sName;
  // The component under the probe is taken without asking; the dialog opens only when there is
  // none.
  auto* pPart = pDraw->PtInLayer(pLayer, pRoot, &pos, &info) ? dynamic_cast<IPart*>(info.pObject) : nullptr;
  if (pPart != nullptr) {
    pPart->GetName(&sName);
  } else {
    auto* pIct = dynamic_cast<IIctGraphicData*>(pRoot);
    CResourceScope scope(NailsmithResources());
    CConnectPartDlg dlg;
    dlg.m_pParts = pIct != nullptr ? pIct->GetPartManager() : nullptr;
    // If the dialog is cancelled the name stays empty, and the probe is still kept.
    if (dlg.DoModal() == IDOK) sName = dlg.m_sName;
  }
  pProbe->SetRelateComponent(sName);
  pDraw->SetPadEditable(bPads);
  pDraw->SetLineEditable(bLines);
  pDraw->SetComponentEditable(bParts);
}

CString CFunctionE_AddOtherProbe::ForceQuestion(int nErr, const CString& sNames, int nOtherErr,
                                                const CString& sOtherNames) const {
  CString sText;
  CString sMessage;
  // sMessage serves as the buffer for both sides. This text is copied into sText before the second
  // call overwrites it.
  if (nErr != ADD_ERR_NONE) sText = *FormatAddError(&sMessage, nErr, sNames);
  if (nOtherErr != ADD_ERR_NONE) {
    // With both sides failing, the text is this side's reason, a comma, the other side's label in
    // brackets, its reason and then the question. With one side failing there is no comma.
    if (nErr != ADD_ERR_NONE) sText += ",";
    sText += "[" + NailsmithString(IDS_NAILSMITH_OTHER_SIDE) + "]" + *FormatAddError(&sMessage, nOtherErr, sOtherNames);
  }
  return sText + NailsmithString(IDS_NAILSMITH_FORCE_ADD);
}

// Places one matrix on the current layer, and on the opposite one if the dialog asks for it, and
// returns the first probe of the current layer. The three result pointers may be null. If nKind or
// nType is -1, both are taken from the dialog.
IProbe* CFunctionE_AddOtherProbe::AddProbeAt(IFunctionModuleInfo* pInfo, const POINT* pPos, float fAngle, int* pErr,
                                             BOOL* pCancelled, BOOL* pForced, int nKind, int nType) {
  int nLocalErr = ADD_ERR_NONE;
  if (pErr == nullptr) pErr = &nLocalErr;
  *pErr = ADD_ERR_WORK_LAYER;
  if (pCancelled != nullptr) *pCancelled = FALSE;
  if ((nKind == -1 || nType == -1) && (m_pDlg == nullptr || !m_pDlg->GetSelectedType(&nKind, &nType))) return nullptr;
  IGraphicData* pRoot = pInfo->GetGraphicData();
  ILayerList* pLayers = pRoot->GetLayerList();
  auto* pLayer = addprobe::PhysicLayerAt(pLayers, pLayers->GetCurrentLayerIndex());
  const int nLayerType = pLayer != nullptr ? pLayer->GetLayerType() : -1;
  // No error is set here because *pErr still holds ADD_ERR_WORK_LAYER from the top of the method.
  if (nLayerType != LAYER_TYPE_TOP && nLayerType != LAYER_TYPE_BOTTOM) return nullptr;
  const BOOL bTop = nLayerType == LAYER_TYPE_TOP;
  auto* pOther = addprobe::PhysicLayerAt(pLayers, pLayers->FindLayerByType(bTop ? LAYER_TYPE_BOTTOM : LAYER_TYPE_TOP));

  const bool bConnect = IsConnectType(pInfo, nKind, nType) != FALSE;
  const BOOL bInUnit = m_pDlg != nullptr ? m_pDlg->m_bInUnit : FALSE;
  // Pins tied to a component go on one side only, and so does everything else when the board has
  // no opposite layer.
  const bool bBothSides = m_pDlg != nullptr && m_pDlg->m_bBothSides && !bConnect && pOther != nullptr;
  const BOOL bBackup = m_pDlg != nullptr ? m_pDlg->m_bBackupSign : FALSE;
  // This must stand before the range test and live to the end of the method, since testing,
  // checking and creating all read the two counts.
  CSingleProbe single(m_nCountX, m_nCountY, bConnect);
  // Cell holds each coordinate within the range, so a matrix that left it would have its outer
  // probes pressed onto the limit. It is refused as a whole instead.
  if (!FitsMatrix(*pPos)) {
    *pErr = ADD_ERR_RANGE;
    return nullptr;
  }

  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  int nOtherErr = ADD_ERR_NONE;
  CString sOtherNames;
  // Both sides are checked before anything is created, so that one question covers them and a
  // refusal leaves nothing to take back.
  if (bBothSides) CheckPlacement(nKind, nType, pPos, bInUnit, !bTop, pRoot, pFactory, &nOtherErr, &sOtherNames);
  int nErr = ADD_ERR_NONE;
  CString sNames;
  CheckPlacement(nKind, nType, pPos, bInUnit, bTop, pRoot, pFactory, &nErr, &sNames);
  if (pForced != nullptr) *pForced = FALSE;
  if (nErr != ADD_ERR_NONE || nOtherErr != ADD_ERR_NONE) {
    const int nAnswer = AfxMessageBox(ForceQuestion(nErr, sNames, nOtherErr, sOtherNames), MB_YESNOCANCEL);
    if (nAnswer != IDYES) {
      // No and Cancel both place nothing. The difference matters to the bulk runs, which go on
      // after No and stop after Cancel.
      if (pCancelled != nullptr) *pCancelled = nAnswer == IDCANCEL;
      *pErr = ADD_ERR_NONE;
      return nullptr;
    }
    if (pForced != nullptr) *pForced = TRUE;
  }

  // This record collects the probes of both sides, so one undo step removes the entire placement.
  CQvRef<CUndoAddOrDeleteFeature> pUndo(new CUndoAddOrDeleteFeature(NailsmithString(IDS_NAILSMITH_ADD_PROBE_CMD)));
  RECT rcDirty;
  IProbe* pFirst = CreateProbes(nKind, nType, pPos, fAngle, pLayer->GetProbeList(), bInUnit, pUndo.Get(), &rcDirty);
  if (pFirst == nullptr) return nullptr;
  *pErr = ADD_ERR_NONE;
  if (bBackup) SetBackupSign(pInfo, pFirst);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (bConnect && pWnd != nullptr) AttachComponent(pFirst, pWnd->GetDraw(), pLayer, pRoot);
  if (bBothSides) {
    IProbe* pOtherFirst =
        CreateProbes(nKind, nType, pPos, fAngle, pOther->GetProbeList(), bInUnit, pUndo.Get(), nullptr);
    if (pOtherFirst != nullptr && bBackup) SetBackupSign(pInfo, pOtherFirst);
  }
  // Detach gives the record to the undo window, so it must come after the last probe has been
  // pushed.
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(pUndo.Detach());
  // Without a view there is nothing to mark as modified or to redraw; the probe has been added all
  // the same.
  if (pWnd == nullptr) return pFirst;
  pWnd->SetModifiedFlag(TRUE);
  // The spacing rings reach beyond the probes by the type's spacing.
  const int nRing =
      addprobe::ProbeDBOf(pInfo) != nullptr ? addprobe::ProbeDBOf(pInfo)->GetProbeProbeSpacing(nKind, nType) : 0;
  // With a spacing of 50, a rectangle from 100 to 300 grows to 50 to 350. The saturating sums stop
  // at the limits of the range instead of wrapping round.
  rcDirty = {SatSub(rcDirty.left, nRing), SatSub(rcDirty.top, nRing), SatAdd(rcDirty.right, nRing),
             SatAdd(rcDirty.bottom, nRing)};
  // Probes set as in-unit redraw the whole view, others just the widened rectangle.
  pWnd->Invalidate(bInUnit ? nullptr : &rcDirty, bInUnit ? FALSE : TRUE);
  return pFirst;
}
