// The command "TidyAllStepText": which nails of the work layer's map keep a tip, and the tips
// placed again, every change saved for undo.
#include <common/QvRef.h>
#include <wireweave/TipCommands.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IProgressBar.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>

#include <new>

#include "map/MapLayerEditor.h"
#include "map/MapUndo.h"
#include "res/WireweaveResource.h"
#include "tips/StepTextTidier.h"
#include "tips/TipDialogs.h"

namespace {

// A point with both line slots filled lies inside a chain; with one or none it is a chain end,
// which ChooseTip lets keep its tip whatever its number.
bool HasTwoLines(IMapPt* pPt) {
  return pPt->GetMapLine(TRUE) != nullptr && pPt->GetMapLine(FALSE) != nullptr;
}

// FALSE when the point loses its tip (saved first when it had one); TRUE when it keeps one.
bool ChooseTip(IMapPt* pPt, int nStep, CMapUndo* pUndo) {
  const int nNumber = pPt->GetNumber();
  // With a step of 5, nail 10 keeps its tip, nail 12 between two lines loses it, and nail 12 at a
  // chain end keeps it. A deleted point or one numbered -1 loses its tip in every case.
  const bool bKeep = !pPt->IsDeleted() && nNumber != -1 && (nNumber % nStep == 0 || !HasTwoLines(pPt));
  if (bKeep) {
    // Saved before the tidier runs, so that the undo record holds the tip as it stood before it
    // was placed again.
    pUndo->SaveTip(pPt);
    return true;
  }
  RECT rc;
  pPt->GetTipRect(&rc);
  // Four zeros mean there is no tip to lose. Leaving before SaveTip keeps the point out of the tip
  // count, on which TidyAll decides whether there is anything to undo.
  if (rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0) return false;
  pUndo->SaveTip(pPt);
  const RECT rcNone = {0, 0, 0, 0};
  pPt->SetTipRect(&rcNone);
  return false;
}

}  // namespace

void CFunction_TidyAllStepText::GetDoingDescription(CString& sDescription) {
  sDescription = WireweaveString(IDS_WIREWEAVE_TIDY_ALL);
}

void CFunction_TidyAllStepText::TidyAll(IFunctionModuleInfo* pInfo, IMapManager* pMap, int nStep,
                                        const TIDY_STEP_TEXT_PARA& para) {
  // ChooseTip divides by the step, so zero must not get through; zero and negative values become
  // the default here.
  nStep = SaneTextStep(nStep);
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_UNDO_SET_NAIL_TIP));
  CMapUndo* pUndo = undo.Get();
  CArray<IMapPt*, IMapPt*> chosen;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i)
    if (ChooseTip(pMap->GetMapPt(i), nStep, pUndo)) chosen.Add(pMap->GetMapPt(i));
  // The map's second list of points follows the same rule and shares the undo record, so one undo
  // covers both lists.
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i)
    if (ChooseTip(pMap->GetMapPt2(i), nStep, pUndo)) chosen.Add(pMap->GetMapPt2(i));
  CStepTextTidier().Tidy(chosen, pMap, pInfo, nullptr, &para);
  IUndoWnd* pUndoWnd = pInfo->GetUndoWnd();
  if (pUndo->GetTipCount() == 0 || pUndoWnd == nullptr) return;
  // Detach hands the record over to the undo window; on the early return above it stays with the
  // local reference.
  pUndoWnd->Add(undo.Detach());
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  pWnd->Invalidate(nullptr, TRUE);
  pWnd->SetModifiedFlag(TRUE);
}

void CFunction_TidyAllStepText::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  IMapManager* pMap = CMapLayerEditor().GetWorkMapManager(pInfo);
  if (pMap == nullptr) {
    AfxMessageBox(WireweaveString(IDS_WIREWEAVE_PLEASE_SELECT_MAP_LAYER), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CResourceScope scope(WireweaveResources());
  CSetNailTipDlg dlg(MAP_NUMBER_NONE, FALSE, pInfo->GetUnitInfo());
  dlg.m_nStep = GetSharedTextStep();
  dlg.m_para = GetSharedTidyPara();
  if (dlg.DoModal() != IDOK) return;
  // The values go through the shared setters first and are read back for TidyAll, so the run uses
  // the corrected values and not the raw dialog input.
  SetSharedTextStep(dlg.m_nStep);
  SetSharedTidyPara(dlg.m_para);
  StoreSharedTidyPara();
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) {
    pBar->Show(TRUE);
    pBar->SetText(WireweaveString(IDS_WIREWEAVE_UNDO_SET_NAIL_TIP));
  }
  TidyAll(pInfo, pMap, GetSharedTextStep(), GetSharedTidyPara());
  if (pBar != nullptr) pBar->Show(FALSE);
}

IFunctionModule* CreateFunction_TidyAllStepText() {
  // When memory runs out this gives null instead of throwing, so the caller has to expect null.
  return new (std::nothrow) CFunction_TidyAllStepText;
}
