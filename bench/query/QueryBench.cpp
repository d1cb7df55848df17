// The design-rule check beside one plain pass over every pin and map point, the other-information
// rows of a query click, a net selection, and a frame of one browsed net beside the full view, on
// the archive benchmarks' board of a million pads and lines.
#include <RecordingHost.h>
#include <benchmark/benchmark.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IObjExtraInfo.h>
#include <corekit/IZoom.h>
#include <fixturedesk/IctQuery.h>

#include "BenchBoard.h"
#include "CountingOutput.h"
#include "DrawCanvas.h"
#include "check/DrcRules.h"

namespace {

constexpr int kFeatures = 1'000'000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class CBoardHost : public CRecordingHost {
public:
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IGraphicData* m_pData = nullptr;
};

// The benchmark board with a top and a bottom layer, and on the top layer a first test point
// with its nail on one pad of every net.
struct QueryBoard {
  QueryBoard() {
    pRoot = benchboard::NewRoot();
    benchboard::FillBoard(pRoot, kFeatures);
    ILayerList* pList = pRoot->GetLayerList();
    pList->GetLayer(0)->SetLayerType(LAYER_TYPE_TOP);
    pList->GetLayer(1)->SetLayerType(LAYER_TYPE_BOTTOM);
    for (int i = 0; i < pList->GetLayerCount(); ++i) {
      auto* pLayer = static_cast<IPhysicLayer*>(pList->GetLayer(i));
      pLayer->SetVisible(TRUE);
      pLayer->SetPadsVisible(TRUE);
      pLayer->SetLinesVisible(TRUE);
      pLayer->GetLogicLayer(0)->SetPolarity(1);
    }
    pTop = static_cast<IIctPhysicLayer*>(pList->GetLayer(0));
    ILogicLayer* pLogic = pTop->GetLogicLayer(0);
    for (int i = 0; i < benchboard::kNets && i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      POINT pt{};
      pPad->GetCenter(&pt);
      pPad->SetTestPoint(&pt);
      pPad->SetExtInt(0);
      IMapPt* pNail = GetICreateGraphicObj()->CreateMapPt();
      pNail->SetOwner(pPad, pt);
      pNail->SetNumber(i + 1);
      pTop->GetMapManager()->AddMapPt(pNail);
    }
    host.m_pData = pRoot;
  }
  ~QueryBoard() { pRoot->Release(); }
  IIctGraphicData* pRoot = nullptr;
  IIctPhysicLayer* pTop = nullptr;
  CBoardHost host;
};

QueryBoard& Board() {
  static QueryBoard board;
  return board;
}

void BM_DrcCheck(benchmark::State& state) {
  QueryBoard& board = Board();
  DrcOptions options;
  options.bCheckFootNail = 1;
  options.bUniqueName = 1;
  options.bPartHeightNotZero = 1;
  vxbench::CCountingOutput output;
  for (auto _ : state) {
    output.ResetContent();
    benchmark::DoNotOptimize(RunDrcCheck(board.pRoot, options, &output));
  }
  state.counters["lines"] = static_cast<double>(output.m_nText);
}

// What any check must at least do: every pin's pad, layer and net, every map point's owner.
void BM_PlainPass(benchmark::State& state) {
  QueryBoard& board = Board();
  IPartManager* pParts = board.pRoot->GetPartManager();
  IMapManager* pMap = board.pTop->GetMapManager();
  for (auto _ : state) {
    long nSum = 0;
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      IPart* pPart = pParts->GetPart(i);
      for (int j = 0; j < pPart->GetPinCount(); ++j) {
        int nNumber = 0;
        auto* pPin = static_cast<IPad*>(pPart->GetPin(j, &nNumber));
        nSum += pPin->GetNet() + nNumber + (pPart->GetPinLayer(j) != nullptr);
      }
    }
    for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      nSum += pPt->GetNumber() + static_cast<IPad*>(pPt->GetOwner())->GetNet();
    }
    benchmark::DoNotOptimize(nSum);
  }
}

void BM_QueryRows(benchmark::State& state) {
  QueryBoard& board = Board();
  IPad* pPad = board.pTop->GetLogicLayer(0)->GetPad(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    IObjExtraInfo* pExtra = GetICreateGraphicObj()->CreateObjExtraInfo();
    CFunctionE_IctQuery::FillPadInfo(&board.host, pPad, pExtra);
    pExtra->Release();
  }
}

void BM_SelectNet(benchmark::State& state) {
  QueryBoard& board = Board();
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  pDraw->SetPadEditable(FALSE);
  RECT dirty;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pDraw->SelectNet(board.pRoot, 1234, nullptr, nullptr, FALSE, &dirty));
    pDraw->ClearSelection(board.pRoot, &dirty);
  }
  pDraw->Release();
}

// A full-view frame, plain (0) or browsing one net over no background (1).
void BM_Frame(benchmark::State& state) {
  QueryBoard& board = Board();
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  IZoom* pZoom = CreateZoom();
  SIZE size = {kWidth, kHeight};
  pZoom->SetClientSize(&size);
  RECT all;
  pDraw->GetDrawRect(board.pRoot, &all);
  pZoom->SetViewRect(&all);
  bktest::CDrawCanvas canvas(kWidth, kHeight);
  if (state.range(0) == 1) {
    pDraw->SetShowBrowseBk(FALSE);
    pDraw->SetBrowseNet(1234);
  }
  pDraw->DrawLayers(canvas.DC(), pZoom, board.pRoot, nullptr);  // builds the indexes
  for (auto _ : state) pDraw->DrawLayers(canvas.DC(), pZoom, board.pRoot, nullptr);
  pDraw->SetBrowseNetMode(0);
  pZoom->Release();
  pDraw->Release();
}

}  // namespace

BENCHMARK(BM_DrcCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryRows)->Arg(0)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectNet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
