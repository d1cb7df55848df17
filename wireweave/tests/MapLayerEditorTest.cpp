// The shared wiring-map services: which layers carry a map, the hit tests at their tolerance
// limits, clearing tips with the assist test points of a net, and taking lines and points out
// of a chain.
#include <boardkeep/IDraw.h>
#include <boardkeep/ILayer.h>
#include <corekit/IZoom.h>

#include <gtest/gtest.h>

#include "MapBoard.h"
#include "map/MapLayerEditor.h"
#include "map/MapUndo.h"
#include "res/WireweaveResource.h"

using wwtest::CMapBoard;

namespace {

// Checks the map layer editor on small boards built point by point. The hit tests run on a fixture
// with a fixed zoom, so that each tolerance can be tried just inside and just outside its limit;
// some of them take screen pixels and others board coordinates. The editing tests pass one undo
// record through several calls, and then check which points, lines and tips it holds and which
// objects are deleted. Deleted objects stay in their lists and have to be passed over by the
// editor.
TEST(MapLayerEditorTest, MapLayersAreSidesAndGraphicDocumentLayers) {
  CMapBoard board;
  ILayerList* pList = board.m_root->GetLayerList();
  struct CASE {
    int nKind;
    int nType;
    BOOL bMap;
  };
  // The last case has a type that would carry a map but the wrong kind, so kind and type must both
  // fit.
  const CASE kCases[] = {
      {LAYER_KIND_GRAPHIC, LAYER_TYPE_TOP, TRUE},      {LAYER_KIND_GRAPHIC, LAYER_TYPE_BOTTOM, TRUE},
      {LAYER_KIND_GRAPHIC, LAYER_TYPE_DOCUMENT, TRUE}, {LAYER_KIND_GRAPHIC, LAYER_TYPE_SIGNAL, FALSE},
      {LAYER_KIND_DRILL, LAYER_TYPE_DOCUMENT, FALSE},
  };
  for (const CASE& c : kCases) {
    ILayer* pLayer = pList->CreateLayer(c.nKind);
    pLayer->SetLayerType(c.nType);
    EXPECT_EQ(IsMapLayer(pLayer), c.bMap) << c.nKind << " " << c.nType;
  }
  EXPECT_FALSE(IsMapLayer(nullptr));

  CMapLayerEditor editor;
  EXPECT_EQ(editor.GetWorkMapManager(&board), board.Map());
  // Without a current layer there is no work map, even though the top layer still has one.
  board.m_pTop->SetCurrent(FALSE);  // no current layer
  EXPECT_EQ(editor.GetWorkMapManager(&board), nullptr);
  // The top layer of the board is 0 and the loop above added its cases behind it, so the fourth
  // case is layer 4.
  pList->SetCurrentLayer(4);  // the Signal layer
  EXPECT_EQ(editor.GetWorkMapManager(&board), nullptr);
}

// A view of 100 units per pixel: 3 pixels are 300 units, 5 pixels 500.
class MapHitTest : public ::testing::Test {
protected:
  MapHitTest() {
    SIZE client = {1000, 1000};
    m_zoom->SetClientSize(&client);
    POINT centre = {50000, 50000};
    // 0.01 pixels per unit, so one pixel is 100 units.
    m_zoom->SetZoom(&centre, 0.01);
  }
  // Takes the point by value because LPtoDP overwrites it. Only for the hit tests that are handed
  // the zoom; the others get board coordinates as they are.
  CPoint Screen(POINT pt) {
    m_zoom->LPtoDP(&pt);
    return CPoint(pt.x, pt.y);
  }

  CMapBoard m_board;
  CQvRef<IZoom> m_zoom{CreateZoom()};
  CQvRef<IDraw> m_draw{GetICreateGraphicObj()->CreateDraw()};
  CMapLayerEditor m_editor;
};

TEST_F(MapHitTest, ALineIsHitStrictlyWithinThreePixels) {
  IMapPt* pA = m_board.TestPoint({40000, 50000}, 1);
  IMapPt* pB = m_board.TestPoint({60000, 50000}, 2);
  IMapLine* pLine = m_board.Line(pA, pB);
  // 200 units off the line is 2 pixels, a hit; the 300 units of the next check are exactly 3
  // pixels and already miss.
  EXPECT_EQ(m_editor.HitMapLine(m_board.Map(), m_zoom.Get(), Screen({50000, 50200}), m_draw.Get()), pLine);
  EXPECT_EQ(m_editor.HitMapLine(m_board.Map(), m_zoom.Get(), Screen({50000, 50300}), m_draw.Get()), nullptr);
  pLine->SetDeleted(TRUE);
  EXPECT_EQ(m_editor.HitMapLine(m_board.Map(), m_zoom.Get(), Screen({50000, 50000}), m_draw.Get()), nullptr);
}

TEST_F(MapHitTest, TipsBeforeLeadersAndBendsInclusive) {
  IMapPt* pPt = m_board.TestPoint({40000, 40000}, 7);
  const RECT tip = {50000, 50000, 52000, 51000};
  pPt->SetTipRect(&tip);
  // Bends the leader at (40000, 50500): a first leg straight along x = 40000 from the point, then
  // a second one to the tip.
  pPt->InsertVertex(1, {40000, 50500});
  int nSegment = 0;
  BOOL bOnTip = FALSE;
  EXPECT_EQ(m_editor.HitTipOrLeader(m_board.Map(), m_zoom.Get(), Screen({51000, 50500}), nSegment, bOnTip), pPt);
  EXPECT_TRUE(bOnTip);
  // On the tip itself there is no leader segment to report.
  EXPECT_EQ(nSegment, -1);
  // 100 units, or 1 pixel, beside the first leg, so segment 1 is reported.
  EXPECT_EQ(m_editor.HitTipOrLeader(m_board.Map(), m_zoom.Get(), Screen({40100, 45000}), nSegment, bOnTip), pPt);
  EXPECT_FALSE(bOnTip);
  EXPECT_EQ(nSegment, 1);
  EXPECT_EQ(m_editor.HitTipOrLeader(m_board.Map(), m_zoom.Get(), Screen({30000, 30000}), nSegment, bOnTip), nullptr);
  // A miss resets the segment, so the 1 from the hit before does not linger.
  EXPECT_EQ(nSegment, -1);

  int nVertex = 0;
  // Exactly 5 pixels from the bend in x and in y, about 7 in a straight line: the limit applies to
  // each axis separately and includes its end.
  EXPECT_EQ(m_editor.HitBendPoint(m_board.Map(), m_zoom.Get(), Screen({40500, 50000}), nVertex), pPt);
  EXPECT_EQ(nVertex, 1);
  // One unit past the tolerance of 500 in x is enough to miss.
  EXPECT_EQ(m_editor.HitBendOf(pPt, 500, CPoint(40501, 50500)), -1);
  EXPECT_EQ(m_editor.HitTip(m_board.Map(), m_draw.Get(), CPoint(51000, 50500), FALSE), pPt);

  // Number -1 and no custom text: no tip for any hit test, whatever the tip box says.
  pPt->SetNumber(-1);
  EXPECT_EQ(m_editor.HitTip(m_board.Map(), m_draw.Get(), CPoint(51000, 50500), FALSE), nullptr);
  EXPECT_EQ(m_editor.HitTipOrLeader(m_board.Map(), m_zoom.Get(), Screen({51000, 50500}), nSegment, bOnTip), nullptr);
  EXPECT_EQ(m_editor.HitBendPoint(m_board.Map(), m_zoom.Get(), Screen({40000, 50500}), nVertex), nullptr);
}

TEST_F(MapHitTest, MapPointsFirstListThenAssistOnlyWhenAsked) {
  IMapPt* pAssist = m_board.AssistPoint({20000, 20000}, 3, 5);
  pAssist->SetSymbolSize(2000);
  // Lies on the same spot as the assist point and was added after it, so the hit shows that the
  // first list is searched first, not that the older point wins.
  IMapPt* pFirst = m_board.TestPoint({20000, 20000}, 3, 5);
  EXPECT_EQ(m_editor.HitMapPt(m_board.Map(), m_draw.Get(), CPoint(20500, 19500), 0, TRUE), pFirst);
  pFirst->SetDeleted(TRUE);
  // With the first point deleted only the assist point is left there, and FALSE keeps the second
  // list out of the search.
  EXPECT_EQ(m_editor.HitMapPt(m_board.Map(), m_draw.Get(), CPoint(20500, 19500), 0, FALSE), nullptr);
  EXPECT_EQ(m_editor.HitMapPt(m_board.Map(), m_draw.Get(), CPoint(20500, 19500), 0, TRUE), pAssist);
}

TEST(MapLayerEditorTest, ClearingATipGroupResetsTheAssistNumbersOnly) {
  CMapBoard board;
  IMapPt* pPt = board.TestPoint({1000, 1000}, 12, 5);
  IMapPt* pAssist = board.AssistPoint({3000, 1000}, 12, 5);
  IMapPt* pOtherNet = board.AssistPoint({5000, 1000}, 13, 6);
  const RECT tip = {1500, 1500, 2500, 2000};
  pPt->SetTipRect(&tip);
  pAssist->SetTipRect(&tip);
  CMapLayerEditor editor;
  CMapUndo undo(IDS_WIREWEAVE_UNDO_DELETE_TIP);
  // Starts from one point of net 5 and also reaches the assist point of that net; both tips go
  // into the undo record.
  EXPECT_TRUE(editor.ClearTipGroup(board.Map(), pPt, &undo, &board.m_wnd, TRUE));
  EXPECT_EQ(pPt->GetNumber(), 12);
  // The assist point loses its number along with its tip, while the test point above keeps 12.
  EXPECT_EQ(pAssist->GetNumber(), -1);
  EXPECT_EQ(pOtherNet->GetNumber(), 13);
  EXPECT_EQ(undo.GetTipCount(), 2);
  const int nInvalidates = board.m_wnd.m_nInvalidates;
  // The tip is already gone: the call returns FALSE, records nothing and asks for no repaint, so
  // it can be repeated without filling the undo record.
  EXPECT_FALSE(editor.ClearTip(pPt, &undo, &board.m_wnd));
  EXPECT_EQ(undo.GetTipCount(), 2);
  EXPECT_EQ(board.m_wnd.m_nInvalidates, nInvalidates);

  CArray<IMapPt*, IMapPt*> found;
  pOtherNet->SetIndex(4);
  // Looks assist points up by index, not by number: 4 was set just above, while the number is
  // still 13.
  EXPECT_EQ(editor.FindAssistPtsOnSides(board.m_root->GetLayerList(), -1, 4, found), 1);
  EXPECT_EQ(found[0], pOtherNet);
}

TEST(MapLayerEditorTest, RemovingALineDeletesAFreeEndLeftAloneAndKeepsALinkedOne) {
  CMapBoard board;
  IMapPt* pNail = board.TestPoint({1000, 1000}, 1);
  IMapPt* pBend = board.FreeNode({3000, 1000});
  IMapPt* pLoose = board.FreeNode({5000, 1000});
  // The chain is nail, bend, loose end. The bend is shared by both lines, so it survives the
  // removal of the outer one.
  IMapLine* pKept = board.Line(pNail, pBend);
  IMapLine* pRemoved = board.Line(pBend, pLoose);
  const RECT tip = {1500, 1500, 2500, 2000};
  pNail->SetTipRect(&tip);
  CMapLayerEditor editor;
  CMapUndo undo(TRUE, nullptr);
  editor.RemoveMapLine(pRemoved, &board.m_wnd, board.Map(), &undo);
  EXPECT_TRUE(pRemoved->IsDeleted());
  EXPECT_TRUE(pLoose->IsDeleted());
  EXPECT_FALSE(pBend->IsDeleted());
  // Only the loose end was deleted and recorded.
  EXPECT_EQ(undo.GetMapPtCount(), 1);

  // The last line of an owned nail: the nail stays and loses its tip.
  editor.RemoveMapLine(pKept, nullptr, board.Map(), &undo);
  EXPECT_FALSE(pNail->IsDeleted());
  EXPECT_TRUE(pBend->IsDeleted());
  EXPECT_EQ(undo.GetTipCount(), 1);
  // Both removals went into the same record, so one Undo brings back both lines' objects.
  undo.Undo(&board);
  EXPECT_FALSE(pKept->IsDeleted());
  EXPECT_FALSE(pLoose->IsDeleted());
}

TEST(MapLayerEditorTest, TakingAPointOutOfAChainJoinsItsNeighbours) {
  CMapBoard board;
  IMapPt* pA = board.TestPoint({1000, 1000}, 1);
  IMapPt* pMiddle = board.FreeNode({3000, 1000});
  IMapPt* pB = board.TestPoint({5000, 1000}, 2);
  board.Line(pA, pMiddle);
  board.Line(pMiddle, pB);
  CMapLayerEditor editor;
  CMapUndo undo(TRUE, nullptr);
  editor.RemoveFromChain(&board, pMiddle, &board.m_wnd, board.Map(), &undo);
  EXPECT_TRUE(pMiddle->IsDeleted());
  // One live line from x 1000 to x 5000 has replaced the two that met at the removed point.
  EXPECT_EQ(board.LiveLines(), (std::vector<std::pair<LONG, LONG>>{{1000, 5000}}));
  // The two lines taken out and the one that joins the neighbours.
  EXPECT_EQ(undo.GetMapLineCount(), 3);

  // An end of the chain: its line goes and nothing joins.
  editor.RemoveFromChain(&board, pB, nullptr, board.Map(), &undo);
  // Unlike the free middle point, this one is owned by a pad and outlives its last line.
  EXPECT_FALSE(pB->IsDeleted());
  EXPECT_TRUE(board.LiveLines().empty());
}

}  // namespace
