// The Windows rectangle rules that the board model's bounding rectangles rely on.
#include <base/Base.h>

#include <gtest/gtest.h>

TEST(Rect, EdgesLeftAndTopInsideRightAndBottomOutside) {
  CRect rc(0, 0, 10, 5);
  EXPECT_TRUE(rc.PtInRect(CPoint(0, 0)));
  EXPECT_TRUE(rc.PtInRect(CPoint(9, 4)));
  EXPECT_FALSE(rc.PtInRect(CPoint(10, 4)));
  EXPECT_FALSE(rc.PtInRect(CPoint(9, 5)));
}

TEST(Rect, UnionIgnoresEmptyRectangles) {
  struct Case {
    RECT a, b, expected;
    BOOL result;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {0, 0, 20, 20}, TRUE},
      {{0, 0, 0, 10}, {5, 5, 20, 20}, {5, 5, 20, 20}, TRUE},  // no width
      {{0, 0, 10, 10}, {3, 3, 3, 3}, {0, 0, 10, 10}, TRUE},   // a point
      {{1, 1, 1, 9}, {4, 4, 8, 4}, {0, 0, 0, 0}, FALSE},      // both empty
      {{10, 10, 0, 0}, {0, 0, 2, 2}, {0, 0, 2, 2}, TRUE},     // inverted counts as empty
  };
  for (const Case& c : cases) {
    CRect out(7, 7, 7, 7);
    EXPECT_EQ(out.UnionRect(&c.a, &c.b), c.result);
    EXPECT_EQ(out, CRect(c.expected));
  }
}

TEST(Rect, IntersectAndNormalize) {
  CRect out;
  RECT a{0, 0, 10, 10}, b{10, 0, 20, 10};
  EXPECT_FALSE(out.IntersectRect(&a, &b));  // touching edges do not overlap
  EXPECT_TRUE(out.IsRectNull());
  RECT c{5, 5, 15, 15};
  EXPECT_TRUE(out.IntersectRect(&a, &c));
  EXPECT_EQ(out, CRect(5, 5, 10, 10));
  CRect n(10, 20, 0, 5);
  n.NormalizeRect();
  EXPECT_EQ(n, CRect(0, 5, 10, 20));
}

// Sizes, centres and moves of rectangles at the ends of the 32-bit range (the unset extent of an
// empty board is (max, max, -max, -max)) hold at the ends instead of wrapping round; ordinary
// rectangles keep the Windows results.
TEST(Rect, ArithmeticAtTheEndsOfTheRangeHoldsThere) {
  constexpr LONG kMax = 0x7FFFFFFF;
  constexpr LONG kMin = -kMax - 1;
  const CRect unset(kMax, kMax, -kMax, -kMax);
  EXPECT_TRUE(unset.IsRectEmpty());
  EXPECT_EQ(unset.Width(), kMin);
  EXPECT_EQ(unset.Height(), kMin);
  const CRect wide(-kMax, -kMax, kMax, kMax);
  EXPECT_FALSE(wide.IsRectEmpty());
  EXPECT_EQ(wide.Size(), CSize(kMax, kMax));
  EXPECT_EQ(CRect(kMax - 2, kMax - 4, kMax, kMax).CenterPoint(), CPoint(kMax - 1, kMax - 2));

  struct Case {
    CRect rc;
    LONG dx, dy;
    CRect inflated, moved;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, 2, 3, {-2, -3, 12, 13}, {2, 3, 12, 13}},
      {{0, 0, 10, 10}, -2, -3, {2, 3, 8, 7}, {-2, -3, 8, 7}},
      {{kMin + 5, -5, kMax - 5, 5}, 10, 10, {kMin, -15, kMax, 15}, {kMin + 15, 5, kMax, 15}},
      {{kMin + 5, -5, kMax - 5, 5},
       -10,
       kMin,
       {kMin + 15, kMax - 4, kMax - 15, kMin + 5},
       {kMin, kMin, kMax - 15, kMin + 5}},
  };
  for (const Case& c : cases) {
    CRect inflated = c.rc;
    inflated.InflateRect(c.dx, c.dy);
    EXPECT_EQ(inflated, c.inflated);
    CRect moved = c.rc;
    moved.OffsetRect(c.dx, c.dy);
    EXPECT_EQ(moved, c.moved);
  }
  CRect deflated(0, 0, 10, 10);
  deflated.DeflateRect(kMin, 0);
  EXPECT_EQ(deflated, CRect(kMin, 0, kMax, 10));
  CRect far(0, 0, 100, 100);
  far.MoveToXY(kMax - 50, kMin);
  EXPECT_EQ(far, CRect(kMax - 50, kMin, kMax, kMin + 100));
}
