// The mask records (which pads the soldermask opens, and where) of one set of pads and openings
// spread over 1x, 10x and 100x the extent: 64 groups of 16 pads, each pad under an opening of its
// own, a few text and track features of the mask beside them.
//   BM_MaskSpread/<layout>/<spread>  layout 0: the groups in a row (one strip of blocks), 1: in an
//                                    8 x 8 grid (the spread squared in area); spread 1, 10, 100
// At spread 1 the grid fits one block of the mask raster and the row four; the time should not
// grow with the spread.
//   BM_MaskLines/<parts>/<lines>/<set>  parts of two pads, each under an opening, 20 inches apart on
//                                       a diagonal, and the long soldermask lines 5 mil wide of a
//                                       set of SpreadLines.h. Doubling both parts and lines should
//                                       at most about double the time.
//   BM_MaskWideLines/<parts>/<width>/<set>  the same parts and 5 lines a part, <width> mil wide (5,
//                                       1000, 60000, 600000), set 0: along the diagonal through pin
//                                       1 of every part (the wider ones over both pins), so the pad
//                                       blocks covered grow 4x when the parts double; set 1: across
//                                       it through the middle part, each over a fixed number of
//                                       pads. The time per pad block covered (per_filing) should not
//                                       grow with the parts, whatever the width.
//
//   build/bin/mask_spread_bench [--benchmark_filter=BM_MaskSpread/0/]
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <strakel/HoleMaskInfo.h>

#include <algorithm>

#include "MaskRun.h"
#include "SpreadLines.h"

namespace {

constexpr int kGroups = 64;
constexpr int kPadsPerGroup = 16;
constexpr LONG kPitch = 1000;    // between the pads of a group
constexpr LONG kSpacing = 2000;  // between groups at spread 1, beyond a group's width

using vxbench::MaskLayers;
using vxbench::RunMask;

struct Board : MaskLayers {
  Board(bool bGrid, LONG nSpread) {
    const int nPad = copper->GetDCodeManager()->AddCircle(600, -1, 0);
    const int nOpening = mask->GetDCodeManager()->AddRect(800, 800, 0.0f, -1, 0);
    const int nTrack = mask->GetDCodeManager()->AddCircle(100, -1, 0);
    const LONG nStep = (kPadsPerGroup * kPitch + kSpacing) * nSpread;
    for (int g = 0; g < kGroups; ++g) {
      const POINT origin = bGrid ? POINT{(g % 8) * nStep, (g / 8) * nStep} : POINT{g * nStep, 0};
      for (int k = 0; k < kPadsPerGroup; ++k) {
        const POINT c = {origin.x + k * kPitch, origin.y};
        pCopper->AddPad()->SetCenterAndDCode(c, nPad);
        pOpen->AddPad()->SetCenterAndDCode(c, nOpening);
      }
      const POINT label = {origin.x, origin.y + 1500};
      pOpen->AddText()->Set("U1", &label, 500, 50, 0, 0, 0, 0, 0);
      pOpen->AddLine()->Set(POINT{origin.x, origin.y - 1000}, POINT{origin.x + kPadsPerGroup * kPitch, origin.y - 1000},
                            nTrack);
    }
  }
};

constexpr LONG kPartStep = 2000000;  // 20 inches, at 100 units per mil

struct LineBoard : MaskLayers {
  LineBoard(int nParts, int nLines, int nSet) {
    const int nPad = copper->GetDCodeManager()->AddCircle(3000, -1, 0);
    const int nOpening = mask->GetDCodeManager()->AddCircle(3500, -1, 0);
    const int nTrack = mask->GetDCodeManager()->AddCircle(500, -1, 0);
    for (int i = 0; i < nParts; ++i) {
      const POINT part = vxbench::DiagonalPart(i, kPartStep);
      for (const LONG dx : {LONG{0}, vxbench::kPadOffset}) {
        pCopper->AddPad()->SetCenterAndDCode(POINT{part.x + dx, part.y}, nPad);
        pOpen->AddPad()->SetCenterAndDCode(POINT{part.x + dx, part.y}, nOpening);
      }
    }
    for (int k = 0; k < nLines; ++k) {
      POINT a;
      POINT b;
      vxbench::SpreadLine(nSet, nParts, kPartStep, k, &a, &b);
      pOpen->AddLine()->Set(a, b, nTrack);
    }
  }
};

// Parts as LineBoard's and 5 lines a part of one width, along the diagonal through pin 1 of every
// part or across it through the middle part, all within a few mil of each other.
struct WideLineBoard : MaskLayers {
  WideLineBoard(int nParts, LONG nWidth, bool bAcross) {
    const int nPad = copper->GetDCodeManager()->AddCircle(3000, -1, 0);
    const int nTrack = mask->GetDCodeManager()->AddCircle(nWidth, -1, 0);
    for (int i = 0; i < nParts; ++i) {
      const POINT part = vxbench::DiagonalPart(i, kPartStep);
      for (const LONG dx : {LONG{0}, vxbench::kPadOffset})
        pCopper->AddPad()->SetCenterAndDCode(POINT{part.x + dx, part.y}, nPad);
    }
    // Either way the lines reach half a part's step beyond the diagonal's ends.
    const LONG w = (nParts - 1) * kPartStep;
    const LONG h = w / 2 + kPartStep / 2;
    const POINT m = vxbench::DiagonalPart(nParts / 2, kPartStep);
    for (int k = 0; k < 5 * nParts; ++k) {
      const LONG o = (k % 1000 - 500) * 2;
      if (bAcross) {
        pOpen->AddLine()->Set(POINT{m.x - h, m.y + h + o}, POINT{m.x + h, m.y - h + o}, nTrack);
      } else {
        pOpen->AddLine()->Set(POINT{-kPartStep / 2, -kPartStep / 2 + o},
                              POINT{w + kPartStep / 2, w + kPartStep / 2 + o}, nTrack);
      }
    }
  }
};

void BM_MaskSpread(benchmark::State& state) {
  RunMask(state, Board(state.range(0) != 0, static_cast<LONG>(state.range(1))));
}

void BM_MaskLines(benchmark::State& state) {
  RunMask(state, LineBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           static_cast<int>(state.range(2))));
}

BENCHMARK(BM_MaskLines)->Apply(vxbench::LineSpreadArgs);

void BM_MaskWideLines(benchmark::State& state) {
  RunMask(state, WideLineBoard(static_cast<int>(state.range(0)), static_cast<LONG>(state.range(1) * 100),
                               state.range(2) != 0));
}

BENCHMARK(BM_MaskWideLines)
    ->ArgsProduct({{200, 400, 800}, {5, 1000, 60000, 600000}, {0, 1}})
    ->ArgNames({"parts", "width", "set"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK(BM_MaskSpread)
    ->ArgsProduct({{0, 1}, {1, 10, 100}})
    ->ArgNames({"layout", "spread"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
