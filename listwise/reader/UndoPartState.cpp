// The undo record of the commands that change the job's components in place.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/IPartManager.h>
#include <listwise/UndoPartState.h>

#include <algorithm>
#include <iterator>

namespace {

// The result of GetValues is kept beside the texts, so that a component without texts stays
// distinct from one whose texts are all empty.
CUndoPartState::STATE StateOf(IPart* pPart) {
  CUndoPartState::STATE state;
  state.nClass = pPart->GetPartClass();
  state.nDecal = pPart->GetDecal();
  state.nHeight = pPart->GetHeight();
  state.bHasTexts = pPart->GetValues(state.texts);
  return state;
}

bool SameTexts(const CUndoPartState::STATE& a, const CUndoPartState::STATE& b) {
  return a.bHasTexts == b.bHasTexts && std::equal(std::begin(a.texts), std::end(a.texts), std::begin(b.texts));
}

bool SameState(const CUndoPartState::STATE& a, const CUndoPartState::STATE& b) {
  return a.nClass == b.nClass && a.nDecal == b.nDecal && a.nHeight == b.nHeight && SameTexts(a, b);
}

// Sets only what differs, so a value a command left alone is never set again: setting the
// outline, even to the same one, makes the component work its outline out anew.
void Restore(IPart* pPart, const CUndoPartState::STATE& state) {
  const CUndoPartState::STATE now = StateOf(pPart);
  // A state recorded without texts passes null in place of the array, not five empty strings.
  if (!SameTexts(now, state)) pPart->SetValues(state.bHasTexts ? state.texts : nullptr, -1);
  if (now.nHeight != state.nHeight) pPart->SetHeight(state.nHeight);
  if (now.nClass != state.nClass) pPart->SetPartClass(state.nClass);
  if (now.nDecal != state.nDecal) pPart->SetDecal(state.nDecal);
}

void RefreshHost(IFunctionModuleInfo* pInfo) {
  if (pInfo == nullptr) return;
  if (IPartWnd* pPartWnd = pInfo->GetPartWnd(); pPartWnd != nullptr) pPartWnd->Update(nullptr);
  if (IGraphicWnd* pView = pInfo->GetGraphicWnd(); pView != nullptr) pView->SetModifiedFlag(TRUE);
}

}  // namespace

// Must be built before the command changes anything, since the states read here are what Undo
// restores. m_parts and m_before are filled in step and paired by index; an empty slot is left out
// of both. Components created later are not covered.
CUndoPartState::CUndoPartState(IPartManager* pParts, const CString& sDescription) : m_sDescription(sDescription) {
  const int nCount = pParts != nullptr ? pParts->GetPartCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr) continue;
    m_parts.push_back(CQvRef<IPart>::Share(pPart));
    m_before.push_back(StateOf(pPart));
  }
}

CUndoPartState::~CUndoPartState() = default;

// Call it once the command is done: the states read here are what Redo restores. Clearing first
// lets a second call replace the earlier result. One component whose height alone differs is
// enough for TRUE.
BOOL CUndoPartState::KeepAfter() {
  m_after.clear();
  BOOL bChanged = FALSE;
  for (size_t i = 0; i < m_parts.size(); ++i) {
    m_after.push_back(StateOf(m_parts[i].Get()));
    if (!SameState(m_before[i], m_after[i])) bChanged = TRUE;
  }
  return bChanged;
}

void CUndoPartState::Apply(IFunctionModuleInfo* pInfo, bool bAfter) {
  const std::vector<STATE>& states = bAfter ? m_after : m_before;
  // The second bound matters for Redo without a KeepAfter before it: m_after is then empty and no
  // component is touched.
  for (size_t i = 0; i < m_parts.size() && i < states.size(); ++i) Restore(m_parts[i].Get(), states[i]);
  RefreshHost(pInfo);
}

void CUndoPartState::Undo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, false);
}

void CUndoPartState::Redo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, true);
}

void FinishPartStateChange(IFunctionModuleInfo* pInfo, CQvRef<CUndoPartState> undo) {
  if (pInfo == nullptr) return;
  IUndoWnd* pUndoWnd = pInfo->GetUndoWnd();
  // KeepAfter has to run before the record is handed over, as it both fills the redo states and
  // tells whether there is anything to undo. Detach passes the reference on to the undo window; a
  // record that is not added is let go with the parameter. The host is refreshed in either case.
  if (undo && undo->KeepAfter() && pUndoWnd != nullptr) pUndoWnd->Add(undo.Detach());
  RefreshHost(pInfo);
}
