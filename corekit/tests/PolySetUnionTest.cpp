// IMath::MergePolys: many polygons at once, against uniting them two at a time.
#include <corekit/IMath.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Poly = std::vector<POINT>;

Poly Rect(LONG l, LONG b, LONG r, LONG t) {
  return {{l, b}, {r, b}, {r, t}, {l, t}};
}

Poly Reversed(Poly p) {
  std::reverse(p.begin(), p.end());
  return p;
}

int Many(const std::vector<Poly>& polys, Poly& out) {
  std::vector<POINT> points;
  std::vector<int> counts;
  for (const Poly& p : polys) {
    points.insert(points.end(), p.begin(), p.end());
    counts.push_back(static_cast<int>(p.size()));
  }
  CArray<POINT, POINT> result;
  for (const POINT& p : out) result.Add(p);
  const int ok = IMath::MergePolys(points.data(), counts.data(), static_cast<int>(polys.size()), result);
  out.assign(result.GetData(), result.GetData() + result.GetSize());
  return ok;
}

// The polygons united one by one in their order, as a whole row is built from pairs.
bool Fold(const std::vector<Poly>& polys, Poly& out) {
  Poly acc = polys[0];
  for (std::size_t k = 1; k < polys.size(); ++k) {
    CArray<POINT, POINT> result;
    if (!IMath::MergePoly(acc.data(), static_cast<int>(acc.size()), polys[k].data(), static_cast<int>(polys[k].size()),
                          result))
      return false;
    acc.assign(result.GetData(), result.GetData() + result.GetSize());
  }
  out = acc;
  return true;
}

bool SamePoints(const Poly& a, const Poly& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
}

TEST(PolySetUnion, WorkedCases) {
  const struct {
    std::vector<Poly> polys;
    Poly want;
  } cases[] = {
      // Squares side by side: the shared edges are not walked, their ends are collinear.
      {{Rect(0, 0, 100, 100), Rect(100, 0, 200, 100), Rect(200, 0, 300, 100)}, Rect(0, 0, 300, 100)},
      {{Rect(0, 0, 100, 100), Rect(50, 50, 150, 150), Rect(100, 100, 200, 200)},
       {{0, 0},
        {100, 0},
        {100, 50},
        {150, 50},
        {150, 100},
        {200, 100},
        {200, 200},
        {100, 200},
        {100, 150},
        {50, 150},
        {50, 100},
        {0, 100}}},
      // The ring runs as the first polygon, given clockwise, from its first point.
      {{Reversed(Rect(0, 0, 100, 100)), Rect(100, 0, 200, 100), Rect(200, 0, 300, 100)},
       {{0, 100}, {300, 100}, {300, 0}, {0, 0}}},
      // A polygon over the seam of two others, and one inside the union.
      {{Rect(0, 0, 100, 100), Rect(100, 0, 200, 100), Rect(50, 25, 150, 75), Rect(10, 10, 20, 20)},
       Rect(0, 0, 200, 100)},
      // One polygon is its own outline, cleaned; two are united as MergePoly unites them.
      {{{{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}}, Rect(0, 0, 100, 100)},
      {{Rect(0, 0, 100, 100), Rect(50, 50, 150, 150)},
       {{0, 0}, {100, 0}, {100, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 100}, {0, 100}}},
  };
  for (const auto& c : cases) {
    Poly out;
    EXPECT_EQ(Many(c.polys, out), 1) << c.polys.size();
    EXPECT_TRUE(SamePoints(out, c.want)) << c.polys.size();
  }
}

TEST(PolySetUnion, FailuresLeaveTheOutputAlone) {
  const std::vector<Poly> failing[] = {
      // Separate pieces, a hole, outlines meeting at a corner only.
      {Rect(0, 0, 100, 100), Rect(50, 0, 150, 100), Rect(300, 0, 400, 100)},
      {Rect(0, 0, 300, 100), Rect(0, 200, 300, 300), Rect(0, 0, 100, 300), Rect(200, 0, 300, 300)},
      {Rect(0, 0, 100, 100), Rect(100, 100, 200, 200), Rect(50, 50, 80, 80)},
      // Fewer than three points left after cleaning.
      {Rect(0, 0, 100, 100), {{0, 0}, {10, 0}, {20, 0}}, Rect(50, 50, 150, 150)},
  };
  for (const auto& polys : failing) {
    Poly out{{1, 2}};
    EXPECT_EQ(Many(polys, out), 0) << polys.size();
    EXPECT_TRUE(SamePoints(out, {{1, 2}}));
  }
  CArray<POINT, POINT> none;
  const int counts[] = {4, 4, 4};
  EXPECT_EQ(IMath::MergePolys(nullptr, counts, 3, none), 0);
  const Poly square = Rect(0, 0, 10, 10);
  EXPECT_EQ(IMath::MergePolys(square.data(), nullptr, 1, none), 0);
  EXPECT_EQ(IMath::MergePolys(square.data(), counts, 0, none), 0);
  EXPECT_EQ(none.GetSize(), 0);
}

// Rectangles on a coarse lattice touch, share edges and nest all the time. Where uniting them
// one by one succeeds, the union of all of them at once is the same ring, from the same start in
// the same direction; where it fails (a piece that touches nothing before it, or a hole that a
// later one fills), the ring's area is that of the covered lattice cells.
TEST(PolySetUnion, RandomRectanglesAgreeWithUnitingOneByOne) {
  std::mt19937 gen(31);
  int nCompared = 0, nCounted = 0;
  for (int t = 0; t < 1500; ++t) {
    std::vector<Poly> polys(3 + gen() % 6);
    bool cover[16][16] = {};
    for (Poly& p : polys) {
      const LONG x0 = static_cast<LONG>(gen() % 10), y0 = static_cast<LONG>(gen() % 10);
      const LONG w = static_cast<LONG>(1 + gen() % 6), h = static_cast<LONG>(1 + gen() % 6);
      for (LONG x = x0; x < x0 + w; ++x)
        for (LONG y = y0; y < y0 + h; ++y) cover[x][y] = true;
      p = Rect(x0 * 10, y0 * 10, (x0 + w) * 10, (y0 + h) * 10);
      if (gen() % 4 == 0) p = Reversed(p);
      std::rotate(p.begin(), p.begin() + gen() % 4, p.end());
    }
    Poly byPairs, atOnce;
    const bool bPairs = Fold(polys, byPairs);
    const bool bOnce = Many(polys, atOnce) != 0;
    if (bPairs) {
      ++nCompared;
      ASSERT_TRUE(bOnce) << t;
      EXPECT_TRUE(SamePoints(byPairs, atOnce)) << t;
    }
    if (!bOnce) continue;
    ++nCounted;
    long long nArea2 = 0;
    for (std::size_t i = 0; i < atOnce.size(); ++i) {
      const POINT& a = atOnce[i];
      const POINT& b = atOnce[(i + 1) % atOnce.size()];
      nArea2 += static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
    }
    long long nCells = 0;
    for (const auto& column : cover) nCells += std::count(std::begin(column), std::end(column), true);
    EXPECT_EQ(std::llabs(nArea2), nCells * 200) << t;
  }
  EXPECT_GT(nCompared, 100);
  EXPECT_GT(nCounted, nCompared);
}

// A row of overlapping shapes, every other one lifted: the same points, start and direction
// as the row built shape by shape.
TEST(PolySetUnion, RowsMatchTheRowBuiltShapeByShape) {
  for (const bool bGon : {false, true}) {
    std::vector<Poly> row;
    for (int i = 0; i < 60; ++i) {
      const LONG lift = (i % 2) * 30;
      if (!bGon) {
        row.push_back(Rect(i * 60, lift, i * 60 + 100, lift + 100));
        continue;
      }
      Poly gon;
      for (int k = 0; k < 64; ++k) {
        const double a = k * IMath::PI2 / 64;
        gon.push_back(POINT{IMath::Long(i * 120 + 100 * std::cos(a)), IMath::Long(lift + 100 * std::sin(a))});
      }
      row.push_back(gon);
    }
    Poly byPairs, atOnce;
    ASSERT_TRUE(Fold(row, byPairs));
    ASSERT_EQ(Many(row, atOnce), 1);
    EXPECT_TRUE(SamePoints(byPairs, atOnce)) << bGon;
  }
}

}  // namespace

namespace {

// Self-crossing polygons, repeated points and far coordinates: every call ends, and a success
// is a ring.
TEST(PolySetUnion, RandomPolygonsEndCleanly) {
  std::mt19937 gen(77);
  const LONG far = 2000000000;
  std::uniform_int_distribution<LONG> coord(-500, 500);
  for (int t = 0; t < 400; ++t) {
    std::vector<Poly> polys(2 + gen() % 5);
    for (Poly& p : polys) {
      p.resize(3 + gen() % 8);
      for (POINT& q : p) q = POINT{coord(gen), coord(gen)};
      if (gen() % 5 == 0) p[gen() % p.size()] = POINT{gen() % 2 ? far : -far, coord(gen)};
      if (gen() % 5 == 0) p[1] = p[0];
    }
    Poly out;
    if (Many(polys, out)) {
      EXPECT_GE(out.size(), 3u) << t;
    }
  }
}

}  // namespace
