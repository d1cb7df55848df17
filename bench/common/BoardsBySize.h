// Generated boards of the benchmarks, one per size (the benchmark's argument, a number of
// parts): built on first use and released before the platform's statics go; the timing loop
// that reports the peak resident memory above the board's; and the main that releases them.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "ProcessMemory.h"

namespace vxbench {

template <class BOARD>
std::map<int, std::unique_ptr<BOARD>>& BoardsBySize() {
  static std::map<int, std::unique_ptr<BOARD>> boards;
  return boards;
}

/// The board of nParts parts, built the first time it is asked for.
template <class BOARD>
BOARD& BoardOfSize(int nParts) {
  auto& pBoard = BoardsBySize<BOARD>()[nParts];
  if (!pBoard) pBoard = std::make_unique<BOARD>(nParts);
  return *pBoard;
}

/// Runs the operation on the board of the benchmark's size per iteration and reports the peak
/// resident memory above the board's ("extra MiB") and the number of parts.
template <class BOARD, class OPERATION>
void MeasureOnBoard(benchmark::State& state, OPERATION operation) {
  BOARD& board = BoardOfSize<BOARD>(static_cast<int>(state.range(0)));
  const double fBefore = static_cast<double>(StatusKb("VmRSS")) / 1024.0;
  ResetPeak();
  for (auto _ : state) operation(board);
  state.counters["extra MiB"] = PeakMiB() - fBefore;
  state.counters["parts"] = static_cast<double>(state.range(0));
}

/// The benchmarks' main: runs them, then releases the boards.
template <class BOARD>
int RunBoardBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  BoardsBySize<BOARD>().clear();
  return 0;
}

}  // namespace vxbench
