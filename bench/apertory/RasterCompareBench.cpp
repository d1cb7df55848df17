// Comparing 1,000 pairs of macro apertures by raster, as a table does when a macro is inserted
// or ended with a tolerance: half the pairs cover the same area with different primitives,
// half differ.
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>

namespace {
constexpr int PAIRS = 1000;

// A pad of a circle and a bar; the twin draws the bar as an outline of its corners, so the
// two are equal only by raster. Every other twin's bar is longer and the pair differs.
void AddPad(IDCodeManager* t, int n, LONG size, bool bTwin, bool bLonger) {
  const POINT origin{0, 0};
  t->BeginMacro("Pad");
  t->MacroAddCircle(&origin, size, 1);
  const LONG w = bLonger ? size * 2 : size * 3 / 2, h = size / 3;
  if (bTwin) {
    const POINT corners[4] = {{w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}};
    t->MacroAddPolygon(corners, 4, 1);
  } else {
    t->MacroAddRect(&origin, w, h, 0, 1);
  }
  t->EndMacro(n, 0);
}

void CompareMacroPairsByRaster(benchmark::State& state) {
  IDCodeManager* a = CreateIDCodeManager();
  IDCodeManager* b = CreateIDCodeManager();
  for (int i = 0; i < PAIRS; ++i) {
    const LONG size = 1000 + 7 * i;
    AddPad(a, 10 + i, size, false, false);
    AddPad(b, 10 + i, size, true, i % 2 == 1);
  }
  int nSame = 0;
  for (auto _ : state) {
    nSame = 0;
    // A tolerance wide enough for the longer bars, so that every pair reaches the raster.
    for (int n = 10; n < 10 + PAIRS; ++n) nSame += a->IsSameDCodeAs(n, b, n, 20000);
    benchmark::DoNotOptimize(nSame);
  }
  state.SetItemsProcessed(state.iterations() * PAIRS);
  state.counters["same_pairs"] = nSame;
  a->Release();
  b->Release();
}
}  // namespace

BENCHMARK(CompareMacroPairsByRaster)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
