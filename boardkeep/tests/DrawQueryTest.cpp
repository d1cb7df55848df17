// Point queries, hit tests and selection of the drawing engine on small boards.
#include <boardkeep/IArc.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>

#include "DrawBoard.h"

using bktest::CDrawBoard;

namespace {

// Stands in for the keyboard. It is a global because the key source is a plain function pointer
// without a context argument.
SHORT g_nCtrlState = 0;
// The key code is ignored: every key reports the same state, so a test cannot hold Ctrl down
// without holding the others too.
SHORT FakeKeyState(int) { return g_nCtrlState; }

// Each test fills an empty board, lets m_pDraw query or select on it, and reads the result from
// the features' own selected state, the layer's HasSelection or the returned rectangle. Key
// presses come from g_nCtrlState through FakeKeyState, so the outcome does not depend on the real
// keyboard.
class DrawQueryTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pBoard = new CDrawBoard;
    // The state outlives a fixture, and the click test leaves Ctrl pressed, so it is reset before
    // every test.
    g_nCtrlState = 0;
    SetDrawKeyStateSource(&FakeKeyState);
    m_pDraw->SetBrowseNetMode(0);
    m_pDraw->SetSingleKeySelect(TRUE);
  }
  void TearDown() override {
    // The source is set by a free function and not on m_pDraw, so it would stay in force for later
    // tests in the process if it were not taken away here.
    SetDrawKeyStateSource(nullptr);
    m_pBoard->Release();
    m_pDraw->Release();
  }

  IDraw* m_pDraw = nullptr;
  CDrawBoard* m_pBoard = nullptr;
};

}  // namespace

// Without a table the width of code 11 is unknown and a fixed reach takes its place. PtInLine
// returns the distance on a hit and -1 on a miss. The limit is exclusive: 499 is a hit and 500 is
// not. The point at x = 12000 lies on the line's extension but 2000 units past its end, so it
// misses.
TEST_F(DrawQueryTest, LineHitsWithoutApertureTableWithinFiveHundredUnits) {
  ILine* pLine = GetICreateGraphicObj()->CreateLine();
  pLine->Set({0, 0}, {10000, 0}, 11);
  const struct {
    POINT pt;
    int nResult;
  } cases[] = {{{5000, 499}, 499}, {{5000, 500}, -1}, {{5000, 0}, 0}, {{12000, 0}, -1}};
  for (const auto& c : cases) {
    // PtInLine takes a pointer to a non-const POINT, so it gets a copy of the constant case.
    POINT pt = c.pt;
    EXPECT_EQ(m_pDraw->PtInLine(&pt, pLine, nullptr), c.nResult) << c.pt.y;
  }
  pLine->Release();
}

TEST_F(DrawQueryTest, ExactHitWinsThenCurrentLayerThenLaterLayer) {
  IPhysicLayer* pFirst = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0xFF, 0xFF00);
  IPhysicLayer* pSecond = m_pBoard->AddLayer(LAYER_TYPE_BOTTOM, 0xFF, 0xFF00);
  IPad* pPad = CDrawBoard::AddPad(pFirst, {10000, 10000});
  // The line passes 100 units from the query point and is added after the pad, so a rule of "last
  // one near enough" would return the line.
  CDrawBoard::AddLine(pFirst, {0, 10100}, {20000, 10100});
  IDraw::PT_OBJ_INFO info;
  POINT pt = {10000, 10000};
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &info));
  EXPECT_EQ(info.pObject, pPad);
  EXPECT_EQ(info.nDistance, 0);
  EXPECT_EQ(info.nLayer, 0);

  // Both pads now lie at distance 0, so the distance no longer decides and the layer has to.
  IPad* pTwin = CDrawBoard::AddPad(pSecond, {10000, 10000});
  IDraw::PT_OBJ_INFO later;
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &later));
  EXPECT_EQ(later.pObject, pTwin);
  // Making the first layer current turns the same tie round, which shows that the current layer
  // comes before the layer order.
  m_pBoard->GetLayerList()->SetCurrentLayer(0);
  IDraw::PT_OBJ_INFO current;
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &current));
  EXPECT_EQ(current.pObject, pPad);
}

TEST_F(DrawQueryTest, HiddenOrLockedFeaturesCannotBeHit) {
  IPhysicLayer* pLayer = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0xFF, 0xFF00);
  ILine* pLine = CDrawBoard::AddLine(pLayer, {0, 0}, {20000, 0});
  POINT pt = {5000, 100};
  const struct {
    BOOL bLineVisible, bLineEditable;
    // The first case is the control: it proves that a point 100 units off the line is near enough,
    // so the two misses come from the flags.
    BOOL bFound;
  } cases[] = {{TRUE, TRUE, TRUE}, {FALSE, TRUE, FALSE}, {TRUE, FALSE, FALSE}};
  for (const auto& c : cases) {
    m_pDraw->SetLineVisible(c.bLineVisible);
    m_pDraw->SetLineEditable(c.bLineEditable);
    IDraw::PT_OBJ_INFO info;
    EXPECT_EQ(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &info), c.bFound);
  }
  // The last case leaves the line not editable. Both flags are set back so that the lock alone can
  // explain the miss that follows.
  m_pDraw->SetLineVisible(TRUE);
  m_pDraw->SetLineEditable(TRUE);
  pLayer->SetLocked(TRUE);
  IDraw::PT_OBJ_INFO info;
  EXPECT_FALSE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &info));
  EXPECT_FALSE(pLine->IsSelected());
}

TEST_F(DrawQueryTest, ClickReplacesAndCtrlClickToggles) {
  IPhysicLayer* pLayer = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0xFF, 0xFF00);
  IPad* pA = CDrawBoard::AddPad(pLayer, {10000, 10000});
  IPad* pB = CDrawBoard::AddPad(pLayer, {50000, 10000});
  RECT dirty;
  EXPECT_TRUE(m_pDraw->SelectAtPoint(m_pBoard, {10000, 10000}, nullptr, nullptr, FALSE, FALSE,
                                     &dirty));
  EXPECT_TRUE(pA->IsSelected());
  // The area to repaint starts 3000 units to the left of the pad's centre at 10000.
  EXPECT_EQ(dirty.left, 7000);
  m_pDraw->SelectAtPoint(m_pBoard, {50000, 10000}, nullptr, nullptr, FALSE, FALSE, &dirty);
  EXPECT_FALSE(pA->IsSelected());
  EXPECT_TRUE(pB->IsSelected());
  EXPECT_TRUE(pLayer->HasSelection());
  // The high bit is how Windows key state calls report a key held down. 0x8000 does not fit a
  // signed SHORT as a positive number, hence the cast.
  g_nCtrlState = static_cast<SHORT>(0x8000);
  m_pDraw->SelectAtPoint(m_pBoard, {10000, 10000}, nullptr, nullptr, FALSE, FALSE, &dirty);
  // Before the two Ctrl clicks A is off and B is on. Each click flips its own pad and leaves the
  // other alone, so A ends on and B off.
  m_pDraw->SelectAtPoint(m_pBoard, {50000, 10000}, nullptr, nullptr, FALSE, FALSE, &dirty);
  EXPECT_TRUE(pA->IsSelected());
  EXPECT_FALSE(pB->IsSelected());
  CPtrArray features;
  int nCount = 0;
  EXPECT_TRUE(m_pDraw->GetSelectedFeatures(m_pBoard, FALSE, &features, nullptr, &nCount, nullptr));
  EXPECT_EQ(nCount, 1);
  EXPECT_TRUE(m_pDraw->ClearSelection(m_pBoard, &dirty));
  EXPECT_FALSE(pA->IsSelected());
  EXPECT_FALSE(pLayer->HasSelection());
}

TEST_F(DrawQueryTest, ClickOnAStepUnitSelectsTheUnitWithoutALayer) {
  IPhysicLayer* pTop = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0xFF, 0xFF00);
  ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
  const POINT square[] = {{20000, 20000}, {70000, 20000}, {70000, 70000}, {20000, 70000}};
  pOutline->SetOutline(square, 4, 0);
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  pUnit->InitUnit(pOutline, 1);
  pOutline->Release();
  m_pBoard->GetLayerList()->AddUnit(pUnit);
  m_pDraw->SetShowUnitGraphic(FALSE);
  RECT dirty;
  // A unit lies on no layer: the click selects it and repaints it, same code or not.
  for (BOOL bSameCode : {FALSE, TRUE}) {
    // Cleared before each pass; otherwise the second one would find the unit still selected from
    // the first.
    pUnit->SetSelected(FALSE);
    // The point is the middle of the square from 20000 to 70000. No pad or line lies there, so the
    // hit has to come from the unit's outline.
    EXPECT_TRUE(m_pDraw->SelectAtPoint(m_pBoard, {45000, 45000}, nullptr, nullptr, FALSE,
                                       bSameCode, &dirty));
    EXPECT_TRUE(pUnit->IsSelected());
    EXPECT_EQ(dirty.left, 20000);
    EXPECT_EQ(dirty.right, 70000);
    EXPECT_FALSE(pTop->HasSelection());
  }
  EXPECT_TRUE(m_pDraw->ClearSelection(m_pBoard, &dirty));
  EXPECT_FALSE(pUnit->IsSelected());
}

TEST_F(DrawQueryTest, AreaAndNetSelection) {
  IPhysicLayer* pTop = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0xFF, 0xFF00);
  IPhysicLayer* pSilk = m_pBoard->AddLayer(LAYER_TYPE_SILKSCREEN_TOP, 0xFF, 0xFF00);
  // A grid of 20 x 20 pads, 10000 units apart, with nets 0, 1 and 2 in turn.
  for (int i = 0; i < 400; i++) {
    CDrawBoard::AddPad(pTop, {(i % 20) * 10000, (i / 20) * 10000}, i % 3);
  }
  IPad* pSilkPad = CDrawBoard::AddPad(pSilk, {0, 0}, 1);
  RECT dirty;
  // The rectangle takes the columns at 0 to 40000 and the rows at 0 to 20000, so 5 x 3 pads. The
  // edges at -1 keep the pads at coordinate 0 clear of the border.
  EXPECT_TRUE(m_pDraw->SelectInRect(m_pBoard, {-1, -1, 45000, 25000}, nullptr, nullptr, FALSE,
                                    &dirty));
  CPtrArray features;
  int nCount = 0;
  m_pDraw->GetSelectedFeatures(m_pBoard, FALSE, &features, nullptr, &nCount, nullptr);
  EXPECT_EQ(nCount, 5 * 3 + 1);  // the silkscreen pad at (0, 0) too

  EXPECT_FALSE(m_pDraw->SelectNet(m_pBoard, -1, nullptr, nullptr, FALSE, &dirty));
  EXPECT_TRUE(m_pDraw->SelectNet(m_pBoard, 1, nullptr, nullptr, FALSE, &dirty));
  features.RemoveAll();
  m_pDraw->GetSelectedFeatures(m_pBoard, FALSE, &features, nullptr, &nCount, nullptr);
  // Net 1 has the pads 1, 4, ... 397, which makes 133. The exact number also shows that the
  // rectangle's selection was dropped and that the silkscreen pad, on net 1 as well, was left out.
  EXPECT_EQ(nCount, 133);
  EXPECT_FALSE(pSilkPad->IsSelected());
}

TEST_F(DrawQueryTest, RectangleSelectionThroughTheIndexTakesWhatAPlainWalkTakes) {
  IPhysicLayer* pTop = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
  ILogicLayer* pLogic = CDrawBoard::Positive(pTop);
  unsigned nSeed = 12345;
  // A small generator with a fixed start. Unsigned arithmetic wraps by definition, and the shift
  // drops the low bits, which repeat after short periods in generators of this kind. Results run
  // from 0 to nRange - 1.
  auto next = [&nSeed](int nRange) {
    nSeed = nSeed * 1103515245u + 12345u;
    return static_cast<LONG>((nSeed >> 8) % static_cast<unsigned>(nRange));
  };
  for (int i = 0; i < 3000; i++) {
    const POINT c = {next(1000000), next(1000000)};
    CDrawBoard::AddPad(pTop, c);
    // Short tracks mostly, and a few that cross much of the board.
    const LONG nReach = i % 50 == 0 ? 600000 : 20000;
    CDrawBoard::AddLine(pTop, c, {c.x + next(nReach) - nReach / 2, c.y + next(nReach) - nReach / 2});
    IArc* pArc = pLogic->AddArc();
    pArc->Set({next(1000000), next(1000000)}, 1000 + next(30000), static_cast<float>(next(360)),
              static_cast<float>(next(360) - 180), 11);
  }
  // Both selection modes are compared, and the same bTouch goes to IsInRect, which has to agree
  // with the engine.
  for (BOOL bTouch : {FALSE, TRUE}) {
    m_pDraw->SetSelectTouch(bTouch);
    for (int k = 0; k < 20; k++) {
      const LONG x = next(1000000), y = next(1000000);
      // Sides run from 10000 to 89999 units, and a rectangle may reach past the board's edge at
      // 1000000.
      const RECT rect = {x, y, x + 10000 + next(80000), y + 10000 + next(80000)};
      RECT dirty;
      m_pDraw->SelectInRect(m_pBoard, rect, nullptr, nullptr, FALSE, &dirty);
      int nWrong = 0;
      // IsInRect, asked of each feature in turn, is the reference, so no expected counts have to
      // be kept. A feature left selected from the previous rectangle counts as wrong too. Both
      // results are reduced to true or false first, since two BOOLs can be true with different
      // values.
      auto check = [&](IFeature* p) {
        nWrong += (p->IsSelected() != 0) != (p->IsInRect(&rect, bTouch) != 0) ? 1 : 0;
      };
      for (int i = 0; i < pLogic->GetPadCount(); i++) check(pLogic->GetPad(i));
      for (int i = 0; i < pLogic->GetLineCount(); i++) check(pLogic->GetLine(i));
      for (int i = 0; i < pLogic->GetArcCount(); i++) check(pLogic->GetArc(i));
      // One check for each rectangle instead of one for each of the 9000 features; the mode and
      // the round are printed to find the case again.
      EXPECT_EQ(nWrong, 0) << bTouch << " " << k;
    }
  }
}
