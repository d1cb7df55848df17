// The FATF export of a generated job: n components of ten pins (a quarter through-hole), 5n vias,
// 100n track pieces on eight copper layers, so 10,000 components give 100,000 pins, 50,000 vias
// and 1,000,000 pieces; beside it the plain write of the same bytes through the same save.
#include <base/SaveFile.h>
#include <benchmark/benchmark.h>
#include <fabscribe/FabWriter.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "FabHost.h"
#include "SampleJob.h"

namespace {

namespace fs = std::filesystem;

fs::path TempFile(const char* pszStem, long n) {
  return fs::temp_directory_path() /
         (std::string("vx-fab-") + pszStem + "-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".asc");
}

std::unique_ptr<fabtest::CFabHost> Job(long nParts) {
  auto host = std::make_unique<fabtest::CFabHost>();
  fabtest::SAMPLE_JOB job;
  job.nParts = static_cast<int>(nParts);
  job.nPinsPerPart = 10;
  job.nVias = static_cast<int>(nParts * 5);
  job.nCopper = 8;
  job.nTrackPieces = static_cast<int>(nParts * 100);
  fabtest::BuildSampleJob(*host, job);
  return host;
}

void BM_WriteFatf(benchmark::State& state) {
  const auto host = Job(state.range(0));
  const fs::path path = TempFile("write", state.range(0));
  for (auto _ : state) {
    CFabWriter writer;
    benchmark::DoNotOptimize(writer.Write(path.c_str(), host.get()));
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
  fs::remove(path);
}
BENCHMARK(BM_WriteFatf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainWrite(benchmark::State& state) {
  const auto host = Job(state.range(0));
  const fs::path path = TempFile("plain", state.range(0));
  {
    CFabWriter writer;
    writer.Write(path.c_str(), host.get());
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string sBytes = bytes.str();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaveFileReplacing(path.c_str(), sBytes.data(), sBytes.size()));
  }
  state.counters["bytes"] = static_cast<double>(sBytes.size());
  fs::remove(path);
}
BENCHMARK(BM_PlainWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
