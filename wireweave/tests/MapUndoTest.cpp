// The map undo record: its description counts, the swap that serves Undo and Redo, the line
// that cannot be attached again, and records that outlive the board they were made on.
#include <gtest/gtest.h>

#include "MapBoard.h"
#include "map/MapUndo.h"
#include "res/WireweaveResource.h"

using wwtest::CMapBoard;

namespace {

// GetTipRect fills a rectangle passed by pointer. This wrapper returns it by value, so it can be
// used inside an expectation.
RECT MapTipOf(IMapPt* pPt) {
  RECT rc;
  pPt->GetTipRect(&rc);
  return rc;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

CString Describe(CMapUndo& undo) {
  CString s;
  undo.GetDescription(s);
  return s;
}

TEST(MapUndoTest, DescriptionsCountLinesElseTipsElsePointsPlusNumbers) {
  CMapBoard board;
  IMapPt* pA = board.TestPoint({1000, 1000}, 1);
  IMapPt* pB = board.TestPoint({5000, 1000}, 2);
  IMapPt* pFree = board.FreeNode({3000, 3000});
  IMapLine* pLine = board.Line(pA, pB);

  CMapUndo lines(TRUE, pLine);
  // The constructor has already recorded this line. Recording it again counts again, as the
  // expected total shows.
  lines.AddMapLine(pLine);
  lines.AddMapPt(pFree);
  for (IMapPt* pPt : {pA, pB, pA}) lines.SaveNumber(pPt);
  lines.SaveNumber(pFree);  // no owner: not recorded
  // Two line entries plus three saved numbers, the repeated pA included. The free node is not
  // counted because the record holds lines.
  EXPECT_STREQ(Describe(lines), "Delete map-lines--5");

  CMapUndo tips(IDS_WIREWEAVE_UNDO_DELETE_TIP);
  for (IMapPt* pPt : {pA, pB, pA, pB}) tips.SaveTip(pPt);
  tips.AddMapPt(pFree);
  // With no lines the tips are counted, repeats included, and the added point is left out.
  EXPECT_STREQ(Describe(tips), "Delete tip--4");

  CMapUndo points(IDS_WIREWEAVE_UNDO_AUTO_MAP);
  points.AddMapPt(pFree);
  points.AddMapPt(pA);
  EXPECT_STREQ(Describe(points), "Auto map--2");
  // A null line is accepted and records nothing, so the count is 0. FALSE selects the "Add" text.
  CMapUndo added(FALSE, nullptr);
  EXPECT_STREQ(Describe(added), "Add map-line--0");
}

TEST(MapUndoTest, UndoThenRedoSwapsTipsNumbersLinesAndPointsBothWays) {
  CMapBoard board;
  IMapPt* pOwned = board.TestPoint({1000, 1000}, 4);
  IMapPt* pFree = board.FreeNode({3000, 1000});
  IMapPt* pOther = board.TestPoint({5000, 1000}, 6);
  IMapLine* pOld = board.Line(pOwned, pFree);
  const RECT tipOwned = {1500, 1500, 2500, 2000};
  const RECT tipFree = {3500, 1500, 4500, 2000};
  pOwned->SetTipRect(&tipOwned);
  pOwned->SetTipHorizontal(1);
  pFree->SetTipRect(&tipFree);
  pFree->SetNumber(9);

  // What a command does: saves, then changes.
  CMapUndo undo(IDS_WIREWEAVE_UNDO_SET_NAIL_TIP);
  undo.SaveTip(pOwned);
  undo.SaveTip(pFree);
  undo.SaveNumber(pOther);
  undo.AddMapLine(pOld);
  pOld->SetDeleted(TRUE);
  undo.AddMapPt(pFree);
  pFree->SetDeleted(TRUE);
  IMapLine* pNew = board.Line(pOwned, pOther);
  // The new line is recorded while it is live and the old one was recorded before its deletion, so
  // a single Undo has to turn both states around.
  undo.AddMapLine(pNew);
  const RECT tipNew = {100, 100, 900, 400};
  for (IMapPt* pPt : {pOwned, pFree}) pPt->SetTipRect(&tipNew);
  pOwned->SetTipHorizontal(0);
  pOwned->SetNumber(40);
  pFree->SetNumber(90);
  pOther->SetNumber(60);
  // Taken after the last change, as the state that Redo must restore byte for byte.
  const bktest::Bytes after = board.Stored();

  undo.Undo(&board);
  EXPECT_TRUE(SameRect(MapTipOf(pOwned), tipOwned));
  EXPECT_EQ(pOwned->IsTipHorizontal(), 1);
  // pOwned went through SaveTip only, so saving the tip of an owned point also saves its number.
  EXPECT_EQ(pOwned->GetNumber(), 4);
  EXPECT_TRUE(SameRect(MapTipOf(pFree), tipFree));
  EXPECT_EQ(pFree->GetNumber(), 90);  // no owner: the number is not the record's
  EXPECT_EQ(pOther->GetNumber(), 6);
  EXPECT_FALSE(pOld->IsDeleted());
  EXPECT_TRUE(pNew->IsDeleted());
  EXPECT_FALSE(pFree->IsDeleted());
  // One repaint for the whole record, not one for each restored object.
  EXPECT_EQ(board.m_wnd.m_nInvalidates, 1);

  undo.Redo(&board);
  // This works only because Undo put the values it replaced, such as the number 40, into the
  // record.
  EXPECT_EQ(board.Stored(), after);
  EXPECT_TRUE(pOld->IsDeleted());
  EXPECT_FALSE(pNew->IsDeleted());
  EXPECT_EQ(pOwned->GetNumber(), 40);
  EXPECT_EQ(pOther->GetNumber(), 60);
}

TEST(MapUndoTest, ALineThatCannotBeAttachedAgainLeavesTheRecord) {
  CMapBoard board;
  IMapPt* pA = board.TestPoint({1000, 1000}, 1);
  IMapPt* pB = board.TestPoint({5000, 1000}, 2);
  IMapPt* pC = board.TestPoint({9000, 1000}, 3);
  IMapPt* pD = board.TestPoint({9000, 5000}, 4);
  IMapLine* pGone = board.Line(pA, pB);
  CMapUndo undo(TRUE, pGone);
  pGone->SetDeleted(TRUE);
  // Later commands fill both line places of pA.
  board.Line(pA, pC);
  board.Line(pA, pD);

  // A point has two line places and both of pA's are taken, so the line cannot return. It stays
  // deleted and is dropped from the record.
  undo.Undo(&board);
  EXPECT_TRUE(pGone->IsDeleted());
  EXPECT_EQ(undo.GetMapLineCount(), 0);
  // The free end must not be attached alone, which would leave pB pointing at a deleted line.
  EXPECT_EQ(pB->GetMapLine(TRUE), nullptr);
  // The dropped line must not come back into the record on the way forward.
  undo.Redo(&board);
  EXPECT_EQ(undo.GetMapLineCount(), 0);
}

TEST(MapUndoTest, ARecordOutlivesTheBoardItWasMadeOn) {
  // Held outside the block, so the record is still there after the board has been destroyed.
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_WIREWEAVE_UNDO_DELETE_LINES));
  {
    CMapBoard board;
    IMapPt* pA = board.TestPoint({1000, 1000}, 1);
    IMapPt* pB = board.FreeNode({5000, 1000});
    IMapLine* pLine = board.Line(pA, pB);
    undo->AddMapLine(pLine);
    pLine->SetDeleted(TRUE);
    undo->AddMapPt(pB);
    pB->SetDeleted(TRUE);
    undo->SaveTip(pA);
    // Empties the map while the record still refers to its line and points, so the record has to
    // keep them alive by itself.
    board.Map()->RemoveAll();
  }
  // With the board gone there is no view to pass, so both directions have to work with null.
  undo->Undo(nullptr);
  undo->Redo(nullptr);
  // Unlike the line in the test above, this one could be attached again and therefore stays in the
  // record.
  EXPECT_EQ(undo->GetMapLineCount(), 1);
}

}  // namespace
