// The zoom-area, zoom-in/out and pan tools driven through the board view.
#include "ToolFixture.h"

#include <IPreviewWnd.h>
#include <corekit/IZoom.h>
#include <strakel/FunctionE_MoveScreen.h>
#include <strakel/FunctionE_ZoomArea.h>
#include <strakel/FunctionE_ZoomInOut.h>

#include <type_traits>
#include <vector>

namespace {

using sktest::ToolTest;

// A tool copied would share, and release twice, what it holds.
static_assert(!std::is_copy_constructible_v<CFunctionE_ZoomArea> && !std::is_copy_assignable_v<CFunctionE_ZoomArea>);
static_assert(!std::is_copy_constructible_v<CFunctionE_ZoomInOut> && !std::is_copy_assignable_v<CFunctionE_ZoomInOut>);
static_assert(!std::is_copy_constructible_v<CFunctionE_MoveScreen> &&
              !std::is_copy_assignable_v<CFunctionE_MoveScreen>);

// The rectangles a two-click tool finishes, instead of zooming.
class CRectProbe : public CFunctionE_ZoomArea {
public:
  explicit CRectProbe(BYTE bSnapCorner = 0) { m_bSnapCorner = bSnapCorner; }
  void TrackRectDone(CRect& rect, IFunctionModuleInfo*) override { m_rects.push_back(rect); }
  POINT Cur() const { return m_ptCur; }
  std::vector<CRect> m_rects;
};

bool NearZoom(POINT a, POINT b, LONG nTolerance) {
  return a.x - b.x <= nTolerance && b.x - a.x <= nTolerance && a.y - b.y <= nTolerance && b.y - a.y <= nTolerance;
}

// The board rectangle the view shows.
RECT ZoomVisible(IZoom* pZoom) {
  RECT rect;
  pZoom->GetClientRect(&rect);
  pZoom->DPtoLP(&rect);
  return rect;
}

TEST_F(ToolTest, ZoomAreaHandsOnTheNormalisedRectangleOfTwoClicks) {
  auto* pTool = new CRectProbe;
  m_pMouse->Command(AddTool(pTool));
  // A click before the mouse has been over the view is ignored.
  m_pMouse->LeftClick();
  EXPECT_EQ(pTool->HasContent(), 0);

  MoveToBoard(100000, 100000).LeftClick();
  EXPECT_EQ(pTool->HasContent(), 1);
  MoveToBoard(0, 280000).LeftClick();
  ASSERT_EQ(pTool->m_rects.size(), 1u);
  EXPECT_EQ(pTool->m_rects[0], CRect(0, 100000, 100000, 280000));
  EXPECT_EQ(pTool->HasContent(), 0);

  // Two clicks on one point, with no move between them, give an empty rectangle, handed on like
  // any other.
  MoveToBoard(50000, 50000).LeftClick().LeftClick();
  ASSERT_EQ(pTool->m_rects.size(), 2u);
  EXPECT_EQ(pTool->m_rects[1], CRect(50000, 50000, 50000, 50000));
  EXPECT_EQ(pTool->HasContent(), 0);
}

TEST_F(ToolTest, ZoomAreaMovingCornerIsNeverSnapped) {
  auto* pTool = new CRectProbe;
  m_pMouse->Command(AddTool(pTool));
  CBaseGraphicView::m_nSnapMode = 1;
  MoveToBoard(200000, 200000).LeftClick();
  // The origin is 5 pixels away: it would snap, but not while the rectangle is open.
  MoveToBoard(5000, 0);
  EXPECT_EQ(pTool->Cur().x, 5000);
  m_pMouse->LeftClick();
  ASSERT_EQ(pTool->m_rects.size(), 1u);
  EXPECT_EQ(pTool->m_rects[0], CRect(5000, 0, 200000, 200000));
  MoveToBoard(5000, 0);
  EXPECT_EQ(pTool->Cur().x, 0);
}

TEST_F(ToolTest, SnappedCornersAreTakenWhenTheToolAsksForThem) {
  auto* pTool = new CRectProbe(1);
  m_pMouse->Command(AddTool(pTool));
  CBaseGraphicView::m_nSnapMode = 1;
  MoveToBoard(4000, 3000).LeftClick();
  MoveToBoard(200000, 200000).LeftClick();
  ASSERT_EQ(pTool->m_rects.size(), 1u);
  EXPECT_EQ(pTool->m_rects[0], CRect(0, 0, 200000, 200000));
}

TEST_F(ToolTest, RightButtonDropsAnOpenRectangleOrLeavesTheClickToTheView) {
  auto* pTool = new CRectProbe;
  m_pMouse->Command(AddTool(pTool));
  MoveToBoard(100000, 100000).LeftClick();
  MoveToBoard(150000, 150000).RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  EXPECT_EQ(pTool->HasContent(), 0);
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  EXPECT_TRUE(pTool->m_rects.empty());
}

// The preview pane's view of where the board view looks.
class CZoomPreviewStub : public IPreviewWnd {
public:
  void ViewLocateAll(RECT*) override {}
  void ViewLocateCur(RECT* pVisible) override { m_located.push_back(*pVisible); }
  void ViewFeatures(CPtrArray*, ILayer*) override {}
  IDraw* GetDraw() override { return nullptr; }
  void Invalidate() override {}
  std::vector<RECT> m_located;
};

TEST_F(ToolTest, ZoomAreaFitsTheViewToTheRectangle) {
  CZoomPreviewStub preview;
  m_manager.SetPreviewWnd(&preview);
  m_pMouse->Command(AddTool(new CFunctionE_ZoomArea));
  MoveToBoard(100000, 100000).LeftClick();
  MoveToBoard(180000, 160000).LeftClick();
  const RECT view = ZoomVisible(m_pView->GetZoom());
  // The rectangle fills the view in one direction and is centred in the other.
  EXPECT_LE(view.left, 100000);
  EXPECT_GE(view.right, 180000);
  EXPECT_NEAR((view.left + view.right) / 2, 140000, 1000);
  EXPECT_NEAR((view.top + view.bottom) / 2, 130000, 1000);
  EXPECT_LT(view.right - view.left, 100000);
  // The preview pane is told where the view looks now.
  ASSERT_EQ(preview.m_located.size(), 1u);
  EXPECT_EQ(CRect(preview.m_located[0]), CRect(view));
  m_manager.SetPreviewWnd(nullptr);
}

// Two clicks a few pixels apart, or on the very same pixel with no move between them (a double
// click among them), span no area to fit: the view zooms in one step about them, as the zoom-in
// tool does, instead of into the tiny rectangle or not at all.
TEST_F(ToolTest, ZoomAreaClickedTwiceInPlaceZoomsInOneStep) {
  CZoomPreviewStub preview;
  m_manager.SetPreviewWnd(&preview);
  auto* pTool = new CFunctionE_ZoomArea;
  m_pMouse->Command(AddTool(pTool));
  IZoom* pZoom = m_pView->GetZoom();
  enum class Second { ThreePixelsAway, SamePixel, DoubleClick };
  for (const Second second : {Second::ThreePixelsAway, Second::SamePixel, Second::DoubleClick}) {
    SCOPED_TRACE(static_cast<int>(second));
    ResetZoom();
    preview.m_located.clear();
    const LONG nWide = pZoom->DPtoLP(100L);
    if (second == Second::DoubleClick) {
      MoveToBoard(200000, 150000).DoubleClick();
    } else {
      MoveToBoard(200000, 150000).LeftClick();
      if (second == Second::ThreePixelsAway) MoveToBoard(200000 + pZoom->DPtoLP(3L), 150000);
      m_pMouse->LeftClick();
    }
    EXPECT_EQ(pTool->HasContent(), 0) << "the rectangle is closed";
    const LONG nIn = pZoom->DPtoLP(100L);
    EXPECT_LT(nIn, nWide);
    EXPECT_GT(nIn, nWide / 2) << "one step, not into the rectangle of a few pixels";
    const RECT view = ZoomVisible(pZoom);
    EXPECT_TRUE(view.left < 200000 && view.right > 200000 && view.top < 150000 && view.bottom > 150000);
    EXPECT_EQ(preview.m_located.size(), 1u);
  }
  m_manager.SetPreviewWnd(nullptr);
}

TEST_F(ToolTest, ZoomInOutStepsAndKeepsTheContextMenuAway) {
  m_pMouse->Command(AddTool(new CFunctionE_ZoomInOut));
  const LONG nWide = m_pView->GetZoom()->DPtoLP(100L);
  MoveToBoard(200000, 150000).LeftClick();
  const LONG nIn = m_pView->GetZoom()->DPtoLP(100L);
  EXPECT_LT(nIn, nWide);
  m_pMouse->RightClick();
  EXPECT_GT(m_pView->GetZoom()->DPtoLP(100L), nIn);
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
}

TEST_F(ToolTest, PanKeepsTheGrabbedPointUnderTheMouse) {
  auto* pTool = new CFunctionE_MoveScreen;
  m_pMouse->Command(AddTool(pTool));
  HICON hIdle = pTool->GetHcursor();
  EXPECT_NE(hIdle, nullptr);
  const POINT grabbed = BoardOf(CPoint(200, 150));
  m_pMouse->MoveTo(CPoint(200, 150)).LeftClick();
  EXPECT_TRUE(pTool->IsDragging());
  EXPECT_NE(pTool->GetHcursor(), hIdle);
  EXPECT_NE(pTool->GetHcursor(), nullptr);

  // The view's own zoom keys are off during the drag.
  const LONG nScale = m_pView->GetZoom()->DPtoLP(100L);
  m_pMouse->Char('+');
  EXPECT_EQ(m_pView->GetZoom()->DPtoLP(100L), nScale);

  m_pMouse->MoveTo(CPoint(250, 130)).LeftClick();
  EXPECT_FALSE(pTool->IsDragging());
  EXPECT_EQ(pTool->GetHcursor(), hIdle);
  EXPECT_TRUE(NearZoom(BoardOf(CPoint(250, 130)), grabbed, 1000));
  m_pMouse->Char('+');
  EXPECT_LT(m_pView->GetZoom()->DPtoLP(100L), nScale);
}

TEST_F(ToolTest, PanDraggedFrameShowsTheSnapshotAtTheMouse) {
  AddPad(AddGraphicLayer(20000, TRUE), 200000, 150000);
  Repaint();
  const std::vector<uint32_t> before = Backing();
  m_pMouse->Command(AddTool(new CFunctionE_MoveScreen));
  m_pMouse->MoveTo(CPoint(200, 150)).LeftClick().MoveTo(CPoint(230, 140));
  const std::vector<uint32_t> dragged = Backing();
  // The pad's pixel moved by the drag; the board was not drawn again.
  EXPECT_EQ(dragged[140 * kWidth + 230] & 0xFFFFFF, before[150 * kWidth + 200] & 0xFFFFFF);
  EXPECT_NE(dragged[150 * kWidth + 200] & 0xFFFFFF, before[150 * kWidth + 200] & 0xFFFFFF);
}

TEST_F(ToolTest, LeavingOrRightClickDropsThePanAtTheMouse) {
  auto* pTool = new CFunctionE_MoveScreen;
  const UINT nPan = AddTool(pTool);
  const UINT nOther = AddTool(new CRectProbe);
  for (bool bLeave : {true, false}) {
    ResetZoom();
    m_pMouse->Command(nPan);
    const POINT grabbed = BoardOf(CPoint(100, 100));
    m_pMouse->MoveTo(CPoint(100, 100)).LeftClick().MoveTo(CPoint(160, 200));
    if (bLeave) {
      m_pMouse->Command(nOther);
    } else {
      m_pMouse->RightClick();
      EXPECT_EQ(m_pView->m_nContextMenus, 0);
    }
    EXPECT_FALSE(pTool->IsDragging()) << bLeave;
    EXPECT_TRUE(NearZoom(BoardOf(CPoint(160, 200)), grabbed, 1000)) << bLeave;
  }
  // Without a drag the right button is the view's.
  m_pMouse->Command(nPan).RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
}

}  // namespace
