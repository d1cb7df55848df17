// The shared geometry of the readers.
#include "reader/ExtentProbe.h"
#include "reader/Geometry.h"
#include "testing/RecordingSink.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

std::string Pt(LONG x, LONG y) {
  return PointText(POINT{x, y});
}

TEST(GeometryTest, ArcSweepIsCounterClockwiseAboveZeroUpTo360) {
  const POINT o{0, 0}, east{1000, 0}, north{0, 1000}, south{0, -1000};
  // The library's pi is 3.1415926535, so right angles come out a few 1e-9 degrees off.
  EXPECT_NEAR(ArcSweep(o, east, north), 90.0, 1e-6);
  EXPECT_NEAR(ArcSweep(o, north, east), 270.0, 1e-6);
  EXPECT_DOUBLE_EQ(ArcSweep(o, east, east), 360.0);
  EXPECT_NEAR(ArcSweep(o, east, south), 270.0, 1e-6);
}

TEST(GeometryTest, ArcToPointsStepsFourDegreesOnSmallArcsAndFinerOnLargeOnes) {
  std::vector<POINT> points;
  ArcToPoints(POINT{1000, 0}, POINT{0, 1000}, POINT{0, 0}, TRUE, points);
  ASSERT_EQ(points.size(), 24u);
  EXPECT_EQ(PointText(points[1]), Pt(998, 70));
  EXPECT_EQ(PointText(points.back()), Pt(0, 1000));
  EXPECT_EQ(ArcPointCount(POINT{1000, 0}, POINT{0, 1000}, POINT{0, 0}, TRUE), 25u);
  // Radius 10000: asin(0.5) = 0.5236 used as degrees, so 90 / 0.5236 = 171 steps.
  points.clear();
  ArcToPoints(POINT{0, 10000}, POINT{10000, 0}, POINT{0, 0}, FALSE, points);
  EXPECT_EQ(points.size(), 173u);
  EXPECT_GE(ArcPointCount(POINT{0, 10000}, POINT{10000, 0}, POINT{0, 0}, FALSE), points.size());
}

TEST(GeometryTest, PolygonStrokeAndRotatedRectangle) {
  POINT heptagon[7];
  RegularPolygonPoints(7, POINT{100, 100}, 2000, 0, heptagon);
  EXPECT_EQ(PointText(heptagon[0]), Pt(1100, 100));
  EXPECT_EQ(PointText(heptagon[6]), Pt(100 + IMath::Long(std::cos(-360.0 / 7 * IMath::DEG_TO_RAD) * 1000),
                                       100 + IMath::Long(std::sin(-360.0 / 7 * IMath::DEG_TO_RAD) * 1000)));
  POINT corners[4];
  StrokeRectangle(POINT{5, 5}, POINT{5, 5}, 100, corners);
  for (const POINT& pt : corners) EXPECT_EQ(PointText(pt), Pt(5, 5));
  StrokeRectangle(POINT{0, 0}, POINT{100, 0}, 20, corners);
  EXPECT_EQ(PointText(corners[0]), Pt(0, -10));
  EXPECT_EQ(PointText(corners[2]), Pt(100, 10));
  // Turned about its own centre, or with the centre about the origin.
  RotatedRectangle(200, 20, POINT{1000, 0}, 90, corners, FALSE);
  EXPECT_EQ(PointText(corners[0]), Pt(1010, -100));
  RotatedRectangle(200, 20, POINT{1000, 0}, 90, corners, TRUE);
  EXPECT_EQ(PointText(corners[0]), Pt(10, 900));
}

TEST(GeometryTest, ProbeRecordsExtentsCodesAndSizes) {
  ExtentProbe probe(nullptr);
  EXPECT_TRUE(probe.IsEmpty());
  EXPECT_EQ(probe.m_nMinX, INT_MAX);
  EXPECT_EQ(probe.m_nMaxX, -INT_MAX);
  POINT centre{0, 0};
  probe.AddArc(&centre, 100, 0.0f, 90.0f, 10, 1);
  EXPECT_EQ(probe.m_nMaxX, 100);
  EXPECT_EQ(probe.m_nMaxY, 100);
  probe.ApertureDefine_Circle(50, 12);
  probe.MacroApertureDefine_Begin("M", 20);
  EXPECT_FALSE(probe.IsApertureDefined(20));
  probe.MacroApertureDefine_End();
  EXPECT_TRUE(probe.IsApertureDefined(12));
  EXPECT_TRUE(probe.IsApertureDefined(20));
  EXPECT_FALSE(probe.IsApertureDefined(21));
  EXPECT_FALSE(probe.IsApertureDefined(5000));
  EXPECT_EQ(probe.m_nMinSize, 50);
  EXPECT_EQ(probe.FormatValue(-2.9, 0), -2);
  probe.Reset();
  EXPECT_TRUE(probe.IsEmpty());
  EXPECT_TRUE(probe.IsApertureDefined(12));
}

}  // namespace
