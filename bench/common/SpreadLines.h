// The parts and long lines of the line spread benchmarks: parts of two pads on a diagonal, and
// sets of long lines 10 mil apart across, along and beside the parts (set 0: corner to corner
// across the diagonal, crossing it near the middle parts and over a few of their pads; 1: along
// it, a quarter of the board beside it; 2: along the bottom edge, past the first part only), and
// the sizes those benchmarks run with.
#pragma once

#include <base/WinTypes.h>
#include <benchmark/benchmark.h>

namespace vxbench {

constexpr LONG kLineStep = 1000;    // between the lines of a set, 10 mil at 100 units per mil
constexpr LONG kPadOffset = 10000;  // the second pad of a part, right of the first

/// The first pad of part i of a diagonal nStep apart.
inline POINT DiagonalPart(int i, LONG nStep) {
  return POINT{i * nStep, i * nStep};
}

/// The k-th line of set nSet over nParts parts nStep apart.
inline void SpreadLine(int nSet, int nParts, LONG nStep, int k, POINT* pA, POINT* pB) {
  const LONG w = (nParts - 1) * nStep;
  if (nSet == 0) {
    const LONG o = (k - 500) * kLineStep;
    *pA = {0, w + o};
    *pB = {w, o};
  } else if (nSet == 1) {
    const LONG o = w / 4 + k * kLineStep;
    *pA = {0, o};
    *pB = {w - o, w};
  } else {
    *pA = {0, -(k + 1) * kLineStep};
    *pB = {w, -(k + 1) * kLineStep};
  }
}

/// (parts, lines) = (200, 1000), (400, 2000), (800, 4000) for each set, one run each, in
/// milliseconds of the wall clock; first (10, 50) of set 0 for a quick run.
inline void LineSpreadArgs(benchmark::internal::Benchmark* pBench) {
  pBench->Args({10, 50, 0});
  for (int nSet = 0; nSet < 3; ++nSet) {
    for (int nParts = 200; nParts <= 800; nParts *= 2) pBench->Args({nParts, nParts * 5, nSet});
  }
  pBench->ArgNames({"parts", "lines", "set"})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

}  // namespace vxbench
