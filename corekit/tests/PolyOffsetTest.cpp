// IMath::InflatePoly: the worked cases, cleaning, bad input, and the mended corner rules.
#include <corekit/IMath.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Poly = std::vector<POINT>;

::testing::AssertionResult Same(const Poly& got, const Poly& want) {
  // Order and starting vertex count: the same ring begun at another vertex is reported as
  // different. The sizes are compared first so that the loop stays within both.
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "size " << got.size() << " != " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i].x != want[i].x || got[i].y != want[i].y)
      return ::testing::AssertionFailure() << "point " << i << ": (" << got[i].x << ", " << got[i].y << ") != ("
                                           << want[i].x << ", " << want[i].y << ")";
  return ::testing::AssertionSuccess();
}

Poly ToPoly(const CArray<POINT, POINT>& a) { return Poly(a.GetData(), a.GetData() + a.GetSize()); }

// The output starts empty here, so a call that leaves it alone and one that finds nothing both
// give an empty Poly; a test that must tell them apart fills its own array.
Poly Inflate(const Poly& in, LONG d) {
  CArray<POINT, POINT> out;
  IMath::InflatePoly(in.data(), static_cast<int>(in.size()), d, out);
  return ToPoly(out);
}

const Poly kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const Poly kL{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}};

TEST(PolyOffset, WorkedCases) {
  // A positive d grows and a negative one shrinks, whichever way the ring runs, and the result
  // keeps that direction. Shrinking the square by 60 leaves nothing, as 100 - 2 * 60 is below
  // zero. A repeated closing point and the collinear (50, 0) are dropped.
  const struct { Poly in; LONG d; Poly want; } cases[] = {
      {kSquare, 10, {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}},
      {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 10, {{-10, -10}, {-10, 110}, {110, 110}, {110, -10}}},
      {kSquare, -10, {{10, 10}, {90, 10}, {90, 90}, {10, 90}}},
      {kSquare, -60, {}},
      {kL, -10, {{10, 10}, {190, 10}, {190, 90}, {90, 90}, {90, 190}, {10, 190}}},
      {kL, 10, {{-10, -10}, {210, -10}, {210, 110}, {110, 110}, {110, 210}, {-10, 210}}},
      {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 10, {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}},
      {{{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}, 10, {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}},
      {kSquare, 0, kSquare},
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(Inflate(c.in, c.d), c.want)) << "d = " << c.d;
}

TEST(PolyOffset, TooFewVerticesLeaveTheOutputAlone) {
  const Poly sentinel{{7, 7}};
  // What counts is the points left after cleaning: three on one line or three equal ones are too
  // few as well.
  for (const Poly& in : {Poly{}, Poly{{0, 0}, {10, 0}}, Poly{{0, 0}, {5, 0}, {10, 0}}, Poly{{1, 1}, {1, 1}, {1, 1}}}) {
    CArray<POINT, POINT> out;
    out.Add(POINT{7, 7});
    IMath::InflatePoly(in.data(), static_cast<int>(in.size()), 10, out);
    EXPECT_TRUE(Same(ToPoly(out), sentinel));
  }
  CArray<POINT, POINT> out;
  out.Add(POINT{7, 7});
  IMath::InflatePoly(nullptr, 4, 10, out);
  EXPECT_TRUE(Same(ToPoly(out), sentinel));
}

TEST(PolyOffset, ShrinkSplitsADumbbellIntoTwoRings) {
  // Two 100-unit squares joined by a 10-unit neck: shrinking by 10 cuts the neck.
  const Poly dumbbell{{0, 0}, {100, 0}, {100, 45}, {200, 45}, {200, 0}, {300, 0}, {300, 100},
                      {200, 100}, {200, 55}, {100, 55}, {100, 100}, {0, 100}};
  const Poly out = Inflate(dumbbell, -10);
  // Rings share one array, parted by a point with both coordinates PEN_UP, so one separator means
  // two rings. The neck is 10 high and would lose 10 from each side.
  int nRings = 1;
  for (const POINT& p : out) {
    if (p.x == IMath::PEN_UP && p.y == IMath::PEN_UP) {
      ++nRings;
      continue;
    }
    EXPECT_EQ(IMath::PtInPolygon(p, dumbbell.data(), static_cast<int>(dumbbell.size())), 1);
  }
  EXPECT_EQ(nRings, 2);
}

TEST(PolyOffset, VertexWithNeighboursInOneDirectionStaysPut) {
  // (100, 0) has both neighbours towards -x: a zero-width spike that used to jump 1,000,000.
  const Poly spike{{0, 0}, {100, 0}, {50, 0}, {50, 50}, {0, 50}};
  // The spike's tip is at x = 100, so the limit of 200 leaves ample room for d and still catches a
  // corner thrown far out.
  for (const LONG d : {0L, 10L, -5L}) {
    const Poly out = Inflate(spike, static_cast<LONG>(d));
    for (const POINT& p : out) {
      if (p.x == IMath::PEN_UP) continue;
      EXPECT_LE(std::abs(p.x), 200) << d;
      EXPECT_LE(std::abs(p.y), 200) << d;
    }
  }
}

TEST(PolyOffset, SharpCornerMitreIsCapped) {
  // A needle with a corner of about 0.6 degrees: its plain mitre would reach 190 times d.
  const Poly needle{{0, 0}, {10000, 50}, {0, 100}};
  const LONG d = 10;
  const Poly out = Inflate(needle, d);
  ASSERT_FALSE(out.empty());
  for (const POINT& p : out) {
    double fNearest = 1e18;
    for (const POINT& v : needle) fNearest = std::min(fNearest, std::hypot(p.x - v.x, p.y - v.y));
    // A corner may move at most ten times d: 10 * 10, plus 1 for rounding to whole coordinates.
    EXPECT_LE(fNearest, 10.0 * d + 1) << p.x << "," << p.y;
  }
}

TEST(PolyOffset, HugeCoordinatesDoNotOverflow) {
  // The sides are 4e9 long, beyond 32 bits, and the product of two, 1.6e19, is beyond a signed
  // 64-bit integer as well.
  const Poly big{{-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000}, {-2000000000, 2000000000}};
  const Poly out = Inflate(big, -1000);
  EXPECT_TRUE(Same(out, {{-1999999000, -1999999000}, {1999999000, -1999999000}, {1999999000, 1999999000}, {-1999999000, 1999999000}}));
}

}  // namespace

namespace {

// Random polygons, self-crossing ones included: every call ends, and a shrunk result stays
// inside the input.
TEST(PolyOffset, RandomPolygonsStayInsideWhenShrunk) {
  // The fixed seed repeats the same polygons from run to run, so the printed t names a failing
  // case.
  std::mt19937 gen(99);
  std::uniform_int_distribution<LONG> coord(-1000, 1000);
  std::uniform_int_distribution<int> count(3, 14);
  std::uniform_int_distribution<LONG> dist(-150, 150);
  for (int t = 0; t < 500; ++t) {
    Poly in(static_cast<std::size_t>(count(gen)));
    for (POINT& p : in) p = POINT{coord(gen), coord(gen)};
    const LONG d = dist(gen);
    const Poly out = Inflate(in, d);
    for (const POINT& p : out) {
      if (p.x == IMath::PEN_UP && p.y == IMath::PEN_UP) continue;
      // Growing may leave the input, so containment is checked for negative d alone; border points
      // count as inside.
      if (d < 0) {
        EXPECT_EQ(IMath::PtInPolygon(p, in.data(), static_cast<int>(in.size())), 1) << t;
      }
      // The largest d is 150 and a corner moves at most ten times that: 1000 + 1500 + 1 = 2501.
      EXPECT_LE(std::abs(p.x), 1000 + 10 * 150 + 1) << t;
    }
  }
}

}  // namespace
