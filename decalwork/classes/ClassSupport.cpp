// The shared pieces of the component class commands.
#include "classes/ClassSupport.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <IUndoWnd.h>
#include <base/Exception.h>
#include <base/File.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>

namespace {

CUndoPartClasses::STATE StateOf(IPart* pPart) {
  CUndoPartClasses::STATE state;
  state.nClass = pPart->GetPartClass();
  state.nDecal = pPart->GetDecal();
  state.bHasTexts = pPart->GetValues(state.texts);
  return state;
}

bool SameState(const CUndoPartClasses::STATE& a, const CUndoPartClasses::STATE& b) {
  if (a.nClass != b.nClass || a.nDecal != b.nDecal || a.bHasTexts != b.bHasTexts) return false;
  for (int i = 0; i < 5; ++i) {
    if (a.texts[i] != b.texts[i]) return false;
  }
  return true;
}

void MarkModified(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  if (pView != nullptr) pView->SetModifiedFlag(TRUE);
}

}  // namespace

CUndoPartClasses::CUndoPartClasses(IPartManager* pParts, const CString& sDescription) : m_sDescription(sDescription) {
  const int nCount = pParts != nullptr ? pParts->GetPartCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr) continue;
    m_parts.push_back(CQvRef<IPart>::Share(pPart));
    m_before.push_back(StateOf(pPart));
  }
}

BOOL CUndoPartClasses::KeepAfter() {
  m_after.clear();
  BOOL bChanged = FALSE;
  for (size_t i = 0; i < m_parts.size(); ++i) {
    m_after.push_back(StateOf(m_parts[i].Get()));
    if (!SameState(m_before[i], m_after[i])) bChanged = TRUE;
  }
  return bChanged;
}

void CUndoPartClasses::Apply(IFunctionModuleInfo* pInfo, bool bAfter) {
  const std::vector<STATE>& states = bAfter ? m_after : m_before;
  for (size_t i = 0; i < m_parts.size() && i < states.size(); ++i) {
    IPart* pPart = m_parts[i].Get();
    const STATE& state = states[i];
    pPart->SetPartClass(state.nClass);
    pPart->SetDecal(state.nDecal);
    pPart->SetValues(state.bHasTexts ? state.texts : nullptr, -1);
  }
  IPartWnd* pPartWnd = pInfo != nullptr ? pInfo->GetPartWnd() : nullptr;
  if (pPartWnd != nullptr) pPartWnd->Update(nullptr);
  MarkModified(pInfo);
}

void CUndoPartClasses::Undo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, false);
}

void CUndoPartClasses::Redo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, true);
}

void FinishClassChange(IFunctionModuleInfo* pInfo, CQvRef<CUndoPartClasses> undo) {
  if (pInfo == nullptr) return;
  IUndoWnd* pUndoWnd = pInfo->GetUndoWnd();
  if (undo && undo->KeepAfter() && pUndoWnd != nullptr) pUndoWnd->Add(undo.Detach());
  MarkModified(pInfo);
}

BOOL ReadWholeFile(const CString& sPath, std::string* pBytes) {
  pBytes->clear();
  CFile file;
  if (sPath.IsEmpty() || !file.Open(sPath, CFile::modeRead | CFile::typeBinary)) return FALSE;
  try {
    std::string buffer(size_t{1} << 16, '\0');
    for (UINT n = 0; (n = file.Read(buffer.data(), static_cast<UINT>(buffer.size()))) > 0;)
      pBytes->append(buffer, 0, n);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}
