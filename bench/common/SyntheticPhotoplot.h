// What the import benchmarks share: a synthetic Gerber layer, the process's peak memory, and
// gerbv exporting files as RS-274-X to nowhere as the yardstick beside them.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

/// The peak resident memory of this process (RUSAGE_SELF) or of its waited-for children, in MB.
inline double PeakRssMb(int nWho) {
  rusage usage{};
  getrusage(nWho, &usage);
  return usage.ru_maxrss / 1024.0;
}

/// A layer of nFlashes flashes and nDraws connected draws on a 300 mm board, 4.6 mm with
/// leading zeros omitted.
inline void WriteGerberLayer(long nFlashes, long nDraws, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "G04 generated test layer*\n%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.200000*%\n%ADD11R,1.000000X0.500000*%\n";
  std::mt19937 random(7);
  std::uniform_int_distribution<long> coordinate(0, 300000000);
  char line[96];
  out << "D11*\n";
  for (long i = 0; i < nFlashes; ++i) {
    std::snprintf(line, sizeof line, "G01X%09ldY%09ldD03*\n", coordinate(random), coordinate(random));
    out << line;
  }
  out << "D10*\n";
  for (long i = 0; i < nDraws; ++i) {
    std::snprintf(line, sizeof line, "G01X%09ldY%09ldD01*\n", coordinate(random), coordinate(random));
    out << line;
  }
  out << "M02*\n";
}

/// One run per iteration of the program args[0] with its arguments (args ends with a null), its
/// output thrown away: manual wall time and the child's peak memory as "peak_rss_MB".
inline void RunChild(benchmark::State& state, const std::vector<char*>& args) {
  double fPeak = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execvp(args[0], args.data());
      _exit(127);
    }
    int nStatus = 0;
    rusage usage{};
    wait4(pid, &nStatus, 0, &usage);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    fPeak = std::max(fPeak, usage.ru_maxrss / 1024.0);
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
      state.SkipWithError((std::string(args[0]) + " failed").c_str());
  }
  state.counters["peak_rss_MB"] = fPeak;
}

/// One gerbv run per iteration exporting the files as RS-274-X to nowhere: manual wall time and
/// the child's peak memory as "peak_rss_MB".
inline void RunGerbvExport(benchmark::State& state, const std::vector<std::string>& files) {
  std::vector<char*> args = {const_cast<char*>("gerbv"), const_cast<char*>("--export=rs274x"),
                             const_cast<char*>("--output=/dev/null")};
  for (const std::string& file : files) args.push_back(const_cast<char*>(file.c_str()));
  args.push_back(nullptr);
  RunChild(state, args);
}

/// Runs the registered benchmarks with the command line less the program's own nOwn arguments
/// after its name.
inline void RunBenchmarks(int argc, char** argv, int nOwn) {
  argc -= nOwn;
  argv += nOwn;
  argv[0] = argv[-nOwn];
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

}  // namespace bench
