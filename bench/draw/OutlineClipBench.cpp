// A surface of many points round a 10-inch board painted by the index painter into small clips,
// as the mask step paints a block of pads: a 1024-pixel block at 1 mil a pixel over the
// surface's left side, its 16 pads' 40-pixel squares painted one after another.
//   BM_SurfaceIntoSmallClips/<points>/<cutout>   a wavy ring of <points> points (100,000 or
//                                                1,000,000); cutout 1: with a 1,000-point window
//                                                in the board's middle, far from every pad. A
//                                                pad should cost the edges crossing its rows,
//                                                whatever the points, and the window nothing.
//
//   build/bin/outline_clip_bench [--benchmark_filter=BM_SurfaceIntoSmallClips/1000000/]
#include <base/Collections.h>
#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>

#include <cmath>
#include <vector>

#include "DrawCanvas.h"

namespace {

constexpr auto kMil = static_cast<LONG>(UNITS_PER_MIL);
constexpr LONG kBoardMiddle = 5000 * kMil;  // the board's middle, in x and y
constexpr LONG kRingRadius = 4500 * kMil;   // the ring's radius, before its waves
constexpr int kBlockPixels = 1024;          // a block's width and height
constexpr int kPads = 16;                   // pads painted in a block
constexpr int kPadPixels = 40;              // a pad's square

std::vector<POINT> WavyRound(int nCount, LONG nRadius, double fWave) {
  std::vector<POINT> points;
  points.reserve(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    const double a = IMath::PI2 * i / nCount;
    const double r = nRadius * (1 + fWave * std::sin(64 * a));
    points.push_back({static_cast<LONG>(std::lround(kBoardMiddle + r * std::cos(a))),
                      static_cast<LONG>(std::lround(kBoardMiddle + r * std::sin(a)))});
  }
  return points;
}

void BM_SurfaceIntoSmallClips(benchmark::State& state) {
  const int nPoints = static_cast<int>(state.range(0));
  const CQvRef<ISurface> surface(GetICreateGraphicObj()->CreateSurface());
  const std::vector<POINT> outline = WavyRound(nPoints, kRingRadius, 0.01);
  surface->SetOutline(outline.data(), nPoints, 0);
  if (state.range(1) != 0) {
    const std::vector<POINT> window = WavyRound(1000, 200 * kMil, 0.1);
    surface->AddVoid(window.data(), 1000, 0);
  }
  // The block: 1,024 mils square, its left side a little outside the ring's leftmost point.
  const CQvRef<IZoom> zoom(CreateZoom());
  SIZE size = {kBlockPixels, kBlockPixels};
  zoom->SetClientSize(&size);
  RECT block = {kBoardMiddle - kRingRadius - 100 * kMil, kBoardMiddle - kBlockPixels * kMil / 2, 0, 0};
  block.right = block.left + kBlockPixels * kMil;
  block.bottom = block.top + kBlockPixels * kMil;
  zoom->SetViewRect(&block);
  const CQvRef<IIndexPainter> painter(GetICreateGraphicObj()->CreateIndexPainter());
  bktest::CDrawCanvas canvas(kBlockPixels, kBlockPixels);
  CPtrArray features;
  features.Add(surface.Get());
  const int nNumber = 1;
  // The pads on a line down the block, each on a row of its own, across the ring's edge.
  std::vector<RECT> pads;
  for (int k = 0; k < kPads; ++k) {
    const int x = 40 + k * 8;
    const int y = 16 + k * (kBlockPixels - 2 * kPadPixels) / kPads;
    pads.push_back({x, y, x + kPadPixels, y + kPadPixels});
  }
  const auto paintBlock = [&] {
    for (const RECT& rc : pads) {
      ::SelectClipRgn(canvas.DC()->GetSafeHdc(), nullptr);
      canvas.DC()->IntersectClipRect(&rc);
      painter->DrawNumbered(canvas.DC(), zoom.Get(), &features, &nNumber, nullptr);
    }
  };
  paintBlock();  // as the mask step's first block
  for (auto _ : state) paintBlock();
  state.counters["points"] = nPoints;
}

}  // namespace

BENCHMARK(BM_SurfaceIntoSmallClips)->ArgsProduct({{100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
