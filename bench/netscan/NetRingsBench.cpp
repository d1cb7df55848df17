// The net analysis under concentric square copper rings: 20 parts of two pads 1 inch apart on a
// diagonal through the middle of Top, under K rings round the middle reaching 15 inches from it
// (a 30-inch board, 1 mil a pixel), each ring's band a fifth of the rings' spacing.
//   BM_NetRings/<K>/0  each ring a surface with one square cut-out
//   BM_NetRings/<K>/1  each ring as four tracks along its band (about the same pixels)
// K 60, 125, 250 and 500, through the command's raster callback on one thread.
//
//   build/bin/net_rings_bench [--benchmark_filter=BM_NetRings/500/]
#include <benchmark/benchmark.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <joinscan/IJoinscan.h>
#include <strakel/Function_AnalyzeNet.h>

#include <vector>

#include "NetBoard.h"
#include "NetTestHost.h"

namespace {

using nettest::CNetBoard;

constexpr long kPrecision = 100;
constexpr LONG kInch = 100000;
constexpr int kParts = 20;
constexpr LONG kReach = 15 * kInch;

std::vector<POINT> Square(LONG nHalf) {
  return {{-nHalf, -nHalf}, {nHalf, -nHalf}, {nHalf, nHalf}, {-nHalf, nHalf}};
}

struct RingBoard {
  RingBoard(int nRings, bool bTracks) : board(host.m_pData) {
    IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    board.AddDrill(0, 0, 300);
    for (int i = 0; i < kParts; ++i) {
      const LONG c = (i - kParts / 2) * kInch;
      CNetBoard::Pad(pTop, c, c, 3000);
      CNetBoard::Pad(pTop, c + kInch / 10, c, 3000);
    }
    const LONG nPitch = kReach / nRings;
    const LONG nBand = nPitch / 5;
    for (int k = 0; k < nRings; ++k) {
      const LONG nHalf = kReach - k * nPitch;
      if (bTracks) {
        const std::vector<POINT> corners = Square(nHalf - nBand / 2);
        for (size_t i = 0; i < corners.size(); ++i) CNetBoard::Track(pTop, corners[i], corners[(i + 1) % 4], nBand);
        continue;
      }
      ISurface* pRing = pTop->GetLogicLayer(0)->AddSurface();
      const std::vector<POINT> outline = Square(nHalf);
      pRing->SetOutline(outline.data(), 4, 0);
      const std::vector<POINT> cutout = Square(nHalf - nBand);
      pRing->AddVoid(cutout.data(), 4, 0);
    }
  }
  nettest::CNetTestHost host;
  CNetBoard board;
};

class CRingsAnalyzeNet : public CFunction_AnalyzeNet {
public:
  int Tiles() const { return m_nRowCount * m_nColCount; }
  int Nets() const { return m_nNetCount; }
};

void BM_NetRings(benchmark::State& state) {
  RingBoard board(static_cast<int>(state.range(0)), state.range(1) != 0);
  CRingsAnalyzeNet command;
  const CQvRef<IJoinscan> scan(CreateIJoinscan());
  for (auto _ : state) {
    if (!command.Initialize(&board.host, kPrecision) || !scan->AnalyzeOnThreads(&command, &command, 1)) {
      state.SkipWithError("the analysis did not run");
      return;
    }
  }
  state.counters["tiles"] = command.Tiles();
  state.counters["nets"] = command.Nets();
  command.ResetContent();
}

BENCHMARK(BM_NetRings)
    ->ArgsProduct({{60, 125, 250, 500}, {0, 1}})
    ->ArgNames({"rings", "tracks"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
