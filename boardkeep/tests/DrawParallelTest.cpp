// Layers drawn side by side on the worker pool give the very picture of layers drawn one after
// another on the calling thread, and count the same work: random boards of every feature kind
// the workers draw, mixed with layers that stay on the calling thread, in both blending modes and
// at several zooms.
#include <common/QvRef.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IText.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "DrawBoard.h"
#include "DrawCanvas.h"
#include "draw/Draw.h"
#include "draw/DrawWorkers.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;
using bktest::MakeZoom;

namespace {

constexpr int PARALLEL_WIDTH = 301;
constexpr int PARALLEL_HEIGHT = 203;

// A board of seven graphic layers with pads of round, square and oblong apertures, lines,
// arcs, selected and deleted features, a negative logic layer and marks; one layer also holds
// a text, and a drill layer lies on top.
void FillRandomBoard(CDrawBoard* pBoard, unsigned nSeed) {
  std::mt19937 random(nSeed);
  auto coordinate = [&] { return static_cast<LONG>(random() % 300000); };
  for (int l = 0; l < 7; l++) {
    const int nType = l == 3 ? LAYER_TYPE_POWERGROUND : (l % 2 == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_SIGNAL);
    IPhysicLayer* pLayer = pBoard->AddLayer(nType, 0x0000FF + 0x2F1000 * l, 0x00FF00 + 0x11 * l);
    pLayer->GetDCodeManager()->AddRect(7000, 7000, 0.0f, 12, 0);
    pLayer->GetDCodeManager()->AddOblong(9000, 4000, 0.0f, 13, 0);
    ILogicLayer* pLogic = CDrawBoard::Positive(pLayer);
    for (int i = 0; i < 150; i++) {
      IPad* pPad = pLogic->AddPad();
      pPad->SetCenterAndDCode({coordinate(), coordinate()}, 10 + static_cast<int>(random() % 4));
      ILine* pLine = pLogic->AddLine();
      const POINT a = {coordinate(), coordinate()};
      const POINT b = {coordinate(), coordinate()};
      pLine->Set(a, b, 10 + static_cast<int>(random() % 4));
      IArc* pArc = pLogic->AddArc();
      pArc->Set({coordinate(), coordinate()}, 5000 + coordinate() / 10, static_cast<float>(random() % 360),
                static_cast<float>(random() % 360), 11);
      if (random() % 10 == 0) pPad->SetSelected(TRUE);
      if (random() % 10 == 0) pLine->SetSelected(TRUE);
      if (random() % 20 == 0) pArc->SetDeleted(TRUE);
    }
    if (l == 2) {
      ILogicLayer* pClear = pLayer->AddLogicLayer();
      pClear->SetPolarity(0);
      for (int i = 0; i < 30; i++) pClear->AddPad()->SetCenterAndDCode({coordinate(), coordinate()}, 12);
    }
    if (l == 4) {
      const POINT at = {coordinate(), coordinate()};
      pLogic->AddText()->Set("AB", &at, 20000, 2000, 0, 0, 0, 0, 0);
    }
    if (l == 5) pLayer->AddMark({coordinate(), coordinate()});
  }
  auto* pDrill = static_cast<IDrlLayer*>(pBoard->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
  pDrill->SetVisible(TRUE);
  for (int i = 0; i < 20; i++) pDrill->AddDrlHole()->Set({coordinate(), coordinate()}, 1);
}

std::vector<COLORREF> Picture(IDraw* pDraw, CDrawBoard* pBoard, double fZoom, int nThreads) {
  CDrawWorkers::SetThreadCount(nThreads);
  IZoom* pZoom = MakeZoom(PARALLEL_WIDTH, PARALLEL_HEIGHT, fZoom);
  CDrawCanvas canvas(PARALLEL_WIDTH, PARALLEL_HEIGHT);
  canvas.DC()->SetBkColor(0x101010);
  pDraw->DrawLayers(canvas.DC(), pZoom, pBoard, nullptr);
  pZoom->Release();
  std::vector<COLORREF> pixels;
  for (int y = 0; y < PARALLEL_HEIGHT; y++) {
    for (int x = 0; x < PARALLEL_WIDTH; x++) pixels.push_back(canvas.At(x, y));
  }
  return pixels;
}

// The chords of arcs the engine has stroked since it was made.
long long ArcChords(IDraw* pDraw) {
  long long nChords = 0;
  dynamic_cast<CDraw*>(pDraw)->GetIndexWork(nullptr, nullptr, &nChords);
  return nChords;
}

}  // namespace

TEST(DrawParallelTest, LayersDrawnSideBySideGiveThePictureOfLayersDrawnInTurn) {
  const int nDefault = CDrawWorkers::GetThreadCount();
  for (unsigned nSeed = 1; nSeed <= 6; nSeed++) {
    auto* pBoard = new CDrawBoard;
    FillRandomBoard(pBoard, nSeed);
    IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
    pDraw->SetBrowseNetMode(0);
    pDraw->SetDrawTransparent(nSeed % 2 == 0);
    pDraw->SetInverseShow(nSeed % 3 == 0);
    pDraw->SetLineWidthStyle(static_cast<int>(nSeed % 3));
    for (double fZoom : {0.0007, 0.004}) {
      const long long nStart = ArcChords(pDraw);
      const std::vector<COLORREF> inTurn = Picture(pDraw, pBoard, fZoom, 1);
      const long long nInTurn = ArcChords(pDraw) - nStart;
      const std::vector<COLORREF> sideBySide = Picture(pDraw, pBoard, fZoom, 4);
      EXPECT_TRUE(inTurn == sideBySide) << "seed " << nSeed << " zoom " << fZoom;
      EXPECT_GT(nInTurn, 0);
      EXPECT_EQ(ArcChords(pDraw) - nStart - nInTurn, nInTurn) << "seed " << nSeed << " zoom " << fZoom;
      EXPECT_GT(std::count_if(inTurn.begin(), inTurn.end(), [](COLORREF cr) { return cr != 0x101010; }),
                PARALLEL_WIDTH * PARALLEL_HEIGHT / 10);
    }
    pDraw->Release();
    pBoard->Release();
  }
  CDrawWorkers::SetThreadCount(nDefault);
}

// A frame that leaves the stale indexes for later gives the picture of a frame drawn through
// them, of the whole board and zoomed in, on one thread and on four. The deferred frames build
// none of them and the build after them each once; a frame that does not defer builds them
// itself.
TEST(DrawParallelTest, FramesLeavingTheIndexesForLaterGiveTheIndexedPicture) {
  const int nDefault = CDrawWorkers::GetThreadCount();
  const CQvRef<CDrawBoard> board(new CDrawBoard);
  CDrawBoard* pBoard = board.Get();
  FillRandomBoard(pBoard, 7);
  int nLogicLayers = 0;
  ILayerList* pList = pBoard->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); i++) {
    if (pList->GetLayer(i)->GetLayerKind() == LAYER_KIND_GRAPHIC)
      nLogicLayers += static_cast<IPhysicLayer*>(pList->GetLayer(i))->GetLogicLayerCount();
  }
  for (int nThreads : {1, 4}) {
    const CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
    draw->SetBrowseNetMode(0);
    draw->DeferIndexes();
    std::vector<std::vector<COLORREF>> deferred;
    for (double fZoom : {0.0007, 0.004}) deferred.push_back(Picture(draw.Get(), pBoard, fZoom, nThreads));
    EXPECT_EQ(draw->BuildIndexes(pBoard), nLogicLayers) << nThreads << " threads";
    EXPECT_EQ(draw->BuildIndexes(pBoard), 0);
    EXPECT_TRUE(Picture(draw.Get(), pBoard, 0.0007, nThreads) == deferred[0]) << nThreads << " threads, whole board";
    EXPECT_TRUE(Picture(draw.Get(), pBoard, 0.004, nThreads) == deferred[1]) << nThreads << " threads, zoomed in";

    const CQvRef<IDraw> plain(GetICreateGraphicObj()->CreateDraw());
    plain->SetBrowseNetMode(0);
    Picture(plain.Get(), pBoard, 0.004, nThreads);
    EXPECT_EQ(plain->BuildIndexes(pBoard), 0);
  }
  CDrawWorkers::SetThreadCount(nDefault);
}

namespace {

constexpr int BAND_WIDTH = 160;
constexpr int BAND_HEIGHT = 120;
constexpr COLORREF BAND_BACK = 0x203040;

// Pads over the whole view, lines in one band across it, pads wholly outside the view, and
// pads over the band and the grid: at 1000 units a pixel the view is 160000 x 120000.
void FillBandBoard(CDrawBoard* pBoard) {
  IPhysicLayer* pGrid = pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000C0, 0x00C000);
  for (LONG x = 5000; x < 160000; x += 14000) {
    for (LONG y = 5000; y < 120000; y += 14000) CDrawBoard::AddPad(pGrid, {x, y});
  }
  IPhysicLayer* pBand = pBoard->AddLayer(LAYER_TYPE_SIGNAL, 0xC00000, 0xC0C000);
  for (LONG y = 58000; y <= 62000; y += 2000) CDrawBoard::AddLine(pBand, {-5000, y}, {170000, y});
  IPhysicLayer* pAway = pBoard->AddLayer(LAYER_TYPE_SIGNAL, 0xFFFFFF, 0xFFFFFF);
  CDrawBoard::AddPad(pAway, {500000, 60000});
  CDrawBoard::AddPad(pAway, {80000, -300000});
  IPhysicLayer* pOver = pBoard->AddLayer(LAYER_TYPE_BOTTOM, 0x00F0F0, 0xF000F0);
  for (LONG x = 2000; x < 160000; x += 9000) CDrawBoard::AddPad(pOver, {x, 60000 + (x % 3) * 2000});
}

// A block over the grid and the band, drawn on a canvas of its own after the first layer, as
// the engine adds the components of a side.
void DrawBlock(CDC* pDC) {
  pDC->FillSolidRect(40, 50, 60, 20, 0x0080FF);
}

class CBlockAfterFirstLayer : public CDraw {
public:
  void DrawAfterLayer(CDC* pPrinter, IZoom*, IGraphicData* pData, ILayer* pLayer, ITransparent* pBlend,
                      COLORREF crBack) override {
    if (pLayer == pData->GetLayerList()->GetLayer(0)) OnFreshCanvas(pPrinter, pBlend, crBack, DrawBlock);
  }
};

// The layers and the block drawn one by one on canvases of their own and merged by the
// blending rule.
std::vector<COLORREF> LayerByLayer(IDraw* pDraw, CDrawBoard* pBoard, IZoom* pZoom, BOOL bTransparent) {
  std::vector<COLORREF> picture(BAND_WIDTH * BAND_HEIGHT, BAND_BACK);
  ILayerList* pList = pBoard->GetLayerList();
  std::vector<std::function<void(CDC*)>> steps;
  for (int k = 0; k < pList->GetLayerCount(); k++) {
    steps.emplace_back([=](CDC* pDC) { pDraw->DrawLayer(pDC, pZoom, pList->GetLayer(k)); });
    if (k == 0) steps.emplace_back(DrawBlock);
  }
  for (const auto& step : steps) {
    CDrawCanvas canvas(BAND_WIDTH, BAND_HEIGHT);
    canvas.Fill(BAND_BACK);
    canvas.DC()->SetBkColor(BAND_BACK);
    step(canvas.DC());
    for (int i = 0; i < BAND_WIDTH * BAND_HEIGHT; i++) {
      const COLORREF l = canvas.At(i % BAND_WIDTH, i / BAND_WIDTH);
      COLORREF& d = picture[static_cast<size_t>(i)];
      if (l == BAND_BACK) continue;
      d = d == BAND_BACK || !bTransparent ? l : ((d >> 1) & 0x7F7F7F) + ((l >> 1) & 0x7F7F7F);
    }
  }
  return picture;
}

}  // namespace

// Layers that fill the view, touch one band of it, lie wholly outside it or overlap others, and
// a canvas the engine adds after a layer, give the picture of them all merged one by one, on
// one thread and on four, frame after frame: nothing a frame leaves on the engine's canvases
// shows in the next one.
TEST(DrawParallelTest, LayersTouchingPartsOfTheViewGiveTheirMergedPicture) {
  const int nDefault = CDrawWorkers::GetThreadCount();
  auto* pBoard = new CDrawBoard;
  FillBandBoard(pBoard);
  IDraw* pDraw = new CBlockAfterFirstLayer;
  pDraw->SetBrowseNetMode(0);
  CDrawCanvas canvas(BAND_WIDTH, BAND_HEIGHT);
  canvas.DC()->SetBkColor(BAND_BACK);
  for (const BOOL bTransparent : {TRUE, FALSE}) {
    pDraw->SetDrawTransparent(bTransparent);
    for (const int nThreads : {1, 4}) {
      CDrawWorkers::SetThreadCount(nThreads);
      for (const double fZoom : {0.001, 0.003, 0.0005}) {
        IZoom* pZoom = MakeZoom(BAND_WIDTH, BAND_HEIGHT, fZoom);
        pDraw->DrawLayers(canvas.DC(), pZoom, pBoard, nullptr);
        std::vector<COLORREF> frame;
        for (int i = 0; i < BAND_WIDTH * BAND_HEIGHT; i++) frame.push_back(canvas.At(i % BAND_WIDTH, i / BAND_WIDTH));
        EXPECT_TRUE(frame == LayerByLayer(pDraw, pBoard, pZoom, bTransparent))
            << "threads " << nThreads << " zoom " << fZoom << " transparent " << bTransparent;
        pZoom->Release();
      }
    }
  }
  pDraw->Release();
  pBoard->Release();
  CDrawWorkers::SetThreadCount(nDefault);
}

namespace {

std::vector<COLORREF> BandFrame(IDraw* pDraw, CDrawBoard* pBoard, IZoom* pZoom, COLORREF crBack) {
  CDrawCanvas canvas(BAND_WIDTH, BAND_HEIGHT);
  canvas.DC()->SetBkColor(crBack);
  pDraw->DrawLayers(canvas.DC(), pZoom, pBoard, nullptr);
  std::vector<COLORREF> frame;
  for (int i = 0; i < BAND_WIDTH * BAND_HEIGHT; i++) frame.push_back(canvas.At(i % BAND_WIDTH, i / BAND_WIDTH));
  return frame;
}

}  // namespace

// Frames in changing backgrounds from one engine, whose layer canvases stay between frames,
// give the pictures of a new engine each time, on one thread and on four.
TEST(DrawParallelTest, AFrameInAnotherBackgroundShowsNothingOfTheLastOne) {
  const int nDefault = CDrawWorkers::GetThreadCount();
  auto* pBoard = new CDrawBoard;
  FillBandBoard(pBoard);
  IZoom* pZoom = MakeZoom(BAND_WIDTH, BAND_HEIGHT, 0.001);
  for (const int nThreads : {1, 4}) {
    CDrawWorkers::SetThreadCount(nThreads);
    IDraw* pKept = GetICreateGraphicObj()->CreateDraw();
    pKept->SetBrowseNetMode(0);
    for (const COLORREF crBack : {BAND_BACK, COLORREF{0}, BAND_BACK}) {
      IDraw* pNew = GetICreateGraphicObj()->CreateDraw();
      pNew->SetBrowseNetMode(0);
      EXPECT_TRUE(BandFrame(pKept, pBoard, pZoom, crBack) == BandFrame(pNew, pBoard, pZoom, crBack))
          << "threads " << nThreads << " background " << crBack;
      pNew->Release();
    }
    pKept->Release();
  }
  pZoom->Release();
  pBoard->Release();
  CDrawWorkers::SetThreadCount(nDefault);
}
