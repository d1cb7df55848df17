// The kit controls: image buttons (image, tooltip, check mode), the colour button's choices and
// what the parent hears of them, the font list, the edit list box's buttons and its remove hook
// (deletion told from move), and the list's per-cell colours.
#include "ControlsDialog.h"

#include <WindowGrab.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>
#include <ui/BCGPButton.h>
#include <ui/BCGPColorButton.h>
#include <ui/BCGPEditListBox.h>
#include <ui/BCGPFontComboBox.h>
#include <ui/BCGPListCtrl.h>
#include <ui/BCGPTabView.h>
#include <ui/EditListCtrl.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QTreeWidget>

#include <filesystem>
#include <tuple>
#include <vector>
#include <unistd.h>

using namespace controls;
using vx::test::Prompts;

namespace {

// A parent window that records the commands its controls send.
class CRecordingParent : public CWnd {
public:
  // Entries pile up in arrival order for the whole test, so a test that checks one step clears the
  // list first or compares all commands sent so far.
  std::vector<std::pair<UINT, UINT>> m_commands;       // (id, code)
  std::vector<std::tuple<int, int, CString>> m_edits;  // LVN_ENDLABELEDIT: item, column, text
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    // Every notification starts with the NMHDR part, so `hdr.code` may be read through this cast
    // for all of them. The `item` fields exist only for LVN_ENDLABELEDIT and must not be touched
    // before the code is checked.
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
    if (info->hdr.code == LVN_ENDLABELEDIT)
      m_edits.emplace_back(info->item.iItem, info->item.iSubItem, info->item.pszText);
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
  // Reached after the control had its say (OnChildNotify).
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override {
    // A real command has a code of zero or more and no extra data. Update queries come through the
    // same function with code -1 and a CCmdUI in pExtra; without this test they would be logged as
    // clicks.
    if (nCode >= 0 && pExtra == nullptr) m_commands.emplace_back(nID, static_cast<UINT>(nCode));
    return CWnd::OnCmdMsg(nID, nCode, pExtra);
  }
};

class KitTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the tests can use m_parent as a
    // live window without checking it again.
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
  }
  // Declared before m_parent so that the resources are in scope before the window is made and stay
  // so until after it is gone; members are destroyed in reverse order.
  CResourceScope m_scope{controls::Resources()};
  CRecordingParent m_parent;
};

TEST_F(KitTest, ImageButtonTakesItsBitmapTooltipAndToggles) {
  CBCGPButton b;
  ASSERT_TRUE(b.Create("New", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 60, 30), &m_parent, 14059));
  EXPECT_TRUE(b.SetImage(IDB_NEW));
  EXPECT_TRUE(b.HasImage());
  b.SetTooltip("New");
  EXPECT_STREQ(b.GetTooltip(), "New");
  b.m_nFlatStyle = CBCGPButton::BUTTONSTYLE_FLAT;
  const CSize size = b.SizeToContent();
  EXPECT_GE(size.cx, 16);
  EXPECT_GE(size.cy, 16);
  b.SetTextColor(RGB(200, 0, 0));
  EXPECT_EQ(b.GetTextColor(), RGB(200, 0, 0));

  CBCGPButton bad;
  ASSERT_TRUE(bad.Create("Bad", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 20, 20), &m_parent, 2));
  // Both refusals must also leave the button without an image, which the HasImage check after them
  // confirms: a failed load sets nothing.
  EXPECT_FALSE(bad.SetImage(IDB_BROKEN));
  EXPECT_FALSE(bad.SetImage(4242));
  EXPECT_FALSE(bad.HasImage());

  // In check mode a click flips the state and still sends BN_CLICKED. Two clicks therefore go
  // checked, unchecked, and leave two equal commands at the parent.
  b.SetCheckMode();
  b.Click();
  EXPECT_TRUE(b.IsChecked());
  b.Click();
  EXPECT_FALSE(b.IsChecked());
  EXPECT_EQ(m_parent.m_commands, (std::vector<std::pair<UINT, UINT>>{{14059, BN_CLICKED}, {14059, BN_CLICKED}}));
}

// Answers the colour popup with the entry of that text.
vx::test::CPromptScript::MenuAnswer Pick(const char* text) {
  // The lambda keeps the pointer, not a copy of the text, so the text must live until the popup
  // opens; the string literals used here do. The first item with exactly this text wins.
  return [text](const vx::MenuPrompt& menu) -> UINT {
    for (const vx::MenuItem& item : menu.items)
      if (item.sText == text) return item.nId;
    // The failure is recorded without leaving the caller, and the 0 returned then dismisses the
    // popup, so the test runs on to its own checks.
    ADD_FAILURE() << "no entry " << text;
    return 0;
  };
}

// The rows of the table share one button, so each starts from the colour the row before left
// behind.
TEST_F(KitTest, ColourButtonChoicesAndWhatTheParentHears) {
  CBCGPColorButton b;
  ASSERT_TRUE(b.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 28), &m_parent, 3017));
  b.EnableAutomaticButton("Automatic", RGB(1, 1, 1));
  b.EnableOtherButton("Other...");
  b.SetColor(RGB(0, 0, 255));
  struct Case {
    const char* entry;  // null dismisses the popup
    // 0 means that no picker is expected. Black, which is also 0 as a COLORREF, can therefore not
    // be used as a picked colour in this table.
    COLORREF picked;    // the colour picker's answer for "Other..."
    COLORREF expected;
    bool heard;
  };
  // Order matters: the dismissed popup expects the red set by the first row. "Automatic" yields
  // the marker 0xFFFFFFFF from GetColor, not the RGB(1, 1, 1) it stands for, which
  // GetAutomaticColor still reports after the loop.
  const Case cases[] = {
      {"Red", 0, RGB(255, 0, 0), true},
      {nullptr, 0, RGB(255, 0, 0), false},
      {"Automatic", 0, 0xFFFFFFFFu, true},
      {"Other...", RGB(9, 8, 7), RGB(9, 8, 7), true},
  };
  for (const Case& c : cases) {
    // Clearing per row makes the size check below count only this row's click: one command for a
    // choice, none for a dismissal.
    m_parent.m_commands.clear();
    if (c.entry == nullptr)
      Prompts().ExpectMenu(0u);
    else
      Prompts().ExpectMenu(Pick(c.entry));
    if (c.picked != 0) Prompts().ExpectColor(c.picked);
    // The popup and the picker are answered inside this call, so their answers have to be queued
    // before it, and the colour and the commands can be read right after it.
    b.Click();
    EXPECT_EQ(b.GetColor(), c.expected) << (c.entry ? c.entry : "dismissed");
    EXPECT_EQ(m_parent.m_commands.size(), c.heard ? 1u : 0u) << (c.entry ? c.entry : "dismissed");
  }
  EXPECT_EQ(b.GetAutomaticColor(), RGB(1, 1, 1));
  // A cancelled colour picker changes nothing and is not heard.
  m_parent.m_commands.clear();
  // The answers are queued in the order the prompts open: first the menu, then the picker that
  // "Other..." brings up.
  Prompts().ExpectMenu(Pick("Other...")).ExpectColorCancel();
  b.Click();
  EXPECT_EQ(b.GetColor(), RGB(9, 8, 7));
  EXPECT_TRUE(m_parent.m_commands.empty());
  // The palette speaks the thread's language.
  const LCID old = GetThreadLocale();
  // The locale belongs to the thread and would outlive this test, so it is put back straight after
  // the click. No ASSERT may stand in between, as it would return before the restore.
  SetThreadLocale(vx::kLangSimplifiedChinese);
  // Only the entry's text changes with the language; the colour behind it is the same RGB(255, 0,
  // 0) that "Red" gave above.
  Prompts().ExpectMenu(Pick("红色"));
  b.Click();
  SetThreadLocale(old);
  EXPECT_EQ(b.GetColor(), RGB(255, 0, 0));
}

TEST_F(KitTest, FontComboListsInstalledFamilies) {
  CBCGPFontComboBox c;
  ASSERT_TRUE(c.Create(WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 150, 200), &m_parent, 3));
  ASSERT_TRUE(c.Setup());
  // The search ignores case, while the name read back has the family's own spelling. The test
  // needs DejaVu Sans to be installed.
  EXPECT_TRUE(c.SelectFont("dejavu sans"));
  EXPECT_STREQ(c.GetSelFontName(), "DejaVu Sans");
  // A name that is not found must leave the earlier selection as it was.
  EXPECT_FALSE(c.SelectFont("No Such Family"));
  EXPECT_STREQ(c.GetSelFontName(), "DejaVu Sans");
}

// An edit list box whose items own records, like a rule list: a deletion frees the record, a
// move keeps it; its own buttons go to the parent as commands.
class CRuleList : public CBCGPEditListBox {
public:
  std::vector<std::pair<int, BOOL>> m_removed;  // (index, actual delete)
  std::vector<int> m_added;
  BOOL RemoveItem(int iIndex) override {
    // IsActualDelete is TRUE for a deletion and FALSE when the item is only taken out to be put in
    // elsewhere. It is logged before the base class removes the item, while the index still names
    // it.
    m_removed.emplace_back(iIndex, IsActualDelete());
    return CBCGPEditListBox::RemoveItem(iIndex);
  }
  void OnAfterAddItem(int iItem) override { m_added.push_back(iItem); }
  void OnClickButton(int iButton) override {
    // The ID tells the two kinds of button apart: one that fits in 16 bits is the list's own and
    // goes to the parent, a larger one is a standard button that the base class carries out. An
    // own button must keep to this range, as WM_COMMAND has only the low word for the ID.
    if (GetButtonID(iButton) <= 0xFFFF) {
      // The high word of wParam stays 0, so the parent sees notification code 0, as in the pair
      // {14053, 0} of the test below.
      GetParent()->SendMessage(WM_COMMAND, GetButtonID(iButton), reinterpret_cast<LPARAM>(m_hWnd));
      return;
    }
    CBCGPEditListBox::OnClickButton(iButton);
  }
};

TEST_F(KitTest, EditListBoxButtonsAndTheRemoveHook) {
  CRuleList list;
  ASSERT_TRUE(list.Create("Rules:", WS_VISIBLE, CRect(0, 0, 200, 150), &m_parent, 1));
  // The standard buttons take the first indexes, Delete 0, Up 1 and Down 2, and AddButton appends
  // its own as 3. The ClickButton calls below rely on these positions.
  ASSERT_TRUE(list.SetStandardButtons(BGCEDITLISTBOX_BTN_DELETE | BGCEDITLISTBOX_BTN_UP | BGCEDITLISTBOX_BTN_DOWN));
  ASSERT_TRUE(list.AddButton(IDB_NEW, "Add", 0, 0, 14053));
  ASSERT_EQ(list.GetButtonsCount(), 4);
  EXPECT_EQ(list.GetButtonID(0), BGCEDITLISTBOX_BTN_DELETE_ID);
  EXPECT_EQ(list.GetButtonID(3), 14053u);
  // With four buttons, index 4 is one past the end and gives ID 0.
  EXPECT_EQ(list.GetButtonID(4), 0u);
  // The data values need more than 32 bits on purpose of the check below: cut to 32 bits,
  // 0x100000000 would come back as 0.
  for (int i = 0; i < 3; ++i) list.AddItem(CString("rule") + char('A' + i), DWORD_PTR(0x100000000ull + i));
  list.SelectItem(0);
  // The order is now B, A, C. The moved item must take its text, its data and the selection along
  // to index 1.
  list.ClickButton(2);  // Down
  EXPECT_STREQ(list.GetItemText(1), "ruleA");
  EXPECT_EQ(list.GetItemData(1), DWORD_PTR(0x100000000ull));
  EXPECT_EQ(list.GetSelItem(), 1);
  list.ClickButton(1);  // Up
  list.ClickButton(1);  // Up at the top: nothing
  EXPECT_STREQ(list.GetItemText(0), "ruleA");
  list.SelectItem(2);
  list.ClickButton(0);  // Delete
  EXPECT_EQ(list.GetCount(), 2);
  // Down takes the item out at 0 and the first Up takes it out at 1, both as moves. The second Up
  // removes nothing, and Delete removes index 2 for good, hence the single TRUE.
  EXPECT_EQ(list.m_removed, (std::vector<std::pair<int, BOOL>>{{0, FALSE}, {1, FALSE}, {2, TRUE}}));
  list.ClickButton(3);
  // Only the added button reaches the parent; the clicks on Up, Down and Delete were handled
  // inside the list.
  EXPECT_EQ(m_parent.m_commands, (std::vector<std::pair<UINT, UINT>>{{14053, 0}}));
}

TEST_F(KitTest, EditListBoxNewItemIsNamedInPlaceOrDropped) {
  CRuleList list;
  ASSERT_TRUE(list.Create("Made in:", WS_VISIBLE, CRect(0, 0, 200, 150), &m_parent, 1));
  ASSERT_TRUE(list.SetStandardButtons());
  // Called without flags, SetStandardButtons puts New at index 0. The click opens an in-place
  // editor for the new item, and the item counts only once it has been named.
  list.ClickButton(0);  // New
  CWnd* edit = list.GetInPlaceEditor();
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("Acme");
  // Return commits the text, after which the add hook has run once with index 0.
  edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_STREQ(list.GetItemText(0), "Acme");
  EXPECT_EQ(list.m_added, std::vector<int>{0});
  list.ClickButton(0);
  list.GetInPlaceEditor()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(list.GetCount(), 1) << "a new item left unnamed is dropped";
  // The list holds one item, so inserting at position 5 and editing index 3 are both out of range;
  // they answer with -1 and null.
  EXPECT_EQ(list.AddItem("x", 0, 5), -1);
  EXPECT_EQ(list.EditItem(3), nullptr);
}

// A list painting each row in its own colour, as a tool table does.
class CRowColourList : public CBCGPListCtrl {
public:
  std::vector<COLORREF> m_rows;
  // The column is ignored, so a whole row gets one colour. Rows beyond the end of m_rows fall back
  // to the default, which lets the list have more rows than colours.
  COLORREF OnGetCellBkColor(int nRow, int) override {
    return nRow < static_cast<int>(m_rows.size()) ? m_rows[size_t(nRow)] : kDefaultColor;
  }
};

TEST_F(KitTest, ListCellColoursComeFromTheSubclassAndTitlesSpanTwoLines) {
  CRowColourList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_parent, 1));
  list.InsertColumn(0, "D-code", LVCFMT_RIGHT, 60);
  list.InsertColumn(1, "Pad\nCount", LVCFMT_RIGHT, 60);
  EXPECT_STREQ(list.GetColumnTitle(1), "Pad\nCount");
  EXPECT_TRUE(list.SetColumnTitle(0, "Tool"));
  EXPECT_STREQ(list.GetColumnTitle(0), "Tool");
  // Only columns 0 and 1 exist, so index 5 is refused.
  EXPECT_FALSE(list.SetColumnTitle(5, "x"));
  for (int i = 0; i < 3; ++i) list.InsertItem(i, "10");
  // Rows 0 and 2 get a colour of their own and row 1 asks for the default. The colours are set
  // before the window is shown, so the first painting already uses them.
  list.m_rows = {RGB(250, 10, 10), CBCGPListCtrl::kDefaultColor, RGB(10, 10, 250)};
  m_parent.ShowWindow(SW_SHOW);
  // The predicate never becomes true, so the pump runs up to its limit of 50 and lets the list
  // paint before it is grabbed.
  AfxPumpMessagesUntil([] { return false; }, 50);
  // The process ID in the name keeps test processes running side by side from overwriting each
  // other's picture.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vexa-list-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(vx::test::GrabWindowToPng(&list, path.c_str()));
  // The constructor reads the whole picture into memory, so the file can be removed on the next
  // line.
  const QImage img(QString::fromStdString(path));
  std::filesystem::remove(path);
  int red = 0, blue = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // The mask drops the alpha byte. QRgb holds red in the high colour byte and COLORREF in the
      // low one, so RGB(250, 10, 10) is looked for as 0xFA0A0A; using the COLORREF value 0x0A0AFA
      // would count the blue row instead.
      red += (img.pixel(x, y) & 0xFFFFFF) == 0xFA0A0A;
      blue += (img.pixel(x, y) & 0xFFFFFF) == 0x0A0AFA;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);
}

TEST_F(KitTest, EditListEditsOnlyItsEditableColumnInPlace) {
  CEditListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &m_parent, 3199));
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  list.InsertColumn(0, "Layer", LVCFMT_LEFT, 180);
  list.InsertColumn(1, "Z-value", LVCFMT_LEFT, 60);
  list.SetColumnEditable(1);
  for (const char* name : {"top", "bottom", "drill"}) {
    const int n = list.InsertItem(list.GetItemCount(), name);
    list.SetItemText(n, 1, "0");
  }
  EXPECT_EQ(list.EditSubItem(0, 0), nullptr) << "the name column is not editable";
  // The column is editable here, but the rows end at 2, so row 7 gives no editor.
  EXPECT_EQ(list.EditSubItem(7, 1), nullptr);
  CWnd* edit = list.EditSubItem(1, 1);
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("2.5");
  // Return commits the edit: the cell takes the text and the parent gets LVN_ENDLABELEDIT, while
  // the name beside it stays.
  edit->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_STREQ(list.GetItemText(1, 1), "2.5");
  EXPECT_STREQ(list.GetItemText(1, 0), "bottom");
  edit = list.EditSubItem(2, 1);
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("9");
  // Escape drops the typed "9", so the cell keeps its "0" and the parent's list below has no entry
  // for it.
  edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_STREQ(list.GetItemText(2, 1), "0");
  // A double click on a row edits its editable cell.
  list.Click(2);
  // The cast holds only while the list's window handle is the QTreeWidget itself. The signal is
  // emitted by hand and names column 0, yet the editor has to open on the editable column 1.
  auto* tree = reinterpret_cast<QTreeWidget*>(list.m_hWnd);
  emit tree->itemDoubleClicked(tree->topLevelItem(2), 0);
  ASSERT_NE(list.GetInPlaceEditor(), nullptr);
  list.GetInPlaceEditor()->SetWindowText("-1");
  // EndEdit(TRUE) commits just as Return does, so this edit is reported to the parent too.
  list.EndEdit(TRUE);
  EXPECT_STREQ(list.GetItemText(2, 1), "-1");
  EXPECT_EQ(m_parent.m_edits, (std::vector<std::tuple<int, int, CString>>{{1, 1, "2.5"}, {2, 1, "-1"}}));
}

class CCountingTabView : public CBCGPTabView {
public:
  std::vector<CWnd*> m_activated;
  // Logs each view in the order it becomes active, so the test can see changes that the tab view
  // makes by itself.
  void OnActivateView(CWnd* pView) override { m_activated.push_back(pView); }
};

TEST_F(KitTest, TabViewShowsTheChosenTabsWindowOnly) {
  CCountingTabView view;
  ASSERT_TRUE(view.Create(WS_VISIBLE, CRect(0, 0, 300, 200), &m_parent, 1));
  CEdit a, b, stranger;
  ASSERT_TRUE(a.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 10, 10), &view, 11));
  ASSERT_TRUE(b.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 10, 10), &view, 12));
  ASSERT_TRUE(stranger.Create(WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 13));
  // AddTab returns the new tab's index. It takes only a child of the tab view that has no tab yet;
  // a second tab for the same window, a child of another parent and null all give -1.
  EXPECT_EQ(view.AddTab(&a, "Board"), 0);
  EXPECT_EQ(view.AddTab(&b, "Report"), 1);
  EXPECT_EQ(view.AddTab(&a, "again"), -1);
  EXPECT_EQ(view.AddTab(&stranger, "not a child"), -1);
  EXPECT_EQ(view.AddTab(nullptr, "null"), -1);
  // IsWindowVisible is true only when the parents are visible as well, so the parent has to be
  // shown before the checks below mean anything.
  m_parent.ShowWindow(SW_SHOW);
  EXPECT_EQ(view.GetActiveTab(), 0);
  EXPECT_TRUE(a.IsWindowVisible());
  EXPECT_FALSE(b.IsWindowVisible());
  view.GetTabControl()->Choose(1);
  EXPECT_EQ(view.GetActiveWnd(), &b);
  EXPECT_TRUE(b.IsWindowVisible());
  EXPECT_FALSE(a.IsWindowVisible());
  CRect rc;
  b.GetWindowRect(&rc);
  // The edit was created 10 wide; the tab view has stretched it to its own width of 300.
  EXPECT_EQ(rc.Width(), 300);
  EXPECT_STREQ(view.GetTabLabel(1), "Report");
  EXPECT_FALSE(view.SetActiveTab(2));
  // Removing the active tab makes the remaining one active, which is the second &a in the log: a
  // at first, b by Choose, a again here.
  ASSERT_TRUE(view.RemoveTab(1));
  EXPECT_EQ(view.GetActiveWnd(), &a);
  EXPECT_EQ(view.m_activated, (std::vector<CWnd*>{&a, &b, &a}));
}

}  // namespace
