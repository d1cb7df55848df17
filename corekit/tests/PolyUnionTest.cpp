// IMath::MergePoly: the worked unions, failures, and the bounded walk.
#include <corekit/IMath.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Poly = std::vector<POINT>;

::testing::AssertionResult SameOutline(const Poly& got, const Poly& want) {
  // The sizes are compared first because the loop below uses the indices of got on want. The
  // comparison is by position, so the same ring started at another corner or walked the other way
  // counts as a difference.
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "size " << got.size() << " != " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i].x != want[i].x || got[i].y != want[i].y)
      return ::testing::AssertionFailure() << "point " << i << ": (" << got[i].x << ", " << got[i].y << ")";
  return ::testing::AssertionSuccess();
}

// The corners run from (l, b) along the b side, then to the t side and back: (0, 0, 100, 100)
// gives (0, 0), (100, 0), (100, 100), (0, 100). The expected unions rely on this starting corner
// and direction.
Poly RectOutline(LONG l, LONG b, LONG r, LONG t) { return {{l, b}, {r, b}, {r, t}, {l, t}}; }

// The result array starts with the points already in out, and its whole content is copied back
// whatever the return value. This lets the tests see both points that were kept and points that a
// failed call added.
int Merge(const Poly& a, const Poly& b, Poly& out) {
  CArray<POINT, POINT> result;
  for (const POINT& p : out) result.Add(p);
  const int ok = IMath::MergePoly(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), result);
  out.assign(result.GetData(), result.GetData() + result.GetSize());
  return ok;
}

TEST(PolyUnion, WorkedCases) {
  // In the first case the outline leaves the first square at (100, 50) and comes back to it at
  // (50, 100), which gives eight corners. In the second the squares share the edge x = 100, and
  // its ends drop out because they lie on straight sides. The last two put one square inside the
  // other, in both argument orders.
  const struct { Poly a, b; int ok; Poly want; } cases[] = {
      {RectOutline(0, 0, 100, 100), RectOutline(50, 50, 150, 150), 1,
       {{0, 0}, {100, 0}, {100, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 100}, {0, 100}}},
      {RectOutline(0, 0, 100, 100), RectOutline(100, 0, 200, 100), 1, {{0, 0}, {200, 0}, {200, 100}, {0, 100}}},
      {RectOutline(0, 0, 300, 300), RectOutline(100, 100, 200, 200), 1, RectOutline(0, 0, 300, 300)},
      {RectOutline(100, 100, 200, 200), RectOutline(0, 0, 300, 300), 1, RectOutline(0, 0, 300, 300)},
  };
  for (const auto& c : cases) {
    Poly out;
    EXPECT_EQ(Merge(c.a, c.b, out), c.ok);
    EXPECT_TRUE(SameOutline(out, c.want));
  }
}

TEST(PolyUnion, FailuresLeaveTheOutputAlone) {
  Poly out;
  EXPECT_EQ(Merge(RectOutline(0, 0, 100, 100), RectOutline(200, 0, 300, 100), out), 0);
  // Two identical outlines also count as a failure, unlike one square strictly inside the other.
  EXPECT_EQ(Merge(RectOutline(0, 0, 100, 100), RectOutline(0, 0, 100, 100), out), 0);
  // A U shape closed by a bar makes a ring with a hole.
  const Poly u{{0, 0}, {300, 0}, {300, 300}, {200, 300}, {200, 100}, {100, 100}, {100, 300}, {0, 300}};
  // The bar covers both arms from y = 250 up and encloses the gap from x = 100 to 200 and y = 100
  // to 250, which a single outline cannot describe.
  EXPECT_EQ(Merge(u, RectOutline(-10, 250, 310, 350), out), 0);
  CArray<POINT, POINT> none;
  EXPECT_EQ(IMath::MergePoly(nullptr, 4, out.data(), 0, none), 0);
  // Three points on one line enclose no area, so the point count alone does not make a valid
  // polygon.
  const Poly line{{0, 0}, {10, 0}, {20, 0}};
  EXPECT_EQ(Merge(line, RectOutline(0, 0, 10, 10), out), 0);
  // The same out went through the failing Merge calls, so a point added by one of them would still
  // be here.
  EXPECT_TRUE(out.empty());
}

TEST(PolyUnion, KeepsWhatTheCallerHeld) {
  Poly out{{1, 2}, {3, 4}, {5, 6}};
  ASSERT_EQ(Merge(RectOutline(0, 0, 100, 100), RectOutline(100, 0, 200, 100), out), 1);
  EXPECT_TRUE(SameOutline(out, {{1, 2}, {3, 4}, {5, 6}, {0, 0}, {200, 0}, {200, 100}, {0, 100}}));
}

TEST(PolyUnion, CrossingStarsEndCleanly) {
  // Two stars whose edges cross many times; whatever the outcome, the walk ends.
  Poly a, b;
  for (int k = 0; k < 10; ++k) {
    // Odd corners lie at radius 400 and even ones at 1000, 36 degrees apart, which makes a star
    // with five tips. The second star is turned by 0.3 radians and moved by 50 in x.
    const double r = k % 2 ? 400 : 1000;
    const double t = k * IMath::PI / 5;
    a.push_back(POINT{IMath::Long(r * std::cos(t)), IMath::Long(r * std::sin(t))});
    b.push_back(POINT{IMath::Long(r * std::cos(t + 0.3)) + 50, IMath::Long(r * std::sin(t + 0.3))});
  }
  Poly out;
  const int ok = Merge(a, b, out);
  if (ok) {
    EXPECT_GE(out.size(), 3u);
  }
}

}  // namespace

namespace {

// Random polygons, self-crossing ones included: every call ends, and a success is a ring.
TEST(PolyUnion, RandomPolygonsEndCleanly) {
  // The fixed seed repeats the generator's sequence on each run, and t in the failure message
  // tells which round to look at.
  std::mt19937 gen(2024);
  std::uniform_int_distribution<LONG> coord(-500, 500);
  std::uniform_int_distribution<int> count(3, 12);
  for (int t = 0; t < 500; ++t) {
    Poly a(static_cast<std::size_t>(count(gen))), b(static_cast<std::size_t>(count(gen)));
    for (POINT& p : a) p = POINT{coord(gen), coord(gen)};
    for (POINT& p : b) p = POINT{coord(gen), coord(gen)};
    Poly out;
    if (Merge(a, b, out)) {
      EXPECT_GE(out.size(), 3u) << t;
    }
  }
}

}  // namespace
