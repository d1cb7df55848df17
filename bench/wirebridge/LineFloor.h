// The floor the converter benchmarks set their readers beside: a plain line read of the same file,
// and the peak memory and file size reported with every run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProcessMemory.h"

namespace wirebench {

/// The run's peak memory and the size of the file it read.
inline void ReportPeak(benchmark::State& state, const std::filesystem::path& path) {
  state.counters["peak MiB"] = vxbench::PeakMiB();
  state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

/// A getline over the whole file per iteration.
inline void CountLines(benchmark::State& state, const std::filesystem::path& path) {
  vxbench::ResetPeak();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    size_t nLines = 0;
    while (std::getline(in, line)) ++nLines;
    benchmark::DoNotOptimize(nLines);
  }
  ReportPeak(state, path);
}

}  // namespace wirebench
