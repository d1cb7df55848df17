// Drawing benchmarks: blending 20 layers, and block iteration over a board of 1 m x 1 m at 1 mil,
// with the process's memory peak.
#include <common/BoardUnits.h>
#include <corekit/IDib.h>
#include <corekit/IDibBlock.h>
#include <corekit/ITransparent.h>
#include <corekit/IZoom.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// 20 layers of pads, each shifted, merged with mode 1 as the board view does.
void BM_Blend20Layers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ITransparent* pBlend = CreateITransparent();
  for (auto _ : state) {
    if (!pBlend->Begin(nullptr, n, n, RGB(0, 0, 0), 32)) {
      state.SkipWithError("canvases can't be made");
      break;
    }
    for (int nLayer = 0; nLayer < 20; ++nLayer) {
      IDib* pDib = nullptr;
      pBlend->NextLayer(&pDib);
      DWORD nImage = 0;
      DWORD* p = reinterpret_cast<DWORD*>(pDib->GetBits(&nImage));
      const size_t nPixels = nImage / 4;
      for (size_t i = static_cast<size_t>(nLayer) * 7; i < nPixels; i += 3) p[i] = 0x00102030u * (nLayer + 1);
      pBlend->EndLayer(1);
    }
    pBlend->End();
  }
  state.counters["peak_MB"] = PeakMegabytes();
  pBlend->Release();
}

// A board of 1 m x 1 m in board units (1/100000 inch) at 1 mil per pixel, blocks of 3000 pixels
// with one pixel of overlap; every block is begun (its canvas filled) and ended.
void BM_BlockIteration(benchmark::State& state) {
  const LONG nSide = static_cast<LONG>(state.range(0) * UNITS_PER_MM);
  const RECT world{0, 0, nSide, nSide};
  IDibBlock* pBlocks = CreateIDibBlock();
  IZoom* pZoom = CreateZoom();
  int nBlocks = 0;
  for (auto _ : state) {
    if (!pBlocks->Create(&world, 100, 1, 3000)) {
      state.SkipWithError("block canvas can't be made");
      break;
    }
    int nRows = 0, nColumns = 0;
    pBlocks->GetBlockCount(&nRows, &nColumns);
    nBlocks = nRows * nColumns;
    for (int r = 0; r < nRows; ++r)
      for (int c = 0; c < nColumns; ++c) {
        benchmark::DoNotOptimize(pBlocks->BeginBlock(0, pZoom, r, c));
        pBlocks->EndBlock();
      }
  }
  state.counters["blocks"] = nBlocks;
  state.counters["peak_MB"] = PeakMegabytes();
  pZoom->Release();
  pBlocks->Release();
}

}  // namespace

BENCHMARK(BM_Blend20Layers)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockIteration)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
