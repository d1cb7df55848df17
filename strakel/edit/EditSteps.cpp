// The shared steps of the select-then-act editing tools.
#include "EditSteps.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/QvRef.h>

#include "res/StrakelResource.h"

ILayer* CurrentLayer(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo ? pInfo->GetGraphicData() : nullptr;
  ILayerList* pList = pData ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return nullptr;
  const int nCurrent = pList->GetCurrentLayerIndex();
  return nCurrent < 0 ? nullptr : pList->GetLayer(nCurrent);
}

ILayer* CurrentLayerOfKind(IFunctionModuleInfo* pInfo, int nKind) {
  ILayer* pLayer = CurrentLayer(pInfo);
  return pLayer && pLayer->GetLayerKind() == nKind ? pLayer : nullptr;
}

void CommitStep(IFunctionModuleInfo* pInfo, IUndo* pUndo) {
  CQvRef<IUndo> undo(pUndo);
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(undo.Detach());
  SetModified(pInfo);
}

void SetModified(IFunctionModuleInfo* pInfo) {
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetModifiedFlag(TRUE);
}

int AskUser(const CString& sText, UINT nType) {
  CResourceScope scope(StrakelResources());
  return AfxMessageBox(sText, nType);
}

BOOL AskConvertToLine(int nCount, UINT nWordId) {
  CString sQuestion;
  sQuestion.Format(StrakelString(IDS_CONVERT_TO_LINE), nCount, static_cast<const char*>(StrakelString(nWordId)));
  return AskUser(sQuestion, MB_YESNO) == IDYES;
}
