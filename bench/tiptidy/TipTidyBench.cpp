// Tips on generated wiring maps of 2 500 to 20 000 nails (a nail every "pitch" units, jittered),
// wired in chains of 20 and numbered along them:
//   BM_TidyAll      "TidyAllStepText" with a spacing of 5 (tips on every fifth nail and the chain
//                   ends) or 1 (a tip on every nail), placed by the engine with its obstacle index;
//                   arguments: nails, pitch, spacing
//   BM_TidyAllPlain the same with the plain obstacle scans, on the smallest map only (and on 250
//                   nails, for a quick run)
//   BM_OverlapCheck "StepTextOverlapCheck" on the tidied map
// Each reports the peak resident memory above the board's ("extra MiB") and the tips placed, and
// labels the run with a hash of every tip's place and turn, which changes only when a placement
// does. The indexed runs should grow about linearly with the nails at any density.
#include <benchmark/benchmark.h>

#include <boardkeep/IMapPt.h>
#include <wireweave/TipCommands.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "MapBoard.h"
#include "ProcessMemory.h"
#include "tips/StepTextTidier.h"

namespace {

constexpr int kChain = 20;
constexpr LONG kSparsePitch = 10000;

class CBenchMap : public wwtest::CMapBoard {
public:
  explicit CBenchMap(int nNails, LONG nPitch = kSparsePitch) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> jitter(-2000, 2000);
    int nColumns = 1;
    while (nColumns * nColumns < nNails) ++nColumns;
    IMapPt* pPrevious = nullptr;
    for (int i = 0; i < nNails; ++i) {
      const int nRow = i / nColumns;
      const int nColumn = nRow % 2 == 0 ? i % nColumns : nColumns - 1 - i % nColumns;
      const POINT c = {nColumn * nPitch + jitter(random), nRow * nPitch + jitter(random)};
      IMapPt* pPt = TestPoint(c, i % kChain + 1);
      if (i % kChain != 0) Line(pPrevious, pPt);
      pPrevious = pPt;
    }
  }
  IOutputWnd* GetOutputWnd() override { return nullptr; }
};

int PlacedTips(IMapManager* pMap) {
  int n = 0;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    RECT rc;
    pMap->GetMapPt(i)->GetTipRect(&rc);
    if (rc.left < rc.right && rc.left != kUnplacedTip) ++n;
  }
  return n;
}

// FNV-1a over every map point's tip rectangle and turn, in map order.
std::uint32_t PlacementHash(IMapManager* pMap) {
  std::uint32_t nHash = 2166136261u;
  auto mix = [&](LONG n) {
    for (int i = 0; i < 4; ++i) {
      nHash ^= static_cast<std::uint32_t>(n) >> (8 * i) & 0xFF;
      nHash *= 16777619u;
    }
  };
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    RECT rc;
    pPt->GetTipRect(&rc);
    for (LONG n : {rc.left, rc.top, rc.right, rc.bottom, static_cast<LONG>(pPt->IsTipHorizontal())}) mix(n);
  }
  return nHash;
}

void TidyAll(benchmark::State& state, BOOL bIndexed) {
  const LONG nPitch = state.range(1);
  const int nSpacing = static_cast<int>(state.range(2));
  for (auto _ : state) {
    state.PauseTiming();
    CBenchMap board(static_cast<int>(state.range(0)), nPitch);
    const double fBefore = vxbench::PeakMiB();
    vxbench::ResetPeak();
    state.ResumeTiming();
    if (bIndexed) {
      CFunction_TidyAllStepText::TidyAll(&board, board.Map(), nSpacing, TIDY_STEP_TEXT_PARA());
    } else {
      CArray<IMapPt*, IMapPt*> points;
      for (int i = 0; i < board.Map()->GetMapPtCount(); ++i) {
        IMapPt* pPt = board.Map()->GetMapPt(i);
        if (pPt->GetNumber() % nSpacing == 0 || pPt->GetMapLine(FALSE) == nullptr) points.Add(pPt);
      }
      CStepTextTidier(FALSE).Tidy(points, board.Map(), &board, nullptr, nullptr);
    }
    state.PauseTiming();
    state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
    state.counters["tips"] = PlacedTips(board.Map());
    char szHash[32];
    std::snprintf(szHash, sizeof(szHash), "hash %08x", PlacementHash(board.Map()));
    state.SetLabel(szHash);
    state.ResumeTiming();
  }
}

void BM_TidyAll(benchmark::State& state) {
  TidyAll(state, TRUE);
}

void BM_TidyAllPlain(benchmark::State& state) {
  TidyAll(state, FALSE);
}

void BM_OverlapCheck(benchmark::State& state) {
  CBenchMap board(static_cast<int>(state.range(0)));
  CFunction_TidyAllStepText::TidyAll(&board, board.Map(), 5, TIDY_STEP_TEXT_PARA());
  const double fBefore = vxbench::PeakMiB();
  vxbench::ResetPeak();
  int nReports = 0;
  for (auto _ : state) {
    CFunction_StepTextOverlapCheck check;
    nReports = check.Check(&board, board.m_pTop, board.Map());
  }
  state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
  state.counters["reports"] = nReports;
}

}  // namespace

BENCHMARK(BM_TidyAll)
    ->ArgNames({"nails", "pitch", "spacing"})
    ->ArgsProduct({{5000, 10000, 20000}, {kSparsePitch}, {5, 1}})
    ->ArgsProduct({{5000, 10000, 20000}, {4000}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_TidyAllPlain)
    ->ArgNames({"nails", "pitch", "spacing"})
    ->Args({250, kSparsePitch, 5})
    ->Args({2500, kSparsePitch, 5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_OverlapCheck)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
