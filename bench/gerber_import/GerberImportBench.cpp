// The Gerber reader on one file, beside gerbv's RS-274-X export of the same file in the same run:
// time, throughput and peak memory of the import into the counting image, of an identification
// that must read the whole file (its unit statements removed) and of the buffered reader's blocks alone.
//
//   gerber_import <file> <reps> [benchmark flags]
//   gerber_import --generate <flashes and draws> <file>   writes a test layer
#include "gerber/GerberImport.h"
#include "reader/BlockFileReader.h"
#include "testing/CountingSink.h"

#include <SyntheticPhotoplot.h>

#include <base/File.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <BenchArgs.h>

namespace {

namespace fs = std::filesystem;

using bench::PeakRssMb;

_FILE_FORMAT_INFO IdentifiedFormat(const char* pszPath) {
  CGerberImport reader;
  bool bStated = false;
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  reader.Identify(pszPath, -1, bStated, &format, nullptr);
  return format;
}

void BM_Import(benchmark::State& state, std::string path) {
  const _FILE_FORMAT_INFO format = IdentifiedFormat(path.c_str());
  size_t nFeatures = 0;
  for (auto _ : state) {
    CCountingImage sink;
    _FILE_FORMAT_INFO copy = format;
    sink.SetFileFormat(&copy);
    CGerberImport reader;
    benchmark::DoNotOptimize(reader.Import(path.c_str(), &sink));
    nFeatures = sink.Features();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
  state.counters["features"] = static_cast<double>(nFeatures);
  state.counters["peak_rss_MB"] = PeakRssMb(RUSAGE_SELF);
}

void BM_IdentifyWithoutMO(benchmark::State& state, std::string path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The unit statements go, also where they share a block with others ("%FSLAX25Y25*MOIN*%").
  for (const char* pszUnit : {"MOIN*", "MOMM*"}) {
    for (size_t nAt = bytes.find(pszUnit); nAt != std::string::npos; nAt = bytes.find(pszUnit, nAt))
      bytes.erase(nAt, 5);
  }
  const fs::path copy = fs::temp_directory_path() / ("gerber-bench-nomo-" + std::to_string(getpid()) + ".gbr");
  std::ofstream(copy, std::ios::binary) << bytes;
  for (auto _ : state) {
    CGerberImport reader;
    bool bStated = false;
    _FILE_FORMAT_INFO format{};
    benchmark::DoNotOptimize(reader.Identify(copy.c_str(), -1, bStated, &format, nullptr));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  fs::remove(copy);
}

void BM_ReadBlock(benchmark::State& state, std::string path) {
  size_t nBlocks = 0;
  for (auto _ : state) {
    CFile file;
    file.Open(path.c_str(), CFile::modeRead);
    CBlockFileReader reader(&file, CBlockFileReader::kAscii);
    CString block;
    nBlocks = 0;
    while (reader.ReadBlock(block, '*', FALSE)) ++nBlocks;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
  state.counters["blocks"] = static_cast<double>(nBlocks);
}

/// gerbv exporting the file as RS-274-X to nowhere: wall time and the child's peak memory.
void BM_Gerbv(benchmark::State& state, std::string path) {
  bench::RunGerbvExport(state, {path});
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--generate") {
    const int nCount = vxbench::CountArg(argv[2], "<count>");
    bench::WriteGerberLayer(nCount, nCount, argv[3]);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <file> <reps> [benchmark flags]\n       %s --generate <count> <file>\n", argv[0],
                 argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  const int nReps = vxbench::CountArg(argv[2], "<reps>");
  const std::string name = fs::path(path).filename().string();
  benchmark::RegisterBenchmark(("Import/" + name).c_str(), BM_Import, path)
      ->Iterations(nReps)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("Gerbv/" + name).c_str(), BM_Gerbv, path)
      ->Iterations(nReps)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("IdentifyWithoutMO/" + name).c_str(), BM_IdentifyWithoutMO, path)
      ->Iterations(nReps)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("ReadBlock/" + name).c_str(), BM_ReadBlock, path)
      ->Iterations(nReps)
      ->Unit(benchmark::kMillisecond);
  bench::RunBenchmarks(argc, argv, 2);
  return 0;
}
