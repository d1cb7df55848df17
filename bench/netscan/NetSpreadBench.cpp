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
//   BM_NetLines/<parts>/<lines>/<set>    parts of two pads 1 inch apart on a diagonal of Top and
//   BM_LayerLines/<parts>/<lines>/<set>  the long tracks 5 mil wide of a set of SpreadLines.h, at
//                                        2 mil per pixel, through either callback: the tiles the
//                                        tracks cross are drawn, the others not.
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
#include "SpreadLines.h"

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

// The analysis through the command's raster callback on nThreads threads, once per iteration.
void RunCommand(benchmark::State& state, nettest::CNetTestHost& host, long nPrecision, int nThreads) {
  CSpreadAnalyzeNet command;
  const CQvRef<IJoinscan> scan(CreateIJoinscan());
  for (auto _ : state) {
    if (!command.Initialize(&host, nPrecision) || !scan->AnalyzeOnThreads(&command, &command, nThreads)) {
      state.SkipWithError("the analysis did not run");
      return;
    }
  }
  state.counters["tiles"] = command.Tiles();
  state.counters["nets"] = command.Nets();
  state.counters["threads"] = nThreads;
  command.ResetContent();
}

// The one-layer analysis of a layer through the layer callback, once per iteration.
void RunLayer(benchmark::State& state, IPhysicLayer* pLayer, long nPrecision) {
  const CQvRef<IJoinscan> scan(CreateIJoinscan());
  int nNets = 0;
  int nRows = 0;
  int nColumns = 0;
  for (auto _ : state) {
    const CQvRef<INormalNetAnalyzeInfo> info(CreateINormalNetAnalyzeInfo());
    if (!info || !info->Create(GetICreateGraphicObj(), pLayer, nullptr, nPrecision, 0, nullptr) ||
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

void BM_NetSpread(benchmark::State& state) {
  Board board(state.range(0) != 0, static_cast<LONG>(state.range(1)));
  RunCommand(state, board.host, kPrecision,
             state.range(2) != 0 ? static_cast<int>(state.range(2)) : GetAnalysisThreadCount());
}

void BM_LayerSpread(benchmark::State& state) {
  Board board(state.range(0) != 0, static_cast<LONG>(state.range(1)));
  RunLayer(state, board.pTop, kPrecision);
}

constexpr long kLinePrecision = 200;
constexpr LONG kLinePartStep = 100000;  // 1 inch

struct LineBoard {
  LineBoard(int nParts, int nLines, int nSet) : board(host.m_pData) {
    pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    board.AddDrill(0, 0, 300);
    for (int i = 0; i < nParts; ++i) {
      const POINT c = DiagonalPart(i, kLinePartStep);
      CNetBoard::Pad(pTop, c.x, c.y, 3000);
      CNetBoard::Pad(pTop, c.x + kPadOffset, c.y, 3000);
    }
    for (int k = 0; k < nLines; ++k) {
      POINT a;
      POINT b;
      SpreadLine(nSet, nParts, kLinePartStep, k, &a, &b);
      CNetBoard::Track(pTop, a, b, 500);
    }
  }
  nettest::CNetTestHost host;
  CNetBoard board;
  IPhysicLayer* pTop = nullptr;
};

void BM_NetLines(benchmark::State& state) {
  LineBoard board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  RunCommand(state, board.host, kLinePrecision, 1);
}

void BM_LayerLines(benchmark::State& state) {
  LineBoard board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  RunLayer(state, board.pTop, kLinePrecision);
}

BENCHMARK(BM_NetLines)->Apply(LineSpreadArgs);
BENCHMARK(BM_LayerLines)->Apply(LineSpreadArgs);

BENCHMARK(BM_NetSpread)
    ->ArgsProduct({{0, 1}, {1, 10, 100, 1000}, {1, 0}})
    ->ArgNames({"layout", "spread", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_LayerSpread)->Apply(SpreadArgs);

}  // namespace

BENCHMARK_MAIN();
