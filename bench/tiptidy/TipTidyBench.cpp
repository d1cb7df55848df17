// Tips on generated wiring maps of 2 500, 5 000 and 10 000 nails at one density (a nail every
// 10 000 units, jittered), wired in chains of 20 and numbered along them:
//   BM_TidyAll      "TidyAllStepText" with a spacing of 5: tips on every fifth nail and the
//                   chain ends, placed by the engine with its obstacle index
//   BM_TidyAllPlain the same with the plain obstacle scans, on the smallest map only
//   BM_OverlapCheck "StepTextOverlapCheck" on the tidied map
// Each reports the peak resident memory above the board's ("extra MiB") and the tips placed;
// the indexed runs should grow about linearly with the nails.
#include <benchmark/benchmark.h>

#include <boardkeep/IMapPt.h>
#include <wireweave/TipCommands.h>

#include <random>
#include <vector>

#include "MapBoard.h"
#include "ProcessMemory.h"
#include "tips/StepTextTidier.h"

namespace {

constexpr int kChain = 20;
constexpr LONG kPitch = 10000;

class CBenchMap : public wwtest::CMapBoard {
public:
  explicit CBenchMap(int nNails) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> jitter(-2000, 2000);
    int nColumns = 1;
    while (nColumns * nColumns < nNails) ++nColumns;
    IMapPt* pPrevious = nullptr;
    for (int i = 0; i < nNails; ++i) {
      const int nRow = i / nColumns;
      const int nColumn = nRow % 2 == 0 ? i % nColumns : nColumns - 1 - i % nColumns;
      const POINT c = {nColumn * kPitch + jitter(random), nRow * kPitch + jitter(random)};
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

void TidyAll(benchmark::State& state, BOOL bIndexed) {
  for (auto _ : state) {
    state.PauseTiming();
    CBenchMap board(static_cast<int>(state.range(0)));
    const double fBefore = vxbench::PeakMiB();
    vxbench::ResetPeak();
    state.ResumeTiming();
    if (bIndexed) {
      CFunction_TidyAllStepText::TidyAll(&board, board.Map(), 5, TIDY_STEP_TEXT_PARA());
    } else {
      CArray<IMapPt*, IMapPt*> points;
      for (int i = 0; i < board.Map()->GetMapPtCount(); ++i) {
        IMapPt* pPt = board.Map()->GetMapPt(i);
        if (pPt->GetNumber() % 5 == 0 || pPt->GetMapLine(FALSE) == nullptr) points.Add(pPt);
      }
      CStepTextTidier(FALSE).Tidy(points, board.Map(), &board, nullptr, nullptr);
    }
    state.PauseTiming();
    state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
    state.counters["tips"] = PlacedTips(board.Map());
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

BENCHMARK(BM_TidyAll)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TidyAllPlain)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OverlapCheck)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
