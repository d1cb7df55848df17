// The drill writer's costs:
//   - writing 10,000 to 1,000,000 holes over 100 tools as Excellon (path optimisation off),
//     beside writing the same bytes plainly and beside gerbv reading and writing that file;
//   - ordering the holes of one tool by the nearest-neighbour walk over a k-d tree, beside the plain
//     quadratic search that gives the same order.
#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <strakel/OutputExcellon.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "output/NearestWalk.h"

namespace {

namespace fs = std::filesystem;

// The tool table runs from 1 to kTools, and MakeLayer hands the holes the same numbers, so no hole
// refers to a tool that was not set.
constexpr int kTools = 100;
constexpr LONG kBoard = 2000000;  // twenty inches

// Returns a layer the caller must Release. The generator has a fixed seed, so the three file
// benchmarks get the same holes at the same count.
IDrlLayer* MakeLayer(long nHoles) {
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  for (int i = 1; i <= kTools; ++i) {
    DRL_TOOL tool;
    // Each tool gets its own size, from 2100 for tool 1 up to 12000 for tool 100.
    tool.nSize = 2000 + 100 * i;
    pLayer->SetTool(i, tool);
  }
  std::mt19937 random(1);
  std::uniform_int_distribution<LONG> coord(0, kBoard);
  // Tool numbers cycle hole by hole: hole 0 takes tool 1, hole 99 tool 100 and hole 100 tool 1
  // again. Neighbouring holes in the list therefore always differ in tool. The braces of POINT fix
  // the draw order, x before y.
  for (long i = 0; i < nHoles; ++i)
    pLayer->AddDrlHole()->Set(POINT{coord(random), coord(random)}, static_cast<int>(i % kTools) + 1);
  return pLayer;
}

// The process id keeps two runs at once from sharing a file; the stem and the count keep the
// benchmarks and their sizes apart.
fs::path TempFile(const char* pszStem, long n) {
  return fs::temp_directory_path() /
         (std::string("vx-") + pszStem + "-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".drl");
}

void BM_ExcellonWrite(benchmark::State& state) {
  IDrlLayer* pLayer = MakeLayer(state.range(0));
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  const fs::path path = TempFile("excellon", state.range(0));
  for (auto _ : state) {
    COutputExcellon writer(&format, 0, 0);
    benchmark::DoNotOptimize(writer.Output(path.c_str(), pLayer));
  }
  // The size of the last file stands for each pass, since every pass writes the same layer. It has
  // to be read before the remove below, because file_size throws on a missing file.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
  state.counters["holes/s"] =
      benchmark::Counter(static_cast<double>(state.range(0) * state.iterations()), benchmark::Counter::kIsRate);
  fs::remove(path);
  pLayer->Release();
}

// The same bytes written with one fwrite: the floor the writer is measured against.
void BM_PlainWrite(benchmark::State& state) {
  IDrlLayer* pLayer = MakeLayer(state.range(0));
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  const fs::path source = TempFile("source", state.range(0));
  COutputExcellon(&format, 0, 0).Output(source.c_str(), pLayer);
  std::ifstream in(source, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const fs::path path = TempFile("plain", state.range(0));
  for (auto _ : state) {
    // Opening and closing are part of the timing, as they are for the writer. Mode "wb" empties
    // the file, so each pass writes it from the start.
    FILE* pFile = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), pFile);
    std::fclose(pFile);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  fs::remove(path);
  fs::remove(source);
  pLayer->Release();
}

// gerbv reading the written file and writing its own drill export of it.
void BM_GerbvReadWrite(benchmark::State& state) {
  // This test comes before the layer is built, so the early return has nothing to release or
  // delete.
  if (std::system("command -v gerbv > /dev/null 2>&1") != 0) {
    state.SkipWithError("gerbv is not installed");
    return;
  }
  IDrlLayer* pLayer = MakeLayer(state.range(0));
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  const fs::path source = TempFile("gerbv-in", state.range(0));
  const fs::path target = TempFile("gerbv-out", state.range(0));
  COutputExcellon(&format, 0, 0).Output(source.c_str(), pLayer);
  const std::string sCommand = "gerbv -x drill -o '" + target.string() + "' '" + source.string() + "' > /dev/null 2>&1";
  // Each pass also pays for starting a shell and a gerbv process, which weighs most at the
  // smallest count.
  for (auto _ : state) benchmark::DoNotOptimize(std::system(sCommand.c_str()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(source)));
  fs::remove(source);
  fs::remove(target);
  pLayer->Release();
}

// With the fixed seed both walks order identical points at the same count, and a shorter list is
// the beginning of a longer one.
std::vector<POINT> RandomPoints(long n) {
  std::mt19937 random(2);
  std::uniform_int_distribution<LONG> coord(0, kBoard);
  std::vector<POINT> points(static_cast<size_t>(n));
  for (POINT& p : points) p = {coord(random), coord(random)};
  return points;
}

void BM_NearestWalkTree(benchmark::State& state) {
  const std::vector<POINT> points = RandomPoints(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(NearestWalkOrder(points));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NearestWalkPlain(benchmark::State& state) {
  const std::vector<POINT> points = RandomPoints(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(NearestWalkOrderPlain(points));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ExcellonWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GerbvReadWrite)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NearestWalkTree)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// The quadratic search stops at 30,000 points, where it already does about nine times the work of
// 10,000. The 10,000 run is the one size shared with the tree walk.
BENCHMARK(BM_NearestWalkPlain)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
