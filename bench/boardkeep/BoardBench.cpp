// Store and load of a synthetic board (pads and lines spread over 8 graphic layers, 10,000
// two-pin components on the first layer, 50,000 named nets) through the graphic-data root,
// beside a plain fwrite / fread of a file of the same size in the same run. Loads run with the
// feature lists read on the calling thread alone and on the default number of threads. Times
// are wall clock with the process's CPU time (all threads) beside them; counters: file size and
// the heap the loaded board holds (MB). The run ends with each load and store as a multiple of
// its plain read or write, fastest against fastest and mean against mean, and the growth from
// the smaller to the larger board.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IValueRecord.h>
#include <apertory/IDCodeManager.h>
#include <base/Base.h>

#include <benchmark/benchmark.h>

#include "BenchBoard.h"
#include "model/features/FeatureSlab.h"
#include "model/layers/RecordWorkers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

using benchboard::FillBoard;
using benchboard::NewRoot;

const std::string& Folder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("vx-board-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
  }();
  return folder;
}

// Heap and feature blocks in use in MB; the difference across a load is the memory the loaded
// board holds.
double HeapInUseMB() {
  return static_cast<double>(mallinfo2().uordblks + CFeatureSlab::GetBlockBytes()) / 1e6;
}

bool SaveBoard(IIctGraphicData* pRoot, const CString& sPath) {
  IValueRecord* pOptions = GetICreateGraphicObj()->CreateValueRecord();
  CFile file(sPath, CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  const BOOL bDone = pRoot->Serialize(ar, pOptions);
  ar.Close();
  pOptions->Release();
  return bDone != FALSE;
}

bool LoadBoard(IIctGraphicData* pRoot, const CString& sPath) {
  IValueRecord* pOptions = GetICreateGraphicObj()->CreateValueRecord();
  CFile file(sPath, CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  const BOOL bDone = pRoot->Serialize(ar, pOptions);
  pOptions->Release();
  return bDone != FALSE;
}

std::string BoardPath(int nFeatures) { return Folder() + "board-" + std::to_string(nFeatures) + ".job"; }

// The board file of that size, written once per run.
int64_t EnsureBoardFile(int nFeatures) {
  const std::string sPath = BoardPath(nFeatures);
  if (!std::filesystem::exists(sPath)) {
    IIctGraphicData* pRoot = NewRoot();
    FillBoard(pRoot, nFeatures);
    SaveBoard(pRoot, sPath.c_str());
    pRoot->Release();
  }
  return static_cast<int64_t>(std::filesystem::file_size(sPath));
}

void BoardStore(benchmark::State& state) {
  const int nFeatures = static_cast<int>(state.range(0));
  IIctGraphicData* pRoot = NewRoot();
  FillBoard(pRoot, nFeatures);
  const CString sPath = (Folder() + "store.job").c_str();
  for (auto _ : state) {
    if (!SaveBoard(pRoot, sPath)) state.SkipWithError("store failed");
  }
  const auto nBytes = static_cast<int64_t>(std::filesystem::file_size(sPath.GetString()));
  state.SetBytesProcessed(state.iterations() * nBytes);
  state.counters["file_MB"] = static_cast<double>(nBytes) / 1e6;
  pRoot->Release();
}

// Arguments: the features, and the threads the feature lists are read on (0: the default).
void BoardLoad(benchmark::State& state) {
  const int nFeatures = static_cast<int>(state.range(0));
  const int64_t nBytes = EnsureBoardFile(nFeatures);
  const CString sPath = BoardPath(nFeatures).c_str();
  const int nDefault = CRecordWorkers::GetThreadCount();
  if (state.range(1) > 0) CRecordWorkers::SetThreadCount(static_cast<int>(state.range(1)));
  double fGrowth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    IIctGraphicData* pRoot = NewRoot();
    const double fBefore = HeapInUseMB();
    state.ResumeTiming();
    if (!LoadBoard(pRoot, sPath)) state.SkipWithError("load failed");
    state.PauseTiming();
    fGrowth = HeapInUseMB() - fBefore;
    pRoot->Release();
    state.ResumeTiming();
  }
  CRecordWorkers::SetThreadCount(nDefault);
  state.SetBytesProcessed(state.iterations() * nBytes);
  state.counters["file_MB"] = static_cast<double>(nBytes) / 1e6;
  state.counters["board_heap_MB"] = fGrowth;
}

void PlainWrite(benchmark::State& state) {
  const int64_t nBytes = EnsureBoardFile(static_cast<int>(state.range(0)));
  const std::vector<char> data(static_cast<size_t>(nBytes), 'x');
  const std::string sPath = Folder() + "plain.bin";
  for (auto _ : state) {
    FILE* pFile = std::fopen(sPath.c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), pFile);
    std::fclose(pFile);
  }
  state.SetBytesProcessed(state.iterations() * nBytes);
}

void PlainRead(benchmark::State& state) {
  const int nFeatures = static_cast<int>(state.range(0));
  const int64_t nBytes = EnsureBoardFile(nFeatures);
  std::vector<char> data(static_cast<size_t>(nBytes));
  const std::string sPath = BoardPath(nFeatures);
  for (auto _ : state) {
    FILE* pFile = std::fopen(sPath.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(data.data(), 1, data.size(), pFile));
    std::fclose(pFile);
  }
  state.SetBytesProcessed(state.iterations() * nBytes);
}

// The fastest and the mean of each figure, by benchmark name without its repetition suffix,
// printed at the end as multiples of the plain read or write of the same board size.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate) continue;
      const std::string sName = run.run_name.function_name + "/" + run.run_name.args;
      if (run.aggregate_name == "min") m_fastest[sName] = run.GetAdjustedRealTime();
      if (run.aggregate_name == "mean") m_mean[sName] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nAs multiples of the plain read / write of the same size (fastest, mean):\n");
    for (int i = 0; i < 2; ++i) {
      PrintRatio("BoardStore", i, "", "PlainWrite");
      PrintRatio("BoardLoad", i, "/1", "PlainRead");
      PrintRatio("BoardLoad", i, "/0", "PlainRead");
    }
    std::printf("Growth from %d to %d features (fastest):\n", kSizes[0], kSizes[1]);
    for (const auto& [pName, pThreads] : kGrowths) {
      const double fSmall = Fastest(pName + Size(0) + pThreads);
      const double fLarge = Fastest(pName + Size(1) + pThreads);
      if (fSmall > 0 && fLarge > 0) std::printf("  %-16s %5.1fx\n", (pName + std::string(pThreads)).c_str(), fLarge / fSmall);
    }
  }

  static constexpr int kSizes[2] = {100'000, 1'000'000};

private:
  double Fastest(const std::string& sName) const { return Find(m_fastest, sName); }
  static double Find(const std::map<std::string, double>& times, const std::string& sName) {
    const auto it = times.find(sName);
    return it == times.end() ? 0 : it->second;
  }

  static constexpr std::pair<const char*, const char*> kGrowths[] = {
      {"BoardStore", ""}, {"PlainWrite", ""}, {"BoardLoad", "/1"}, {"BoardLoad", "/0"}, {"PlainRead", ""}};

  static std::string Size(int i) { return "/" + std::to_string(kSizes[i]); }

  void PrintRatio(const char* pName, int i, const char* pThreads, const char* pPeer) const {
    const std::string sName = pName + Size(i) + pThreads;
    const double fPeer = Fastest(pPeer + Size(i));
    const double fPeerMean = Find(m_mean, pPeer + Size(i));
    if (Fastest(sName) <= 0 || fPeer <= 0 || fPeerMean <= 0) return;
    std::printf("  %-20s %5.1fx %5.1fx  (%.2f ms against %.2f ms)\n", sName.c_str(), Fastest(sName) / fPeer,
                Find(m_mean, sName) / fPeerMean, Fastest(sName), fPeer);
  }

  std::map<std::string, double> m_fastest;
  std::map<std::string, double> m_mean;
};

// The machine is shared: each figure is repeated and its fastest run kept beside the mean.
void Fastest(benchmark::internal::Benchmark* pBench) {
  pBench->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime()->MeasureProcessCPUTime();
  pBench->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void BySize(benchmark::internal::Benchmark* pBench) {
  for (int nFeatures : CRatioReporter::kSizes) pBench->Arg(nFeatures);
  Fastest(pBench);
}

BENCHMARK(BoardStore)->Apply(BySize);
BENCHMARK(PlainWrite)->Apply(BySize);
// The second argument: the threads that read the feature lists (1 the calling one alone, 0
// the default).
void BySizeAndThreads(benchmark::internal::Benchmark* pBench) {
  for (int nFeatures : CRatioReporter::kSizes) {
    for (int nThreads : {1, 0}) pBench->Args({nFeatures, nThreads});
  }
  Fastest(pBench);
}

BENCHMARK(BoardLoad)->Apply(BySizeAndThreads);
BENCHMARK(PlainRead)->Apply(BySize);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
