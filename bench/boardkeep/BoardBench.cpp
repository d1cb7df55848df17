// Store and load of a synthetic board (pads and lines spread over 8 graphic layers, 10,000
// two-pin components on the first layer, 50,000 named nets) through the graphic-data root, beside a plain fwrite / fread of a file of the
// same size in the same run. Counters: file size, and the heap the loaded board holds (MB).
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

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <filesystem>
#include <string>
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

// Heap in use in MB; the difference across a load is the memory the loaded board holds.
double HeapInUseMB() { return static_cast<double>(mallinfo2().uordblks) / 1e6; }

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

void BoardLoad(benchmark::State& state) {
  const int nFeatures = static_cast<int>(state.range(0));
  const int64_t nBytes = EnsureBoardFile(nFeatures);
  const CString sPath = BoardPath(nFeatures).c_str();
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

}  // namespace

// The machine is shared: each figure is repeated and its fastest run kept beside the mean.
void Fastest(benchmark::internal::Benchmark* pBench) {
  pBench->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Repetitions(5);
  pBench->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

BENCHMARK(BoardStore)->Apply(Fastest);
BENCHMARK(PlainWrite)->Apply(Fastest);
BENCHMARK(BoardLoad)->Apply(Fastest);
BENCHMARK(PlainRead)->Apply(Fastest);
BENCHMARK_MAIN();
