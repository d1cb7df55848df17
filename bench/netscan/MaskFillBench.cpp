// The mask records of soldermask surfaces whose painting is the work: a comb of many teeth, the
// same comb turned, and a board-sized surface with a cut-out.
//   BM_MaskComb/<teeth>              a comb 5,000 inches wide and high of <teeth> teeth (4,000 to
//                                    64,000) over two parts of two 60-mil pads, one at the origin
//                                    on the first tooth's side, one at the top on the last's.
//                                    Every row of a pad crosses two edges a tooth: doubling the
//                                    teeth should at most about double the time.
//   BM_MaskTurnedComb/<parts>        a comb of ten teeth a part turned 45 degrees, <parts> parts
//                                    (200, 400, 800) in a row across its teeth, all in the same
//                                    row of blocks. The time should follow the teeth.
//   BM_MaskCutout/<parts>/<cutout>   one board-sized surface over <parts> parts (100 to 800) 5
//                                    inches apart on a diagonal; cutout 1: with a 20-mil window
//                                    in its middle, away from every pad. The window should cost
//                                    little beside the same surface without it.
//   BM_MaskIslands/<parts>/<after>  one board-sized surface over <parts> parts (100 to 400) on a
//                                    grid half an inch apart, each part's pads in a square
//                                    clearance 300 mil wide that holds a round-ish island of 120
//                                    mil on its first pad: the island listed before the clearance
//                                    (after 0), which then cuts it, or after it (after 1). The time
//                                    should follow the parts.
//   BM_MaskFamily/<family>/<scale>   the families of boards the work test counts (strakel/tests/
//                                    MaskBoards.h), at 1, 2 and 4 times a size: 0 rings inside
//                                    rings (100 parts, 500 rings at 1x), 1 the same rings solid,
//                                    2 a surface of 100,000 points over 100 parts, 3 lines 60
//                                    inches wide over a grid of 400 parts, 4 a star of crossing
//                                    edges over 50 parts. The time should follow the scale (for
//                                    2, stay about flat).
//
//   build/bin/mask_fill_bench [--benchmark_filter=BM_MaskComb/]
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>

#include <cmath>
#include <vector>

#include "MaskBoards.h"
#include "MaskRun.h"

namespace {

constexpr LONG kMil = 100;                  // board units per mil
constexpr LONG kPadSize = 60 * kMil;        // a round pad's diameter
constexpr LONG kPinPitch = 100 * kMil;      // between a part's two pads
constexpr LONG kCombSize = 5000000 * kMil;  // the comb's width and height: 5,000 inches
constexpr LONG kCombOverhang = 1000 * kMil;

// Parts of two round pads side by side.
struct PartBoard : vxbench::MaskLayers {
  PartBoard() : nPad(copper->GetDCodeManager()->AddCircle(kPadSize, -1, 0)) {}
  // A part, its first pad at p.
  void AddPart(const POINT& p) const {
    pCopper->AddPad()->SetCenterAndDCode(p, nPad);
    pCopper->AddPad()->SetCenterAndDCode(POINT{p.x + kPinPitch, p.y}, nPad);
  }
  int nPad = 0;
};

// The comb's outline: up one tooth's side, across its top, down the other, across the gap.
std::vector<POINT> CombOutline(int nTeeth, LONG nWidth, LONG nHeight) {
  std::vector<POINT> points;
  points.reserve(static_cast<size_t>(nTeeth) * 4);
  const double fPitch = static_cast<double>(nWidth) / nTeeth;
  for (int k = 0; k < nTeeth; ++k) {
    const auto x0 = static_cast<LONG>(std::lround(k * fPitch));
    const auto x1 = static_cast<LONG>(std::lround((k + 0.5) * fPitch));
    for (const POINT& p : {POINT{x0, -kCombOverhang}, POINT{x0, nHeight + kCombOverhang},
                           POINT{x1, nHeight + kCombOverhang}, POINT{x1, -kCombOverhang}})
      points.push_back(p);
  }
  return points;
}

struct CombBoard : PartBoard {
  explicit CombBoard(int nTeeth) {
    const std::vector<POINT> outline = CombOutline(nTeeth, kCombSize, kCombSize);
    AddPart(POINT{0, 0});
    // On the last tooth's left side: its pads' blocks are painted whatever the teeth.
    AddPart(POINT{outline[outline.size() - 4].x, kCombSize});
    pOpen->AddSurface()->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
  }
};

constexpr int kTurnedTeethPerPart = 10;
constexpr LONG kTurnedSize = 400000 * kMil;  // the turned comb's width and height: 400 inches

struct TurnedCombBoard : PartBoard {
  explicit TurnedCombBoard(int nParts) {
    // Turned 45 degrees about the comb's middle, which then lies at the origin.
    std::vector<POINT> outline = CombOutline(kTurnedTeethPerPart * nParts, kTurnedSize, kTurnedSize);
    const double c = std::sqrt(0.5);
    for (POINT& p : outline) {
      const double x = p.x - kTurnedSize / 2.0;
      const double y = p.y - kTurnedSize / 2.0;
      p = POINT{static_cast<LONG>(std::lround(c * (x - y))), static_cast<LONG>(std::lround(c * (x + y)))};
    }
    pOpen->AddSurface()->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
    // A row along the middle, across every tooth, within the comb's narrowest part.
    const LONG nStep = kTurnedSize / 2 / nParts;
    for (int i = 0; i < nParts; ++i) AddPart(POINT{-kTurnedSize / 4 + i * nStep, 0});
  }
};

constexpr LONG kPartStep = 5000 * kMil;  // the cut-out board's parts apart, in x and in y

struct CutoutBoard : PartBoard {
  CutoutBoard(int nParts, bool bCutout) {
    for (int i = 0; i < nParts; ++i) AddPart(POINT{i * kPartStep, i * kPartStep});
    const LONG nFar = nParts * kPartStep - 4000 * kMil;
    const LONG nEdge = -1000 * kMil;
    const POINT outline[] = {{nEdge, nEdge}, {nFar, nEdge}, {nFar, nFar}, {nEdge, nFar}};
    ISurface* pSurface = pOpen->AddSurface();
    pSurface->SetOutline(outline, 4, 0);
    if (!bCutout) return;
    // 20 mil square, a little off the middle and away from the diagonal's pads.
    const LONG x = nFar / 2 - 463 * kMil;
    const LONG y = nFar / 2 - 287 * kMil;
    const LONG s = 20 * kMil;
    const POINT window[] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
    pSurface->AddVoid(window, 4, 0);
  }
};

struct IslandBoard : PartBoard {
  IslandBoard(int nParts, bool bIslandAfter) {
    constexpr LONG kStep = 500 * kMil;
    const int nSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nParts))));
    const LONG nFar = nSide * kStep + 1000 * kMil;
    const LONG nEdge = -1000 * kMil;
    const POINT outline[] = {{nEdge, nEdge}, {nFar, nEdge}, {nFar, nFar}, {nEdge, nFar}};
    ISurface* pSurface = pOpen->AddSurface();
    pSurface->SetOutline(outline, 4, 0);
    for (int i = 0; i < nParts; ++i) {
      const POINT p = {(i % nSide) * kStep, (i / nSide) * kStep};
      AddPart(p);
      const std::vector<POINT> clearance = maskboards::Square(p.x + kPinPitch / 2, p.y, 150 * kMil);
      // An octagon round the first pad.
      std::vector<POINT> island;
      for (int k = 0; k < 8; ++k) {
        const double a = (k + 0.5) * PI_DOUBLE / 4;
        island.push_back(POINT{p.x + static_cast<LONG>(std::lround(60 * kMil * std::cos(a))),
                               p.y + static_cast<LONG>(std::lround(60 * kMil * std::sin(a)))});
      }
      if (!bIslandAfter) pSurface->AddVoid(island.data(), 8, 1);
      pSurface->AddVoid(clearance.data(), 4, 0);
      if (bIslandAfter) pSurface->AddVoid(island.data(), 8, 1);
    }
  }
};

void BM_MaskComb(benchmark::State& state) {
  vxbench::RunMask(state, CombBoard(static_cast<int>(state.range(0))));
}

void BM_MaskTurnedComb(benchmark::State& state) {
  vxbench::RunMask(state, TurnedCombBoard(static_cast<int>(state.range(0))));
}

void BM_MaskCutout(benchmark::State& state) {
  vxbench::RunMask(state, CutoutBoard(static_cast<int>(state.range(0)), state.range(1) != 0));
}

void BM_MaskIslands(benchmark::State& state) {
  vxbench::RunMask(state, IslandBoard(static_cast<int>(state.range(0)), state.range(1) != 0));
}

void BM_MaskFamily(benchmark::State& state) {
  static constexpr maskboards::Family kFamilies[] = {maskboards::RINGS, maskboards::SOLID_RINGS, maskboards::SURFACE,
                                                     maskboards::WIDE_GRID, maskboards::CROSSING};
  static constexpr int kSizes[] = {100, 100, 100, 400, 50};
  const auto nFamily = static_cast<size_t>(state.range(0));
  maskboards::Board board;
  maskboards::Build(board, kFamilies[nFamily], kSizes[nFamily] * static_cast<int>(state.range(1)), 100000);
  vxbench::MaskLayers layers;
  layers.copper = board.copper;
  layers.mask = board.mask;
  layers.pCopper = board.pCopper;
  layers.pOpen = board.pMask;
  vxbench::RunMask(state, layers);
}

BENCHMARK(BM_MaskComb)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(64000)
    ->ArgName("teeth")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MaskTurnedComb)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->ArgName("parts")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MaskIslands)
    ->ArgsProduct({{100, 200, 400}, {0, 1}})
    ->ArgNames({"parts", "after"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MaskFamily)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2, 4}})
    ->ArgNames({"family", "scale"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MaskCutout)
    ->ArgsProduct({{100, 200, 400, 800}, {0, 1}})
    ->ArgNames({"parts", "cutout"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
