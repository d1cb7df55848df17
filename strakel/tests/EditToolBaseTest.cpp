// The interactive tool base and the constrained-move base, driven through the board view by the
// mouse script: snapping in its order and tolerances, the feedback marks, the edited-feature
// count, the right button and leaving the tool, and the constrained points.
#include "ToolFixture.h"
#include "LineEnds.h"

#include <boardkeep/IDraw.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IZoom.h>
#include <strakel/MoveFunctionModule.h>

#include <limits>
#include <utility>

namespace {

using sktest::SamePoint;

using sktest::ToolTest;

// A move tool that shows its points and its constrained point, and holds a half-done input
// after a click.
class CProbeTool : public CMoveFunctionModule {
public:
  void OnLButtonDown(IFunctionModuleInfo*, CDC*, CPoint, bool) override { m_bContent = 1; }
  int HasContent() override { return m_bContent; }
  int ResetContent(IFunctionModuleInfo*) override { return std::exchange(m_bContent, 0); }
  int OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) override {
    if (nChar != 'X' && nChar != 'x') return 0;
    SnapRectSwitch(pInfo);
    return 1;
  }

  POINT Cur() const { return m_ptCur; }
  POINT Logic() const { return m_ptLogic; }
  BOOL SnapRectOn() const { return m_bSnapRect; }
  void UseGrid() { m_bGrid = TRUE; }
  /// Snaps a board point as a mouse move to it would.
  POINT SnapAt(IFunctionModuleInfo* pInfo, POINT pt) {
    m_ptLogic = pt;
    m_ptCur = pt;
    OnSnap(pInfo);
    return m_ptCur;
  }
  CPoint HV(CPoint r, CPoint* pOther, POINT cursor) {
    m_ptLogic = cursor;
    return GetHVPoint(r, pOther);
  }

  int m_bContent = 0;
};

class EditToolTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    m_pTool = new CProbeTool;
    m_nTool = AddTool(m_pTool);
    m_pMouse->Command(m_nTool);
  }
  // The board is centred on the origin: (-200000, -150000)-(200000, 150000).
  void CentreOnOrigin() {
    RECT board = {-200000, -150000, 200000, 150000};
    m_pView->GetZoom()->SetViewRect(&board);
  }

  CProbeTool* m_pTool = nullptr;
  UINT m_nTool = 0;
};

TEST_F(EditToolTest, SnapModeOtherThanOneLeavesTheMousePoint) {
  CentreOnOrigin();
  for (UINT nMode : {0u, 2u}) {
    CBaseGraphicView::m_nSnapMode = nMode;
    MoveToBoard(3000, 2000);
    EXPECT_TRUE(SamePoint(m_pTool->Cur(), m_pTool->Logic())) << nMode;
    EXPECT_TRUE(SamePoint(m_pTool->Cur(), POINT{3000, 2000})) << nMode;
  }
  CBaseGraphicView::m_nSnapMode = 1;
  MoveToBoard(3000, 2000);
  EXPECT_TRUE(SamePoint(m_pTool->Cur(), POINT{0, 0}));
}

TEST_F(EditToolTest, GridRoundsHalvesAwayFromZeroWithinTheTolerance) {
  CentreOnOrigin();
  m_pTool->UseGrid();
  m_pView->GetDraw()->SetGridStep(10000);
  const struct {
    LONG x;
    LONG nSnapped;
  } cases[] = {{-15000, -20000}, {24900, 20000}, {25000, 30000}, {-25000, -30000}, {14000, 10000}};
  for (const auto& c : cases) {
    EXPECT_TRUE(SamePoint(m_pTool->SnapAt(&m_manager, POINT{c.x, 100000}), POINT{c.nSnapped, 100000})) << c.x;
  }
  // Grid snapping follows the view's grid switch.
  CBaseGraphicView::m_bSnapGrid = 0;
  EXPECT_TRUE(SamePoint(m_pTool->SnapAt(&m_manager, POINT{24900, 100000}), POINT{24900, 100000}));
}

TEST_F(EditToolTest, GridNeedsTenPixelsAStepForSnapsAndDots) {
  CentreOnOrigin();
  m_pTool->UseGrid();
  const struct {
    int nStep;
    bool bGrid;
  } cases[] = {{9000, false}, {10000, true}};
  for (const auto& c : cases) {
    m_pView->GetDraw()->SetGridStep(c.nStep);
    const POINT snapped = m_pTool->SnapAt(&m_manager, POINT{3 * c.nStep + 2000, 5 * c.nStep + 1000});
    EXPECT_EQ(SamePoint(snapped, POINT{3 * c.nStep, 5 * c.nStep}), c.bGrid) << c.nStep;
    m_pView->Invalidate(nullptr, FALSE);
    Repaint();
    const std::vector<uint32_t> pixels = Backing();
    const CPoint dot = PixelOf(POINT{c.nStep * 2, c.nStep * 2});
    EXPECT_EQ((pixels[static_cast<size_t>(dot.y) * kWidth + dot.x] & 0xFFFFFF) == 0xFFFFFF, c.bGrid) << c.nStep;
  }
}

TEST_F(EditToolTest, FirstSnapNeedsTenPixelsLaterOnesOnlyBeCloser) {
  CentreOnOrigin();
  CBaseGraphicView::m_nSnapMode = 1;
  // The origin 9 pixels away snaps, 10 pixels away does not.
  MoveToBoard(9000, 0);
  EXPECT_TRUE(SamePoint(m_pTool->Cur(), POINT{0, 0}));
  MoveToBoard(10000, 0);
  EXPECT_TRUE(SamePoint(m_pTool->Cur(), POINT{10000, 0}));

  // A pad's centre snaps from anywhere on the pad; the origin replaces it only when closer.
  AddPad(AddGraphicLayer(40000, TRUE), 20000, 0);
  MoveToBoard(6000, 0);
  EXPECT_TRUE(SamePoint(m_pTool->Cur(), POINT{0, 0}));
  MoveToBoard(12000, 0);
  EXPECT_TRUE(SamePoint(m_pTool->Cur(), POINT{20000, 0}));
}

TEST_F(EditToolTest, SnapRectangleIsTheCurrentLayerExtentWhenSwitchedOn) {
  CentreOnOrigin();
  CBaseGraphicView::m_nSnapMode = 1;
  // No current layer: the mode is on, nothing snaps; the key switches it off again.
  m_pMouse->Char('x');
  EXPECT_TRUE(m_pTool->SnapRectOn());
  MoveToBoard(-95000, 55000);
  EXPECT_TRUE(SamePoint(m_pTool->Cur(), POINT{-95000, 55000}));
  m_pMouse->Char('X');
  EXPECT_FALSE(m_pTool->SnapRectOn());

  const auto layer = AddGraphicLayer(20000, TRUE);
  AddPad(layer, -90000, 60000);
  AddPad(layer, 110000, -60000);
  m_pMouse->Char('x');
  // Corners and centre of the layer's extent around the pads' centres.
  RECT r;
  ASSERT_TRUE(layer.pLayer->GetRect(&r, TRUE, nullptr, TRUE, TRUE));
  EXPECT_NEAR(r.left, -90000, 1);
  EXPECT_NEAR(r.right, 110000, 1);
  const struct {
    POINT mouse;
    POINT snapped;
  } cases[] = {
      {{-94000, -56000}, {r.left, r.top}}, {{106000, 64000}, {r.right, r.bottom}}, {{13000, -3000}, {10000, 0}}};
  for (const auto& c : cases) {
    MoveToBoard(c.mouse.x, c.mouse.y);
    EXPECT_TRUE(SamePoint(m_pTool->Cur(), c.snapped))
        << c.mouse.x << " gave " << m_pTool->Cur().x << "," << m_pTool->Cur().y;
  }
}

TEST_F(EditToolTest, CursorTypeDecidesTheMarks) {
  CentreOnOrigin();
  m_pView->Invalidate(nullptr, FALSE);
  Repaint();
  const std::vector<uint32_t> board = Backing();
  // The marks on the screen: what differs from the board alone.
  auto marks = [&] {
    const std::vector<uint32_t> now = Backing();
    int n = 0;
    for (size_t i = 0; i < now.size(); ++i) n += (now[i] & 0xFFFFFF) != (board[i] & 0xFFFFFF);
    return n;
  };
  const struct {
    UINT nSnapMode;
    UINT nCursorType;
    POINT mouse;
    int nMarks;
  } cases[] = {
      {0, 0, {50000, 50000}, 0},
      // The snap cross alone: two 21-pixel lines crossing on one pixel, which XOR takes out.
      {1, 0, {5000, 0}, 40},
      // A full row and a full column through the point.
      {0, 1, {50000, 50000}, kWidth + kHeight - 2},
      // The snap cross and the cross-hair through the snapped point.
      {1, 1, {5000, 0}, 40 + kWidth + kHeight - 2},
  };
  for (const auto& c : cases) {
    CBaseGraphicView::m_nSnapMode = c.nSnapMode;
    m_pView->SetCursorType(c.nCursorType);
    m_pView->Invalidate(nullptr, FALSE);
    Repaint();
    MoveToBoard(c.mouse.x, c.mouse.y);
    EXPECT_EQ(marks(), c.nMarks) << c.nSnapMode << " " << c.nCursorType;
  }
  // Leaving the tool takes the marks away.
  m_pMouse->Command(AddTool(new CProbeTool));
  EXPECT_EQ(marks(), 0);
}

TEST_F(EditToolTest, EditedFeatureCountShowsItsTotal) {
  m_pTool->AddEditObjNum(&m_manager, 2, FALSE);
  EXPECT_EQ(m_pView->m_sStatus, "");
  m_pTool->AddEditObjNum(&m_manager, 3, TRUE);
  EXPECT_EQ(m_pView->m_sStatus, "Edited feature: 3, Total edited feature: 5.");
  m_pMouse->Command(m_nTool);
  m_pTool->AddEditObjNum(&m_manager, 1, TRUE);
  EXPECT_EQ(m_pView->m_sStatus, "Edited feature: 1, Total edited feature: 1.");
}

TEST_F(EditToolTest, RightButtonAndLeavingDropAHalfDoneInput) {
  m_pMouse->MoveTo(CPoint(50, 50)).RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  m_pMouse->LeftClick().RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
  EXPECT_EQ(m_pTool->HasContent(), 0);
  m_pMouse->LeftClick().Command(AddTool(new CProbeTool));
  EXPECT_EQ(m_pTool->HasContent(), 0);
}

TEST(HVPoint, OneReferenceKeepsTheNearestOfEightDirections) {
  CProbeTool tool;
  const struct {
    POINT cursor;
    POINT expected;
  } cases[] = {{{100, 40}, {100, 0}}, {{100, 49}, {100, 0}},      {{100, 50}, {100, 100}},
               {{40, 100}, {0, 100}}, {{-60, 100}, {-100, 100}},  {{-100, -30}, {-100, 0}},
               {{0, 0}, {0, 0}},      {{-100, -90}, {-100, -100}}};
  for (const auto& c : cases) {
    const CPoint pt = tool.HV(CPoint(0, 0), nullptr, c.cursor);
    EXPECT_TRUE(SamePoint(pt, c.expected)) << c.cursor.x << "," << c.cursor.y << " gave " << pt.x << "," << pt.y;
  }
}

TEST(HVPoint, TwoReferencesTakeTheCrossingsAndTheLinesThroughBoth) {
  CProbeTool tool;
  CPoint q(1000, 0);
  EXPECT_TRUE(SamePoint(tool.HV(CPoint(0, 0), &q, POINT{990, 20}), POINT{990, 0}));
  q = CPoint(1000, 500);
  EXPECT_TRUE(SamePoint(tool.HV(CPoint(0, 0), &q, POINT{1000, 10}), POINT{1000, 0}));
  EXPECT_TRUE(SamePoint(tool.HV(CPoint(0, 0), &q, POINT{760, 740}), POINT{750, 750}));
  // Both on one rising diagonal: the foot of the cursor on it.
  q = CPoint(1000, 1000);
  EXPECT_TRUE(SamePoint(tool.HV(CPoint(0, 0), &q, POINT{400, 300}), POINT{350, 350}));
}

TEST(HVPoint, PointsNearTheEndsOfTheRangeStayInIt) {
  constexpr LONG kMax = std::numeric_limits<LONG>::max();
  constexpr LONG kMin = std::numeric_limits<LONG>::min();
  CProbeTool tool;
  // Offsets across the whole range do not wrap.
  CPoint pt = tool.HV(CPoint(kMax - 10, kMax - 10), nullptr, POINT{kMin + 10, kMin + 1000});
  EXPECT_TRUE(SamePoint(pt, POINT{kMin + 10, kMin + 10})) << pt.x << "," << pt.y;
  // A diagonal that runs past the end is held there.
  pt = tool.HV(CPoint(kMin + 5, 0), nullptr, POINT{kMax, kMax});
  EXPECT_EQ(pt.x, kMax);
  EXPECT_EQ(pt.y, kMax);
  CPoint q(kMax, kMin);
  pt = tool.HV(CPoint(kMin, kMax), &q, POINT{0, 0});
  EXPECT_TRUE(SamePoint(pt, POINT{0, -1})) << pt.x << "," << pt.y;
}

}  // namespace
