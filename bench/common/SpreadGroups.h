// The groups of pads of the spread benchmarks: 16 groups of 16 pads 1000 units apart, in a row
// or in a 4 x 4 grid, spread over a multiple of the extent they take at spread 1, and the
// arguments those benchmarks run with (layout 0: the row, 1: the grid; spread 1 to 1000).
#pragma once

#include <base/WinTypes.h>
#include <benchmark/benchmark.h>

namespace vxbench {

constexpr int kSpreadGroups = 16;
constexpr int kPadsPerGroup = 16;
constexpr LONG kGroupPitch = 1000;  // between the pads of a group

/// The first pad of group g; the others follow to the right, kGroupPitch apart.
inline POINT SpreadGroupOrigin(int g, bool bGrid, LONG nSpread) {
  // At spread 1 the groups are 2000 units apart beyond a group's width.
  const LONG nStep = (kPadsPerGroup * kGroupPitch + 2000) * nSpread;
  return bGrid ? POINT{(g % 4) * nStep, (g / 4) * nStep} : POINT{g * nStep, 0};
}

/// Layout and spread, one run each, in milliseconds of the wall clock.
inline void SpreadArgs(benchmark::internal::Benchmark* pBench) {
  pBench->ArgsProduct({{0, 1}, {1, 10, 100, 1000}})
      ->ArgNames({"layout", "spread"})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
}

}  // namespace vxbench
