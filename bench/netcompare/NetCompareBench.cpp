// The net comparison and the net sorting on synthetic boards:
//   BM_CompareNet  n test pads in n / 5 standard nets over as many board pads (one short and one
//                  open among them), matched, sorted twice and compared, for n of 50k, 100k, 200k;
//   BM_SortNet     the renumbering of a board of n features (pads with and without test points
//                  and tracks on Top, Bottom and an inner layer) in n / 50 nets, n of 250k to 1M;
//   BM_PlainSort   the baseline: one sort of n pairs of the same net numbers.
// Each with the peak resident memory over the run.
#include <benchmark/benchmark.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <common/QvRef.h>
#include <stagehand/UnitInfo.h>
#include <strakel/Function_CompareNet.h>
#include <strakel/Function_SortNet.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "ProcessMemory.h"

namespace {

using nettest::CNetBoard;

class CBenchHost : public nettest::CNetTestHost {
public:
  IUnitInfo* GetUnitInfo() override { return &unit; }
  CUnitInfo unit{nullptr};
};

class CCompareRun : public CFunction_CompareNet {
public:
  using CFunction_CompareNet::CompareNet;
  using CFunction_CompareNet::Initialize;
};

// Pads 0.05 inch apart, a usual test-point pitch: four to a cell of the pad index.
constexpr LONG kPitch = 5000;

POINT GridPoint(int i) {
  return POINT{kPitch * (i % 1000), kPitch * (i / 1000)};
}

// n board pads with their test pads; pad i is in net (i * 7919) mod (n / 5) on both sides of the
// comparison, except one pad moved to another board net (a short and an open).
void BuildCompareBoard(CBenchHost& host, int n) {
  CNetBoard board(host.m_pData);
  IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
  auto* pTest = static_cast<ITestLayer*>(host.m_pData->GetLayerList()->CreateLayer(LAYER_KIND_TEST));
  pTest->SetName("Top_Test");
  const CQvRef<INetName> names(host.GetCreateGraphicObj()->CreateNetName());
  pTest->SetLinkedObject(names.Get());
  const int nNets = n / 5;
  const int nDCode = CNetBoard::Round(pTop, 500);
  for (int i = 0; i < n; ++i) {
    const int nNet = static_cast<int>((static_cast<long long>(i) * 7919) % nNets);
    IPad* pPad = pTop->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(GridPoint(i), nDCode);
    pPad->SetNet(i == 0 ? (nNet + 1) % nNets : nNet);
    ITestPad* pTestPad = pTest->CreateTestPad();
    pTestPad->SetCenter(GridPoint(i));
    pTestPad->SetNet(nNet);
  }
  host.m_pData->SetNetCount(nNets);
}

void BM_CompareNet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CBenchHost host;
  BuildCompareBoard(host, n);
  vxbench::ResetPeak();
  for (auto _ : state) {
    CCompareRun command;
    command.Initialize(&host, 1, -1);
    command.CompareNet(&host, FALSE, "");
    if (host.output.Count("OK") != 0) state.SkipWithError("the short and the open were not found");
  }
  state.counters["peak MiB"] = vxbench::PeakMiB();
  state.SetComplexityN(n);
}

// n features in n / 50 nets: every third a pad (every fourth of those with a test point), the
// others tracks, spread over Top, Bottom and an inner layer.
void BuildSortBoard(CBenchHost& host, int n) {
  CNetBoard board(host.m_pData);
  IPhysicLayer* layers[] = {board.AddGraphic(LAYER_TYPE_TOP, "Top"), board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom"),
                            board.AddGraphic(LAYER_TYPE_SIGNAL, "Inner")};
  const int nNets = n / 50;
  std::mt19937 random(7);
  for (int i = 0; i < n; ++i) {
    IPhysicLayer* pLayer = layers[i % 3];
    const int nNet = static_cast<int>(random() % static_cast<unsigned>(nNets));
    const POINT pt = GridPoint(i / 3);
    if (i % 3 == 0) {
      IPad* pPad = CNetBoard::Pad(pLayer, pt.x, pt.y, 500);
      pPad->SetNet(nNet);
      if (i % 4 == 0) pPad->SetTestPoint(&pt);
    } else {
      CNetBoard::Track(pLayer, pt, POINT{pt.x + 500, pt.y}, 200)->SetNet(nNet);
    }
  }
  host.m_pData->SetNetCount(nNets);
}

void BM_SortNet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CBenchHost host;
  BuildSortBoard(host, n);
  vxbench::ResetPeak();
  CFunction_SortNet command;
  for (auto _ : state) {
    if (!command.DoSortNet(&host)) state.SkipWithError("the sort refused the board");
  }
  state.counters["peak MiB"] = vxbench::PeakMiB();
  state.SetComplexityN(n);
}

void BM_PlainSort(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 random(7);
  std::vector<std::pair<int, int>> pairs(static_cast<size_t>(n));
  for (auto& pair : pairs) pair = {static_cast<int>(random() % 20000u), static_cast<int>(random() % 20000u)};
  vxbench::ResetPeak();
  for (auto _ : state) {
    std::vector<std::pair<int, int>> sorted = pairs;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
  state.counters["peak MiB"] = vxbench::PeakMiB();
  state.SetComplexityN(n);
}

BENCHMARK(BM_CompareNet)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SortNet)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_PlainSort)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
