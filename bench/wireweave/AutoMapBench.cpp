// The wiring order of 50 000 test points (a generated board of 10 000 nets with five pads each,
// every pad a test point with its map point) over region grids of 1x1, 3x3 and 10x10:
//   BM_Pass          one pass over the map points reading their positions
//   BM_SortPath      one path optimisation over all the points (the grid's argument unused)
//   BM_Engine        IMapTool::AutoMap over the grid
//   BM_BuildMapLines the AutoMap command's chain: old lines deleted, tips cleared, new lines
//                    (undone outside the timing after each iteration)
//   BM_UndoRedo      one Undo and one Redo of that chain's record
// Each reports the peak resident memory above the board's ("extra MiB"). The engine should cost
// its per-cell optimisations plus a linear part, and Undo and Redo grow with the record alone.
#include <benchmark/benchmark.h>

#include <corekit/IDrlPath.h>
#include <wireweave/AutoMap.h>
#include <wireweave/IMapTool.h>

#include <memory>
#include <vector>

#include "MapBoard.h"
#include "ProcessMemory.h"
#include "map/MapUndo.h"

namespace {

constexpr int kNets = 10000;
constexpr int kPadsPerNet = 5;
constexpr int kColumns = 250;
constexpr LONG kPitch = 2000;

class CBenchBoard : public wwtest::CMapBoard {
public:
  CBenchBoard() {
    const int nPoints = kNets * kPadsPerNet;
    for (int i = 0; i < nPoints; ++i) {
      // A little scatter so that rows are not exact lines.
      const POINT c = {(i % kColumns) * kPitch + (i * 37) % 600, (i / kColumns) * kPitch + (i * 53) % 600};
      m_points.Add(TestPoint(c, i + 1, i / kPadsPerNet));
      POINT pt = c;
      m_positions.Add(pt);
    }
    ICT_PARA* pPara = m_root->GetIctPara();
    pPara->rcMapRegion = {0, 0, kColumns * kPitch, (nPoints / kColumns) * kPitch};
  }
  CRect Area() { return CRect(m_root->GetIctPara()->rcMapRegion); }

  CArray<IMapPt*, IMapPt*> m_points;
  CArray<POINT, POINT&> m_positions;
};

// Built on first use and released in main, before the platform's statics go.
std::unique_ptr<CBenchBoard> g_pBoard;

CBenchBoard& Board() {
  if (!g_pBoard) g_pBoard = std::make_unique<CBenchBoard>();
  return *g_pBoard;
}

CArray<int, int> Order(CBenchBoard& board, int n) {
  CArray<int, int> order;
  order.SetSize(board.m_positions.GetSize());
  IMapTool::AutoMap(board.m_positions, order, n, n, TRUE, TRUE, TRUE, FALSE, board.Area(), nullptr);
  return order;
}

template <class OPERATION>
void Measure(benchmark::State& state, OPERATION operation) {
  CBenchBoard& board = Board();
  const double fBefore = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
  vxbench::ResetPeak();
  operation(board);
  state.counters["extra MiB"] = vxbench::PeakMiB() - fBefore;
  state.counters["points"] = static_cast<double>(board.m_positions.GetSize());
}

void BM_Pass(benchmark::State& state) {
  Measure(state, [&](CBenchBoard& board) {
    for (auto _ : state) {
      long long nSum = 0;
      IMapManager* pMap = board.Map();
      for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
        POINT pt;
        pMap->GetMapPt(i)->GetPosition(&pt);
        nSum += pt.x + pt.y;
      }
      benchmark::DoNotOptimize(nSum);
    }
  });
}

void BM_SortPath(benchmark::State& state) {
  Measure(state, [&](CBenchBoard& board) {
    std::vector<int> order(static_cast<size_t>(board.m_positions.GetSize()));
    for (auto _ : state) {
      CQvRef<IDrlPath> path(CreateIDrlPath());
      path->SortPath(board.m_positions.GetData(), static_cast<int>(order.size()), order.data(), nullptr, nullptr, TRUE,
                     nullptr, 0, TRUE);
      benchmark::DoNotOptimize(order.data());
    }
  });
}

void BM_Engine(benchmark::State& state) {
  Measure(state, [&](CBenchBoard& board) {
    for (auto _ : state) benchmark::DoNotOptimize(Order(board, static_cast<int>(state.range(0))).GetData());
  });
}

void BM_BuildMapLines(benchmark::State& state) {
  Measure(state, [&](CBenchBoard& board) {
    const CArray<int, int> order = Order(board, static_cast<int>(state.range(0)));
    CFunction_AutoMap command;
    for (auto _ : state) {
      CQvRef<CMapUndo> undo(command.BuildMapLines(&board, board.Map(), MAP_NUMBER_TEST, board.m_points, order, -1, -1));
      state.PauseTiming();
      undo->Undo(&board);
      undo = CQvRef<CMapUndo>();
      state.ResumeTiming();
    }
  });
}

void BM_UndoRedo(benchmark::State& state) {
  Measure(state, [&](CBenchBoard& board) {
    const CArray<int, int> order = Order(board, static_cast<int>(state.range(0)));
    CFunction_AutoMap command;
    CQvRef<CMapUndo> undo(command.BuildMapLines(&board, board.Map(), MAP_NUMBER_TEST, board.m_points, order, -1, -1));
    for (auto _ : state) {
      undo->Undo(&board);
      undo->Redo(&board);
    }
    state.counters["recorded lines"] = undo->GetMapLineCount();
    undo->Undo(&board);
  });
}

BENCHMARK(BM_Pass)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPath)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Engine)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildMapLines)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoRedo)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_pBoard.reset();
  return 0;
}
