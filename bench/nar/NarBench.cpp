// The NAR compare on generated jobs of N nets (10 000, 20 000, 40 000) with N / 2 components of
// three pins and a main nail on every net, against a NAR of one record per net (one node in
// fifty renamed, one record in a hundred naming a missing component):
//   BM_NarIndex/<N>   the job's nail index and net names
//   BM_NarRead/<N>    reading the NAR with its pins resolved, and the matching
//   BM_NarMatch/<N>   the matching alone, on the records read
//   BM_NarFiles/<N>   the compare listing, the nail list and the nail map
//   BM_PlainSplit/<N> a plain read and field split of the same NAR, for comparison
// Each reports the peak resident memory above the job's ("extra MiB").
#include <benchmark/benchmark.h>

#include <testforge/OutputNarMap.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BoardsBySize.h"
#include "NarJob.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / "vexa-nar-bench";
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Component k has its pins on nets 2k, 2k + 1 and 2k + 2.
class CBenchJob : public nartest::CNarJob {
public:
  explicit CBenchJob(int nNets) {
    std::vector<std::string> names;
    for (int n = 0; n < nNets; ++n) names.push_back("NET_" + std::to_string(n));
    Nets(names);
    for (int k = 0; 2 * k < nNets; ++k)
      Part(("U" + std::to_string(k)).c_str(), {2 * k, 2 * k + 1, std::min(2 * k + 2, nNets - 1)});
    for (int n = 0; n < nNets; ++n) Nail(n, n + 1, {(n % 200) * 5000, (n / 200) * 5000}, n % 3 == 0);
    std::ostringstream nar;
    nar << "NAR of the bench job\n*/\n";
    for (int n = 0; n < nNets; ++n) {
      nar << 'F' << nNets - n << (n % 50 == 7 ? " RENAMED_" : " NET_") << n << " F" << n + 1 << " CONN";
      const int k = n / 2;
      if (n % 2 == 0 && k > 0) nar << " U" << k - 1 << ".3";
      nar << " U" << k << '.' << (n % 2 == 0 ? 1 : 2);
      if (n % 100 == 42) nar << " MISSING" << n << ".1";
      nar << '\n';
    }
    m_sNar = nar.str();
  }
  std::string m_sNar;
};

CBenchJob& Job(benchmark::State& state) {
  return vxbench::BoardOfSize<CBenchJob>(static_cast<int>(state.range(0)));
}

void Read(CFunction_OutputNarMap& module, CBenchJob& job) {
  std::istringstream in(job.m_sNar);
  module.ReadText(in, job.m_sNar.size());
}

void BM_NarIndex(benchmark::State& state) {
  vxbench::MeasureOnBoard<CBenchJob>(state, [](CBenchJob& job) {
    CFunction_OutputNarMap module;
    module.BeginRun(&job);
    benchmark::DoNotOptimize(module.GetNailIndex().NetCount());
  });
}

void BM_NarRead(benchmark::State& state) {
  CBenchJob& job = Job(state);
  CFunction_OutputNarMap module;
  module.BeginRun(&job);
  vxbench::MeasureOnBoard<CBenchJob>(state, [&](CBenchJob& board) {
    job.m_output.m_lines.clear();
    module.EndRun();
    module.BeginRun(&board);
    Read(module, board);
  });
  state.counters["records"] = static_cast<double>(module.GetRecords().size());
}

void BM_NarMatch(benchmark::State& state) {
  CBenchJob& job = Job(state);
  CFunction_OutputNarMap module;
  module.BeginRun(&job);
  Read(module, job);
  vxbench::MeasureOnBoard<CBenchJob>(state, [&](CBenchJob& board) {
    board.m_output.m_lines.clear();
    module.Match();
  });
}

void BM_NarFiles(benchmark::State& state) {
  CBenchJob& job = Job(state);
  CFunction_OutputNarMap module;
  module.BeginRun(&job);
  Read(module, job);
  const fs::path file = Folder() / "compare.txt";
  vxbench::MeasureOnBoard<CBenchJob>(state,
                                     [&](CBenchJob&) { benchmark::DoNotOptimize(module.WriteFiles(file.c_str())); });
}

void BM_PlainSplit(benchmark::State& state) {
  vxbench::MeasureOnBoard<CBenchJob>(state, [](CBenchJob& job) {
    std::istringstream in(job.m_sNar);
    std::string sLine;
    std::vector<std::string> fields;
    size_t nFields = 0;
    while (std::getline(in, sLine)) {
      fields.clear();
      CFunction_OutputNarMap::SplitFields(sLine, fields);
      nFields += fields.size();
    }
    benchmark::DoNotOptimize(nFields);
  });
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {10000, 20000, 40000}) b->Args({n});
}

BENCHMARK(BM_NarIndex)->ArgNames({"nets"})->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarRead)->ArgNames({"nets"})->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarMatch)->ArgNames({"nets"})->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarFiles)->ArgNames({"nets"})->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSplit)->ArgNames({"nets"})->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int nResult = vxbench::RunBoardBenchmarks<CBenchJob>(argc, argv);
  fs::remove_all(Folder());
  return nResult;
}
