// IDrlPath: sorting with its flags and groups, stopping, the methods and the cell grid.
#include <corekit/IDrlPath.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Answers FALSE for the first nChecks questions and TRUE from then on. With 0 the very first
// question stops the work; with 65 the 66th does. The count runs on below zero, so a stop is never
// taken back.
class CStopAfter : public IDrlPathProgress {
public:
  explicit CStopAfter(int nChecks) : m_nChecks(nChecks) {}
  BOOL IsStopped() override { return m_nChecks-- <= 0; }
  void ShowLength(double) override {}
  void SetText(const char*) override {}
  void SetPos(int) override {}
  void StepIt() override {}

private:
  int m_nChecks;
};

// Each test gets its own path object. Release must return 0 at the end, so a reference still held
// after the calls of a test fails that test.
class DrlPathTest : public ::testing::Test {
protected:
  void SetUp() override { m_pPath = CreateIDrlPath(); }
  void TearDown() override { EXPECT_EQ(m_pPath->Release(), 0); }

  std::vector<int> Sort(const std::vector<POINT>& pts, BOOL bKeepLast = FALSE, BOOL bFirst = FALSE,
                        const std::vector<int>& groups = {}) {
    // Filled with -1, which is no valid index, so a slot that SortPath leaves unwritten is caught
    // by IsPermutation. On return, order[k] is the index of the point visited as number k.
    std::vector<int> order(pts.size(), -1);
    float fLength = -1;
    // Groups are a flat list of first and last indexes, so their count is half the vector's size,
    // and no groups are passed as null. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    EXPECT_TRUE(m_pPath->SortPath(pts.data(), static_cast<int>(pts.size()), order.data(), nullptr, &fLength,
                                  bKeepLast, groups.empty() ? nullptr : groups.data(),
                                  static_cast<int>(groups.size() / 2), bFirst));
    EXPECT_GE(fLength, 0);
    return order;
  }

  IDrlPath* m_pPath = nullptr;
};

// After sorting, slot i must hold i. This catches missing, repeated and out-of-range indexes at
// once; an empty order passes.
bool IsPermutation(const std::vector<int>& order) {
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i] != static_cast<int>(i)) return false;
  return true;
}

// The same seed gives the same points again, which the stored hashes below rely on. The braces
// draw x before y, so changing that order, the range or the generator changes every stored order.
std::vector<POINT> RandomPoints(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<LONG> coord(0, 1000000);
  std::vector<POINT> pts(static_cast<std::size_t>(n));
  for (POINT& p : pts) p = POINT{coord(gen), coord(gen)};
  return pts;
}

// Builds the block of ten ints that OptimizePath takes. Slots 0 and 1 are the columns and rows of
// the cell grid. Slots 8 and 9 stay 0 here, and the tests that need them fill them in.
std::vector<int> Params(int nx, int ny) {
  std::vector<int> p(10, 0);
  p[0] = nx;
  p[1] = ny;
  p[2] = 6;
  p[3] = 3;
  const float fMutation = 0.2f, fRadius = 0.2f;
  // Slots 4 and 5 carry the bits of a float inside an int. A plain assignment would convert 0.2 to
  // 0.
  std::memcpy(&p[4], &fMutation, sizeof fMutation);
  std::memcpy(&p[5], &fRadius, sizeof fRadius);
  p[6] = 30;
  return p;
}

TEST_F(DrlPathTest, PathLength) {
  // The distance is 500000 units and the expected length 5, so a length unit is 100000 coordinate
  // units. Fewer than two points, or no points at all, give 0.
  const POINT pts[] = {{0, 0}, {300000, 400000}};
  EXPECT_FLOAT_EQ(m_pPath->GetPathLength(pts, 2), 5.0f);
  EXPECT_EQ(m_pPath->GetPathLength(pts, 1), 0.0f);
  EXPECT_EQ(m_pPath->GetPathLength(nullptr, 5), 0.0f);
}

TEST_F(DrlPathTest, CollinearPointsComeInLineOrder) {
  const LONG xs[] = {7, 2, 9, 0, 5, 3, 8, 1, 6, 4};
  std::vector<POINT> pts;
  for (const LONG x : xs) pts.push_back(POINT{x * 10000, 0});
  const std::vector<int> order = Sort(pts);
  ASSERT_TRUE(IsPermutation(order));
  // Every step must go to a direct neighbour and have the sign of the first step. The path may
  // thus run either way along the line but may not turn round.
  for (std::size_t k = 1; k < order.size(); ++k) {
    const LONG step = pts[static_cast<std::size_t>(order[k])].x - pts[static_cast<std::size_t>(order[k - 1])].x;
    EXPECT_EQ(std::abs(step), 10000);
    EXPECT_EQ(step, pts[static_cast<std::size_t>(order[1])].x - pts[static_cast<std::size_t>(order[0])].x);
  }
}

TEST_F(DrlPathTest, EndsAndGroupsHold) {
  const std::vector<POINT> pts = RandomPoints(60, 7);
  // Keeping the last point pins index 59 to the end, and the other flag pins index 0 to the start.
  // Each is tried alone and then both together.
  const struct { BOOL bKeepLast, bFirst; } flags[] = {{TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
  for (const auto& f : flags) {
    const std::vector<int> order = Sort(pts, f.bKeepLast, f.bFirst);
    ASSERT_TRUE(IsPermutation(order));
    if (f.bKeepLast) {
      EXPECT_EQ(order.back(), 59);
    }
    if (f.bFirst) {
      EXPECT_EQ(order.front(), 0);
    }
  }
  const std::vector<int> order = Sort(pts, FALSE, FALSE, {2, 5});
  ASSERT_TRUE(IsPermutation(order));
  const auto at = std::find(order.begin(), order.end(), 2) - order.begin();
  // A group stays in one piece but may be walked from either end, so both directions count. The
  // bounds are tested first, as point 2 may lie near an end of the order.
  const bool bForward = at + 3 < 60 && order[at + 1] == 3 && order[at + 2] == 4 && order[at + 3] == 5;
  const bool bBackward = at >= 3 && order[at - 1] == 3 && order[at - 2] == 4 && order[at - 3] == 5;
  EXPECT_TRUE(bForward || bBackward);
}

TEST_F(DrlPathTest, LargeSortKeepsEndsAndGroups) {
  // Enough points for the 2-opt pass to search its candidates through a bucket grid.
  const std::vector<POINT> pts = RandomPoints(1500, 21);
  // The second pair runs from high to low, which is allowed as well. Both ends are pinned while
  // the groups have to hold.
  const std::vector<int> order = Sort(pts, TRUE, TRUE, {100, 110, 700, 690});
  ASSERT_TRUE(IsPermutation(order));
  EXPECT_EQ(order.front(), 0);
  EXPECT_EQ(order.back(), 1499);
  const auto at = std::find(order.begin(), order.end(), 100) - order.begin();
  // Point 1499 is required to come last, so point 100 has a successor to look at. That successor
  // tells in which direction the group is walked.
  const int nStep = order[static_cast<std::size_t>(at) + 1] == 101 ? 1 : -1;
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(order[static_cast<std::size_t>(at + nStep * k)], 100 + k);
}

// Folds the order into one number. The multiplication after each xor makes the position count, so
// two swapped points give another hash, and unsigned overflow simply wraps. The stored values
// belong to exactly these two constants.
std::uint64_t OrderHash(const std::vector<int>& order) {
  std::uint64_t h = 1469598103934665603ULL;
  for (const int v : order) {
    h ^= static_cast<std::uint32_t>(v);
    h *= 1099511628211ULL;
  }
  return h;
}

// Points come row by row, so point (x, y) has index y * side + x. The even spacing produces many
// equal distances, so the stored order for this grid also depends on how ties are resolved.
std::vector<POINT> GridPoints(int side) {
  std::vector<POINT> pts;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) pts.push_back(POINT{x * 5000, y * 5000});
  return pts;
}

// The indexed searches make the moves of the plain scans over every pair: these whole orders,
// taken from the plain scans, stay exactly as they were.
TEST_F(DrlPathTest, IndexedSearchesKeepTheScannedOrders) {
  // Covers the forms a group can take: ascending, descending, and 3 to 3, a group of a single
  // point.
  const std::vector<int> groups{10, 20, 500, 480, 1000, 1003, 3, 3};
  const struct {
    std::vector<POINT> pts;
    BOOL bKeepLast, bFirst;
    std::vector<int> groups;
    std::uint64_t nHash;
  } sorts[] = {
      {RandomPoints(3000, 77), FALSE, FALSE, {}, 0xb0bf67f2b5088983ULL},
      {GridPoints(60), FALSE, FALSE, {}, 0xda1e9de205a99fe3ULL},
      {RandomPoints(2000, 5), TRUE, TRUE, groups, 0xecfb30946c047defULL},
  };
  for (const auto& c : sorts) EXPECT_EQ(OrderHash(Sort(c.pts, c.bKeepLast, c.bFirst, c.groups)), c.nHash) << c.pts.size();

  // 2-opt over the whole identity order and over a 4 x 4 grid of cells, and segment moves.
  const struct { int n; unsigned seed; int nMethod, nCells; std::uint64_t nHash; } methods[] = {
      {4000, 0, 1, 4, 0x48dac36b6edcebbfULL},
      {3000, 0, 5, 1, 0x4487986cea9c912fULL},
  };
  for (const auto& m : methods) {
    const std::vector<POINT> pts = RandomPoints(m.n, m.seed);
    // The cell count is used in both directions, so 4 means 16 cells and 1 means the whole set at
    // once.
    std::vector<int> params = Params(m.nCells, m.nCells);
    std::vector<int> order(pts.size());
    m_pPath->OptimizePath(pts.data(), m.n, order.data(), m.nMethod, nullptr, params.data());
    EXPECT_EQ(OrderHash(order), m.nHash) << m.nMethod;
  }
}

TEST_F(DrlPathTest, JoiningTiesGoToTheLowerIndex) {
  // Points 1 and 2 are both 100000 away from point 0. Joining point 1 first puts it at one end and
  // point 2 at the other. The exact order is compared, so the direction is fixed here as well.
  const std::vector<POINT> pts{{0, 0}, {100000, 0}, {-100000, 0}};
  EXPECT_EQ(Sort(pts), (std::vector<int>{1, 0, 2}));
}

TEST_F(DrlPathTest, SortingImprovesOnTheGreedyPath) {
  const std::vector<POINT> pts = RandomPoints(400, 3);
  const std::vector<int> order = Sort(pts);
  ASSERT_TRUE(IsPermutation(order));
  // GetPathLength measures points in the order they are stored, so they are first laid out as
  // visited. The limit is 0.8 * sqrt(400 * 100) = 160 inches.
  std::vector<POINT> path;
  for (const int k : order) path.push_back(pts[static_cast<std::size_t>(k)]);
  // A random tour of 400 points in a 10-inch square is about 2,100 inches; a good open path
  // is below 0.8 * sqrt(n * area).
  EXPECT_LT(m_pPath->GetPathLength(path.data(), 400), 0.8 * std::sqrt(400.0 * 100.0));
}

TEST_F(DrlPathTest, StopsAndSmallInputs) {
  const std::vector<POINT> pts = RandomPoints(20, 1);
  std::vector<int> order(20);
  float fLength = -1;
  CStopAfter stopNow(0);
  // A stop at the first question comes before there is any order, so the call fails and the length
  // keeps its -1.
  EXPECT_FALSE(m_pPath->SortPath(pts.data(), 20, order.data(), &stopNow, &fLength, FALSE, nullptr, 0, FALSE));
  EXPECT_EQ(fLength, -1);
  // A stop during the improvement passes still gives an order.
  CStopAfter stopLate(65);
  // The 65 answers have to last until a first complete order exists. If the sort came to ask more
  // often before that point, this number would have to grow with it.
  EXPECT_TRUE(m_pPath->SortPath(pts.data(), 20, order.data(), &stopLate, &fLength, FALSE, nullptr, 0, FALSE));
  EXPECT_TRUE(IsPermutation(order));

  int one = -1;
  // The single point is both first and last, so the two flags do not conflict and the length is 0.
  EXPECT_TRUE(m_pPath->SortPath(pts.data(), 1, &one, nullptr, &fLength, TRUE, nullptr, 0, TRUE));
  EXPECT_EQ(one, 0);
  EXPECT_EQ(fLength, 0);
  EXPECT_FALSE(m_pPath->SortPath(nullptr, 5, order.data(), nullptr, nullptr, FALSE, nullptr, 0, FALSE));
  EXPECT_FALSE(m_pPath->SortPath(pts.data(), 0, order.data(), nullptr, nullptr, FALSE, nullptr, 0, FALSE));
  // Groups naming points that do not exist are left out.
  const int bad[] = {5, 500, -3, 2};
  // Each pair has one end outside 0 to 19. The call still succeeds without these groups, and it
  // accepts a null length.
  EXPECT_TRUE(m_pPath->SortPath(pts.data(), 20, order.data(), nullptr, nullptr, FALSE, bad, 2, FALSE));
  EXPECT_TRUE(IsPermutation(order));
}

TEST_F(DrlPathTest, PlainMethods) {
  const std::vector<POINT> pts = RandomPoints(40, 11);
  std::vector<int> params = Params(1, 1);
  std::vector<int> order(40);
  const float fIdentity = m_pPath->GetPathLength(pts.data(), 40);
  // Method 0 changes nothing: it writes the identity order and returns the length of the points as
  // given.
  EXPECT_FLOAT_EQ(m_pPath->OptimizePath(pts.data(), 40, order.data(), 0, nullptr, params.data()), fIdentity);
  std::vector<int> identity(40);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(order, identity);

  for (const int nMethod : {1, 2, 3, 4, 5, 6, 7, 9, 10}) {
    const float fLength = m_pPath->OptimizePath(pts.data(), 40, order.data(), nMethod, nullptr, params.data());
    ASSERT_TRUE(IsPermutation(order)) << nMethod;
    // No method may return a path longer than the identity order. The margin only absorbs float
    // rounding.
    EXPECT_LE(fLength, fIdentity + 1e-3f) << nMethod;
    // These four methods keep the first and last point in place. The others may move them, so they
    // are held only to the permutation and the length.
    if (nMethod == 1 || nMethod == 4 || nMethod == 5 || nMethod == 6) {
      EXPECT_EQ(order.front(), 0) << nMethod;
      EXPECT_EQ(order.back(), 39) << nMethod;
    }
  }
  for (const int nImprove : {1, 2, 3, 4, 7, 8}) {
    // Method 9 is run with the same value in both slots. Only the permutation is checked, because
    // the length is not compared for these settings.
    params[8] = nImprove;
    params[9] = nImprove;
    m_pPath->OptimizePath(pts.data(), 40, order.data(), 9, nullptr, params.data());
    EXPECT_TRUE(IsPermutation(order)) << nImprove;
  }
}

TEST_F(DrlPathTest, GridCellsComeInRowOrder) {
  // Left cell: points 0, 2, 4; right cell: points 1, 3, 5.
  const std::vector<POINT> pts{{0, 0}, {900000, 0}, {100000, 50000}, {1000000, 50000}, {50000, 100000}, {950000, 100000}};
  std::vector<int> params = Params(2, 1);
  std::vector<int> order(6);
  m_pPath->OptimizePath(pts.data(), 6, order.data(), 1, nullptr, params.data());
  ASSERT_TRUE(IsPermutation(order));
  EXPECT_EQ(order.front(), 0);
  EXPECT_EQ(order.back(), 5);
  // The left cell holds the even indexes and has to be finished before the right one starts, so
  // the first three places are all even.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(order[static_cast<std::size_t>(k)] % 2, 0) << k;
}

TEST_F(DrlPathTest, GriddedGreedyJoiningWritesAPermutation) {
  const std::vector<POINT> pts = RandomPoints(120, 5);
  // Twelve cells share 120 points, about 10 each, so the joined pieces of many cells have to add
  // up to one complete order.
  std::vector<int> params = Params(4, 3);
  std::vector<int> order(120);
  for (const int nMethod : {7, 9, 10}) {
    params[8] = 7;
    params[9] = 8;
    m_pPath->OptimizePath(pts.data(), 120, order.data(), nMethod, nullptr, params.data());
    EXPECT_TRUE(IsPermutation(order)) << nMethod;
  }
  // A grid without columns is refused, which shows as a length of 0, though 120 scattered points
  // have a real length.
  params[0] = 0;
  EXPECT_EQ(m_pPath->OptimizePath(pts.data(), 120, order.data(), 1, nullptr, params.data()), 0.0f);
}

}  // namespace
