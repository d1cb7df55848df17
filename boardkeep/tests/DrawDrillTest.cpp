// Drill features and drill layers in the drawing engine: holes, slots and drilled circles in
// the width styles, the drill colour mode, the routed outline, colour lines, drill hit tests,
// queries and selections by tool and net; panels with their outlines and registered layers.
#include <boardkeep/IColorLine.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <gtest/gtest.h>

#include <cmath>

#include "DrawBoard.h"
#include "DrawCanvas.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;
using bktest::MakeZoom;
using bktest::RED;
using bktest::GREEN;
using bktest::WHITE;

namespace {


// nSize is a diameter in board units: tool 1's 6000 gives the radius of 3000 on which the hit
// tests turn, and a disc 7 pixels across at 1000 units a pixel. Fields other than size and colour
// keep what DRL_TOOL starts with.
DRL_TOOL ColouredTool(int nSize, COLORREF cr = static_cast<COLORREF>(-1)) {
  DRL_TOOL tool;
  tool.nSize = nSize;
  tool.crColor = cr;
  return tool;
}

// Gives every test a fresh draw object and a board with one visible drill layer. The layer colours
// RED and GREEN differ from both tool colours, so a pixel tells which source its colour came from.
// No width style is set here, so a test that expects filled shapes without choosing a style relies
// on the one a new draw object starts with.
class DrawDrillTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    // Net browsing changes which holes are drawn and in what colour, so it is switched off before
    // any test draws.
    m_pDraw->SetBrowseNetMode(0);
    m_pBoard = new CDrawBoard;
    // The layer is created through the board's list. TearDown releases the board and the draw
    // object but not this pointer, so tests must not use it once the board is gone.
    m_pLayer = static_cast<IDrlLayer*>(
        m_pBoard->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
    m_pLayer->SetLayerType(LAYER_TYPE_DRILL);
    m_pLayer->SetVisible(TRUE);
    m_pLayer->SetPadColor(RED);
    m_pLayer->SetLineColor(GREEN);
    // Drill features refer to tools by these numbers. Tool 1 is 6 pixels wide at the usual 1000
    // units a pixel, tool 2 is 2 pixels wide.
    m_pLayer->SetTool(1, ColouredTool(6000, 0x112233));
    m_pLayer->SetTool(2, ColouredTool(2000, 0x445566));
  }
  void TearDown() override {
    m_pBoard->Release();
    m_pDraw->Release();
  }

  // Adds a hole to the fixture's layer, so layer drawing, queries and selections find it without
  // further setup. The caller gets the layer's own object and does not release it.
  IDrlHole* Hole(POINT c, int nTool) {
    IDrlHole* p = m_pLayer->AddDrlHole();
    p->Set(c, nTool);
    return p;
  }

  IDraw* m_pDraw = nullptr;
  CDrawBoard* m_pBoard = nullptr;
  IDrlLayer* m_pLayer = nullptr;
};

}  // namespace

TEST_F(DrawDrillTest, HoleIsADiscFilledOrRingedAndOnePixelWhenTiny) {
  IZoom* pZoom = MakeZoom(16, 16);
  IDrlHole* pHole = Hole({8000, 8000}, 1);
  const char* pszDisc =
      "................\n"
      "................\n"
      "................\n"
      "................\n"
      "................\n"
      ".......###......\n"
      "......#####.....\n"
      ".....#######....\n"
      ".....#######....\n"
      ".....#######....\n"
      "......#####.....\n"
      ".......###......\n"
      "................\n"
      "................\n"
      "................\n"
      "................\n";
  CDrawCanvas filled(16, 16);
  m_pDraw->DrawDrlHole(filled.DC(), pZoom, pHole, m_pLayer, RED);
  EXPECT_EQ(filled.Mask({{0, '.'}, {RED, '#'}}), pszDisc);
  CDrawCanvas ring(16, 16);
  // Style 1 leaves the middle of the hole empty and paints its edge: the centre is pixel 8 and the
  // radius 3 pixels, so (5, 8) lies on the ring. The style stays in force for the tiny hole below.
  m_pDraw->SetLineWidthStyle(1);
  m_pDraw->DrawDrlHole(ring.DC(), pZoom, pHole, m_pLayer, RED);
  EXPECT_EQ(ring.At(8, 8), 0u);
  EXPECT_EQ(ring.At(5, 8), RED);

  IDrlHole* pTiny = Hole({3000, 3000}, 2);
  // At 5000 units a pixel the 2000-unit tool measures 2000 x 0.0002 = 0.4 pixel. The hole must
  // still leave exactly one pixel, or small drills would vanish from a zoomed-out view.
  IZoom* pFar = MakeZoom(16, 16, 0.0002);
  CDrawCanvas dot(16, 16);
  m_pDraw->DrawDrlHole(dot.DC(), pFar, pTiny, m_pLayer, RED);
  EXPECT_EQ(dot.Count(RED, {0, 0, 16, 16}), 1);
  pFar->Release();
  pZoom->Release();
}

TEST_F(DrawDrillTest, DrilledCircleAsHitsRingOrDisc) {
  // ColouredTool radius 3 pixels, outer radius 33: the cut's middle runs 30 pixels from the centre.
  IZoom* pZoom = MakeZoom(80, 80);
  IDrlCircle* pCircle = m_pLayer->AddDrlCircle();
  pCircle->Set({40000, 40000}, 33000, 0, 1);
  // Turns a polar position round the circle's centre, in pixels, into a canvas pixel. The sine is
  // subtracted because canvas rows count downwards.
  auto at = [](double fRadius, double fAngle) {
    return POINT{40 + static_cast<LONG>(std::lround(fRadius * std::cos(fAngle))),
                 40 - static_cast<LONG>(std::lround(fRadius * std::sin(fAngle)))};
  };
  CDrawCanvas hits(80, 80);
  m_pDraw->DrawDrlCircle(hits.DC(), pZoom, pCircle, m_pLayer, RED);
  int nOnRing = 0;
  for (int k = 0; k < 90; k++) {
    // Steps of pi/45 are 4 degrees, about 2 pixels along a radius of 30. The hits are 6 pixels
    // wide, so neighbours must overlap and none of the 90 samples may fall into a gap.
    const POINT p = at(30, k * M_PI / 45);
    nOnRing += hits.At(p.x, p.y) == RED ? 1 : 0;
  }
  EXPECT_EQ(nOnRing, 90);
  EXPECT_EQ(hits.At(40, 40), 0u);
  // The cut reaches from radius 27 to 33, so a point at radius 25 is inside the ring of hits and
  // stays unpainted.
  EXPECT_EQ(hits.At(40 + 25, 40), 0u);

  // A ring in thin style: one pixel on the middle of the cut.
  pCircle->SetFlag(1);
  m_pDraw->SetLineWidthStyle(2);
  CDrawCanvas ring(80, 80);
  m_pDraw->DrawDrlCircle(ring.DC(), pZoom, pCircle, m_pLayer, RED);
  EXPECT_EQ(ring.At(40 + 30, 40), RED);
  // Radii 33 and 27 are the outer and inner edges of the cut. Both stay empty, which shows that
  // the thin style ignores the tool's width.
  EXPECT_EQ(ring.At(40 + 33, 40), 0u);
  EXPECT_EQ(ring.At(40 + 27, 40), 0u);

  // A circle no larger than its tool is one disc of the outer radius.
  pCircle->Set({40000, 40000}, 2000, 0, 1);
  m_pDraw->SetLineWidthStyle(0);
  CDrawCanvas disc(80, 80);
  m_pDraw->DrawDrlCircle(disc.DC(), pZoom, pCircle, m_pLayer, RED);
  EXPECT_EQ(disc.At(40, 40), RED);
  EXPECT_EQ(disc.At(44, 40), 0u);
  pZoom->Release();
}

TEST_F(DrawDrillTest, SlotIsAsWideAsItsToolOnlyInFilledStyle) {
  IZoom* pZoom = MakeZoom(40, 20);
  IDrlSlot* pSlot = m_pLayer->AddDrlSlot();
  pSlot->Set({10000, 10000}, {30000, 10000}, 0, 1);
  for (int nStyle : {0, 1, 2}) {
    CDrawCanvas canvas(40, 20);
    m_pDraw->SetLineWidthStyle(nStyle);
    m_pDraw->DrawDrlSlot(canvas.DC(), pZoom, pSlot, m_pLayer, GREEN);
    const RECT r = canvas.Extent(GREEN);
    // Filled: the tool's 6 pixels; outlined: the two sides 3 pixels off the middle.
    const int nRows[] = {6, 7, 1};
    EXPECT_EQ(r.bottom - r.top + 1, nRows[nStyle]) << nStyle;
    // Pixel (20, 10) is on the slot's middle line: filled and thin slots paint it, an outlined
    // slot leaves it empty.
    EXPECT_EQ(canvas.At(20, 10) == GREEN, nStyle != 1) << nStyle;
  }
  pZoom->Release();
}

TEST_F(DrawDrillTest, ColourModeDrawsEachToolInItsColourUnlessBrowsing) {
  IZoom* pZoom = MakeZoom(40, 20);
  // One hole is on net 3 and the other is given no net, so browsing net 3 can tell them apart.
  Hole({10000, 10000}, 1)->SetNet(3);
  Hole({30000, 10000}, 2);
  m_pDraw->SetDrillColorMode(1);
  CDrawCanvas colours(40, 20);
  m_pDraw->DrawLayer(colours.DC(), pZoom, m_pLayer);
  EXPECT_EQ(colours.At(10, 10), 0x112233u);
  EXPECT_EQ(colours.At(30, 10), 0x445566u);

  // The tool colour mode is still on here, yet browsing wins: the hole on net 3 turns to the
  // layer's pad colour and the other hole disappears.
  m_pDraw->SetBrowseNet(3);
  CDrawCanvas browsed(40, 20);
  m_pDraw->DrawLayer(browsed.DC(), pZoom, m_pLayer);
  m_pDraw->SetBrowseNetMode(0);
  EXPECT_EQ(browsed.At(10, 10), RED);
  EXPECT_EQ(browsed.At(30, 10), 0u);
  pZoom->Release();
}

TEST_F(DrawDrillTest, RoutLayerShowsTheOutlineItsSlotsClose) {
  IZoom* pZoom = MakeZoom(40, 40);
  const POINT corners[] = {{5000, 5000}, {35000, 5000}, {35000, 35000}, {5000, 35000}};
  for (int i = 0; i < 4; i++) {
    // The index wraps with % 4, so the fourth slot ends where the first began. Without that
    // closing side the route would be open and the layer type below would be refused.
    m_pLayer->AddDrlSlot()->Set(corners[i], corners[(i + 1) % 4], 0, 2);
  }
  ASSERT_TRUE(m_pLayer->SetLayerType(LAYER_TYPE_ROUL));  // only a closed route may be one
  m_pDraw->SetLineWidthStyle(2);
  CDrawCanvas canvas(40, 40);
  m_pDraw->DrawLayer(canvas.DC(), pZoom, m_pLayer);
  // The outline's colour is neither of the layer colours set in SetUp. Four sides of 30 pixels
  // make about 120 pixels, so the bound of 100 leaves room for rounding at the corners, while the
  // empty middle shows that the area is not filled.
  EXPECT_GT(canvas.Count(0x00FFFF, {0, 0, 40, 40}), 100);
  EXPECT_EQ(canvas.Count(0x00FFFF, {10, 10, 30, 30}), 0);
  pZoom->Release();
}

TEST_F(DrawDrillTest, ColourLineTakesItsOwnColourAndWidth) {
  IZoom* pZoom = MakeZoom(40, 20);
  // The line belongs to no layer and carries its own width and colour, so the draw call takes
  // neither a layer nor a colour. The test releases it itself.
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set({5000, 10000}, {35000, 10000}, 4000, GREEN);
  CDrawCanvas wide(40, 20);
  m_pDraw->DrawColorLine(wide.DC(), pZoom, pLine);
  const RECT r = wide.Extent(GREEN);
  EXPECT_EQ(r.bottom - r.top + 1, 4);
  // Selection replaces the line's own GREEN with the highlight colour, and the thin style reduces
  // its 4 rows to one.
  pLine->SetSelected(TRUE);
  m_pDraw->SetLineWidthStyle(2);
  CDrawCanvas thin(40, 20);
  m_pDraw->DrawColorLine(thin.DC(), pZoom, pLine);
  EXPECT_EQ(thin.Extent(WHITE).bottom - thin.Extent(WHITE).top, 0);
  pLine->Release();
  pZoom->Release();
}

// Holes and drilled circles answer 0 for a hit, slots and arcs the distance from their middle
// line, and a miss is -1. All the features lie round the origin, but each is tested on its own, so
// their overlap does not matter.
TEST_F(DrawDrillTest, HitTestsOfEveryDrillKind) {
  IDrlHole* pHole = Hole({0, 0}, 1);
  IDrlCircle* pCircle = m_pLayer->AddDrlCircle();
  pCircle->Set({0, 0}, 20000, 0, 1);
  IDrlSlot* pSlot = m_pLayer->AddDrlSlot();
  pSlot->Set({0, 0}, {10000, 0}, 0, 1);
  IDrlArc* pArc = m_pLayer->AddDrlArc();
  pArc->Set({0, 0}, 10000, 0.0f, 90.0f, 1);
  struct {
    IDrlFeature* pFeature;
    POINT pt;
    int nExpected;
  } cases[] = {{pHole, {2999, 0}, 0},      {pHole, {3000, 0}, -1},
               {pCircle, {17000, 0}, 0},   {pCircle, {13999, 0}, -1},
               {pCircle, {20000, 0}, 0},   {pSlot, {5000, 2999}, 2999},
               {pSlot, {5000, 3000}, -1},  {pArc, {0, 12000}, 2000},
               {pArc, {0, -10000}, -1},    {pArc, {13001, 0}, -1}};
  for (const auto& c : cases) {
    // The call takes a pointer to a changeable point while the case is const, so it gets a copy.
    POINT pt = c.pt;
    EXPECT_EQ(m_pDraw->PtInDrlFeature(&pt, c.pFeature, m_pLayer), c.nExpected)
        << c.pFeature->GetTypeCode() << " " << pt.x << "," << pt.y;
  }
}

TEST_F(DrawDrillTest, QueryAndSelectionReachDrillFeaturesByToolAndNet) {
  // Reports every key as up, so that keys held on the machine running the test cannot change how a
  // selection works. The source is set back to nullptr at the end because it is not part of the
  // fixture's objects.
  SetDrawKeyStateSource([](int) -> SHORT { return 0; });
  IDrlHole* a = Hole({10000, 10000}, 1);
  IDrlHole* b = Hole({50000, 10000}, 1);
  IDrlHole* c = Hole({90000, 10000}, 2);
  a->SetNet(7);
  c->SetNet(7);
  IDraw::PT_OBJ_INFO info;
  // 1000 units off the centre of a but within its radius of 3000, so the distance reported is 0.
  POINT pt = {11000, 10000};
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &info));
  EXPECT_EQ(info.pObject, a);
  EXPECT_EQ(info.nDistance, 0);

  RECT dirty;
  // The point lies on a alone. b joins the selection because it shares tool 1, and c stays out
  // with tool 2 although it shares a's net.
  EXPECT_TRUE(m_pDraw->SelectAtPoint(m_pBoard, {10000, 10000}, nullptr, nullptr, FALSE, TRUE,
                                     &dirty));
  EXPECT_TRUE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(c->IsSelected());

  // Starts from c, whose net 7 also holds a. b loses its earlier selection, so a net selection
  // replaces the previous one instead of adding to it.
  EXPECT_TRUE(m_pDraw->SelectNetAtPoint(m_pBoard, {90000, 10000}, nullptr, nullptr, FALSE,
                                        &dirty));
  EXPECT_TRUE(a->IsSelected());
  EXPECT_FALSE(b->IsSelected());
  EXPECT_TRUE(c->IsSelected());
  SetDrawKeyStateSource(nullptr);
}

TEST_F(DrawDrillTest, PanelShowsItsOutlineAndTheLayersItsPanelLayerNames) {
  auto* pPanels = static_cast<IPanelLayer*>(m_pBoard->GetLayerList()->CreateLayer(LAYER_KIND_PANEL));
  pPanels->SetVisible(TRUE);
  pPanels->SetLineColor(GREEN);
  ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
  const POINT square[] = {{5000, 5000}, {35000, 5000}, {35000, 35000}, {5000, 35000}};
  pOutline->SetOutline(square, 4, 0);
  IPanel* pPanel = GetICreateGraphicObj()->CreatePanel();
  const POINT origin = {0, 0};
  pPanel->Create("P1", &origin, 0, pOutline);
  // This layer comes from the factory and is attached to the panel, not to the board's list, so
  // its pad can reach the canvas only through the panel.
  auto* pInner = static_cast<IPhysicLayer*>(GetICreateGraphicObj()->CreateLayer(LAYER_KIND_GRAPHIC));
  pInner->SetName("TOP");
  pInner->SetVisible(TRUE);
  pInner->SetPadsVisible(TRUE);
  pInner->SetPadColor(RED);
  pInner->GetDCodeManager()->AddCircle(6000, 10, 0);
  CDrawBoard::AddPad(pInner, {20000, 20000});
  pPanel->AddLayer(pInner);
  pPanels->AddPanel(pPanel);

  IZoom* pZoom = MakeZoom(40, 40);
  CDrawCanvas plain(40, 40);
  m_pDraw->DrawLayer(plain.DC(), pZoom, pPanels);
  EXPECT_EQ(plain.Extent(GREEN).left, 5);
  EXPECT_EQ(plain.Extent(GREEN).right, 35);
  EXPECT_EQ(plain.Count(GREEN, {10, 10, 30, 30}), 0);
  EXPECT_EQ(plain.Count(RED, {0, 0, 40, 40}), 0);
  // The name must match the inner layer's own name. Before it is registered the panel shows just
  // its outline; afterwards the pad at (20, 20) appears as well.
  pPanels->AddName("TOP");
  CDrawCanvas named(40, 40);
  m_pDraw->DrawLayer(named.DC(), pZoom, pPanels);
  EXPECT_EQ(named.At(20, 20), RED);
  pZoom->Release();

  POINT inside = {20000, 10000};
  POINT outside = {40000, 10000};
  EXPECT_EQ(m_pDraw->PtInPanel(&inside, pPanel), IDraw::DISTANCE_INSIDE);
  EXPECT_EQ(m_pDraw->PtInPanel(&outside, pPanel), -1);
  // Hides the fixture's drill layer so that it takes no part in the query. The point is 5000 units
  // from the nearest outline edge, so the panel is found by its area and not by its border.
  m_pLayer->SetVisible(FALSE);
  IDraw::PT_OBJ_INFO info;
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pBoard, &inside, FALSE, &info));
  EXPECT_EQ(info.pObject, pPanel);
}
