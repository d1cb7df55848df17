// The board view of the editing-step tests: every record handed to the undo window is counted
// with its description, the board can be stored to bytes, and the whole work layer selected by
// a rectangle.
#pragma once

#include <IUndo.h>
#include <IUndoWnd.h>
#include <base/Archive.h>
#include <base/MemFile.h>
#include <common/QvUnknown.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <stagehand/UndoWndImpl.h>
#include <ui/StdIds.h>

#include <functional>
#include <string>
#include <vector>
#include <testing/StoredBytes.h>

#include "ToolFixture.h"

namespace sktest {

// Forwards to the view's own undo window and keeps the description of every record added.
class CUndoRecorder : public IQvUnknownImpl<IUndoWnd> {
public:
  explicit CUndoRecorder(IUndoWnd* pTarget) : m_pTarget(pTarget) {}
  void Add(IUndo* p) override {
    CString sText;
    p->GetDescription(sText);
    m_added.emplace_back(sText.GetString());
    m_pTarget->Add(p);
  }
  void ResetContent() override { m_pTarget->ResetContent(); }
  void FillWndContent(CListBox* pList, BOOL bUndo) override { m_pTarget->FillWndContent(pList, bUndo); }
  void SetWndSelCount(int nCount) override { m_pTarget->SetWndSelCount(nCount); }
  void OnEditUndo() override { m_pTarget->OnEditUndo(); }
  void OnUpdateEditUndo(CCmdUI* pCmdUI) override { m_pTarget->OnUpdateEditUndo(pCmdUI); }
  void OnEditRedo() override { m_pTarget->OnEditRedo(); }
  void OnUpdateEditRedo(CCmdUI* pCmdUI) override { m_pTarget->OnUpdateEditRedo(pCmdUI); }

  std::vector<std::string> m_added;

private:
  IUndoWnd* m_pTarget;
};

class EditStepTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_pRecorder = new CUndoRecorder(m_pView->GetUndoWnd());
    m_manager.SetUndoWnd(m_pRecorder);
    m_pView->OnSelectRect();
    m_pView->GetDraw()->SetSingleKeySelect(FALSE);
  }
  void TearDown() override {
    m_manager.SetUndoWnd(nullptr);
    m_pRecorder->Release();
    ToolTest::TearDown();
  }
  /// Starts the tool and selects what lies in the rectangle.
  void SelectWith(UINT nTool, POINT a, POINT b) {
    m_pMouse->Command(nTool);
    MoveToBoard(a.x, a.y).LeftClick();
    MoveToBoard(b.x, b.y).LeftClick();
  }
  void SelectAllWith(UINT nTool) { SelectWith(nTool, POINT{5000, 5000}, POINT{395000, 295000}); }
  /// Right click in the view: the tool's action.
  void Act() { MoveToBoard(200000, 150000).RightClick(); }
  void Undo() { m_pMouse->Command(ID_EDIT_UNDO); }
  void Redo() { m_pMouse->Command(ID_EDIT_REDO); }
  /// The board as stored (storing purges deleted features: only at the end of a run).
  std::vector<BYTE> Store() {
    return vx::test::StoredBytes([this](CArchive& ar) { m_manager.GetGraphicData()->Serialize(ar, nullptr); });
  }

  /// Builds the board afresh (every layer removed first) with the undo stacks emptied.
  void Rebuild(const std::function<void()>& build) {
    m_manager.GetGraphicData()->GetLayerList()->RemoveAll();
    m_pRecorder->ResetContent();
    m_pRecorder->m_added.clear();
    build();
  }
  /// Store, run, undo all, store: equal bytes. Run, undo all, redo all, store: equal to a plain
  /// run. The run queues its own answers.
  void CheckUndoRoundTrips(const std::function<void()>& build, const std::function<void()>& run) {
    Rebuild(build);
    const std::vector<BYTE> before = Store();
    run();
    const size_t nSteps = m_pRecorder->m_added.size();
    ASSERT_GT(nSteps, 0u);
    for (size_t i = 0; i < nSteps; ++i) Undo();
    EXPECT_EQ(before, Store()) << "undo all";

    Rebuild(build);
    run();
    for (size_t i = 0; i < nSteps; ++i) Undo();
    for (size_t i = 0; i < nSteps; ++i) Redo();
    const std::vector<BYTE> redone = Store();
    Rebuild(build);
    run();
    EXPECT_EQ(Store(), redone) << "redo all";
  }

  CUndoRecorder* m_pRecorder = nullptr;
};

}  // namespace sktest
