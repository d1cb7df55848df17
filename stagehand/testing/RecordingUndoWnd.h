// An undo window for tests that keeps the records handed to it, in order.
#pragma once

#include <IUndo.h>
#include <IUndoWnd.h>
#include <common/QvRef.h>

#include <vector>

class CRecordingUndoWnd : public IUndoWnd {
public:
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetRefCount() override { return 1; }
  void Add(IUndo* p) override { records.emplace_back(p); }
  void ResetContent() override { records.clear(); }
  void FillWndContent(CListBox*, BOOL) override {}
  void SetWndSelCount(int) override {}
  void OnEditUndo() override {}
  void OnUpdateEditUndo(CCmdUI*) override {}
  void OnEditRedo() override {}
  void OnUpdateEditRedo(CCmdUI*) override {}

  std::vector<CQvRef<IUndo>> records;
};
