// The import finish's nets of exposed pads on a Top layer of N parts of two open pads without a
// net, 2 inches apart on a diagonal, and 5N long tracks of one net 10 mil apart: across the
// diagonal corner to corner, 5 mil wide (set 0) or 60 inches wide (set 2), or along the bottom
// edge 5 mil wide, past the first part only (set 1). The pairs of a pad and a track tested are
// counted.
//   BM_ExposedPads/<parts>/<tracks>/<set>  doubling both parts and tracks should at most about
//                                          double the time
//
//   build/bin/exposed_pads_bench [--benchmark_filter=BM_ExposedPads/.*/set:0]
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>

#include <vector>

#include "cadimport/ImportFinish.h"

namespace {

constexpr LONG kPartStep = 200000;  // 2 inches, at 100 units per mil
constexpr LONG kPinOffset = 10000;  // the second pad of a part, 100 mil right of the first
constexpr LONG kTrackStep = 1000;   // 10 mil between tracks

struct ExposedBoard {
  ExposedBoard(int nParts, int nTracks, int nSet) : list(GetICreateGraphicObj()->CreateLayerList()) {
    auto* pTop = static_cast<IPhysicLayer*>(list->CreateLayer(LAYER_KIND_GRAPHIC));
    pTop->SetLayerType(LAYER_TYPE_TOP);
    ILogicLayer* pLogic = pTop->AddLogicLayer();
    pLogic->SetPolarity(1);
    const int nPad = pTop->GetDCodeManager()->AddCircle(3000, -1, 0);
    const int nTrack = pTop->GetDCodeManager()->AddCircle(nSet == 2 ? 6000000 : 500, -1, 0);
    for (int i = 0; i < nParts; ++i) {
      for (const LONG dx : {LONG{0}, kPinOffset}) {
        IPad* pPad = pLogic->AddPad();
        pPad->SetCenterAndDCode(POINT{i * kPartStep + dx, i * kPartStep}, nPad);
        pPad->SetNet(-1);
        pPad->SetMask(TRUE);
        pads.push_back(pPad);
      }
    }
    const LONG e = (nParts - 1) * kPartStep;
    for (int k = 0; k < nTracks; ++k) {
      ILine* pLine = pLogic->AddLine();
      if (nSet == 1) {
        pLine->Set(POINT{0, -100000 - k * kTrackStep}, POINT{e, -100000 - k * kTrackStep}, nTrack);
      } else {
        pLine->Set(POINT{0, e + k * kTrackStep}, POINT{e, k * kTrackStep}, nTrack);
      }
      pLine->SetNet(0);
    }
  }

  CQvRef<ILayerList> list;
  std::vector<IPad*> pads;
};

void BM_ExposedPads(benchmark::State& state) {
  ExposedBoard board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     static_cast<int>(state.range(2)));
  int nNets = 0;
  long long nTests = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (IPad* pPad : board.pads) pPad->SetNet(-1);
    state.ResumeTiming();
    nTests = importfinish::NetsOfExposedPads(board.list.Get());
    state.PauseTiming();
    nNets = 0;
    for (IPad* pPad : board.pads) nNets += pPad->GetNet() != -1 ? 1 : 0;
    state.ResumeTiming();
  }
  state.counters["pads_given_a_net"] = nNets;
  state.counters["pairs_tested"] = static_cast<double>(nTests);
}

void ExposedArgs(benchmark::internal::Benchmark* pBench) {
  for (int nSet = 0; nSet < 3; ++nSet) {
    for (int nParts = 200; nParts <= 1600; nParts *= 2) pBench->Args({nParts, nParts * 10, nSet});
  }
  pBench->ArgNames({"parts", "tracks", "set"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ExposedPads)->Apply(ExposedArgs);

}  // namespace

BENCHMARK_MAIN();
