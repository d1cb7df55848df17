// The net analysis of one board spread over 1x, 10x and 100x the extent: 16 groups of 16 pads on
// Top and on Bottom, each row of pads joined by a track, a through hole at the first pad of each
// group, and a Power ground plane that the holes of the even groups reach and the odd groups'
// clear (9 nets).
//   BM_NetSpread/<layout>/<spread>/<threads>  the analysis through the command's raster callback,
//                                             on 1 thread and on every thread the process may use
//   BM_LayerSpread/<layout>/<spread>          the one-layer analysis of Top through the layer
//                                             callback (the path of the line-to-pad conversion)
// layout 0: the groups in a row, 1: in a 4 x 4 grid (the spread squared in area); spread 1, 10,
// 100 and 1000, at 1 mil per pixel. At spread 1 the board is one tile, at 100 every group lies on
// tiles of its own (324 of them in the grid, 32 400 at 1000): from there on the time should not
// grow with the spread.
//
//   build/bin/net_spread_bench [--benchmark_filter=BM_NetSpread/1/]
#include <benchmark/benchmark.h>
#include <common/QvRef.h>
#include <joinscan/IJoinscan.h>
#include <joinscan/INormalNetAnalyzeInfo.h>
#include <strakel/Function_AnalyzeNet.h>

#include <memory>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "SpreadGroups.h"

namespace {

using nettest::CNetBoard;
using namespace vxbench;

constexpr long kPrecision = 100;

struct Board {
  Board(bool bGrid, LONG nSpread) : board(host.m_pData) {
    pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    IPhysicLayer* pBottom = board.AddGraphic(LAYER_TYPE_BOTTOM, "Bottom");
    IPhysicLayer* pPlane = board.AddGraphic(LAYER_TYPE_POWERGROUND, "GND");
    IDrlLayer* pDrill = board.AddDrill(0, 0, 300);
    for (int g = 0; g < kSpreadGroups; ++g) {
      const POINT origin = SpreadGroupOrigin(g, bGrid, nSpread);
      const POINT last = {origin.x + (kPadsPerGroup - 1) * kGroupPitch, origin.y};
      for (IPhysicLayer* pSide : {pTop, pBottom}) {
        for (int k = 0; k < kPadsPerGroup; ++k) CNetBoard::Pad(pSide, origin.x + k * kGroupPitch, origin.y, 600);
        CNetBoard::Track(pSide, origin, last, 200);
      }
      CNetBoard::Hole(pDrill, origin.x, origin.y);
      if (g % 2 != 0) CNetBoard::Pad(pPlane, origin.x, origin.y, 1200);
    }
  }
  nettest::CNetTestHost host;
  CNetBoard board;
  IPhysicLayer* pTop = nullptr;
};

class CSpreadAnalyzeNet : public CFunction_AnalyzeNet {
public:
  int Tiles() const { return m_nRowCount * m_nColCount; }
  int Nets() const { return m_nNetCount; }
};

void BM_NetSpread(benchmark::State& state) {
  Board board(state.range(0) != 0, static_cast<LONG>(state.range(1)));
  const int nThreads = state.range(2) != 0 ? static_cast<int>(state.range(2)) : GetAnalysisThreadCount();
  CSpreadAnalyzeNet command;
  const CQvRef<IJoinscan> scan(CreateIJoinscan());
  for (auto _ : state) {
    if (!command.Initialize(&board.host, kPrecision) || !scan->AnalyzeOnThreads(&command, &command, nThreads)) {
      state.SkipWithError("the analysis did not run");
      return;
    }
  }
  state.counters["tiles"] = command.Tiles();
  state.counters["nets"] = command.Nets();
  state.counters["threads"] = nThreads;
  command.ResetContent();
}

void BM_LayerSpread(benchmark::State& state) {
  Board board(state.range(0) != 0, static_cast<LONG>(state.range(1)));
  const CQvRef<IJoinscan> scan(CreateIJoinscan());
  int nNets = 0;
  int nRows = 0;
  int nColumns = 0;
  for (auto _ : state) {
    const CQvRef<INormalNetAnalyzeInfo> info(CreateINormalNetAnalyzeInfo());
    if (!info || !info->Create(GetICreateGraphicObj(), board.pTop, nullptr, kPrecision, 0, nullptr) ||
        !scan->Analyze(info.Get())) {
      state.SkipWithError("the analysis did not run");
      return;
    }
    nNets = info->GetNetCount();
    info->GetAnalyzeNeedTimes(&nRows, &nColumns);
  }
  state.counters["tiles"] = nRows * nColumns;
  state.counters["nets"] = nNets;
}

BENCHMARK(BM_NetSpread)
    ->ArgsProduct({{0, 1}, {1, 10, 100, 1000}, {1, 0}})
    ->ArgNames({"layout", "spread", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_LayerSpread)->Apply(SpreadArgs);

}  // namespace

BENCHMARK_MAIN();
