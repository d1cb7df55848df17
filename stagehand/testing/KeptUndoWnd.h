// An undo window for tests that keeps every step handed to it, in order, for the test to undo
// and redo by hand.
#pragma once

#include <IUndo.h>
#include <IUndoWnd.h>
#include <common/QvRef.h>

#include <vector>

class CKeptUndoWnd : public IUndoWnd {
public:
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetRefCount() override { return 1; }
  void Add(IUndo* p) override { m_steps.emplace_back(p); }
  void ResetContent() override { m_steps.clear(); }
  void FillWndContent(CListBox*, BOOL) override {}
  void SetWndSelCount(int) override {}
  void OnEditUndo() override {}
  void OnUpdateEditUndo(CCmdUI*) override {}
  void OnEditRedo() override {}
  void OnUpdateEditRedo(CCmdUI*) override {}

  std::vector<CQvRef<IUndo>> m_steps;
};
