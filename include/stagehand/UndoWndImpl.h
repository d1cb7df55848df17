// CUndoWndImpl: the undo and redo stacks of one board view, without a depth limit. An undo or
// redo takes the number of records chosen in the drop-down for that one action, one otherwise,
// and marks the document modified.
#pragma once

#include <IUndo.h>
#include <IUndoWnd.h>
#include <base/String.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>

#include <vector>

#include "StagehandExport.h"

class IFunctionModuleInfo;
class IUndo;

class STAGEHAND_API CUndoWndImpl : public IQvUnknownImpl<IUndoWnd> {
public:
  explicit CUndoWndImpl(IFunctionModuleInfo* pInfo);

  void Add(IUndo* p) override;
  void ResetContent() override;
  void FillWndContent(CListBox* pList, BOOL bUndo) override;
  void SetWndSelCount(int nCount) override;
  void OnEditUndo() override;
  void OnUpdateEditUndo(CCmdUI* pCmdUI) override;
  void OnEditRedo() override;
  void OnUpdateEditRedo(CCmdUI* pCmdUI) override;

private:
  struct Record {
    CQvRef<IUndo> pUndo;
    CString sDescription;
  };
  using Stack = std::vector<Record>;  // newest at the back

  /// Moves the chosen number of records from one stack to the other, undoing or redoing each.
  void Transfer(Stack& from, Stack& to, bool bUndo);

  Stack m_undo;
  Stack m_redo;
  int m_nSelCount = 0;
  IFunctionModuleInfo* m_pInfo;
};
