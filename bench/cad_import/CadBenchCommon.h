// What the CAD reader benchmarks share: the reader's timing loop into the counting sink with its
// counts and peak memory, the plain-read floors under the readers, pcbnew loading the same file
// as the yardstick, and the main that writes a generated board or runs the benchmarks on a file.
#pragma once

#include "testing/CountingSink.h"

#include <SyntheticPhotoplot.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace cadbench {

/// A counter of the import benchmark: its name and the sink operations it adds up.
struct CSinkCount {
  const char* pszName;
  std::vector<const char*> operations;
};

/// The file's size once per iteration as the bytes processed.
void SetFileBytesProcessed(benchmark::State& state, const std::string& path);

/// One reader run per iteration into a new counting sink: throughput, the counts of the last
/// run and the process's peak memory ("peak_rss_MB").
template <class IMPORT>
void MeasureImport(benchmark::State& state, const std::string& path, IMPORT import,
                   const std::vector<CSinkCount>& counts) {
  std::vector<long long> totals(counts.size());
  for (auto _ : state) {
    CCountingSink sink;
    benchmark::DoNotOptimize(import(path.c_str(), &sink));
    for (size_t i = 0; i < counts.size(); ++i) {
      totals[i] = 0;
      for (const char* pszOperation : counts[i].operations) totals[i] += sink.GetCount(pszOperation);
    }
  }
  SetFileBytesProcessed(state, path);
  for (size_t i = 0; i < counts.size(); ++i) state.counters[counts[i].pszName] = static_cast<double>(totals[i]);
  state.counters["peak_rss_MB"] = bench::PeakRssMb(RUSAGE_SELF);
}

/// Splits blocks into whole lines, each copied out once, the part after the last line end
/// carried into the next block.
class CLineAssembler {
public:
  size_t operator()(std::string_view block) {
    size_t nLines = 0;
    for (size_t nEnd; (nEnd = block.find('\n')) != std::string_view::npos; block.remove_prefix(nEnd + 1)) {
      m_sLine.append(block.substr(0, nEnd));
      benchmark::DoNotOptimize(m_sLine.data());
      m_sLine.clear();
      ++nLines;
    }
    m_sLine.append(block);
    return nLines;
  }

private:
  std::string m_sLine;
};

/// Counts the line ends of blocks and copies nothing.
struct CLineEndCounter {
  size_t operator()(std::string_view block) const {
    return static_cast<size_t>(std::count(block.begin(), block.end(), '\n'));
  }
};

/// The floor under any reader: per iteration the file's bytes read in 1 MiB blocks and handed
/// to a fresh SPLITTER, which returns the lines it found in each; the last pass's count as
/// "lines".
template <class SPLITTER>
void MeasureReadAndSplit(benchmark::State& state, const std::string& path) {
  size_t nLines = 0;
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    std::FILE* pFile = std::fopen(path.c_str(), "rb");
    if (!pFile) return state.SkipWithError("cannot open the file");
    SPLITTER splitter;
    nLines = 0;
    for (size_t nRead; (nRead = std::fread(buffer.data(), 1, buffer.size(), pFile)) > 0;)
      nLines += splitter(std::string_view(buffer.data(), nRead));
    std::fclose(pFile);
  }
  SetFileBytesProcessed(state, path);
  state.counters["lines"] = static_cast<double>(nLines);
}

/// The floor under the readers that use the line file: the same bytes read as lines through it.
void MeasureReadLines(benchmark::State& state, const std::string& path);

/// A benchmark of nReps iterations reported in milliseconds; the arguments are those of
/// benchmark::RegisterBenchmark after the name.
template <class... ARGS>
benchmark::internal::Benchmark* RegisterTimes(const std::string& sName, int nReps, ARGS&&... args) {
  return benchmark::RegisterBenchmark(sName.c_str(), std::forward<ARGS>(args)...)
      ->Iterations(nReps)
      ->Unit(benchmark::kMillisecond);
}

/// "Pcbnew/<name>": pcbnew (its Python module under the system's python3) loading the file with
/// the plugin named (an IO_MGR constant), wall time and peak memory of the child, the start of
/// Python included; and "PcbnewStart", that start alone.
void RegisterPcbnew(const std::string& path, const std::string& sName, int nReps, const char* pszPlugin);

/// A "--generate <count> <file>" style option and the writer of the board it asks for.
struct CGenerator {
  const char* pszOption;
  void (*write)(long nCount, const std::string& path);
};

/// What a benchmark registers for one file: its path, its file name and the iterations.
using RegisterFn = void (*)(const std::string& path, const std::string& sName, int nReps);

/// The benchmarks' main: "<option> <count> <file>" of a generator writes that board;
/// "<file> <reps> [benchmark flags]" registers the benchmarks of the file and runs them. The
/// first generator's option and pszCountNoun make the usage line.
int RunMain(int argc, char** argv, std::initializer_list<CGenerator> generators, const char* pszCountNoun,
            RegisterFn registerAll);

}  // namespace cadbench
