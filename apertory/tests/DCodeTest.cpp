// Apertures: canonical form, extents and point tests, comparison, transforms, outlines, size
// and shape names and the RS-274-X definitions.
#include <base/Resource.h>
#include <gtest/gtest.h>

#include <functional>

#include "RecordingSink.h"
#include "dcode/DCode.h"
#include "macro/DCodeMacro.h"

namespace {
// The form an aperture holds after a setter has normalised it, which can differ in kind, sides and
// angle from what was passed in.
struct Expected {
  int nShape;
  LONG nWidth, nHeight, nExtra;
  float fAngle;
};

// Compares the stored sides and not the extents of the turned shape. The text in what names the
// failing case.
void ExpectForm(const CDCode& d, const Expected& e, const char* what) {
  EXPECT_EQ(d.GetShape(), e.nShape) << what;
  EXPECT_EQ(d.GetWidth(), e.nWidth) << what;
  EXPECT_EQ(d.GetHeight(), e.nHeight) << what;
  EXPECT_EQ(d.GetExtra(), e.nExtra) << what;
  EXPECT_FLOAT_EQ(d.GetAngle(), e.fAngle) << what;
}

// The counter is passed through so that the caller can see whether a generated macro name was used
// up.
CString Rs274x(const CDCode& d, int nDCode, int nRotation, int nUnit, int* pCounter) {
  CString s;
  d.GetRs274xText(nDCode, nRotation, nUnit, pCounter, &s);
  return s;
}
}  // namespace

// The angle is kept from 0 up to but not including 90, and each quarter turn removed swaps the
// sides: 100 becomes one swap and 10, and 450.5 becomes five swaps and 0.5. The corner value is a
// diameter, so 600 on an 800 x 400 shape is held at the short side 400, which makes it an oblong.
TEST(DCodeTest, SettingAShapeNormalisesKindAndAngle) {
  const struct {
    const char* what;
    std::function<BOOL(CDCode&)> set;
    Expected e;
  } cases[] = {
      {"square oblong", [](CDCode& d) { return d.SetOblong(500, 500, 30); },
       {DCODE_ROUND, 500, 500, 0, 0}},
      {"corner 0", [](CDCode& d) { return d.SetRoundRect(800, 400, 0, 0); },
       {DCODE_RECT, 800, 400, 0, 0}},
      {"corner too big", [](CDCode& d) { return d.SetRoundRect(800, 400, 600, 0); },
       {DCODE_OBLONG, 800, 400, 400, 0}},
      {"rounded", [](CDCode& d) { return d.SetRoundRect(800, 400, 100, 0); },
       {DCODE_ROUNDRECT, 800, 400, 100, 0}},
      {"angle 100", [](CDCode& d) { return d.SetRect(800, 400, 100); },
       {DCODE_RECT, 400, 800, 0, 10}},
      {"angle -30", [](CDCode& d) { return d.SetRect(800, 400, -30); },
       {DCODE_RECT, 400, 800, 0, 60}},
      // A turn just below 0 is no turn, not a quarter turn that a second pass would undo.
      {"angle -1e-9", [](CDCode& d) { return d.SetRect(800, 400, -1e-9f); },
       {DCODE_RECT, 800, 400, 0, 0}},
      {"angle 450.5", [](CDCode& d) { return d.SetOblong(800, 400, 450.5f); },
       {DCODE_OBLONG, 400, 800, 400, 0.5f}},
      {"square rect", [](CDCode& d) { return d.SetRect(500, 500, 0); },
       {DCODE_RECT, 500, 500, 0, 0}},
      {"donut inner 0", [](CDCode& d) { return d.SetDonut(400, 0); },
       {DCODE_ROUND, 400, 400, 0, 0}},
      {"donut", [](CDCode& d) { return d.SetDonut(400, 100); }, {DCODE_DONUT, 400, 400, 100, 0}},
  };
  for (const auto& c : cases) {
    // A fresh aperture for each case keeps one setter's result from affecting the next.
    CDCode d;
    EXPECT_TRUE(c.set(d)) << c.what;
    ExpectForm(d, c.e, c.what);
  }
}

TEST(DCodeTest, RefusedShapesLeaveTheApertureAsItWas) {
  const std::function<BOOL(CDCode&)> refused[] = {
      [](CDCode& d) { return d.SetDonut(400, 400); },
      [](CDCode& d) { return d.SetDonut(400, -1); },
      [](CDCode& d) { return d.SetRound(-1); },
      [](CDCode& d) { return d.SetRect(-5, 10, 0); },
      [](CDCode& d) { return d.SetRoundRect(10, 10, -1, 0); },
  };
  for (const auto& set : refused) {
    CDCode d;
    // A known shape is set first. A setter that wrote some fields before refusing would then be
    // caught by the comparison.
    d.SetRect(300, 200, 0);
    EXPECT_FALSE(set(d));
    ExpectForm(d, {DCODE_RECT, 300, 200, 0, 0}, "refused");
  }
}

TEST(DCodeTest, ExtentsAndPointTests) {
  CDCode rect;
  rect.SetRect(1000, 500, 30);
  EXPECT_EQ(rect.GetExtentWidth(), 1116);  // 500 sin 30 + 1000 cos 30
  // The height is 1000 sin 30 + 500 cos 30 = 933.
  EXPECT_EQ(rect.GetExtentHeight(), 933);
  RECT r;
  rect.GetExtent(&r);
  // The box is centred on the origin and its halves are cut to whole units: 1116 gives 558, and
  // 933 gives 466 rather than 466.5.
  EXPECT_EQ(r.left, -558);
  EXPECT_EQ(r.bottom, 466);

  // Both points lie inside the bounding box. Turned back by 30 degrees, the first is at about
  // (492, -7), within 500 x 250 of the centre, and the second is at about (-226, 408), beyond the
  // half height of 250.
  const POINT alongAxis{430, 240}, offCorner{-400, 240}, origin{0, 0};
  EXPECT_EQ(rect.HitTest(&alongAxis), 0);
  EXPECT_EQ(rect.HitTest(&offCorner), -1);

  CDCode oblong;
  oblong.SetOblong(1000, 500, 0);
  // Near the round end's corner of the bounding box: outside the slot.
  const POINT corner{450, 200}, inEnd{600, 0}, onSide{0, 240};
  // The end circle has its centre at (250, 0) and radius 250. The corner point is 200 away in both
  // axes, a distance of 283, and so misses.
  EXPECT_EQ(oblong.HitTest(&corner), -1);
  EXPECT_EQ(oblong.HitTest(&onSide), 0);
  EXPECT_EQ(oblong.HitTest(&inEnd), -1);
  oblong.SetOblong(1000, 500, 45);
  // On the turned slot (300, 300) is 424 along the axis, inside the half length of 500. The point
  // (400, -400) is 566 across it, far over the half width of 250.
  const POINT turnedEnd{300, 300}, turnedCorner{400, -400};
  EXPECT_EQ(oblong.HitTest(&turnedEnd), 0);
  EXPECT_EQ(oblong.HitTest(&turnedCorner), -1);

  CDCode donut;
  donut.SetDonut(1000, 600);
  // The ring runs from radius 300 to 500, so 400 is on it and the origin is in the hole.
  const POINT inRing{400, 0};
  EXPECT_EQ(donut.HitTest(&inRing), 0);
  EXPECT_EQ(donut.HitTest(&origin), -1);
}

// A turned rectangle whose extent leaves the coordinate range holds at the range's end.
TEST(DCodeTest, ExtentOfAHugeTurnedRectangleHoldsTheRange) {
  CDCode rect;
  ASSERT_TRUE(rect.SetRect(2000000000, 2000000000, 45));
  // The true extent is 2000000000 times the square root of 2, about 2.83e9. It is held at the
  // largest LONG instead of wrapping to a negative width.
  EXPECT_EQ(rect.GetExtentWidth(), 2147483647);
  EXPECT_EQ(rect.GetExtentHeight(), 2147483647);
  RECT r;
  rect.GetExtent(&r);
  EXPECT_EQ(r.right, 1073741823);
  EXPECT_EQ(r.top, -1073741823);
}

TEST(DCodeTest, ComparisonUnderATolerance) {
  CDCode a, b;
  a.SetRect(1000, 500, 0);
  b.SetRect(1010, 490, 0);
  // Both sides differ by exactly 10, and the tolerance includes its limit.
  EXPECT_TRUE(a.IsSame(&b, 10));
  EXPECT_FALSE(a.IsSame(&b, 9));
  a.SetRoundRect(1000, 500, 100, 0);
  b.SetRoundRect(1000, 500, 101, 0);
  // The tolerance does not stretch to the corner: a difference of 1 is enough to tell the two
  // apart even under 10. Apertures of different kinds are not the same either.
  EXPECT_FALSE(a.IsSame(&b, 10));
  b.SetRect(1000, 500, 0);
  EXPECT_FALSE(a.IsSame(&b, 10));

  CDCode m1, m2, round;
  m1.SetMacro("A");
  m2.SetMacro("B");
  const POINT o{0, 0};
  m1.MacroAddCircle(&o, 500, 1);
  m2.MacroAddCircle(&o, 500, 1);
  // Macros are compared by their primitives and not by their names.
  EXPECT_TRUE(m1.IsSame(&m2, 0));
  m2.MacroAddCircle(&o, 100, 0);
  EXPECT_FALSE(m1.IsSame(&m2, 0));
  round.SetRound(500);
  // A macro made of one circle covers the same area as the round aperture, yet it is still a
  // different kind and does not match.
  EXPECT_FALSE(m1.IsSame(&round, 0));
}

TEST(DCodeTest, TurningAndMirroringKeepTheCanonicalForm) {
  CDCode d;
  d.SetRect(1000, 500, 0);
  d.Rotate(90);
  ExpectForm(d, {DCODE_RECT, 500, 1000, 0, 0}, "turned 90");
  // The turn starts from 500 x 1000 at 0. At -30 the angle is out of range, so a quarter turn is
  // added and the sides swap, giving 1000 x 500 at 60.
  d.Rotate(-30);
  ExpectForm(d, {DCODE_RECT, 1000, 500, 0, 60}, "turned -30");
  // Mirroring turns 60 into -60, which normalises to 30 with the sides swapped once more.
  d.Mirror(TRUE, FALSE);
  ExpectForm(d, {DCODE_RECT, 500, 1000, 0, 30}, "mirrored");

  CDCode round;
  round.SetRound(300);
  round.Rotate(45);
  EXPECT_FLOAT_EQ(round.GetAngle(), 0);
  const POINT delta{1, 1};
  // A round aperture has no position of its own to move, so Offset answers FALSE.
  EXPECT_FALSE(round.Offset(&delta));
}

TEST(DCodeTest, InflateRefusesVanishingSizes) {
  CDCode d;
  d.SetRoundRect(1000, 500, 200, 0);
  // The amount is added to the whole width and height, not to each edge. The corner doubles from
  // 200 to 400 along with the short side, which goes from 500 to 1000.
  EXPECT_TRUE(d.Inflate(500));
  ExpectForm(d, {DCODE_ROUNDRECT, 1500, 1000, 400, 0}, "grown");
  // The height would become 0. The refusal comes before anything is changed, so the sides and
  // corner keep their values.
  EXPECT_FALSE(d.Inflate(-1000));
  ExpectForm(d, {DCODE_ROUNDRECT, 1500, 1000, 400, 0}, "refused");
  d.SetDonut(1000, 500);
  // The hole shrinks in proportion to the disc: 1000 to 800 is a factor of 0.8, and so 500 becomes
  // 400.
  EXPECT_TRUE(d.Inflate(-200));
  ExpectForm(d, {DCODE_DONUT, 800, 800, 400, 0}, "donut");
}

// Each shape is drawn as strokes whose ends reach half the stroke width beyond the end points. A
// 1000 x 400 rectangle is therefore a 400 wide stroke from -300 to 300, and a circle is a stroke
// of no length with round ends.
TEST(DCodeTest, OutlinesForLineConversion) {
  const struct {
    std::function<void(CDCode&)> set;
    // The calls in the order they must arrive. The rounded rectangle takes four: a bar covering
    // 1000 x 300, one covering 900 x 400, and two round strokes of the corner diameter 100 along y
    // = -150 and 150 that fill the corners.
    std::vector<std::string> expected;
  } cases[] = {
      {[](CDCode& d) { d.SetRound(500); }, {"line 0,0 0,0 w500 round"}},
      {[](CDCode& d) { d.SetRect(1000, 400, 0); }, {"line -300,0 300,0 w400 square"}},
      {[](CDCode& d) { d.SetRect(1000, 400, 90); }, {"line 0,-300 0,300 w400 square"}},
      {[](CDCode& d) { d.SetOblong(1000, 400, 0); }, {"line -300,0 300,0 w400 round"}},
      {[](CDCode& d) { d.SetRoundRect(1000, 400, 100, 0); },
       {"line -350,0 350,0 w300 square", "line -250,0 250,0 w400 square",
        "line -450,-150 450,-150 w100 round", "line -450,150 450,150 w100 round"}},
      {[](CDCode& d) { d.SetDonut(1000, 600); }, {"arc 0,0 r400 0+360 w200"}},
  };
  for (const auto& c : cases) {
    CDCode d;
    c.set(d);
    RecordingSink sink;
    EXPECT_TRUE(d.ToLines(&sink));
    EXPECT_EQ(sink.m_calls, c.expected);
  }
}

TEST(DCodeTest, SymbolAndShapeNames) {
  CDCode d;
  CString s;
  d.SetRound(1000);
  // The unit argument selects inches for 0, millimetres for 1 and mils for 2. A diameter of 1000
  // units is 0.010 inch or 10 mils.
  d.GetSymbolName(2, &s);
  EXPECT_STREQ(s, "r10.0");
  d.GetSymbolName(0, &s);
  EXPECT_STREQ(s, "r0.010");
  d.SetRoundRect(1000, 500, 100, 30);
  d.GetSymbolName(2, &s);
  // The corner follows the sides with an r and the angle with an a. The oblong below is at angle 0
  // and its name has no angle part.
  EXPECT_STREQ(s, "rect10.0x5.0xr1.0xa30");
  d.SetOblong(1000, 500, 0);
  d.GetSymbolName(1, &s);
  EXPECT_STREQ(s, "oval0.254x0.127");

  const struct {
    LCID lcid;
    const char* expected;
  } names[] = {{1033, "Oblong"}, {2052, "椭圆"}, {1028, "橢圓"}};
  for (const auto& n : names) {
    // The shape word follows the thread's locale: 1033 is US English, 2052 simplified Chinese and
    // 1028 traditional Chinese.
    SetThreadLocale(n.lcid);
    d.GetShapeName(&s);
    EXPECT_STREQ(s, n.expected);
  }
  // The locale belongs to the thread and outlives this test, so English is set again for whatever
  // runs next.
  SetThreadLocale(1033);
  d.SetMacro("Target");
  d.GetShapeName(&s);
  // A macro answers with its own name instead of a word for its kind.
  EXPECT_STREQ(s, "Target");
}

// Shapes that a standard aperture can express become one ADD line, with the sides swapped for a
// rotation of 90 or 270. Others need a macro first. For the rectangle at 30 degrees the corner
// (500, 250) turns to (308, 467), rounded to whole units before it is written as 0.003080,
// 0.004670, and the first corner is repeated to close the outline.
TEST(DCodeTest, Rs274xDefinitions) {
  const struct {
    std::function<void(CDCode&)> set;
    int nRotation, nUnit;
    // Null means that only the start of the macro is checked, as for the oblong at 45 degrees.
    const char* expected;
  } cases[] = {
      {[](CDCode& d) { d.SetRound(1000); }, 0, 0, "%ADD10C, 0.010000*%\n"},
      {[](CDCode& d) { d.SetRound(3937); }, 0, 1, "%ADD10C, 0.999998*%\n"},
      {[](CDCode& d) { d.SetDonut(1000, 600); }, 0, 0, "%ADD10C, 0.010000X0.006000*%\n"},
      {[](CDCode& d) { d.SetRect(1000, 500, 0); }, 90, 0, "%ADD10R, 0.005000X0.010000*%\n"},
      {[](CDCode& d) { d.SetRect(1000, 500, 0); }, 180, 0, "%ADD10R, 0.010000X0.005000*%\n"},
      {[](CDCode& d) { d.SetOblong(1000, 500, 0); }, 0, 0, "%ADD10O, 0.010000X0.005000*%\n"},
      {[](CDCode& d) { d.SetOblong(1000, 500, 0); }, 270, 0, "%ADD10O, 0.005000X0.010000*%\n"},
      {[](CDCode& d) { d.SetRect(1000, 500, 30); }, 0, 0,
       "%AMM_7*\n"
       "4, 1, 4, 0.003080, 0.004670, -0.005580, -0.000330, -0.003080, -0.004670, 0.005580, "
       "0.000330, 0.003080, 0.004670*\n"
       "%\n"
       "%ADD10M_7*%\n"},
      {[](CDCode& d) { d.SetOblong(1000, 500, 0); }, 45, 0, nullptr},
      {[](CDCode& d) { d.SetRoundRect(1000, 500, 200, 0); }, 0, 0,
       "%AMM_7*\n"
       "1, 1, 0.002000, 0.004000, 0.001500*\n"
       "1, 1, 0.002000, 0.004000, -0.001500*\n"
       "1, 1, 0.002000, -0.004000, 0.001500*\n"
       "1, 1, 0.002000, -0.004000, -0.001500*\n"
       "21, 1, 0.010000, 0.003000, 0.000000, 0.000000, 0*\n"
       "21, 1, 0.008000, 0.005000, 0.000000, 0.000000, 0*\n"
       "%\n"
       "%ADD10M_7*%\n"},
  };
  for (const auto& c : cases) {
    CDCode d;
    c.set(d);
    // Starting at 7 rather than 0 shows that the macro name really comes from the counter.
    int nCounter = 7;
    const CString s = Rs274x(d, 10, c.nRotation, c.nUnit, &nCounter);
    if (c.expected != nullptr) {
      EXPECT_STREQ(s, c.expected);
    } else {
      EXPECT_EQ(s.Left(8), "%AMM_7*\n");
    }
    // The counter moves on only when a macro was written. A plain definition must leave it at 7,
    // or later macro names would skip numbers.
    EXPECT_EQ(nCounter, s.Find("%AM") == 0 ? 8 : 7) << s.GetString();
  }
}
