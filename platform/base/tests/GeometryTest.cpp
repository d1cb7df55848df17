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
      {{0, 0, 0, 10}, {5, 5, 20, 20}, {5, 5, 20, 20}, TRUE},    // no width
      {{0, 0, 10, 10}, {3, 3, 3, 3}, {0, 0, 10, 10}, TRUE},     // a point
      {{1, 1, 1, 9}, {4, 4, 8, 4}, {0, 0, 0, 0}, FALSE},        // both empty
      {{10, 10, 0, 0}, {0, 0, 2, 2}, {0, 0, 2, 2}, TRUE},       // inverted counts as empty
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
