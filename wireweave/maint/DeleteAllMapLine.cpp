// The command "DeleteAllMapLine": every live map line of the work layer's map deleted, then every
// test-point nail's number cleared, as two undo steps, each only when it changed something.
#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <common/QvRef.h>
#include <wireweave/MapMaintenance.h>

#include <new>

#include "lines/MapToolSupport.h"
#include "map/MapLayerEditor.h"
#include "map/MapUndo.h"
#include "res/MapNumberResource.h"
#include "res/WireweaveResource.h"

namespace {

ILayer* CurrentLayer(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return nullptr;
  const int nIndex = pList->GetCurrentLayerIndex();
  return nIndex < 0 ? nullptr : pList->GetLayer(nIndex);
}

void DeleteLines(IFunctionModuleInfo* pInfo, IMapManager* pMap) {
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_UNDO_DELETE_LINES));
  CMapLayerEditor editor;
  for (int i = 0; i < pMap->GetMapLineCount(); ++i) {
    IMapLine* pLine = pMap->GetMapLine(i);
    if (!pLine->IsDeleted()) editor.RemoveMapLine(pLine, nullptr, pMap, undo.Get());
  }
  if (undo->GetMapLineCount() > 0) maptool::Commit(pInfo, std::move(undo), RECT{0, 0, 0, 0});
}

// Every nail's old number is kept, owned or not, so that undo gives back the free-standing
// nails of a backup layer too.
void ClearNumbers(IFunctionModuleInfo* pInfo, IMapManager* pMap) {
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_UNDO_CLEAR_NUMBERS));
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt->GetNumber() == -1) continue;
    undo->SaveNumberOf(pPt);
    pPt->SetNumber(-1);
  }
  maptool::Commit(pInfo, std::move(undo), RECT{0, 0, 0, 0});
}

}  // namespace

void CFunction_DeleteAllMapLine::OnCommand(IFunctionModuleInfo* pInfo) {
  ILayer* pLayer = CurrentLayer(pInfo);
  IMapManager* pMap = pLayer != nullptr && IsMapLayer(pLayer) ? CMapLayerEditor().GetWorkMapManager(pInfo) : nullptr;
  if (pMap == nullptr) return;
  CString sName;
  pLayer->GetName(&sName);
  CString sQuestion;
  sQuestion.Format(MapNumberString(IDS_MAINT_DELETE_ALL), sName.GetString());
  if (AfxMessageBox(sQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  DeleteLines(pInfo, pMap);
  ClearNumbers(pInfo, pMap);
}

IFunctionModule* CreateFunction_DeleteAllMapLine() {
  return new (std::nothrow) CFunction_DeleteAllMapLine;
}
