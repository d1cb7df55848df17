// The wiring map of a side with what goes round it: its copies in the step units (numbers run
// on per unit, mirrored units show the other side's map), the legend blocks and the fixture
// region moved by the user's shift.
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>

#include <string>

#include "DrawCanvas.h"

using bktest::CDrawCanvas;
using bktest::MakeZoom;

namespace {

constexpr COLORREF SIDE_TEXT = 0xF0F000;
constexpr COLORREF TOP_NAIL = 0x30A0E0;
constexpr COLORREF BOTTOM_NAIL = 0xE0A030;
constexpr RECT SIDE_CANVAS = {0, 0, 80, 60};

class DrawMapSideTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    m_pDraw->SetDrawTransparent(FALSE);
    m_pDraw->SetComponentVisible(FALSE);
    m_pDraw->SetPartNameVisible(FALSE);
    m_pDraw->SetProbeVisible(FALSE);
    m_pDraw->SetFixtureHolesVisible(FALSE);
    m_pDraw->SetMapVisible(TRUE);
    m_pDraw->SetMapTextColorSection(0);
    m_pDraw->SetMapTextColor(SIDE_TEXT);
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    m_pRoot->GetIctPara()->nNailNoSpacing[0] = 0;
    m_pTop = AddSide(LAYER_TYPE_TOP);
    m_pBottom = AddSide(LAYER_TYPE_BOTTOM);
  }
  void TearDown() override {
    m_pRoot->Release();
    m_pDraw->Release();
  }

  /// A visible side layer whose own pads and lines are hidden, so that only the map shows.
  IIctPhysicLayer* AddSide(int nType) {
    auto* pSide = dynamic_cast<IIctPhysicLayer*>(
        m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pSide->SetLayerType(nType);
    pSide->SetVisible(TRUE);
    pSide->SetPadsVisible(FALSE);
    pSide->SetLinesVisible(FALSE);
    pSide->AddLogicLayer()->SetPolarity(1);
    pSide->GetDCodeManager()->AddCircle(1000, 10, 0);
    return pSide;
  }

  /// A map point on a test pad with its probe (in the units when bInUnit), a nail in its own
  /// colour and a tip above it.
  IMapPt* AddProbePoint(IIctPhysicLayer* pSide, POINT pos, int nNumber, COLORREF cr,
                        BOOL bInUnit = TRUE) {
    IPad* pPad = pSide->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(pos, 10);
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->SetPosition(pos);
    pProbe->SetInUnit(static_cast<BYTE>(bInUnit));
    pSide->GetProbeList()->AddProbe(pProbe);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, pos);
    pPt->SetTargetObject(pProbe);
    pPt->SetNumber(nNumber);
    pPt->SetColor(cr);
    PlaceTip(pPt, pos);
    pSide->GetMapManager()->AddMapPt(pPt);
    return pPt;
  }
  static void PlaceTip(IMapPt* pPt, POINT pos) {
    const RECT tip = {pos.x - 6000, pos.y + 7000, pos.x + 6000, pos.y + 15000};
    pPt->SetTipRect(&tip);
  }
  /// A step unit moved by an offset, or mirrored in x about a centre.
  IUnit* AddUnit(POINT move, BOOL bMirror = FALSE, POINT center = {0, 0}) {
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(nullptr, m_pRoot->GetLayerList()->GetUnitCount(TRUE) + 2);
    const int nMirrorX = 1;
    pUnit->Apply(move, bMirror ? &nMirrorX : nullptr, bMirror ? 1 : 0, center);
    m_pRoot->GetLayerList()->AddUnit(pUnit);
    return pUnit;
  }

  void Draw(CDrawCanvas& canvas) {
    IZoom* pZoom = MakeZoom(80, 60);
    canvas.DC()->SetBkColor(0);
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pRoot, nullptr);
    pZoom->Release();
  }
  /// The pixels of one colour in an area, as text.
  static std::string Pixels(CDrawCanvas& canvas, COLORREF cr, const RECT& area) {
    std::string out;
    for (int y = area.top; y < area.bottom; y++) {
      for (int x = area.left; x < area.right; x++) out += canvas.At(x, y) == cr ? '#' : '.';
      out += '\n';
    }
    return out;
  }

  IDraw* m_pDraw = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  IIctPhysicLayer* m_pTop = nullptr;
  IIctPhysicLayer* m_pBottom = nullptr;
};

}  // namespace

TEST_F(DrawMapSideTest, UnitCopyShowsNumbersRunOnByTheBoardsCounts) {
  IMapPt* pPt = AddProbePoint(m_pTop, {15000, 20000}, 3, TOP_NAIL);
  // A free point without a probe widens the board's numbers to 3-12 but stays out of units.
  IMapPt* pFree = GetICreateGraphicObj()->CreateMapPt();
  pFree->SetPosition({15000, 50000});
  pFree->SetFreeNumberKind(MAP_NUMBER_TEST);
  pFree->SetNumber(12);
  m_pTop->GetMapManager()->AddMapPt(pFree);
  IUnit* pUnit = AddUnit({40000, 0});
  int counts[7];
  m_pRoot->GetNumberCounts(counts);
  ASSERT_EQ(counts[MAP_NUMBER_TEST], 10);
  // The unit copy's label sits where a point of the shown number at the moved place puts it.
  const RECT unitTip = {45, 22, 65, 36};
  const RECT boardTip = {5, 22, 25, 36};
  struct CASE {
    int nStartNail;
    int nShown;
  };
  for (const CASE& c : {CASE{-1, 13}, CASE{40, 3}}) {
    SCOPED_TRACE(c.nStartNail);
    pUnit->SetStartNail(c.nStartNail);
    m_pDraw->SetShowUnitGraphic(TRUE);
    pPt->MoveTo({15000, 20000});
    PlaceTip(pPt, {15000, 20000});
    pPt->SetNumber(3);
    CDrawCanvas units(80, 60);
    Draw(units);
    EXPECT_GT(units.Count(SIDE_TEXT, unitTip), 0);
    m_pDraw->SetShowUnitGraphic(FALSE);
    CDrawCanvas board(80, 60);
    Draw(board);
    EXPECT_EQ(Pixels(units, SIDE_TEXT, boardTip), Pixels(board, SIDE_TEXT, boardTip));
    EXPECT_EQ(board.Count(SIDE_TEXT, unitTip), 0);
    pPt->MoveTo({55000, 20000});
    PlaceTip(pPt, {55000, 20000});
    pPt->SetNumber(c.nShown);
    CDrawCanvas expected(80, 60);
    Draw(expected);
    EXPECT_EQ(Pixels(units, SIDE_TEXT, unitTip), Pixels(expected, SIDE_TEXT, unitTip));
  }
}

TEST_F(DrawMapSideTest, UnitCopyShowsItsProbesNailsOrTheOtherSidesWhenMirrored) {
  m_pBottom->SetVisible(FALSE);  // only the top layer's copies can show anything
  m_pDraw->SetNailTextVisible(FALSE);
  m_pDraw->SetShowUnitGraphic(TRUE);
  const POINT topAt = {15000, 40000};
  const POINT bottomAt = {15000, 20000};
  AddProbePoint(m_pTop, topAt, 1, TOP_NAIL);
  AddProbePoint(m_pBottom, bottomAt, 2, BOTTOM_NAIL);
  // A nail whose probe is kept out of the units shows on the board only.
  constexpr COLORREF KEPT_OUT = 0x8040C0;
  AddProbePoint(m_pTop, {15000, 55000}, 3, KEPT_OUT, FALSE);
  for (BOOL bMirror : {FALSE, TRUE}) {
    SCOPED_TRACE(bMirror);
    m_pRoot->GetLayerList()->RemoveAllUnits();
    IUnit* pUnit = AddUnit({bMirror ? 0 : 40000, 0}, bMirror, {35000, 30000});
    POINT shown = bMirror ? bottomAt : topAt;
    pUnit->TransformPoint(&shown);
    ASSERT_GT(shown.x, 40000);
    CDrawCanvas canvas(80, 60);
    Draw(canvas);
    const COLORREF crShown = bMirror ? BOTTOM_NAIL : TOP_NAIL;
    const COLORREF crHidden = bMirror ? TOP_NAIL : BOTTOM_NAIL;
    const LONG x = shown.x / 1000;
    const LONG y = 60 - shown.y / 1000;
    const RECT around = {x - 6, y - 6, x + 7, y + 7};
    EXPECT_GT(canvas.Count(crShown, around), 10);
    EXPECT_EQ(canvas.Count(crShown, {40, 0, 80, 60}), canvas.Count(crShown, around));
    EXPECT_EQ(canvas.Count(crHidden, {40, 0, 80, 60}), 0);
    EXPECT_GT(canvas.Count(KEPT_OUT, {0, 0, 40, 60}), 10);
    EXPECT_EQ(canvas.Count(KEPT_OUT, {40, 0, 80, 60}), 0);
  }
}

TEST_F(DrawMapSideTest, RemarkEntriesInRowsTurnedWithTheRemark) {
  constexpr COLORREF SAMPLE = 0x2080F0;
  IMapPt* pSource = GetICreateGraphicObj()->CreateMapPt();
  pSource->SetPosition({0, 0});
  pSource->SetSymbolSize(8000);
  pSource->SetColor(SAMPLE);
  IMapPtRemark* pRemark = GetICreateGraphicObj()->CreateMapPtRemark();
  pRemark->Init({10000, 50000}, 10000, 1000, 1, 1, 0);
  pRemark->AddEntry(pSource, 3);
  pRemark->AddEntry(pSource, 5);
  pSource->Release();
  m_pTop->GetMapManager()->AddRemark(pRemark);
  // Upright from the corner (10, 10) on screen: samples of 8 pixels at (14, 14) and (14, 24),
  // texts to their right from x = 19. Turned by 90 degrees about the corner (10, 50): samples
  // at (14, 46) and (24, 46), texts above them from y = 41 upwards.
  struct CASE {
    int nAngle;
    POINT corner;
    POINT samples[2];
    RECT texts;
  };
  const CASE cases[] = {{0, {10000, 50000}, {{14, 14}, {14, 24}}, {19, 10, 50, 29}},
                        {90, {10000, 10000}, {{14, 46}, {24, 46}}, {10, 10, 29, 42}}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.nAngle);
    pRemark->SetAngle(c.nAngle);
    pRemark->SetPosition(c.corner);
    CDrawCanvas canvas(80, 60);
    Draw(canvas);
    for (POINT s : c.samples) {
      EXPECT_GT(canvas.Count(SAMPLE, {s.x - 5, s.y - 5, s.x + 6, s.y + 6}), 10);
    }
    const POINT a = c.samples[0];
    const POINT b = c.samples[1];
    EXPECT_EQ(canvas.Count(SAMPLE, SIDE_CANVAS), canvas.Count(SAMPLE, {a.x - 5, a.y - 5, b.x + 6, b.y + 6}));
    const int nText = canvas.Count(SIDE_TEXT, SIDE_CANVAS);
    EXPECT_GT(nText, 20);
    EXPECT_EQ(canvas.Count(SIDE_TEXT, c.texts), nText);
  }
  // A column set narrower than a sample with its spaces keeps the samples and drops the texts.
  pRemark->SetColumnWidth(5000);
  CDrawCanvas narrow(80, 60);
  Draw(narrow);
  EXPECT_GT(narrow.Count(SAMPLE, SIDE_CANVAS), 20);
  EXPECT_EQ(narrow.Count(SIDE_TEXT, SIDE_CANVAS), 0);
  pRemark->SetColumnWidth(0);
  pRemark->SetSelected(TRUE);
  CDrawCanvas selected(80, 60);
  Draw(selected);
  EXPECT_EQ(selected.Count(SAMPLE, SIDE_CANVAS) + selected.Count(SIDE_TEXT, SIDE_CANVAS), 0);
  EXPECT_GT(selected.Count(m_pDraw->GetHighlightColor(), SIDE_CANVAS), 20);
}

TEST_F(DrawMapSideTest, FixtureRegionDrawnPickedAndBoundedAtTheShift) {
  constexpr COLORREF REGION = 0x50F050;
  m_pDraw->SetRegionFrameColor(REGION);
  m_pDraw->SetMapVisible(FALSE);
  // The board is a pad at (40, 30); the fixture's one hole of 4 units at (0, 0) is centred on
  // it, its plate of 20 x 16 round the board's centre; the user shifts both by 10 to the right.
  IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
  pPad->SetCenterAndDCode({40000, 30000}, 10);
  auto* pItem = new FIXTURE_ITEM;
  pItem->pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  DRL_TOOL tool;
  tool.nSize = 4000;
  pItem->pLayer->SetTool(10, tool);  // the number of the board pad's D-code
  pItem->pLayer->AddDrlHole()->Set({0, 0}, 10);
  IFixtureSetting* pFixture = m_pRoot->GetFixtureSetting(TRUE);
  pFixture->AddItem(pItem);
  pFixture->SetCurrentItem(0);
  pFixture->SetOrigin({20000, 16000});
  ASSERT_TRUE(m_pRoot->UpdateMapRegions());
  m_pRoot->SetMapRegionPoint2({10000, 0});

  CDrawCanvas hidden(80, 60);
  Draw(hidden);
  EXPECT_EQ(hidden.Count(REGION, SIDE_CANVAS), 0);
  m_pDraw->SetFixtureHolesVisible(TRUE);
  CDrawCanvas canvas(80, 60);
  Draw(canvas);
  EXPECT_EQ(canvas.At(50, 30), REGION);  // the hole
  EXPECT_GE(canvas.Count(REGION, {41, 22, 60, 23}), 18);  // the plate's edges
  EXPECT_GE(canvas.Count(REGION, {40, 23, 41, 38}), 14);
  EXPECT_EQ(canvas.Count(REGION, {0, 0, 39, 60}), 0);

  IDraw::PT_OBJ_INFO info;
  POINT at = {50500, 30500};
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pRoot, &at, FALSE, &info));
  EXPECT_EQ(info.pObject, m_pRoot->GetMapRegion(TRUE, nullptr)->GetFeature(0));
  EXPECT_EQ(info.nLayer, m_pRoot->GetLayerList()->IndexOf(m_pTop));
  POINT unshifted = {40500, 30500};
  IDraw::PT_OBJ_INFO none;
  EXPECT_FALSE(m_pDraw->QueryPoint(m_pRoot, &unshifted, FALSE, &none));

  RECT extent;
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &extent));
  EXPECT_EQ(extent.left, 40000);  // the shifted plate; the pads are hidden
  EXPECT_EQ(extent.right, 60000);
  EXPECT_EQ(extent.top, 22000);
  EXPECT_EQ(extent.bottom, 38000);
  // Picking a hole with its code selects it alone: the side's pads share no tools with it.
  m_pTop->SetPadsVisible(TRUE);
  RECT dirty;
  ASSERT_TRUE(m_pDraw->SelectAtPoint(m_pRoot, at, nullptr, nullptr, FALSE, TRUE, &dirty));
  EXPECT_TRUE(info.pObject->IsSelected());
  EXPECT_FALSE(pPad->IsSelected());
  m_pDraw->SetFixtureHolesVisible(FALSE);
  EXPECT_FALSE(m_pDraw->QueryPoint(m_pRoot, &at, FALSE, &none));
}
