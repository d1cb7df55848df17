// The hand-drawing map-line tools driven by the mouse in a board view: the nail order of a
// rectangle, "Map orient", adding, inserting, deleting and exchanging, each action one undo step
// that gives the stored board back.
#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <corekit/IReg.h>
#include <wireweave/IMapTool.h>
#include <wireweave/MapLineTools.h>

#include <gtest/gtest.h>

#include "MapToolView.h"
#include "lines/MapOrientDlg.h"
#include "lines/MapPointOrder.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::MapToolTest;

namespace {

// Coordinates go into pairs of LONG because std::pair has operator==, which EXPECT_EQ needs and
// POINT lacks.
typedef std::vector<std::pair<LONG, LONG>> Xys;

// OrderMapPoints answers with indices into points, not with points, so the indices are turned back
// into coordinates here. The expected tables can then be written as the path itself, whatever
// order the input came in.
Xys Ordered(const std::vector<POINT>& points, const MAP_ORDER& order) {
  Xys out;
  for (int i : OrderMapPoints(points, order))
    out.emplace_back(points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y);
  return out;
}

TEST(MapPointOrderTest, ColumnsRowsAndTheSplitFollowTheStartAndTheFormerColumn) {
  const std::vector<POINT> square = {{4000, 4000}, {0, 0}, {4000, 0}, {0, 4000}};
  // The start lies to the lower left of the whole square, so both axes should be walked upwards,
  // away from it. The proposal leaves bSame off, which means the columns snake.
  MAP_ORDER proposal = ProposeOrder(square, POINT{-1000, -1000});
  EXPECT_TRUE(proposal.bColumns);
  EXPECT_TRUE(proposal.bXAscending);
  EXPECT_TRUE(proposal.bYAscending);
  EXPECT_FALSE(proposal.bSame);
  struct CASE {
    const char* pszName;
    std::vector<POINT> points;
    MAP_ORDER order;
    Xys expected;
  };
  // The last flag decides how the second column is walked. With FALSE the path goes up at x = 0
  // and comes down at x = 4000; with TRUE it starts again from y = 0. In the last case with
  // several columns, the single point at x = 3000 still counts as a column, and the one at x =
  // 6000 runs upwards like the first.
  const CASE kCases[] = {
      {"square by columns snakes", square, {TRUE, TRUE, TRUE, FALSE}, {{0, 0}, {0, 4000}, {4000, 4000}, {4000, 0}}},
      {"square by columns, same", square, {TRUE, TRUE, TRUE, TRUE}, {{0, 0}, {0, 4000}, {4000, 0}, {4000, 4000}}},
      {"square by rows from the top right",
       square,
       {FALSE, FALSE, FALSE, FALSE},
       {{4000, 4000}, {0, 4000}, {0, 0}, {4000, 0}}},
      // 1990 from the first point is within 2000 of the reference (first x + 10): one column.
      {"one column under the split",
       {{0, 0}, {1990, 5000}, {0, 2000}},
       {TRUE, TRUE, TRUE, FALSE},
       {{0, 0}, {0, 2000}, {1990, 5000}}},
      {"a lone point between columns",
       {{0, 0}, {0, 3000}, {3000, 0}, {6000, 0}, {6000, 3000}},
       {TRUE, TRUE, TRUE, FALSE},
       {{0, 0}, {0, 3000}, {3000, 0}, {6000, 0}, {6000, 3000}}},
      {"one point", {{5, 5}}, {TRUE, TRUE, TRUE, FALSE}, {{5, 5}}},
  };
  for (const CASE& c : kCases) EXPECT_EQ(Ordered(c.points, c.order), c.expected) << c.pszName;
}

TEST(MapPointOrderTest, PointsAlreadyInOrderSortInNLogN) {
  std::vector<POINT> points;
  // A step of 3000 is above the 2000 split, so these points form 200000 columns of one nail. The
  // largest x is 199999 * 3000 = 599997000, which still fits a 32-bit LONG. A quadratic sort would
  // need some 2 * 10^10 comparisons and would show as a very slow run.
  for (LONG i = 0; i < 200000; ++i) points.push_back({i * 3000, i % 7});
  const std::vector<int> order = OrderMapPoints(points, MAP_ORDER{TRUE, TRUE, TRUE, FALSE});
  ASSERT_EQ(order.size(), points.size());
  // ASSERT rather than EXPECT, so that a wrong order stops at the first difference instead of
  // printing up to 200000 failures.
  for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], static_cast<int>(i));
}

class MapOrientDlgTest : public MapToolTest {};

TEST_F(MapOrientDlgTest, TheIncomingPairIsCheckedAndTheChosenPictureComesBack) {
  struct CASE {
    int nPress;
    int bColumns;
    int bZ;
    int bDoNotShow;
  };
  // nPress 0 means no picture is pressed, so the incoming pair has to come back as it went in. The
  // other two rows change the direction and the Z flag together, then the Z flag alone.
  const CASE kCases[] = {{0, 1, 0, 0}, {IDC_MAPORIENT_ROWS_Z, 0, 1, 1}, {IDC_MAPORIENT_COLUMNS_Z, 1, 1, 0}};
  CResourceScope scope(WireweaveResources());
  for (const CASE& c : kCases) {
    CMapOrientDlg dlg;
    dlg.bColumns = 1;
    dlg.bZ = 0;
    // The two start flags get different values on purpose: if the dialog swapped or reset them,
    // the checks after DoModal would fail.
    dlg.bLeftStart = 0;
    dlg.bBottomStart = 1;
    // The script has to be queued before DoModal, which returns only once the dialog has ended.
    // The lambda holds c by reference; that works because the dialog runs within the same pass of
    // the loop.
    Prompts().ExpectDialog(IDD_MAP_ORIENT, DriveDialog([&](CDialogDriver& d) {
                             EXPECT_EQ(static_cast<CButton*>(d.Item(IDC_MAPORIENT_COLUMNS))->GetCheck(), BST_CHECKED);
                             if (c.nPress != 0) d.Check(c.nPress);
                             if (c.bDoNotShow) d.Check(IDC_MAPORIENT_DO_NOT_SHOW);
                             d.Press(IDOK);
                           }));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.bColumns, c.bColumns);
    EXPECT_EQ(dlg.bZ, c.bZ);
    EXPECT_EQ(dlg.bDoNotShowLater, c.bDoNotShow);
    EXPECT_EQ(dlg.bLeftStart, 0);
    EXPECT_EQ(dlg.bBottomStart, 1);
  }
}

TEST(MapOrientPictureTest, TheArrowMarksTheStartCornerAndTheSetsDiffer) {
  const auto tall = CMapOrientDlg::Picture(true, true, false, true, true);
  // Compared with tall, these three pictures differ in one argument at a time: the first, the
  // fourth and the third. An argument that the drawing ignored would give equal pixels.
  EXPECT_NE(tall, CMapOrientDlg::Picture(false, true, false, true, true));
  EXPECT_NE(tall, CMapOrientDlg::Picture(true, true, false, false, true));
  EXPECT_NE(tall, CMapOrientDlg::Picture(true, true, true, true, true));
  // The arrow (red) lies in the lower-left quarter when the chain starts there.
  auto redIn = [](const std::vector<DWORD>& bits, bool bLeft, bool bBottom) {
    // Counts the red pixels in one quarter of the picture. The pixels are stored row by row, and
    // row 0 is at the top, so the bottom half is the one with the larger y.
    int n = 0;
    for (int y = 0; y < CMapOrientDlg::kPictureHeight; ++y)
      for (int x = 0; x < CMapOrientDlg::kPictureWidth; ++x) {
        const bool bInLeft = x < CMapOrientDlg::kPictureWidth / 2;
        const bool bInBottom = y >= CMapOrientDlg::kPictureHeight / 2;
        if (bInLeft == bLeft && bInBottom == bBottom &&
            bits[static_cast<size_t>(y * CMapOrientDlg::kPictureWidth + x)] == 0x00E02020u)
          ++n;
      }
    return n;
  };
  EXPECT_GT(redIn(tall, true, true), 0);
  EXPECT_EQ(redIn(tall, false, false), 0);
  // The last two arguments choose the corner. With both false the arrow must move to the upper
  // right, and the lower left, where tall had it, must hold no red.
  const auto topRight = CMapOrientDlg::Picture(false, false, true, false, false);
  EXPECT_GT(redIn(topRight, false, false), 0);
  EXPECT_EQ(redIn(topRight, true, true), 0);
}

class AddMapLineTest : public MapToolTest {
protected:
  // The base SetUp has to run first, because the mouse driver and AddTool belong to the base
  // fixture. AddTool gives back the command that makes the new tool the active one.
  void SetUp() override {
    MapToolTest::SetUp();
    m_pTool = new CFunctionE_AddMapLine;
    m_pMouse->Command(AddTool(m_pTool));
  }
  // Kept so that the tests can ask the tool about its state; this class never deletes it.
  CFunctionE_AddMapLine* m_pTool = nullptr;
};

TEST_F(AddMapLineTest, ClicksChainNailsAndEmptySpaceButRefuseTheLoop) {
  m_pView->OnSelectPoint();
  IMapPt* pA = Nail(50000, 50000, 1);
  IMapPt* pB = Nail(100000, 50000, 2);
  IMapPt* pC = Nail(150000, 50000, 3);
  // Taken after the nails are placed, so undo has to remove the lines and the new node but not the
  // nails.
  const bktest::Bytes before = Stored();
  // The first click just picks the start nail. Nothing on the board changes, hence no undo step
  // yet.
  Click(50000, 50000);
  EXPECT_TRUE(UndoSteps().empty());
  Click(100000, 50000);
  Click(150000, 50000);
  EXPECT_EQ(ChainFrom(pA), (std::vector<LONG>{50000, 100000, 150000}));
  Click(50000, 50000);  // the far end of the chain: no loop
  EXPECT_EQ(LiveLineCount(), 2);
  Click(150000, 120000);  // empty space: a new node
  // The second 150000 is the new node at (150000, 120000). That it hangs on pC shows that the
  // refused click on pA did not move the start.
  EXPECT_EQ(ChainFrom(pA), (std::vector<LONG>{50000, 100000, 150000, 150000}));
  const std::vector<CString> steps = UndoSteps();
  // Two joins and one new node with its line make three steps; the click on the start and the
  // refused loop add none.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].Find("Add map-line"), 0);
  EXPECT_TRUE(m_pView->m_bModified);
  EXPECT_EQ(pB->GetNumber(), 2);
  EXPECT_EQ(pC->GetNumber(), 3);
  const bktest::Bytes after = Stored();
  ExpectUndoRedo(before, after, 3);
}

TEST_F(AddMapLineTest, ShiftMovesJoinExistingNailsOnlyAndTheRightButtonDropsTheStart) {
  m_pView->OnSelectPoint();
  IMapPt* pA = Nail(50000, 50000, 1);
  Nail(100000, 50000, 2);
  Click(50000, 50000);
  // With Shift held, moving over a nail joins it without a click.
  m_pMouse->HoldShift(true);
  MoveToBoard(80000, 80000);  // empty space: nothing on a move
  MoveToBoard(100000, 50000);
  m_pMouse->HoldShift(false);
  EXPECT_EQ(ChainFrom(pA), (std::vector<LONG>{50000, 100000}));
  // Still two: the move across empty space made no node, although a click there would have.
  EXPECT_EQ(Map()->GetMapPtCount(), 2);
  // With a start set, the right button is used up by the tool, so the view must not open its
  // context menu as well.
  m_pMouse->RightClick();
  EXPECT_FALSE(m_pTool->HasContent());
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
}

TEST_F(AddMapLineTest, ARectangleAsksMapOrientOrdersTheNailsAndCancelChangesNothing) {
  // The option is static and outlives the test, so it is set here and put back to 1 at the end.
  // Otherwise the result would depend on which tests ran before.
  IMapTool::SetMapLineOrientOption(1);
  IMapPt* pStart = Nail(20000, 20000, 1);
  // Four unnumbered nails, 4000 apart on both axes. That is more than the column split of 2000, so
  // they form two columns of two.
  for (LONG x : {50000, 54000})
    for (LONG y : {50000, 54000}) Nail(x, y, -1);
  m_pView->OnSelectPoint();
  // The start nail is picked in point mode before switching to rectangle mode. It survives the
  // cancelled dialog: the second rectangle below begins without picking it again.
  Click(20000, 20000);
  m_pView->OnSelectRect();
  const bktest::Bytes before = Stored();
  Prompts().ExpectDialog(IDD_MAP_ORIENT, DriveDialog([](CDialogDriver& d) { d.Press(IDCANCEL); }));
  Click(40000, 40000);
  Click(60000, 60000);
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(UndoSteps().empty());
  Prompts().ExpectDialog(IDD_MAP_ORIENT, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_MAPORIENT_DO_NOT_SHOW);
                           d.Press(IDOK);
                         }));
  Click(40000, 40000);
  Click(60000, 60000);
  EXPECT_EQ(IMapTool::IsMapLineOrientOption(), 0);
  // -1 is neither option value, so a key or value that could not be read is not mistaken for a
  // stored 0.
  int bStored = -1;
  if (HKEY hKey = IReg::GetRegLoadKey("Vexa-ICT\\Wireweave\\AddMapLine"); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_bMapLineOrientOption", bStored);
    RegCloseKey(hKey);
  }
  EXPECT_EQ(bStored, 0) << "kept when confirmed";
  std::vector<LONG> ys;
  IMapLine* pLine = pStart->GetMapLine(TRUE);
  // Walks the chain nail by nail: step over the line to its other end, then take that nail's other
  // line, until there is none.
  for (IMapPt* pPt = pStart; pLine != nullptr; pLine = pPt->GetOtherMapLine(pLine)) {
    pPt = pLine->GetOtherEnd(pPt);
    // Packs x and y into one number so that the whole path is compared: (50000, 54000) becomes
    // 500000 + 54 = 500054. The expected values run up the first column and down the second.
    ys.push_back(Pos(pPt).x * 10 + Pos(pPt).y / 1000);
  }
  EXPECT_EQ(ys, (std::vector<LONG>{500050, 500054, 540054, 540050}));
  ASSERT_EQ(UndoSteps().size(), 1u);
  // The last nail joined, (54000, 50000), becomes the new start, so drawing can go on from there.
  EXPECT_EQ(m_pTool->GetStart().x, 54000);
  ExpectUndoRedo(before, Stored());
  IMapTool::SetMapLineOrientOption(1);
}

TEST_F(AddMapLineTest, ARectangleMeetingAChainEndFirstJoinsThatChainAlone) {
  // With the option off, no dialog comes up, so no prompt is queued here.
  IMapTool::SetMapLineOrientOption(0);
  IMapPt* pStart = Nail(20000, 20000, 1);
  IMapPt* pEnd = Nail(50000, 50000, 7);
  IMapPt* pOther = Nail(90000, 90000, 8);
  Line(pEnd, pOther);
  // This nail lies in the rectangle too, but the result below does not contain it: once the start
  // has joined the chain end at (50000, 50000), the rest of the rectangle is left alone.
  Nail(55000, 55000, -1);
  m_pView->OnSelectPoint();
  Click(20000, 20000);
  m_pView->OnSelectRect();
  Click(40000, 40000);
  Click(60000, 60000);
  EXPECT_EQ(ChainFrom(pStart), (std::vector<LONG>{20000, 50000, 90000}));
  IMapTool::SetMapLineOrientOption(1);
}

class InsertMapLineTest : public MapToolTest {};

TEST_F(InsertMapLineTest, ThreeClicksAfterALineGoInOrderFromTheLowEnd) {
  IMapPt* pHigh = Nail(50000, 50000, 9);
  IMapPt* pLow = Nail(250000, 50000, 2);
  // The line is drawn from nail 9 to nail 2, so LowEnd has to go by the nail numbers and not by
  // the direction in which the line was made.
  Line(pHigh, pLow);
  for (LONG x : {200000, 150000, 100000}) Nail(x, 100000, -1);
  auto* pTool = new CFunctionE_InsertMapLine;
  m_pMouse->Command(AddTool(pTool));
  m_pView->OnSelectPoint();
  const bktest::Bytes before = Stored();
  // The middle of the line. This click selects it and adds no undo step, which is why three steps
  // are expected for four clicks.
  Click(150000, 50000);
  ASSERT_NE(pTool->GetSelectedLine(), nullptr);
  EXPECT_EQ(CFunctionE_InsertMapLine::LowEnd(pTool->GetSelectedLine()), pLow);
  // Every new nail goes between the one inserted before it and the high end. If they all went next
  // to the low end, the three would come out reversed.
  for (LONG x : {200000, 150000, 100000}) Click(x, 100000);
  EXPECT_EQ(ChainFrom(pLow), (std::vector<LONG>{250000, 200000, 150000, 100000, 50000}));
  ASSERT_EQ(UndoSteps().size(), 3u);
  ExpectUndoRedo(before, Stored(), 3);
}

TEST_F(InsertMapLineTest, ClicksOnALeaderInsertBendPointsInOrderWithoutUndo) {
  IMapPt* pPt = Nail(50000, 50000, 4);
  // The tip box lies to the right of the nail at the same height, so its leader passes through
  // (100000, 50000).
  const RECT rcTip = {150000, 45000, 170000, 55000};
  pPt->SetTipRect(&rcTip);
  m_pMouse->Command(AddTool(new CFunctionE_InsertMapLine));
  m_pView->OnSelectPoint();
  Click(100000, 50000);  // on the leader
  Click(80000, 80000);
  Click(120000, 80000);
  // Two ends plus two bend points. Indices 1 and 2 are the bends, in the order of the clicks.
  ASSERT_EQ(pPt->GetVertexCount(), 4);
  POINT v = {0, 0};
  EXPECT_EQ(pPt->GetVertex(&v, 1)->x, 80000);
  EXPECT_EQ(pPt->GetVertex(&v, 2)->x, 120000);
  EXPECT_TRUE(UndoSteps().empty());
  EXPECT_TRUE(m_pView->m_bModified);
}

class DeleteMapToolsTest : public MapToolTest {};

TEST_F(DeleteMapToolsTest, AClickDeletesALineAndAFreeEndWithItAsOneStep) {
  IMapPt* pA = Nail(50000, 50000, 1);
  IMapPt* pFree = Free(150000, 50000);
  IMapPt* pB = Nail(250000, 50000, 2);
  Chain({pA, pFree, pB});
  m_pMouse->Command(AddTool(new CFunctionE_DeleteMapLine));
  m_pView->OnSelectPoint();
  const bktest::Bytes before = Stored();
  Click(100000, 150000);  // nothing there: no step
  EXPECT_TRUE(UndoSteps().empty());
  // Deletes the line from the free node to pB. The free node still holds its line to pA and
  // therefore stays.
  Click(200000, 50000);
  EXPECT_EQ(LiveLineCount(), 1);
  EXPECT_FALSE(pFree->IsDeleted());
  // The free node loses its last line here and goes with it in the same step, so two clicks give
  // two steps and not three.
  Click(100000, 50000);
  EXPECT_TRUE(pFree->IsDeleted());
  EXPECT_EQ(UndoSteps().size(), 2u);
  ExpectUndoRedo(before, Stored(), 2);
}

TEST_F(DeleteMapToolsTest, ARectangleDeletesTheLinesCrossingIt) {
  IMapPt* pA = Nail(50000, 50000, 1);
  IMapPt* pB = Nail(150000, 50000, 2);
  IMapPt* pC = Nail(150000, 250000, 3);
  Chain({pA, pB, pC});
  m_pMouse->Command(AddTool(new CFunctionE_DeleteMapLine));
  const bktest::Bytes before = Stored();
  // Two opposite corners of the rectangle. Neither line lies wholly inside: A-B comes in through
  // the left edge and B-C leaves through the edge at y = 100000, so crossing is enough.
  Click(100000, 20000);
  Click(180000, 100000);  // crosses A-B and B-C
  EXPECT_EQ(LiveLineCount(), 0);
  ASSERT_EQ(UndoSteps().size(), 1u);
  EXPECT_EQ(UndoSteps()[0].Find("Delete map-lines"), 0);
  ExpectUndoRedo(before, Stored());
}

TEST_F(DeleteMapToolsTest, ANailLeavesItsChainJoinedAndABendPointGoesByAClick) {
  IMapPt* pA = Nail(50000, 50000, 1);
  IMapPt* pB = Nail(150000, 50000, 2);
  IMapPt* pC = Nail(250000, 50000, 3);
  Chain({pA, pB, pC});
  const RECT rcTip = {40000, 200000, 60000, 210000};
  pA->SetTipRect(&rcTip);
  // Index 1 puts the bend between the two ends of the leader, making three vertices.
  pA->InsertVertex(1, POINT{100000, 150000});
  m_pMouse->Command(AddTool(new CFunctionE_DeleteMapPt));
  m_pView->OnSelectPoint();
  const bktest::Bytes before = Stored();
  Click(150000, 50000);
  EXPECT_EQ(ChainFrom(pA), (std::vector<LONG>{50000, 250000}));
  ExpectUndoRedo(before, Stored());
  Click(100000, 150000);
  EXPECT_EQ(pA->GetVertexCount(), 2);
  // Still the one step from deleting the nail: like inserting a bend, removing one is not recorded
  // for undo.
  EXPECT_EQ(UndoSteps().size(), 1u);
}

class ExchangeMapLineTest : public MapToolTest {};

TEST_F(ExchangeMapLineTest, NeighboursSwapPlacesAndNumbersButChainEndsDoNot) {
  IMapPt* pP = Nail(50000, 50000, 1);
  IMapPt* pA = Nail(100000, 50000, 2);
  IMapPt* pB = Nail(150000, 50000, 3);
  IMapPt* pQ = Nail(200000, 50000, 4);
  Chain({pP, pA, pB, pQ});
  auto* pTool = new CFunctionE_ExchangeMapLine;
  m_pMouse->Command(AddTool(pTool));
  m_pView->OnSelectPoint();
  Click(50000, 50000);
  Click(200000, 50000);  // the two ends: refused
  EXPECT_EQ(ChainFrom(pP), (std::vector<LONG>{50000, 100000, 150000, 200000}));
  EXPECT_TRUE(UndoSteps().empty());
  // Drops the nail picked first and its selection, so that the exchange below starts afresh and
  // the stored board is taken with nothing picked.
  m_pMouse->RightClick();
  EXPECT_EQ(pTool->GetFirst(), nullptr);
  EXPECT_FALSE(pP->IsSelected());
  EXPECT_EQ(m_pView->m_nContextMenus, 0);

  const bktest::Bytes before = Stored();
  Click(100000, 50000);
  EXPECT_TRUE(pA->IsSelected());
  Click(150000, 50000);
  EXPECT_EQ(ChainFrom(pP), (std::vector<LONG>{50000, 150000, 100000, 200000}));
  // The numbers belong to the places in the chain: pA now stands third and carries 3, while pB
  // takes 2, so the chain still counts upwards from pP.
  EXPECT_EQ(pA->GetNumber(), 3);
  EXPECT_EQ(pB->GetNumber(), 2);
  EXPECT_FALSE(pA->IsSelected());
  ASSERT_EQ(UndoSteps().size(), 1u);
  EXPECT_EQ(UndoSteps()[0].Find("Exchange node order"), 0);
  ExpectUndoRedo(before, Stored());
  (void)pQ;
}

TEST_F(ExchangeMapLineTest, AnEndAndAFarNailReverseTheStretchBetweenThem) {
  std::vector<IMapPt*> chain;
  for (int i = 0; i < 5; ++i) chain.push_back(Nail(50000 + i * 50000, 50000, i + 1));
  Chain(chain);
  IMapPt* pOther = Nail(50000, 200000, 9);  // another chain
  Line(pOther, Nail(150000, 200000, 10));
  // Nails of two different chains have no stretch between them, so the exchange is refused and
  // returns false.
  EXPECT_FALSE(CFunctionE_ExchangeMapLine::Exchange(&m_manager, Map(), chain[0], pOther));
  ASSERT_TRUE(CFunctionE_ExchangeMapLine::Exchange(&m_manager, Map(), chain[0], chain[3]));
  // The first four nails are turned round and the fifth keeps its place, now joined to chain[0].
  // chain[0] stands fourth and so gets number 4.
  EXPECT_EQ(ChainFrom(chain[3]), (std::vector<LONG>{200000, 150000, 100000, 50000, 250000}));
  EXPECT_EQ(chain[0]->GetNumber(), 4);
}

TEST_F(ExchangeMapLineTest, RingsOfAnOldJobAreWalkedWithoutHanging) {
  IMapPt* pA = Nail(50000, 50000, 1);
  IMapPt* pB = Nail(100000, 50000, 2);
  IMapPt* pC = Nail(100000, 100000, 3);
  Chain({pA, pB, pC});
  // Closes the ring, which the drawing tool itself refuses to do. A walk that waits for a nail
  // without a further line would never end here.
  Line(pC, pA);
  IMapPt* pLone = Nail(200000, 200000, 4);
  Line(pLone, Free(250000, 250000));
  // The walk round the ring has to stop before it gets back to pA, so the far end is the last nail
  // reached, pC.
  EXPECT_EQ(CFunctionE_AddMapLine::FarEnd(pA), pC);
  // pLone has a line of its own but is not in the ring. The search for it goes once round without
  // finding it and has to give up.
  EXPECT_FALSE(CFunctionE_ExchangeMapLine::Exchange(&m_manager, Map(), pA, pLone));
  EXPECT_TRUE(CFunctionE_ExchangeMapLine::Exchange(&m_manager, Map(), pA, pB));
}

}  // namespace
