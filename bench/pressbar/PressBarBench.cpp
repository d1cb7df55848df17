// The automatic press-bar placement on generated boards (argument 1: 400 x 300 mm with 5 000
// components and 20 000 probes; 2: a quarter of it, 200 x 150 mm with 1 250 and 5 000; 10: a
// hundredth, 40 x 30 mm with 50 and 200, for a quick run).
//   BM_PaintBoth   the keep-out rasters of both sides, painted once
//   BM_Passes      the paired and the single pass on painted rasters, timed apart (counters
//                  "paired s" and "single s", and the thread's processor time "paired cpu s"
//                  and "single cpu s", which a loaded machine disturbs less), with the bars
//                  and shores placed
//   BM_WholeRun    the command's placement, pins created, on a fresh board each iteration
// The passes should cost a small factor of the painting and grow with area and bars, not with
// their product.
#include <benchmark/benchmark.h>

#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>
#include <nailsmith/AutoAddBalancePin.h>

#include <time.h>

#include <chrono>
#include <memory>

#include "BoardsBySize.h"
#include "PlacementBoard.h"
#include "keepout/BalancePinPlacer.h"
#include "keepout/CellCanvas.h"
#include "keepout/KeepOutPainter.h"
#include "keepout/PlacementRaster.h"

namespace {

constexpr LONG kMillimetre = 3937;

// The components and probes fill the left three fifths of the board; the rest stays open.
class CPressBarBoard : public nstest::CPlacementBoard {
public:
  explicit CPressBarBoard(int nDivisor)
      : CPlacementBoard(RECT{0, 0, 400 * kMillimetre / nDivisor, 300 * kMillimetre / nDivisor}) {
    SetAssist(0, "bar", 2000, 1000, 2000, 5000, 3, 500, 1500);
    SetAssist(1, "shore", 3000, 800, 2000, 0, 0, 500, 1500);
    SetType(PROBE_KIND_SMD, 0, nstest::Type("smd", 1000, 1000));
    const int nParts = 5000 / (nDivisor * nDivisor);
    const LONG nWidth = 240 * kMillimetre / nDivisor;
    const LONG nHeight = 300 * kMillimetre / nDivisor;
    const int nColumns = 100 / nDivisor;
    const int nRows = nParts / nColumns;
    for (int k = 0; k < nParts; ++k) {
      const POINT c{4000 + (k % nColumns) * (nWidth / nColumns), 4000 + (k / nColumns) * (nHeight / nRows)};
      AddPart("U", 0, tftest::Bga9(), 0, c, k % 2 == 1);
    }
    const int nProbes = 20000 / (nDivisor * nDivisor);
    const int nProbeColumns = 200 / nDivisor;
    const int nProbeRows = nProbes / 2 / nProbeColumns;
    for (int k = 0; k < nProbes; ++k) {
      const int j = k / 2;
      const POINT pt{2000 + (j % nProbeColumns) * (nWidth / nProbeColumns),
                     2000 + (j / nProbeColumns) * (nHeight / nProbeRows)};
      AddProbe(k % 2 == 0, PROBE_KIND_SMD, 0, pt);
    }
  }
};

class CBenchRun {
public:
  explicit CBenchRun(CPressBarBoard& board) : m_host(board) {
    m_outline = CQvRef<ISurface>(GetICreateGraphicObj()->CreateSurface());
    board.Root()->GetLayerList()->GetBoardOutline(m_outline.Get());
    RECT rc;
    m_outline->GetRect(&rc, nullptr);
    m_size = PlacementSize(rc);
    m_zoom = NewPlacementTransform(m_size, rc);
    m_top = NewPlacementRaster(m_size);
    m_bottom = NewPlacementRaster(m_size);
    m_rules.nType = 0;
    m_rules.nPadClearance = 3937;
    m_rules.nHoleClearance = 19685;
    m_rules.bIgnoreTestPoints = TRUE;
    m_rules.bIgnoreMechanical = TRUE;
  }

  void Paint(const CPressBarBoard& board) {
    CKeepOutPainter painter;
    m_rules.pSide = board.m_pTop;
    m_rules.pOtherSide = board.m_pBottom;
    m_rules.nType = 0;
    painter.Paint(m_top.Get(), m_zoom.Get(), m_outline.Get(), &m_host, m_rules);
    m_rules.pSide = board.m_pBottom;
    m_rules.pOtherSide = board.m_pTop;
    m_rules.nType = 1;
    painter.Paint(m_bottom.Get(), m_zoom.Get(), m_outline.Get(), &m_host, m_rules);
  }

  nstest::CPlacementHost m_host;
  CQvRef<ISurface> m_outline;
  PLACEMENT_SIZE m_size;
  CQvRef<IZoom> m_zoom;
  CQvRef<IDib> m_top;
  CQvRef<IDib> m_bottom;
  KEEP_OUT_RULES m_rules;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_PaintBoth(benchmark::State& state) {
  vxbench::MeasureOnBoard<CPressBarBoard>(state, [&](CPressBarBoard& board) {
    CBenchRun run(board);
    run.Paint(board);
    state.counters["cells"] = static_cast<double>(run.m_size.nColumns * run.m_size.nRows);
  });
}

void BM_Passes(benchmark::State& state) {
  double fPaired = 0.0;
  double fSingle = 0.0;
  double fPairedCpu = 0.0;
  double fSingleCpu = 0.0;
  int nBars = 0;
  vxbench::MeasureOnBoard<CPressBarBoard>(state, [&](CPressBarBoard& board) {
    state.PauseTiming();
    CBenchRun run(board);
    run.Paint(board);
    state.ResumeTiming();
    CCellCanvas top = CanvasOf(run.m_top.Get());
    CCellCanvas bottom = CanvasOf(run.m_bottom.Get());
    const CDistanceStencil stencil(run.m_zoom->LPtoDP(7874));
    CBalancePinPlacer placer(top, &bottom, run.m_zoom->LPtoDP(39370 + 5000), run.m_zoom->LPtoDP(39370 + 3000), stencil);
    CBalancePinPlacer::CALLBACKS callbacks;
    nBars = 0;
    callbacks.onBar = [&](POINT) { ++nBars; };
    callbacks.onShore = [](POINT) {};
    auto start = std::chrono::steady_clock::now();
    double fCpuStart = ThreadSeconds();
    placer.Pass(true, callbacks);
    fPaired = Seconds(start);
    fPairedCpu = ThreadSeconds() - fCpuStart;
    start = std::chrono::steady_clock::now();
    fCpuStart = ThreadSeconds();
    placer.Pass(false, callbacks);
    fSingle = Seconds(start);
    fSingleCpu = ThreadSeconds() - fCpuStart;
  });
  state.counters["paired s"] = fPaired;
  state.counters["single s"] = fSingle;
  state.counters["paired cpu s"] = fPairedCpu;
  state.counters["single cpu s"] = fSingleCpu;
  state.counters["bars"] = nBars;
}

void BM_WholeRun(benchmark::State& state) {
  const int nDivisor = static_cast<int>(state.range(0));
  int nBars = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pBoard = std::make_unique<CPressBarBoard>(nDivisor);
    nstest::CPlacementHost host(*pBoard);
    CFunction_AutoAddBalancePin module;
    module.m_iTopProbeNo = 0;
    module.m_iBotProbeNo = 1;
    module.m_nTopBalanceToBalance = 39370;
    module.m_nBotBalanceToBalance = 39370;
    state.ResumeTiming();
    module.Place(&host, TRUE);
    state.PauseTiming();
    nBars = pBoard->Side(true)->GetProbeList()->GetProbe2Count();
    pBoard.reset();
    state.ResumeTiming();
  }
  state.counters["bars"] = nBars;
}

}  // namespace

BENCHMARK(BM_PaintBoth)->Arg(10)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Passes)->Arg(10)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeRun)->Arg(10)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CPressBarBoard>(argc, argv);
}
