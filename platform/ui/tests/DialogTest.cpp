// Dialogs: a script fills the sample dialog with every control kind; data exchange reads the
// values back and range checks keep the dialog open with the standard message; DoModal,
// AfxMessageBox and SendMessage from a worker thread run on the user-interface thread; bad
// templates give clear errors.
#include "SampleDialog.h"

#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>
#include <ui/DataExchange.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QWidget>

#include <atomic>
#include <thread>
#include <vector>

using namespace sample;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Drives dialogs the way a user would and checks what comes back. Tests of modal dialogs queue a
// script with Prompts().ExpectDialog before calling DoModal; the script runs while the dialog is
// open, and the checks after DoModal read the dialog's members and the log of shown prompts.
// Modeless tests call Create instead and reach the Qt widget behind m_hWnd to resize it, draw it
// or send it events. The fixture keeps the sample's resources in scope so that templates are found
// by id. The last two tests give template text straight to the parser and open no window.
class DialogTest : public ::testing::Test {
protected:
  CResourceScope m_scope{sample::Resources()};
};

TEST_F(DialogTest, ScriptFillsEveryControlAndUpdateDataReadsThemBack) {
  CSampleDialog dlg;
  // Filled inside the script, because the controls they are read from are gone once DoModal
  // returns.
  CString shownCount, listText;
  Prompts().ExpectDialog(IDD_SAMPLE, DriveDialog([&](CDialogDriver& d) {
    shownCount = d.Text(IDC_COUNT);  // written by OnInitDialog's UpdateData(FALSE)
    d.Type(IDC_COUNT, "250");
    d.Type(IDC_WIDTH, "12.75");
    d.Type(IDC_ANGLE, "-30.5");
    d.Type(IDC_NAME, "via");
    d.Check(IDC_CHECK);
    d.Press(IDC_RADIO_B);
    d.Choose(IDC_UNIT, "mil");
    d.Choose(IDC_SHAPE, "Rectangle");
    d.Type(IDC_DESC, "line one\nline two");
    d.Choose(IDC_TAB, 1);
    dlg.m_checks.ToggleCheck(1);
    listText = dlg.m_list.GetItemText(2, 1);
    dlg.m_list.Click(1);
    d.Press(IDOK);
  }));
  // The queued script runs inside this call; its last step presses OK, whose data exchange fills
  // the members checked below.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(shownCount, "12");
  EXPECT_STREQ(listText, "6");
  EXPECT_EQ(dlg.m_nCount, 250);
  EXPECT_DOUBLE_EQ(dlg.m_dWidth, 12.75);
  EXPECT_FLOAT_EQ(dlg.m_fAngle, -30.5f);
  EXPECT_STREQ(dlg.m_sName, "via");
  EXPECT_EQ(dlg.m_bCheck, 1);
  EXPECT_EQ(dlg.m_nRadio, 1);
  // The unit is chosen by its text but kept as a zero-based index, while the shape below is kept
  // as the text itself.
  EXPECT_EQ(dlg.m_nUnit, 2);
  EXPECT_STREQ(dlg.m_sShape, "Rectangle");
  EXPECT_STREQ(dlg.m_sDesc, "line one\nline two");
  EXPECT_EQ(dlg.m_list.m_hWnd, nullptr);  // the window is gone after DoModal
}

// OK is pressed three times: 1000 fails the range of the count, "abc" then fails as the width, and
// only the third press ends the dialog.
TEST_F(DialogTest, RangeFailureShowsStandardMessageAndKeepsDialogOpen) {
  CSampleDialog dlg;
  bool openAfterBadOk = false;
  Prompts().ExpectDialog(IDD_SAMPLE, DriveDialog([&](CDialogDriver& d) {
    d.Type(IDC_COUNT, "1000");
    d.Press(IDOK);
    // Read right after the refused OK; after DoModal the dialog has ended in any case and could
    // not show this.
    openAfterBadOk = !d.Ended();
    // The count has to be valid now, so that the next OK gets as far as the width and the second
    // message is about that field.
    d.Type(IDC_COUNT, "20");
    d.Type(IDC_WIDTH, "abc");
    d.Press(IDOK);
    d.Type(IDC_WIDTH, "1");
    d.Type(IDC_NAME, "ninechars");  // the length check limited the edit to 8 characters
    d.Press(IDOK);
  }));
  // The messages come while the dialog is open, after the script took the dialog's answer.
  Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
  // The log may already hold entries, so the checks count from here. The dialog itself takes index
  // before, and the two messages take before + 1 and before + 2.
  const size_t before = Prompts().GetShown().size();
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(openAfterBadOk);
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), before + 3);
  EXPECT_STREQ(shown[before + 1].sText, "Please enter an integer between 10 and 999.");
  EXPECT_EQ(shown[before + 1].nType, MB_ICONEXCLAMATION);
  EXPECT_STREQ(shown[before + 2].sText, "Please enter a number.");
  EXPECT_EQ(dlg.m_nCount, 20);
  // "ninechars" has nine characters; the limit of 8 drops the last, so the third OK passes the
  // length check with "ninechar".
  EXPECT_STREQ(dlg.m_sName, "ninechar");
}

// Grid cells and edits that a dialog reads by hand take a number as a whole, as DDX_Text does,
// and a refusal says so with the exchange's message.
TEST_F(DialogTest, TypedNumbersReadByHandAreWholeOrRefusedWithTheExchangeMessage) {
  CSampleDialog dlg;
  Prompts().ExpectDialog(IDD_SAMPLE, DriveDialog([&](CDialogDriver& d) {
    CWnd* pWidth = d.Item(IDC_WIDTH);
    // Ten texts, each refused by both readers, give 20 messages. They cover a number with a tail,
    // no digits, a doubled sign, hex, non-finite names, a value too large for a double and a
    // decimal comma.
    for (const char* pszBad : {"N/A", "12abc", "", "-", "+-1", "0x10", "nan", "inf", "1e999", "1,5"}) {
      // A start value of 7 that none of the texts could yield shows that a refused read leaves the
      // caller's variable as it was.
      double f = 7;
      int n = 7;
      EXPECT_FALSE(AfxReadTypedReal(pszBad, f, pWidth)) << pszBad;
      EXPECT_FALSE(AfxReadTypedInt(pszBad, n, pWidth)) << pszBad;
      EXPECT_EQ(f, 7) << pszBad;
      EXPECT_EQ(n, 7) << pszBad;
    }
    double f = 0;
    int n = 0;
    // Blanks around the number and an exponent are accepted: -1.5e2 is -150.
    EXPECT_TRUE(AfxReadTypedReal(" -1.5e2 ", f));
    EXPECT_EQ(f, -150.0);
    // The upper bound belongs to the range: 12 passes with limits 1 and 12, and 13 below is
    // refused.
    EXPECT_TRUE(AfxReadTypedInt("12", n, nullptr, 1, 12));
    EXPECT_EQ(n, 12);
    EXPECT_FALSE(AfxReadTypedInt("13", n, nullptr, 1, 12));
    // A fraction is refused, not cut to 1, and as no limits are given the message names no range.
    EXPECT_FALSE(AfxReadTypedInt("1.5", n));
    d.Press(IDCANCEL);
  }));
  // One answer for each refusal: ten texts times two readers, plus the refused "13" and "1.5",
  // makes 22. Adding a text to the list means changing the 10 here and in the size check, and the
  // indexes 21 and 22 below.
  for (int i = 0; i < 10 * 2 + 2; ++i) Prompts().ExpectMessage(IDOK);
  const size_t before = Prompts().GetShown().size();
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  const auto shown = Prompts().GetShown();
  // The extra 1 is the dialog, logged before its messages. The loop then fills before + 1 to
  // before + 20, real and integer in turn, so "13" is at before + 21 and "1.5" at before + 22.
  ASSERT_EQ(shown.size(), before + 1 + 10 * 2 + 2);
  EXPECT_STREQ(shown[before + 1].sText, "Please enter a number.");
  EXPECT_STREQ(shown[before + 2].sText, "Please enter an integer.");
  EXPECT_STREQ(shown[before + 21].sText, "Please enter an integer between 1 and 12.");
  EXPECT_STREQ(shown[before + 22].sText, "Please enter an integer.");
  Prompts().CheckAllUsed();
}

TEST_F(DialogTest, CancelKeepsMembersAndTemplateFollowsThreadLanguage) {
  CSampleDialog dlg;
  CString caption;
  const LCID old = GetThreadLocale();
  // Set before DoModal, since the language decides which template is loaded; the Chinese caption
  // below proves the choice.
  SetThreadLocale(vx::kLangSimplifiedChinese);
  Prompts().ExpectDialog(IDD_SAMPLE, DriveDialog([&](CDialogDriver& d) {
    d.Dialog()->GetWindowText(caption);
    d.Type(IDC_COUNT, "999");
    d.Press(IDCANCEL);
  }));
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The locale belongs to the thread, so it is put back before later tests load their templates on
  // it.
  SetThreadLocale(old);
  EXPECT_STREQ(caption, "样例");
  // The 999 typed is within the range, so only Cancel can be the reason that the member still
  // holds its first value, 12.
  EXPECT_EQ(dlg.m_nCount, 12);
  EXPECT_STREQ(dlg.m_sShape, "Round");
}

TEST_F(DialogTest, WorkerThreadDoModalMessageBoxAndSendMessageRunOnUiThread) {
  CSampleDialog dlg;
  CWnd target;
  // Created here on the user-interface thread, so that the worker's SendMessage has to cross
  // threads to reach it.
  ASSERT_TRUE(target.CreateEx(0, nullptr, "before", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  std::thread::id scriptThread;
  Prompts().ExpectDialog(IDD_SAMPLE, DriveDialog([&](CDialogDriver& d) {
    scriptThread = std::this_thread::get_id();
    d.Type(IDC_COUNT, "77");
    d.Press(IDOK);
  }));
  Prompts().ExpectMessage(IDYES);
  // Compared again at the end: an unchanged count means that none of the worker's calls touched a
  // widget from the wrong thread.
  const long before = AfxGetOffThreadWidgetAccessCount();
  // Set last by the worker. The plain variables modal and answer are read only after join, which
  // makes the worker's writes visible here.
  std::atomic<bool> done{false};
  INT_PTR modal = 0;
  int answer = 0;
  std::thread worker([&] {
    // The worker has its own resource scope, as every thread that loads resources does.
    CResourceScope scope(sample::Resources());
    modal = dlg.DoModal();
    answer = AfxMessageBox("Continue?", MB_YESNO | MB_ICONQUESTION);
    target.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("after"));
    done = true;
  });
  // This thread has to keep handling messages while the worker runs, because the worker's dialog,
  // message box and SendMessage are carried out here. Joining at once would leave both threads
  // waiting for each other.
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return done.load(); }, vx::test::kHangGuardMs));
  worker.join();
  EXPECT_EQ(modal, IDOK);
  EXPECT_EQ(dlg.m_nCount, 77);
  EXPECT_EQ(answer, IDYES);
  EXPECT_EQ(dlg.m_initThread, std::this_thread::get_id());
  EXPECT_EQ(scriptThread, std::this_thread::get_id());
  CString text;
  target.GetWindowText(text);
  EXPECT_STREQ(text, "after");
  EXPECT_EQ(AfxGetOffThreadWidgetAccessCount(), before);
}

TEST_F(DialogTest, BadTemplatesGiveClearErrorsWithoutShowingAnything) {
  CDialog unknown(IDD_BAD_CONTROL);
  // No dialog is queued in the prompt script: creation fails first, DoModal returns -1, and the
  // reason is kept in GetCreateError.
  EXPECT_EQ(unknown.DoModal(), -1);
  // Find gives -1 when the text is absent, so this asks only that the error contains the phrase,
  // and prints the whole error otherwise.
  EXPECT_NE(unknown.GetCreateError().Find("unknown control class \"FancyGridCtrl\""), -1) << unknown.GetCreateError().GetString();
  CDialog missing(IDD_MISSING);
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_NE(missing.GetCreateError().Find("599 not found in the resources of sample"), -1) << missing.GetCreateError().GetString();
}

// A resizable dialog that keeps its list 10 pixels from the right and 40 from the bottom, its
// button in the corner, and its template size as the least size.
class CRulesDialog : public CDialog {
public:
  CRulesDialog() : CDialog(IDD_SIZABLE) {}
  CSize m_minSize;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CRect rc;
    GetWindowRect(&rc);
    // The window still has its template size at this point, so this becomes the least size that
    // OnGetMinMaxInfo reports.
    m_minSize = rc.Size();
    return TRUE;
  }
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override {
    // Until OnInitDialog has taken the size there is no limit to give, and the structure is left
    // as it came.
    if (m_minSize.cx > 0) lpMMI->ptMinTrackSize = CPoint(m_minSize.cx, m_minSize.cy);
  }
  void OnSize(UINT nType, int cx, int cy) override {
    CDialog::OnSize(nType, cx, cy);
    CWnd* pList = GetDlgItem(IDC_RULES);
    CWnd* pOk = GetDlgItem(IDOK);
    if (pList == nullptr || pOk == nullptr) return;  // the first size comes before the controls
    CRect rc, ok;
    pList->GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, but MoveWindow takes a child's place in its parent's
    // client area.
    ScreenToClient(&rc);
    // The top left corner stays and only the far edges move. With cx 300 and rc.left 10 the width
    // is 280, which puts the right edge at 290, 10 short of the client's.
    pList->MoveWindow(rc.left, rc.top, cx - 10 - rc.left, cy - 40 - rc.top);
    pOk->GetWindowRect(&ok);
    // Only the button's width and height are used, which are the same in screen coordinates, so
    // this rectangle needs no conversion.
    pOk->MoveWindow(cx - 10 - ok.Width(), cy - 10 - ok.Height(), ok.Width(), ok.Height());
  }
};

// Gives a control's rectangle in the dialog's client coordinates, to compare with GetClientRect.
// The control must exist, as the pointer is not tested.
CRect ClientRectOf(CDialog& dlg, int nId) {
  CRect rc;
  dlg.GetDlgItem(nId)->GetWindowRect(&rc);
  dlg.ScreenToClient(&rc);
  return rc;
}

TEST_F(DialogTest, ResizableDialogHasASizeGripMovesItsControlsAndKeepsItsLeastSize) {
  CRulesDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_SIZABLE));
  dlg.ShowWindow(SW_SHOW);
  auto* peer = reinterpret_cast<QWidget*>(dlg.m_hWnd);
  EXPECT_NE(peer->findChild<QSizeGrip*>(), nullptr);
  const QSize least = peer->size();
  // Resizing the Qt widget directly checks that the change reaches the dialog's OnSize, which
  // moves the controls measured below.
  peer->resize(least.width() + 100, least.height() + 60);  // as the size grip does
  CRect client;
  dlg.GetClientRect(&client);
  EXPECT_EQ(client.Width(), least.width() + 100);
  EXPECT_EQ(ClientRectOf(dlg, IDC_RULES).right, client.right - 10);
  EXPECT_EQ(ClientRectOf(dlg, IDC_RULES).bottom, client.bottom - 40);
  EXPECT_EQ(ClientRectOf(dlg, IDOK).BottomRight(), client.BottomRight() - CSize(10, 10));
  // Smaller than the least size in both directions; the widget stops at its minimum, which came
  // from OnGetMinMaxInfo.
  peer->resize(50, 30);
  EXPECT_EQ(peer->size(), least);
  dlg.DestroyWindow();

  CSampleDialog fixed;
  ASSERT_TRUE(fixed.Create(IDD_SAMPLE));
  auto* fixedPeer = reinterpret_cast<QWidget*>(fixed.m_hWnd);
  EXPECT_EQ(fixedPeer->findChild<QSizeGrip*>(), nullptr);
  // Equal minimum and maximum sizes are what fixes the size of a dialog without a sizing border.
  EXPECT_EQ(fixedPeer->minimumSize(), fixedPeer->maximumSize());
  fixed.DestroyWindow();
}

TEST_F(DialogTest, ReturnAndEscapeInALabelEditEndTheEditNotTheDialog) {
  CSampleDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  dlg.ShowWindow(SW_SHOW);
  auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
  // The sample's list gets the label editing style here, before EditLabel is called.
  list->ModifyStyle(0, LVS_EDITLABELS);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    CEdit* pEdit = list->EditLabel(0);
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetWindowText("GND");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the checks can follow at once. The edit may
    // be gone by then, and pEdit is not used again.
    QApplication::sendEvent(reinterpret_cast<QWidget*>(pEdit->m_hWnd), &press);
    EXPECT_EQ(list->GetEditControl(), nullptr);
    // In a dialog these keys mean OK and Cancel; had the edit passed them on, the dialog would
    // have ended.
    EXPECT_FALSE(dlg.IsModalEnded());
    EXPECT_NE(dlg.m_hWnd, nullptr);
  }
  dlg.DestroyWindow();
}

// A list that takes its own clicks: the cell under the click's point, by sub-item hit test.
class CReflectingList : public CListCtrl {
public:
  // Starts at -2 because a hit test that misses gives -1; the two cases, no click handled and a
  // click outside the cells, stay apart.
  int m_nItem = -2;
  int m_nSubItem = -2;
  int m_nClicks = 0;

protected:
  void OnClick(NMHDR* pHdr, LRESULT* pResult) {
    LVHITTESTINFO info{};
    // The notification carries the point of the click; the cell is worked out from it, so the test
    // also covers that the point is right.
    info.pt = reinterpret_cast<NMITEMACTIVATE*>(pHdr)->ptAction;
    SubItemHitTest(&info);
    m_nItem = info.iItem;
    m_nSubItem = info.iSubItem;
    ++m_nClicks;
    *pResult = 0;
  }
  static const vx::MsgMap* GetThisMessageMap();
  const vx::MsgMap* GetMessageMap() const override;
};

BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

TEST_F(DialogTest, ClickedCellsReachTheListItself) {
  CSampleDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  dlg.ShowWindow(SW_SHOW);
  CReflectingList list;
  // The list is a child of the dialog, which receives its NM_CLICK and reflects it back to the
  // list's own message map.
  ASSERT_TRUE(list.Create(LVS_REPORT | WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &dlg, 4242));
  for (const char* pszColumn : {"Name", "Mirror", "Rotation"})
    list.InsertColumn(list.GetColumnCount(), pszColumn, LVCFMT_LEFT, 80);
  list.InsertItem(0, "top");
  list.InsertItem(1, "bottom");
  list.ClickSubItem(1, 2);
  EXPECT_EQ(list.m_nClicks, 1);
  EXPECT_EQ(list.m_nItem, 1);
  EXPECT_EQ(list.m_nSubItem, 2);
  list.ClickSubItem(0, 0);
  EXPECT_EQ(list.m_nItem, 0);
  EXPECT_EQ(list.m_nSubItem, 0);
  list.ClickSubItem(5, 0);  // no such row: no click
  EXPECT_EQ(list.m_nClicks, 2);
  LVHITTESTINFO outside{};
  // Inside the list's height of 120 but below its two rows, so the hit test finds no item.
  outside.pt = {5, 110};
  EXPECT_EQ(list.SubItemHitTest(&outside), -1);
  EXPECT_EQ(outside.flags, static_cast<UINT>(LVHT_NOWHERE));
  list.DestroyWindow();
  dlg.DestroyWindow();
}

// Rows of a picture of a control with dark pixels: where its caption is drawn.
std::vector<int> InkedRows(CWnd* pWnd) {
  const QImage image = reinterpret_cast<QWidget*>(pWnd->m_hWnd)->grab().toImage();
  std::vector<int> rows;
  // Rows are visited from top to bottom, so the result is in rising order and its front and back
  // are the first and last inked rows.
  for (int y = 0; y < image.height(); ++y) {
    // Skips the left quarter, where the check box's own square would count as ink.
    for (int x = image.width() / 4; x < image.width(); ++x) {
      // Ink is a grey value below 96 on the scale of 0 to 255. One such pixel is enough for a row,
      // which is then added once and left.
      if (qGray(image.pixel(x, y)) >= 96) continue;
      rows.push_back(y);
      break;
    }
  }
  return rows;
}

// A caption too long for its check box stays on one line, cut at the edge, unless the box is
// multi-line: then it breaks into lines, and a click on any of them ticks the box.
TEST_F(DialogTest, MultiLineCheckBoxBreaksItsCaptionAndTakesClicksOnEveryLine) {
  CDialog dlg(IDD_LONG_CHECKS);
  ASSERT_TRUE(dlg.Create(IDD_LONG_CHECKS));
  dlg.ShowWindow(SW_SHOW);
  const std::vector<int> one = InkedRows(dlg.GetDlgItem(IDC_ONE_LINE));
  const std::vector<int> two = InkedRows(dlg.GetDlgItem(IDC_TWO_LINES));
  ASSERT_FALSE(one.empty());
  ASSERT_FALSE(two.empty());
  const int nLineHeight = one.back() - one.front() + 1;
  // Compares with one and a half lines, to allow for letters of different heights: if one line
  // inks 10 rows, the broken caption must span more than 15.
  EXPECT_GT(two.back() - two.front() + 1, nLineHeight * 3 / 2) << "the caption keeps to one line";
  CString sText;
  dlg.GetDlgItem(IDC_TWO_LINES)->GetWindowText(sText);
  // The line breaks exist only in the drawing; the window's text stays in one piece.
  EXPECT_STREQ(sText, "Check every part and mask after the reference");

  auto* pBox = reinterpret_cast<QWidget*>(dlg.GetDlgItem(IDC_TWO_LINES)->m_hWnd);
  // The lowest inked row lies on the caption's last line, so the click lands on text far from the
  // square.
  const QPointF at(pBox->width() * 3 / 4, two.back());
  // A button takes a click as a press followed by a release on it, so both events are sent.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, at, pBox->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pBox, &click);
  }
  EXPECT_EQ(static_cast<CButton*>(dlg.GetDlgItem(IDC_TWO_LINES))->GetCheck(), BST_CHECKED);
  dlg.DestroyWindow();
}

TEST(DialogTemplate, ParserRejectsBadInputNamingIt) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"DIALOG 0, 0, 10, 10\nBEGIN\n  SLIDER 1, 0, 0, 5, 5\nEND\n", "line 3: unknown control \"SLIDER\""},
      {"DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT 1, 0, 0, 5, 5, ES_BOGUS\nEND\n", "line 3: unknown style \"ES_BOGUS\""},
      {"DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"open, 1, 0, 0, 5, 5\nEND\n", "line 3: unterminated text in \"LTEXT\""},
      {"DIALOG 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"x\", 1, 0, 0\nEND\n", "missing position or size"},
      {"DIALOG 0, 0, 10, 10\nBEGIN\n", "missing END"},
      {"MENU 1\n", "expected DIALOG"},
  };
  for (const Case& c : cases) {
    vx::DialogTemplate t;
    CString err;
    EXPECT_FALSE(vx::ParseDialogTemplate(c.text, t, err)) << c.text;
    EXPECT_NE(err.Find(c.error), -1) << err.GetString();
  }
  vx::DialogTemplate t;
  CString err;
  // Two quotes inside a text stand for one, and NOT takes away a style that the control would have
  // by default.
  ASSERT_TRUE(vx::ParseDialogTemplate("DIALOG 1, 2, 30, 40\nSTYLE WS_POPUP | WS_THICKFRAME\nCAPTION \"Say \"\"hi\"\"\"\nBEGIN\n"
                                      "  CONTROL \"Go\", IDOK, \"Button\", BS_DEFPUSHBUTTON | NOT WS_VISIBLE, 1, 2, 3, 4\nEND\n",
                                      t, err)) << err.GetString();
  EXPECT_STREQ(t.sCaption, "Say \"hi\"");
  EXPECT_EQ(t.dwStyle, static_cast<DWORD>(WS_POPUP | WS_THICKFRAME));
  ASSERT_EQ(t.items.size(), 1u);
  EXPECT_EQ(t.items[0].nId, IDOK);
  // An exact comparison: WS_CHILD is there without being written, and WS_VISIBLE is absent because
  // of the NOT.
  EXPECT_EQ(t.items[0].dwStyle, static_cast<DWORD>(WS_CHILD | BS_DEFPUSHBUTTON));
}

// The combo box types are numbers, not separate bits: simple is 1, drop-down 2 and drop-down list
// 3. Adding a written CBS_DROPDOWN to the default would give 1 | 2 = 3, a drop-down list, so the
// written type has to replace it.
TEST(DialogTemplateTest, ComboBoxTypeWrittenInStatementReplacesTheSimpleDefault) {
  struct Case {
    const char* style;
    DWORD type;
    bool tabStop;
  };
  // The last case writes a style that is no combo box type, so the simple default must stay.
  const Case cases[] = {{"", CBS_SIMPLE, true},
                        {", CBS_DROPDOWN | CBS_AUTOHSCROLL", CBS_DROPDOWN, true},
                        {", CBS_DROPDOWNLIST | NOT WS_TABSTOP", CBS_DROPDOWNLIST, false},
                        {", WS_VSCROLL", CBS_SIMPLE, true}};
  for (const Case& c : cases) {
    const std::string text = std::string("DIALOG 0, 0, 50, 50\nBEGIN\n  COMBOBOX 7, 1, 2, 30, 60") + c.style + "\nEND\n";
    vx::DialogTemplate t;
    CString err;
    ASSERT_TRUE(vx::ParseDialogTemplate(text.c_str(), t, err)) << err.GetString();
    ASSERT_EQ(t.items.size(), 1u);
    // The low two bits hold the type; the mask leaves out the other styles, such as
    // CBS_AUTOHSCROLL.
    EXPECT_EQ(t.items[0].dwStyle & 0x3, c.type) << c.style;
    EXPECT_EQ((t.items[0].dwStyle & WS_TABSTOP) != 0, c.tabStop) << c.style;
  }
}

}  // namespace
