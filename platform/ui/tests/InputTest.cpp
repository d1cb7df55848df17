// Input details of the controls and windows: multi-line and rich edits with their text limits,
// label editing in list controls, the scroll messages of scroll bars and sliders, cursors and the
// key state seen by handlers.
#include <ui/Ui.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QWidget>

#include <vector>

namespace {

// Sends Qt events to the widgets behind the window classes and checks the outcome through the
// Windows-style calls, and the other way round. A window handle here is a QWidget pointer, which
// PeerOf uncovers so that a test can deliver input or look at the widget itself. Parent windows
// such as CInputForm and CLabelForm record the notifications they receive, and CToolView records
// the key state inside its click handler. Events go through sendEvent, which returns only after
// they are handled, so results can be checked on the next line without running an event loop.
// Several tests reuse one parent for many cases and must clear its record between them.
QWidget* PeerOf(CWnd& w) { return reinterpret_cast<QWidget*>(w.m_hWnd); }

// Sends the press alone, without a release. The event may live on the stack because sendEvent does
// not queue it.
void PressKey(CWnd& w, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(PeerOf(w), &press);
}

// Types text into a control as the keyboard does (the control's own handling, not SetWindowText).
void TypeKeys(CWnd& w, const char* text) {
  // The whole text travels in one key event with key code 0, so the control sees a single
  // insertion and not one per character. That is why a text over the limit is expected to raise
  // one EN_MAXTEXT.
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(text));
  QApplication::sendEvent(PeerOf(w), &press);
}

// One record for two kinds of message. For WM_COMMAND, nCode is the notification code and nPos the
// control's id; for scroll messages they are the scroll code and the position.
struct Note {
  UINT nMsg;
  int nCode;
  int nPos;
  bool operator==(const Note&) const = default;
};

class CInputForm : public CWnd {
public:
  std::vector<Note> m_notes;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // A control's notification packs its code into the high word of wParam and its id into the low
    // word. The base class is still called, so recording does not swallow the command.
    m_notes.push_back({WM_COMMAND, HIWORD(wParam), LOWORD(wParam)});
    return CWnd::OnCommand(wParam, lParam);
  }
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) override { m_notes.push_back({WM_HSCROLL, static_cast<int>(nSBCode), static_cast<int>(nPos)}); }
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) override { m_notes.push_back({WM_VSCROLL, static_cast<int>(nSBCode), static_cast<int>(nPos)}); }
  int Count(int nCode) const {
    int n = 0;
    // Adds the truth value of the test, 0 or 1, for each note. Scroll notes are left out by the
    // message check, since their codes could equal a notification code.
    for (const Note& note : m_notes) n += note.nMsg == WM_COMMAND && note.nCode == nCode;
    return n;
  }
};

class InputTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_form.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0)); }
  CInputForm m_form;
};

// Checks that text and positions come back in the form in which the program wrote them. With
// carriage return and line feed, a break counts as two characters in every position; with a bare
// line feed, it counts as one.
TEST_F(InputTest, MultiLineEditKeepsDesktopLineBreaksLinesAndSelection) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE | ES_WANTRETURN, CRect(0, 0, 200, 100), &m_form, 10));
  edit.SetWindowText("first\r\nsecond\r\nthird");
  CString text;
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "first\r\nsecond\r\nthird");
  EXPECT_EQ(edit.GetLineCount(), 3);
  char line[16] = {};
  // Lines count from zero. The limit of 15 leaves the last byte of the zeroed buffer as the
  // terminator.
  EXPECT_EQ(edit.GetLine(1, line, 15), 6);
  EXPECT_STREQ(line, "second");
  EXPECT_EQ(edit.GetLine(7, line, 15), 0);
  edit.SetSel(0, 5);
  edit.ReplaceSel("1st");
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "1st\r\nsecond\r\nthird");
  edit.SetSel(0, -1);
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  // The end of a full selection must equal the length of the text with its breaks: 3 + 2 + 6 + 2 +
  // 5 = 18 for the text as it stands after ReplaceSel.
  EXPECT_EQ(end, text.GetLength());
  edit.SetSel(7, 13);  // "second", counting the line break as two characters
  edit.GetSel(start, end);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(end, 13);
  // Text written with bare line feeds reads back as written, positions counting one per break.
  edit.SetWindowText("Name:Round\nAngle:0\n");
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "Name:Round\nAngle:0\n");
  // The text ends in a break, which opens a third, empty line.
  EXPECT_EQ(edit.GetLineCount(), 3);
  // "Name:Round" takes positions 0 to 9 and its line feed position 10, so 11 to 16 covers "Angle".
  edit.SetSel(11, 16);
  edit.GetSel(start, end);
  EXPECT_EQ(start, 11);
  EXPECT_EQ(end, 16);
  edit.SetWindowText("one\r\ntwo");
  // Text set by the program leaves the modified flag clear; the key typed below sets it.
  EXPECT_FALSE(edit.GetModify());
  edit.SetSel(-1, 0);  // no selection; typing goes to the end
  TypeKeys(edit, "x");
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "one\r\ntwox");
  EXPECT_TRUE(edit.GetModify());
}

// The limit binds only what a user enters. Typing stops at five characters and tells the parent,
// while SetWindowText and ReplaceSel may go beyond it. Both kinds of edit run through the same
// cases, so they have to behave alike.
TEST_F(InputTest, TextLimitsStopTypingButNeverCutWhatTheProgramWrites) {
  CEdit multi;
  CRichEditCtrl rich;
  ASSERT_TRUE(multi.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 200, 100), &m_form, 10));
  ASSERT_TRUE(rich.Create(WS_CHILD | ES_MULTILINE, CRect(0, 100, 200, 200), &m_form, 11));
  EXPECT_EQ(multi.GetLimitText(), 32767u);
  EXPECT_EQ(rich.GetLimitText(), 32767);
  multi.SetLimitText(5);
  rich.LimitText(5);
  EXPECT_EQ(rich.GetLimitText(), 5);
  struct Case { CWnd* pWnd; int nId; } cases[] = {{&multi, 10}, {&rich, 11}};
  for (const Case& c : cases) {
    m_form.m_notes.clear();
    c.pWnd->SetWindowText("abc");
    TypeKeys(*c.pWnd, "defgh");  // pasted or typed: only two more fit
    CString text;
    c.pWnd->GetWindowText(text);
    EXPECT_EQ(text.GetLength(), 5) << c.nId;
    EXPECT_EQ(m_form.Count(EN_MAXTEXT), 1) << c.nId;
    // The latest note must carry this control's id. It is checked before the next SetWindowText,
    // which could add notes of its own.
    EXPECT_EQ(m_form.m_notes.back().nPos, c.nId);
    c.pWnd->SetWindowText("a log longer than the limit");
    c.pWnd->GetWindowText(text);
    EXPECT_STREQ(text, "a log longer than the limit") << c.nId;
  }
  rich.SetSel(-1, -1);
  rich.ReplaceSel(" and more");
  // Here -1, -1 puts the insertion point at the end, so the 9 new characters follow the 27 already
  // there, far over the limit of 5.
  EXPECT_EQ(rich.GetTextLength(), 36);
  rich.LimitText(0);
  // A limit of 0 does not mean that nothing may be typed: it selects the rich edit's default of
  // 65536.
  EXPECT_EQ(rich.GetLimitText(), 65536);
}

// A text with line ends pasted into a one-line field goes in as its first line that is not
// empty, at the cursor or over the selection, and what stood around it stays; one undo takes the
// paste back whole, as it does a paste of one line.
TEST_F(InputTest, AOneLineFieldTakesThePastedFirstLineWhereTheCursorIs) {
  struct Case {
    const char* pszBefore;
    int nFrom, nTo;  // the selection; the cursor alone where they are equal
    const char* pszPasted;
    const char* pszAfter;
    int nCursor;
  };
  // In the fifth case "12,34" with 1 to 4 selected loses "2,3" and takes "x", which gives "1x4"
  // with the cursor at 2. In the seventh the pasted text equals the selected one, so only the
  // cursor shows that a paste took place. The last has nothing but line ends, so the text and the
  // cursor must stay as they are.
  const Case cases[] = {
      {"12,34", 3, 3, "5\n6", "12,534", 4},
      {"12,34", 3, 3, "5\r\n6\r\n", "12,534", 4},
      {"12,34", 0, 0, "\r\n9\r\n", "912,34", 1},
      {"12,34", 5, 5, "\n\n5\n", "12,345", 6},
      {"12,34", 1, 4, "x\ny", "1x4", 2},
      {"12,34", 0, 5, "7,8\n", "7,8", 3},
      {"abc", 1, 2, "b\nx", "abc", 2},
      {"12,34", 3, 3, "\n\r\n", "12,34", 3},
  };
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 200, 24), &m_form, 12));
  // The cast shows that an edit without ES_MULTILINE is backed by a one-line Qt field, and gives
  // access to its cursor and undo.
  auto* pField = qobject_cast<QLineEdit*>(PeerOf(edit));
  ASSERT_NE(pField, nullptr);
  // Runs all cases once through Paste() and once through the Ctrl+V key event, because both ways
  // must split the clipboard text alike.
  for (const bool bKeys : {false, true}) {
    for (const Case& c : cases) {
      const std::string sWhere = std::string(c.pszBefore) + " " + std::to_string(c.nFrom) + "-" +
                                 std::to_string(c.nTo) + (bKeys ? ", Ctrl+V" : ", Paste");
      edit.SetWindowText(c.pszBefore);
      edit.SetSel(c.nFrom, c.nTo);
      QApplication::clipboard()->setText(QString::fromUtf8(c.pszPasted));
      m_form.m_notes.clear();
      if (bKeys) {
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(pField, &paste);
      } else {
        edit.Paste();
      }
      CString text;
      edit.GetWindowText(text);
      EXPECT_STREQ(text, c.pszAfter) << sWhere;
      EXPECT_EQ(pField->cursorPosition(), c.nCursor) << sWhere;
      // Taking out the selection and putting in the new text must not be announced as two changes.
      // None at all is allowed too, as in the case where nothing is pasted.
      EXPECT_LE(m_form.Count(EN_CHANGE), 1) << sWhere;
      // One undo must restore the text and also the selection from before the paste. In the case
      // where nothing was pasted there is nothing to take back, so the text written by
      // SetWindowText has to remain: undo must not reach back into the previous case.
      pField->undo();
      edit.GetWindowText(text);
      EXPECT_STREQ(text, c.pszBefore) << sWhere << ", undone";
      int nStart = -1, nEnd = -1;
      edit.GetSel(nStart, nEnd);
      EXPECT_EQ(nStart, c.nFrom) << sWhere << ", undone";
      EXPECT_EQ(nEnd, c.nTo) << sWhere << ", undone";
    }
  }

  // Typed text stays when the paste after it is undone.
  edit.SetWindowText("");
  // Typed characters and a paste have to be separate undo steps. Merged into one, the single undo
  // below would also take away "12".
  TypeKeys(edit, "1");
  TypeKeys(edit, "2");
  QApplication::clipboard()->setText("5\n6");
  edit.Paste();
  pField->undo();
  CString text;
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "12");

  // A text the program sets whole keeps its first line.
  edit.SetWindowText("\r\nfirst\r\nsecond");
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "first");

  // The field of a combo box that is typed in keeps one line as well.
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 30, 200, 200), &m_form, 13));
  auto* pBox = qobject_cast<QComboBox*>(PeerOf(combo));
  ASSERT_NE(pBox, nullptr);
  combo.SetWindowText("12,34");
  pBox->lineEdit()->setCursorPosition(3);
  // The clipboard still holds the "5\n6" set for the undo check above. Pasting straight through
  // the Qt line edit shows that the rule works inside the combo's field and does not depend on a
  // call to CEdit::Paste.
  pBox->lineEdit()->paste();
  combo.GetWindowText(text);
  EXPECT_STREQ(text, "12,534");
}

// Positions set by the program stay silent, while moves made through the widgets reach the parent
// as scroll messages. The two controls differ: a scroll bar only reports the position asked for
// and waits for its owner to set it, whereas a slider moves itself and also sends SB_ENDSCROLL.
TEST_F(InputTest, ScrollBarsAndSlidersReportUserMovesToTheirParent) {
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 16, 200), &m_form, 20));
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 40, 0};
  bar.SetScrollInfo(&si);
  SCROLLINFO back{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  bar.GetScrollInfo(&back);
  EXPECT_EQ(back.nMax, 99);
  EXPECT_EQ(back.nPage, 10u);
  EXPECT_EQ(back.nPos, 40);
  // With a maximum of 99 and a page of 10 the last position is 99 - 10 + 1 = 90.
  bar.SetScrollPos(200);  // beyond the last page: clamped to max - page + 1
  EXPECT_EQ(bar.GetScrollPos(), 90);
  bar.SetScrollPos(40);

  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | TBS_HORZ, CRect(20, 0, 220, 30), &m_form, 21));
  slider.SetRange(-10, 10);
  slider.SetPos(3);
  EXPECT_EQ(slider.GetPos(), 3);
  EXPECT_TRUE(m_form.m_notes.empty());  // programmatic changes are silent

  auto* pBar = qobject_cast<QScrollBar*>(PeerOf(bar));
  auto* pSlider = qobject_cast<QSlider*>(PeerOf(slider));
  ASSERT_NE(pBar, nullptr);
  ASSERT_NE(pSlider, nullptr);
  // The first action asks for 41 but leaves the bar at 40, so the page step after it is counted
  // from 40 and asks for 30, not 31.
  pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  pBar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(bar.GetScrollPos(), 40);  // the owner moves the bar, not the click
  pSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(slider.GetPos(), 4);
  const std::vector<Note> expected = {{WM_VSCROLL, SB_LINEDOWN, 41}, {WM_VSCROLL, SB_PAGEUP, 30}, {WM_HSCROLL, SB_LINEDOWN, 4}, {WM_HSCROLL, SB_ENDSCROLL, 4}};
  EXPECT_EQ(m_form.m_notes, expected);
}

// Answers a list control's label notifications from two switches and notes what it was told. The
// two results have opposite senses: at the beginning TRUE forbids the edit, while at the end TRUE
// accepts the new text.
class CLabelForm : public CWnd {
public:
  BOOL m_bAllowBegin = TRUE;
  BOOL m_bAcceptEnd = TRUE;
  CEdit* m_pEditAtBegin = nullptr;
  std::vector<CString> m_ends;  // the text of each LVN_ENDLABELEDIT, "(null)" for a cancel
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    // The header is the first member of this structure, so its id and code can be read for other
    // notifications too; the item is touched only once the code says it is there.
    auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
    auto* pList = static_cast<CListCtrl*>(GetDlgItem(static_cast<int>(info->hdr.idFrom)));
    if (info->hdr.code == LVN_BEGINLABELEDIT) {
      // Asking for the edit control here shows that it exists already when the parent is told, so
      // a parent can adjust it before the user types.
      m_pEditAtBegin = pList->GetEditControl();
      *pResult = m_bAllowBegin ? FALSE : TRUE;
      return TRUE;
    }
    if (info->hdr.code == LVN_ENDLABELEDIT) {
      // A null text is how a cancelled edit is announced, so it has to be tested before a string
      // is made from it. The text is copied into m_ends because the test reads it after the
      // notification is over.
      m_ends.push_back(info->item.pszText != nullptr ? CString(info->item.pszText) : CString("(null)"));
      *pResult = m_bAcceptEnd;
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
};

// Each case depends on the labels the earlier ones left: the first renames item 0, while the
// refusal and the Escape both leave item 1 as "TP2". The parent is created visible because the
// checks with IsWindowVisible on the editor need visible parents.
TEST(ListCtrl, EditLabelGivesAnEditAndTheParentDecidesTheNewLabel) {
  CLabelForm form;
  ASSERT_TRUE(form.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 300, 200), &form, 50));
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
  list.InsertItem(0, "TP1");
  list.InsertItem(1, "TP2");
  struct Case { int nItem; BOOL bAccept; Qt::Key key; const char* end; const char* label; } cases[] = {
      {0, TRUE, Qt::Key_Return, "TP10", "TP10"},
      {1, FALSE, Qt::Key_Return, "TP10", "TP2"},  // the parent refuses the new text
      {1, TRUE, Qt::Key_Escape, "(null)", "TP2"},
  };
  for (const Case& c : cases) {
    form.m_ends.clear();
    form.m_bAcceptEnd = c.bAccept;
    const int nItem = c.nItem;
    CEdit* pEdit = list.EditLabel(nItem);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(form.m_pEditAtBegin, pEdit);
    EXPECT_TRUE(pEdit->IsWindowVisible());
    CString text;
    pEdit->GetWindowText(text);
    EXPECT_STREQ(text, nItem == 0 ? "TP1" : "TP2");
    pEdit->SetWindowText("TP10");
    PressKey(*pEdit, c.key);
    ASSERT_EQ(form.m_ends.size(), 1u) << c.label;
    EXPECT_STREQ(form.m_ends[0], c.end);
    EXPECT_STREQ(list.GetItemText(nItem, 0), c.label);
    // The editor is only hidden at this point and its pointer can still be asked, but
    // GetEditControl no longer gives it out.
    EXPECT_FALSE(pEdit->IsWindowVisible());
    EXPECT_EQ(list.GetEditControl(), nullptr);
  }
  CEdit* pEdit = list.EditLabel(0);
  ASSERT_NE(pEdit, nullptr);
  pEdit->SetWindowText("TP7");
  QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);  // clicking elsewhere commits
  QApplication::sendEvent(PeerOf(*pEdit), &leave);
  EXPECT_STREQ(form.m_ends.back(), "TP7");
  EXPECT_STREQ(list.GetItemText(0, 0), "TP7");
  EXPECT_EQ(list.GetEditControl(), nullptr);
  // The parent forbids the edit while the style still allows it; the last lines of the test do the
  // reverse, with the parent willing and the style removed. Either one alone is enough for
  // EditLabel to return null.
  form.m_bAllowBegin = FALSE;
  EXPECT_EQ(list.EditLabel(0), nullptr);
  form.m_bAllowBegin = TRUE;
  ASSERT_NE(list.EditLabel(1), nullptr);
  list.DeleteItem(1);  // deleting the item cancels its edit
  EXPECT_EQ(form.m_ends.back(), CString("(null)"));
  EXPECT_EQ(list.GetItemCount(), 1);
  list.ModifyStyle(LVS_EDITLABELS, 0);
  EXPECT_EQ(list.EditLabel(0), nullptr);
}

// Reads the key state inside the click handler, where a real view would ask for it, and keeps it
// for the test. While m_hTool is null the base class chooses the cursor; once it is set,
// OnSetCursor returns TRUE to say that the choice is made.
class CToolView : public CWnd {
public:
  HCURSOR m_hTool = nullptr;
  SHORT m_nShiftAtClick = 0;
  SHORT m_nControlAtClick = 0;
  SHORT m_nLeftAtClick = 0;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override {
    if (m_hTool == nullptr) return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(m_hTool);
    return TRUE;
  }
  void OnLButtonDown(UINT, CPoint) override {
    m_nShiftAtClick = GetKeyState(VK_SHIFT);
    m_nControlAtClick = GetKeyState(VK_CONTROL);
    m_nLeftAtClick = GetKeyState(VK_LBUTTON);
  }
};

void MouseEvent(CWnd& w, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  const QPointF at(10, 10);
  // The buttons argument is the state after the event: none for a release, the pressed button for
  // a press. For a move the tests pass NoButton, which turns into an empty set.
  QMouseEvent e(type, at, PeerOf(w)->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), mods);
  QApplication::sendEvent(PeerOf(w), &e);
}

TEST(Cursor, StandardCursorsAndTheToolCursorOfOnSetCursor) {
  struct Case { LPCTSTR id; Qt::CursorShape shape; } cases[] = {
      {IDC_ARROW, Qt::ArrowCursor}, {IDC_CROSS, Qt::CrossCursor}, {IDC_WAIT, Qt::WaitCursor},
      {IDC_HAND, Qt::PointingHandCursor}, {IDC_SIZEALL, Qt::SizeAllCursor}, {IDC_IBEAM, Qt::IBeamCursor},
      {IDC_SIZEWE, Qt::SizeHorCursor}, {IDC_SIZENS, Qt::SizeVerCursor}, {IDC_NO, Qt::ForbiddenCursor}};
  for (const Case& c : cases) {
    const HCURSOR h = ::LoadCursor(nullptr, c.id);
    ASSERT_NE(h, nullptr);
    // A cursor handle is a QCursor pointer here. The id is printed as a number because standard
    // cursor ids are integers in the shape of string pointers, and streaming one as text would
    // read from that address.
    EXPECT_EQ(reinterpret_cast<QCursor*>(h)->shape(), c.shape) << reinterpret_cast<uintptr_t>(c.id);
  }
  CToolView view;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 80, 60), nullptr, 0));
  MouseEvent(view, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(PeerOf(view)->cursor().shape(), Qt::ArrowCursor);
  // Setting the member changes nothing on screen by itself; the cursor is chosen again when the
  // next mouse move leads to OnSetCursor.
  view.m_hTool = ::LoadCursor(nullptr, IDC_SIZEALL);
  MouseEvent(view, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(PeerOf(view)->cursor().shape(), Qt::SizeAllCursor);
  EXPECT_EQ(::GetCursor(), view.m_hTool);
}

// The key state follows the modifiers and buttons carried by the latest input event. A key that is
// down reads as a negative SHORT, since the top bit is set; a key that is up reads as 0 here. The
// state stays readable after the handler returns, until further input changes it.
TEST(KeyState, HandlersSeeTheKeysOfTheInputTheyHandle) {
  CToolView view;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 80, 60), nullptr, 0));
  MouseEvent(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_LT(view.m_nShiftAtClick, 0);
  EXPECT_EQ(view.m_nControlAtClick, 0);
  EXPECT_LT(view.m_nLeftAtClick, 0);
  MouseEvent(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
  MouseEvent(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(view.m_nShiftAtClick, 0);
  EXPECT_LT(view.m_nControlAtClick, 0);
  // Qt's modifier does not say which Control key is held, yet the left one has to read as down as
  // well.
  EXPECT_LT(GetKeyState(VK_LCONTROL), 0);
  // Ends with the button and Control up, so that tests run later in the same process do not find
  // them held.
  MouseEvent(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier);
}

}  // namespace
