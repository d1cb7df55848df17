// The geometry primitives of IMath, with the system's rounding and its value of pi.
#include <corekit/IMath.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

bool Eq(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
std::vector<POINT> Pts(std::initializer_list<POINT> l) { return std::vector<POINT>(l); }

// The last rows fix what happens outside the range: 1e30 is held at 2147483647, -1e30 at the
// lowest LONG, and NaN gives 0.
TEST(Math, LongRoundsHalvesAwayFromZero) {
  const struct { double x; LONG r; } cases[] = {
      {0.5, 1}, {-0.5, -1}, {0.49, 0}, {-0.4, 0}, {-1.5, -2}, {2.5, 3}, {-2.5, -3}, {0, 0},
      {1e30, 2147483647}, {-1e30, -2147483647 - 1}, {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(IMath::Long(c.x), c.r) << c.x;
}

// The constants carry pi cut to ten decimals and are compared exactly, so a fuller pi fails here.
// The two factors follow from it: 3.1415926535 / 180 and 180 / 3.1415926535.
TEST(Math, ConstantsAreTheSystemsPi) {
  EXPECT_EQ(IMath::PI, 3.1415926535);
  EXPECT_EQ(IMath::DEG_TO_RAD, 0.017453292519444445);
  EXPECT_EQ(IMath::RAD_TO_DEG, 57.29577951471995);
}

TEST(Math, Distances) {
  POINT o{0, 0}, a{3, 4}, b{1, 1};
  EXPECT_EQ(IMath::CalDisp(&o, &a), 5);
  EXPECT_EQ(IMath::CalDisp(&o, &b), 1);
  // The points are 4,000,000,000 apart, more than a 32-bit LONG holds, so the difference must be
  // taken in a wider type.
  POINT far1{-2000000000, 0}, far2{2000000000, 0};
  EXPECT_DOUBLE_EQ(IMath::CalDispDouble(&far1, &far2), 4e9);
  // best is both limit and result: distance 5 beats 6 and replaces it, then the same 5 does not
  // beat 5, so a tie is not nearer.
  LONG best = 6;
  EXPECT_EQ(IMath::IsNearerThan(&o, &a, &best), 1);
  EXPECT_EQ(best, 5);
  EXPECT_EQ(IMath::IsNearerThan(&o, &a, &best), 0);
}

TEST(Math, Rectangles) {
  CRect a(0, 0, 10, 10), b(10, 10, 20, 20);
  // Sharing just the corner (10, 10) counts as crossing here, while the ellipse and line below
  // must reach past the edge.
  EXPECT_TRUE(IMath::RectCrossRect(a, b));
  // The reach is 15 from the centre: 25 - 15 = 10 merely touches the right edge, 24 - 15 = 9 goes
  // past it.
  EXPECT_FALSE(IMath::EllipseCrossRect(CPoint(25, 5), 15, a));
  EXPECT_TRUE(IMath::EllipseCrossRect(CPoint(24, 5), 15, a));
  EXPECT_FALSE(IMath::LineCrossRect(CPoint(-5, 0), CPoint(15, 0), a));
  EXPECT_TRUE(IMath::LineCrossRect(CPoint(-5, 5), CPoint(15, 5), a));
  EXPECT_TRUE(IMath::LineCrossRect(CPoint(5, -5), CPoint(5, 15), a));
  EXPECT_FALSE(IMath::LineCrossRect(CPoint(11, -5), CPoint(11, 15), a));
  RECT r{0, 0, 0, 0};
  POINT p{-3, 7};
  IMath::RectOrPt(&r, &p);
  EXPECT_EQ(r.left, -3);
  EXPECT_EQ(r.bottom, 7);
  RECT outer{0, 0, 10, 10}, inner{0, 2, 10, 8};
  EXPECT_EQ(IMath::RectInRect(&outer, &inner), 1);
  EXPECT_EQ(IMath::RectInRect(&inner, &outer), 0);
}

TEST(Math, RotationAndMirror) {
  POINT p{10, 0};
  IMath::RotateInt(&p, 45);
  // Turns of 45 and -90 together leave the point at (10, 0); the 90 below takes (x, y) to (-y, x).
  IMath::RotateInt(&p, -90);
  EXPECT_TRUE(Eq(p, POINT{10, 0}));
  IMath::RotateInt(&p, 90);
  EXPECT_TRUE(Eq(p, POINT{0, 10}));
  POINT q{100000, 0};
  IMath::Rotate(&q, 90.0);
  EXPECT_TRUE(Eq(q, POINT{0, 100000}));
  RECT r{0, 0, 10, 20};
  IMath::Rotate90(&r);
  EXPECT_EQ(r.left, -20);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.bottom, 10);
  POINT c{5, 5};
  RECT m{0, 0, 4, 8};
  // The first flag mirrors x about the centre, the second y: 0 and 4 become 10 and 6, then swap to
  // keep left below right.
  IMath::Mirror(&m, true, false, &c);
  EXPECT_EQ(m.left, 6);
  EXPECT_EQ(m.right, 10);
  POINT mp{1, 2};
  IMath::Mirror(&mp, true, true, &c);
  EXPECT_TRUE(Eq(mp, POINT{9, 8}));
}

// Turning negates a coordinate: the smallest stored value turns to the largest, not to itself.
TEST(Math, TurnsHoldTheSmallestValueInRange) {
  const LONG nMin = std::numeric_limits<LONG>::min();
  const LONG nMax = std::numeric_limits<LONG>::max();
  const struct { void (*turn)(POINT*); POINT want; } cases[] = {
      {IMath::Rotate90, {nMax, nMin}}, {IMath::Rotate180, {nMax, nMax}}, {IMath::Rotate270, {nMin, nMax}}};
  for (const auto& c : cases) {
    POINT p{nMin, nMin};
    c.turn(&p);
    EXPECT_TRUE(Eq(p, c.want)) << p.x << " " << p.y;
  }
  RECT r{nMin, nMin, nMax, nMax};
  IMath::Rotate180(&r);
  // -nMin does not fit and is held at nMax, so the turned rectangle is one unit narrower than
  // before.
  EXPECT_EQ(r.left, -nMax);
  EXPECT_EQ(r.right, nMax);
}

TEST(Math, PointToSegment) {
  POINT p{5, 5}, a{0, 0}, b{10, 0}, c{20, 0}, near{0, 0};
  EXPECT_NEAR(IMath::PointLine(&p, &a, &b), 5, 1e-6);
  EXPECT_NEAR(IMath::PointLine(&p, &b, &c), std::sqrt(50.0), 1e-9);
  EXPECT_NEAR(IMath::PointLineEx(&p, &a, &b, &near), 5, 1e-6);
  EXPECT_TRUE(Eq(near, POINT{5, 0}));
  IMath::PointLineEx(&p, &b, &c, &near);
  EXPECT_TRUE(Eq(near, b));
  EXPECT_EQ(IMath::PointLine(&a, &a, &b), 0);
  EXPECT_NEAR(IMath::PointLine(&p, &a, &a), std::sqrt(50.0), 1e-9);
}

TEST(Math, PointInPolygon) {
  const auto sq = Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const struct { POINT p; int r; } cases[] = {
      {{5, 5}, 1}, {{10, 5}, 1}, {{10, 10}, 1}, {{5, 10}, 1}, {{11, 5}, 0}, {{0, 0}, 1}, {{-1, 0}, 0}};
  for (const auto& c : cases) EXPECT_EQ(IMath::PtInPolygon(c.p, sq.data(), 4), c.r) << c.p.x << "," << c.p.y;
  // A vertex higher than its neighbours but below the top.
  const auto notch = Pts({{0, 0}, {20, 0}, {20, 20}, {15, 20}, {10, 12}, {5, 20}, {0, 20}});
  // At x = 10 the outline dips from 20 to 12, so (10, 12) is on the border, which counts as
  // inside, and (10, 15) lies in the notch.
  EXPECT_EQ(IMath::PtInPolygon(POINT{10, 12}, notch.data(), 7), 1);
  EXPECT_EQ(IMath::PtInPolygon(POINT{10, 15}, notch.data(), 7), 0);
  EXPECT_EQ(IMath::PtInPolygon(POINT{1, 1}, nullptr, 0), 0);
  EXPECT_EQ(IMath::RectInPolygon(RECT{1, 1, 9, 9}, sq.data(), 4), 1);
  EXPECT_EQ(IMath::RectInPolygon(RECT{1, 1, 11, 9}, sq.data(), 4), 0);
}

TEST(Math, Orientation) {
  const auto ccw = Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const auto cw = Pts({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
  const auto closed = Pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_EQ(IMath::IsCounterClockwise(ccw.data(), 4), 1);
  EXPECT_EQ(IMath::IsCounterClockwise(cw.data(), 4), 0);
  EXPECT_EQ(IMath::IsCounterClockwise(closed.data(), 5), 1);
  // 0 stands for clockwise and also for no polygon at all, so a caller cannot tell the two apart.
  EXPECT_EQ(IMath::IsCounterClockwise(nullptr, 0), 0);
}

TEST(Math, DirectionAngleCarriesTheRoundedPi) {
  POINT o{0, 0}, s{0, -1}, w{-1, 0}, e{5, 0}, n{0, 1};
  // The angle is the arc tangent times RAD_TO_DEG, whose rounded pi turns 90 degrees into
  // 90.00000000257238; a negative angle gets 360 added: 360 - 90.00000000257238 =
  // 269.9999999974276.
  EXPECT_EQ(IMath::RecAngle(&o, &s), 269.9999999974276);
  EXPECT_EQ(IMath::RecAngle(&o, &w), 180.00000000514476);
  EXPECT_EQ(IMath::RecAngle(&o, &n), 90.00000000257238);
  EXPECT_EQ(IMath::RecAngle(&o, &e), 0);
  EXPECT_EQ(IMath::RecAngle(&o, &o), 0);
}

TEST(Math, Intersections) {
  POINT out{-1, -1};
  int bParallel = 0;
  // Lines that coincide return 1 with bParallel set and leave out untouched, so a caller must
  // check bParallel before reading out.
  EXPECT_EQ(IMath::RecBeelineIntersect(3, 0, 3, 10, 3, 5, 3, 20, out, bParallel), 1);
  EXPECT_EQ(bParallel, 1);
  EXPECT_TRUE(Eq(out, POINT{-1, -1}));
  EXPECT_EQ(IMath::RecBeelineIntersect(0, 0, 10, 10, 0, 10, 10, 0, out, bParallel), 1);
  EXPECT_TRUE(Eq(out, POINT{5, 5}));
  EXPECT_EQ(IMath::RecBeelineIntersect(0, 0, 10, 0, 0, 1, 10, 1, out, bParallel), 0);

  POINT a{0, 0}, b{10, 0}, c{5, 0}, d{20, 0};
  EXPECT_EQ(IMath::RecLineIntersect(a, b, c, d, out), 1);
  // The overlap runs from 5 to 10; its middle, 7.5, is cut to 7.
  EXPECT_TRUE(Eq(out, POINT{7, 0}));
  POINT v1{0, -5}, v2{0, 5}, h1{-5, 0}, h2{5, 0};
  EXPECT_EQ(IMath::RecLineIntersect(v1, v2, h1, h2, out), 1);
  EXPECT_TRUE(Eq(out, POINT{0, 0}));
  POINT h3{1, 1}, h4{5, 1};
  EXPECT_EQ(IMath::RecLineIntersect(a, b, h3, h4, out), 0);
  POINT f1{6, -5}, f2{6, -1};
  EXPECT_EQ(IMath::RecLineIntersect(a, b, f1, f2, out), 0);
}

TEST(Math, TrackOutline) {
  CArray<POINT, POINT> out;
  // A width of 20 puts the outline 10 to each side; with angle step 0 the ends are square and
  // reach 10 past the track.
  IMath::LineToPolygon(POINT{0, 0}, POINT{100, 0}, 20, 0, out);
  const auto square = Pts({{110, 10}, {110, -10}, {-10, -10}, {-10, 10}});
  ASSERT_EQ(out.GetSize(), 4);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Eq(out[i], square[i])) << i;
  out.RemoveAll();
  IMath::LineToPolygon(POINT{0, 0}, POINT{100, 0}, 20, IMath::PI_HALF, out);
  const auto round = Pts({{0, 10}, {100, 10}, {110, 0}, {100, -10}, {0, -10}, {-10, 0}});
  ASSERT_EQ(out.GetSize(), 6);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(Eq(out[i], round[i])) << i;
  out.RemoveAll();
  IMath::LineToPolygon(POINT{0, 0}, POINT{100, 0}, 20, 1e-12, out);
  // Each end has one point more than its steps: quarter turns gave 2 * 2 + 2 = 6 points. The bound
  // allows 65536 steps an end, where a half turn in steps of 1e-12 would need about 3e12.
  EXPECT_LE(out.GetSize(), 2 * 65536 + 2);
}

}  // namespace
