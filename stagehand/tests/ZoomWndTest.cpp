// The zoom-and-pan behaviour: keys, wheel, middle-button drag and zoom home.
#include <common/BoardUnits.h>
#include <corekit/IZoom.h>
#include <stagehand/ZoomWndImpl.h>

#include <gtest/gtest.h>

namespace {

// A window-less user of the behaviour with a given drawing and a record of preview refreshes.
class CZoomUser : public CZoomWndImpl {
public:
  // The zoom gets its client size straight from Size, as no window sends one. View measures the
  // same 400 by 300 pixels, so the two must change together.
  CZoomUser() : CZoomWndImpl(nullptr) { Size(400, 300); }

  void GetDrawRect(RECT* pRect) override { *pRect = m_drawRect; }
  CWnd* GetZoomWnd() override { return nullptr; }
  // Records the refreshes that bring a board rectangle; a refresh of the view's frame alone is
  // passed over.
  void RefreshPreviewWnd(BOOL bBoard, CRect* pBoard) override {
    if (!bBoard) return;
    m_nBoardRefreshes++;
    m_previewBoard = *pBoard;
  }

  // The board area seen through the client area. DPtoLP may return the edges unsorted, so tests
  // compare them through Contains or Width.
  RECT View() {
    RECT rect = {0, 0, 400, 300};
    GetShareZoom()->DPtoLP(&rect);
    return rect;
  }

  RECT m_drawRect = BOARD_EMPTY_EXTENT;
  int m_nBoardRefreshes = 0;
  RECT m_previewBoard = {};
};

// Sorts each pair of edges first, so that a flipped axis does not spoil the test; touching edges
// count as contained.
bool Contains(const RECT& outer, const RECT& inner) {
  auto lo = [](LONG a, LONG b) { return std::min(a, b); };
  auto hi = [](LONG a, LONG b) { return std::max(a, b); };
  return lo(outer.left, outer.right) <= lo(inner.left, inner.right) &&
         hi(outer.left, outer.right) >= hi(inner.left, inner.right) &&
         lo(outer.top, outer.bottom) <= lo(inner.top, inner.bottom) &&
         hi(outer.top, outer.bottom) >= hi(inner.top, inner.bottom);
}

LONG Width(const RECT& r) {
  return std::abs(r.right - r.left);
}

TEST(ZoomWnd, HomeOnAnEmptyBoardShowsFiveInchesAndTellsThePreviewTheEmptyExtent) {
  CZoomUser user;
  user.ZoomHome();
  const RECT view = user.View();
  EXPECT_TRUE(Contains(view, RECT{0, 0, 500000, 500000}));
  // A square fitted into 400 by 300 pixels is bound by the height: 500000 high gives about 666667
  // wide. So the shorter side is the one held under 550000.
  EXPECT_LT(std::min(Width(view), std::abs(view.bottom - view.top)), 500000 + 50000);
  EXPECT_EQ(user.m_nBoardRefreshes, 1);
  EXPECT_EQ(user.m_previewBoard.left, BOARD_EMPTY_EXTENT.left);
  EXPECT_EQ(user.m_previewBoard.bottom, BOARD_EMPTY_EXTENT.bottom);

  user.m_drawRect = {100000, 100000, 200000, 150000};
  user.ZoomHome();
  EXPECT_TRUE(Contains(user.View(), user.m_drawRect));
  EXPECT_LT(Width(user.View()), 500000);
}

TEST(ZoomWnd, KeysAndWheelZoomAndPan) {
  struct Case {
    UINT nChar;
    BOOL bHandled;
    int nWidthChange;  // -1 narrower (zoomed in), 0 same, 1 wider
    bool bMoves;
  };
  // 37 to 40 are the arrow key codes: left, up, right and down.
  const Case cases[] = {{37, TRUE, 0, true},   {38, TRUE, 0, true},  {39, TRUE, 0, true},    {40, TRUE, 0, true},
                        {'+', TRUE, -1, true}, {'-', TRUE, 1, true}, {',', FALSE, 0, false}, {'A', FALSE, 0, false}};
  for (const Case& c : cases) {
    CZoomUser user;
    user.m_drawRect = {0, 0, 400000, 300000};
    user.ZoomHome();
    const RECT before = user.View();
    EXPECT_EQ(user.Char(c.nChar), c.bHandled) << c.nChar;
    const RECT after = user.View();
    const LONG nDelta = Width(after) - Width(before);
    EXPECT_EQ((nDelta > 0) - (nDelta < 0), c.nWidthChange) << c.nChar;
    const bool bMoved = after.left != before.left || after.top != before.top || nDelta != 0;
    EXPECT_EQ(bMoved, c.bMoves) << c.nChar;
  }

  CZoomUser user;
  user.ZoomHome();
  const LONG nWidth = Width(user.View());
  // A wheel delta of 0 is expected to zoom in, like a positive one.
  user.MouseWheel(0);
  EXPECT_LT(Width(user.View()), nWidth);
  user.MouseWheel(-120);
  const LONG nWidthOut = Width(user.View());
  user.MouseWheel(-120);
  EXPECT_GT(Width(user.View()), nWidthOut);
  // One step back takes away the second turn outwards, so the width noted between the two turns
  // returns.
  user.ZoomPrev();
  EXPECT_EQ(Width(user.View()), nWidthOut);
}

TEST(ZoomWnd, MiddleButtonDragPansOnlyAfterAPress) {
  CZoomUser user;
  user.ZoomHome();
  const RECT before = user.View();
  CPoint ptEnd(150, 100);
  user.MButtonUp(ptEnd);
  EXPECT_EQ(user.View().left, before.left);

  CPoint ptStart(100, 100);
  user.MButtonDown(ptStart);
  user.MButtonUp(ptEnd);
  // The drag covers 150 - 100 = 50 pixels to the right, which lowers the view's left edge by that
  // length in board units; 2 units are left for rounding.
  const LONG nShift = user.GetShareZoom()->DPtoLP(50);
  EXPECT_NEAR(user.View().left, before.left - nShift, 2);
  // The first release ended the drag, so this one finds no press to measure from.
  user.MButtonUp(ptStart);
  EXPECT_NEAR(user.View().left, before.left - nShift, 2);
}

}  // namespace
