// The host services as the study commands use them.
#include "study/StudySupport.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>

IIctGraphicData* IctRoot(IFunctionModuleInfo* pInfo) {
  return pInfo != nullptr ? dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData()) : nullptr;
}

IPartManager* PartList(IFunctionModuleInfo* pInfo) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  return pRoot != nullptr ? pRoot->GetPartManager() : nullptr;
}

IDecalTable* DecalTable(IFunctionModuleInfo* pInfo) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  return pRoot != nullptr ? pRoot->GetDecalTable() : nullptr;
}

void RedrawPart(IFunctionModuleInfo* pInfo, IPart* pPart) {
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  if (pView == nullptr || pPart == nullptr) return;
  RECT rect;
  pView->Invalidate(pPart->GetRect(&rect, nullptr), TRUE);
}

void HandOverStudy(IFunctionModuleInfo* pInfo, IUndo* pUndo) {
  IUndoWnd* pUndoWnd = pInfo != nullptr ? pInfo->GetUndoWnd() : nullptr;
  if (pUndoWnd != nullptr) {
    pUndoWnd->Add(pUndo);
  } else {
    pUndo->Release();
  }
  if (pInfo == nullptr) return;
  if (pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
}

BOOL AllOnBottom(CPtrArray* pLayers) {
  if (pLayers == nullptr || pLayers->GetSize() == 0) return FALSE;
  for (INT_PTR i = 0; i < pLayers->GetSize(); ++i) {
    auto* pLayer = static_cast<IPhysicLayer*>(pLayers->GetAt(i));
    if (pLayer == nullptr || pLayer->GetLayerType() != LAYER_TYPE_BOTTOM) return FALSE;
  }
  return TRUE;
}
