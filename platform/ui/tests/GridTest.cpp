// The grid control: a script edits text, combo, colour and button cells of a dialog's grid;
// inserting, deleting and moving rows carry every cell attribute with its row; read-only cells
// refuse edits; the clean-up hook sees every emptied cell once; bad indexes are refused and
// change nothing; a dialog grows to show its grid's columns.
#include "ControlsDialog.h"

#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>
#include <ui/GridHeadings.h>
#include <ui/SystemMetrics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace controls;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Drives the grid control in two settings and checks what it holds afterwards. In the first, a
// CControlsDialog is run by DoModal while a script, queued beforehand with ExpectDialog, works on
// its grid through a CDialogDriver and finishes by pressing IDOK or IDCANCEL; the dialog object
// outlives the window, so cell contents and the recorded m_gridEvents can be read after DoModal
// returns. In the second, a bare grid is created inside a popup parent and is called or sent
// window messages directly. GridRowsTest extends the second setting with a vector that mirrors the
// data rows, so that any attribute left behind by a row operation shows up as a difference.
class GridTest : public ::testing::Test {
protected:
  // gtest builds a new fixture object for each test, so this scope is opened before the test body
  // and closed after it.
  CResourceScope m_scope{controls::Resources()};
};

// Types into the in-place edit and presses Return, as a person does.
void TypeAndReturn(CWnd* pEditor, const char* text) {
  // A failed ASSERT leaves only this helper, not the calling test. It keeps a refused edit, where
  // EditCell gives null, from being dereferenced below.
  ASSERT_NE(pEditor, nullptr);
  pEditor->SetWindowText(text);
  pEditor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
}

// Every kind of cell is edited through the same EditCell call, and the return value tells the
// kinds apart: text and combo cells hand back an editor window that stays open, while colour and
// button cells finish inside the call and return null. The results are checked after the dialog
// has closed.
TEST_F(GridTest, ScriptEditsTextComboColourAndButtonCells) {
  CControlsDialog dlg;
  CString shownRowNo;
  Prompts().ExpectDialog(IDD_CONTROLS, DriveDialog([&](CDialogDriver& d) {
                           CGridCtrl& g = d.As<CControlsDialog>()->m_grid;
                           TypeAndReturn(g.EditCell(2, kColName), "T20");
                           // EditCell returns a plain CWnd, so the cast also proves that this
                           // column opens a combo box and not a text edit.
                           auto* combo = dynamic_cast<CComboBox*>(g.EditCell(1, kColShape));
                           ASSERT_NE(combo, nullptr);
                           EXPECT_EQ(combo->GetCount(), 3);
                           // Choose takes a zero-based index: 1 picks the second of the three
                           // entries, which is the "Square" expected after the dialog closes.
                           combo->Choose(1);
                           // The colour answer has to be queued first, because the picker opens
                           // and closes within the EditCell call that follows.
                           Prompts().ExpectColor(RGB(10, 20, 30));
                           EXPECT_EQ(g.EditCell(3, kColColor), nullptr) << "a colour cell is chosen at once";
                           EXPECT_EQ(g.EditCell(2, kColHoles), nullptr) << "a button cell tells the parent";
                           // Escape leaves the text as it was.
                           CWnd* edit = g.EditCell(1, kColName);
                           ASSERT_NE(edit, nullptr);
                           edit->SetWindowText("discarded");
                           edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.m_grid.GetItemText(2, kColName), "T20");
  EXPECT_STREQ(dlg.m_grid.GetItemText(1, kColShape), "Square");
  EXPECT_EQ(dlg.m_grid.GetItemBkColour(3, kColColor), RGB(10, 20, 30));
  EXPECT_STREQ(dlg.m_grid.GetItemText(2, kColHoles), "drl1");
  EXPECT_STREQ(dlg.m_grid.GetItemText(1, kColName), "T1");
  // Only the end-of-edit events are kept, as row and column pairs in the order they arrived. The
  // order therefore matters in the comparison: name cell, combo cell, colour cell. The button cell
  // adds no pair although its text changed to "drl1".
  std::vector<std::pair<int, int>> ended;
  for (const GridEvent& e : dlg.m_gridEvents)
    if (e.code == GVN_ENDLABELEDIT) ended.emplace_back(e.row, e.col);
  const std::vector<std::pair<int, int>> expected = {{2, kColName}, {1, kColShape}, {3, kColColor}};
  EXPECT_EQ(ended, expected) << "one end-of-edit per committed cell, none for Escape";
}

// Goes through the ways a cell can refuse an edit: its own read-only state, a place in the fixed
// row or column, and the switch for the whole grid. Each must give a null editor, and the texts,
// the colour and the click count read after the dialog closes must be what they were at the start.
TEST_F(GridTest, ReadOnlyFixedAndUneditableCellsRefuseEdits) {
  CControlsDialog dlg;
  Prompts().ExpectDialog(IDD_CONTROLS, DriveDialog([&](CDialogDriver& d) {
                           CGridCtrl& g = d.As<CControlsDialog>()->m_grid;
                           // SetItemState replaces the whole state, so the existing bits are read
                           // and joined with the new one. The two calls after it set read-only as
                           // the only bit.
                           g.SetItemState(1, kColName, g.GetItemState(1, kColName) | GVIS_READONLY);
                           g.SetItemState(1, kColColor, GVIS_READONLY);
                           g.SetItemState(1, kColHoles, GVIS_READONLY);
                           EXPECT_EQ(g.EditCell(1, kColName), nullptr);
                           // No ExpectColor is queued in this test, so the read-only check has to
                           // come before the picker would be opened.
                           EXPECT_EQ(g.EditCell(1, kColColor), nullptr)
                               << "no colour picker for a read-only colour cell";
                           EXPECT_EQ(g.EditCell(1, kColHoles), nullptr);
                           EXPECT_EQ(g.EditCell(0, kColName), nullptr) << "header";
                           EXPECT_EQ(g.EditCell(2, 0), nullptr) << "fixed column";
                           // A read-only mark set while the cell is being edited ends the edit without taking the text.
                           CWnd* edit = g.EditCell(2, kColName);
                           ASSERT_NE(edit, nullptr);
                           edit->SetWindowText("late");
                           g.SetItemState(2, kColName, GVIS_READONLY);
                           EXPECT_EQ(g.GetInPlaceEditor(), nullptr);
                           // Row 3 was not marked read-only in this script, so the refusal that
                           // follows comes from the grid-wide switch alone.
                           g.SetEditable(FALSE);
                           EXPECT_EQ(g.EditCell(3, kColName), nullptr);
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.m_grid.GetItemText(1, kColName), "T1");
  EXPECT_STREQ(dlg.m_grid.GetItemText(2, kColName), "T2");
  EXPECT_EQ(dlg.m_grid.GetItemBkColour(1, kColColor), RGB(255, 0, 0));
  // The read-only button cell was tried once above; a count of zero shows that the refusal also
  // keeps the click from reaching the parent.
  EXPECT_EQ(dlg.m_nButtonClicks, 0);
}

// A grid with a header row and a row-number column whose data rows carry distinct text, data,
// colours, states and formats; the model mirrors it row by row.
struct RowAttrs {
  CString text;
  LPARAM data;
  COLORREF bk;
  COLORREF fg;
  UINT state;
  UINT format;
  // The defaulted operator compares all six members, so an attribute added to this struct is
  // checked as soon as Apply and Read handle it too.
  bool operator==(const RowAttrs&) const = default;
};

// Keeps a six-row, three-column grid and m_model in step. Grid row r matches m_model[r - 1],
// because row 0 is the header and has no entry. The attributes under test sit in column 2, which
// leaves column 1 free for tests that type into cells. A test that changes rows must make the same
// change in m_model before it calls ExpectMatchesModel.
class GridRowsTest : public GridTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(m_grid.Create(CRect(0, 0, 300, 200), &m_parent, 1));
    // The last two arguments are the fixed rows and fixed columns, one of each, so the data rows
    // are 1 to 5.
    ASSERT_TRUE(m_grid.InitGrid(6, 3, nullptr, nullptr, 18, nullptr, 1, 1));
    for (int r = 1; r < 6; ++r) {
      // The data value starts above 32 bits, so a grid that stored it in a 32-bit field would lose
      // the high part and fail the comparison. Colours are computed from r: row 2 gets background
      // RGB(2, 4, 6) and text colour RGB(0, 0, 2). Only row 3 is read-only, which makes a state
      // that stays behind when rows move visible.
      RowAttrs a{CString(),    static_cast<LPARAM>(0x10000000000 + r), RGB(r, 2 * r, 3 * r),
                 RGB(0, 0, r), r == 3 ? UINT(GVIS_READONLY) : 0u,      UINT(DT_RIGHT | r)};
      a.text.Format("row%d", r);
      Apply(r, a);
      m_model.push_back(a);
    }
  }
  void Apply(int r, const RowAttrs& a) {
    m_grid.SetItemText(r, 2, a.text);
    m_grid.SetItemData(r, 2, a.data);
    m_grid.SetItemBkColour(r, 2, a.bk);
    m_grid.SetItemFgColour(r, 2, a.fg);
    m_grid.SetItemState(r, 2, a.state);
    m_grid.SetItemFormat(r, 2, a.format);
  }
  RowAttrs Read(int r) const {
    return {m_grid.GetItemText(r, 2),
            m_grid.GetItemData(r, 2),
            m_grid.GetItemBkColour(r, 2),
            m_grid.GetItemFgColour(r, 2),
            m_grid.GetItemState(r, 2) & GVIS_READONLY,
            m_grid.GetItemFormat(r, 2)};
  }
  void ExpectMatchesModel(const char* step) const {
    // The row count is compared first and ends the helper on a mismatch; otherwise the loop could
    // index past the end of m_model. The extra 1 is the header row.
    ASSERT_EQ(m_grid.GetRowCount(), static_cast<int>(m_model.size()) + 1) << step;
    for (int r = 1; r < m_grid.GetRowCount(); ++r) EXPECT_EQ(Read(r), m_model[size_t(r - 1)]) << step << ", row " << r;
  }

  CWnd m_parent;
  CGridCtrl m_grid;
  std::vector<RowAttrs> m_model;
};

// Runs a chain of steps, each starting from the rows the last one left, so their order and indexes
// depend on each other. With rows named by their first number, the moves give 2 3 4 5 1, then 1 2
// 3 4 5, then 1 3 2 4 5, then 1 3 4 2 5. Deleting row 3 takes out 4, and the read-only row 3
// survives to the end.
TEST_F(GridRowsTest, InsertDeleteAndMoveCarryEveryAttributeWithTheRow) {
  struct Step {
    const char* name;
    char op;  // 'm' move a before b, 'd' delete a, 'i' insert at a
    int a;
    int b;
  };
  const Step steps[] = {
      {"move the first row to the end", 'm', 1, 6},
      {"move the last row to the top", 'm', 5, 1},
      {"move down by one (before r+2)", 'm', 2, 4},
      {"move up by one", 'm', 4, 3},
      {"delete a middle row", 'd', 3, 0},
      {"insert at the top", 'i', 1, 0},
      {"insert at the end", 'i', -1, 0},
      {"delete the last row", 'd', 6, 0},
  };
  for (const Step& s : steps) {
    switch (s.op) {
      case 'm': {
        ASSERT_TRUE(m_grid.MoveRow(s.a, s.b)) << s.name;
        RowAttrs moved = m_model[size_t(s.a - 1)];
        m_model.erase(m_model.begin() + (s.a - 1));
        // MoveRow counts its target before the row is taken out. Moving down, the erase shifts the
        // target up by one, so the model index is b - 2 and not b - 1. Moving row 2 before row 4
        // erases index 1 and inserts at index 2, which is grid row 3. Moving row 1 before 6, one
        // past the last row, inserts at index 4, the end.
        m_model.insert(m_model.begin() + (s.b > s.a ? s.b - 2 : s.b - 1), moved);
        break;
      }
      case 'd':
        ASSERT_TRUE(m_grid.DeleteRow(s.a)) << s.name;
        m_model.erase(m_model.begin() + (s.a - 1));
        break;
      default: {
        // InsertRow returns the index the row really got, and the model uses that, since -1 asks
        // for the end and is no position itself.
        const int at = m_grid.InsertRow(nullptr, s.a);
        ASSERT_GE(at, 1) << s.name;
        // A new row starts with no text, no data and default colours. Its format is read back from
        // the grid, so this step pins no particular default format.
        m_model.insert(m_model.begin() + (at - 1),
                       RowAttrs{"", 0, CLR_DEFAULT, CLR_DEFAULT, 0, m_grid.GetItemFormat(at, 2)});
      }
    }
    ExpectMatchesModel(s.name);
  }
}

// The focus belongs to a row and not to a position. Moving row 2 before row 5 puts it at 4,
// deleting row 1 lifts it to 3, and inserting above it pushes it to 4 again. Deleting that row
// leaves no focus at all, and the focus does not jump to a neighbour.
TEST_F(GridRowsTest, FocusFollowsItsRowAndNewRowsGoWhereAPersonAsks) {
  ASSERT_TRUE(m_grid.SetFocusCell(2, 2));
  ASSERT_TRUE(m_grid.MoveRow(2, 5));
  EXPECT_EQ(m_grid.GetFocusCell(), CCellID(4, 2));
  EXPECT_STREQ(m_grid.GetItemText(4, 2), "row2");
  ASSERT_TRUE(m_grid.DeleteRow(1));
  EXPECT_EQ(m_grid.GetFocusCell(), CCellID(3, 2));
  EXPECT_EQ(m_grid.InsertNewRow(), 3) << "before the focus row";
  EXPECT_STREQ(m_grid.GetItemText(4, 2), "row2");
  ASSERT_TRUE(m_grid.DeleteRow(4));
  EXPECT_FALSE(m_grid.GetFocusCell().IsValid()) << "the focus row is gone";
  m_grid.EnableAutoAddRow();
  // Counted after EnableAutoAddRow and before the insertion. The new row is expected at the index
  // the last row has now, which pushes that last row down by one.
  const int rows = m_grid.GetRowCount();
  EXPECT_EQ(m_grid.InsertNewRow(), rows - 1) << "before the trailing empty row";
}

TEST_F(GridRowsTest, AutoAddRowAppendsAfterAnEditOfTheLastRow) {
  m_grid.EnableAutoAddRow();
  const int last = m_grid.GetRowCount() - 1;
  // The cell is empty already, so this commits an edit without text. The row count must stay at
  // last + 1, its value before the edit.
  TypeAndReturn(m_grid.EditCell(last, 1), "");
  EXPECT_EQ(m_grid.GetRowCount(), last + 1) << "an empty edit adds nothing";
  // Text in the last row makes the grid append one row below it. The typed text stays at index
  // last; the appended row is the new last one.
  TypeAndReturn(m_grid.EditCell(last, 1), "new");
  EXPECT_EQ(m_grid.GetRowCount(), last + 2);
  EXPECT_STREQ(m_grid.GetItemText(last, 1), "new");
}

// Sends only a press and a release, with no mouse move between them, so the drop row comes from
// where the button is released. Dropping row 1 on row 4 leaves it at index 4 with rows 2 to 4
// moved up, the same result as MoveRow(1, 5).
TEST_F(GridRowsTest, RowsDraggedByTheirNumberCellMoveWithTheirCells) {
  m_grid.EnableDragAndDrop();
  CRect from, to;
  ASSERT_TRUE(m_grid.GetCellRect(1, 0, &from));
  ASSERT_TRUE(m_grid.GetCellRect(4, 1, &to));
  // Two pixels inside the cell's corner keeps the point off the border between cells.
  m_grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(from.left + 2, from.top + 2));
  m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.left + 2, to.top + 2));
  EXPECT_STREQ(m_grid.GetItemText(4, 2), "row1");
  EXPECT_EQ(m_grid.GetItemBkColour(4, 2), RGB(1, 2, 3));
  EXPECT_STREQ(m_grid.GetItemText(1, 2), "row2");
}

// Valid rows are 0 to 5 and valid columns 0 to 2, so 6 and 3 are the first values past the end.
// Setters report FALSE, insertions -1, and reads out of range give an empty text or 0. The model
// check at the end shows that the refused calls left rows and attributes alone.
TEST_F(GridRowsTest, BadIndexesAreRefusedAndChangeNothing) {
  const CString before = m_grid.GetItemText(2, 2);
  EXPECT_FALSE(m_grid.SetItemText(6, 2, "x"));
  EXPECT_FALSE(m_grid.SetItemText(-1, 2, "x"));
  EXPECT_FALSE(m_grid.SetItemBkColour(2, 3, 0));
  EXPECT_FALSE(m_grid.SetItemData(2, -1, 1));
  EXPECT_FALSE(m_grid.SetItemState(99, 0, GVIS_READONLY));
  EXPECT_FALSE(m_grid.SetColType(3, GVCT_COMBO));
  EXPECT_FALSE(m_grid.SetColType(1, 7));
  EXPECT_FALSE(m_grid.DeleteRow(0)) << "the header row";
  EXPECT_FALSE(m_grid.DeleteRow(6));
  EXPECT_FALSE(m_grid.MoveRow(0, 3));
  // For a move, 6 would still be allowed as the place after the last row; 7 is the first target
  // refused.
  EXPECT_FALSE(m_grid.MoveRow(2, 7));
  EXPECT_EQ(m_grid.InsertRow(nullptr, 0), -1) << "among the fixed rows";
  EXPECT_EQ(m_grid.InsertRow(nullptr, 9), -1);
  EXPECT_FALSE(m_grid.SetRowCount(0));
  EXPECT_FALSE(m_grid.SetSelectedRange(1, 1, 9, 2));
  // Asks for three fixed rows in a grid of two. A refused InitGrid must leave the present contents
  // standing, so it has to check its arguments before it clears anything.
  EXPECT_FALSE(m_grid.InitGrid(2, 2, nullptr, nullptr, 16, nullptr, 3, 0));
  EXPECT_FALSE(m_grid.InitGrid(-1, 2, nullptr, nullptr, 16, nullptr, 0, 0));
  EXPECT_EQ(m_grid.EditCell(40, 40), nullptr);
  EXPECT_STREQ(m_grid.GetItemText(77, 1), "");
  EXPECT_EQ(m_grid.GetItemData(77, 1), 0);
  ExpectMatchesModel("after the refused calls");
  EXPECT_STREQ(m_grid.GetItemText(2, 2), before);
}

// A grid whose cells own records: the hook frees each exactly once.
class COwningGrid : public CGridCtrl {
public:
  std::map<LPARAM, int> m_freed;
  // Counts calls by data value, so each record needs a value of its own. A second call for the
  // same record shows as a count of 2, not as a new entry.
  void OnEmptyCell(int, int, LPARAM lParam) override { ++m_freed[lParam]; }
};

// Follows each record until it is freed. Deleting row 2 frees 102, and the exact comparison shows
// that cells of that row without data do not reach the hook. After the move the rows hold 103,
// 104, 105 and 101. Cutting to three rows keeps the header, 103 and 104; cutting to one column
// then frees those two.
TEST_F(GridTest, CleanUpHookSeesEveryEmptiedCellOnce) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
  COwningGrid g;
  ASSERT_TRUE(g.Create(CRect(0, 0, 200, 200), &parent, 1));
  ASSERT_TRUE(g.InitGrid(6, 3, nullptr, nullptr, 16, nullptr, 1, 0));
  for (int r = 1; r < 6; ++r) g.SetItemData(r, 1, 100 + r);
  g.SetItemData(5, 2, 205);
  ASSERT_TRUE(g.DeleteRow(2));
  EXPECT_EQ(g.m_freed, (std::map<LPARAM, int>{{102, 1}}));
  ASSERT_TRUE(g.MoveRow(1, 5));
  EXPECT_EQ(g.m_freed.size(), 1u) << "a move frees nothing";
  ASSERT_TRUE(g.SetRowCount(3));  // rows now: 103, 104 | 105+205, 101 cut
  EXPECT_EQ(g.m_freed, (std::map<LPARAM, int>{{101, 1}, {102, 1}, {105, 1}, {205, 1}}));
  ASSERT_TRUE(g.SetColumnCount(1));
  EXPECT_EQ(g.m_freed.size(), 6u);
  // Called while the derived object is whole: a virtual call made from the base class destructor
  // would not reach this override.
  g.DestroyWindow();
  EXPECT_EQ(g.m_freed.size(), 6u) << "cut columns took the remaining data";
  for (const auto& [data, count] : g.m_freed) EXPECT_EQ(count, 1) << data;
}

// Where a control stands in its dialog: left, top, right, bottom.
std::vector<LONG> PlaceIn(CWnd* pDlg, CWnd* pCtl) {
  CRect rc;
  pCtl->GetWindowRect(&rc);
  // Going from screen to client coordinates makes the result independent of where the dialog
  // stands, so places taken before and after it widens can be compared.
  pDlg->ScreenToClient(&rc);
  return {rc.left, rc.top, rc.right, rc.bottom};
}

// Shifts the left and right edges separately: Moved(p, 0, n) describes a control that got wider by
// n, Moved(p, n, n) one that moved without changing its width.
std::vector<LONG> Moved(std::vector<LONG> place, LONG nLeft, LONG nRight) {
  place[0] += nLeft;
  place[2] += nRight;
  return place;
}

// A dialog that cannot be sized by hand grows, within the screen, by what its grid's columns need:
// the controls right of the grid move with its right edge, those left of it stay, and a grid
// whose columns already fit changes nothing.
TEST_F(GridTest, WindowWidensToTheGridsColumnsAndItsRightHandControlsFollow) {
  CControlsDialog dlg;
  Prompts().ExpectDialog(IDD_CONTROLS, DriveDialog([&](CDialogDriver& d) {
                           CGridCtrl& g = d.As<CControlsDialog>()->m_grid;
                           CDialog* pDlg = d.Dialog();
                           CRect rcDlg, rcClient;
                           pDlg->GetWindowRect(&rcDlg);
                           g.GetClientRect(&rcClient);
                           const std::vector<LONG> grid = PlaceIn(pDlg, &g);
                           const std::vector<LONG> ok = PlaceIn(pDlg, d.Item(IDOK));
                           const std::vector<LONG> props = PlaceIn(pDlg, d.Item(IDC_PROPS_FRAME));
                           // The needed width includes a vertical scroll bar. If scroll bar and
                           // columns take 380 pixels and the client area is 400, adding 120 to one
                           // column asks for 380 + 120 - 400 = 100 more pixels. All places and
                           // widths are taken before the column changes.
                           int nColumns = GetSystemMetrics(SM_CXVSCROLL);
                           for (int c = 0; c < g.GetColumnCount(); ++c) nColumns += g.GetColumnWidth(c);
                           g.SetColumnWidth(kColName, g.GetColumnWidth(kColName) + 120);
                           const int nGrow = nColumns + 120 - rcClient.Width();
                           WidenWindowToColumns(g);
                           CRect rcWide;
                           pDlg->GetWindowRect(&rcWide);
                           EXPECT_EQ(rcWide.Width(), rcDlg.Width() + nGrow);
                           EXPECT_EQ(PlaceIn(pDlg, &g), Moved(grid, 0, nGrow));
                           EXPECT_EQ(PlaceIn(pDlg, d.Item(IDOK)), Moved(ok, nGrow, nGrow));
                           EXPECT_EQ(PlaceIn(pDlg, d.Item(IDC_PROPS_FRAME)), Moved(props, nGrow, nGrow));
                           WidenWindowToColumns(g);
                           pDlg->GetWindowRect(&rcDlg);
                           EXPECT_EQ(rcDlg.Width(), rcWide.Width()) << "the columns fit now";
                           // Columns wider than any screen: the dialog takes the screen's width and stays on it.
                           g.SetColumnWidth(kColName, 5 * GetSystemMetrics(SM_CXSCREEN));
                           WidenWindowToColumns(g);
                           pDlg->GetWindowRect(&rcWide);
                           EXPECT_EQ(rcWide.Width(), GetSystemMetrics(SM_CXSCREEN));
                           EXPECT_GE(rcWide.left, 0);
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
}

// Builds up one sequence of notifications across the whole script, so an action added anywhere in
// it also changes the expected list at the end.
TEST_F(GridTest, MouseAndKeysMoveTheFocusAndNotifyTheParent) {
  CControlsDialog dlg;
  Prompts().ExpectDialog(IDD_CONTROLS, DriveDialog([&](CDialogDriver& d) {
                           CGridCtrl& g = d.As<CControlsDialog>()->m_grid;
                           CRect rc;
                           ASSERT_TRUE(g.GetCellRect(2, kColName, &rc));
                           g.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 3, rc.top + 3));
                           EXPECT_EQ(g.GetFocusCell(), CCellID(2, kColName));
                           g.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
                           EXPECT_EQ(g.GetFocusCell(), CCellID(3, kColName));
                           g.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
                           EXPECT_EQ(g.GetFocusCell(), CCellID(3, kColName)) << "the last row stops it";
                           // The rectangle still belongs to row 2 although the focus is on row 3,
                           // so the double click lands on the earlier cell.
                           g.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(rc.left + 3, rc.top + 3));
                           EXPECT_NE(g.GetInPlaceEditor(), nullptr) << "a double click edits";
                           // FALSE drops the edit. No GVN_ENDLABELEDIT appears in the expected
                           // codes, so a dropped edit is not announced.
                           g.EndEditing(FALSE);
                           ASSERT_TRUE(g.GetCellRect(1, kColHoles, &rc));
                           g.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rc.left + 3, rc.top + 3));
                           EXPECT_STREQ(g.GetItemText(1, kColHoles), "drl1") << "one click presses a button cell";
                           g.SetSelectedRange(1, 1, 3, 2);
                           EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(1, 1, 3, 2));
                           EXPECT_EQ(g.GetSelectedCount(), 6);
                           d.Press(IDCANCEL);
                         }));
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  std::vector<UINT> codes;
  for (const GridEvent& e : dlg.m_gridEvents) codes.push_back(e.code);
  const std::vector<UINT> expected = {GVN_SELCHANGED, GVN_SELCHANGED, NM_DBLCLK, GVN_SELCHANGED, GVN_SELCHANGED};
  EXPECT_EQ(codes, expected);
}

// The view must scroll both ways: the columns take 30 + 200 + 200 = 430 pixels in a window of 300,
// and row 99990 lies far below it. The cell has to end inside the client area and still start to
// the right of the fixed column.
TEST_F(GridTest, FocusOnAFarRowScrollsItIntoViewAndBackAfterCutting) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  CGridCtrl g;
  ASSERT_TRUE(g.Create(CRect(0, 0, 300, 200), &parent, 1));
  const int widths[] = {30, 200, 200};
  ASSERT_TRUE(g.InitGrid(100001, 3, nullptr, nullptr, 20, widths, 1, 1));
  ASSERT_TRUE(g.SetFocusCell(99990, 2));
  CRect cell, client;
  ASSERT_TRUE(g.GetCellRect(99990, 2, &cell)) << "the focus cell is shown";
  g.GetClientRect(&client);
  EXPECT_LE(cell.bottom, client.bottom);
  EXPECT_LE(cell.right, client.right);
  EXPECT_GE(cell.left, 30) << "right of the fixed column";
  EXPECT_GT(g.GetTopRow(), 99900);
  ASSERT_TRUE(g.SetFocusCell(3, 1));
  // GetTopRow counts the rows scrolled away below the header, so 2 means that row 3 is the first
  // one shown under it.
  EXPECT_EQ(g.GetTopRow(), 2);
  ASSERT_TRUE(g.SetFocusCell(99990, 1));
  ASSERT_TRUE(g.SetRowCount(4));
  EXPECT_EQ(g.GetTopRow(), 0) << "no rows left below the top";
  EXPECT_FALSE(g.GetFocusCell().IsValid());
}

TEST_F(GridTest, ScrollBarsAndWheelMoveTheViewWithinTheRows) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  CGridCtrl g;
  ASSERT_TRUE(g.Create(CRect(0, 0, 300, 200), &parent, 1));
  ASSERT_TRUE(g.InitGrid(51, 2, nullptr, nullptr, 20, nullptr, 1, 0));
  struct Step {
    UINT code;
    int expectedTop;
  };
  // 200 pixels less the scroll bar and the header leave 8 rows of 20: the last top row is 42.
  const Step steps[] = {{SB_LINEDOWN, 1},  {SB_PAGEDOWN, 10}, {SB_LINEUP, 9}, {SB_BOTTOM, 42},
                        {SB_LINEDOWN, 42}, {SB_TOP, 0},       {SB_LINEUP, 0}};
  for (const Step& s : steps) {
    g.SendMessage(WM_VSCROLL, s.code, 0);
    EXPECT_EQ(g.GetTopRow(), s.expectedTop) << "scroll code " << s.code;
  }
  // For a thumb message the position travels in the high word, beside the scroll code in the low
  // word.
  g.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), 0);
  EXPECT_EQ(g.GetTopRow(), 30);
  // The wheel distance is a signed value in the high word; the cast keeps the bits of -120 while
  // fitting it into a WORD. A negative distance scrolls down, from 30 to 33.
  g.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(g.GetTopRow(), 33) << "one notch scrolls three rows";
  CRect rc;
  EXPECT_FALSE(g.GetCellRect(5, 0, &rc)) << "a row above the view has no place";
  // The header covers y from 0 to 19, so y = 25 falls in the first row below it: top row 33 plus
  // the one fixed row gives 34.
  EXPECT_EQ(g.GetCellFromPt(CPoint(10, 25)), CCellID(34, 0)) << "the first row under the header";
}

}  // namespace
