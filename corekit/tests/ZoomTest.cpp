// The board view transform: mapping in the mirror modes, fitting, zoom steps, panning, history
// and the pointer placement of zooming at a position.
#include <corekit/IZoom.h>

#include <base/Cursor.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks the transform between world units and client pixels by comparing mapped numbers. Fit
// gives a view its client size and world rectangle, from which the scale follows; ToScreen and
// ToWorld then map single points, and ViewOf reads back the world area on show. Many cases put a
// 1000-unit square into 100 pixels, so that one pixel is ten units. Each test creates its own
// views, and the holder declared here releases them at the end of the scope. The mouse pointer is
// state outside the views, so the test that reads it sets it first.
struct ZoomPtr {
  IZoom* p = CreateZoom();
  ~ZoomPtr() { p->Release(); }
  IZoom* operator->() const { return p; }
};

POINT ToScreen(IZoom* z, LONG x, LONG y) {
  POINT pt{x, y};
  z->LPtoDP(&pt);
  return pt;
}

POINT ToWorld(IZoom* z, LONG x, LONG y) {
  POINT pt{x, y};
  z->DPtoLP(&pt);
  return pt;
}

// The client size goes in first because SetViewRect derives the scale from it. A 1000-unit square
// in 200 x 100 pixels takes the smaller ratio, 100 / 1000 = 0.1.
void Fit(IZoom* z, LONG cx, LONG cy, RECT rc) {
  SIZE size{cx, cy};
  z->SetClientSize(&size);
  z->SetViewRect(&rc);
}

// The mapped rectangle comes back ordered, with top the smaller y, even in mode 0 where world y
// grows upwards on screen. Callers can therefore subtract or compare edges in either mode.
RECT ViewOf(IZoom* z) {
  RECT rc;
  z->GetClientRect(&rc);
  z->DPtoLP(&rc);
  return rc;
}

}  // namespace

// World y grows upwards in mode 0, so the top pixel row of the initial 100-pixel client maps to y
// = 100.
TEST(Zoom, StartStateMirrorsYSoPixelOriginIsWorldTopOfClient) {
  ZoomPtr z;
  const POINT w = ToWorld(z.p, 0, 0);
  EXPECT_EQ(w.x, 0);
  EXPECT_EQ(w.y, 100);
  EXPECT_EQ(z->GetMirrorMode(), 0u);
  EXPECT_EQ(z->GetRefCount(), 1);
}

TEST(Zoom, SetViewRectCentresWithClientAspect) {
  ZoomPtr z;
  Fit(z.p, 200, 100, RECT{0, 0, 1000, 1000});
  // Height decides the zoom of 0.1, and the 200-pixel width then covers 2000 units centred on x =
  // 500. World x = 0 lies 500 units from the left edge, hence pixel 50.
  const POINT a = ToScreen(z.p, 0, 0);
  const POINT b = ToScreen(z.p, 1000, 1000);
  EXPECT_EQ(a.x, 50);
  EXPECT_EQ(a.y, 100);
  EXPECT_EQ(b.x, 150);
  EXPECT_EQ(b.y, 0);
  // The view is {-500, 0, 1500, 1000} at zoom 0.1: one pixel is ten world units.
  const POINT corner = ToWorld(z.p, 0, 100);
  EXPECT_EQ(corner.x, -500);
  EXPECT_EQ(corner.y, 0);
  EXPECT_EQ(z->DPtoLP(LONG{1}), 10);
  const RECT view = ViewOf(z.p);
  EXPECT_EQ(view.left, -500);
  EXPECT_EQ(view.right, 1500);
  EXPECT_EQ(view.top, 0);
  EXPECT_EQ(view.bottom, 1000);
}

TEST(Zoom, MirrorModesFlipTheAxesBothWays) {
  // Mode 0 flips y, mode 2 flips x, mode 1 flips both and mode 3 neither, which the pixel of the
  // world origin reveals. A mode of 7 is reported as 1 and maps like it.
  struct Case {
    UINT nMode;
    UINT nReported;
    POINT ptScreenOfOrigin;
  };
  // Client 100 x 100 showing {0, 0, 100, 100} at zoom 1.
  const Case cases[] = {{0, 0, {0, 100}}, {1, 1, {100, 100}}, {2, 2, {100, 0}}, {3, 3, {0, 0}}, {7, 1, {100, 100}}};
  for (const Case& c : cases) {
    ZoomPtr z;
    z->SetMirrorMode(c.nMode);
    Fit(z.p, 100, 100, RECT{0, 0, 100, 100});
    EXPECT_EQ(z->GetMirrorMode(), c.nReported) << c.nMode;
    const POINT s = ToScreen(z.p, 0, 0);
    EXPECT_EQ(s.x, c.ptScreenOfOrigin.x) << c.nMode;
    EXPECT_EQ(s.y, c.ptScreenOfOrigin.y) << c.nMode;
    const POINT back = ToWorld(z.p, s.x, s.y);
    EXPECT_EQ(back.x, 0) << c.nMode;
    EXPECT_EQ(back.y, 0) << c.nMode;
    const POINT p = ToWorld(z.p, 30, 20);
    const POINT q = ToScreen(z.p, p.x, p.y);
    EXPECT_EQ(q.x, 30) << c.nMode;
    EXPECT_EQ(q.y, 20) << c.nMode;
  }
}

TEST(Zoom, LengthsAreAtLeastOnePixelFromATenth) {
  ZoomPtr z;
  Fit(z.p, 100, 100, RECT{0, 0, 1000, 1000});  // zoom 0.1
  // One unit is 0.1 pixel here and is raised to 1 so that it does not vanish, while 0 stays 0. 25
  // units are 2.5 pixels and round to 3. At zoom 0.05 below, the minimum no longer applies and one
  // unit gives 0.
  EXPECT_EQ(z->LPtoDP(LONG{1}), 1);
  EXPECT_EQ(z->LPtoDP(LONG{0}), 0);
  EXPECT_EQ(z->LPtoDP(LONG{25}), 3);
  Fit(z.p, 100, 100, RECT{0, 0, 2000, 2000});  // zoom 0.05
  EXPECT_EQ(z->LPtoDP(LONG{1}), 0);
}

TEST(Zoom, ZoomInAndOutAtTheCentreScaleTheRequestedRectangle) {
  ZoomPtr z;
  Fit(z.p, 100, 100, RECT{0, 0, 1000, 1000});
  POINT centre{-1, -1};
  POINT origin{0, 0};
  // A step scales by 1.4 about the centre at 500: 1000 / 1.4 is about 714.3, so the edges lie near
  // 142.9 and 857.1. They read back as 142 and 857, a width of 715. Zooming out gives 1400 units
  // from -200.
  z->ZoomIn(&centre, &origin);
  RECT view = ViewOf(z.p);
  EXPECT_EQ(view.left, 142);
  EXPECT_EQ(view.right - view.left, 715);

  ZoomPtr out;
  Fit(out.p, 100, 100, RECT{0, 0, 1000, 1000});
  out->ZoomOut(&centre, &origin);
  view = ViewOf(out.p);
  EXPECT_EQ(view.left, -200);
  EXPECT_EQ(view.right - view.left, 1400);
}

TEST(Zoom, ZoomInAtAPositionCentresItAndMovesThePointer) {
  ZoomPtr z;
  Fit(z.p, 100, 100, RECT{0, 0, 1000, 1000});
  // A position that differs from the expected one, so the check below passes only if zooming moves
  // the pointer.
  SetCursorPos(-1, -1);
  POINT pos{25, 75};  // world (250, 250) in mode 0
  POINT origin{300, 400};
  z->ZoomIn(&pos, &origin);
  const POINT mid = ToWorld(z.p, 50, 50);
  EXPECT_NEAR(mid.x, 250, 1);
  EXPECT_NEAR(mid.y, 250, 1);
  POINT cursor{};
  GetCursorPos(&cursor);
  // The pointer follows the world point to the client centre: origin (300, 400) plus (50, 50).
  EXPECT_EQ(cursor.x, 350);
  EXPECT_EQ(cursor.y, 450);

  // At the centre (x < 0) the pointer stays where it is.
  SetCursorPos(7, 8);
  // Only x is negative here, which is enough to select the centre.
  POINT centre{-1, 0};
  z->ZoomIn(&centre, &origin);
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 7);
  EXPECT_EQ(cursor.y, 8);
}

TEST(Zoom, ZoomingStopsAtTheLimits) {
  ZoomPtr z;
  Fit(z.p, 100, 100, RECT{0, 0, 200000000, 200000000});
  const RECT before = ViewOf(z.p);
  POINT centre{-1, -1};
  // Another step out would need 280000000 units across, and the view stays as it was instead. The
  // origin may be null because zooming at the centre does not place the pointer.
  z->ZoomOut(&centre, nullptr);
  EXPECT_EQ(ViewOf(z.p).left, before.left);
  EXPECT_EQ(ViewOf(z.p).right, before.right);
}

TEST(Zoom, PanFollowsTheScreenInEveryMirrorMode) {
  // Pan right shows what lies to the right on the screen: the world point at the client centre
  // moves by 80 % of the view in the direction that is "right" on screen.
  for (UINT nMode : {0u, 1u, 2u, 3u}) {
    ZoomPtr z;
    z->SetMirrorMode(nMode);
    Fit(z.p, 100, 100, RECT{0, 0, 1000, 1000});
    const POINT before = ToScreen(z.p, 500, 500);
    z->PanRight();
    z->PanDown();
    const POINT after = ToScreen(z.p, 500, 500);
    // 80 % of 1000 units is 800, or 80 pixels at zoom 0.1. The fixed world point moves against the
    // pan, from 50 to -30, on both axes whatever the mirror mode.
    EXPECT_EQ(after.x - before.x, -80) << nMode;
    EXPECT_EQ(after.y - before.y, -80) << nMode;
    z->PanLeft();
    z->PanUp();
    const POINT back = ToScreen(z.p, 500, 500);
    EXPECT_EQ(back.x, before.x) << nMode;
    EXPECT_EQ(back.y, before.y) << nMode;
  }
}

TEST(Zoom, CenterAtAndOffsetViewKeepTheZoom) {
  ZoomPtr z;
  Fit(z.p, 100, 100, RECT{0, 0, 1000, 1000});
  POINT target{3000, -2000};
  z->CenterAt(&target);
  const POINT mid = ToWorld(z.p, 50, 50);
  EXPECT_EQ(mid.x, 3000);
  EXPECT_EQ(mid.y, -2000);
  // The offset is in world units, not pixels: at ten units a pixel, (10, 20) still moves the
  // centre by exactly 10 and 20.
  POINT offset{10, 20};
  z->OffsetView(&offset);
  const POINT moved = ToWorld(z.p, 50, 50);
  EXPECT_EQ(moved.x, 3010);
  EXPECT_EQ(moved.y, -1980);
  EXPECT_EQ(z->DPtoLP(LONG{1}), 10);
}

TEST(Zoom, SetZoomTakesTheGivenScaleAndRefusesNonPositive) {
  ZoomPtr z;
  POINT c{1000, 1000};
  // The point is a world position that ends up at the client centre. The scale is pixels per unit,
  // so 0.5 turns 100 units into 50 pixels.
  z->SetZoom(&c, 0.5);
  EXPECT_EQ(z->LPtoDP(LONG{100}), 50);
  const POINT mid = ToWorld(z.p, 50, 50);
  EXPECT_EQ(mid.x, 1000);
  EXPECT_EQ(mid.y, 1000);
  z->SetZoom(&c, 0.0);
  z->SetZoom(&c, -2.0);
  EXPECT_EQ(z->LPtoDP(LONG{100}), 50);
}

TEST(Zoom, ZoomRectShowsThePixelRectangle) {
  ZoomPtr z;
  z->SetMirrorMode(3);
  Fit(z.p, 100, 100, RECT{0, 0, 1000, 1000});
  // Mode 3 has no flip, so pixels times ten give the world rectangle directly. It is square like
  // the client, so fitting it adds no margin.
  RECT rc{10, 20, 60, 70};  // world {100, 200, 600, 700}
  z->ZoomRect(&rc);
  const RECT view = ViewOf(z.p);
  EXPECT_EQ(view.left, 100);
  EXPECT_EQ(view.top, 200);
  EXPECT_EQ(view.right, 600);
  EXPECT_EQ(view.bottom, 700);
}

TEST(Zoom, HistoryKeepsFiftyViewsAndStepsBackAndForth) {
  ZoomPtr z;
  SIZE size{100, 100};
  z->SetClientSize(&size);
  // Neighbouring views differ by 100 units in their left edge, which lets the loop below recognise
  // the oldest entry by a step that changes nothing. The 51st view pushes out the one at 0,
  // leaving 100 to 5000.
  for (int i = 0; i < 51; ++i) {
    RECT rc{i * 100, 0, i * 100 + 1000, 1000};
    z->SetViewRect(&rc);
  }
  int nBack = 0;
  LONG nLast = ViewOf(z.p).left;
  for (;;) {
    z->ZoomPrev();
    const LONG nLeft = ViewOf(z.p).left;
    if (nLeft == nLast) break;
    nLast = nLeft;
    ++nBack;
  }
  EXPECT_EQ(nBack, 49);  // 50 entries: the current one and 49 before it
  EXPECT_EQ(nLast, 100);
  z->ZoomNext();
  EXPECT_EQ(ViewOf(z.p).left, 200);
  z->ZoomPrev();
  EXPECT_EQ(ViewOf(z.p).left, 100);
  // An update after stepping back forgets the views ahead.
  z->PanRight();
  const LONG nAfterPan = ViewOf(z.p).left;
  z->ZoomNext();
  EXPECT_EQ(ViewOf(z.p).left, nAfterPan);
  // Clearing drops the earlier views but keeps the current one on show.
  z->ClearHistory();
  z->ZoomPrev();
  EXPECT_EQ(ViewOf(z.p).left, nAfterPan);
}

TEST(Zoom, CopyFromKeepsTheTargetsMirrorMode) {
  ZoomPtr source, target;
  source->SetMirrorMode(3);
  Fit(source.p, 200, 100, RECT{0, 0, 1000, 1000});
  target->CopyFrom(source.p, TRUE);
  EXPECT_EQ(target->GetMirrorMode(), 0u);
  RECT client;
  target->GetClientRect(&client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100);
  // The source, in mode 3, would put the world origin at pixel (50, 0). The target keeps its own y
  // flip and so shows it at the bottom, y = 100.
  const POINT s = ToScreen(target.p, 0, 0);
  EXPECT_EQ(s.x, 50);
  EXPECT_EQ(s.y, 100);
}

TEST(Zoom, VisibilityUsesTheGrownView) {
  ZoomPtr z;
  Fit(z.p, 100, 100, RECT{0, 0, 1000, 1000});  // visible {-10, -10, 1010, 1010}
  const RECT inside{500, 500, 600, 600};
  // Starts beyond the view's edge at 1000 but inside the grown edge at 1010. The two rectangles
  // after it miss the grown view by a single unit.
  const RECT margin{1005, 0, 1100, 10};
  const RECT right{1011, 0, 1100, 10};
  const RECT below{0, -100, 10, -11};
  EXPECT_TRUE(z->IsRectVisible(&inside));
  EXPECT_TRUE(z->IsRectVisible(&margin));
  EXPECT_FALSE(z->IsRectVisible(&right));
  EXPECT_FALSE(z->IsRectVisible(&below));
}

TEST(Zoom, ZeroClientSizeLeavesAUsableMapping) {
  ZoomPtr z;
  Fit(z.p, 100, 100, RECT{0, 0, 1000, 1000});
  SIZE none{0, 0};
  z->SetClientSize(&none);
  RECT rc{0, 0, 10, 10};
  z->SetViewRect(&rc);
  z->PanRight();
  // An empty client gives no scale to derive, so the 0.1 of the first Fit must survive both calls.
  // Ten units in 100 pixels would otherwise have made a pixel a tenth of a unit.
  EXPECT_EQ(z->DPtoLP(LONG{1}), 10);
}

TEST(Zoom, FarValuesStayWithinTwoToTheTwentyEightPixels) {
  // Device values of far points and huge lengths are bounded, so drawing code can add offsets.
  ZoomPtr z;
  POINT c{0, 0};
  z->SetZoom(&c, 100.0);
  constexpr LONG LIMIT = 1 << 28;
  EXPECT_EQ(z->LPtoDP(LONG{0x7FFFFFFF}), LIMIT);
  EXPECT_EQ(z->LPtoDP(static_cast<LONG>(0x80000001u)), -LIMIT);
  const POINT far = ToScreen(z.p, static_cast<LONG>(0x80000000u), 0x7FFFFFFF);
  // The extra 100 leaves room for the client offset added after the bound.
  EXPECT_LE(std::abs(far.x), LIMIT + 100);
  EXPECT_LE(std::abs(far.y), LIMIT + 100);
  const POINT near = ToScreen(z.p, 1, 0);
  const POINT origin = ToScreen(z.p, 0, 0);
  // The bound must not disturb ordinary points: one unit is still 100 pixels at this zoom.
  EXPECT_EQ(near.x - origin.x, 100);
}

// Views asked for at the ends of the 32-bit coordinates stay inside them: a pan or a zoom out
// stops at the end, and the whole range can be shown, where the view used to wrap to the far side.
TEST(Zoom, ViewsAtTheEndsOfTheRangeStayInsideIt) {
  using Check = bool (*)(const RECT& before, const RECT& after);
  // Each case fits rc, repeats pStep and hands the views before and after to check. The names say
  // which end is tested; the checks ask that the view reaches it without moving the wrong way.
  const struct {
    const char* pszName;
    RECT rc;
    void (*pStep)(IZoom*);
    Check check;
  } kCases[] = {
      {"whole range", RECT{-2147483647, -2147483647, 2147483647, 2147483647}, [](IZoom*) {},
       [](const RECT&, const RECT& a) { return a.left < -2147000000 && a.right > 2147000000; }},
      {"pan right at the right end", RECT{2147000000, 0, 2147483000, 1000}, [](IZoom* z) { z->PanRight(); },
       [](const RECT& b, const RECT& a) { return a.left >= b.left && a.right > 2147000000; }},
      {"pan left at the left end", RECT{-2147483000, 0, -2147000000, 1000}, [](IZoom* z) { z->PanLeft(); },
       [](const RECT& b, const RECT& a) { return a.right <= b.right && a.left < -2147000000; }},
      {"pan up at the top end", RECT{0, 2147000000, 1000, 2147483000}, [](IZoom* z) { z->PanUp(); },
       [](const RECT& b, const RECT& a) { return a.top >= b.top && a.bottom > 2147000000; }},
      {"zoom out of the whole range", RECT{-2147483647, -2147483647, 2147483647, 2147483647},
       [](IZoom* z) {
         POINT none{-1, -1};
         z->ZoomOut(&none, nullptr);
       },
       [](const RECT&, const RECT& a) { return a.left < -2147000000 && a.right > 2147000000; }},
      {"centre at the corner", RECT{0, 0, 100000000, 100000000},
       [](IZoom* z) {
         POINT corner{2147483647, 2147483647};
         z->CenterAt(&corner);
       },
       [](const RECT& b, const RECT& a) { return a.left > b.left && a.top > b.top && a.right > 2147000000; }},
  };
  for (const auto& c : kCases) {
    ZoomPtr z;
    // With a client twice as wide as high, the square whole range would need twice the width that
    // the coordinates offer, so fitting alone already meets the limit.
    Fit(z.p, 200, 100, c.rc);
    const RECT before = ViewOf(z.p);
    // Repeating the step also tests a view already at the end. The first pan right would move
    // 386400 units with only 647 left.
    for (int i = 0; i < 4; ++i) c.pStep(z.p);
    const RECT after = ViewOf(z.p);
    // An edge that wrapped to the other sign would break this order.
    EXPECT_LT(after.left, after.right) << c.pszName;
    EXPECT_LT(after.top, after.bottom) << c.pszName;
    EXPECT_TRUE(c.check(before, after)) << c.pszName << ": " << after.left << "," << after.top << " " << after.right
                                        << "," << after.bottom;
  }
}
