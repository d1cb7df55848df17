// The whole road of a board on a generated PADS board of n components (ten pins each, nets of
// four pins): the CAD import command with the PADS reader, the net statistics, the test-point
// selection and the probe assignment with the default rule file and probe database of the
// setting folder, the auto-map of both sides, the Jet and TRI programs, the basic fixture set and
// the fixture drill layers written as Excellon. One line a stage: wall-clock milliseconds, the
// processor milliseconds of the process (steadier on a busy machine) and the peak resident memory
// of the process. The files go into a temporary folder, removed at the end.
//
//   road_bench [--keep <folder>] <components> [<components> ...]
// With --keep the files are written into the folder given and stay there.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchArgs.h"
#include "BoardBenchHost.h"
#include "BoardRoad.h"
#include "ProcessMemory.h"

namespace fs = std::filesystem;

namespace {

/// The processor time of the process so far, in milliseconds.
double CpuMs() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

/// Runs one stage and prints its line; FALSE when the stage reports a failure.
bool TimedStage(const char* pszName, const std::function<bool()>& stage) {
  vxbench::ResetPeak();
  const vxbench::Clock::time_point start = vxbench::Clock::now();
  const double dCpu = CpuMs();
  const bool bDone = stage();
  std::printf("  %-12s %10.1f ms %10.1f cpu ms %8.1f MiB%s\n", pszName, vxbench::MsSince(start), CpuMs() - dCpu,
              vxbench::PeakMiB(), bDone ? "" : "  FAILED");
  std::fflush(stdout);
  return bDone;
}

void PrintNote(const std::string& sLine) {
  std::printf("%s\n", sLine.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const bool bKeep = argc > 2 && std::string(argv[1]) == "--keep";
  const int nFirst = bKeep ? 3 : 1;
  if (argc <= nFirst) {
    std::fprintf(stderr, "usage: %s [--keep <folder>] <components> [<components> ...]\n", argv[0]);
    return 2;
  }
  const fs::path dir =
      bKeep ? fs::path(argv[2]) : fs::temp_directory_path() / ("vexa-road-bench-" + std::to_string(::getpid()));
  std::vector<int> sizes;
  for (int i = nFirst; i < argc; ++i) sizes.push_back(vxbench::CountArg(argv[i], "<components>"));
  fs::create_directories(dir);
  bool bOk = true;
  for (const int nComponents : sizes) bOk = RunBoardRoad(nComponents, dir, TimedStage, PrintNote) && bOk;
  if (!bKeep) fs::remove_all(dir);
  return bOk ? 0 : 1;
}
