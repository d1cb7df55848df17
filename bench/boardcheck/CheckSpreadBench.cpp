// The soldermask and net spacing checks of one board spread over 1x, 10x and 100x the extent: 16
// groups of 16 pads on Top, 4 mil apart edge to edge, the pads of a group alternating between two
// nets of its own; the top mask opens over every pad, and over the first two pads of each group
// with one opening (one soldermask finding and one spacing pair per group).
//   BM_SoldermaskSpread/<layout>/<spread>
//   BM_NetSpaceSpread/<layout>/<spread>   at 6 mil and 1 mil per pixel
// layout 0: the groups in a row, 1: in a 4 x 4 grid (the spread squared in area); spread 1, 10,
// 100 and 1000, at 1 mil per pixel. At spread 1 the board is one tile, at 100 every group lies on
// tiles of its own (324 of them in the grid, 32 400 at 1000): from there on the time should not
// grow with the spread.
//
//   build/bin/check_spread_bench [--benchmark_filter=BM_NetSpaceSpread/1/]
#include <benchmark/benchmark.h>
#include <boardkeep/ILayerList.h>
#include <strakel/Function_CheckNetSpace.h>
#include <strakel/Function_CheckSoldermask.h>

#include <string>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "SpreadGroups.h"

namespace {

using nettest::CNetBoard;
using namespace vxbench;

struct Board {
  Board(bool bGrid, LONG nSpread) : board(host.m_pData) {
    pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    pMask = board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
    for (int g = 0; g < kSpreadGroups; ++g) {
      const POINT origin = SpreadGroupOrigin(g, bGrid, nSpread);
      for (int k = 0; k < kPadsPerGroup; ++k) {
        const LONG x = origin.x + k * kGroupPitch;
        CNetBoard::Pad(pTop, x, origin.y, 600)->SetNet(2 * g + k % 2);
        CNetBoard::Pad(pMask, x, origin.y, k < 2 ? 800 : 700);
      }
      CNetBoard::Pad(pMask, origin.x + kGroupPitch / 2, origin.y, 1800);
    }
    host.m_pData->SetNetCount(2 * kSpreadGroups);
  }
  nettest::CNetTestHost host;
  CNetBoard board;
  IPhysicLayer* pTop = nullptr;
  IPhysicLayer* pMask = nullptr;
};

int FindingLines(const nettest::COutputLog& output) {
  int n = 0;
  for (const std::string& line : output.lines) n += line.rfind("    [", 0) == 0 ? 1 : 0;
  return n;
}

class CSpreadSoldermask : public CFunction_CheckSoldermask {
public:
  BOOL Run(Board& board) { return DoCheck(&board.host, board.pMask, board.pTop); }
};

class CSpreadNetSpace : public CFunction_CheckNetSpace {
public:
  void Run(IFunctionModuleInfo* pInfo) {
    m_nStandardDist = 600;
    m_nPrecision = 100;
    m_pInfo.store(pInfo);
    m_pOutputWnd = pInfo->GetOutputWnd();
    DoCheck(pInfo);
    m_nTiles = m_nRowCount * m_nColCount;
    ResetContent();
  }
  int m_nTiles = 0;
};

void BM_SoldermaskSpread(benchmark::State& state) {
  Board board(state.range(0) != 0, static_cast<LONG>(state.range(1)));
  for (auto _ : state) {
    board.host.output.lines.clear();
    CSpreadSoldermask command;
    if (!command.Run(board)) {
      state.SkipWithError("the check did not run");
      return;
    }
  }
  state.counters["findings"] = FindingLines(board.host.output);
}

void BM_NetSpaceSpread(benchmark::State& state) {
  Board board(state.range(0) != 0, static_cast<LONG>(state.range(1)));
  int nTiles = 0;
  for (auto _ : state) {
    board.host.output.lines.clear();
    CSpreadNetSpace command;
    command.Run(&board.host);
    nTiles = command.m_nTiles;
  }
  state.counters["tiles"] = nTiles;
  state.counters["findings"] = FindingLines(board.host.output);
}

BENCHMARK(BM_SoldermaskSpread)->Apply(SpreadArgs);
BENCHMARK(BM_NetSpaceSpread)->Apply(SpreadArgs);

}  // namespace

BENCHMARK_MAIN();
