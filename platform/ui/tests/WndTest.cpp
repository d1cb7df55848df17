// Windows and messages: creation, the virtual handlers, SendMessage and PostMessage from other
// threads, the message map with command ranges and update-UI, and the standard controls'
// notifications.
#include <ui/Ui.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Drives real windows and controls inside the tests and compares what their handlers recorded.
// Small subclasses store handler arguments in public members, and the assertions read those
// members after a message is sent, posted or pumped. A send on the test's own thread is checked at
// once, while posted messages, timers and sends from a worker need AfxPumpMessagesUntil on the
// test's thread, which plays the UI thread. Waits for an expected event are bounded by
// kHangGuardMs, so a lost message fails the test. The command tests chain a view to a document
// through OnCmdMsg, and the control tests compare notifications in the order they arrived.
constexpr UINT WM_SETVIEWTITLE = WM_USER + 100;

class CRecordingWnd : public CWnd {
public:
  std::vector<UINT> m_msgs;
  // A default-constructed id matches no running thread, so comparing it with the test's thread
  // also fails when the handler did not run.
  std::thread::id m_handlerThread;
  CString m_sTitle;
  int m_nCreate = 0;
  CSize m_size;

  int OnCreate(LPCREATESTRUCT cs) override {
    ++m_nCreate;
    return CWnd::OnCreate(cs);
  }
  // Keeps the latest client size alone, so a later resize overwrites the one before.
  void OnSize(UINT, int cx, int cy) override { m_size = CSize(cx, cy); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETVIEWTITLE) {
      m_handlerThread = std::this_thread::get_id();
      // The text is copied while handling the message, so the sender's buffer must stay alive
      // until then. That matters for posted messages, whose sender has already moved on.
      m_sTitle = reinterpret_cast<const char*>(lParam);
      m_msgs.push_back(message);
      // A distinctive result that default processing is unlikely to give. The senders compare it
      // to see that the handler's return value travels back to them.
      return 42;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(Wnd, CreatesChildWithGeometryStylesAndText) {
  CRecordingWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "Top", WS_OVERLAPPEDWINDOW, CRect(10, 10, 310, 210), nullptr, 0));
  EXPECT_EQ(top.m_nCreate, 1);
  CRect rc;
  top.GetClientRect(&rc);
  // The rectangle is left, top, right, bottom: 310 - 10 = 300 and 210 - 10 = 200. The client area
  // is expected to have that full size, so the overlapped frame takes nothing from it.
  EXPECT_EQ(rc, CRect(0, 0, 300, 200));
  CString title;
  top.GetWindowText(title);
  EXPECT_STREQ(title, "Top");

  CRecordingWnd child;
  ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(5, 6, 105, 56), &top, 77));
  // Pointers are compared, so parent and item lookups must give back these very C++ objects and
  // not temporary wrappers.
  EXPECT_EQ(child.GetParent(), &top);
  EXPECT_EQ(top.GetDlgItem(77), &child);
  EXPECT_EQ(child.GetDlgCtrlID(), 77);
  child.MoveWindow(0, 0, 40, 30);
  // No messages are pumped in between, so MoveWindow has to deliver OnSize before it returns.
  EXPECT_EQ(child.m_size, CSize(40, 30));
  CPoint pt(1, 2);
  child.ClientToScreen(&pt);
  child.ScreenToClient(&pt);
  EXPECT_EQ(pt, CPoint(1, 2));

  child.EnableWindow(FALSE);
  EXPECT_FALSE(child.IsWindowEnabled());
  EXPECT_TRUE(child.GetStyle() & WS_DISABLED);
  // Destroying the parent takes the child window with it. Both C++ objects live on with null
  // handles until the end of the scope.
  top.DestroyWindow();
  EXPECT_EQ(child.m_hWnd, nullptr);
  EXPECT_EQ(top.m_hWnd, nullptr);
}

TEST(Wnd, UnknownWindowNumbersReachWindowProc) {
  CRecordingWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  EXPECT_EQ(w.SendMessage(WM_SETVIEWTITLE, 0, reinterpret_cast<LPARAM>("Board")), 42);
  EXPECT_STREQ(w.m_sTitle, "Board");
}

TEST(Wnd, SendMessageFromWorkerRunsOnUiThreadAndBlocks) {
  CRecordingWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  // The counter can already be above zero from earlier work, so the test compares it with this
  // baseline.
  const long before = AfxGetOffThreadWidgetAccessCount();
  std::atomic<bool> done{false};
  LRESULT result = 0;
  std::thread worker([&] {
    result = w.SendMessage(WM_SETVIEWTITLE, 0, reinterpret_cast<LPARAM>("From worker"));
    // Blocking: the handler ran before SendMessage returned.
    EXPECT_STREQ(w.m_sTitle, "From worker");
    // These calls come from the worker on purpose: they must work from there without raising the
    // off-thread access count checked at the end.
    CRect rc;
    w.GetClientRect(&rc);
    w.SetWindowText("Renamed");
    done = true;
  });
  // Pump before joining. The worker's SendMessage waits for this thread to run the handler, so
  // joining first would leave both threads waiting for each other.
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return done.load(); }, vx::test::kHangGuardMs));
  worker.join();
  // The plain variable can be read without a lock because join orders the worker's write before
  // this read.
  EXPECT_EQ(result, 42);
  EXPECT_EQ(w.m_handlerThread, std::this_thread::get_id());
  CString s;
  w.GetWindowText(s);
  EXPECT_STREQ(s, "Renamed");
  EXPECT_EQ(AfxGetOffThreadWidgetAccessCount(), before);
}

TEST(Wnd, PostMessageFromWorkerIsQueuedForUiThread) {
  CRecordingWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  // PostMessage returns before the handler runs, so the text must outlive the worker; a string
  // literal lasts for the whole program.
  static const char* const kText = "posted";
  std::thread worker([&] { EXPECT_TRUE(w.PostMessage(WM_SETVIEWTITLE, 0, reinterpret_cast<LPARAM>(kText))); });
  worker.join();
  // The worker has been joined, so the message is posted for certain; an empty record shows that
  // it is still waiting in the queue.
  EXPECT_TRUE(w.m_msgs.empty());
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return !w.m_msgs.empty(); }, vx::test::kHangGuardMs));
  EXPECT_EQ(w.m_handlerThread, std::this_thread::get_id());
  EXPECT_STREQ(w.m_sTitle, "posted");
}

TEST(Wnd, PostMessageToDestroyedWindowIsDropped) {
  auto* w = new CRecordingWnd;
  ASSERT_TRUE(w->CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  // The handle is copied because the object holding it is deleted below while its message is still
  // queued.
  const HWND h = w->m_hWnd;
  EXPECT_TRUE(::PostMessage(h, WM_SETVIEWTITLE, 0, 0));
  delete w;
  EXPECT_FALSE(::IsWindow(h));
  EXPECT_TRUE(AfxPumpMessagesUntil([] { return true; }, 100));
  EXPECT_FALSE(::PostMessage(h, WM_SETVIEWTITLE, 0, 0));
}

TEST(Wnd, TimerFiresOnTimerUntilKilled) {
  struct CTimerWnd : CWnd {
    int m_nTicks = 0;
    void OnTimer(UINT_PTR id) override {
      // A tick counts only for id 7, and the second one kills the timer from inside its own
      // handler. A further tick would raise the count to 3 and fail the later check.
      if (id == 7 && ++m_nTicks == 2) KillTimer(7);
    }
  } w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  EXPECT_EQ(w.SetTimer(7, 5), 7u);
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return w.m_nTicks == 2; }, vx::test::kHangGuardMs));
  // The predicate stays false, so this pumps for the full 50 ms, about ten periods of the 5 ms
  // timer. A timer still running would show as extra ticks.
  AfxPumpMessagesUntil([] { return false; }, 50);
  EXPECT_EQ(w.m_nTicks, 2);
  EXPECT_FALSE(w.KillTimer(7));
}

// Command routing: a view-like window, a document-like target behind it, the application last.
class CDocTarget : public CCmdTarget {
public:
  std::vector<UINT> m_cmds;
  // Records 100 for either id mapped to it, so a command 200 leaking past the view would show as a
  // second 100 in the document's list.
  void OnSave() { m_cmds.push_back(100); }
  void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDocTarget, CCmdTarget)
  ON_COMMAND(100, OnSave)
  ON_COMMAND(200, OnSave)
  ON_UPDATE_COMMAND_UI(100, OnUpdateSave)
END_MESSAGE_MAP()

class CViewWnd : public CWnd {
public:
  CDocTarget* m_pDoc = nullptr;
  std::vector<UINT> m_cmds;
  // Command and update-UI lookups both take this path. The view's own map is tried first, and a
  // TRUE ends the search before the document is asked. The document pointer is borrowed and may be
  // null.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
    return m_pDoc != nullptr && m_pDoc->OnCmdMsg(nID, nCode, pExtra);
  }
  void OnRange(UINT nID) { m_cmds.push_back(nID); }
  void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetCheck(pCmdUI->m_nID == 201); }
  void OnTool() { m_cmds.push_back(200); }
  DECLARE_MESSAGE_MAP()
};

// Id 200 matches both its own entry and the range 200 to 210. Entries are searched in order, so
// moving the range up would take 200 away from OnTool.
BEGIN_MESSAGE_MAP(CViewWnd, CWnd)
  ON_WM_PAINT()
  ON_COMMAND(200, OnTool)
  ON_COMMAND_RANGE(200, 210, OnRange)
  ON_UPDATE_COMMAND_UI_RANGE(200, 210, OnUpdateRange)
END_MESSAGE_MAP()

struct CRecordingCmdUI : CCmdUI {
  // -1 stands for "not called", which keeps a missing call apart from an explicit 0.
  int m_nEnabled = -1;
  int m_nCheck = -1;
  void Enable(BOOL bOn) override { CCmdUI::Enable(bOn); m_nEnabled = bOn; }
  void SetCheck(int n) override { m_nCheck = n; }
};

TEST(CommandRouting, FirstHandlerInChainTakesCommandAndUpdateUiDecides) {
  CDocTarget doc;
  CViewWnd view;
  view.m_pDoc = &doc;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));

  view.SendMessage(WM_COMMAND, 200);  // the single-id entry comes first in the view's map
  view.SendMessage(WM_COMMAND, 205);  // the range
  view.SendMessage(WM_COMMAND, 100);  // not the view's: the document's
  EXPECT_EQ(view.m_cmds, (std::vector<UINT>{200, 205}));
  EXPECT_EQ(doc.m_cmds, (std::vector<UINT>{100}));

  CRecordingCmdUI save;
  save.m_nID = 100;
  save.DoUpdate(&view, TRUE);
  // The view has no update entry for 100, so the request falls through to the document, whose
  // handler disables it.
  EXPECT_EQ(save.m_nEnabled, 0);

  CRecordingCmdUI tool;
  tool.m_nID = 201;
  tool.DoUpdate(&view, TRUE);
  EXPECT_EQ(tool.m_nCheck, 1);
  // An update handler was found but set just the check mark, so the enabled state is left
  // untouched.
  EXPECT_EQ(tool.m_nEnabled, -1);

  CRecordingCmdUI none;  // no handler anywhere: disabled
  none.m_nID = 999;
  none.DoUpdate(&view, TRUE);
  EXPECT_EQ(none.m_nEnabled, 0);

  CRecordingCmdUI handlerOnly;  // a command handler but no update handler: enabled
  handlerOnly.m_nID = 200;
  // The document is asked directly. Through the view, id 200 would meet the view's update range
  // and not show the case without an update handler.
  CDocTarget doc2;
  handlerOnly.DoUpdate(&doc2, TRUE);
  EXPECT_EQ(handlerOnly.m_nEnabled, 1);
}

// Controls and their notifications to the parent.
class CFormWnd : public CWnd {
public:
  std::vector<std::pair<UINT, int>> m_notes;
  void Note(UINT id, int code) { m_notes.emplace_back(id, code); }
  void OnOkClicked() { Note(1, BN_CLICKED); }
  void OnRadio(UINT id) { Note(id, BN_CLICKED); }
  void OnEditChange() { Note(10, EN_CHANGE); }
  void OnComboSel() { Note(20, CBN_SELCHANGE); }
  void OnListSel() { Note(30, LBN_SELCHANGE); }
  // Id and code are taken from the header and not from constants, so the recorded pair also checks
  // what the control filled in.
  void OnTabChange(NMHDR* pHdr, LRESULT*) { Note(static_cast<UINT>(pHdr->idFrom), static_cast<int>(pHdr->code)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFormWnd, CWnd)
  ON_BN_CLICKED(1, OnOkClicked)
  ON_CONTROL_RANGE(BN_CLICKED, 2, 4, OnRadio)
  ON_EN_CHANGE(10, OnEditChange)
  ON_CBN_SELCHANGE(20, OnComboSel)
  ON_LBN_SELCHANGE(30, OnListSel)
  ON_NOTIFY(TCN_SELCHANGE, 40, OnTabChange)
END_MESSAGE_MAP()

TEST(Controls, NotifyTheirParentThroughTheMessageMap) {
  CFormWnd form;
  ASSERT_TRUE(form.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
  CButton ok, r1, r2, r3;
  ASSERT_TRUE(ok.Create("OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(0, 0, 50, 20), &form, 1));
  // WS_GROUP opens a radio group that runs until the next control with that style: the first two
  // buttons form one group and the third starts another.
  ASSERT_TRUE(r1.Create("A", WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 20, 50, 40), &form, 2));
  ASSERT_TRUE(r2.Create("B", WS_CHILD | BS_AUTORADIOBUTTON, CRect(0, 40, 50, 60), &form, 3));
  ASSERT_TRUE(r3.Create("C", WS_CHILD | WS_GROUP | BS_AUTORADIOBUTTON, CRect(0, 60, 50, 80), &form, 4));
  r3.SetCheck(BST_CHECKED);
  ok.Click();
  r1.Click();
  r2.Click();
  EXPECT_EQ(r1.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(r2.GetCheck(), BST_CHECKED);
  EXPECT_EQ(r3.GetCheck(), BST_CHECKED);  // another group
  EXPECT_EQ(form.GetCheckedRadioButton(2, 3), 3);

  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 90, 100, 110), &form, 10));
  // Setting the text of an edit control does raise EN_CHANGE, unlike the programmatic selection
  // calls below.
  edit.SetWindowText("12.5");
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 120, 100, 220), &form, 20));
  combo.AddString("mm");
  combo.AddString("inch");
  combo.AddString("mil");
  int payload = 5;
  // CBS_SORT orders the items inch, mil, mm, so index 2 is "mm" although it was added first. The
  // search for "MM" below also shows that case is ignored.
  combo.SetItemDataPtr(2, &payload);
  EXPECT_EQ(combo.FindStringExact(-1, "MM"), 2);
  EXPECT_EQ(combo.GetItemDataPtr(2), &payload);
  combo.SetCurSel(0);  // programmatic: no notification
  combo.Choose(1);
  EXPECT_EQ(combo.GetCurSel(), 1);
  CString text;
  combo.GetLBText(1, text);
  EXPECT_STREQ(text, "mil");

  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | LBS_NOTIFY | LBS_MULTIPLESEL, CRect(0, 230, 100, 290), &form, 30));
  for (const char* s : {"a", "b", "c"}) list.AddString(s);
  list.SetSel(0);
  // Choose acts as the user and notifies, whereas SetSel above is silent. With multiple selection
  // it adds to item 0, giving the selection {0, 2}.
  list.Choose(2);
  int sel[3] = {};
  EXPECT_EQ(list.GetSelCount(), 2);
  EXPECT_EQ(list.GetSelItems(3, sel), 2);
  EXPECT_EQ(sel[1], 2);

  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD, CRect(100, 0, 300, 30), &form, 40));
  tab.InsertItem(0, "One");
  tab.InsertItem(1, "Two");
  tab.Choose(1);
  EXPECT_EQ(tab.GetCurSel(), 1);

  // The order is that of the actions above. The silent calls SetCheck, SetCurSel and SetSel must
  // leave no entry here.
  const std::vector<std::pair<UINT, int>> expected = {
      {1, BN_CLICKED}, {2, BN_CLICKED}, {3, BN_CLICKED}, {10, EN_CHANGE}, {20, CBN_SELCHANGE},
      {30, LBN_SELCHANGE}, {40, static_cast<int>(TCN_SELCHANGE)}};
  EXPECT_EQ(form.m_notes, expected);
}

TEST(Controls, DialogItemHelpersReadAndCheck) {
  CFormWnd form;
  ASSERT_TRUE(form.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
  CEdit edit;
  CButton check;
  ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 50, 20), &form, 11));
  ASSERT_TRUE(check.Create("x", WS_CHILD | BS_AUTO3STATE, CRect(0, 30, 50, 50), &form, 12));
  // Surrounding blanks and a sign are accepted, and -7 comes back in its unsigned form. Empty
  // text, trailing letters and a number beyond 32 bits all give 0 with the flag FALSE.
  struct Case { const char* text; BOOL ok; UINT value; } cases[] = {
      {"42", TRUE, 42}, {" -7 ", TRUE, static_cast<UINT>(-7)}, {"", FALSE, 0}, {"4x", FALSE, 0}, {"99999999999", FALSE, 0}};
  for (const Case& c : cases) {
    form.SetDlgItemText(11, c.text);
    // Starts at neither TRUE nor FALSE, so a call that leaves the flag unset is noticed.
    BOOL ok = -1;
    EXPECT_EQ(form.GetDlgItemInt(11, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  form.CheckDlgButton(12, BST_INDETERMINATE);
  EXPECT_EQ(form.IsDlgButtonChecked(12), static_cast<UINT>(BST_INDETERMINATE));
  check.Click();
  // A click moves an automatic three-state button from indeterminate on to unchecked.
  EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(form.IsDlgButtonChecked(99), 0u);
}

}  // namespace

namespace {

// Walking the siblings stays right when the items move between walks: after a sort, a deletion
// and an insertion before the item last handed out.
TEST(TreeCtrl, SiblingWalksFollowSortsDeletionsAndInsertions) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 1));
  // Walks forward, then finds the last item and walks back, putting each text in front. Both
  // strings must agree, so every call checks next and previous links together.
  auto walk = [&tree] {
    std::string s;
    for (HTREEITEM h = tree.GetRootItem(); h != nullptr; h = tree.GetNextSiblingItem(h)) s += tree.GetItemText(h);
    std::string back;
    HTREEITEM last = tree.GetRootItem();
    while (last != nullptr && tree.GetNextSiblingItem(last) != nullptr) last = tree.GetNextSiblingItem(last);
    for (HTREEITEM h = last; h != nullptr; h = tree.GetPrevSiblingItem(h)) back.insert(0, tree.GetItemText(h));
    EXPECT_EQ(s, back);
    return s;
  };
  for (const char* text : {"d", "b", "e", "a", "c"}) tree.InsertItem(text);
  EXPECT_EQ(walk(), "dbeac");
  tree.SortChildren(TVI_ROOT);
  EXPECT_EQ(walk(), "abcde");
  HTREEITEM hB = tree.GetNextSiblingItem(tree.GetRootItem());
  tree.DeleteItem(tree.GetRootItem());
  // With "a" deleted, "b" is the root item. The handle taken before the deletion must lead to "c"
  // just as the fresh root handle does.
  EXPECT_EQ(tree.GetNextSiblingItem(hB), tree.GetNextSiblingItem(tree.GetRootItem()));
  EXPECT_EQ(walk(), "bcde");
  tree.InsertItem("x", TVI_ROOT, TVI_FIRST);
  EXPECT_EQ(walk(), "xbcde");
  parent.DestroyWindow();
}

}  // namespace
