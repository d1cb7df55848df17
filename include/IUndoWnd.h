// IUndoWnd: the undo and redo stacks of one board view. The frame's undo and redo commands act
// on the current one; the undo drop-down lists its descriptions and chooses how many records
// the next undo or redo takes.
#pragma once

#include <base/WinTypes.h>

class CCmdUI;
class CListBox;
class IUndo;

class IUndoWnd {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Takes over p's reference; empties the redo stack.
  virtual void Add(IUndo* p) = 0;
  /// Releases every record of both stacks.
  virtual void ResetContent() = 0;
  /// Appends the undo (bUndo) or redo descriptions to the list, newest first.
  virtual void FillWndContent(CListBox* pList, BOOL bUndo) = 0;
  /// How many records the next undo or redo takes.
  virtual void SetWndSelCount(int nCount) = 0;
  virtual void OnEditUndo() = 0;
  virtual void OnUpdateEditUndo(CCmdUI* pCmdUI) = 0;
  virtual void OnEditRedo() = 0;
  virtual void OnUpdateEditRedo(CCmdUI* pCmdUI) = 0;

  virtual ~IUndoWnd() = default;
};
