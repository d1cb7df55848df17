// The part pane driven as a person does: the focus row, in-place edits, deleting and renaming
// the selected rows with their questions; checked against the board's parts.
#include "PaneHost.h"
#include "ViewFixture.h"

#include <IUndoWnd.h>
#include <ShotCheck.h>
#include <base/Language.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/PartBar.h>
#include <stagehand/UndoWndImpl.h>
#include <testing/PromptScript.h>
#include <ui/Edit.h>
#include <ui/GridCtrl.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using shtest::CNotifyOwner;
using shtest::CPaneHost;

// Drives a grid of the board's parts through cell edits, focus moves, deleting and renumbering,
// and reads the outcome from the parts, the grid, a recording view and a parent window that
// collects notifications. The fixture builds two layers and three parts, connects the pane to the
// manager before creating its window, and fills the grid with Update. The grid keeps the rows of
// its last fill, so tests that change parts directly call Update again. Part i is on grid row i+1,
// below the heading, as long as no deleted part was left out before it. Answers to the pane's
// questions must be queued before the action that asks.
class PartBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pUndo = new CUndoWndImpl(&m_host.m_manager);
    m_host.m_manager.SetUndoWnd(m_pUndo);
    m_pTop = AddLayer("TOP", TRUE);
    // Hidden from the start, so the focus test can see the pane switch it on.
    m_pBottom = AddLayer("BOTTOM", FALSE);
    // The three parts differ on purpose: two pins on a visible layer, no name and one pin on a
    // hidden layer, and no pins at all.
    AddPart("C1", m_pTop, {POINT{1000, 1000}, POINT{3000, 1000}});
    AddPart("", m_pBottom, {POINT{10000, 20000}});
    AddPart("NOPINS", nullptr, {});
    ASSERT_TRUE(m_owner.Make());
    m_bar.SetFunctionModuleInfo(&m_host.m_manager);
    m_host.m_manager.SetPartWnd(&m_bar);
    ASSERT_TRUE(m_bar.Create("Parts", &m_owner, CRect(0, 0, 600, 300), TRUE, 5002, WS_CHILD | WS_VISIBLE));
    m_bar.Update(nullptr);
  }
  void TearDown() override {
    m_owner.DestroyWindow();
    // Gives up the reference the fixture has held since it made the object with new.
    m_pUndo->Release();
  }

  IIctGraphicData* Data() { return static_cast<IIctGraphicData*>(m_host.Data()); }
  IPartManager* Parts() { return Data()->GetPartManager(); }
  CGridCtrl& Grid() { return m_bar.GetGrid(); }
  IPhysicLayer* AddLayer(const char* name, BOOL bVisible) {
    auto* p = static_cast<IPhysicLayer*>(Data()->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    p->SetName(name);
    p->SetVisible(bVisible);
    // AddPart places its pads with this code 10, so the layer must define it.
    p->GetDCodeManager()->AddCircle(1000, 10, 0);
    // AddPart takes logic layer 0 without a check, so each layer made here gets one.
    p->AddLogicLayer()->SetPolarity(1);
    return p;
  }
  IPart* AddPart(const char* name, IPhysicLayer* pLayer, std::vector<POINT> pins) {
    IPart* pPart = Parts()->CreatePart(nullptr);
    pPart->SetName(name);
    // A null layer gives a part without pins, whatever points are passed.
    for (size_t i = 0; pLayer != nullptr && i < pins.size(); ++i) {
      IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode(pins[i], 10);
      pPart->AddPin(pPad, static_cast<int>(i + 1), pLayer);
    }
    pPart->CalcRects();
    return pPart;
  }
  std::string Name(int i) {
    CString s;
    Parts()->GetPart(i)->GetName(&s);
    return static_cast<const char*>(s);
  }
  // Edits a cell in place as a person does: the editor opens, takes the text and closes.
  void EditCell(int nRow, int nCol, const char* text) {
    // A cell that cannot be edited yields null. The assertion leaves only this helper, and the
    // calling test goes on.
    CWnd* pEditor = Grid().EditCell(nRow, nCol);
    ASSERT_NE(pEditor, nullptr);
    pEditor->SetWindowText(text);
    // TRUE keeps the typed text.
    Grid().EndEditing(TRUE);
  }

  // Declared before the owner and the pane: members are destroyed in reverse order, so the pane
  // goes first and the manager it points to goes last.
  CPaneHost m_host;
  IUndoWnd* m_pUndo = nullptr;
  IPhysicLayer* m_pTop = nullptr;
  IPhysicLayer* m_pBottom = nullptr;
  CNotifyOwner m_owner;
  CPartBar m_bar;
};

TEST_F(PartBarTest, TheGridListsEveryLivePartWithItsColumns) {
  Parts()->GetPart(0)->SetKind(2);
  CString values[5] = {"10k", "5%", "1%", "Resistor", "SN-1"};
  // With -1 all five values are stored at once; they fill columns 6 to 10 of the first row.
  Parts()->GetPart(0)->SetValues(values, -1);
  // Deleting only marks the part: it stays in the part list as the fourth, but the refill leaves
  // it out.
  IPart* pGone = AddPart("GONE", m_pTop, {POINT{5000, 5000}});
  pGone->SetDeleted(TRUE);
  m_bar.Update(nullptr);

  const char* titles[] = {"No.",   "Name", "Angle", "Type",        "Layer",     "Number of Foot",
                          "Value", "TOL+", "TOL-",  "Description", "Serial No."};
  // Lower bounds, not exact widths: a column may be wider to hold its text.
  const int widths[] = {40, 80, 50, 50, 60, 50, 60, 60, 60, 80, 70};
  ASSERT_EQ(Grid().GetColumnCount(), 11);
  for (int c = 0; c < 11; ++c) {
    EXPECT_EQ(Grid().GetItemText(0, c), titles[c]);
    EXPECT_GE(Grid().GetColumnWidth(c), widths[c]) << "the least width";
  }
  EXPECT_EQ(Grid().GetFixedBkColor(), RGB(213, 229, 255));
  EXPECT_EQ(Grid().GetGridColor(), RGB(236, 233, 216));
  ASSERT_EQ(Grid().GetRowCount(), 4);  // the deleted part has no row
  // A part without a name reads "?", and one without pins has an empty layer and a count of 0.
  const std::vector<std::vector<std::string>> rows = {
      {"1", "C1", "0", "QFP", "TOP", "2", "10k", "5%", "1%", "Resistor", "SN-1"},
      {"2", "?", "0", "SOT23", "BOTTOM", "1", "", "", "", "", ""},
      {"3", "NOPINS", "0", "SOT23", "", "0", "", "", "", "", ""},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 11; ++c) EXPECT_EQ(std::string(Grid().GetItemText(r + 1, c)), rows[r][c]) << r << "," << c;
}

// In each language the pane's headings, names, values and descriptions read whole.
TEST_F(PartBarTest, TheGridShowsItsTextWholeInEachLanguage) {
  CString values[5] = {"4.7uF 16V X7R", "10%", "10%", "Decoupling capacitor, ceramic", "SN-000123456"};
  Parts()->GetPart(0)->SetValues(values, -1);
  Parts()->GetPart(0)->SetName("CONNECTOR_J1001");
  // The locale belongs to the thread, so it is put back for the tests that follow.
  const LCID old = GetThreadLocale();
  for (const LCID nLocale : {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese}) {
    SetThreadLocale(nLocale);
    // A new pane for each language, made after the locale is switched, under an id of its own
    // beside the fixture's 5002.
    CPartBar bar;
    bar.SetFunctionModuleInfo(&m_host.m_manager);
    ASSERT_TRUE(bar.Create("Parts", &m_owner, CRect(0, 0, 600, 300), TRUE, 5003, WS_CHILD | WS_VISIBLE));
    bar.Update(nullptr);
    EXPECT_EQ(vx::test::ExpectNoCellCut(&bar, "language " + std::to_string(nLocale)), 1);
    bar.DestroyWindow();
  }
  SetThreadLocale(old);
}

TEST_F(PartBarTest, TheFocusRowMovesTheViewAndShowsAHiddenPinLayerAlone) {
  // Row 2 is the nameless part, whose only pin is on the hidden bottom layer.
  Grid().SetFocusCell(2, 1);
  IPart* pPart = Parts()->GetPart(1);
  EXPECT_EQ(m_host.m_view.m_pFocus, pPart);
  EXPECT_EQ(m_bar.GetSelPart(), pPart);
  RECT rc{};
  pPart->GetRect(&rc, nullptr);
  ASSERT_EQ(m_host.m_view.m_moves.size(), 1u);
  // The view is moved to the middle of the part's rectangle.
  EXPECT_EQ(m_host.m_view.m_moves[0].x, (rc.left + rc.right) / 2);
  EXPECT_EQ(m_host.m_view.m_moves[0].y, (rc.top + rc.bottom) / 2);
  // The top layer was visible before: showing the pin's layer also hides the others.
  EXPECT_FALSE(m_pTop->IsVisible());
  EXPECT_TRUE(m_pBottom->IsVisible());
  EXPECT_TRUE(m_pBottom->IsCurrent());

  Grid().SetFocusCell(2, 3);  // the same row: nothing more
  EXPECT_EQ(m_host.m_view.m_moves.size(), 1u);
}

// The columns map to the five values by an offset of 6: column 6 is value 0 and column 10 is value
// 4. Column 1 is the name, which is stored in capitals, so "r5%s" becomes "R5%S", while the values
// keep their text as typed.
TEST_F(PartBarTest, InPlaceEditsChangeOnlyTheirFieldAndMarkTheDocument) {
  struct Case {
    int nCol;
    const char* text;
    const char* shown;
    int nField;  // -1: the name
  } cases[] = {
      {1, "r5%s", "R5%S", -1}, {6, "4k7", "4k7", 0}, {7, "+1%", "+1%", 1},
      {8, "-2%", "-2%", 2},    {9, "Cap", "Cap", 3}, {10, "中文", "中文", 4},
  };
  IPart* pPart = Parts()->GetPart(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nCol);
    CString before[5];
    pPart->GetValues(before);
    // Cleared for each case, so every edit has to set it again by itself.
    m_host.m_view.m_bModified = FALSE;
    EditCell(1, c.nCol, c.text);
    EXPECT_EQ(Grid().GetItemText(1, c.nCol), c.shown);
    EXPECT_TRUE(m_host.m_view.m_bModified);
    CString after[5];
    pPart->GetValues(after);
    // For the name case nField is -1 and matches no index, so all five values must be unchanged.
    for (int f = 0; f < 5; ++f) EXPECT_EQ(after[f], f == c.nField ? CString(c.text) : before[f]) << f;
    if (c.nField < 0) {
      EXPECT_EQ(Name(0), c.shown);
    }
  }
  EXPECT_EQ(Grid().EditCell(1, 2), nullptr);  // the angle is not editable
}

TEST_F(PartBarTest, DeletingTheSelectedRowsAsksAndMakesOneUndoRecord) {
  // Eight cells in two rows; the question counts 2, so each row counts once however many of its
  // cells are selected.
  Grid().SetSelectedRange(1, 1, 2, 4);
  vx::test::Prompts().ExpectMessage(IDCANCEL);
  m_bar.OnDeleteSelectedParts();
  EXPECT_EQ(vx::test::Prompts().GetShown().back().sText, "Delete 2 component selected?");
  EXPECT_FALSE(Parts()->GetPart(0)->IsDeleted());

  vx::test::Prompts().ExpectMessage(IDOK);
  m_bar.OnDeleteSelectedParts();
  EXPECT_TRUE(Parts()->GetPart(0)->IsDeleted());
  EXPECT_TRUE(Parts()->GetPart(1)->IsDeleted());
  EXPECT_FALSE(Parts()->GetPart(2)->IsDeleted());
  // The heading and NOPINS remain.
  EXPECT_EQ(Grid().GetRowCount(), 2);
  EXPECT_TRUE(m_host.m_view.m_bModified);

  // A single undo brings the grid back to the heading and three parts, so both deletions were in
  // one record.
  m_pUndo->OnEditUndo();  // the record refreshes the pane
  EXPECT_FALSE(Parts()->GetPart(0)->IsDeleted());
  EXPECT_EQ(Grid().GetRowCount(), 4);
}

// The prefix keeps at least one character, so "123" splits into "1" and 23. Leading zeros go:
// "C007" gives 7. A number of zero, no trailing digits, or a value above 2147483647 is refused.
TEST(SplitName, TrailingDigitsOfAnIntSplit) {
  struct Case {
    const char* name;
    bool bSplit;
    const char* prefix;
    int n;
  } cases[] = {
      {"R12", true, "R", 12},
      {"C007", true, "C", 7},
      {"123", true, "1", 23},
      {"R0", false, "", 0},
      {"R", false, "", 0},
      {"U1A", false, "", 0},
      {"R2147483647", true, "R", INT_MAX},
      {"R2147483648", false, "", 0},
      {"R99999999999999999999", false, "", 0},
      {"%d7", true, "%d", 7},
  };
  for (const Case& c : cases) {
    CString sPrefix;
    int n = 0;
    EXPECT_EQ(CPartBar::SplitName(c.name, sPrefix, n) != FALSE, c.bSplit) << c.name;
    // The outputs are compared only after a successful split.
    if (!c.bSplit) continue;
    EXPECT_EQ(sPrefix, c.prefix) << c.name;
    EXPECT_EQ(n, c.n) << c.name;
  }
}

// The first selected row supplies prefix and number, here R7, and keeps its name. The question
// counts the six rows after it, including the part deleted since the fill. That part, B, is passed
// over without using up a number, so the parts around it become R10 and R11.
TEST_F(PartBarTest, RenumberingNamesTheRowsAfterTheFirstAndSkipsDeletedParts) {
  for (const char* name : {"A", "B", "C", "D"}) AddPart(name, m_pTop, {});
  Parts()->GetPart(0)->SetName("R7");
  m_bar.Update(nullptr);
  // The grid still has a row for this part, which is how the renaming comes to meet a deleted one.
  Parts()->GetPart(4)->SetDeleted(TRUE);  // deleted after the grid was filled
  Grid().SetSelectedRange(1, 1, 7, 1);
  vx::test::Prompts().ExpectMessage(IDOK);
  m_bar.OnChangePartNames();
  EXPECT_EQ(vx::test::Prompts().GetShown().back().sText, "Change name for selected 6 components to R8,R9,...?");
  EXPECT_EQ(Name(1), "R8");
  EXPECT_EQ(Name(2), "R9");
  EXPECT_EQ(Name(3), "R10");
  EXPECT_EQ(Name(4), "B");
  EXPECT_EQ(Name(5), "R11");
  EXPECT_EQ(Grid().GetItemText(6, 1), "R11");
  EXPECT_TRUE(m_host.m_view.m_bModified);
}

// Row 2 gets 2147483647, the largest int; row 3 would need one more, so NOPINS keeps its name. The
// question still prints 2147483648 without wrapping to a negative number.
TEST_F(PartBarTest, RenumberingStopsAtTheLargestInt) {
  Parts()->GetPart(0)->SetName("R2147483646");
  m_bar.Update(nullptr);
  Grid().SetSelectedRange(1, 1, 3, 1);
  vx::test::Prompts().ExpectMessage(IDOK);
  m_bar.OnChangePartNames();
  EXPECT_EQ(vx::test::Prompts().GetShown().back().sText,
            "Change name for selected 2 components to R2147483647,R2147483648,...?");
  EXPECT_EQ(Name(1), "R2147483647");
  EXPECT_EQ(Name(2), "NOPINS");
}

TEST_F(PartBarTest, ARightClickAndADoubleClickOnARowNotifyTheOwner) {
  m_bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_bar.m_hWnd), 0);
  CRect cell;
  // The double click has to land on a real row, so its position is taken from the cell's
  // rectangle.
  ASSERT_TRUE(Grid().GetCellRect(1, 0, &cell));
  Grid().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  // In the order sent: -99 for the context menu, -100 for the double click.
  EXPECT_EQ(m_owner.m_codes, (std::vector<int>{-99, -100}));
}

}  // namespace
