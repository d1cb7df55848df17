// The probe assignment and the commands that add and clear test points on the generated boards of
// the selection's benchmarks (see SelectBenchBoard.h): N nets with about 5 N pads, 10 N the
// packed board and 10 N + 1 the spread one. The test points are those a selection run chose on the
// board first (about two per net on the packed board).
//   BM_TestPointPass  one pass over the test-point pads of both sides reading centre, aperture,
//                     hole, net and kind: what every stage does at least once
//   BM_AssignProbe    "Initialize PAD" to "Set test point", each stage's processor milliseconds as
//                     "<stage> ms", with the test points, the down-size sweeps, their processor
//                     milliseconds ("sweeps ms", "ms per sweep") and the share of test points that
//                     end without a probe (<true>: the sweeps' records laid out by position, the
//                     collisions found through grids of the candidates; <false>: by testing every
//                     pair, as before the grids, also on a board of 500 nets for a quick run)
//   BM_AddAndClear    AddTestPts over every part, then ClearAllTestPts on both sides, with the
//                     milliseconds of each ("add ms", "clear ms"); its argument is the number of
//                     nets of a packed board, whose fifth are the parts
#include <benchmark/benchmark.h>

#include <RecordingHost.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <fixturedesk/AssignProbe.h>
#include <fixturedesk/TestPtEdit.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "BoardsBySize.h"
#include "SelectBenchBoard.h"

namespace {

using selectbench::BenchRules;
using selectbench::CSelectBenchBoard;

class CBenchHost : public CRecordingHost {
public:
  explicit CBenchHost(IGraphicData* pData) : m_pData(pData) { m_pGraphicWnd = &m_wnd; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

private:
  IGraphicData* m_pData;
  CRecordingGraphicWnd m_wnd;
};

class CBenchAssign : public CFunction_AssignProbe {
public:
  using CFunction_AssignProbe::m_bProbeGrids;
};

/// The board of the key with the test points of one selection run.
CSelectBenchBoard& SelectedBoard(int nKey) {
  static std::map<int, bool> selected;
  CSelectBenchBoard& board = vxbench::BoardOfSize<CSelectBenchBoard>(nKey);
  if (selected[nKey]) return board;
  selected[nKey] = true;
  const CQvRef<ISelectTestPtRules> rules = BenchRules();
  rules->m_nCountPerNet = 2;
  CFunction_SelectTestPt command;
  CBenchHost host(board.Root());
  if (command.PrepareRun(&host, rules.Get())) command.SelectTestPoints();
  return board;
}

int CountTestPoints(CSelectBenchBoard& board) {
  int nCount = 0;
  for (int s = 0; s < 2; ++s) {
    ILogicLayer* pLogic = board.Side(s)->GetLogicLayer(0);
    for (int i = 0; i < pLogic->GetPadCount(); ++i) nCount += pLogic->GetPad(i)->GetTestPoint(nullptr) ? 1 : 0;
  }
  return nCount;
}

double MillisecondsSince(std::clock_t start) {
  return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

template <class STAGE>
void MeasureStage(benchmark::State& state, const char* pszName, STAGE stage) {
  const auto start = std::clock();
  stage();
  state.counters[std::string(pszName) + " ms"] = MillisecondsSince(start);
}

void BM_TestPointPass(benchmark::State& state) {
  CSelectBenchBoard& board = SelectedBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    long long nSum = 0;
    for (int s = 0; s < 2; ++s) {
      ILogicLayer* pLogic = board.Side(s)->GetLogicLayer(0);
      for (int i = 0; i < pLogic->GetPadCount(); ++i) {
        IPad* pPad = pLogic->GetPad(i);
        POINT pt{};
        if (!pPad->GetTestPoint(&pt)) continue;
        POINT hole{};
        int cx = 0, cy = 0;
        pPad->GetHole(&hole, &cx, &cy);
        nSum += pt.x + pPad->GetDCode() + cx + pPad->GetNet() + pPad->GetExtInt();
      }
    }
    benchmark::DoNotOptimize(nSum);
  }
  state.counters["test points"] = CountTestPoints(board);
}

template <bool bGrids>
void BM_AssignProbe(benchmark::State& state) {
  CSelectBenchBoard& board = SelectedBoard(static_cast<int>(state.range(0)));
  const CQvRef<ISelectTestPtRules> rules = BenchRules();
  rules->m_nNailAccess = 0;
  rules->m_nBackupSizeOpt = 1;
  CBenchHost host(board.Root());
  for (auto _ : state) {
    CBenchAssign command;
    command.m_bProbeGrids = bGrids;
    CPtrArray nets;
    CPtrArray setAside;
    MeasureStage(state, "initialize", [&] { command.Initialize(&host, rules.Get()); });
    MeasureStage(state, "pad", [&] { command.InitTestPoints(nets); });
    MeasureStage(state, "probe", [&] {
      command.InitializeProbes(nets, setAside, FALSE);
      CFunction_AssignProbe::SelectAllCandidates(nets);
    });
    MeasureStage(state, "optimize", [&] { command.Optimize(nets); });
    MeasureStage(state, "set", [&] { command.UpdateProbes(nets); });
    long long nCands = 0;
    long long nWithout = 0;
    for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
      const CPtrArray& cands = static_cast<TP_NET*>(nets[n])->aCands;
      nCands += cands.GetSize();
      for (INT_PTR i = 0; i < cands.GetSize(); ++i) nWithout += static_cast<TP_CAND*>(cands[i])->nProbe < 0 ? 1 : 0;
    }
    state.counters["candidates"] = static_cast<double>(nCands);
    state.counters["no probe %"] = nCands > 0 ? 100.0 * static_cast<double>(nWithout) / static_cast<double>(nCands) : 0;
    state.counters["sweeps"] = command.GetDownSizeSweeps();
    state.counters["sweeps ms"] = 1000.0 * command.GetDownSizeSeconds();
    state.counters["ms per sweep"] = 1000.0 * command.GetDownSizeSeconds() / std::max(1, command.GetDownSizeSweeps());
    nets.Append(setAside);
    CFunction_SelectTestPt::FreeNets(nets);
  }
  state.counters["test points"] = CountTestPoints(board);
}

void BM_AddAndClear(benchmark::State& state) {
  CSelectBenchBoard& board = vxbench::BoardOfSize<CSelectBenchBoard>(static_cast<int>(state.range(0)));
  CBenchHost host(board.Root());
  IPartManager* pParts = board.Root()->GetPartManager();
  CArray<int, int> all;
  for (int i = 0; i < pParts->GetPartCount(); ++i) all.Add(i);
  for (auto _ : state) {
    MeasureStage(state, "add", [&] { CFunction_AddTestPts::AddPartTests(&host, pParts, all); });
    state.counters["test points"] = CountTestPoints(board);
    MeasureStage(state, "clear", [&] {
      for (int s = 0; s < 2; ++s) CFunction_ClearAllTestPts::ClearLayer(board.Side(s));
    });
  }
  state.counters["parts"] = pParts->GetPartCount();
}

void Sizes(benchmark::internal::Benchmark* pBench) {
  pBench->Arg(100000)->Arg(100001)->Arg(200000)->Arg(200001)->Unit(benchmark::kMillisecond);
}

/// The sizes, then the packed board of 40 000 nets (about 80 000 test points).
void SizesUpTo80k(benchmark::internal::Benchmark* pBench) {
  Sizes(pBench);
  pBench->Arg(400000);
}

}  // namespace

BENCHMARK(BM_TestPointPass)->Apply(SizesUpTo80k);
BENCHMARK_TEMPLATE(BM_AssignProbe, true)->Apply(SizesUpTo80k)->Iterations(1);
BENCHMARK_TEMPLATE(BM_AssignProbe, false)->Arg(5000)->Apply(Sizes)->Iterations(1);
BENCHMARK(BM_AddAndClear)->Arg(125000)->Arg(250000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CSelectBenchBoard>(argc, argv);
}
