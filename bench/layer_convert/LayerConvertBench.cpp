// Layer building and conversion at scale: N flashes and N strokes through the image sink, a
// layer of N round pads converted to a drill layer, and a drill layer of N holes converted to a
// graphic layer. The rate counter (features per second) shows whether the cost is linear.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/ConvertLayerObjType.h>

#include <benchmark/benchmark.h>

#include "input/DrlInput.h"
#include "input/ImageInput.h"

namespace {

/// N flashes of two round apertures on a 1000 x 1000 grid at 1 mm pitch (pitch in board units).
void FillPads(CImageInput& image, int nPads) {
  image.ApertureDefine_Circle(4000, 10);
  image.ApertureDefine_Circle(2000, 11);
  for (int i = 0; i < nPads; i++) {
    POINT pt = {(i % 1000) * 3937, (i / 1000) * 3937};
    image.AddPad(&pt, 10 + (i & 1), 1);
  }
}

void BM_ImageSinkFlashesAndStrokes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
    FillPads(image, n);
    for (int i = 0; i < n; i++) {
      POINT a = {(i % 1000) * 3937, (i / 1000) * 3937};
      POINT b = {a.x + 2000, a.y};
      image.AddLine(&a, &b, 11, 1);
    }
    benchmark::DoNotOptimize(image.GetPhysicLayer());
  }
  state.SetItemsProcessed(state.iterations() * 2 * n);
}

void BM_PadLayerToDrill(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  FillPads(image, n);
  CFunction_ConvertLayerObjType convert(true);
  for (auto _ : state) {
    IDrlLayer* pDrill = convert.DoConvertToDrl(GetICreateGraphicObj(), image.GetPhysicLayer());
    benchmark::DoNotOptimize(pDrill);
    pDrill->Release();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_DrillLayerToGraphic(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  drill.DefineTool(1, 4000, -1, -1, -1, -1, 0);
  drill.DefineTool(2, 2000, -1, -1, -1, -1, 0);
  for (int i = 0; i < n; i++) {
    POINT pt = {(i % 1000) * 3937, (i / 1000) * 3937};
    drill.AddDrl(&pt, 1 + (i & 1));
  }
  CFunction_ConvertLayerObjType convert(false);
  for (auto _ : state) {
    IPhysicLayer* pLayer = convert.DoConvertToGraphic(GetICreateGraphicObj(), drill.GetDrlLayer());
    benchmark::DoNotOptimize(pLayer);
    pLayer->Release();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_ImageSinkFlashesAndStrokes)->Arg(50'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PadLayerToDrill)->Arg(50'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrillLayerToGraphic)->Arg(50'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
