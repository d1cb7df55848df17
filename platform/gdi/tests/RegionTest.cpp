// Regions, clipping, coordinate mapping and saved DC states.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Each case in the table names one point the combined region must hold and one it must not, so a
// mode that behaved like another would fail. The ellipse has its centre at (10, 10) and radius 5:
// (8, 8) lies in both shapes, (2, 2) only in the square, and (14, 5) in neither.
TEST(Region, CombineAndQuery) {
  CRgn a, b, out;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateEllipticRgn(5, 5, 15, 15);
  // CombineRgn writes into a region that must already exist, so the destination starts as an empty
  // rectangle.
  out.CreateRectRgn(0, 0, 0, 0);
  struct Case { int mode; POINT in; POINT out; };
  const Case cases[] = {{RGN_AND, {8, 8}, {2, 2}}, {RGN_OR, {2, 2}, {14, 5}},
                        {RGN_XOR, {2, 2}, {8, 8}}, {RGN_DIFF, {2, 2}, {8, 8}}};
  for (const Case& c : cases) {
    EXPECT_EQ(out.CombineRgn(&a, &b, c.mode), COMPLEXREGION) << c.mode;
    EXPECT_TRUE(out.PtInRegion(c.in)) << c.mode;
    EXPECT_FALSE(out.PtInRegion(c.out)) << c.mode;
  }
  EXPECT_FALSE(a.PtInRegion(10, 5));  // right edge left out
  a.OffsetRgn(3, 4);
  CRect box;
  EXPECT_EQ(a.GetRgnBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(3, 4, 13, 14));
  const POINT tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  CRgn poly;
  poly.CreatePolygonRgn(tri, 3, ALTERNATE);
  EXPECT_TRUE(poly.PtInRegion(1, 1));
  // (8, 8) is inside the triangle's bounding box but beyond its slanted side, where x + y = 10.
  EXPECT_FALSE(poly.PtInRegion(8, 8));
}

TEST(Clipping, RectanglesAndRegionsLimitDrawing) {
  CTestCanvas c(20, 10);
  c.Fill(RGB(255, 255, 255));
  CDC& dc = c.DC();
  dc.IntersectClipRect(2, 2, 12, 8);
  // Cutting columns 5 and 6 out of the clip leaves two rectangles, hence COMPLEXREGION, while the
  // outer bounds stay as they were.
  dc.ExcludeClipRect(5, 0, 7, 10);
  CRect box;
  EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
  EXPECT_EQ(box, CRect(2, 2, 12, 8));
  dc.FillSolidRect(0, 0, 20, 10, RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 0, 0));
  // The clip is dropped before the reads because GDI's GetPixel gives CLR_INVALID for points
  // outside it.
  dc.SelectClipRgn(nullptr);
  EXPECT_EQ(dc.GetPixel(1, 2), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(5, 4), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(11, 7), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(12, 7), RGB(255, 255, 255));
  CRgn rgn;
  rgn.CreateEllipticRgn(0, 0, 20, 10);
  dc.SelectClipRgn(&rgn);
  dc.FillSolidRect(0, 0, 20, 10, RGB(9, 9, 9));
  EXPECT_EQ(dc.GetPixel(10, 5), RGB(9, 9, 9));
  dc.SelectClipRgn(nullptr);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
}

TEST(Mapping, OriginsExtentsAndRoundTrip) {
  CTestCanvas c(40, 40);
  c.Fill(RGB(255, 255, 255));
  CDC& dc = c.DC();
  dc.SetViewportOrg(10, 10);
  dc.SetPixelV(0, 0, RGB(1, 1, 1));
  // The read goes through the same shifted origin as the write; the read at (10, 10) after the
  // reset shows which device pixel was really set.
  EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(1, 1, 1));
  dc.SetViewportOrg(0, 0);
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(1, 1, 1));
  // The mode comes first because MM_TEXT ignores changes to the extents.
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(20, -20);
  dc.SetViewportOrg(0, 30);
  // Device x is x * 20 / 100 and device y is y * -20 / 100 + 30, so (50, 50) becomes (10, 20) and
  // (-25, 100) becomes (-5, 10). The negative extent makes y grow upwards.
  POINT p[2] = {{50, 50}, {-25, 100}};
  dc.LPtoDP(p, 2);
  EXPECT_EQ(p[0].x, 10);
  EXPECT_EQ(p[0].y, 20);
  EXPECT_EQ(p[1].x, -5);
  EXPECT_EQ(p[1].y, 10);
  dc.DPtoLP(p, 2);
  EXPECT_EQ(p[0].x, 50);
  EXPECT_EQ(p[1].y, 100);
  dc.SelectStockObject(BLACK_BRUSH);
  // Without a pen the fill loses one more column and row than the open right and bottom edges, so
  // it covers x 0 to 8 and y 20 to 28.
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(0, 0, 50, 50);  // device (0, 30) to (10, 20)
  dc.SetMapMode(MM_TEXT);
  dc.SetViewportOrg(0, 0);
  EXPECT_EQ(dc.GetPixel(0, 20), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(8, 28), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(0, 30), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(9, 20), RGB(255, 255, 255));
}

TEST(SaveDC, RestoresObjectsAndAttributes) {
  CTestCanvas c(4, 4);
  CDC& dc = c.DC();
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  const int saved = dc.SaveDC();
  dc.SelectObject(&red);
  dc.SetROP2(R2_XORPEN);
  dc.SetViewportOrg(3, 3);
  dc.IntersectClipRect(0, 0, 1, 1);
  ASSERT_TRUE(dc.RestoreDC(saved));
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
  // Handles are compared, not wrappers, since the pen was never selected through a CPen of this
  // test.
  EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
  CRect box;
  EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 4, 4));
  // Restoring takes the saved state off the stack, so the same number cannot be used twice.
  EXPECT_FALSE(dc.RestoreDC(saved));
}

TEST(GdiObjects, DeletingASelectedObjectIsDeferred) {
  CTestCanvas c(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  HGDIOBJ old = SelectObject(c.DC(), pen);
  // Deletion succeeds while the pen is selected, yet the DC goes on drawing with it; the handle
  // dies only once the old pen is selected back.
  EXPECT_TRUE(DeleteObject(pen));
  c.DC().MoveTo(0, 0);
  c.DC().LineTo(3, 0);
  EXPECT_EQ(c.DC().GetPixel(1, 0), RGB(0, 255, 0));
  SelectObject(c.DC(), old);
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(SelectObject(c.DC(), reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);
}

// A thread that found a handle live learns of its deletion on another thread at its next call.
TEST(GdiObjects, DeletionOnAnotherThreadEndsAHandle) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  // These queries make this thread see both handles live before the deletion, which is the
  // condition being tested.
  ASSERT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
  ASSERT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
  std::thread([pen] { EXPECT_TRUE(DeleteObject(pen)); }).join();
  EXPECT_EQ(GetObjectType(pen), 0u);
  // Ending one handle must leave others that this thread has already looked up valid.
  EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);
}

// The wrapper FromHandle gives follows the handle's owner as it is attached and detached, for a
// pen of one's own and for a stock pen alike.
TEST(GdiObjects, FromHandleFollowsAttachAndDetach) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(7, 8, 9));
  for (HGDIOBJ h : {static_cast<HGDIOBJ>(pen), GetStockObject(WHITE_PEN)}) {
    CGdiObject* kept = CGdiObject::FromHandle(h);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(CGdiObject::FromHandle(h), kept);
    CPen owner;
    ASSERT_TRUE(owner.Attach(h));
    EXPECT_EQ(CGdiObject::FromHandle(h), &owner);
    // Detaching also keeps the CPen destructor from deleting the handle, which is still used
    // below.
    ASSERT_EQ(owner.Detach(), h);
    EXPECT_NE(CGdiObject::FromHandle(h), &owner);
    // Only the handle is compared, so the wrapper given after a detach need not be the earlier
    // one.
    EXPECT_EQ(CGdiObject::FromHandle(h)->m_hObject, h);
  }
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(CGdiObject::FromHandle(pen), nullptr);
  EXPECT_NE(CGdiObject::FromHandle(GetStockObject(WHITE_PEN)), nullptr);
}

// Painters on several threads at once, each making, selecting and deleting pens, brushes and
// DCs of its own while all share the same stock objects: every thread paints with its own
// objects, gets the stock ones back, and deletes what it made.
TEST(GdiObjects, PaintersOnManyThreadsKeepTheirOwnHandles) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 400;
  std::atomic<int> nFaults{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop changes it; the fault counter is
    // shared and therefore atomic.
    threads.emplace_back([t, &nFaults] {
      for (int i = 0; i < kRounds; ++i) {
        CTestCanvas c(4, 4);
        // A memory DC starts on the stock one-pixel bitmap that every such DC shares.
        CDC memory;
        const bool bMemoryDc = memory.CreateCompatibleDC(nullptr) != FALSE;
        // Red differs for each thread, from 1 to 8, so a pixel painted with another thread's
        // object shows up. Green wraps after 255: round 300 uses 44.
        const COLORREF cr = RGB(t + 1, i % 256, 7);
        CPen pen(PS_SOLID, 1, cr);
        CBrush brush(cr);
        CPen* pOldPen = c.DC().SelectObject(&pen);
        CBrush* pOldBrush = c.DC().SelectObject(&brush);
        c.DC().Rectangle(0, 0, 4, 4);
        // (1, 1) shows the brush and (0, 0) the pen's border.
        const bool bPainted = c.DC().GetPixel(1, 1) == cr && c.DC().GetPixel(0, 0) == cr;
        const bool bStockBack = pOldPen != nullptr && pOldPen->m_hObject == GetStockObject(BLACK_PEN) &&
                                pOldBrush != nullptr && pOldBrush->m_hObject == GetStockObject(WHITE_BRUSH);
        if (bStockBack) {
          c.DC().SelectObject(pOldPen);
          c.DC().SelectObject(pOldBrush);
        }
        const bool bDeleted = pen.DeleteObject() && brush.DeleteObject();
        if (!bMemoryDc || !bPainted || !bStockBack || !bDeleted) ++nFaults;
      }
    });
  }
  // The joins must come before the count is read and before the counter the threads refer to goes
  // out of scope.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(nFaults.load(), 0);
  // After 3200 rounds of selecting them in and out, the shared stock objects must still be live
  // and refuse deletion.
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), DWORD(OBJ_PEN));
  EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
}

}  // namespace
