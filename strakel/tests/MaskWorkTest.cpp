// The work of the mask records grows with the board and the pads it reads, whatever the shape of
// the soldermask: each family of boards is built at a size and at twice that size, and every
// counter of the work may grow at most 2.5 times; where only the pads grow over a fixed surface,
// what the surface costs stays flat. Content away from every pad costs the same at both sizes: a
// block pays nothing for it, or a fixed amount.
#include <strakel/HoleMaskInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "MaskBoards.h"

namespace {

using maskboards::Family;

// A counter of the work, and whether it follows the pads where nothing else grows.
// A counter of the search along a feature's shape (bWalk) counts what that feature's own search
// holds: it halves from the feature's box down to the pads' blocks, and twice the board holds two
// more halvings, so it may grow 3 times; content away from every pad adds its own search, at most
// kWalkPerEdge for each of its edges, and nothing for each block.
struct Counter {
  const char* name;
  long long (*get)(const CMaskInfo&);
  bool bFollowsPads;
  bool bWalk = false;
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
    {"windings held", [](const CMaskInfo& m) { return m.GetWindingCount(); }, true, true},
    {"reach edges tested", [](const CMaskInfo& m) { return m.GetReachEdgeTestCount(); }, true, true},
    {"rows walked", [](const CMaskInfo& m) { return m.GetRowCount(); }, true},
    {"pixels cleared", [](const CMaskInfo& m) { return m.GetClearedPixelCount(); }, true},
};

// Counts at or below this are taken as this: the growth of a handful is no growth.
constexpr long long kFloor = 64;

constexpr long long kWalkPerEdge = 64;

// The wide grid's lines narrower than the grid, so that none covers it all.
constexpr LONG kGridLineWidth = 6 * maskboards::kInch;

std::vector<long long> CountersOf(const maskboards::Board& board) {
  CMaskInfo info;
  EXPECT_TRUE(info.Create(board.copper.Get(), board.mask.Get(), GetICreateGraphicObj(), nullptr));
  std::vector<long long> work;
  for (const Counter& c : kCounters) work.push_back(c.get(info));
  return work;
}

std::vector<long long> WorkOf(Family family, int n) {
  maskboards::Board board;
  maskboards::Build(board, family, n, 20000, kGridLineWidth);
  std::vector<long long> work = CountersOf(board);
  for (long long& nCount : work) nCount = std::max(nCount, kFloor);
  return work;
}

// What the content adds to each counter of a family's board at size n: the board is counted with
// the band marked and with the content in it besides.
std::vector<long long> AwayWorkOf(Family family, int n, const maskboards::AwayCase& away) {
  std::vector<long long> counts[2];
  for (int k = 0; k < 2; ++k) {
    maskboards::Board board;
    maskboards::Build(board, family, n, 20000, kGridLineWidth);
    const maskboards::AwayBand band = maskboards::AwayBandOf(board);
    maskboards::MarkBand(board, band);
    if (k == 1) away.add(board, band);
    counts[k] = CountersOf(board);
  }
  std::vector<long long> added;
  for (size_t i = 0; i < counts[0].size(); ++i) added.push_back(counts[1][i] - counts[0][i]);
  return added;
}

TEST(MaskWorkTest, EachFamilysWorkGrowsAtMostAsItsBoardAndPads) {
  for (const maskboards::FamilyCase& c : maskboards::kFamilies) {
    SCOPED_TRACE(c.name);
    const std::vector<long long> once = WorkOf(c.family, c.n);
    const std::vector<long long> twice = WorkOf(c.family, 2 * c.n);
    for (size_t i = 0; i < once.size(); ++i) {
      const Counter& counter = kCounters[i];
      const double fLimit = c.bPadsOnly && !counter.bFollowsPads ? 1.25 : (counter.bWalk ? 3.0 : 2.5);
      EXPECT_LE(static_cast<double>(twice[i]), fLimit * static_cast<double>(once[i]))
          << counter.name << ": " << once[i] << " at n = " << c.n << ", " << twice[i] << " at twice that";
    }
  }
}

// Content away from every pad is never filed to a pad's block: what it adds to any counter of the
// blocks is the same, within kFloor, at a family's size and at twice it, however many more blocks
// and pads the larger board holds; what it adds to the search along the shapes is its own search.
TEST(MaskWorkTest, ContentAwayFromEveryPadCostsTheSameAtEverySize) {
  for (const maskboards::FamilyCase& c : maskboards::kFamilies) {
    for (const maskboards::AwayCase& away : maskboards::kAwayContent) {
      SCOPED_TRACE(std::string(c.name) + ", " + away.name);
      const std::vector<long long> once = AwayWorkOf(c.family, c.n, away);
      const std::vector<long long> twice = AwayWorkOf(c.family, 2 * c.n, away);
      for (size_t i = 0; i < once.size(); ++i) {
        const Counter& counter = kCounters[i];
        if (counter.bWalk) {
          EXPECT_LE(std::max(once[i], twice[i]), kWalkPerEdge * away.nEdges)
              << counter.name << ": " << once[i] << " added at n = " << c.n << ", " << twice[i] << " at twice that";
          continue;
        }
        EXPECT_LE(std::llabs(twice[i] - once[i]), kFloor)
            << counter.name << ": " << once[i] << " added at n = " << c.n << ", " << twice[i] << " at twice that";
      }
    }
  }
}

// Rings each in the previous one's cut-out cost a few times what the same rings without their
// cut-outs cost, not the rings times the blocks: a block inside a cut-out is not the ring's. (A
// solid ring hides the rings under it; a ring whose band is narrower than a part hides none.)
TEST(MaskWorkTest, RingsInsideRingsCostAFewTimesWhatSolidRingsCost) {
  const std::vector<long long> rings = WorkOf(maskboards::RINGS, 80);
  const std::vector<long long> solid = WorkOf(maskboards::SOLID_RINGS, 80);
  for (size_t i = 0; i < rings.size(); ++i)
    EXPECT_LE(rings[i], 3 * solid[i]) << kCounters[i].name << ": " << rings[i] << " against " << solid[i];
}

}  // namespace
