// The layer callback: tiling, numbering, reference points, item data, colour modes and the tiles
// that groups far apart reach, run with the real analyser over layers of the data model.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <corekit/IDib.h>
#include <joinscan/IJoinscan.h>
#include <joinscan/INormalNetAnalyzeInfo.h>
#include <joinscan/RasterTiling.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <common/GrowRect.h>
#include <common/QvRef.h>

#include "FakeNetInfo.h"
#include "info/NormalNetAnalyzeInfo.h"

namespace {

using jstest::Partition;

TEST(RasterTilingTest, TilesShareOnePixelLine) {
  struct Case {
    LONG nWidthUnits;
    int nResolution;
    int nColumns, nTileWidth, nStep;
  } const cases[] = {
      {100000, 50, 1, 2007, 2006},       // 2000 pixels
      {400000, 50, 3, 2670, 2669},       // 8000 pixels: 3 x 2669 + 1 covers 8007
      {4492 * 100, 100, 1, 4499, 4498},  // a 4499-pixel raster is one tile
      {4494 * 100, 100, 2, 2251, 2250},  // 4501 pixels: two tiles of 2251
  };
  for (const Case& c : cases) {
    CRasterTiling tiling;
    const RECT rc = {0, 0, c.nWidthUnits, 100};
    ASSERT_TRUE(tiling.Create(rc, c.nResolution));
    EXPECT_EQ(tiling.nColumns, c.nColumns) << c.nWidthUnits;
    EXPECT_EQ(tiling.nTileWidth, c.nTileWidth) << c.nWidthUnits;
    EXPECT_EQ(tiling.nColumnStep, c.nStep) << c.nWidthUnits;
    EXPECT_GE(static_cast<long long>(tiling.nColumns - 1) * tiling.nColumnStep + tiling.nTileWidth, tiling.nWidth);
  }
}

TEST(RasterTilingTest, FarCoordinatesAndBadResolutionsAreRefused) {
  CRasterTiling tiling;
  const RECT far = {-2000000000, -2000000000, 2000000000, 2000000000};
  EXPECT_FALSE(tiling.Create(far, 10));
  EXPECT_TRUE(tiling.Create(far, 100000));
  // The whole range at 2 mil a pixel would take 7158 x 7158 tiles.
  EXPECT_FALSE(tiling.Create(RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 200));
  EXPECT_FALSE(tiling.Create(RECT{0, 0, 10, 10}, 0));
  EXPECT_FALSE(tiling.Create(RECT{0, 0, 10, 10}, -5));
}

// A board on an end of the range keeps its raster inside the range, moved inwards, and the
// raster still holds the whole board but for the part of a pixel that would leave the range.
TEST(RasterTilingTest, ABoardOnAnEndOfTheRangeKeepsItsRasterInTheRange) {
  const RECT boards[] = {{INT_MAX - 10, 0, INT_MAX, 10},
                         {INT_MIN, 0, INT_MIN + 10, 10},
                         {0, INT_MAX - 10, 10, INT_MAX},
                         {0, INT_MIN, 10, INT_MIN + 10},
                         {INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10}};
  for (const int nResolution : {1, 7, 100}) {
    for (const RECT& board : boards) {
      SCOPED_TRACE(board.left);
      SCOPED_TRACE(board.top);
      CRasterTiling tiling;
      ASSERT_TRUE(tiling.Create(board, nResolution));
      const long long nRight = tiling.nLeft + (tiling.nColumns - 1LL) * tiling.nColumnStep + tiling.nTileWidth;
      const long long nBottom = tiling.nTop + (tiling.nRows - 1LL) * tiling.nRowStep + tiling.nTileHeight;
      EXPECT_GE(tiling.nLeft * nResolution, INT_MIN);
      EXPECT_GE(tiling.nTop * nResolution, INT_MIN);
      EXPECT_LE(nRight * nResolution, INT_MAX);
      EXPECT_LE(nBottom * nResolution, INT_MAX);
      EXPECT_LE(tiling.nLeft * nResolution, board.left + 1LL * nResolution);
      EXPECT_LE(tiling.nTop * nResolution, board.top + 1LL * nResolution);
      EXPECT_GE(nRight * nResolution, board.right - 1LL * nResolution);
      EXPECT_GE(nBottom * nResolution, board.bottom - 1LL * nResolution);
    }
  }
}

// A board from one end of the range to the other, or from 100 mil inside each, along x, along y or
// both, whose tiles, rounded up, reach past the range: the grid keeps its even step over a raster
// held in the range, no tile lies wholly outside it, every tile's view is cut to the range with
// each pixel where the whole tile has it (first column and last memory row in place), and the
// board's corners meet the first and last tiles.
TEST(RasterTilingTest, ABoardReachingBothEndsOfTheRangeIsTiledWithViewsCutToTheRange) {
  constexpr LONG kIn = 10000;  // 100 mil
  struct Case {
    RECT board;
    int nResolution, nTarget;
  } const cases[] = {
      {{INT_MIN, 0, INT_MAX, 100}, 200, 3000},  // 7158 columns passing the range by 6323 pixels
      {{INT_MIN + kIn, 0, INT_MAX - kIn, 100}, 200, 3000},
      {{0, INT_MIN, 100, INT_MAX}, 200, 3000},
      {{0, INT_MIN + kIn, 100, INT_MAX - kIn}, 200, 3000},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1000000, 1000},  // 4 x 4 tiles passing it by 3 pixels
      {{INT_MIN + kIn, INT_MIN + kIn, INT_MAX - kIn, INT_MAX - kIn}, 100000, 3000},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 3000000, 7},  // tiles of 9 pixels passing it by 203: 25 left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.board.left << "," << c.board.top << " at " << c.nResolution);
    const long long res = c.nResolution;
    const long long nLow = INT_MIN / res;
    const long long nEnd = INT_MAX / res;
    CRasterTiling t;
    ASSERT_TRUE(t.Create(c.board, c.nResolution, c.nTarget));
    const long long nRight = t.nLeft + (t.nColumns - 1LL) * t.nColumnStep + t.nTileWidth;
    const long long nBottom = t.nTop + (t.nRows - 1LL) * t.nRowStep + t.nTileHeight;
    EXPECT_TRUE(nRight > nEnd || t.nTop < nLow);
    EXPECT_GE(t.nRasterLeft, nLow);
    EXPECT_GE(t.nRasterTop, nLow);
    EXPECT_LE(t.nRasterLeft + t.nWidth, nEnd);
    EXPECT_LE(t.nRasterTop + t.nHeight, nEnd);
    // The grid covers the board's pixels in the range.
    EXPECT_LE(t.nLeft, std::max(c.board.left / res, nLow));
    EXPECT_LE(t.nTop, std::max(c.board.top / res, nLow));
    EXPECT_GE(nRight, std::min(c.board.right / res + 1, nEnd));
    EXPECT_GE(nBottom, std::min(c.board.bottom / res + 1, nEnd));
    for (int r = 0; r < t.nRows; ++r) {
      for (int k = 0; k < t.nColumns; ++k) {
        RECT view;
        SIZE client;
        ASSERT_TRUE(t.GetTileView(r, k, c.nResolution, &view, &client));
        ASSERT_GE(client.cx, 1) << r << "," << k;
        ASSERT_GE(client.cy, 1) << r << "," << k;
        ASSERT_LE(client.cx, t.nTileWidth);
        ASSERT_LE(client.cy, t.nTileHeight);
        ASSERT_EQ(static_cast<long long>(view.right) - view.left, client.cx * res);
        ASSERT_EQ(static_cast<long long>(view.bottom) - view.top, client.cy * res);
        ASSERT_EQ(view.left, (t.nLeft + static_cast<long long>(k) * t.nColumnStep) * res) << k;
        ASSERT_EQ(view.bottom, (t.nTop + static_cast<long long>(r) * t.nRowStep + t.nTileHeight) * res) << r;
      }
    }
    // The board's corners meet the first and last tiles; at an end of the range the part of a
    // pixel left beyond the raster is a pixel's margin away.
    int r0 = -1, c0 = -1, r1 = -1, c1 = -1;
    ASSERT_TRUE(t.GetTileRange(c.board, c.nResolution, 1, &r0, &c0, &r1, &c1));
    EXPECT_EQ(r0, 0);
    EXPECT_EQ(c0, 0);
    EXPECT_EQ(r1, t.nRows - 1);
    EXPECT_EQ(c1, t.nColumns - 1);
  }
}

class NormalNetAnalyzeInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    IDCodeManager* pApertures = m_pLayer->GetDCodeManager();
    m_nRound = pApertures->AddCircle(2000, -1, 0);
    m_nDonut = pApertures->AddDonut(4000, 2000, -1, 0);
    m_pLogic = m_pLayer->AddLogicLayer();
    m_pLogic->SetPolarity(1);
  }
  void TearDown() override { m_pLayer->Release(); }

  IPad* AddPad(LONG x, LONG y, int nDCode) {
    IPad* pPad = m_pLogic->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, nDCode);
    return pPad;
  }

  // Runs the analyser over the layer at 100 units per pixel; the info's net count.
  int Scan(INormalNetAnalyzeInfo* pInfo) {
    IJoinscan* pScan = CreateIJoinscan();
    EXPECT_TRUE(pScan->Analyze(pInfo));
    pScan->Release();
    return pInfo->GetNetCount();
  }

  IPhysicLayer* m_pLayer = nullptr;
  ILogicLayer* m_pLogic = nullptr;
  int m_nRound = 0;
  int m_nDonut = 0;
};

TEST_F(NormalNetAnalyzeInfoTest, WritesNetPlusOneIntoItemData) {
  IPad* pLeft = AddPad(0, 0, m_nRound);
  IPad* pRight = AddPad(20000, 0, m_nRound);
  IPad* pAlone = AddPad(10000, 15000, m_nRound);
  ILine* pLine = m_pLogic->AddLine();
  pLine->Set(POINT{0, 0}, POINT{20000, 0}, m_nRound);
  for (IFeature* pFeature : {static_cast<IFeature*>(pLeft), static_cast<IFeature*>(pRight),
                             static_cast<IFeature*>(pAlone), static_cast<IFeature*>(pLine)}) {
    pFeature->SetItemData(77);
  }
  m_pLayer->SetChecked(5);
  INormalNetAnalyzeInfo* pInfo = CreateINormalNetAnalyzeInfo();
  ASSERT_TRUE(pInfo->Create(GetICreateGraphicObj(), m_pLayer, nullptr, 100, 0, nullptr));
  EXPECT_EQ(pInfo->GetNetCount(), 0);
  EXPECT_EQ(pInfo->GetObjCount(0), 4);
  EXPECT_EQ(Scan(pInfo), 3);
  // Memory row 0 is the top of the tile: the pad above is labelled first.
  EXPECT_EQ(pAlone->GetItemData(), 1);
  EXPECT_EQ(pLine->GetItemData(), 2);
  EXPECT_EQ(pLeft->GetItemData(), 2);
  EXPECT_EQ(pRight->GetItemData(), 2);
  EXPECT_EQ(m_pLayer->IsChecked(), 0);
  pInfo->Release();
  EXPECT_EQ(m_pLayer->IsChecked(), 0);
}

TEST_F(NormalNetAnalyzeInfoTest, CountFlagsChooseWhatIsCountedAndDrawn) {
  IPad* pLeft = AddPad(0, 0, m_nRound);
  IPad* pRight = AddPad(20000, 0, m_nRound);
  ILine* pLine = m_pLogic->AddLine();
  pLine->Set(POINT{0, 0}, POINT{20000, 0}, m_nRound);
  pLine->SetItemData(55);
  INormalNetAnalyzeInfo* pInfo = CreateINormalNetAnalyzeInfo();
  ASSERT_TRUE(pInfo->Create(GetICreateGraphicObj(), m_pLayer, nullptr, 100, 0, nullptr));
  pInfo->SetCountFlags(0, 1);
  EXPECT_EQ(pInfo->GetObjCount(0), 2);
  EXPECT_EQ(Scan(pInfo), 3);
  EXPECT_NE(pLeft->GetItemData(), pRight->GetItemData());
  EXPECT_EQ(pLine->GetItemData(), 55);
  pInfo->SetCountFlags(1, 0);
  EXPECT_EQ(pInfo->GetObjCount(0), 1);
  pInfo->Release();
}

TEST_F(NormalNetAnalyzeInfoTest, ADonutPadHasNoReferencePoint) {
  AddPad(0, 0, m_nRound);
  AddPad(30000, 0, m_nDonut);
  INormalNetAnalyzeInfo* pInfo = CreateINormalNetAnalyzeInfo();
  ASSERT_TRUE(pInfo->Create(GetICreateGraphicObj(), m_pLayer, nullptr, 100, 0, nullptr));
  pInfo->DrawLayerOnDIB(0, 0, 0);
  int nCount = 0;
  pInfo->BeforeBackupOnDIB(0, 0, 0, nullptr, &nCount);
  ASSERT_EQ(nCount, 3);
  POINT points[3];
  pInfo->BeforeBackupOnDIB(0, 0, 0, points, &nCount);
  EXPECT_EQ(points[0].x, INetAnalyzeInfo::kAbsentPoint);
  EXPECT_NE(points[1].x, INetAnalyzeInfo::kAbsentPoint);
  EXPECT_EQ(points[2].x, INetAnalyzeInfo::kAbsentPoint);
  pInfo->Release();
}

TEST_F(NormalNetAnalyzeInfoTest, PadsAsPointsDoNotJoinOverlappingApertures) {
  IPad* pFirst = AddPad(0, 0, m_nRound);
  IPad* pSecond = AddPad(1000, 0, m_nRound);  // apertures overlap, centres 10 pixels apart
  INormalNetAnalyzeInfo* pInfo = CreateINormalNetAnalyzeInfo();
  ASSERT_TRUE(pInfo->Create(GetICreateGraphicObj(), m_pLayer, nullptr, 100, 0, nullptr));
  EXPECT_EQ(Scan(pInfo), 2);
  EXPECT_EQ(pFirst->GetItemData(), pSecond->GetItemData());
  pInfo->SetDrawFlag(1);
  EXPECT_EQ(Scan(pInfo), 3);
  EXPECT_NE(pFirst->GetItemData(), pSecond->GetItemData());
  pInfo->Release();
}

TEST_F(NormalNetAnalyzeInfoTest, PadsAsPointsAreNumberedAlikeInEveryTile) {
  // At 10 units per pixel the layer needs two tile columns; each tile sees one of the pads.
  IPad* pLeft = AddPad(0, 0, m_nRound);
  IPad* pRight = AddPad(60000, 0, m_nRound);
  INormalNetAnalyzeInfo* pInfo = CreateINormalNetAnalyzeInfo();
  ASSERT_TRUE(pInfo->Create(GetICreateGraphicObj(), m_pLayer, nullptr, 10, 0, nullptr));
  pInfo->SetDrawFlag(1);
  int nRows = 0;
  int nColumns = 0;
  pInfo->GetAnalyzeNeedTimes(&nRows, &nColumns);
  ASSERT_EQ(nColumns, 2);
  EXPECT_EQ(Scan(pInfo), 3);
  EXPECT_EQ(pLeft->GetItemData(), 1);
  EXPECT_EQ(pRight->GetItemData(), 2);
  pInfo->Release();
}

TEST_F(NormalNetAnalyzeInfoTest, ColourModeOnePaintsItemDataAndSkipsMinusOne) {
  IPad* pShown = AddPad(0, 0, m_nRound);
  IPad* pHidden = AddPad(10000, 0, m_nRound);
  pShown->SetItemData(0x123456);
  pHidden->SetItemData(-1);
  INormalNetAnalyzeInfo* pInfo = CreateINormalNetAnalyzeInfo();
  ASSERT_TRUE(pInfo->Create(GetICreateGraphicObj(), m_pLayer, nullptr, 100, 1, nullptr));
  pInfo->DrawLayerOnDIB(0, 0, 0);
  LONG* pBits = nullptr;
  int nWidth = 0;
  int nHeight = 0;
  pInfo->GetDIBInfo(&pBits, &nWidth, &nHeight);
  ASSERT_NE(pBits, nullptr);
  POINT shown = {0, 0};
  POINT hidden = {10000, 0};
  pInfo->DIBLPtoDP(&shown);
  pInfo->DIBLPtoDP(&hidden);
  EXPECT_EQ(pBits[shown.y * nWidth + shown.x], 0x123456);
  EXPECT_EQ(pBits[hidden.y * nWidth + hidden.x], 0);
  EXPECT_EQ(pInfo->GetDib()->GetSize().cx, nWidth);
  pInfo->Release();
}

// The layer callback counting the tiles it draws, or drawing every tile.
class CCountingInfo : public CNormalNetAnalyzeInfo {
public:
  CCountingInfo(bool bTellFills, int nTileTarget) : CNormalNetAnalyzeInfo(nTileTarget), m_bTellFills(bTellFills) {}
  void DrawLayerOnDIB(int nLayer, int nRow, int nColumn) override {
    ++nDrawn;
    CNormalNetAnalyzeInfo::DrawLayerOnDIB(nLayer, nRow, nColumn);
  }
  int GetTileFill(int nLayer, int nRow, int nColumn) override {
    return m_bTellFills ? CNormalNetAnalyzeInfo::GetTileFill(nLayer, nRow, nColumn) : kTileDrawn;
  }
  int nDrawn = 0;

private:
  bool m_bTellFills;
};

// The analysis of a layer of four nets at 100 units per pixel in tiles of about nTileTarget pixels,
// with the tiles' fills told (index 1) and with every tile drawn (index 0): the features' item
// data and the tiles drawn, each way.
void ScanBothWays(IPhysicLayer* pLayer, const std::vector<IFeature*>& features, std::vector<int> nets[2], int nDrawn[2],
                  int nTileTarget = CRasterTiling::kTargetSize) {
  for (const bool bTell : {true, false}) {
    CQvRef<CCountingInfo> pInfo(new CCountingInfo(bTell, nTileTarget));
    ASSERT_TRUE(pInfo->Create(GetICreateGraphicObj(), pLayer, nullptr, 100, 0, nullptr));
    const CQvRef<IJoinscan> scan(CreateIJoinscan());
    EXPECT_TRUE(scan->Analyze(pInfo.Get()));
    EXPECT_EQ(pInfo->GetNetCount(), 5);
    for (IFeature* pFeature : features) nets[bTell].push_back(pFeature->GetItemData());
    nDrawn[bTell] = pInfo->nDrawn;
  }
}

TEST_F(NormalNetAnalyzeInfoTest, GroupsFarApartGiveTheNetsOfGroupsCloseTogetherFromTheirTilesAlone) {
  const POINT offsets[] = {{50000, 0}, {4000000, 0}, {3000000, 3000000}};
  std::vector<int> close;
  for (const POINT& o : offsets) {
    SCOPED_TRACE(o.x);
    // Two pads joined by a line and a lone pad; far off, two pads joined by an arc and a lone pad.
    IPhysicLayer* pLayer = GetICreateGraphicObj()->CreatePhysicLayer();
    const int nRound = pLayer->GetDCodeManager()->AddCircle(2000, -1, 0);
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    pLogic->SetPolarity(1);
    std::vector<IFeature*> features;
    for (const POINT& c : {POINT{0, 0}, POINT{20000, 0}, POINT{10000, 15000}, POINT{o.x, o.y}, POINT{o.x + 20000, o.y},
                           POINT{o.x + 10000, o.y + 30000}}) {
      features.push_back(pLogic->AddPad());
      static_cast<IPad*>(features.back())->SetCenterAndDCode(c, nRound);
    }
    ILine* pLine = pLogic->AddLine();
    pLine->Set(POINT{0, 0}, POINT{20000, 0}, nRound);
    IArc* pArc = pLogic->AddArc();
    pArc->Set(POINT{o.x + 10000, o.y}, 10000, 0.0f, 180.0f, nRound);
    features.push_back(pLine);
    features.push_back(pArc);
    std::vector<int> nets[2];
    int nDrawn[2] = {};
    ScanBothWays(pLayer, features, nets, nDrawn);
    pLayer->Release();
    EXPECT_EQ(nets[1], nets[0]);
    if (close.empty()) close = Partition(nets[1]);
    EXPECT_EQ(Partition(nets[1]), close);
    // Each group, grown by the pens' margin, reaches at most the four tiles around a corner.
    EXPECT_LE(nDrawn[1], 8);
    EXPECT_GT(nDrawn[0], o.x > 50000 ? 10 : 0);
  }
}

// A track, an arc and a thin surface between groups far apart give the nets of every tile drawn,
// drawing only the tiles they cross: not the tiles of their rectangles. The tiles are a quarter of
// the analysis's side, so that drawing every tile of the grid stays cheap.
TEST_F(NormalNetAnalyzeInfoTest, ATrackBetweenFarGroupsGetsTheNetsOfEveryTileDrawnFromTheTilesItCrosses) {
  constexpr LONG kFar = 1500000;
  constexpr LONG kRadius = 250000;
  const POINT pads[] = {{0, 0},
                        {20000, 0},
                        {kFar, kFar},
                        {kFar + 20000, kFar},
                        {kFar + 20000 + 2 * kRadius, kFar},
                        {0, 60000},
                        {kFar / 2, kFar / 2 + 60000}};
  std::vector<IFeature*> features;
  for (const POINT& c : pads) features.push_back(AddPad(c.x, c.y, m_nRound));
  ILine* pTrack = m_pLogic->AddLine();
  pTrack->Set(pads[1], pads[2], m_nRound);
  IArc* pArc = m_pLogic->AddArc();
  pArc->Set(POINT{kFar + 20000 + kRadius, kFar}, kRadius, 0.0f, 180.0f, m_nRound);
  const POINT band[4] = {{pads[5].x - 700, pads[5].y + 700},
                         {pads[5].x + 700, pads[5].y - 700},
                         {pads[6].x + 700, pads[6].y - 700},
                         {pads[6].x - 700, pads[6].y + 700}};
  ISurface* pBand = m_pLogic->AddSurface();
  pBand->SetOutline(band, 4, 0);
  features.insert(features.end(), {pTrack, pArc, pBand});
  std::vector<int> nets[2];
  int nDrawn[2] = {};
  ScanBothWays(m_pLayer, features, nets, nDrawn, CRasterTiling::kTargetSize / 4);
  EXPECT_EQ(nets[1], nets[0]);
  // Pads 1 and 2 with the track, 3 and 4 with the arc, 5 and 6 with the surface; pad 0 alone.
  const std::vector<int>& n = nets[1];
  EXPECT_TRUE(n[1] == n[2] && n[2] == n[7] && n[3] == n[4] && n[4] == n[8] && n[5] == n[6] && n[6] == n[9]);
  EXPECT_TRUE(n[0] != n[1] && n[0] != n[3] && n[0] != n[5] && n[1] != n[3] && n[1] != n[5] && n[3] != n[5]);
  // Of the 27 x 24 tiles, the track's diagonal and the band beside it cross about 5 a step, the
  // arc a ring of 15.
  EXPECT_LE(nDrawn[1], 160) << nDrawn[0];
  EXPECT_GT(nDrawn[0], 4 * nDrawn[1]);
}

// Two pads at the two ends of the range, or 100 mil inside them, along x, along y and corner to
// corner, whose tiles pass the range: joined by a track or a thin surface they are one net, alone
// two. In the tiles that hold them, cut to the range, their pixels are where the whole tiles have
// them.
TEST_F(NormalNetAnalyzeInfoTest, PadsAtBothEndsOfTheRangeGetTheirNets) {
  enum Join { kNone, kTrack, kSurface };
  struct Case {
    POINT a, b;
    int nResolution, nTarget;
  };
  constexpr LONG kIn = 10000;  // 100 mil
  const Case cases[] = {
      {{INT_MIN, 0}, {INT_MAX, 0}, 2000, 3000},
      {{INT_MIN + kIn, 0}, {INT_MAX - kIn, 0}, 2000, 3000},
      {{0, INT_MIN}, {0, INT_MAX}, 2000, 3000},
      {{0, INT_MIN + kIn}, {0, INT_MAX - kIn}, 2000, 3000},
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, 1000000, 1000},
      {{INT_MIN + kIn, INT_MIN + kIn}, {INT_MAX - kIn, INT_MAX - kIn}, 1000000, 1000},
  };
  for (const Case& c : cases) {
    for (const Join join : {kNone, kTrack, kSurface}) {
      SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y << " join " << join);
      const long long res = c.nResolution;
      const CQvRef<IPhysicLayer> pLayer(GetICreateGraphicObj()->CreatePhysicLayer());
      IDCodeManager* pApertures = pLayer->GetDCodeManager();
      const int nPad = pApertures->AddCircle(static_cast<LONG>(20 * res), -1, 0);
      const int nPen = pApertures->AddCircle(static_cast<LONG>(6 * res), -1, 0);
      ILogicLayer* pLogic = pLayer->AddLogicLayer();
      pLogic->SetPolarity(1);
      IPad* pA = pLogic->AddPad();
      pA->SetCenterAndDCode(c.a, nPad);
      IPad* pB = pLogic->AddPad();
      pB->SetCenterAndDCode(c.b, nPad);
      if (join == kTrack) pLogic->AddLine()->Set(c.a, c.b, nPen);
      if (join == kSurface) {
        // A band 6 pixels wide across the two pads, held in the range.
        const long long w = 3 * res;
        const long long dx = c.a.y == c.b.y ? 0 : w;
        const long long dy = c.a.x == c.b.x ? 0 : w;
        const POINT band[4] = {MovedPoint(c.a, dx, -dy), MovedPoint(c.b, dx, -dy), MovedPoint(c.b, -dx, dy),
                               MovedPoint(c.a, -dx, dy)};
        pLogic->AddSurface()->SetOutline(band, 4, 0);
      }
      CQvRef<CCountingInfo> pInfo(new CCountingInfo(true, c.nTarget));
      ASSERT_TRUE(pInfo->Create(GetICreateGraphicObj(), pLayer.Get(), nullptr, c.nResolution, 0, nullptr));
      const CQvRef<IJoinscan> scan(CreateIJoinscan());
      EXPECT_TRUE(scan->Analyze(pInfo.Get()));
      EXPECT_EQ(pInfo->GetNetCount(), join == kNone ? 3 : 2);
      EXPECT_EQ(pA->GetItemData() == pB->GetItemData(), join != kNone);
      // Each pad's tile: the last column and the first row are cut to the range.
      const CRasterTiling& t = pInfo->GetTiling();
      for (const bool bFar : {false, true}) {
        const POINT pad = bFar ? c.b : c.a;
        int r0, c0, r1, c1;
        ASSERT_TRUE(t.GetTileRange(RECT{pad.x, pad.y, pad.x, pad.y}, c.nResolution, 1, &r0, &c0, &r1, &c1));
        const int r = bFar ? r1 : r0;
        const int k = bFar ? c1 : c0;
        pInfo->DrawLayerOnDIB(0, r, k);
        LONG* pBits = nullptr;
        int nWidth = 0;
        int nHeight = 0;
        pInfo->GetDIBInfo(&pBits, &nWidth, &nHeight);
        const long long nIn = bFar ? -5 * res : 5 * res;
        POINT inside = MovedPoint(pad, pad.x == 0 ? 0 : nIn, pad.y == 0 ? 0 : nIn);
        const long long nTileLeft = (t.nLeft + static_cast<long long>(k) * t.nColumnStep) * res;
        const long long nTileTop = (t.nTop + static_cast<long long>(r) * t.nRowStep) * res;
        const long long x = std::llround((inside.x - nTileLeft) / static_cast<double>(res));
        const long long y = nHeight - std::llround((inside.y - nTileTop) / static_cast<double>(res));
        pInfo->DIBLPtoDP(&inside);
        EXPECT_EQ(inside.x, x) << bFar;
        EXPECT_EQ(inside.y, y) << bFar;
        ASSERT_TRUE(x >= 0 && x < nWidth && y >= 0 && y < nHeight);
        EXPECT_NE(pBits[y * nWidth + x], 0) << bFar;
      }
    }
  }
}

TEST_F(NormalNetAnalyzeInfoTest, AnEmptyLayerDoesNotBind) {
  INormalNetAnalyzeInfo* pInfo = CreateINormalNetAnalyzeInfo();
  EXPECT_FALSE(pInfo->Create(GetICreateGraphicObj(), m_pLayer, nullptr, 100, 0, nullptr));
  EXPECT_EQ(pInfo->GetNetCount(), 0);
  pInfo->Release();
}

}  // namespace
