// Test layers in the drawing engine: test pads as thin aperture outlines, test parts with their
// frames, feet and names, test probes as nails, and the point query and selection of all four.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawBoard.h"
#include "DrawCanvas.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;
using bktest::MakeZoom;
using bktest::WHITE;

namespace {

// COLORREF keeps red in the low byte, so the line colour is pure green and the pad colour pure
// red. Both differ from the black background and from WHITE, which marks a selection, so a pixel's
// colour tells what drew it.
constexpr COLORREF LAYER_LINE = 0x00FF00;
constexpr COLORREF LAYER_PAD = 0x0000FF;
// Apertures of the test layer: a pad 8000 x 4000, a round one 4000 across, a foot 4000 x 2000.
constexpr int D_PAD = 10;
constexpr int D_ROUND = 11;
constexpr int D_FOOT = 12;

// This stands in for the keyboard: LayerKeyState returns it whatever key is asked for. It is a
// global because the engine takes a plain function pointer, and SetUp puts it back to 0 so that
// one test's held key does not reach the next.
SHORT g_nLayerCtrlState = 0;
SHORT LayerKeyState(int) { return g_nLayerCtrlState; }

// Every row ends in a newline, the last one too. The result is compared as a whole with
// CDrawCanvas::Mask, so the two formats must stay the same.
std::string JoinRows(const std::vector<std::string>& rows) {
  std::string s;
  for (const std::string& row : rows) s += row + "\n";
  return s;
}

class DrawTestLayerTest : public ::testing::Test {
protected:
  // The key source is installed after the key state is cleared, so the engine starts with no key
  // held. The layer comes from the board's own list and the fixture keeps a plain pointer to it,
  // which is why TearDown releases the board and the engine but not the layer.
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    m_pDraw->SetSingleKeySelect(TRUE);
    g_nLayerCtrlState = 0;
    SetDrawKeyStateSource(&LayerKeyState);
    m_pBoard = new CDrawBoard;
    // CreateLayer returns the general layer type. The downcast holds because of the kind that is
    // passed, so the two must be changed together.
    m_pLayer = static_cast<ITestLayer*>(m_pBoard->GetLayerList()->CreateLayer(LAYER_KIND_TEST));
    m_pLayer->SetVisible(TRUE);
    m_pLayer->SetLineColor(LAYER_LINE);
    m_pLayer->SetPadColor(LAYER_PAD);
    IDCodeManager* pDCodes = m_pLayer->GetDCodeManager();
    pDCodes->AddRect(8000, 4000, 0.0f, D_PAD, 0);
    pDCodes->AddCircle(4000, D_ROUND, 0);
    pDCodes->AddRect(4000, 2000, 0.0f, D_FOOT, 0);
  }
  // The fake key source is taken out first, so no later test in the same process reads this file's
  // global through it.
  void TearDown() override {
    SetDrawKeyStateSource(nullptr);
    m_pBoard->Release();
    m_pDraw->Release();
  }

  // The pad belongs to the layer that creates it, so callers do not release the pointer. They use
  // it to change the pad after it has been added, and net -1 stands for no net.
  ITestPad* AddPad(POINT c, int nDCode, int nNet = -1) {
    ITestPad* p = m_pLayer->CreateTestPad();
    p->SetCenter(c);
    p->SetDCode(nDCode);
    p->SetNet(nNet);
    return p;
  }
  ITestPart* AddPart(const char* pszName, const std::vector<POINT>& feet, int nNet = -1) {
    ITestPart* p = m_pLayer->CreateTestPart();
    p->SetNameAndAngle(pszName, 0);
    for (const POINT& c : feet) {
      ITestFoot* pFoot = p->CreateFoot();
      pFoot->SetCenter(c);
      pFoot->SetDCode(D_FOOT);
      pFoot->SetNet(nNet);
    }
    // The rectangle is worked out from the feet and their apertures, so this has to come after the
    // loop. A test that adds a foot later must call CalcRect again.
    p->CalcRect(m_pLayer->GetDCodeManager());
    return p;
  }
  ITestProbe* AddProbe(POINT c, int nSize, COLORREF cr) {
    ITestProbe* p = m_pLayer->CreateTestProbe();
    p->Init(c);
    p->SetSize(nSize);
    p->SetShape(0);
    p->SetColor(static_cast<int>(cr));
    return p;
  }
  // The default zoom of 0.001 makes 1000 board units one pixel, so an expected pixel can be read
  // straight off a coordinate: 8000 falls on pixel 8.
  void Draw(CDrawCanvas& canvas, int nWidth, int nHeight, double fZoom = 0.001) {
    IZoom* pZoom = MakeZoom(nWidth, nHeight, fZoom);
    m_pDraw->DrawLayer(canvas.DC(), pZoom, m_pLayer);
    pZoom->Release();
  }
  // The engine's own walk over the board supplies the number through the fifth argument; the
  // collected list is dropped. This checks the selection independently of the IsSelected flags
  // that the tests read.
  int CountSelected() {
    CPtrArray features;
    int nCount = 0;
    m_pDraw->GetSelectedFeatures(m_pBoard, FALSE, &features, nullptr, &nCount, nullptr);
    return nCount;
  }

  IDraw* m_pDraw = nullptr;
  CDrawBoard* m_pBoard = nullptr;
  ITestLayer* m_pLayer = nullptr;
};

}  // namespace

TEST_F(DrawTestLayerTest, TestPadIsTheThinOutlineOfItsApertureInEveryStyle) {
  // 8000 x 4000 about (8000, 5000): pixels 4..12 across, rows 3..7 at 1000 units a pixel.
  const std::string outline = JoinRows({
      "................",
      "................",
      "................",
      "....#########...",
      "....#.......#...",
      "....#.......#...",
      "....#.......#...",
      "....#########...",
      "................",
      "................",
  });
  ITestPad* pPad = AddPad({8000, 5000}, D_PAD);
  // This pad and the next would both show on the canvas if drawn. The whole mask is compared, so a
  // stray pixel from a deleted pad or from an unknown aperture fails the test.
  AddPad({2000, 2000}, D_PAD)->SetDeleted(TRUE);
  AddPad({14000, 2000}, 77);  // no such aperture
  // The three line width styles must give the same picture. Selection replaces the layer's colour
  // with white, and dimming halves each channel: 0xFF becomes 0x7F, so 0x00FF00 is expected as
  // 0x007F00.
  const struct {
    int nStyle;
    BOOL bSelected, bDim;
    COLORREF cr;
  } cases[] = {{0, FALSE, FALSE, LAYER_LINE}, {1, FALSE, FALSE, LAYER_LINE}, {2, FALSE, FALSE, LAYER_LINE},
               {0, TRUE, FALSE, WHITE}, {0, FALSE, TRUE, 0x007F00}};
  for (const auto& c : cases) {
    m_pDraw->SetLineWidthStyle(c.nStyle);
    m_pDraw->SetDimColors(c.bDim);
    pPad->SetSelected(c.bSelected);
    CDrawCanvas canvas(16, 10);
    Draw(canvas, 16, 10);
    EXPECT_EQ(canvas.Mask({{0, '.'}, {c.cr, '#'}}), outline)
        << "style " << c.nStyle << " selected " << c.bSelected << " dim " << c.bDim;
  }
}

// A pad stores just the number of its aperture, so without a table it has no shape and nothing may
// be drawn. With the table the outline is two rows of 9 pixels and two columns of 3 between them,
// 24 in all.
TEST_F(DrawTestLayerTest, TestPadNeedsAnApertureTable) {
  ITestPad* pPad = AddPad({8000, 5000}, D_PAD);
  CDrawCanvas canvas(16, 10);
  IZoom* pZoom = MakeZoom(16, 10);
  m_pDraw->DrawTestPad(canvas.DC(), pZoom, pPad, nullptr, LAYER_LINE);
  EXPECT_EQ(canvas.Count(LAYER_LINE, {0, 0, 16, 10}), 0);
  m_pDraw->DrawTestPad(canvas.DC(), pZoom, pPad, m_pLayer->GetDCodeManager(), LAYER_LINE);
  EXPECT_EQ(canvas.Count(LAYER_LINE, {0, 0, 16, 10}), 9 * 2 + 3 * 2);
  pZoom->Release();
}

TEST_F(DrawTestLayerTest, TestPartFrameAndFeetFollowTheSelection) {
  // At 100 units a pixel: the foot 4000 x 2000 about (800, 600) scaled down by ten covers
  // pixels 6..10, rows 5..7; the part's rectangle, the foot's grown by 300 units, is 3..13 by
  // 2..10, framed with a 2-pixel pen that takes each edge's pixel and the one above or left.
  ITestPart* pPart = AddPart("", {});
  // The part was made without feet, so the rectangle from AddPart does not cover this one.
  // Aperture 13 is added afterwards, and the CalcRect call below needs both the foot and the
  // aperture in place.
  ITestFoot* pFoot = pPart->CreateFoot();
  pFoot->SetCenter({800, 600});
  pFoot->SetDCode(13);
  m_pLayer->GetDCodeManager()->AddRect(400, 200, 0.0f, 13, 0);
  pPart->CalcRect(m_pLayer->GetDCodeManager());
  const std::vector<std::string> frame = {
      "................",
      "..FFFFFFFFFFFF..",
      "..FFFFFFFFFFFF..",
      "..FF........FF..",
      "..FF........FF..",
      "..FF..ppppp.FF..",
      "..FF..ppppp.FF..",
      "..FF..ppppp.FF..",
      "..FF........FF..",
      "..FFFFFFFFFFFF..",
      "..FFFFFFFFFFFF..",
      "................",
  };
  // Selecting the part turns its feet white as well, though their own flags stay off. Selecting a
  // foot leaves the part's frame in the line colour. Style 1 draws the foot as an outline instead
  // of a filled shape.
  const struct {
    int nStyle;
    BOOL bPartSelected, bFootSelected;
    COLORREF crFrame, crFoot;
    BOOL bFootFilled;
  } cases[] = {{0, FALSE, FALSE, LAYER_LINE, LAYER_PAD, TRUE},
               {0, TRUE, FALSE, WHITE, WHITE, TRUE},
               {0, FALSE, TRUE, LAYER_LINE, WHITE, TRUE},
               {1, FALSE, FALSE, LAYER_LINE, LAYER_PAD, FALSE}};
  for (const auto& c : cases) {
    m_pDraw->SetLineWidthStyle(c.nStyle);
    pPart->SetSelected(c.bPartSelected);
    pFoot->SetSelected(c.bFootSelected);
    std::vector<std::string> rows = frame;
    // The foot is 5 by 3 pixels, so its hollow form loses just the three inner pixels of row 6.
    if (!c.bFootFilled) rows[6][7] = rows[6][8] = rows[6][9] = '.';
    CDrawCanvas canvas(16, 12);
    Draw(canvas, 16, 12, 0.01);
    // A colour can stand for one character only. When frame and foot are both white the legend has
    // no 'p', and the expected picture is rewritten with 'F' to match.
    std::vector<std::pair<COLORREF, char>> legend = {{0, '.'}, {c.crFrame, 'F'}};
    if (c.crFoot != c.crFrame) legend.push_back({c.crFoot, 'p'});
    std::string expected = JoinRows(rows);
    if (c.crFoot == c.crFrame) {
      for (char& ch : expected) ch = ch == 'p' ? 'F' : ch;
    }
    EXPECT_EQ(canvas.Mask(legend), expected) << "case style " << c.nStyle << " part "
                                             << c.bPartSelected << " foot " << c.bFootSelected;
  }
}

TEST_F(DrawTestLayerTest, TestPartNameIsFittedInsideItsOutlineInTheLineColour) {
  ITestPart* pPart = AddPart("U1", {{20000, 20000}, {60000, 20000}});
  const POINT outline[] = {{10000, 5000}, {70000, 5000}, {70000, 35000}, {10000, 35000}};
  ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
  pSurface->SetOutline(outline, 4, 0);
  pPart->SetOutline(pSurface);
  // The test gives up its own reference before drawing. The outline is still needed below, so the
  // part must not depend on the caller keeping the surface alive.
  pSurface->Release();
  CDrawCanvas canvas(80, 40);
  Draw(canvas, 80, 40);
  // The frame is the outline at 2 pixels; the name lies inside it, clear of the frame.
  const RECT frame = canvas.Extent(LAYER_LINE);
  // At 1000 units a pixel the outline runs from column 10 to column 70. The 2-pixel pen also takes
  // the pixel to the left, hence 9 on the left side and still 70 on the right.
  EXPECT_EQ(frame.left, 9);
  EXPECT_EQ(frame.right, 70);
  const RECT inside = {12, 8, 68, 33};
  // The feet are drawn in the pad colour, so line-coloured pixels in this area can come only from
  // the name. The test asks for a minimum, not an exact number, because glyph shapes depend on the
  // font.
  EXPECT_GT(canvas.Count(LAYER_LINE, inside), 20);
  EXPECT_EQ(canvas.Count(LAYER_LINE, {0, 0, 80, 3}) + canvas.Count(LAYER_LINE, {0, 37, 80, 40}), 0);
  pPart->SetDeleted(TRUE);
  CDrawCanvas gone(80, 40);
  Draw(gone, 80, 40);
  EXPECT_EQ(gone.Count(LAYER_LINE, {0, 0, 80, 40}) + gone.Count(LAYER_PAD, {0, 0, 80, 40}), 0);
}

TEST_F(DrawTestLayerTest, TestProbeIsANailInItsOwnColour) {
  ITestProbe* pProbe = AddProbe({10000, 10000}, 8000, 0x123456);
  // A probe of colour 0 would vanish on the black background, so it is drawn in 0x0A0A0A.
  // Selection overrides the probe's own colour.
  const struct {
    COLORREF crProbe;
    BOOL bSelected;
    COLORREF crDrawn;
  } cases[] = {{0x123456, FALSE, 0x123456}, {0, FALSE, 0x0A0A0A}, {0x123456, TRUE, WHITE}};
  for (const auto& c : cases) {
    pProbe->SetColor(static_cast<int>(c.crProbe));
    pProbe->SetSelected(c.bSelected);
    CDrawCanvas canvas(20, 20);
    Draw(canvas, 20, 20);
    // A circle of radius 4 pixels about (10, 10) with a 3-pixel pen.
    const RECT box = canvas.Extent(c.crDrawn);
    // Radius 4 about pixel 10 puts the line at 6 and 14. The 3-pixel pen widens it outwards, so up
    // to two more pixels are accepted on each side.
    EXPECT_GE(box.left, 4);
    EXPECT_LE(box.right, 16);
    EXPECT_LE(box.left, 6);
    EXPECT_GE(box.right, 14);
    EXPECT_EQ(canvas.At(10, 10), 0u) << "a circle, not a disc";
  }
}

TEST_F(DrawTestLayerTest, PtInTestPadIsTheApertureTestAboutTheCentre) {
  ITestPad* pPad = AddPad({50000, 20000}, D_PAD);
  IDCodeManager* pDCodes = m_pLayer->GetDCodeManager();
  // The aperture reaches 4000 units to each side and 2000 up and down from the centre. So 53900 is
  // inside at 3900 and 54100 outside at 4100, and likewise 21900 and 22100. The point (0, 0) would
  // hit an aperture that had not been moved to the pad's centre. A missing table or unknown
  // aperture counts as a miss.
  const struct {
    POINT pt;
    IDCodeManager* pTable;
    int nDCode;
    int nResult;
  } cases[] = {{{50000, 20000}, pDCodes, D_PAD, 0},  {{53900, 21900}, pDCodes, D_PAD, 0},
               {{54100, 20000}, pDCodes, D_PAD, -1}, {{50000, 22100}, pDCodes, D_PAD, -1},
               {{0, 0}, pDCodes, D_PAD, -1},         {{50000, 20000}, nullptr, D_PAD, -1},
               {{50000, 20000}, pDCodes, 77, -1}};
  for (const auto& c : cases) {
    pPad->SetDCode(c.nDCode);
    POINT pt = c.pt;
    EXPECT_EQ(m_pDraw->PtInTestPad(&pt, pPad, c.pTable), c.nResult) << pt.x << ", " << pt.y;
  }
}

namespace {

// A filter returns TRUE for objects that may be taken. This one lets everything but nails through,
// so the pads beneath a nail can be reached.
BOOL NotAProbe(IFeature* pObject, void*) { return pObject->GetTypeCode() != OBJ_TESTPROBE; }

}  // namespace

TEST_F(DrawTestLayerTest, QueryPrefersNailsThenPadsAndFeetThenPartBodies) {
  ITestPad* pA = AddPad({10000, 10000}, D_PAD, 1);
  ITestPad* pB = AddPad({12000, 10000}, D_PAD, 2);
  ITestPart* pPart = AddPart("U1", {{30000, 10000}, {40000, 10000}}, 1);
  ITestProbe* pProbe = AddProbe({10000, 10000}, 2000, 0x123456);
  // Pad A spans 6000 to 14000 and pad B 8000 to 16000, so 11500 lies on both while 7000 lies on A
  // alone. The nail reaches 1000 units from 10000 and does not cover 11500. A miss reports a null
  // object and the largest int as distance.
  const struct {
    POINT pt;
    IFeature* pObject;
    int nDistance;
  } cases[] = {
      {{10000, 10000}, pProbe, 0},                          // the nail over both pads
      {{11500, 10000}, pB, 0},                              // both pads: the later one
      {{7000, 10000}, pA, 0},
      {{30000, 10500}, pPart->GetFoot(0), 0},
      {{35000, 10000}, pPart, IDraw::DISTANCE_INSIDE},      // between the feet
      {{35000, 12000}, nullptr, 0x7FFFFFFF},                // above the part's rectangle
  };
  for (const auto& c : cases) {
    IDraw::PT_OBJ_INFO info;
    POINT pt = c.pt;
    EXPECT_EQ(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &info), c.pObject != nullptr);
    EXPECT_EQ(info.pObject, c.pObject) << pt.x << ", " << pt.y;
    EXPECT_EQ(info.nDistance, c.nDistance) << pt.x << ", " << pt.y;
    if (c.pObject != nullptr) {
      EXPECT_EQ(info.nLayer, 0);
      EXPECT_EQ(info.nSubLayer, -1);
    }
  }
  IDraw::PT_OBJ_INFO info;
  POINT pt = {10000, 10000};
  // With the nail filtered out, both pads still cover this point, so the later one, B, is
  // expected.
  info.pfnFilter = &NotAProbe;
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &info));
  EXPECT_EQ(info.pObject, pB);
  pB->SetDeleted(TRUE);
  pProbe->SetDeleted(TRUE);
  IDraw::PT_OBJ_INFO live;
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &live));
  EXPECT_EQ(live.pObject, pA);
  // Pad A is live, lies under the point and belongs to net 1, yet the query finds nothing while
  // the engine is browsing a net.
  m_pDraw->SetBrowseNet(1);
  IDraw::PT_OBJ_INFO browsing;
  EXPECT_FALSE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &browsing));
  m_pDraw->SetBrowseNetMode(0);
}

TEST_F(DrawTestLayerTest, ClickSelectsAndCtrlClickTogglesEveryKindOfTestObject) {
  ITestPad* pPad = AddPad({10000, 10000}, D_PAD);
  ITestPart* pPart = AddPart("U1", {{30000, 10000}, {40000, 10000}});
  ITestProbe* pProbe = AddProbe({60000, 10000}, 2000, 0x123456);
  const struct {
    POINT pt;
    IFeature* pObject;
  } clicks[] = {{{10000, 10000}, pPad},
                {{30000, 10000}, pPart->GetFoot(0)},
                {{35000, 10000}, pPart},
                {{60000, 10000}, pProbe}};
  IFeature* pPrevious = nullptr;
  for (const auto& c : clicks) {
    RECT dirty;
    EXPECT_TRUE(m_pDraw->SelectAtPoint(m_pBoard, c.pt, nullptr, nullptr, FALSE, FALSE, &dirty));
    EXPECT_TRUE(c.pObject->IsSelected());
    RECT r;
    c.pObject->GetRect(&r, m_pLayer);
    // The dirty rectangle must cover the clicked object, but it may be larger because the object
    // that loses its selection has to be repainted too. So the test checks containment, not
    // equality.
    EXPECT_LE(dirty.left, r.left);
    EXPECT_GE(dirty.right, r.right);
    if (pPrevious != nullptr) {
      EXPECT_FALSE(pPrevious->IsSelected());
    }
    pPrevious = c.pObject;
  }
  EXPECT_EQ(CountSelected(), 1);
  // The high bit marks a key as held, as in GetKeyState. The nail is still selected from the loop,
  // so the next two clicks add the pad and then take the nail away, which leaves the pad alone.
  g_nLayerCtrlState = static_cast<SHORT>(0x8000);
  RECT dirty;
  m_pDraw->SelectAtPoint(m_pBoard, {10000, 10000}, nullptr, nullptr, FALSE, FALSE, &dirty);
  m_pDraw->SelectAtPoint(m_pBoard, {60000, 10000}, nullptr, nullptr, FALSE, FALSE, &dirty);
  EXPECT_TRUE(pPad->IsSelected());
  EXPECT_FALSE(pProbe->IsSelected());
  EXPECT_TRUE(m_pLayer->HasSelection());
  EXPECT_TRUE(m_pDraw->ClearSelection(m_pBoard, &dirty));
  EXPECT_EQ(CountSelected(), 0);
  EXPECT_FALSE(m_pLayer->HasSelection());
}

namespace {

BOOL NotAPart(IFeature* pObject, void*) { return pObject->GetTypeCode() != OBJ_TESTPART; }

}  // namespace

TEST_F(DrawTestLayerTest, AreaPolygonAndDCodeSelectionReachPadsFeetPartsAndNails) {
  ITestPad* pA = AddPad({10000, 10000}, D_PAD, 1);
  ITestPad* pB = AddPad({20000, 10000}, D_ROUND, 2);
  ITestPart* pPart = AddPart("U1", {{30000, 10000}, {40000, 10000}}, 1);
  pPart->GetFoot(1)->SetNet(3);
  ITestProbe* pProbe = AddProbe({60000, 10000}, 2000, 0x123456);
  ITestFoot* pF1 = pPart->GetFoot(0);
  ITestFoot* pF2 = pPart->GetFoot(1);
  m_pBoard->GetLayerList()->SetCurrentLayer(0);
  // The digits stand for pad A, pad B, the two feet, the part and the nail, in that order. A whole
  // selection can then be checked at once, including what must not be selected.
  auto selected = [&]() {
    std::string s;
    for (IFeature* p : std::vector<IFeature*>{pA, pB, pF1, pF2, pPart, pProbe}) {
      s += p->IsSelected() ? '1' : '0';
    }
    return s;
  };
  RECT dirty;
  // Objects are taken by their centres; a part's centre is the middle of its rectangle.
  m_pDraw->SelectInRect(m_pBoard, {0, 0, 32000, 20000}, nullptr, nullptr, FALSE, &dirty);
  EXPECT_EQ(selected(), "111000");
  // Pad A's centre is 10000 and its aperture reaches 4000 to the left, so repainting starts at
  // 6000 and not at the centre.
  EXPECT_EQ(dirty.left, 6000);
  m_pDraw->SelectInRect(m_pBoard, {0, 0, 70000, 20000}, nullptr, nullptr, FALSE, &dirty);
  EXPECT_EQ(selected(), "111111");
  m_pDraw->SelectInRect(m_pBoard, {0, 0, 70000, 20000}, &NotAPart, nullptr, FALSE, &dirty);
  // The part was selected by the call before and is refused by the filter now. Its 0 shows that an
  // area selection replaces the earlier one instead of adding to it.
  EXPECT_EQ(selected(), "111101");
  const POINT polygon[] = {{33000, 0}, {45000, 0}, {45000, 20000}, {33000, 20000}};
  m_pDraw->SelectInPolygon(m_pBoard, polygon, 4, nullptr, nullptr, FALSE, &dirty);
  EXPECT_EQ(selected(), "000110");
  // The match is on the aperture number, so both feet are taken while the part that holds them is
  // not.
  m_pDraw->SelectByDCode(m_pBoard, D_FOOT, nullptr, nullptr, &dirty);
  EXPECT_EQ(selected(), "001100");
  m_pDraw->SelectByDCode(m_pBoard, D_ROUND, nullptr, nullptr, &dirty);
  EXPECT_EQ(selected(), "010000");

  // While browsing net 1: its pads and feet, the part through its foot, no nail.
  m_pDraw->SetBrowseNet(1);
  // The second foot is on net 3 and stays out. The part is taken because its first foot is on net
  // 1. The nail is left out.
  m_pDraw->SelectInRect(m_pBoard, {0, 0, 70000, 20000}, nullptr, nullptr, FALSE, &dirty);
  EXPECT_EQ(selected(), "101010");
  EXPECT_EQ(CountSelected(), 3);
  // No object has net 5, so nothing is picked, and the selection made for net 1 must be cleared
  // all the same.
  m_pDraw->SetBrowseNet(5);
  m_pDraw->SelectInRect(m_pBoard, {0, 0, 70000, 20000}, nullptr, nullptr, FALSE, &dirty);
  EXPECT_EQ(selected(), "000000");
  m_pDraw->SetBrowseNetMode(0);
}
