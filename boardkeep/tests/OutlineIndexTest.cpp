// The outline index against brute force over a table of shapes: the edges it hands a box hold every
// edge with a part in the box's rows between the line and the box's far side; every other edge lies
// there wholly beyond one of them; the winding it gives each row of the box is the sum over every
// edge; the rows of an edge left of a column are those it counts on left of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <cmath>
#include <random>
#include <vector>

#include "draw/OutlineIndex.h"

namespace {

using Wide = __int128;

constexpr LONG kLongMin = std::numeric_limits<LONG>::min();
constexpr LONG kLongMax = std::numeric_limits<LONG>::max();

std::vector<POINT> ZigZagPoints(int nZigs) {
  std::vector<POINT> points;
  for (int k = 0; k <= nZigs; ++k) points.push_back({k * 100, k % 2 == 0 ? -300 : 300});
  points.push_back({nZigs * 100, 3000});
  points.push_back({0, 3000});
  return points;
}

std::vector<POINT> CombPoints(int nTeeth) {
  std::vector<POINT> points;
  for (int k = 0; k < nTeeth; ++k) {
    for (const POINT& p :
         {POINT{k * 16, 1000}, POINT{k * 16, -1000}, POINT{k * 16 + 8, -1000}, POINT{k * 16 + 8, 1000}})
      points.push_back(p);
  }
  points.push_back({nTeeth * 16, 1500});
  points.push_back({0, 1500});
  return points;
}

// Points round a circle taken nStep apart: a star whose long edges cross each other.
std::vector<POINT> StarPoints(int nCount, int nStep, double r) {
  std::vector<POINT> points;
  for (int i = 0; i < nCount; ++i) {
    const double a = 6.283185307179586 * ((static_cast<long long>(i) * nStep) % nCount) / nCount;
    points.push_back(
        {static_cast<LONG>(std::lround(r * std::cos(a))), static_cast<LONG>(std::lround(r * std::sin(a)))});
  }
  return points;
}

std::vector<POINT> RandomPoints(int nCount, LONG nSpan, unsigned nSeed) {
  std::mt19937 random(nSeed);
  std::uniform_int_distribution<LONG> coordinate(-nSpan, nSpan);
  std::vector<POINT> points;
  for (int i = 0; i < nCount; ++i) points.push_back({coordinate(random), coordinate(random)});
  return points;
}

struct INDEX_SHAPE {
  const char* name;
  std::vector<POINT> points;
};

std::vector<INDEX_SHAPE> IndexShapes() {
  std::vector<INDEX_SHAPE> shapes = {
      {"zig-zag", ZigZagPoints(400)},
      {"comb", CombPoints(300)},
      {"star", StarPoints(301, 150, 5000)},
      {"random", RandomPoints(200, 4000, 3)},
      {"square", {{-2000, -2000}, {2000, -2000}, {2000, 2000}, {-2000, 2000}}},
      {"level line there and back", {{-3000, 10}, {3000, 10}, {500, 10}}},
      {"range's ends",
       {{kLongMin + 5, kLongMin + 7},
        {kLongMax - 3, kLongMin + 9},
        {kLongMax - 11, kLongMax - 2},
        {-40, 17},
        {kLongMin + 1, kLongMax}}},
  };
  // A long edge across the zig-zag's rows.
  shapes.push_back({"zig-zag with a long diagonal", ZigZagPoints(400)});
  shapes.back().points.push_back({-50000, -9000});
  return shapes;
}

// Whether edge a-b counts on row y left of column x, exactly.
bool LeftOn(const POINT& a, const POINT& b, long long y, long long x) {
  const POINT& p = a.y < b.y ? a : b;
  const POINT& q = a.y < b.y ? b : a;
  if (a.y == b.y || y < p.y || y >= q.y) return false;
  return static_cast<Wide>(y - p.y) * (static_cast<long long>(q.x) - p.x) <
         static_cast<Wide>(x - p.x) * (static_cast<long long>(q.y) - p.y);
}

// Whether segment a-b meets the rectangle [x0, x1] x [y0, y1], in doubles with a hair of room.
bool SegmentMeets(const POINT& a, const POINT& b, double x0, double x1, double y0, double y1) {
  double t0 = 0;
  double t1 = 1;
  const auto narrow = [&](double p, double d, double lo, double hi) {
    if (d == 0) return p >= lo && p <= hi;
    double ta = (lo - p) / d;
    double tb = (hi - p) / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    return t0 <= t1;
  };
  return narrow(a.x, static_cast<double>(b.x) - a.x, x0, x1) && narrow(a.y, static_cast<double>(b.y) - a.y, y0, y1);
}

// Rows of the box to compare: its ends, the rows where some edge starts or ends, and more at random.
std::vector<long long> RowsToTry(const std::vector<POINT>& points, const RECT& rc, std::mt19937& random) {
  std::vector<long long> rows = {rc.top, rc.bottom};
  for (const POINT& p : points) {
    for (long long y : {p.y - 1LL, 1LL * p.y, p.y + 1LL}) {
      if (y >= rc.top && y <= rc.bottom) rows.push_back(y);
    }
  }
  std::uniform_int_distribution<long long> row(rc.top, rc.bottom);
  for (int k = 0; k < 40; ++k) rows.push_back(row(random));
  return rows;
}

void ExpectBoxLikeBruteForce(const INDEX_SHAPE& shape, const COutlineIndex& index, const RECT& rc, bool bRight,
                             std::mt19937& random) {
  COutlineIndex::BoxEdges near;
  index.EdgesNearBox(rc, bRight, &near);
  const std::vector<POINT>& pts = shape.points;
  const int n = static_cast<int>(pts.size());
  const RECT& bounds = index.Bounds();
  if (bRight) {
    EXPECT_TRUE(near.nLine >= rc.right + 2LL || near.nLine > bounds.right) << near.nLine;
  } else {
    EXPECT_TRUE(near.nLine <= rc.left - 2LL || near.nLine <= bounds.left) << near.nLine;
  }
  const double x0 = static_cast<double>(bRight ? rc.left - 1LL : near.nLine);
  const double x1 = static_cast<double>(bRight ? near.nLine : rc.right + 1LL);
  for (int i = 0; i < n; ++i) {
    const POINT& a = pts[static_cast<size_t>(i)];
    const POINT& b = pts[static_cast<size_t>((i + 1) % n)];
    const bool bHanded = std::binary_search(near.edges.begin(), near.edges.end(), i);
    if (SegmentMeets(a, b, x0 + 0.5, x1 - 0.5, rc.top + 0.5, rc.bottom - 0.5)) {
      EXPECT_TRUE(bHanded) << "edge " << i << " meets the box's rows between the line and its far side";
    }
  }
  EXPECT_TRUE(std::is_sorted(near.edges.begin(), near.edges.end()));
  EXPECT_TRUE(std::adjacent_find(near.edges.begin(), near.edges.end()) == near.edges.end());
  for (long long y : RowsToTry(pts, rc, random)) {
    int nBrute = 0;
    for (int i = 0; i < n; ++i) {
      const POINT& a = pts[static_cast<size_t>(i)];
      const POINT& b = pts[static_cast<size_t>((i + 1) % n)];
      if (LeftOn(a, b, y, near.nLine)) nBrute += b.y > a.y ? 1 : -1;
    }
    int nIndex = near.nWinding;
    for (const auto& [nRow, nBy] : near.changes) nIndex += nRow <= y ? nBy : 0;
    ASSERT_EQ(nIndex, bRight ? -nBrute : nBrute) << "row " << y << ", line " << near.nLine;
  }
}

TEST(OutlineIndexTest, BoxesGetTheEdgesAndWindingOfBruteForce) {
  std::mt19937 random(17);
  for (const INDEX_SHAPE& shape : IndexShapes()) {
    SCOPED_TRACE(shape.name);
    const COutlineIndex index(shape.points.data(), static_cast<int>(shape.points.size()));
    const RECT& b = index.Bounds();
    const double fWidth = static_cast<double>(b.right) - b.left;
    const double fHeight = static_cast<double>(b.bottom) - b.top;
    std::uniform_real_distribution<double> at(-0.2, 1.2);
    std::uniform_real_distribution<double> size(0, 0.3);
    for (int k = 0; k < 60; ++k) {
      const auto held = [](double v) { return static_cast<LONG>(std::clamp(v, -2.1e9, 2.1e9)); };
      const double x = b.left + at(random) * fWidth;
      const double y = b.top + at(random) * fHeight;
      const double s = k % 4 == 0 ? 3 : size(random);
      const RECT rc = {held(x), held(y), held(x + s * fWidth + 2), held(y + s * fHeight + 2)};
      ExpectBoxLikeBruteForce(shape, index, rc, false, random);
      ExpectBoxLikeBruteForce(shape, index, rc, true, random);
    }
  }
}

TEST(OutlineIndexTest, RowsLeftOfAColumnAreThoseCountedLeftOfIt) {
  std::mt19937 random(5);
  for (const INDEX_SHAPE& shape : IndexShapes()) {
    SCOPED_TRACE(shape.name);
    const std::vector<POINT>& pts = shape.points;
    const int n = static_cast<int>(pts.size());
    const COutlineIndex index(pts.data(), n);
    for (int i = 0; i < n; i += std::max(1, n / 40)) {
      const POINT& a = pts[static_cast<size_t>(i)];
      const POINT& b = pts[static_cast<size_t>((i + 1) % n)];
      std::uniform_int_distribution<long long> column(std::min(a.x, b.x) - 2LL, std::max(a.x, b.x) + 2LL);
      for (int k = 0; k < 8; ++k) {
        const long long x = column(random);
        const COutlineIndex::LeftRows rows = index.RowsLeftOf(i, x);
        EXPECT_EQ(rows.nDir, a.y == b.y ? 0 : (b.y > a.y ? 1 : -1));
        const long long y0 = std::min(a.y, b.y);
        const long long y1 = std::max(a.y, b.y);
        std::uniform_int_distribution<long long> row(y0 - 1, y1);
        for (int m = 0; m < 30; ++m) {
          const long long y = m == 0 ? rows.nFrom : m == 1 ? rows.nTo - 1LL : row(random);
          const bool bLeft = y >= rows.nFrom && y < rows.nTo;
          ASSERT_EQ(bLeft, LeftOn(a, b, y, x)) << "edge " << i << ", column " << x << ", row " << y;
        }
      }
    }
  }
}

// A box near a long row of zig-zags is handed the zig-zags near it, whatever the row's length.
TEST(OutlineIndexTest, ABoxIsHandedTheCellsItMeetsNotItsRows) {
  const auto handed = [](int nZigs) {
    const std::vector<POINT> points = ZigZagPoints(nZigs);
    const COutlineIndex index(points.data(), static_cast<int>(points.size()));
    COutlineIndex::BoxEdges near;
    index.EdgesNearBox(RECT{1000, -50, 1200, 50}, false, &near);
    return near.nHanded + near.nCells;
  };
  const long long nShort = handed(4000);
  EXPECT_LT(nShort, 200);
  EXPECT_LE(handed(64000), nShort * 3 / 2 + 20);
}

}  // namespace
