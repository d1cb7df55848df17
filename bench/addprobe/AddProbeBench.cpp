// The add-probe tool's placements on a board of 10 000 SOIC-8 parts and 20 000 guide pins:
//   BM_CheckPosition   one CheckPosition of a guide pin, the checker built once and given the
//                      probe grid a run shares
//   BM_CreateProbe     one probe made in a side's list
//   BM_Placement       one placement by a click (a checker built, both checks with the lists
//                      read probe by probe, the probe, its undo record), after state.range(0)
//                      placements already made
//   BM_DrillRun        a whole "Add refer to drl-layer" run over state.range(0) holes, none
//                      refused; the counter "us per hole" is the time of one placement
// A placement should cost about a checker's build plus a check and a creation, and should not
// grow with the placements made before it: a run of 10 000 holes costs as much per hole as one
// of 2 000.
#include <benchmark/benchmark.h>

#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <nailsmith/ProbeRecords.h>
#include <nailsmith/ProbeSpacingChecker.h>

#include <time.h>

#include <chrono>

#include "NailBoard.h"
#include "NetTestHost.h"
#include "addprobe/AddProbeDlg.h"
#include "spacing/ProbeIndex.h"

namespace {

constexpr LONG kPartPitch = 20000;
constexpr int kColumns = 100;
constexpr int kParts = 10000;
constexpr int kProbesPerSide = 10000;

// 10 000 parts on a 20 000 grid, a guide pin per side between each four parts; free places are
// the grid points shifted by a quarter pitch.
class CBusyBoard : public nstest::CNailBoard {
public:
  CBusyBoard() {
    SetType(PROBE_KIND_GUIDE, 0, nstest::Type("G", 1000, 1000));
    for (int k = 0; k < kParts; ++k)
      AddPart("U", 0, tftest::Soic8(), 0, {(k % kColumns) * kPartPitch, (k / kColumns) * kPartPitch}, k % 2 == 1);
    for (bool bTop : {true, false})
      for (int k = 0; k < kProbesPerSide; ++k) AddProbe(bTop, PROBE_KIND_GUIDE, 0, Free(k, kPartPitch / 2));
    ILayerList* pLayers = Root()->GetLayerList();
    pLayers->SetCurrentLayer(pLayers->FindLayerByType(LAYER_TYPE_TOP));
  }
  static POINT Free(int k, LONG nShift) {
    return {(k % kColumns) * kPartPitch + nShift, (k / kColumns) * kPartPitch + nShift};
  }
};

void BM_CheckPosition(benchmark::State& state) {
  CBusyBoard board;
  CProbeSpacingChecker checker(board.Root(), GetICreateGraphicObj(), TRUE, TRUE, kDefaultFootPadSafty, FALSE);
  CProbeIndex index(board.DB());
  checker.UseProbeIndex(&index);
  int k = 0;
  for (auto _ : state) {
    const POINT pt = CBusyBoard::Free(k++ % kParts, kPartPitch / 4);
    benchmark::DoNotOptimize(checker.CheckPosition(PROBE_KIND_GUIDE, 0, &pt, FALSE, TRUE, TRUE));
  }
}

void BM_CreateProbe(benchmark::State& state) {
  CBusyBoard board;
  IProbeList* pList = board.Side(true)->GetProbeList();
  int k = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(pList->CreateProbe(PROBE_KIND_GUIDE, 0, CBusyBoard::Free(k++ % kParts, 1000)));
}

void BM_Placement(benchmark::State& state) {
  CBusyBoard board;
  nstest::CNailHost host(board);
  nettest::CUndoLog undo;
  host.m_pUndoWnd = &undo;
  CFunctionE_AddOtherProbe tool;
  const int nBefore = static_cast<int>(state.range(0));
  int nErr = 0;
  for (int k = 0; k < nBefore; ++k) {
    const POINT pt = CBusyBoard::Free(k, kPartPitch / 4);
    tool.AddProbeAt(&host, &pt, 0.0f, &nErr, nullptr, nullptr, PROBE_KIND_GUIDE, 0);
  }
  int k = nBefore;
  for (auto _ : state) {
    const POINT pt = CBusyBoard::Free(k % kParts, kPartPitch / 4 + 3000 * (k / kParts));
    ++k;
    benchmark::DoNotOptimize(tool.AddProbeAt(&host, &pt, 0.0f, &nErr, nullptr, nullptr, PROBE_KIND_GUIDE, 0));
  }
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_DrillRun(benchmark::State& state) {
  const int nHoles = static_cast<int>(state.range(0));
  double fWall = 0.0;
  double fCpu = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    CBusyBoard board;
    nstest::CNailHost host(board);
    nettest::CUndoLog undo;
    host.m_pUndoWnd = &undo;
    auto* pDrills = dynamic_cast<IDrlLayer*>(board.Root()->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
    for (int k = 0; k < nHoles; ++k) {
      pDrills->AddDrlHole()->Set(CBusyBoard::Free(k % kParts, kPartPitch / 4 + 3000 * (k / kParts)), 0);
    }
    ILayerList* pLayers = board.Root()->GetLayerList();
    pLayers->SetCurrentLayer(pLayers->FindLayerByType(LAYER_TYPE_TOP));
    CFunctionE_AddOtherProbe tool;
    tool.OnCommand(&host);
    tool.GetDialog()->m_nTypeIndex = 0;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const double fCpuStart = ThreadSeconds();
    tool.AddByDrills(&host, pDrills);
    fCpu += ThreadSeconds() - fCpuStart;
    fWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    if (board.Side(true)->GetProbeList()->GetProbe2Count() != kProbesPerSide + nHoles) {
      state.SkipWithError("a hole was refused");
      break;
    }
    state.ResumeTiming();
  }
  const double fPlacements = static_cast<double>(nHoles) * static_cast<double>(state.iterations());
  state.counters["us per hole"] = fWall * 1e6 / fPlacements;
  state.counters["cpu us per hole"] = fCpu * 1e6 / fPlacements;
}

}  // namespace

BENCHMARK(BM_CheckPosition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateProbe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Placement)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DrillRun)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
