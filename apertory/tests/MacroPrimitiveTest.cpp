// Aperture-macro primitives: turning, point tests, scaling, extents and their macro lines.
#include <common/BoardUnits.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "RecordingSink.h"
#include "macro/MacroArc.h"
#include "macro/MacroCircle.h"
#include "macro/MacroLine.h"
#include "macro/MacroMoire.h"
#include "macro/MacroOutline.h"
#include "macro/MacroRect.h"
#include "macro/MacroThermal.h"

namespace {

// Rotate either turns the primitive in place and leaves the replacement null, or hands back a new
// primitive that the caller owns. A null result therefore means that p itself now holds the turned
// shape.
std::unique_ptr<MacroPrimitive> Turned(MacroPrimitive& p, float fAngle) {
  MacroPrimitive* pReplacement = nullptr;
  p.Rotate(fAngle, &pReplacement);
  return std::unique_ptr<MacroPrimitive>(pReplacement);
}
}  // namespace

TEST(MacroPrimitiveTest, RectangleTurnsByQuarterTurnsAndBecomesAnOutlineOtherwise) {
  MacroRect r30({1000, 0}, 400, 200, 1);
  auto pOutline = Turned(r30, 30);
  ASSERT_NE(pOutline, nullptr);
  // The type is asserted first because the casts below are unchecked and valid only for an
  // outline.
  ASSERT_EQ(pOutline->GetType(), MACRO_OUTLINE);
  // (1200, 100) turned by 30 degrees about the origin.
  EXPECT_EQ(static_cast<MacroOutline&>(*pOutline).GetPoints()[0].x, 989);
  EXPECT_EQ(static_cast<MacroOutline&>(*pOutline).GetPoints()[0].y, 687);
  EXPECT_EQ(pOutline->GetExposure(), 1);

  MacroRect r90({1000, 0}, 400, 200, 0);
  EXPECT_EQ(Turned(r90, 90), nullptr);
  // A quarter turn swaps the sides and carries the centre about the origin from (1000, 0) to (0,
  // 1000). A half turn keeps the sides and only negates the position.
  EXPECT_EQ(r90.GetWidth(), 200);
  EXPECT_EQ(r90.GetHeight(), 400);
  EXPECT_EQ(r90.GetPosition().x, 0);
  EXPECT_EQ(r90.GetPosition().y, 1000);

  MacroRect r180({1000, 0}, 400, 200, 1);
  EXPECT_EQ(Turned(r180, 180), nullptr);
  EXPECT_EQ(r180.GetWidth(), 400);
  EXPECT_EQ(r180.GetPosition().x, -1000);
}

TEST(MacroPrimitiveTest, PointTests) {
  std::vector<POINT> ring;
  for (int i = 0; i < 1001; ++i) ring.push_back({i % 2 ? 1000 : -1000, i < 500 ? -1000 : 1000});
  const POINT square[4] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
  const POINT origin{0, 0}, outside{2000, 0};
  EXPECT_EQ(MacroOutline(ring.data(), 1001, 1).HitTest(&origin), -1);
  // Only a hit is required here, so the exact value stays open.
  EXPECT_GE(MacroOutline(square, 4, 1).HitTest(&origin), 0);
  EXPECT_EQ(MacroOutline(square, 4, 1).HitTest(&outside), -1);

  // The arguments are centre, start angle, sweep, radius and stroke width, so the stroke reaches
  // 50 to either side of radius 1000.
  const MacroArc full({0, 0}, 0, 360, 1000, 100, 1);
  const MacroArc quarter({0, 0}, 0, 90, 1000, 100, 1);
  const POINT onLeft{-1000, 0}, onTop{0, 1020}, offRing{0, 800}, at46{700, 730};
  EXPECT_EQ(full.HitTest(&onLeft), 0);
  // A hit on an arc returns the distance from its centre line: 1020 - 1000 = 20. At radius 800 the
  // point is 200 away and misses.
  EXPECT_EQ(full.HitTest(&onTop), 20);
  EXPECT_EQ(full.HitTest(&offRing), -1);
  EXPECT_EQ(quarter.HitTest(&onLeft), -1);
  // The point lies at about 46 degrees and 1011 from the centre, inside the quarter's sweep and 11
  // off its centre line. The point on the left is at 180 degrees, outside the sweep.
  EXPECT_EQ(quarter.HitTest(&at46), 11);

  const MacroThermal thermal({0, 0}, 1000, 600, 100, 0, 1);
  // The ring runs from radius 300 to 500, half of the two diameters.
  const POINT inRing{400, 0}, inHole{100, 0};
  EXPECT_EQ(thermal.HitTest(&inRing), 0);
  EXPECT_EQ(thermal.HitTest(&inHole), -1);

  const MacroLine line({0, 0}, {1000, 0}, 100, 1);
  const POINT nearLine{500, 40}, pastEnd{1040, 0}, farOff{500, 60};
  EXPECT_EQ(line.HitTest(&nearLine), 40);
  // The ends are round, so 40 past the end is still within the half width of 50 and is reported as
  // the distance. The point 60 to the side is not.
  EXPECT_EQ(line.HitTest(&pastEnd), 40);
  EXPECT_EQ(line.HitTest(&farOff), -1);
}

TEST(MacroPrimitiveTest, ScalingKeepsTheWidthOfASteepLineWithTheVerticalFactor) {
  MacroLine line({0, 0}, {0, 1000}, 100, 1);
  // The line is vertical and the vertical factor is 1, so its width stays 100 although the
  // horizontal factor is 2.
  line.Scale(2, 1);
  EXPECT_EQ(line.GetWidth(), 100);
  EXPECT_EQ(line.GetTo().x, 0);
  EXPECT_EQ(line.GetTo().y, 1000);

  MacroCircle circle({100, 100}, 500, 1);
  circle.Scale(2, 3);
  // With the unequal factors 2 and 3 the diameter stays at 500 and only the centre is scaled.
  EXPECT_EQ(circle.GetDiameter(), 500);
  EXPECT_EQ(circle.GetPosition().x, 200);
  EXPECT_EQ(circle.GetPosition().y, 300);
}

// Stored positions at the end of the range mirror and turn to the other end, not past it.
TEST(MacroPrimitiveTest, ExtremePositionsMirrorAndTurnWithinTheRange) {
  // The lowest LONG has no positive counterpart, as its negation is one more than the highest.
  // Mirroring it must therefore give nMax instead of overflowing.
  const LONG nMin = std::numeric_limits<LONG>::min();
  const LONG nMax = std::numeric_limits<LONG>::max();
  MacroRect corner({nMin, nMin}, 400, 200, 1);
  corner.Mirror(TRUE, TRUE);
  EXPECT_EQ(corner.GetPosition().x, nMax);
  EXPECT_EQ(corner.GetPosition().y, nMax);
  const POINT pts[3] = {{nMin, 0}, {0, nMin}, {nMax, nMax}};
  MacroOutline outline(pts, 3, 1);
  outline.Mirror(TRUE, TRUE);
  EXPECT_EQ(outline.GetPoints()[0].x, nMax);
  EXPECT_EQ(outline.GetPoints()[1].y, nMax);
  // The highest value does have a counterpart, so it mirrors exactly to -nMax, one above the
  // lowest.
  EXPECT_EQ(outline.GetPoints()[2].x, -nMax);
  MacroLine line({nMin, nMin}, {0, 0}, 10, 1);
  line.Mirror(TRUE, FALSE);
  RECT r;
  line.GetRect(&r);
  // A wrapped coordinate would leave the line on the left side. A right edge in the upper half of
  // the range shows that the end really crossed over.
  EXPECT_GT(r.right, nMax / 2);
  EXPECT_LE(r.left, 0);
}

TEST(MacroPrimitiveTest, Extents) {
  RECT r;
  MacroMoire(POINT{0, 0}, 1000, 100, 100, 3, 2000, 100, 45, 1).GetRect(&r);
  // The crosshair bar of 2000 x 100 turned by 45 degrees reaches 742 from the centre.
  EXPECT_EQ(r.right, 742);
  EXPECT_EQ(r.top, -742);
  MacroMoire(POINT{0, 0}, 1000, 100, 100, 3, 2000, 100, 90, 1).GetRect(&r);
  // The crosshair repeats after a quarter turn, so at 90 degrees it reaches its plain half length
  // of 1000.
  EXPECT_EQ(r.right, 1000);

  MacroArc(POINT{0, 0}, 0, 90, 1000, 100, 1).GetRect(&r);
  // The centre line runs from (1000, 0) to (0, 1000), and half the stroke width of 50 is added on
  // all four sides.
  EXPECT_EQ(r.left, -50);
  EXPECT_EQ(r.top, -50);
  EXPECT_EQ(r.right, 1050);
  EXPECT_EQ(r.bottom, 1050);
  MacroArc(POINT{0, 0}, 45, 90, 1000, 0, 1).GetRect(&r);
  EXPECT_EQ(r.left, -707);
  EXPECT_EQ(r.right, 707);
  // Both ends, at 45 and 135 degrees, have y = 707. The highest point is where the arc crosses 90
  // degrees, so the extent cannot be taken from the ends alone.
  EXPECT_EQ(r.bottom, 1000);
}

TEST(MacroPrimitiveTest, ArcFromThreePoints) {
  // The arguments are centre, start point, end point and width. The sweep runs counter-clockwise
  // from the start at 90 degrees to the end at 0, which is 270 and not the shorter 90.
  const MacroArc arc(POINT{0, 0}, POINT{0, 1000}, POINT{1000, 0}, 50, 1);
  EXPECT_EQ(arc.GetRadius(), 1000);
  EXPECT_FLOAT_EQ(arc.GetStart(), 90);
  EXPECT_FLOAT_EQ(arc.GetSweep(), 270);
}

TEST(MacroPrimitiveTest, MirroringAnArcInOneAxisReversesIt) {
  MacroArc arc(POINT{100, 0}, 10, 30, 1000, 50, 1);
  arc.Mirror(TRUE, FALSE);
  EXPECT_EQ(arc.GetPosition().x, -100);
  // The arc covers 10 to 40 degrees. Mirrored left to right, its far end at 40 lands on 140 and
  // becomes the new start, which keeps the sweep positive.
  EXPECT_FLOAT_EQ(arc.GetStart(), 140);
  // Mirrored in both axes it is turned half a circle and keeps its direction.
  arc.Mirror(TRUE, TRUE);
  EXPECT_FLOAT_EQ(arc.GetStart(), 320);
}

// The rotation applies to positions and angles: the circle at (1000, 0) turned by 90 is written at
// (0, 0.01), and the thermal's 45 becomes 135. A line needs three entries because the vector line
// primitive has square ends, so a circle is added at each end to round them.
TEST(MacroPrimitiveTest, MacroLines) {
  const struct {
    std::unique_ptr<MacroPrimitive> p;
    int nRotation;
    const char* expected;
  } cases[] = {
      {std::make_unique<MacroCircle>(POINT{1000, 0}, 500, 1), 90,
       "1, 1, 0.005000, 0.000000, 0.010000*\n"},
      {std::make_unique<MacroRect>(POINT{1000, 0}, 500, 200, 0), 0,
       "21, 0, 0.005000, 0.002000, 0.010000, 0.000000, 0*\n"},
      {std::make_unique<MacroThermal>(POINT{0, 0}, 1000, 800, 100, 45.0f, 1), 90,
       "7, 0.000000, 0.000000, 0.010000, 0.008000, 0.001000, 135.00*\n"},
      {std::make_unique<MacroMoire>(POINT{0, 0}, 1000, 100, 50, 2, 1500, 80, 0.0f, 1), 0,
       "6, 0.000000, 0.000000, 0.010000, 0.001000, 0.000500, 2, 0.000800, 0.015000, 0.00*\n"},
      {std::make_unique<MacroLine>(POINT{0, 0}, POINT{1000, 0}, 100, 1), 0,
       "1, 1, 0.001000, 0.000000, 0.000000*\n"
       "20, 1, 0.001000, 0.000000, 0.000000, 0.010000, 0.000000, 0*\n"
       "1, 1, 0.001000, 0.010000, 0.000000*\n"},
  };
  for (const auto& c : cases) {
    CString s;
    c.p->WriteAm(c.nRotation, UNITS_PER_INCH, &s);
    EXPECT_STREQ(s, c.expected) << "type " << c.p->GetType();
  }
  const POINT tri[3] = {{0, 0}, {1000, 0}, {0, 500}};
  CString s;
  MacroOutline(tri, 3, 1).WriteAm(0, UNITS_PER_INCH, &s);
  // The count is 3, but four points follow, since the outline format repeats the first one to
  // close the shape.
  EXPECT_STREQ(s, "4, 1, 3, 0.000000, 0.000000, 0.010000, 0.000000, 0.000000, 0.005000, "
                  "0.000000, 0.000000*\n");
}

TEST(MacroPrimitiveTest, ArcIsWrittenAsAChainOfCircles) {
  CString s;
  MacroArc(POINT{0, 0}, 0, 360, 1000, 100, 1).WriteAm(0, UNITS_PER_INCH, &s);
  int nLines = 0;
  for (int i = 0; i < s.GetLength(); ++i) nLines += s[i] == '\n';
  // The circumference of 6283 is split into 252 steps of about 25 units, well below the width of
  // 100, so neighbouring circles overlap. One more circle is written because both ends of the
  // chain are included.
  EXPECT_EQ(nLines, 252 + 1);
  EXPECT_EQ(s.Left(37), "1, 1, 0.001000, 0.010000, 0.000000*\n1");

  // A hair-thin arc of a huge radius stays bounded; a zero-width arc writes its two ends.
  CString sHuge, sThin;
  MacroArc(POINT{0, 0}, 0, 360, 1000000000, 1, 1).WriteAm(0, UNITS_PER_INCH, &sHuge);
  MacroArc(POINT{0, 0}, 0, 90, 1000, 0, 1).WriteAm(0, UNITS_PER_INCH, &sThin);
  nLines = 0;
  for (int i = 0; i < sHuge.GetLength(); ++i) nLines += sHuge[i] == '\n';
  // Steps that small on a circumference of about 6.28e9 would produce billions of lines, so the
  // number of circles is capped.
  EXPECT_LE(nLines, MacroArc::MAX_AM_CIRCLES + 1);
  EXPECT_STREQ(sThin, "1, 1, 0.000000, 0.010000, 0.000000*\n1, 1, 0.000000, 0.000000, 0.010000*\n"
                      "1, 1, 0.000000, 0.000000, 0.010000*\n");
}

TEST(MacroPrimitiveTest, OutlinesForLineConversion) {
  RecordingSink sink;
  const POINT tri[3] = {{0, 0}, {1000, 0}, {0, 500}};
  EXPECT_TRUE(MacroRect(POINT{100, 0}, 1000, 400, 1).ToLines(&sink));
  EXPECT_TRUE(MacroOutline(tri, 3, 1).ToLines(&sink));
  // Thermals and moires have no line form here. They answer FALSE and must send nothing to the
  // sink, whose list below holds only the other three shapes.
  EXPECT_FALSE(MacroThermal(POINT{0, 0}, 1000, 800, 100, 0, 1).ToLines(&sink));
  EXPECT_FALSE(MacroMoire(POINT{0, 0}, 1000, 100, 50, 2, 1500, 80, 0, 1).ToLines(&sink));
  EXPECT_TRUE(MacroArc(POINT{5, 5}, 10, 90, 1000, 50, 1).ToLines(&sink));
  // The rectangle's centre at x = 100 shifts the stroke from -300 and 300 to -200 and 400.
  const std::vector<std::string> expected = {"line -200,0 400,0 w400 square",
                                             "poly 0,0 1000,0 0,500", "arc 5,5 r1000 10+90 w50"};
  EXPECT_EQ(sink.m_calls, expected);
}
