// ICT drawing on a board root: the components of a side layer with their bodies, outlines,
// highlight, names and extra outlines.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "DrawCanvas.h"

using bktest::CDrawCanvas;
using bktest::MakeZoom;
using bktest::WHITE;

namespace {

// Draws a single two-pin component on a Top layer and reads the picture back by colour: pixel
// counts, single pixels and the bounding box of a colour. The fixture builds root, layer, pads and
// part afresh for each test, and the tests then flip switches on the draw object or change the
// part and draw again. A pixel is 1000 units and rows count downwards, so (x, y) lands on column x
// / 1000 and row 60 - y / 1000. Point queries, area selection and the extent work in board units
// without a canvas.
constexpr COLORREF BODY = 0x404000;
constexpr COLORREF PART_FRAME = 0x00FF00;
// COLORREF keeps red in the low byte, so this is red FF, green AD, blue 5B, an orange. The fixture
// sets none of these three colours on the draw object; they are the ones it starts with, so a
// changed default has to be followed here.
constexpr COLORREF NAME = 0x5BADFF;

class DrawIctTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    // Browsing is off, so that no net filter hides the component. The tests that browse start it
    // with SetBrowseNet and end it with this call.
    m_pDraw->SetBrowseNetMode(0);
    // Opaque merging, so that names keep their colour over the bodies.
    m_pDraw->SetDrawTransparent(FALSE);
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    m_pTop = static_cast<IPhysicLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->SetVisible(TRUE);
    m_pTop->SetPadsVisible(TRUE);
    m_pTop->SetLinesVisible(TRUE);
    m_pTop->SetPadColor(0x0000FF);
    m_pTop->AddLogicLayer()->SetPolarity(1);
    // A circle 16000 across gives each pad a radius of 8 pixels. The number 10 has to match the
    // code the pads are given below.
    m_pTop->GetDCodeManager()->AddCircle(16000, 10, 0);
    int nIndex = -1;
    m_pPart = m_pRoot->GetPartManager()->CreatePart(&nIndex);
    // The pads end at x = 28000 and begin again at x = 52000, which leaves a gap where a point
    // hits the component and no pad.
    for (LONG x : {20000, 60000}) {
      IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode({x, 30000}, 10);
      m_pPart->AddPin(pPad, x == 20000 ? 1 : 2, m_pTop);
    }
    m_pPart->SetName("U7");
    m_pPart->CalcRects();
  }
  // The layer and the part were created through the root and are borrowed here, so they get no
  // Release of their own.
  void TearDown() override {
    m_pRoot->Release();
    m_pDraw->Release();
  }

  // The zoom is made for 80 x 60 pixels, so the canvas must have that size. Callers pass a new
  // canvas for each picture, as pixels of an earlier state would be counted too.
  void Draw(CDrawCanvas& canvas) {
    IZoom* pZoom = MakeZoom(80, 60);
    canvas.DC()->SetBkColor(0);
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pRoot, nullptr);
    pZoom->Release();
  }

  IDraw* m_pDraw = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  IPhysicLayer* m_pTop = nullptr;
  IPart* m_pPart = nullptr;
};

}  // namespace

// The counts come before the boxes because the box of a colour that was not drawn says nothing.
// After that, a name sticking out of the frame by one pixel on one side is enough to fail.
TEST_F(DrawIctTest, ComponentBodyOutlineAndNameOnItsSideLayer) {
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  const RECT all = {0, 0, 80, 60};
  EXPECT_GT(canvas.Count(BODY, all), 0);
  EXPECT_GT(canvas.Count(PART_FRAME, all), 0);
  EXPECT_GT(canvas.Count(NAME, all), 0);
  // The name lies inside the component's frame.
  const RECT frame = canvas.Extent(PART_FRAME);
  const RECT name = canvas.Extent(NAME);
  EXPECT_GE(name.left, frame.left);
  EXPECT_LE(name.right, frame.right);
  EXPECT_GE(name.top, frame.top);
  EXPECT_LE(name.bottom, frame.bottom);
}

TEST_F(DrawIctTest, SelectedComponentIsHighlightedAndItsNameInverted) {
  m_pPart->SetSelected(TRUE);
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  const RECT all = {0, 0, 80, 60};
  EXPECT_EQ(canvas.Count(PART_FRAME, all), 0);
  EXPECT_GT(canvas.Count(WHITE, all), 0);
  // Inverting 0x5BADFF gives 0xA45200. The mask drops the top byte, which ~ turns into FF and
  // which no pixel colour carries.
  EXPECT_GT(canvas.Count(~NAME & 0xFFFFFF, all), 0);
}

TEST_F(DrawIctTest, HiddenOrBrowsedAwayComponentsAreNotDrawn) {
  m_pDraw->SetComponentVisible(FALSE);
  m_pDraw->SetPartNameVisible(FALSE);
  CDrawCanvas hidden(80, 60);
  Draw(hidden);
  const RECT all = {0, 0, 80, 60};
  EXPECT_EQ(hidden.Count(PART_FRAME, all) + hidden.Count(NAME, all) + hidden.Count(BODY, all), 0);

  // Both switches go back on, or the empty picture below would come from them and not from the net
  // filter.
  m_pDraw->SetComponentVisible(TRUE);
  m_pDraw->SetPartNameVisible(TRUE);
  m_pDraw->SetBrowseNet(9);  // no pin of the component is on net 9
  CDrawCanvas browsed(80, 60);
  Draw(browsed);
  m_pDraw->SetBrowseNetMode(0);
  EXPECT_EQ(browsed.Count(PART_FRAME, all) + browsed.Count(NAME, all), 0);
  m_pDraw->SetShowAllPartBrowseNet(TRUE);
  m_pDraw->SetBrowseNet(9);
  CDrawCanvas everyPart(80, 60);
  Draw(everyPart);
  m_pDraw->SetBrowseNetMode(0);
  EXPECT_GT(everyPart.Count(PART_FRAME, all), 0);
}

TEST_F(DrawIctTest, ComponentIsFoundWhereNoFeatureIsAndPickedByArea) {
  // No key reads as held, so the queries do not depend on the real keyboard. The source is set
  // outside the draw object and would outlive it, hence the reset at the end.
  SetDrawKeyStateSource([](int) -> SHORT { return 0; });
  IDraw::PT_OBJ_INFO info;
  POINT pt = {40000, 30000};  // between the two pins, inside the outline
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pRoot, &pt, FALSE, &info));
  EXPECT_EQ(info.pObject, m_pPart);
  EXPECT_EQ(info.nDistance, 0);
  EXPECT_EQ(info.nSubLayer, -1);
  pt = {20000, 30000};  // on a pin: the pad is found first
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pRoot, &pt, FALSE, &info));
  EXPECT_NE(info.pObject, m_pPart);
  // With components out of the query, the midpoint has nothing to find: it is 12000 units from the
  // edge of either pad. The switch goes back on before the area selection, which counts the
  // component.
  m_pDraw->SetComponentEditable(FALSE);
  pt = {40000, 30000};
  IDraw::PT_OBJ_INFO none;
  EXPECT_FALSE(m_pDraw->QueryPoint(m_pRoot, &pt, FALSE, &none));
  m_pDraw->SetComponentEditable(TRUE);

  RECT dirty;
  EXPECT_TRUE(m_pDraw->SelectInRect(m_pRoot, {0, 0, 80000, 60000}, nullptr, nullptr, FALSE, &dirty));
  EXPECT_TRUE(m_pPart->IsSelected());
  CPtrArray features;
  int nCount = 0;
  m_pDraw->GetSelectedFeatures(m_pRoot, FALSE, &features, nullptr, &nCount, nullptr);
  EXPECT_EQ(nCount, 3);  // two pads and the component
  EXPECT_TRUE(m_pDraw->ClearSelection(m_pRoot, &dirty));
  EXPECT_FALSE(m_pPart->IsSelected());
  SetDrawKeyStateSource(nullptr);
}

TEST_F(DrawIctTest, ExtentTakesTheComponentsWhenShown) {
  RECT features;
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &features));
  // Offset moves the part alone and leaves its pads at y = 30000. In these rectangles bottom is
  // the largest y, so that is the side that grows.
  m_pPart->Offset({40000, 90000});  // the component now lies away from its pins
  RECT r;
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &r));
  EXPECT_GT(r.bottom, features.bottom + 40000);
  m_pDraw->SetComponentVisible(FALSE);
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &r));
  // The first extent was taken with the component shown. The two agree because the component,
  // before it was moved, reached no further in y than its pads.
  EXPECT_EQ(r.bottom, features.bottom);
}

TEST_F(DrawIctTest, PinNumbersInThePadsWhenPartFeetAreShown) {
  // In outline style the numbers take the body colour, which nothing else uses then.
  m_pDraw->SetLineWidthStyle(1);
  m_pDraw->SetPartNameVisible(FALSE);
  // A radius of 8 pixels round (20, 30) covers columns 12 to 28 and rows 22 to 38; right and
  // bottom are one past the last pixel, as Count takes them.
  const RECT firstPad = {12, 22, 29, 39};
  m_pDraw->SetPartFootVisible(FALSE);
  CDrawCanvas without(80, 60);
  Draw(without);
  EXPECT_EQ(without.Count(BODY, firstPad), 0);
  m_pDraw->SetPartFootVisible(TRUE);
  CDrawCanvas with(80, 60);
  Draw(with);
  EXPECT_GT(with.Count(BODY, firstPad), 5);
}

TEST_F(DrawIctTest, TestPointsWithAPlusOnTopAnXOnBottomGrowingWhileBrowsing) {
  m_pDraw->SetComponentVisible(FALSE);
  m_pDraw->SetPartNameVisible(FALSE);
  IPad* pPad = m_pTop->GetLogicLayer(0)->GetPad(1);
  const POINT tp = {60000, 30000};
  pPad->SetTestPoint(&tp);
  pPad->SetExtInt(0);
  pPad->SetNet(4);
  const COLORREF crKind0 = m_pDraw->GetTestPointColor(0, 0);
  // Halves the three channels in one shift. The mask clears the bit that slides down from the
  // channel above: 0x010000 >> 1 is 0x008000, which must end up as 0.
  const COLORREF crMark = (crKind0 >> 1) & 0x7F7F7F;
  CDrawCanvas top(80, 60);
  Draw(top);
  // The pad in the kind's colour, the "+" in the halved colour at the point (60, 30).
  EXPECT_EQ(top.At(55, 25), crKind0);
  EXPECT_EQ(top.At(60, 30), crMark);
  EXPECT_EQ(top.At(58, 30), crMark);
  // (62, 32) lies on a diagonal through the point, off the arms of a "+" but on an "X". Below,
  // (60, 27) is the opposite case, so the two pixels tell the signs apart.
  EXPECT_NE(top.At(62, 32), crMark);

  m_pTop->SetLayerType(LAYER_TYPE_BOTTOM);
  CDrawCanvas bottom(80, 60);
  Draw(bottom);
  EXPECT_EQ(bottom.At(62, 32), crMark);
  EXPECT_NE(bottom.At(60, 27), crMark);

  m_pTop->SetLayerType(LAYER_TYPE_TOP);
  m_pDraw->SetBrowseNet(4);
  CDrawCanvas browsed(80, 60);
  Draw(browsed);
  m_pDraw->SetBrowseNetMode(0);
  // The pad is 16 pixels across, so a white span of 30 shows that the mark has outgrown it.
  const RECT mark = browsed.Extent(WHITE);
  EXPECT_GE(mark.right - mark.left, 30);
}

TEST_F(DrawIctTest, NameOfAComponentAtAnOddAngleIsTurnedWithIt) {
  m_pDraw->SetComponentVisible(FALSE);
  CDrawCanvas upright(80, 60);
  Draw(upright);
  m_pPart->SetAngle(45);
  CDrawCanvas turned(80, 60);
  Draw(turned);
  const RECT a = upright.Extent(NAME);
  const RECT b = turned.Extent(NAME);
  ASSERT_GE(a.right, a.left);
  ASSERT_GE(b.right, b.left);
  // Upright the name is wider than high; turned by 45 degrees it is about as high as wide.
  EXPECT_GT(a.right - a.left, a.bottom - a.top);
  // A name w wide and h high turned by 45 degrees has a box about 0.7 * (w + h) high: 20 by 8
  // becomes about 20 high.
  EXPECT_GT(b.bottom - b.top, a.bottom - a.top);
}

TEST_F(DrawIctTest, ExtraOutlinesAsClosedLinesWhenShown) {
  constexpr COLORREF EXTRA = 0x00C0F0;
  m_pDraw->SetPartNameVisible(FALSE);
  m_pDraw->SetPartExtraColor(EXTRA);
  const RECT all = {0, 0, 80, 60};
  CDrawCanvas without(80, 60);
  Draw(without);
  EXPECT_EQ(without.Count(EXTRA, all), 0);
  m_pDraw->SetPartExtraVisible(TRUE);
  CDrawCanvas with(80, 60);
  Draw(with);
  // The extra outline's corners on screen bound the line, which closes on all four sides.
  ISurface* pExtra = m_pPart->GetOutline();
  ASSERT_NE(pExtra, nullptr);
  RECT corners = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 0; i < pExtra->GetPointCount(); i++) {
    const POINT p = pExtra->GetPoints()[i];
    // Rows run downwards, so the largest y gives the top: y = 38000 is row 22 and y = 22000 is row
    // 38. The division drops fractions of a pixel, which the tolerance of 1 below allows for.
    corners = {std::min<LONG>(corners.left, p.x / 1000), std::min<LONG>(corners.top, 60 - p.y / 1000),
               std::max<LONG>(corners.right, p.x / 1000), std::max<LONG>(corners.bottom, 60 - p.y / 1000)};
  }
  const RECT line = with.Extent(EXTRA);
  EXPECT_NEAR(line.left, corners.left, 1);
  EXPECT_NEAR(line.right, corners.right, 1);
  EXPECT_NEAR(line.top, corners.top, 1);
  EXPECT_NEAR(line.bottom, corners.bottom, 1);
  const LONG midX = (corners.left + corners.right) / 2;
  const LONG midY = (corners.top + corners.bottom) / 2;
  // A box can be right with a side missing, so the middle of each side is probed in a window two
  // pixels deep. The right and bottom windows start one pixel further in, because Extent includes
  // its last pixel and Count leaves it out.
  EXPECT_GE(with.Count(EXTRA, {line.left, midY, line.left + 2, midY + 1}), 1);
  EXPECT_GE(with.Count(EXTRA, {line.right - 1, midY, line.right + 1, midY + 1}), 1);
  EXPECT_GE(with.Count(EXTRA, {midX, line.top, midX + 1, line.top + 2}), 1);
  EXPECT_GE(with.Count(EXTRA, {midX, line.bottom - 1, midX + 1, line.bottom + 1}), 1);
  m_pPart->SetSelected(TRUE);
  CDrawCanvas selected(80, 60);
  Draw(selected);
  EXPECT_EQ(selected.Count(EXTRA, all), 0);
}
