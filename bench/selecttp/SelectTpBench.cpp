// The candidate stages of the test-point selection on generated boards of N nets (5 000 packed only, 10 000 and
// 20 000) with about 5 N pads: N / 5 parts of 10 pins (every fifth part through-hole, with a pad
// under each pin on the other side), two free SMD test pads per net, one on each side, and a via
// in every fifth net; a rout outline of 2 000 edges around the board, and 8 probe types per row.
// Nail access is checked, so every probe type of every candidate is tried against the parts and
// the board edge. A board's argument is 10 N for the packed board, whose first choices nearly all
// collide, and 10 N + 1 for the spread one: every distance doubled, and in the second and fourth of
// the five columns of free pads, those of every eighth part's cell moved 2 000 towards the column
// before, so that about a tenth of the first choices collide.
//   BM_Baseline         one pass over the pads of both sides reading centre, aperture, hole, net
//   BM_Markers          the foot-pad marker and net-statistics calls of both stages alone
//   BM_PrepareRun       the run tables (part tables and indexes included)
//   BM_InitializePads   "Initialize PAD" after PrepareRun
//   BM_InitializeProbes "Initialize probe" on the records of "Initialize PAD"
//   BM_LaterStages      "Begin select" to "Set test point" on the records of both (<true>: the
//                       stages after "First select" find colliding probes through their grids;
//                       <false>: they scan whole lists, as before the grids), each stage's
//                       processor milliseconds as a counter, with the sweeps of "First select", the passes
//                       and cycles of "Optimize", the share of first choices whose probes collide
//                       and the milliseconds of the net sort by candidate count; each stage's
//                       peak resident memory above what the process held before it as "<stage> MiB"
// Each reports the peak resident memory above the board's ("extra MiB").
#include <benchmark/benchmark.h>

#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <fixturedesk/SelectTestPt.h>
#include <testbench/IIctNetInfo.h>
#include <testbench/ISignFootPad.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "BoardsBySize.h"
#include "SelectBenchBoard.h"

namespace {

using selectbench::BenchRules;
using selectbench::CSelectBenchBoard;

class CBenchHost : public CRecordingHost {
public:
  explicit CBenchHost(IGraphicData* pData) : m_pData(pData) {}
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

private:
  IGraphicData* m_pData;
};

template <class OPERATION>
void Measure(benchmark::State& state, OPERATION operation) {
  vxbench::MeasureOnBoard<CSelectBenchBoard>(state, operation);
}

void BM_Baseline(benchmark::State& state) {
  Measure(state, [](CSelectBenchBoard& board) {
    long long nSum = 0;
    for (int s = 0; s < 2; ++s) {
      ILogicLayer* pLogic = board.Side(s)->GetLogicLayer(0);
      for (int i = 0; i < pLogic->GetPadCount(); ++i) {
        IPad* pPad = pLogic->GetPad(i);
        POINT pt{};
        POINT hole{};
        int cx = 0, cy = 0;
        pPad->GetCenter(&pt);
        pPad->GetHole(&hole, &cx, &cy);
        nSum += pt.x + pPad->GetDCode() + cx + pPad->GetNet();
      }
    }
    benchmark::DoNotOptimize(nSum);
  });
}

// The foot-pad marker's calls of the two stages alone, to tell their share from the stages' own.
void BM_Markers(benchmark::State& state) {
  Measure(state, [](CSelectBenchBoard& board) {
    const CQvRef<ISignFootPad> marker(CreateISignFootPad());
    marker->Create(board.Root(), GetICreateGraphicObj());
    marker->ResetSigns(CFunction_SelectTestPt::SIGN_PART_MASK);
    marker->SignFootPads(1, nullptr, 0, 0, 0, 10, FALSE, FALSE);
    marker->SignSinglePinParts(CFunction_SelectTestPt::SIGN_TP_ATTRIBUTE, FALSE);
    marker->SignFootPadsBySide(CFunction_SelectTestPt::SIGN_COVERED, nullptr, 20, nullptr, 0x8000000, nullptr, TRUE);
    CByteArray* pSingles = nullptr;
    marker->SignThroughHolePads(TRUE, TRUE, CFunction_SelectTestPt::SIGN_SINGLE_PIN_NET,
                                CFunction_SelectTestPt::SIGN_SINGLE_PIN_NET, &pSingles, FALSE);
    const CQvRef<IIctNetInfo> info(CreateIIctNetInfo());
    info->Create(board.Root(), GetICreateGraphicObj(), 0, 1, 0);
    marker->ResetSigns(0);
    marker->SignFootPads(0, nullptr, 1, 1, 0, 100, FALSE, FALSE);
  });
}

void BM_PrepareRun(benchmark::State& state) {
  const CQvRef<ISelectTestPtRules> rules = BenchRules();
  CFunction_SelectTestPt command;
  Measure(state, [&](CSelectBenchBoard& board) {
    CBenchHost host(board.Root());
    command.PrepareRun(&host, rules.Get());
  });
}

void BM_InitializePads(benchmark::State& state) {
  const CQvRef<ISelectTestPtRules> rules = BenchRules();
  CFunction_SelectTestPt command;
  CSelectBenchBoard& board = vxbench::BoardOfSize<CSelectBenchBoard>(static_cast<int>(state.range(0)));
  CBenchHost host(board.Root());
  command.PrepareRun(&host, rules.Get());
  Measure(state, [&](CSelectBenchBoard&) {
    CPtrArray working;
    CPtrArray setAside;
    command.InitializePads(working, setAside, FALSE);
    state.counters["nets"] = static_cast<double>(working.GetSize());
    state.counters["pads"] = static_cast<double>(board.Side(0)->GetLogicLayer(0)->GetPadCount() +
                                                 board.Side(1)->GetLogicLayer(0)->GetPadCount());
    CFunction_SelectTestPt::FreeNets(working);
    CFunction_SelectTestPt::FreeNets(setAside);
  });
}

void BM_InitializeProbes(benchmark::State& state) {
  const CQvRef<ISelectTestPtRules> rules = BenchRules();
  CFunction_SelectTestPt command;
  CSelectBenchBoard& board = vxbench::BoardOfSize<CSelectBenchBoard>(static_cast<int>(state.range(0)));
  CBenchHost host(board.Root());
  command.PrepareRun(&host, rules.Get());
  Measure(state, [&](CSelectBenchBoard&) {
    state.PauseTiming();
    CPtrArray working;
    CPtrArray setAside;
    command.InitializePads(working, setAside, FALSE);
    state.ResumeTiming();
    command.InitializeProbes(working, setAside, FALSE);
    state.PauseTiming();
    long long nCands = 0;
    for (INT_PTR i = 0; i < working.GetSize(); ++i) nCands += static_cast<TP_NET*>(working[i])->aCands.GetSize();
    state.counters["candidates"] = static_cast<double>(nCands);
    CFunction_SelectTestPt::FreeNets(working);
    CFunction_SelectTestPt::FreeNets(setAside);
    state.ResumeTiming();
  });
}

// Processor milliseconds, which a loaded machine does not inflate as it does the wall clock.
double MillisecondsSince(std::clock_t start) {
  return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// One stage's processor milliseconds and its peak resident memory above what the process held
// before it, as the counters "<name> ms" and "<name> MiB".
template <class STAGE>
void MeasureStage(benchmark::State& state, const char* pszName, STAGE stage) {
  const double fBefore = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
  vxbench::ResetPeak();
  const auto start = std::clock();
  stage();
  state.counters[std::string(pszName) + " ms"] = MillisecondsSince(start);
  state.counters[std::string(pszName) + " MiB"] = vxbench::PeakMiB() - fBefore;
}

// The share of nets whose first candidate's probe collides with another net's first candidate on
// its side: what "First select" starts from.
double FirstChoiceCollisions(const CPtrArray& nets) {
  CPtrArray firsts;
  CPtrArray firstNets;
  CArray<int, int> indices;
  long long nSize = 0;
  long long nSpacing = 0;
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) {
    auto* pNet = static_cast<TP_NET*>(nets[i]);
    if (pNet->aCands.IsEmpty()) continue;
    const auto* pFirst = static_cast<const TP_CAND*>(pNet->aCands[0]);
    nSize = std::max<long long>(nSize, pFirst->nProbeSize);
    nSpacing = std::max<long long>(nSpacing, pFirst->nProbeSpacing);
    firsts.Add(pNet->aCands[0]);
    firstNets.Add(pNet);
    indices.Add(0);
  }
  CPtrArray groups;
  const int nColliding =
      CFunction_SelectTestPt::BuildConflictGroups(firsts, firstNets, indices, groups, nSize + nSpacing);
  for (INT_PTR i = 0; i < groups.GetSize(); ++i) delete static_cast<TP_CONFLICT*>(groups[i]);
  return firsts.IsEmpty() ? 0.0 : static_cast<double>(nColliding) / static_cast<double>(firsts.GetSize());
}

// The command with the stages' grids switched per stage.
class CBenchCommand : public CFunction_SelectTestPt {
public:
  void UseGrids(BOOL bGrids) { m_bProbeGrids = bGrids; }
};

template <bool GRIDS>
void BM_LaterStages(benchmark::State& state) {
  const CQvRef<ISelectTestPtRules> rules = BenchRules();
  CBenchCommand command;
  CSelectBenchBoard& board = vxbench::BoardOfSize<CSelectBenchBoard>(static_cast<int>(state.range(0)));
  CBenchHost host(board.Root());
  Measure(state, [&](CSelectBenchBoard&) {
    state.PauseTiming();
    command.PrepareRun(&host, rules.Get());
    CPtrArray working;
    CPtrArray setAside;
    command.InitializePads(working, setAside, FALSE);
    command.InitializeProbes(working, setAside, FALSE);
    state.ResumeTiming();
    MeasureStage(state, "begin", [&]() { command.BeginSelect(working); });
    state.PauseTiming();
    state.counters["first collide"] = FirstChoiceCollisions(working);
    CPtrArray copy;
    copy.Copy(working);
    const auto start = std::clock();
    command.SortNetsByCandidates(copy);
    state.counters["net sort ms"] = MillisecondsSince(start);
    state.ResumeTiming();
    MeasureStage(state, "first", [&]() { command.FirstSelect(working); });
    command.UseGrids(GRIDS);
    MeasureStage(state, "optimize", [&]() { command.Optimize(working); });
    MeasureStage(state, "set", [&]() {
      command.SetTestPoints(working);
      command.OptimizeDipBackups(working);
      command.UpdateProbes(working);
    });
    state.PauseTiming();
    state.counters["nets"] = static_cast<double>(working.GetSize());
    state.counters["pads"] = static_cast<double>(board.Side(0)->GetLogicLayer(0)->GetPadCount() +
                                                 board.Side(1)->GetLogicLayer(0)->GetPadCount());
    state.counters["sweeps"] = command.GetSweepCount();
    state.counters["passes"] = command.GetPassCount();
    state.counters["cycles"] = command.GetCycleCount();
    command.UseGrids(TRUE);
    CFunction_SelectTestPt::FreeNets(working);
    CFunction_SelectTestPt::FreeNets(setAside);
    state.ResumeTiming();
  });
}

void Sizes(benchmark::internal::Benchmark* pBench) {
  pBench->Arg(50000)->Arg(100000)->Arg(100001)->Arg(200000)->Arg(200001)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Baseline)->Apply(Sizes);
BENCHMARK(BM_Markers)->Apply(Sizes);
BENCHMARK(BM_PrepareRun)->Apply(Sizes);
BENCHMARK(BM_InitializePads)->Apply(Sizes);
BENCHMARK(BM_InitializeProbes)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_LaterStages, true)->Apply(Sizes)->Iterations(1);
BENCHMARK_TEMPLATE(BM_LaterStages, false)->Apply(Sizes)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CSelectBenchBoard>(argc, argv);
}
