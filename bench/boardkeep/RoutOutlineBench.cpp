// The rout outline of a drill layer from N slots in shuffled order: one closed loop of N slots
// (the outline is built), and N / 4 separate small squares (no outline; each square's first
// point is listed), at three sizes that show whether the answer's cost grows with N or with its
// square.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "SlotLayouts.h"

namespace {

void Measure(benchmark::State& state, std::vector<bktest::SLOT> slots) {
  std::mt19937 random(7);
  std::shuffle(slots.begin(), slots.end(), random);
  const CQvRef<IDrlLayer> layer(GetICreateGraphicObj()->CreateDrlLayer());
  for (const bktest::SLOT& slot : slots) layer->AddDrlSlot()->Set(slot.from, slot.to, 0, 1);
  for (auto _ : state) {
    int nReason = -1;
    POINT ptFail = {0, 0};
    CArray<POINT, POINT> positions;
    CPtrArray unused;
    const CQvRef<ISurface> surface(GetICreateGraphicObj()->CreateSurface());
    benchmark::DoNotOptimize(layer->GetOutline(surface.Get(), &nReason, &ptFail, &positions, &unused));
  }
  state.counters["slots"] = static_cast<double>(slots.size());
}

void BM_Loop(benchmark::State& state) {
  Measure(state, bktest::SlotLoop(static_cast<int>(state.range(0))));
}
void BM_Squares(benchmark::State& state) {
  Measure(state, bktest::SlotSquares(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_Loop)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Squares)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
