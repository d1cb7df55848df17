// The report writers on generated jobs of N parts (10 000, 20 000, 40 000): ten pins a part on
// a grid, one part in four below, a hundred packages with outlines, a drilled first pin, and two
// probes a part (20 000 at 10 000 parts), half of them below.
//   BM_IDF/<N>              both IDF files written
//   BM_CadXY/<N>/<sort>     the CAD XY list, by designator (0) or by a path per side (1)
//   BM_PartOutline/<N>      the component outline DXF of the top side
//   BM_PlainSave/<N>/<what> a save of as many bytes as the writer's output (0 IDF board file,
//                           1 CAD XY list, 2 outline DXF), for comparison
// Each reports the peak resident memory above the board's ("extra MiB") and the bytes written.
#include <benchmark/benchmark.h>

#include <base/SaveFile.h>
#include <testforge/OutputCadXY.h>
#include <testforge/OutputIDF.h>
#include <testforge/OutputPartOutline.h>

#include <filesystem>
#include <map>
#include <string>

#include "BoardsBySize.h"
#include "ReportBoard.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPinsPerPart = 10;
constexpr int kDecals = 100;

class CReportJob : public rptest::CReportBoard {
public:
  explicit CReportJob(int nParts) {
    for (int d = 0; d < kDecals; ++d) {
      CString sName;
      sName.Format("PKG %d", d);
      const LONG r = 2000 + d * 10;
      Decal(sName, {{-r, -r}, {r, -r}, {r, r}, {-r, r}});
    }
    ProbeType(PROBE_KIND_SMD, 0, "N100", 2000);
    ProbeType(PROBE_KIND_SMD, 1, "N75", 1500);
    for (int k = 0; k < nParts; ++k) {
      const bool bBottom = k % 4 == 3;
      const LONG x = (k % 200) * 25000;
      const LONG y = (k / 200) * 25000;
      std::vector<rptest::PIN> pins;
      for (int i = 0; i < kPinsPerPart; ++i) pins.push_back({{x + i * 1000, y}, i == 0 ? 1200 : 0});
      CString sName;
      sName.Format("%s%d", k % 3 == 0 ? "R" : (k % 3 == 1 ? "C" : "U"), k + 1);
      Part(sName, k % kDecals, 2000 + (k % 50) * 100, {x + 4500, y}, (k % 4) * 90, bBottom, pins);
      Probe(k % 2 == 1, PROBE_KIND_SMD, 0, {x, y + 500});
      Probe(k % 2 == 0, PROBE_KIND_SMD, 1, {x + 1000, y + 500});
    }
  }
};

const fs::path& Folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / "vexa-reports-bench";
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::map<std::pair<int, int>, size_t>& Sizes() {
  static std::map<std::pair<int, int>, size_t> sizes;
  return sizes;
}

void Report(benchmark::State& state, int nWhat, const fs::path& file, double fBefore) {
  const size_t nBytes = fs::exists(file) ? fs::file_size(file) : 0;
  Sizes()[{static_cast<int>(state.range(0)), nWhat}] = nBytes;
  state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
  state.counters["MB"] = static_cast<double>(nBytes) / 1e6;
}

double Before() {
  const double f = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
  vxbench::ResetPeak();
  return f;
}

void BM_IDF(benchmark::State& state) {
  CReportJob& job = vxbench::BoardOfSize<CReportJob>(static_cast<int>(state.range(0)));
  CQvRef<CFunction_OutputIDF> module(new CFunction_OutputIDF());
  module->m_bOutputProbe = TRUE;
  const fs::path base = Folder() / "board";
  const double fBefore = Before();
  for (auto _ : state) benchmark::DoNotOptimize(module->OutputIdf(base.c_str(), &job));
  Report(state, 0, Folder() / "board.emn", fBefore);
}

void BM_CadXY(benchmark::State& state) {
  CReportJob& job = vxbench::BoardOfSize<CReportJob>(static_cast<int>(state.range(0)));
  CQvRef<CFunction_OutputCadXY> module(new CFunction_OutputCadXY());
  module->m_nSrc = 0;
  module->m_nSortBy = static_cast<int>(state.range(1));
  module->m_bBySide = FALSE;
  const fs::path file = Folder() / "cadxy.txt";
  const double fBefore = Before();
  for (auto _ : state) benchmark::DoNotOptimize(module->WriteCadXYFile(file.c_str(), &job, TRUE, TRUE));
  Report(state, 1, file, fBefore);
}

void BM_PartOutline(benchmark::State& state) {
  CReportJob& job = vxbench::BoardOfSize<CReportJob>(static_cast<int>(state.range(0)));
  CQvRef<CFunction_OutputPartOutline> module(new CFunction_OutputPartOutline());
  const fs::path file = Folder() / "outline.dxf";
  const double fBefore = Before();
  for (auto _ : state) benchmark::DoNotOptimize(module->OutputSide(&job, file.c_str(), TRUE));
  Report(state, 2, file, fBefore);
}

void BM_PlainSave(benchmark::State& state) {
  const size_t nBytes = Sizes()[{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}];
  const std::string data(nBytes, 'x');
  const fs::path file = Folder() / "plain.txt";
  for (auto _ : state) benchmark::DoNotOptimize(SaveFileReplacing(file.c_str(), data.data(), data.size()));
  state.counters["MB"] = static_cast<double>(nBytes) / 1e6;
}

void Parts(benchmark::internal::Benchmark* b) {
  for (int n : {10000, 20000, 40000}) b->Args({n});
}

void PartsAndSort(benchmark::internal::Benchmark* b) {
  for (int nSort : {0, 1})
    for (int n : {10000, 20000, 40000}) b->Args({n, nSort});
}

void PartsAndWhat(benchmark::internal::Benchmark* b) {
  for (int nWhat : {0, 1, 2})
    for (int n : {10000, 20000, 40000}) b->Args({n, nWhat});
}

BENCHMARK(BM_IDF)->ArgNames({"parts"})->Apply(Parts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CadXY)->ArgNames({"parts", "sort"})->Apply(PartsAndSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartOutline)->ArgNames({"parts"})->Apply(Parts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSave)->ArgNames({"parts", "what"})->Apply(PartsAndWhat)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int nResult = vxbench::RunBoardBenchmarks<CReportJob>(argc, argv);
  fs::remove_all(Folder());
  return nResult;
}
