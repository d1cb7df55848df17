// Writing the RS-274-X definitions of a table of 5,000 apertures, a third of them macros, as the
// Gerber writer does for every D-code of a layer.
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>

namespace {
constexpr int APERTURES = 5000;

// Aperture numbers run from 10 to 5009 and sizes from 1000 to 35993, so no two entries share a
// number or a base size. Remainders 4 and 5 both fall to the default case, which makes 1666 of the
// 5000 entries macros. The caller owns the returned table and must Release it.
IDCodeManager* BuildTable() {
  IDCodeManager* t = CreateIDCodeManager();
  const POINT origin{0, 0};
  for (int i = 0; i < APERTURES; ++i) {
    const int n = 10 + i;
    const LONG size = 1000 + 7 * i;
    switch (i % 6) {
      case 0: t->AddCircle(size, n, 0); break;
      case 1: t->AddRect(size, size / 2, static_cast<float>(i % 90), n, 0); break;
      case 2: t->AddRoundRect(size, size / 2, 0, n, size / 8, 0); break;
      case 3: t->AddOblong(size, size / 3, 0, n, 0); break;
      default: {
        t->BeginMacro("Pad");
        const POINT a{-size, 0}, b{size, 0};
        t->MacroAddCircle(&origin, size, 1);
        t->MacroAddCircle(&origin, size / 2, 0);
        t->MacroAddLine(&a, &b, size / 4, 1);
        t->MacroAddThermal(&b, size, size / 2, size / 8, 45, 1);
        t->EndMacro(n, 0);
      }
    }
  }
  return t;
}

void WriteDefinitions(benchmark::State& state) {
  IDCodeManager* t = BuildTable();
  CString s;
  for (auto _ : state) {
    // Starts again at zero for each pass, so every timed pass makes the same sequence of calls
    // with the same starting counter.
    int nCounter = 0;
    size_t nBytes = 0;
    for (int n = 10; n < 10 + APERTURES; ++n) {
      t->GetRs274xText(n, 0, 0, &nCounter, &s);
      nBytes += static_cast<size_t>(s.GetLength());
    }
    benchmark::DoNotOptimize(nBytes);
  }
  state.SetItemsProcessed(state.iterations() * APERTURES);
  t->Release();
}
}  // namespace

BENCHMARK(WriteDefinitions)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
