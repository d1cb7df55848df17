// Tests of the component outline editor: the outline list with its side prefixes, components
// and heights, "selected only", "Find...", "Apply to all", "Clear unused", the corner-block size
// in the registry; the shape edits with their undo and redo (the rectangle tool driven by the
// mouse in the preview); compose, discompose and "ChangeFocusPartDecal".
#include <DialogScript.h>
#include <MouseScript.h>
#include <boardkeep/ISurface.h>
#include <corekit/IReg.h>
#include <decalwork/DecalTools.h>
#include <decalwork/OutlineCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>

#include <functional>
#include <string>
#include <vector>

#include "OutlineBoard.h"
#include "outline/DecalEditorDlg.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using decaltest::kInputSizeDialog;
using decaltest::kInputSizeField;

namespace {

// The extent of the surface. The tests compare differences of its sides, so the place of the
// surface does not matter.
RECT SurfaceRect(ISurface* pSurface) {
  RECT rect = {0, 0, 0, 0};
  pSurface->GetRectByDCode(&rect, nullptr);
  return rect;
}

// Outline "A" used by U1 (top) and U2 (bottom), "B" by U3 with the same pads, "C" by nobody,
// "D" with other pads by U5; U4 names an outline index the table does not have.
class OutlineEditorTest : public ::testing::Test {
protected:
  // The outlines are added to an empty table, so A to D get the indices 0 to 3 and the next one
  // made gets 4, which the discompose test relies on.
  OutlineEditorTest() {
    m_nA = m_board.AddDecal("A", Dual(2));
    m_nB = m_board.AddDecal("B", Dual(2));
    m_nC = m_board.AddDecal("C", Dual(2));
    m_nD = m_board.AddDecal("D", Dual(4));
    m_pU1 = m_board.Placed("U1", Dual(2));
    m_pU2 = m_board.Placed("U2", Moved(Dual(2), {20000, 0}), m_board.m_pBottom);
    m_pU3 = m_board.Placed("U3", Moved(Dual(2), {40000, 0}));
    m_pU4 = m_board.Placed("U4", Moved(Dual(2), {60000, 0}));
    m_pU5 = m_board.Placed("U5", Moved(Dual(4), {80000, 0}));
    m_pU1->SetDecal(m_nA);
    m_pU2->SetDecal(m_nA);
    m_pU3->SetDecal(m_nB);
    // No outline has this index, so U4 belongs to no entry of the editor's list and cannot be
    // found there.
    m_pU4->SetDecal(99);
    m_pU5->SetDecal(m_nD);
  }

  // Runs the editor with a script. The expectation has to be queued first, because the dialog runs
  // inside OnCommand; a prompt that comes ahead of the editor has to be queued by the caller
  // before this call. The module is a temporary and writes its corner size to the registry as it
  // goes.
  void RunEditor(std::function<void(CDialogDriver&)> drive) {
    Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, DriveDialog([drive](CDialogDriver& d) {
                             drive(d);
                             // Ends with cancel, yet the edits stay: the editor writes to the
                             // table while it is open.
                             d.Dialog()->EndDialog(IDCANCEL);
                           }));
    CFunction_EditDecal().OnCommand(&m_host);
  }

  COutlineBoard m_board;
  COutlineHost m_host{m_board};
  int m_nA, m_nB, m_nC, m_nD;
  IPart* m_pU1;
  IPart* m_pU2;
  IPart* m_pU3;
  IPart* m_pU4;
  IPart* m_pU5;
};

TEST_F(OutlineEditorTest, ListsComponentsHeightsFindAndClearUnused) {
  // Heights are in board units, 100 to a mil, so 120 is shown as 1.20.
  m_pU1->SetHeight(0);
  m_pU2->SetHeight(120);
  m_pU5->SetHeight(250);
  RunEditor([&](CDialogDriver& d) {
    // The list sorts without regard to case.
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_OUTLINES), (std::vector<std::string>{"[B][T]A", "[T]B", "[T]D", "C"}));
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_OUTLINES), "[B][T]A");
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_PARTS), (std::vector<std::string>{"[B] U2", "[T] U1"}));
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_HEIGHT), "0.00,1.20");
    d.Press(IDC_DECALWORK_EDITOR_NEXT);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_OUTLINES), "[T]B");
    // From B the three presses go to D, to C and then nowhere.
    d.Press(IDC_DECALWORK_EDITOR_NEXT);
    d.Press(IDC_DECALWORK_EDITOR_NEXT);
    d.Press(IDC_DECALWORK_EDITOR_NEXT);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_OUTLINES), "C") << "nothing happens at the end";
    EXPECT_TRUE(ComboItems(d, IDC_DECALWORK_EDITOR_PARTS).empty());
    // Looks for a component name without regard to case and goes to its outline, here from U3 to
    // B.
    d.Type(IDC_DECALWORK_EDITOR_FIND_TEXT, "u3");
    d.Press(IDC_DECALWORK_EDITOR_FIND);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_OUTLINES), "[T]B");
    // U4 is on the board but has outline index 99, so the search ends in a message.
    d.Type(IDC_DECALWORK_EDITOR_FIND_TEXT, "U4");
    Prompts().ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_EDITOR_FIND);
    // The question and then the count of what was deleted; the first answer lets the deletion go
    // ahead.
    Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_EDITOR_CLEAR_UNUSED);
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_OUTLINES), (std::vector<std::string>{"[B][T]A", "[T]B", "[T]D"}));
  });
  const auto shown = Prompts().GetShown();
  // The list also holds the editor dialog itself, so the three messages are counted from the end.
  ASSERT_GE(shown.size(), 4u);
  EXPECT_STREQ(shown[shown.size() - 3].sText, "Can not found.");
  EXPECT_STREQ(shown[shown.size() - 2].sText, "Delete unused outline?");
  EXPECT_STREQ(shown.back().sText, "Unused deleted outline count: 1");
  EXPECT_EQ(m_host.m_output.m_texts, (std::vector<std::string>{"Delete unused outline", "    C"}));
  EXPECT_EQ(m_board.DecalNames(), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_TRUE(m_host.m_view.m_bModified.load());
}

TEST_F(OutlineEditorTest, HeightsSetAndShownThreeAtMost) {
  IPart* pExtra = m_board.Placed("U6", Moved(Dual(2), {0, 20000}));
  IPart* pLast = m_board.Placed("U7", Moved(Dual(2), {0, 40000}));
  pExtra->SetDecal(m_nA);
  pLast->SetDecal(m_nA);
  const int heights[] = {0, 120, 120, 250};  // three distinct
  IPart* parts[] = {m_pU1, m_pU2, pExtra, pLast};
  for (int i = 0; i < 4; ++i) parts[i]->SetHeight(heights[i]);
  RunEditor([&](CDialogDriver& d) {
    d.Choose(IDC_DECALWORK_EDITOR_OUTLINES, "[B][T]A");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_HEIGHT), "0.00,1.20,2.50");
    // Now four heights differ, 0, 120, 200 and 250: the three smallest are shown and dots stand
    // for the rest.
    pExtra->SetHeight(200);
    // The field is filled when an outline is shown, so a change made behind the dialog appears
    // after leaving the outline and coming back.
    d.Press(IDC_DECALWORK_EDITOR_NEXT);
    d.Press(IDC_DECALWORK_EDITOR_PREVIOUS);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_HEIGHT), "0.00,1.20,2.00,...");
    Prompts().ExpectDialog(IDD_DECALWORK_SET_PART_HEIGHT, DriveDialog([](CDialogDriver& s) {
                             EXPECT_STREQ(s.Text(IDC_DECALWORK_SET_HEIGHT_OUTLINE), "[B][T]A");
                             EXPECT_EQ(static_cast<CListBox*>(s.Item(IDC_DECALWORK_SET_HEIGHT_PARTS))->GetCount(), 4);
                             // A number beyond the board range is refused and the dialog stays; 4
                             // mil is then stored as 400 in all four components of A.
                             s.Type(IDC_DECALWORK_SET_HEIGHT_NEW, "1e300");
                             s.Press(IDOK);
                             EXPECT_FALSE(s.Ended());
                             s.Type(IDC_DECALWORK_SET_HEIGHT_NEW, "4");
                             s.Press(IDOK);
                           }));
    d.Press(IDC_DECALWORK_EDITOR_SET_HEIGHT);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_HEIGHT), "4.00");
  });
  EXPECT_EQ(pLast->GetHeight(), 400);
  EXPECT_EQ(m_pU3->GetHeight(), 0);
  EXPECT_TRUE(m_host.m_view.m_bModified.load());
}

TEST_F(OutlineEditorTest, SelectedOnlyAndApplyToAll) {
  m_pU3->SetSelected(TRUE);
  // The question is queued ahead of the editor's own script; yes limits the list to the outlines
  // of selected components.
  Prompts().ExpectMessage(IDYES);
  RunEditor([&](CDialogDriver& d) {
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_OUTLINES), (std::vector<std::string>{"[T]B"}));
    d.Type(IDC_DECALWORK_EDITOR_MILL_INFLATE, "2");
    EXPECT_EQ(m_board.Table()->GetDecalValue(m_nB), 200) << "taken as it is typed";
    // An accepted entry goes straight to the table; a refused one leaves the last good value, 200,
    // in place.
    d.Type(IDC_DECALWORK_EDITOR_MILL_INFLATE, "1e300");
    EXPECT_EQ(m_board.Table()->GetDecalValue(m_nB), 200) << "a length beyond the board range is refused";
    d.Type(IDC_DECALWORK_EDITOR_MILL_INFLATE, "3");
    Prompts().ExpectMessage(IDYES);
    d.Press(IDC_DECALWORK_EDITOR_APPLY_ALL);
  });
  EXPECT_EQ(m_board.Table()->GetDecalValue(m_nB), 300);
  // Apply to all reaches the listed outlines alone: A is not in the list and keeps 0.
  EXPECT_EQ(m_board.Table()->GetDecalValue(m_nA), 0) << "hidden by selected only";
  EXPECT_TRUE(m_host.m_view.m_bModified.load());
}

TEST_F(OutlineEditorTest, CornerBlocksInflateUndoAndRedo) {
  CQvRef<ISurface> rect(GetICreateGraphicObj()->CreateSurface());
  const POINT corners[4] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
  rect->SetOutline(corners, 4, 0);
  m_board.Table()->SetDecalSurface(m_nC, rect.Get());
  RunEditor([&](CDialogDriver& d) {
    auto* pDlg = d.As<CDecalEditorDlg>();
    d.Choose(IDC_DECALWORK_EDITOR_OUTLINES, "C");
    EXPECT_FALSE(d.Item(IDC_DECALWORK_EDITOR_UNDO)->IsWindowEnabled());
    // The size dialog opens inside the button press, so its script has to be queued before. 0.1
    // mil is 10 board units.
    Prompts().ExpectDialog(kInputSizeDialog, DriveDialog([](CDialogDriver& s) {
                             s.Type(kInputSizeField, "0.1");
                             s.Press(IDOK);
                           }));
    d.Press(IDC_DECALWORK_EDITOR_CORNER_BLOCKS);
    // The surface is changed in place by the edits below, so this pointer serves through undo and
    // redo.
    ISurface* pSurface = m_board.Table()->GetDecalSurface(m_nC);
    // Five points at each of the four corners.
    EXPECT_EQ(pSurface->GetPointCount(), 20);
    // The blocks stand out by 10 on each side: 100 + 2 * 10 = 120 in width and 60 + 2 * 10 = 80 in
    // height.
    EXPECT_EQ(SurfaceRect(pSurface).right - SurfaceRect(pSurface).left, 120);
    EXPECT_EQ(SurfaceRect(pSurface).bottom - SurfaceRect(pSurface).top, 80);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_W), "1.20");
    EXPECT_EQ(pDlg->m_nCornerRadio, 10);
    // Starts at 0 so that a missing key fails the check below.
    LONG nStored = 0;
    if (HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Decalwork\\Function_EditDecal"); hKey != nullptr) {
      IReg::RegLoadLong(hKey, "m_nCornerRadio", nStored);
      ::RegCloseKey(hKey);
    }
    EXPECT_EQ(nStored, 10) << "kept when confirmed, the editor still open";
    d.Type(IDC_DECALWORK_EDITOR_INFLATE_AMOUNT, "-0.05");
    d.Press(IDC_DECALWORK_EDITOR_INFLATE);
    EXPECT_LT(SurfaceRect(pSurface).right - SurfaceRect(pSurface).left, 120) << "a negative amount shrinks";
    // Undo takes back the inflate alone, then the corner blocks.
    d.Press(IDC_DECALWORK_EDITOR_UNDO);
    EXPECT_EQ(SurfaceRect(pSurface).right - SurfaceRect(pSurface).left, 120);
    d.Press(IDC_DECALWORK_EDITOR_UNDO);
    EXPECT_EQ(pSurface->GetPointCount(), 4);
    EXPECT_FALSE(d.Item(IDC_DECALWORK_EDITOR_UNDO)->IsWindowEnabled());
    // Redo goes forward by one edit, to the corner blocks before the inflate.
    d.Press(IDC_DECALWORK_EDITOR_REDO);
    EXPECT_EQ(pSurface->GetPointCount(), 20);
  });
  EXPECT_TRUE(m_host.m_view.m_bModified.load());
}

TEST_F(OutlineEditorTest, FirstRectangleDrawnInThePreviewUndoesToNoSurface) {
  // A new outline record has no surface at all, so undoing its first shape has to bring back null
  // and not an empty surface.
  const int nEmpty = m_board.Table()->AddDecal("BLANK");
  RunEditor([&](CDialogDriver& d) {
    d.Choose(IDC_DECALWORK_EDITOR_OUTLINES, "BLANK");
    ASSERT_EQ(m_board.Table()->GetDecalSurface(nEmpty), nullptr);
    d.Check(IDC_DECALWORK_EDITOR_TOOL_RECT);
    d.Press(IDC_DECALWORK_EDITOR_TOOL_RECT);
    vx::test::CMouseScript mouse(&d.As<CDecalEditorDlg>()->Preview());
    // Two clicks set opposite corners; the coordinates are those of the preview window.
    mouse.MoveTo(CPoint(40, 30)).LeftClick().MoveTo(CPoint(140, 100)).LeftClick();
    ISurface* pSurface = m_board.Table()->GetDecalSurface(nEmpty);
    ASSERT_NE(pSurface, nullptr);
    EXPECT_EQ(pSurface->GetPointCount(), 4);
    d.Press(IDC_DECALWORK_EDITOR_UNDO);
    // The surface is fetched anew after each step, since the one held in pSurface has left the
    // table.
    EXPECT_EQ(m_board.Table()->GetDecalSurface(nEmpty), nullptr);
    d.Press(IDC_DECALWORK_EDITOR_REDO);
    ASSERT_NE(m_board.Table()->GetDecalSurface(nEmpty), nullptr);
    EXPECT_EQ(m_board.Table()->GetDecalSurface(nEmpty)->GetPointCount(), 4);
  });
}

TEST(DecalToolsTest, ShapesAndToolsWithoutATable) {
  POINT circle[24];
  // The 24 points stand 15 degrees apart, starting at angle 0: point 0 has x = 1000 + 500, and
  // point 6, at 90 degrees, has y = 2000 + 500.
  CircleOutline(1000, 2000, 500, circle);
  EXPECT_EQ(circle[0].x, 1500);
  EXPECT_EQ(circle[0].y, 2000);
  EXPECT_EQ(circle[6].x, 1000);
  EXPECT_EQ(circle[6].y, 2500);
  POINT blocks[20];
  // The right edge is already the largest 32-bit value, so adding 100 would overflow; the sum has
  // to stay at the limit.
  CornerBlockOutline(RECT{0x7FFFFFF0, 0, 0x7FFFFFFF, 60}, 100, blocks);
  EXPECT_EQ(blocks[7].x, 0x7FFFFFFF) << "corner sums saturate";
  // Outside the editor the exported tools change nothing.
  COutlineBoard board;
  COutlineHost host(board);
  CQvRef<IFunctionModule> rectTool(CreateFunctionE_AddRectDecalOutline());
  CRect rect(0, 0, 100, 100);
  // With no editor open there is no outline to draw into, so the finished rectangle is dropped and
  // nothing is redrawn.
  dynamic_cast<CFunctionE_AddRectDecalOutline*>(rectTool.Get())->TrackRectDone(rect, &host);
  CQvRef<IFunctionModule> roundTool(CreateFunctionE_AddCircleDecalOutline());
  dynamic_cast<CFunctionE_AddCircleDecalOutline*>(roundTool.Get())->DoAddCircle(&host, 0, 0, 100);
  EXPECT_EQ(host.m_view.m_nInvalidates.load(), 0);
}

TEST_F(OutlineEditorTest, CornerSizeReachesTheRegistryWithTheModule) {
  const char* const kKey = "Vexa-ICT\\Decalwork\\Function_EditDecal";
  HKEY hStore = IReg::GetRegStoreKey(kKey);
  // The constructor replaces a stored size that is not positive, here -5, by 9843.
  IReg::RegStoreDWord(hStore, "m_nCornerRadio", static_cast<DWORD>(-5));
  ::RegCloseKey(hStore);
  {
    CFunction_EditDecal command;
    EXPECT_EQ(command.m_nCornerRadio, 9843) << "a stored size that is not positive";
    // Held in memory until the destructor stores it, which is why the inner block ends before the
    // last check builds a new module.
    command.m_nCornerRadio = 321;
    HKEY hKey = IReg::GetRegLoadKey(kKey);
    LONG nStored = 0;
    if (hKey != nullptr) {
      IReg::RegLoadLong(hKey, "m_nCornerRadio", nStored);
      ::RegCloseKey(hKey);
    }
    EXPECT_NE(nStored, 321) << "not before the module goes";
  }
  EXPECT_EQ(CFunction_EditDecal().m_nCornerRadio, 321);
}

TEST_F(OutlineEditorTest, ComposeWithAndWithoutDelete) {
  for (int bDelete : {1, 0}) {
    // Uses a board of its own in each pass, since the expected counts need exactly two outlines at
    // the start.
    COutlineBoard board;
    const int nA = board.AddDecal("A", Dual(2));
    const int nB = board.AddDecal("B", Dual(2));
    IPart* pU1 = board.Placed("U1", Dual(2));
    IPart* pU2 = board.Placed("U2", Moved(Dual(2), {20000, 0}));
    pU1->SetDecal(nA);
    pU2->SetDecal(nB);
    COutlineHost host(board);
    Prompts().ExpectDialog(
        IDD_DECALWORK_DECAL_EDITOR, DriveDialog([=](CDialogDriver& d) {
          EXPECT_STREQ(d.Text(IDC_DECALWORK_EDITOR_OUTLINES), "[T]A");
          // The compose script is queued from within the editor's script, right before the button
          // that opens it.
          Prompts().ExpectDialog(IDD_DECALWORK_COMPOSE_DECAL, DriveDialog([=](CDialogDriver& c) {
                                   EXPECT_EQ(c.Dialog()->IsDlgButtonChecked(IDC_DECALWORK_COMPOSE_DELETE), BST_CHECKED);
                                   c.Choose(IDC_DECALWORK_COMPOSE_NAME, "A");
                                   c.Press(IDOK);
                                   EXPECT_FALSE(c.Ended()) << "the current outline itself";
                                   c.Check(IDC_DECALWORK_COMPOSE_DELETE, bDelete ? BST_CHECKED : BST_UNCHECKED);
                                   c.Choose(IDC_DECALWORK_COMPOSE_NAME, "B");
                                   c.Press(IDOK);
                                 }));
          d.Press(IDC_DECALWORK_EDITOR_COMPOSE);
          // The component moves over in both passes; the delete box just decides whether the
          // emptied B stays in the table.
          EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_PARTS), (std::vector<std::string>{"[T] U1", "[T] U2"}));
          EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_OUTLINES).size(), bDelete ? 1u : 2u);
          d.Dialog()->EndDialog(IDCANCEL);
        }));
    CFunction_EditDecal().OnCommand(&host);
    EXPECT_EQ(pU2->GetDecal(), nA);
    EXPECT_EQ(board.DecalNames().size(), bDelete ? 1u : 2u);
    EXPECT_TRUE(host.m_view.m_bModified.load());
  }
}

TEST_F(OutlineEditorTest, ComposeRefusesOtherPadsAndDiscomposeRules) {
  RunEditor([&](CDialogDriver& d) {
    d.Choose(IDC_DECALWORK_EDITOR_OUTLINES, "[T]B");
    Prompts().ExpectDialog(IDD_DECALWORK_COMPOSE_DECAL, DriveDialog([](CDialogDriver& c) {
                             // B was made from Dual(2) and D from Dual(4), so the pads differ and
                             // a message refuses the pair.
                             c.Choose(IDC_DECALWORK_COMPOSE_NAME, "D");
                             c.Press(IDOK);
                           }));
    Prompts().ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_EDITOR_COMPOSE);
    // One component: no dialog.
    d.Press(IDC_DECALWORK_EDITOR_DISCOMPOSE);
    d.Choose(IDC_DECALWORK_EDITOR_OUTLINES, "[B][T]A");
    Prompts().ExpectDialog(IDD_DECALWORK_DISCOMPOSE_DECAL, DriveDialog([](CDialogDriver& s) {
                             auto* pList = static_cast<CCheckListBox*>(s.Item(IDC_DECALWORK_DISCOMPOSE_LIST));
                             ASSERT_EQ(pList->GetCount(), 2);
                             // Blanks at the ends are cut and letters made capital, so the outline
                             // comes out as SINGLE.
                             s.Type(IDC_DECALWORK_DISCOMPOSE_NAME, " single ");
                             s.Press(IDOK);
                             EXPECT_FALSE(s.Ended()) << "nothing checked";
                             // At least one component has to be checked and at least one left
                             // unchecked.
                             pList->SetCheck(0, BST_CHECKED);
                             pList->SetCheck(1, BST_CHECKED);
                             s.Press(IDOK);
                             EXPECT_FALSE(s.Ended()) << "all checked";
                             // Leaves entry 1 checked, which is U2.
                             pList->SetCheck(0, BST_UNCHECKED);
                             // Clashes with B, as names are compared without regard to case.
                             s.Type(IDC_DECALWORK_DISCOMPOSE_NAME, "b");
                             Prompts().ExpectMessage(IDOK);
                             s.Press(IDOK);
                             EXPECT_FALSE(s.Ended()) << "name overlapped";
                             s.Type(IDC_DECALWORK_DISCOMPOSE_NAME, " single ");
                             s.Press(IDOK);
                           }));
    d.Press(IDC_DECALWORK_EDITOR_DISCOMPOSE);
    // U2, on the bottom, has left.
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_OUTLINES),
              (std::vector<std::string>{"[B][T]A", "[B]SINGLE", "[T]B", "[T]D", "C"}));
    EXPECT_EQ(ComboItems(d, IDC_DECALWORK_EDITOR_PARTS), (std::vector<std::string>{"[T] U1"}));
  });
  const std::vector<std::string> names = m_board.DecalNames();
  EXPECT_EQ(names.back(), "SINGLE");
  EXPECT_EQ(m_pU2->GetDecal(), 4);
  EXPECT_EQ(m_pU1->GetDecal(), m_nA);
  EXPECT_EQ(m_pU3->GetDecal(), m_nB) << "pads differ: nothing moved";
  EXPECT_EQ(m_board.Table()->GetDecalPadCount(4), 2) << "a copy of the outline";
}

TEST_F(OutlineEditorTest, ChangeFocusPartDecal) {
  CFunction_ChangeFocusPartDecal command;
  command.OnCommand(&m_host);  // nothing selected: nothing happens
  m_pU1->SetSelected(TRUE);
  Prompts().ExpectDialog(IDD_DECALWORK_CHANGE_DECAL, DriveDialog([](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_CHANGE_FOCUS), "U1[A]");
                           // The list of existing outlines is enabled by the option for it, which
                           // the second dialog below checks.
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_CHANGE_EXIST_LIST)->IsWindowEnabled());
                           d.Type(IDC_DECALWORK_CHANGE_NEW_NAME, "b");
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "exist already";
                           d.Type(IDC_DECALWORK_CHANGE_NEW_NAME, "  OWN");
                           d.Press(IDOK);
                         }));
  command.OnCommand(&m_host);
  EXPECT_EQ(m_board.DecalNames().back(), "OWN");
  const int nOwn = m_pU1->GetDecal();
  EXPECT_EQ(m_board.Table()->GetDecalPadCount(nOwn), 2);
  // The new outline has the pads of the component, so it matches A, which U1 used before.
  EXPECT_TRUE(m_board.Table()->CompareDecalPads(nOwn, m_nA));
  EXPECT_TRUE(m_host.m_view.m_bModified.load());
  EXPECT_GT(m_host.m_view.m_nInvalidates.load(), 0);
  // An existing outline with other pads is refused.
  Prompts().ExpectDialog(IDD_DECALWORK_CHANGE_DECAL, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_CHANGE_EXIST);
                           EXPECT_TRUE(d.Item(IDC_DECALWORK_CHANGE_EXIST_LIST)->IsWindowEnabled());
                           d.Choose(IDC_DECALWORK_CHANGE_EXIST_LIST, "D");
                           d.Press(IDOK);
                         }));
  // The refusal of the pads, shown once OK is pressed; U1 keeps OWN.
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&m_host);
  EXPECT_EQ(m_pU1->GetDecal(), nOwn);
  // U1 is still selected, so this makes two.
  m_pU3->SetSelected(TRUE);
  command.OnCommand(&m_host);  // two selected: nothing happens
}

}  // namespace
