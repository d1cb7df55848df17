// The undo and redo stacks of one board view.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndo.h>
#include <stagehand/UndoWndImpl.h>
#include <ui/CmdTarget.h>
#include <ui/ListBox.h>

// Keeps two stacks of records, newest at the back, and moves records between them as they are
// undone or redone. The drop-down sets a count first, and the next undo or redo uses it up.
CUndoWndImpl::CUndoWndImpl(IFunctionModuleInfo* pInfo) : m_pInfo(pInfo) {}

void CUndoWndImpl::Add(IUndo* p) {
  if (p == nullptr) return;
  Record record{CQvRef<IUndo>(p), CString()};
  // The description is taken once, so a record should be complete when it is added.
  p->GetDescription(record.sDescription);
  m_undo.push_back(std::move(record));
  // A new action ends the line of records that could be redone.
  m_redo.clear();
}

void CUndoWndImpl::ResetContent() {
  m_undo.clear();
  m_redo.clear();
}

void CUndoWndImpl::FillWndContent(CListBox* pList, BOOL bUndo) {
  const Stack& stack = bUndo ? m_undo : m_redo;
  // Newest first, so row r stands for r + 1 records taken from the back.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) pList->AddString(it->sDescription);
}

void CUndoWndImpl::SetWndSelCount(int nCount) {
  m_nSelCount = nCount;
}

void CUndoWndImpl::OnEditUndo() {
  Transfer(m_undo, m_redo, true);
}

void CUndoWndImpl::OnUpdateEditUndo(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!m_undo.empty());
}

void CUndoWndImpl::OnEditRedo() {
  Transfer(m_redo, m_undo, false);
}

void CUndoWndImpl::OnUpdateEditRedo(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!m_redo.empty());
}

void CUndoWndImpl::Transfer(Stack& from, Stack& to, bool bUndo) {
  // A count chosen in the drop-down serves one action; a plain undo or redo takes one record.
  const size_t nCount = m_nSelCount > 0 ? static_cast<size_t>(m_nSelCount) : 1;
  // Cleared before the size check, so a refused count does not carry over to the next command.
  m_nSelCount = 0;
  if (from.size() < nCount) return;
  for (size_t i = 0; i < nCount; ++i) {
    Record record = std::move(from.back());
    from.pop_back();
    if (bUndo) {
      record.pUndo->Undo(m_pInfo);
    } else {
      record.pUndo->Redo(m_pInfo);
    }
    // With A, B, C and a count of 2, C and then B are undone; B ends on top of the other stack and
    // is redone first.
    to.push_back(std::move(record));
  }
  IGraphicWnd* pGraphicWnd = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  if (pGraphicWnd != nullptr) pGraphicWnd->SetModifiedFlag(TRUE);
}
