// The Excellon reader beside gerbv's drill export on the same file, in the same run:
//   drill_import [benchmark flags] [<file> [<reps>]]
// With no file it generates Excellon files of 250,000, 500,000 and 1,000,000 holes over 50 tools,
// each with a tenth as many routed slots, to show how time and memory grow with the items.
// Figures: wall time per read, MB/s of file, peak RSS (this process, or gerbv's), and the bytes
// the reader keeps per item until it hands them over.
#include "drill/ExcellonImport.h"
#include "testing/CountingDrill.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <BenchArgs.h>

namespace {

namespace fs = std::filesystem;

/// The format the generated files are written in: 2.4 inch, leading zeros omitted.
constexpr _FILE_FORMAT_INFO kGenerated = {2, 4, 0, 1, 0, 1, 0, 0};
constexpr int kTools = 50;
constexpr long kGrid = 100000;  // ten inches in 0.0001 inch

double PeakRssMb(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

fs::path Generate(long nHoles) {
  const fs::path path =
      fs::temp_directory_path() / ("vx-drill-" + std::to_string(::getpid()) + "-" + std::to_string(nHoles) + ".drl");
  std::ofstream out(path);
  out << "M48\nINCH,TZ\n";
  for (int t = 1; t <= kTools; ++t) out << "T" << t << "C0." << (100 + t * 10) << "\n";
  out << "%\nG05\n";
  const long nPerTool = nHoles / kTools;
  for (int t = 1; t <= kTools; ++t) {
    out << "T" << t << "\n";
    for (long i = 0; i < nPerTool; ++i) {
      const long n = (t - 1) * nPerTool + i;
      out << "X" << (n * 7919) % kGrid << "Y" << (n * 104729) % kGrid << "\n";
    }
  }
  for (long i = 0; i < nHoles / 10; ++i) {
    out << "G00X" << (i * 31) % kGrid << "Y" << (i * 97) % kGrid << "\nM15\nG01X" << (i * 31 + 500) % kGrid << "Y"
        << (i * 97) % kGrid << "\nM16\n";
  }
  out << "M30\n";
  return path;
}

void ImportToDrill(benchmark::State& state, const std::string& path, _FILE_FORMAT_INFO format) {
  size_t nItems = 0;
  double fBytesPerItem = 0.0;
  for (auto _ : state) {
    CCountingDrill drill;
    drill.SetFileFormat(&format);
    CExcellonImport reader;
    reader.ImportToDrill(path.c_str(), &drill);
    nItems = drill.Items();
    fBytesPerItem = nItems ? static_cast<double>(reader.m_items.capacity() * sizeof(DrillItem)) / nItems : 0.0;
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
  state.counters["items"] = static_cast<double>(nItems);
  state.counters["bytes_per_item"] = fBytesPerItem;
  state.counters["peak_rss_MB"] = PeakRssMb(RUSAGE_SELF);
}

void Identify(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    CExcellonImport reader;
    _FILE_FORMAT_INFO format = kDefaultFileFormat;
    benchmark::DoNotOptimize(reader.Identify(path.c_str(), -1, &format, nullptr));
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(fs::file_size(path)));
}

// gerbv reads the file and writes it as Excellon to /dev/null; its peak RSS is its own.
void GerbvExportDrill(benchmark::State& state, const std::string& path) {
  double fPeak = 0.0;
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::freopen("/dev/null", "w", stderr);
      execlp("gerbv", "gerbv", "--export=drill", "--output=/dev/null", path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int nStatus = 0;
    rusage usage{};
    wait4(pid, &nStatus, 0, &usage);
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) == 127) {
      state.SkipWithError("gerbv did not run");
      break;
    }
    fPeak = std::max(fPeak, static_cast<double>(usage.ru_maxrss) / 1024.0);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
  state.counters["peak_rss_MB"] = fPeak;
}

void Register(const std::string& path, _FILE_FORMAT_INFO format, int nReps) {
  const std::string name = fs::path(path).filename().string();
  benchmark::RegisterBenchmark(("ImportToDrill/" + name).c_str(), ImportToDrill, path, format)
      ->Iterations(nReps)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("Identify/" + name).c_str(), Identify, path)
      ->Iterations(nReps)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  // gerbv takes minutes over the routed slots of the generated files: one run each.
  benchmark::RegisterBenchmark(("gerbv_export_drill/" + name).c_str(), GerbvExportDrill, path)
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<fs::path> generated;
  if (argc >= 2) {
    CExcellonImport reader;
    _FILE_FORMAT_INFO format = kDefaultFileFormat;
    reader.Identify(argv[1], -1, &format, nullptr);
    Register(argv[1], format, argc >= 3 ? vxbench::CountArg(argv[2], "<reps>") : 3);
  } else {
    for (const long nHoles : {250'000L, 500'000L, 1'000'000L}) {
      generated.push_back(Generate(nHoles));
      Register(generated.back().string(), kGenerated, 3);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const fs::path& path : generated) fs::remove(path);
  return 0;
}
