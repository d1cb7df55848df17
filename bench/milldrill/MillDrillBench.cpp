// The mill and drill layer tools on synthetic layers at a fixed density (the board grows with the
// count), with peak memory:
//   BM_DrlCollisionCheck  the drill spacing check of one layer of n holes;
//   BM_PolyLineToMill     n lines drawn as closed squares, half of them inside larger ones, and
//                         n / 10 pads, traced into a mill layer with contained outlines as voids;
//   BM_DeleteSmallMillVoid  one mill polygon with n / 5 voids, half of them small;
//   BM_BoxPairs           the baseline: one pass over the pairs whose boxes meet in a uniform
//                         grid index, for the same holes.
#include <benchmark/benchmark.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/BoardUnits.h>
#include <strakel/Function_DeleteSmallMillVoid.h>
#include <strakel/Function_DrlCollisionCheck.h>
#include <strakel/Function_PolyLineToMillPoly.h>

#include <memory>
#include <random>
#include <vector>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "ProcessMemory.h"
#include "QuietPrompts.h"
#include "boardcheck/BoxPairGrid.h"

namespace {

using vxbench::PeakMiB;
using vxbench::ResetPeak;

constexpr LONG kHolePitch = 3000;  // one hole per 30 x 30 mil on average
// Each cell is 40000 wide and holds a 30000 square, which leaves a 10000 gap. DrawLayer puts its
// pads in that gap, centred at 35000.
constexpr LONG kSquarePitch = 40000;

struct Holes {
  std::vector<POINT> centres;
  std::vector<long> radii;
};

// The fixed seed gives BM_DrlCollisionCheck and BM_BoxPairs the same holes for the same n, so
// their times can be compared. The side grows with the square root of n: 25000 holes give about
// 158.1 * 3000, or 474341 units. Nothing keeps the holes apart, so some may overlap. With n of
// zero the side is zero too, but the loop that takes the modulo then never runs.
Holes RandomHoles(int n) {
  std::mt19937 random(229);
  const auto nSide = static_cast<LONG>(std::sqrt(static_cast<double>(n)) * kHolePitch);
  Holes holes;
  for (int i = 0; i < n; ++i) {
    // The braces fix the order of the two draws, x before y, so the sequence does not depend on
    // the compiler.
    holes.centres.push_back({static_cast<LONG>(random() % nSide), static_cast<LONG>(random() % nSide)});
    holes.radii.push_back(500);
  }
  return holes;
}

void BM_DrlCollisionCheck(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  nettest::CNetTestHost host;
  nettest::CNetBoard board(host.m_pData);
  IDrlLayer* pDrill = board.AddDrill(0, 0, 1000);
  const Holes holes = RandomHoles(n);
  for (const POINT& c : holes.centres) nettest::CNetBoard::Hole(pDrill, c.x, c.y);
  CArray<int, int> aLayers;
  aLayers.Add(0);
  CFunction_DrlCollisionCheck command;
  // Resetting here, after the board is built, keeps the peak of the setup out of the reported
  // figure.
  ResetPeak();
  for (auto _ : state) command.DoCheck(&host, aLayers);
  state.counters["peak_MiB"] = PeakMiB();
  state.counters["lines"] = static_cast<double>(host.output.lines.size());
}

void BM_BoxPairs(benchmark::State& state) {
  const Holes holes = RandomHoles(static_cast<int>(state.range(0)));
  // Only the number of radii is used; every box gets the same half size of 697. If the grid takes
  // it as a half width, two boxes meet when their centres are within 1394 on both axes.
  std::vector<LONGLONG> aHalf(holes.radii.size(), 500 + 197);
  ResetPeak();
  size_t nPairs = 0;
  for (auto _ : state) {
    // The index is built inside the timed loop, so the baseline pays for building it as well as
    // for the pass over the pairs.
    const CBoxPairGrid grid(holes.centres, aHalf);
    // Starting from zero in each iteration makes the counter the pairs of one pass, not a sum over
    // the run.
    nPairs = 0;
    grid.ForPairs([&nPairs](size_t, size_t) { ++nPairs; });
    benchmark::DoNotOptimize(nPairs);
  }
  state.counters["peak_MiB"] = PeakMiB();
  state.counters["pairs"] = static_cast<double>(nPairs);
}

// Squares of four lines on a grid, every second one inside the square before it, and pads.
void DrawLayer(nettest::CNetBoard& board, IPhysicLayer* pLayer, int nLines) {
  // Lines beyond a multiple of four are dropped. 25000 lines give 6250 squares in 3125 cells, two
  // to a cell.
  const int nSquares = nLines / 4;
  // The added one rounds the root up and keeps the column count above zero for the divisions
  // below: 3125 cells give 55 + 1 = 56 columns.
  const auto nColumns = static_cast<int>(std::sqrt(static_cast<double>(nSquares / 2))) + 1;
  for (int i = 0; i < nSquares; ++i) {
    const int nCell = i / 2;
    const LONG x = (nCell % nColumns) * kSquarePitch;
    const LONG y = (nCell / nColumns) * kSquarePitch;
    // Odd squares share the cell of the even one before them. The outer square runs from 0 to
    // 30000 and the inner one from 8000 to 22000, so their lines never touch.
    const LONG inset = i % 2 == 0 ? 0 : 8000;
    const POINT c[] = {{x + inset, y + inset},
                       {x + 30000 - inset, y + inset},
                       {x + 30000 - inset, y + 30000 - inset},
                       {x + inset, y + 30000 - inset}};
    for (int k = 0; k < 4; ++k) nettest::CNetBoard::Track(pLayer, c[k], c[(k + 1) % 4], 100);
  }
  const int nPads = nLines / 10;
  for (int i = 0; i < nPads; ++i) {
    // There are n / 10 pads for n / 8 cells, so no cell gets a second pad.
    const int nCell = i % std::max(1, nSquares / 2);
    nettest::CNetBoard::Pad(pLayer, (nCell % nColumns) * kSquarePitch + 35000,
                            (nCell / nColumns) * kSquarePitch + 35000, 2000);
  }
  (void)board;
}

void BM_PolyLineToMill(benchmark::State& state) {
  const int nLines = static_cast<int>(state.range(0));
  double fPeak = 0;
  size_t nPolys = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration needs a new host, because the conversion adds polygons to the mill layer and
    // a second run would start from a filled one.
    auto pHost = std::make_unique<nettest::CNetTestHost>();
    nettest::CNetBoard board(pHost->m_pData);
    IPhysicLayer* pLayer = board.AddGraphic(LAYER_TYPE_DOCUMENT, "Outline");
    DrawLayer(board, pLayer, nLines);
    auto* pMill = static_cast<IMillLayer*>(pHost->m_pData->GetLayerList()->CreateLayer(LAYER_KIND_MILL));
    CArray<int, int> aLayers;
    CArray<long, long> aZ;
    aLayers.Add(0);
    aZ.Add(1000);
    CFunction_PolyLineToMillPoly command;
    command.m_bContainedToVoid = 1;
    ResetPeak();
    state.ResumeTiming();
    command.DoConvert(pHost.get(), aLayers, aZ, 1, pMill);
    // Timing stops before the peak and the count are read and the host is freed, so the teardown
    // of the board is not measured. Both figures come from the last iteration.
    state.PauseTiming();
    fPeak = PeakMiB();
    nPolys = static_cast<size_t>(pMill->GetFeatureCount());
    pHost.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = fPeak;
  state.counters["polygons"] = static_cast<double>(nPolys);
}

void BM_DeleteSmallMillVoid(benchmark::State& state) {
  const int nVoids = static_cast<int>(state.range(0)) / 5;
  // The column count is rounded up so that the voids fit a square grid: 5000 voids give 70 + 1 =
  // 71 columns.
  const auto nColumns = static_cast<LONG>(std::sqrt(static_cast<double>(nVoids))) + 1;
  const LONG nMm = static_cast<LONG>(UNITS_PER_MM);
  vxbench::CQuietPrompts quiet;
  // The quiet service is a local object, so the previous one must be put back before this function
  // returns.
  vx::IPromptService* pBefore = vx::SetPromptService(&quiet);
  double fPeak = 0;
  int nDeleted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pHost = std::make_unique<nettest::CNetTestHost>();
    auto* pMill = static_cast<IMillLayer*>(pHost->m_pData->GetLayerList()->CreateLayer(LAYER_KIND_MILL));
    IMillPoly* pPoly = pMill->AddMillPoly();
    // The side leaves a margin round the grid. With 71 columns it is 72 * 6 = 432 mm, while the
    // last void starts at 426 mm and ends at 430 mm.
    const LONG nSide = (nColumns + 1) * 6 * nMm;
    const POINT outline[] = {{0, 0}, {nSide, 0}, {nSide, nSide}, {0, nSide}};
    pPoly->SetOutline(outline, 4, 1, 0);
    for (int i = 0; i < nVoids; ++i) {
      const LONG x = (i % nColumns + 1) * 6 * nMm;
      const LONG y = (i / nColumns + 1) * 6 * nMm;
      // Even voids have sides of about 1 mm and odd ones 4 mm, rounded down to an even number of
      // units. Their areas, about 1 and 16 square mm, lie on either side of the 9.0 passed to the
      // command.
      const LONG h = (i % 2 == 0 ? 1 : 4) * nMm / 2 * 2;
      const POINT v[] = {{x, y}, {x + h, y}, {x + h, y + h}, {x, y + h}};
      pPoly->AddVoid(v, 4);
    }
    CFunction_DeleteSmallMillVoid command;
    ResetPeak();
    state.ResumeTiming();
    nDeleted = command.DeleteSmallMillVoid(pMill, 9.0, pHost.get());
    state.PauseTiming();
    fPeak = PeakMiB();
    pHost.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = fPeak;
  vx::SetPromptService(pBefore);
  state.counters["deleted"] = nDeleted;
}

}  // namespace

BENCHMARK(BM_DrlCollisionCheck)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxPairs)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolyLineToMill)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The argument is not the void count here: 25000 stands for 5000 voids.
BENCHMARK(BM_DeleteSmallMillVoid)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
