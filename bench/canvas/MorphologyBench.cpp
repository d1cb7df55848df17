// Morphology benchmarks: erosion and dilation of canvases up to 8000 x 8000 pixels, with the
// process's memory peak.
#include <corekit/IDib.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <sys/resource.h>

namespace {

const BYTE kSquare3[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Pads of 40 x 40 pixels on a 64-pixel pitch: most pixels are decided late by the element.
void PaintPads(IDib* pDib) {
  const CSize size = pDib->GetSize();
  DWORD nImage = 0;
  BYTE* pBits = pDib->GetBits(&nImage);
  const int nRow = static_cast<int>(nImage) / size.cy;
  const int nPixel = pDib->GetBitCount() / 8;
  for (int y = 0; y < size.cy; ++y) {
    if (y % 64 >= 40) continue;
    BYTE* p = pBits + static_cast<size_t>(y) * nRow;
    for (int x = 0; x < size.cx; x += 64)
      std::memset(p + static_cast<size_t>(x) * nPixel, 1, static_cast<size_t>(std::min(40, size.cx - x)) * nPixel);
  }
}

void Morphology(benchmark::State& state, int nBits, bool bErode) {
  const int n = static_cast<int>(state.range(0));
  // The heap canvas: the image operations are the same on both kinds of canvas.
  IDib* pDib = CreateINoPaintDib();
  if (!pDib->Create(n, n, nBits)) {
    state.SkipWithError("canvas can't be made");
    pDib->Release();
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    PaintPads(pDib);
    state.ResumeTiming();
    const BOOL bOk = bErode ? pDib->Erode(kSquare3, 3, nullptr, nullptr) : pDib->Dilate(kSquare3, 3);
    benchmark::DoNotOptimize(bOk);
  }
  state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(n) * n * state.iterations() / 1e6,
                                                  benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = PeakMegabytes();
  pDib->Release();
}

void BM_Erode8(benchmark::State& state) { Morphology(state, 8, true); }
void BM_Erode32(benchmark::State& state) { Morphology(state, 32, true); }
void BM_Dilate32(benchmark::State& state) { Morphology(state, 32, false); }

}  // namespace

BENCHMARK(BM_Erode8)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Erode32)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dilate32)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
