// The AutoMap command on a small board: the groups it wires and in which order, ranges typed or
// ticked, what becomes of old lines, free nodes and tips, the refusals before the dialog, and
// the undo records replayed against the stored map.
#include <DialogScript.h>
#include <IUndo.h>
#include <wireweave/AutoMap.h>
#include <wireweave/WireweaveVer.h>

#include <gtest/gtest.h>

#include "MapBoard.h"
#include "command/AutoMapDlg.h"
#include "map/MapUndo.h"
#include "res/WireweaveResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::CMapBoard;

namespace {

// Each pair holds the x coordinates of a line's two ends in the direction it was wired, so a
// reversed line compares as different.
typedef std::vector<std::pair<LONG, LONG>> Lines;

// One test point at the centre of each cell of the 3-by-2 region grid (cells 100001 wide and
// high), listed in an order unrelated to the wiring; x tells them apart.
void AddGridTestPoints(CMapBoard& board) {
  // The extra 10 per row keeps points of one column apart by x: cell (2, 0) gives 250002 and cell
  // (2, 1) gives 250012. The first entry, cell (1, 1), becomes number 1 at x 150011.
  const int kCells[6][2] = {{1, 1}, {0, 0}, {2, 0}, {0, 1}, {1, 0}, {2, 1}};
  int nNumber = 1;
  for (const auto& cell : kCells)
    board.TestPoint({50000 + cell[0] * 100001 + cell[1] * 10, 50000 + cell[1] * 100001}, nNumber++);
}

// Only queues the answer, so it has to be called before the command that opens the dialog.
void PressOk() {
  Prompts().ExpectDialog(IDD_AUTO_MAP, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
}

TEST(AutoMapCommandTest, WiresEachGroupAsOneUndoableChainAndReplaysAgainstTheStoredMap) {
  CMapBoard board;
  AddGridTestPoints(board);
  board.PressBar({150000, 150000}, 1, FALSE);
  board.PressBar({10000, 10000}, 2, FALSE);
  // An old chain of the test points through a free bend node, with a placed tip.
  IMapPt* pBend = board.FreeNode({70000, 190000});
  // Both lines of the bend node end at test points that are wired anew. Once they are gone the
  // node has no line left, which is why it is expected to be deleted below.
  board.Line(board.Map()->GetMapPt(0), pBend);
  board.Line(pBend, board.Map()->GetMapPt(1));
  const RECT tip = {1000, 1000, 9000, 5000};
  board.Map()->GetMapPt(0)->SetTipRect(&tip);
  const bktest::Bytes before = board.Stored();

  CFunction_AutoMap command;
  PressOk();
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&board);
  // The dialog is entry 0 and the closing message entry 1.
  ASSERT_EQ(Prompts().GetShown().size(), 2u);
  EXPECT_STREQ(Prompts().GetShown()[1].sText, "Done");
  EXPECT_TRUE(board.m_wnd.m_bModified);
  EXPECT_TRUE(pBend->IsDeleted());
  RECT rcNow;
  board.Map()->GetMapPt(0)->GetTipRect(&rcNow);
  EXPECT_TRUE(::IsRectEmpty(&rcNow));
  // Serpentine rows from the bottom left: the test points, then the press bars from the
  // corner nearest the start.
  const Lines kWired = {{50000, 150001},  {150001, 250002}, {250002, 250012},
                        {250012, 150011}, {150011, 50010},  {10000, 150000}};
  // Six test points give five lines and two press bars give one; no line joins the two groups. The
  // lower row runs to the right up to 250002, the chain steps up to 250012 and the upper row runs
  // back to 50010.
  EXPECT_EQ(board.LiveLines(), kWired);
  // One record for the test points and one for the press bars.
  ASSERT_EQ(board.m_undo.m_records.size(), 2u);
  CString sText;
  board.m_undo.m_records[0]->GetDescription(sText);
  EXPECT_STREQ(sText, "Auto map--7");
  const bktest::Bytes after = board.Stored();

  // Records are undone from the newest to the oldest and redone the other way round, since each
  // one expects the map as its predecessor left it. The second round of undo shows that a redo
  // leaves the records fit to be undone again.
  for (size_t i = board.m_undo.m_records.size(); i-- > 0;) board.m_undo.m_records[i]->Undo(&board);
  EXPECT_EQ(board.Stored(), before);
  for (auto& record : board.m_undo.m_records) record->Redo(&board);
  EXPECT_EQ(board.Stored(), after);
  for (size_t i = board.m_undo.m_records.size(); i-- > 0;) board.m_undo.m_records[i]->Undo(&board);
  EXPECT_EQ(board.Stored(), before);
}

TEST(AutoMapCommandTest, ASinglePointLosesItsOldLinesAndTipAndGetsNoNewLine) {
  CMapBoard board;
  IMapPt* pNail = board.TestPoint({1000, 1000}, 1);
  IMapPt* pKeep = board.FreeNode({9000, 9000});
  IMapPt* pOther = board.FreeNode({9000, 1000});
  board.Line(pNail, pOther);
  board.Line(pOther, pKeep);  // keeps pOther and pKeep alive
  const RECT tip = {1500, 1500, 2500, 2000};
  pNail->SetTipRect(&tip);
  CFunction_AutoMap command;
  CArray<IMapPt*, IMapPt*> points;
  points.Add(pNail);
  CArray<int, int> order;
  // An order with a single index has no pair to join, so the old line and the tip are cleared and
  // nothing is drawn.
  order.Add(0);
  // With -1 for both ends the replacing of old lines is not limited to a range of numbers.
  CQvRef<CMapUndo> undo(command.BuildMapLines(&board, board.Map(), MAP_NUMBER_TEST, points, order, -1, -1));
  // The line left is the one between the two free nodes, which share the x of 9000.
  EXPECT_EQ(board.LiveLines(), (Lines{{9000, 9000}}));
  EXPECT_FALSE(pOther->IsDeleted());
  EXPECT_FALSE(pKeep->IsDeleted());
  // The record holds the one tip that was cleared and the one line that was removed.
  EXPECT_EQ(undo->GetTipCount(), 1);
  EXPECT_EQ(undo->GetMapLineCount(), 1);
}

TEST(AutoMapCommandTest, ARangeReplacesOnlyTheLinesOfNumbersWithinIt) {
  CMapBoard board;
  IMapPt* pts[4];
  // Numbers 1 to 4 stand at x 10000, 30000, 50000 and 70000.
  for (int i = 0; i < 4; ++i) pts[i] = board.TestPoint({10000 + i * 20000, 10000}, i + 1);
  board.Line(pts[0], pts[1]);
  board.Line(pts[2], pts[3]);
  CFunction_AutoMap command;
  CArray<IMapPt*, IMapPt*> points;
  CArray<POINT, POINT&> positions;
  EXPECT_EQ(command.CollectGroup(board.Map(), MAP_NUMBER_TEST, points, positions, FALSE, 3, 4), 2);
  CArray<int, int> order;
  // The indexes refer to the collected points, not to the nail numbers: 1 is number 4 and 0 is
  // number 3. The reversed order makes the new line run from 70000 to 50000, which tells it from
  // the old one running from 50000 to 70000.
  order.Add(1);
  order.Add(0);
  CQvRef<CMapUndo> undo(command.BuildMapLines(&board, board.Map(), MAP_NUMBER_TEST, points, order, 3, 4));
  // The line between numbers 1 and 2 lies outside the range 3 to 4 and must survive.
  EXPECT_EQ(board.LiveLines(), (Lines{{10000, 30000}, {70000, 50000}}));
}

TEST(AutoMapCommandTest, TwoRangesFromTheListGiveTwoChainsAndTwoRecords) {
  CMapBoard board;
  for (int i = 0; i < 4; ++i) board.TestPoint({10000 + i * 20000, 10000}, i + 1);
  // Two sections of length 2 cover the numbers 1 to 2 and 3 to 4. They are set before the command
  // runs, because the dialog builds its list from them.
  board.m_wnd.m_draw->SetMapTextSectionLength(0, 2);
  board.m_wnd.m_draw->SetMapTextSectionLength(1, 2);
  CFunction_AutoMap command;
  Prompts().ExpectDialog(IDD_AUTO_MAP, DriveDialog([](CDialogDriver& d) {
                           auto* pList = static_cast<CCheckListBox*>(d.Item(IDC_AUTOMAP_SECTIONS));
                           ASSERT_EQ(pList->GetCount(), kMapTextSections);
                           CString sText;
                           pList->GetText(1, sText);
                           EXPECT_STREQ(sText, "   3 -    4");
                           // The item data packs the first number into the low 16 bits and the
                           // last into the bits above: 3 + 4 * 65536 = 262147.
                           EXPECT_EQ(pList->GetItemData(1), static_cast<DWORD_PTR>(3 | (4 << 16)));
                           // The choice by list can be made only after the range box is ticked;
                           // from then on either the typed fields or the list is enabled, not
                           // both.
                           EXPECT_FALSE(d.Item(IDC_AUTOMAP_BY_LIST)->IsWindowEnabled());
                           d.Check(IDC_AUTOMAP_RANGE);
                           EXPECT_TRUE(d.Item(IDC_AUTOMAP_FIRST)->IsWindowEnabled());
                           EXPECT_FALSE(pList->IsWindowEnabled());
                           d.Check(IDC_AUTOMAP_BY_LIST);
                           EXPECT_FALSE(d.Item(IDC_AUTOMAP_FIRST)->IsWindowEnabled());
                           EXPECT_TRUE(pList->IsWindowEnabled());
                           d.Press(IDOK);  // no section ticked
                           EXPECT_FALSE(d.Ended());
                           pList->SetCheck(0, BST_CHECKED);
                           pList->SetCheck(1, BST_CHECKED);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&board);
  // No line runs from 30000 to 50000, so the two ranges are not joined, and each leaves its own
  // undo record.
  EXPECT_EQ(board.LiveLines(), (Lines{{10000, 30000}, {50000, 70000}}));
  EXPECT_EQ(board.m_undo.m_records.size(), 2u);
}

TEST(AutoMapCommandTest, TypedRangesOutOfOrderKeepTheDialogOpen) {
  CMapBoard board;
  board.TestPoint({10000, 10000}, 1);
  CFunction_AutoMap command;
  Prompts().ExpectDialog(IDD_AUTO_MAP, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_AUTOMAP_RANGE);
                           // First 5 to 4 is refused for its order. Then -1 to 4 is in order but
                           // still refused, so the lower bound is a rule of its own. No message is
                           // queued for either.
                           d.Type(IDC_AUTOMAP_FIRST, "5");
                           d.Type(IDC_AUTOMAP_LAST, "4");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_AUTOMAP_FIRST, "-1");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  command.OnCommand(&board);
  EXPECT_FALSE(board.m_wnd.m_bModified);
}

TEST(AutoMapCommandTest, OnlyCheckedGroupsThatOccurAndInUnitsOnlyNailsInUnits) {
  CMapBoard board;
  board.AddUnit();
  board.TestPoint({10000, 10000}, 1);
  board.TestPoint({30000, 10000}, 2);
  board.PressBar({10000, 50000}, 1, TRUE);
  // Bars 1 and 3 are placed with TRUE and this one with FALSE. The single line expected below goes
  // from 10000 to 50000, past this bar at 30000, and the test points get no line either.
  board.PressBar({30000, 50000}, 2, FALSE);
  board.PressBar({50000, 50000}, 3, TRUE);
  CFunction_AutoMap command;
  command.m_bNormal = 0;
  // Has to appear in the dialog as columns ticked and rows not; ticking rows there turns it to 1,
  // which is checked after the run.
  command.m_bHorz = 0;
  Prompts().ExpectDialog(IDD_AUTO_MAP, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Item(IDC_AUTOMAP_COLUMNS)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           EXPECT_EQ(d.Item(IDC_AUTOMAP_ROWS)->SendMessage(BM_GETCHECK), BST_UNCHECKED);
                           d.Check(IDC_AUTOMAP_ROWS);
                           // The board holds test points and press bars, so the press box can be
                           // used while the boxes of groups that do not occur are disabled.
                           EXPECT_TRUE(d.Item(IDC_AUTOMAP_PRESS)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_AUTOMAP_EC)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_AUTOMAP_TURN)->IsWindowEnabled());
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&board);
  EXPECT_EQ(board.LiveLines(), (Lines{{10000, 50000}}));
  EXPECT_EQ(command.m_bHorz, 1);
  EXPECT_EQ(command.m_bNormal, 0);
  // Kept when confirmed, however the program ends later.
  const CFunction_AutoMap confirmed;
  EXPECT_EQ(confirmed.m_bHorz, 1);
  EXPECT_EQ(confirmed.m_bNormal, 0);
}

TEST(AutoMapCommandTest, AGroupTheEngineRefusesChangesNothing) {
  CMapBoard board;
  IMapPt* pA = board.TestPoint({10000, 10000}, 1);
  IMapPt* pB = board.TestPoint({30000, 10000}, 2);
  board.Line(pA, pB);
  // A region count of 0 makes the engine refuse. MapGroup is called directly because OnCommand
  // stops at a region count below 1 before it gets this far.
  board.m_root->GetIctPara()->nRegionCountX = 0;
  const bktest::Bytes before = board.Stored();
  CFunction_AutoMap command;
  // The refusal has to come before any old line is removed: the line from A to B must still be
  // stored, with no undo record and no modified mark.
  EXPECT_FALSE(command.MapGroup(&board, board.Map(), MAP_NUMBER_TEST, board.m_root.Get(), TRUE, FALSE, -1, -1));
  EXPECT_EQ(board.Stored(), before);
  EXPECT_FALSE(board.m_wnd.m_bModified);
  EXPECT_TRUE(board.m_undo.m_records.empty());
}

TEST(AutoMapCommandTest, TheLibraryVersion) {
  CQvRef<IVersion> version(CWireweave_Ver::CreateVersion());
  ASSERT_TRUE(version);
  EXPECT_EQ(version->GetVersion(), 203u);
  EXPECT_EQ(version->GetCompatibleVersion(), 203u);
  EXPECT_STREQ(version->GetName(), "Wireweave.dll");
}

// The three obstacles are met one after another on the same board, and no dialog is queued, so
// each run has to end with its message alone.
TEST(AutoMapCommandTest, RefusesBeforeTheDialogWithoutAMapLayerOrWithARegionCountBelowOne) {
  CMapBoard board;
  board.TestPoint({10000, 10000}, 1);
  board.TestPoint({30000, 10000}, 2);
  CFunction_AutoMap command;
  ILayerList* pList = board.m_root->GetLayerList();
  board.m_pTop->SetCurrent(FALSE);  // no current layer
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&board);
  // The new layer is at index 1 and is not a map layer, so a current layer exists but is of the
  // wrong kind.
  pList->CreateLayer(LAYER_KIND_GRAPHIC)->SetLayerType(LAYER_TYPE_SIGNAL);
  pList->SetCurrentLayer(1);
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&board);
  // The map layer is made current again, which leaves the region count as the only obstacle.
  pList->SetCurrentLayer(0);
  board.m_root->GetIctPara()->nRegionCountY = 0;
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&board);
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_STREQ(shown[0].sText, "Please select work layer.");
  EXPECT_STREQ(shown[1].sText, "Please select map-layer as work layer.");
  // Find gives -1 when the text is absent, so this asks only that the words occur somewhere in the
  // message.
  EXPECT_NE(shown[2].sText.Find("below 1"), -1);
  EXPECT_TRUE(board.LiveLines().empty());
  EXPECT_FALSE(board.m_wnd.m_bModified);
}

TEST(AutoMapCommandTest, SettingsSurviveTheModule) {
  {
    // The inner block destroys the first command before the second is built. Its values have to
    // carry over although OnCommand was never run and no dialog confirmed them.
    CFunction_AutoMap command;
    command.m_bHorz = 0;
    command.m_bZ = 1;
    command.m_bEc = 0;
  }
  CFunction_AutoMap again;
  EXPECT_EQ(again.m_bHorz, 0);
  EXPECT_EQ(again.m_bZ, 1);
  EXPECT_EQ(again.m_bEc, 0);
  // This setting was not touched above and is expected to be on.
  EXPECT_EQ(again.m_bPress, 1);
}

}  // namespace
