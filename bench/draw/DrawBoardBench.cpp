// Frames of a synthetic board (pads and lines spread over 8 layers) drawn into a 1920 x 1080
// canvas at full view and at a 10x zoom into one corner, point queries and rectangle
// selections. The first argument is the total number of pads and lines; the frames' second is
// the number of threads that draw the layers. Frames are timed on the wall clock, as the
// worker threads' time is not the calling thread's; "ceiling" is the mean frame as a share of
// the longest a frame may take (250 ms at full view, 25 ms zoomed) and "cpu_ms" the processor
// time of a frame on all threads together, which a loaded machine stretches less than the
// wall clock. The timed frames go
// through TimedFrame alone, so that a profiler can take them apart from the first frame,
// which builds the indexes (callgrind --toggle-collect='*TimedFrame*').
#include <benchmark/benchmark.h>
#include <boardkeep/IDraw.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "DrawCanvas.h"
#include "SyntheticBoard.h"
#include "draw/DrawWorkers.h"

namespace {

using bench::Board;

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

IZoom* ViewOf(const Board& board, double fScale) {
  IZoom* pZoom = CreateZoom();
  SIZE size = {WIDTH, HEIGHT};
  pZoom->SetClientSize(&size);
  RECT all = {0, 0, board.nExtent, board.nExtent};
  pZoom->SetViewRect(&all);
  if (fScale > 1.0) {
    // A tenth of the board's width, at its bottom-left corner.
    const double fZoom = static_cast<double>(HEIGHT) / board.nExtent * fScale;
    POINT corner = {static_cast<LONG>(WIDTH / fZoom / 2), static_cast<LONG>(HEIGHT / fZoom / 2)};
    pZoom->SetZoom(&corner, fZoom);
  }
  return pZoom;
}

__attribute__((noinline)) void TimedFrame(const Board& board, bktest::CDrawCanvas& canvas, IZoom* pZoom) {
  board.pDraw->DrawLayers(canvas.DC(), pZoom, board.pBoard, nullptr);
}

void Frame(benchmark::State& state, double fScale, double fCeilingMs) {
  Board board(static_cast<int>(state.range(0)));
  const int nDefault = CDrawWorkers::GetThreadCount();
  CDrawWorkers::SetThreadCount(static_cast<int>(state.range(1)));
  IZoom* pZoom = ViewOf(board, fScale);
  bktest::CDrawCanvas canvas(WIDTH, HEIGHT);
  canvas.DC()->SetBkColor(0);
  board.pDraw->DrawLayers(canvas.DC(), pZoom, board.pBoard, nullptr);  // builds the indexes
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  for (auto _ : state) TimedFrame(board, canvas, pZoom);
  const double fCpuMs = static_cast<double>(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  const double fFrames = static_cast<double>(state.iterations());
  state.counters["features"] = static_cast<double>(state.range(0));
  state.counters["ceiling"] = spent.count() / fFrames / fCeilingMs;
  state.counters["cpu_ms"] = fCpuMs / fFrames;
  pZoom->Release();
  CDrawWorkers::SetThreadCount(nDefault);
}

void BM_FrameFullView(benchmark::State& state) {
  Frame(state, 1.0, 250.0);
}
void BM_FrameZoom10Corner(benchmark::State& state) {
  Frame(state, 10.0, 25.0);
}

void BM_PointQuery(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  int i = 0;
  IDraw::PT_OBJ_INFO info;
  POINT pt = {0, 0};
  board.pDraw->QueryPoint(board.pBoard, &pt, FALSE, &info);  // builds the indexes
  for (auto _ : state) {
    pt = {(i * 7919) % board.nExtent, (i * 104729) % board.nExtent};
    info = IDraw::PT_OBJ_INFO();
    benchmark::DoNotOptimize(board.pDraw->QueryPoint(board.pBoard, &pt, FALSE, &info));
    i++;
  }
}

void BM_RectSelect(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  RECT dirty;
  for (auto _ : state) {
    const RECT area = {0, 0, board.nExtent / 20, board.nExtent / 20};
    benchmark::DoNotOptimize(board.pDraw->SelectInRect(board.pBoard, area, nullptr, nullptr, FALSE, &dirty));
  }
}

}  // namespace

BENCHMARK(BM_FrameFullView)
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 4}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameZoom10Corner)
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 4}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointQuery)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RectSelect)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
