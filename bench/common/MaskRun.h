// The boards of the mask record benchmarks: a copper layer and a soldermask layer, each with one
// positive logic layer, and the mask records of such a board timed once per iteration.
#pragma once

#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <strakel/HoleMaskInfo.h>

#include <algorithm>

namespace vxbench {

struct MaskLayers {
  MaskLayers() {
    ICreateGraphicObj* pFactory = GetICreateGraphicObj();
    copper.Reset(pFactory->CreatePhysicLayer());
    mask.Reset(pFactory->CreatePhysicLayer());
    pCopper = copper->AddLogicLayer();
    pCopper->SetPolarity(1);
    pOpen = mask->AddLogicLayer();
    pOpen->SetPolarity(1);
  }
  CQvRef<IPhysicLayer> copper;
  CQvRef<IPhysicLayer> mask;
  ILogicLayer* pCopper = nullptr;
  ILogicLayer* pOpen = nullptr;
};

/// The mask records of a board, once per iteration: the pads open, the blocks painted, the pad
/// blocks the features reach (filings) and the look-ups that found them.
inline void RunMask(benchmark::State& state, const MaskLayers& board) {
  int nOpen = 0;
  int nBlocks = 0;
  long long nFilings = 0;
  long long nLookups = 0;
  for (auto _ : state) {
    CMaskInfo info;
    if (!info.Create(board.copper.Get(), board.mask.Get(), GetICreateGraphicObj(), nullptr)) {
      state.SkipWithError("the mask raster could not be set up");
      return;
    }
    nBlocks = info.GetPaintedBlockCount();
    nFilings = info.GetFilingCount();
    nLookups = info.GetBlockLookupCount();
    nOpen = 0;
    for (int i = 0; i < board.pCopper->GetPadCount(); ++i) nOpen += board.pCopper->GetPad(i)->IsMask() ? 1 : 0;
  }
  state.counters["pads_open"] = nOpen;
  state.counters["blocks"] = nBlocks;
  state.counters["filings"] = static_cast<double>(nFilings);
  state.counters["lookups"] = static_cast<double>(nLookups);
  // The time per pad block a feature covers, in seconds: the time of all iterations over the
  // filings of all.
  state.counters["per_filing"] =
      benchmark::Counter(static_cast<double>(std::max(nFilings, 1LL)) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace vxbench
