// The undo record of components deleted in the part pane.
#include "res/StagehandResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <boardkeep/IPart.h>
#include <stagehand/UndoDeleteParts.h>

// Keeps the parts of one deletion and flips their deleted flag on both undo and redo. The two
// directions share Do, so they must alternate: a second undo in a row would delete the parts
// again.
CUndoDeleteParts::CUndoDeleteParts() : m_sDescription(StagehandString(IDS_STAGEHAND_DELETE_COMPONENT)) {}

CUndoDeleteParts::~CUndoDeleteParts() {
  for (IPart* pPart : m_parts) pPart->Release();
}

void CUndoDeleteParts::Undo(IFunctionModuleInfo* pInfo) {
  Do(pInfo);
}

void CUndoDeleteParts::Redo(IFunctionModuleInfo* pInfo) {
  Do(pInfo);
}

void CUndoDeleteParts::GetDescription(CString& sText) {
  sText.Format("%s--%d", static_cast<const char*>(m_sDescription), GetCount());
}

void CUndoDeleteParts::Add(IPart* pPart) {
  // The record holds its own reference to each part until its destructor releases it.
  pPart->AddRef();
  m_parts.push_back(pPart);
}

int CUndoDeleteParts::GetCount() {
  return static_cast<int>(m_parts.size());
}

void CUndoDeleteParts::Do(IFunctionModuleInfo* pInfo) {
  for (IPart* pPart : m_parts) pPart->SetDeleted(!pPart->IsDeleted());
  IGraphicWnd* pGraphicWnd = pInfo->GetGraphicWnd();
  // A null rectangle repaints the whole graphic window.
  if (pGraphicWnd != nullptr) pGraphicWnd->Invalidate(nullptr, TRUE);
  IPartWnd* pPartWnd = pInfo->GetPartWnd();
  if (pPartWnd != nullptr) pPartWnd->Update(nullptr);
}
