// The undo stacks of a view and the undo record of deleted components.
#include <IPartWnd.h>
#include <IUndo.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPart.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <stagehand/UndoDeleteParts.h>
#include <stagehand/UndoWndImpl.h>
#include <ui/CmdTarget.h>
#include <ui/ListBox.h>
#include <ui/Wnd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A record that logs its undos and redos ("-name", "+name") and its destruction.
class CLoggingUndo : public IQvUnknownImpl<IUndo> {
public:
  // The log is held by reference, so it must outlive each record that writes to it.
  CLoggingUndo(std::string sName, std::vector<std::string>& log) : m_sName(std::move(sName)), m_log(log) {}
  // Logging the destruction lets a test see the moment the last reference to a record goes.
  ~CLoggingUndo() override { m_log.push_back("~" + m_sName); }
  void Undo(IFunctionModuleInfo*) override { m_log.push_back("-" + m_sName); }
  void Redo(IFunctionModuleInfo*) override { m_log.push_back("+" + m_sName); }
  void GetDescription(CString& sText) override { sText = m_sName.c_str(); }

private:
  std::string m_sName;
  std::vector<std::string>& m_log;
};

struct CEnableCmdUI : CCmdUI {
  // Stays -1 until a handler calls Enable, so a handler that does nothing can't pass for one that
  // disables the command.
  int m_nEnabled = -1;
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
};

class UndoWndTest : public ::testing::Test {
protected:
  void SetUp() override { m_host.m_pGraphicWnd = &m_view; }

  void AddRecords(std::initializer_list<const char*> names) {
    // The stack ends up with the only reference, which is why dropping a record shows at once as
    // "~name" in the log.
    for (const char* pszName : names) m_pUndo->Add(new CLoggingUndo(pszName, m_log));
  }
  int UndoEnabled() {
    CEnableCmdUI cmdUI;
    m_pUndo->OnUpdateEditUndo(&cmdUI);
    return cmdUI.m_nEnabled;
  }
  int RedoEnabled() {
    CEnableCmdUI cmdUI;
    m_pUndo->OnUpdateEditRedo(&cmdUI);
    return cmdUI.m_nEnabled;
  }
  // Empties the log as it returns it, so each expectation sees only what happened since the
  // previous call.
  std::vector<std::string> TakeLog() { return std::exchange(m_log, {}); }

  // Declared before m_pUndo and so destroyed after it: records still on the stacks log their
  // destruction when m_pUndo goes.
  std::vector<std::string> m_log;
  CRecordingGraphicWnd m_view;
  CRecordingHost m_host;
  CQvRef<CUndoWndImpl> m_pUndo{new CUndoWndImpl(&m_host)};
};

TEST_F(UndoWndTest, AddAfterUndoDropsTheRedoStack) {
  EXPECT_EQ(UndoEnabled(), 0);
  AddRecords({"a", "b", "c"});
  m_pUndo->OnEditUndo();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"-c"}));
  EXPECT_EQ(RedoEnabled(), 1);
  // A new record makes the undone "c" unreachable, so it is destroyed here and the redo below
  // finds nothing to run.
  AddRecords({"d"});
  EXPECT_EQ(RedoEnabled(), 0);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"~c"}));
  m_pUndo->OnEditRedo();
  EXPECT_TRUE(TakeLog().empty());
  m_pUndo->ResetContent();
  EXPECT_EQ(UndoEnabled(), 0);
  // The three entries are the destructions of a, b and d; their order is left open.
  EXPECT_EQ(TakeLog().size(), 3u);
}

TEST_F(UndoWndTest, ChosenCountServesOneActionOnly) {
  AddRecords({"a", "b", "c", "d", "e"});
  // The count covers one action: this undo takes e, d and c, the next falls back to one record and
  // takes b. Redo runs the other way, from the record undone last: b and c, then d alone.
  m_pUndo->SetWndSelCount(3);
  m_pUndo->OnEditUndo();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"-e", "-d", "-c"}));
  m_pUndo->OnEditUndo();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"-b"}));
  m_pUndo->SetWndSelCount(2);
  m_pUndo->OnEditRedo();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"+b", "+c"}));
  m_pUndo->OnEditRedo();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"+d"}));
}

TEST_F(UndoWndTest, MoreThanTheStackHoldsDoesNothing) {
  AddRecords({"a"});
  // Two records are asked for and one is there, so nothing runs and the view stays unmodified. The
  // refused action still uses up the count, otherwise the second undo would fail in the same way.
  m_pUndo->SetWndSelCount(2);
  m_pUndo->OnEditUndo();
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_FALSE(m_view.m_bModified);
  m_pUndo->OnEditUndo();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"-a"}));
}

TEST_F(UndoWndTest, UndoAndRedoMarkTheDocumentModified) {
  AddRecords({"a"});
  m_pUndo->OnEditUndo();
  EXPECT_TRUE(m_view.m_bModified);
  // Cleared so that the check below sees the redo's own mark and not the one left by the undo.
  m_view.SetModifiedFlag(FALSE);
  m_pUndo->OnEditRedo();
  EXPECT_TRUE(m_view.m_bModified);
}

TEST_F(UndoWndTest, ListsDescriptionsNewestFirst) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD, CRect(0, 0, 100, 100), &parent, 1));
  m_pUndo->FillWndContent(&list, FALSE);
  EXPECT_EQ(list.GetCount(), 0);

  AddRecords({"a", "b", "c"});
  m_pUndo->OnEditUndo();
  m_pUndo->FillWndContent(&list, TRUE);
  // The second fill adds to the list instead of clearing it, so both stacks show: b and a, which
  // can still be undone, and the undone c.
  m_pUndo->FillWndContent(&list, FALSE);
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString sText;
    list.GetText(i, sText);
    texts.emplace_back(sText);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(UndoDeleteParts, FlipsPartsBackAndForthAndRefreshes) {
  struct CPartWnd : IPartWnd {
    int m_nUpdates = 0;
    void Update(IPart*) override { ++m_nUpdates; }
    IPart* GetSelPart() override { return nullptr; }
  } partWnd;
  CRecordingGraphicWnd view;
  CRecordingHost host;
  host.m_pGraphicWnd = &view;
  host.m_pPartWnd = &partWnd;

  std::vector<CQvRef<IPart>> parts;
  CQvRef<CUndoDeleteParts> pRecord(new CUndoDeleteParts);
  for (int i = 0; i < 3; ++i) {
    parts.emplace_back(GetICreateGraphicObj()->CreatePart());
    // Only the first part starts deleted. The mixed states show that the record flips each part's
    // own state: an undo brings part 0 back but deletes part 2, and the redo reverses both.
    parts.back()->SetDeleted(i == 0);
    pRecord->Add(parts.back().Get());
  }
  // One reference is the test's and one the record's; destroying the record at the end must give
  // its own back.
  EXPECT_EQ(parts[0]->GetRefCount(), 2);
  CString sText;
  pRecord->GetDescription(sText);
  EXPECT_EQ(sText, "Delete component--3");

  pRecord->Undo(&host);
  EXPECT_FALSE(parts[0]->IsDeleted());
  EXPECT_TRUE(parts[2]->IsDeleted());
  pRecord->Redo(&host);
  EXPECT_TRUE(parts[0]->IsDeleted());
  EXPECT_FALSE(parts[2]->IsDeleted());
  // One undo and one redo over three parts give 2, not 6: the view and the part pane are refreshed
  // once per action, not once per part.
  EXPECT_EQ(view.m_nInvalidates, 2);
  EXPECT_EQ(partWnd.m_nUpdates, 2);

  pRecord.Reset();
  EXPECT_EQ(parts[0]->GetRefCount(), 1);
}

}  // namespace
