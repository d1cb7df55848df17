// The work of the mask records grows with the board and the pads it reads, whatever the shape of
// the soldermask: each family of boards is built at a size and at twice that size, and every
// counter of the work may grow at most 2.5 times; where only the pads grow over a fixed surface,
// what the surface costs stays flat. Content away from every pad costs the same at both sizes: a
// block pays nothing for it, or a fixed amount.
#include <strakel/HoleMaskInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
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

struct OutlineWork {
  long long nCells = 0;
  long long nEdges = 0;
  long long nChords = 0;
};

OutlineWork OutlineWorkOf(const CMaskInfo& info) {
  OutlineWork work;
  info.GetOutlineWork(&work.nCells, &work.nEdges, &work.nChords);
  return work;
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
    {"voids tested", [](const CMaskInfo& m) { return m.GetVoidTestCount(); }, true},
    {"index cells", [](const CMaskInfo& m) { return OutlineWorkOf(m).nCells; }, true},
    {"edges handed over", [](const CMaskInfo& m) { return OutlineWorkOf(m).nEdges; }, true},
    {"chords", [](const CMaskInfo& m) { return OutlineWorkOf(m).nChords; }, true},
};

constexpr size_t kFeaturesPainted = 1;
constexpr size_t kVoidsTested = 11;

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
  for (size_t i = 0; i < rings.size(); ++i) {
    // Solid rings have no void: a ring painted looks at its one cut-out.
    const long long nBound = i == kVoidsTested ? rings[kFeaturesPainted] : 3 * solid[i];
    EXPECT_LE(rings[i], nBound) << kCounters[i].name << ": " << rings[i] << " against " << solid[i];
  }
}

// Content away from every pad: a surface over all the pads whose right side zig-zags nZigs times
// through the pads' rows far right of them, and, with bArc, a circle of 100 inches through the
// first pad, 4,000 chords on the raster, painted over it.
void AddFarContent(maskboards::Board& board, int nZigs, bool bArc) {
  using maskboards::kInch;
  RECT rcPads = {0, 0, 0, 0};
  for (int i = 0; i < board.pCopper->GetPadCount(); ++i) {
    POINT p;
    board.pCopper->GetPad(i)->GetCenter(&p);
    rcPads = i == 0 ? RECT{p.x, p.y, p.x, p.y}
                    : RECT{std::min(rcPads.left, p.x), std::min(rcPads.top, p.y), std::max(rcPads.right, p.x),
                           std::max(rcPads.bottom, p.y)};
  }
  const LONG nLeft = rcPads.left - kInch;
  const LONG nTop = rcPads.top - kInch;
  const LONG nBottom = rcPads.bottom + kInch;
  const LONG nFar = rcPads.right + 100 * kInch;
  std::vector<POINT> outline = {{nLeft, nTop}, {nFar, nTop}};
  for (int k = 1; k < nZigs; ++k) {
    const double fAt = static_cast<double>(k) / nZigs;
    outline.push_back(POINT{nFar + (k % 2 == 0 ? 0 : kInch / 2), static_cast<LONG>(nTop + fAt * (nBottom - nTop))});
  }
  outline.push_back(POINT{nFar, nBottom});
  outline.push_back(POINT{nLeft, nBottom});
  board.AddSurface(outline);
  if (!bArc) return;
  POINT first;
  board.pCopper->GetPad(0)->GetCenter(&first);
  constexpr LONG kRadius = 100 * kInch;
  const int nTrack = board.mask->GetDCodeManager()->AddCircle(10 * maskboards::kMil, -1, 0);
  // On a layer of its own, painted after the surface.
  ILogicLayer* pOver = board.mask->AddLogicLayer();
  pOver->SetPolarity(1);
  pOver->AddArc()->Set(POINT{first.x - kRadius, first.y}, kRadius, 0.0f, 360.0f, nTrack);
}

// What lies away from every pad costs the step nothing, or a few looks: each family, at a size and
// at twice it, under a surface over its pads whose far side zig-zags 64 times and then 4,096
// times; and under the same 4,096 zig-zags with a long circle through a pad, whose chords cost the
// few that pass the pad and a few looks at its pieces.
TEST(MaskWorkTest, ContentAwayFromThePadsCostsAFixedAmount) {
  constexpr long long kFixed = 256;
  constexpr size_t kChords = std::size(kCounters) - 1;  // the last counter
  const struct {
    const char* name;
    Family family;
    int n;
  } cases[] = {
      {"rings", maskboards::RINGS, 20},
      {"surface", maskboards::SURFACE, 50},
      {"wide grid", maskboards::WIDE_GRID, 100},
      {"crossing", maskboards::CROSSING, 20},
      {"turned comb", maskboards::TURNED_COMB, 50},
      {"cut-out", maskboards::CUTOUT, 20},
      {"zig-zag row", maskboards::ZIGZAG_ROW, 10},
      {"comb across", maskboards::COMB_ACROSS, 20},
      {"wide arc", maskboards::WIDE_ARC, 50},
  };
  for (const auto& c : cases) {
    for (const int n : {c.n, 2 * c.n}) {
      SCOPED_TRACE(std::string(c.name) + ", n = " + std::to_string(n));
      const auto work = [&](int nZigs, bool bArc) {
        maskboards::Board board;
        maskboards::Build(board, c.family, n, 20000, kGridLineWidth);
        AddFarContent(board, nZigs, bArc);
        return CountersOf(board);
      };
      const std::vector<long long> near = work(64, false);
      const std::vector<long long> far = work(4096, false);
      const std::vector<long long> arc = work(4096, true);
      for (size_t i = 0; i < near.size(); ++i) {
        // The search along the surface's own shape reads its edges once, whatever the pads.
        if (kCounters[i].bWalk) continue;
        EXPECT_LE(std::llabs(far[i] - near[i]), kFixed)
            << kCounters[i].name << ": " << near[i] << " with 64 zig-zags, " << far[i] << " with 4,096";
      }
      // The circle is painted on the first pad's block, little of it.
      EXPECT_GT(arc[kChords], 0);
      EXPECT_LE(std::llabs(arc[kChords] - far[kChords]), kFixed)
          << "chords: " << far[kChords] << " without, " << arc[kChords] << " with the circle";
    }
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
      const std::vector<long long> without = CountersOf(bare);
      const std::vector<long long> with = CountersOf(away);
      for (size_t i = 0; i < with.size(); ++i) added[k].push_back(std::max(with[i] - without[i], 0LL));
      EXPECT_EQ(added[k][kVoidsTested], 0) << "at n = " << (c.n << k);
    }
    for (size_t i = 0; i < added[0].size(); ++i) {
      // The search along a surface's own shape reads each of its edges a bounded number of times,
      // away or not; it is held to that in the test of content wholly round the pads.
      if (kCounters[i].bWalk) continue;
      EXPECT_LE(added[1][i], added[0][i] + kFloor)
          << kCounters[i].name << ": " << added[0][i] << " added at n = " << c.n << ", " << added[1][i]
          << " at twice that";
    }
  }
}

}  // namespace
