// The undo step of the NAR nail update.
#include "nar/NarUndo.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IMapPt.h>

// Sets nail numbers and remembers how to reverse them: the first change of a nail stores its old
// number, and later changes of it overwrite only the new one.
void CUndoNarNails::SetNumber(IMapPt* pPt, int nNumber) {
  const auto found = m_byPoint.find(pPt);
  if (found == m_byPoint.end()) {
    m_byPoint.emplace(pPt, m_entries.size());
    // The old number is read here, before the SetNumber call below replaces it.
    m_entries.push_back({CQvRef<IMapPt>::Share(pPt), pPt->GetNumber(), nNumber});
  } else {
    m_entries[found->second].nNew = nNumber;
  }
  pPt->SetNumber(nNumber);
}

void CUndoNarNails::Apply(IFunctionModuleInfo* pInfo, bool bNew) {
  for (ENTRY& e : m_entries) e.pt->SetNumber(bNew ? e.nNew : e.nOld);
  // The numbers are already swapped here; without a view only the redraw is skipped.
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  if (pView == nullptr) return;
  pView->Invalidate(nullptr, TRUE);
  pView->SetModifiedFlag(TRUE);
}

void CUndoNarNails::Undo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, false);
}

void CUndoNarNails::Redo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, true);
}
