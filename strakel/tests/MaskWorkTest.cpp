// The work of the mask records grows with the board and the pads it reads, whatever the shape of
// the soldermask: each family of boards is built at a size and at twice that size, and every
// counter of the work may grow at most 2.5 times; where only the pads grow over a fixed surface,
// what the surface costs stays flat; and content away from every pad moves no counter by more than
// a constant.
#include <strakel/HoleMaskInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "MaskBoards.h"

namespace {

using maskboards::Family;

// A counter of the work, and whether it follows the pads where nothing else grows.
struct Counter {
  const char* name;
  long long (*get)(const CMaskInfo&);
  bool bFollowsPads;
};

std::pair<long long, long long> PaintWork(const CMaskInfo& info) {
  long long nPoints = 0;
  long long nEdges = 0;
  info.GetPaintWork(&nPoints, &nEdges);
  return {nPoints, nEdges};
}

const Counter kCounters[] = {
    {"blocks painted", [](const CMaskInfo& m) -> long long { return m.GetPaintedBlockCount(); }, false},
    {"features painted", [](const CMaskInfo& m) { return m.GetPaintedFeatureCount(); }, false},
    {"filings", [](const CMaskInfo& m) { return m.GetFilingCount(); }, false},
    {"look-ups", [](const CMaskInfo& m) { return m.GetBlockLookupCount(); }, true},
    {"pixels", [](const CMaskInfo& m) { return m.GetClipPixelCount(); }, true},
    {"points converted", [](const CMaskInfo& m) { return PaintWork(m).first; }, true},
    {"edges stepped", [](const CMaskInfo& m) { return PaintWork(m).second; }, true},
    {"voids tested", [](const CMaskInfo& m) { return m.GetVoidTestCount(); }, true},
};
constexpr size_t kFeaturesPainted = 1;
constexpr size_t kVoidsTested = 7;

// Counts at or below this are taken as this: the growth of a handful is no growth.
constexpr long long kFloor = 64;

// The wide grid's lines narrower than the grid, so that none covers it all.
constexpr LONG kGridLineWidth = 6 * maskboards::kInch;

std::vector<long long> WorkOf(const maskboards::Board& board) {
  CMaskInfo info;
  EXPECT_TRUE(info.Create(board.copper.Get(), board.mask.Get(), GetICreateGraphicObj(), nullptr));
  std::vector<long long> work;
  for (const Counter& c : kCounters) work.push_back(std::max(c.get(info), kFloor));
  return work;
}

std::vector<long long> WorkOf(Family family, int n) {
  maskboards::Board board;
  maskboards::Build(board, family, n, 20000, kGridLineWidth);
  return WorkOf(board);
}

TEST(MaskWorkTest, EachFamilysWorkGrowsAtMostAsItsBoardAndPads) {
  struct Case {
    const char* name;
    Family family;
    int n;
    bool bPadsOnly;  // a fixed surface: what it costs stays flat
  } const cases[] = {
      {"rings", maskboards::RINGS, 80, false},
      {"solid rings", maskboards::SOLID_RINGS, 80, false},
      {"surface", maskboards::SURFACE, 100, true},
      {"wide grid", maskboards::WIDE_GRID, 800, false},
      {"crossing", maskboards::CROSSING, 50, false},
      {"comb", maskboards::COMB, 2, false},
      // A surface costs a block the edges crossing its pads' box: below 400 parts the parts lie
      // far enough apart that the box of a block's pads still widens with them, up to the block.
      {"turned comb", maskboards::TURNED_COMB, 400, false},
      {"wide diagonal", maskboards::WIDE_DIAGONAL, 100, false},
      {"cut-out", maskboards::CUTOUT, 100, false},
      {"far voids", maskboards::FAR_VOIDS, 20, false},
      {"plane", maskboards::PLANE, 100, false},
      {"ring pads", maskboards::RING_PADS, 36, false},
      {"ring tracks", maskboards::RING_TRACKS, 36, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<long long> once = WorkOf(c.family, c.n);
    const std::vector<long long> twice = WorkOf(c.family, 2 * c.n);
    for (size_t i = 0; i < once.size(); ++i) {
      const Counter& counter = kCounters[i];
      const double fLimit = c.bPadsOnly && !counter.bFollowsPads ? 1.25 : 2.5;
      EXPECT_LE(static_cast<double>(twice[i]), fLimit * static_cast<double>(once[i]))
          << counter.name << ": " << once[i] << " at n = " << c.n << ", " << twice[i] << " at twice that";
    }
  }
}

// Rings each in the previous one's cut-out cost a few times what the same rings without their
// cut-outs cost, not the rings times the blocks: a block inside a cut-out is not the ring's. (A
// solid ring hides the rings under it; a ring whose band is narrower than a part hides none.)
TEST(MaskWorkTest, RingsInsideRingsCostAFewTimesWhatSolidRingsCost) {
  const std::vector<long long> rings = WorkOf(maskboards::RINGS, 80);
  const std::vector<long long> solid = WorkOf(maskboards::SOLID_RINGS, 80);
  for (size_t i = 0; i < rings.size(); ++i) {
    // Solid rings have no void: a ring painted looks at its one cut-out.
    const long long nBound = i == kVoidsTested ? rings[kFeaturesPainted] : 3 * solid[i];
    EXPECT_LE(rings[i], nBound) << kCounters[i].name << ": " << rings[i] << " against " << solid[i];
  }
}

// Content away from every pad (cut-outs far from the parts, the clearances of a plane where no pad
// lies, rings beside the parts) moves no counter by more than a constant: what it adds at twice a
// size is what it adds at the size, give or take a handful; and no void of it is looked at.
TEST(MaskWorkTest, ContentAwayFromThePadsCostsAConstant) {
  const struct {
    const char* name;
    Family family;
    int n;
  } cases[] = {
      {"far voids", maskboards::FAR_VOIDS, 20},
      {"plane", maskboards::PLANE, 100},
      {"ring pads", maskboards::RING_PADS, 36},
      {"ring tracks", maskboards::RING_TRACKS, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<long long> added[2];
    for (const int k : {0, 1}) {
      maskboards::Board bare;
      maskboards::BuildAway(bare, c.family, c.n << k, false);
      maskboards::Board away;
      maskboards::BuildAway(away, c.family, c.n << k, true);
      const std::vector<long long> without = WorkOf(bare);
      const std::vector<long long> with = WorkOf(away);
      for (size_t i = 0; i < with.size(); ++i) added[k].push_back(std::max(with[i] - without[i], 0LL));
      EXPECT_EQ(added[k][kVoidsTested], 0) << "at n = " << (c.n << k);
    }
    for (size_t i = 0; i < added[0].size(); ++i)
      EXPECT_LE(added[1][i], added[0][i] + kFloor)
          << kCounters[i].name << ": " << added[0][i] << " added at n = " << c.n << ", " << added[1][i]
          << " at twice that";
  }
}

}  // namespace
