// The ruler and user-origin tools driven through the board view: the measurement text, the right
// button, the X key, and the user origin with its repaint and modified flag.
#include "ToolFixture.h"

#include <IUnitInfo.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <corekit/IZoom.h>
#include <boardkeep/IGraphicData.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_Ruler.h>

#include <climits>
#include <type_traits>

namespace {

using sktest::ToolTest;

// Plays mouse moves and clicks in board coordinates against a measuring tool and an origin tool,
// then reads what they leave behind: status text, backing pixels, menu count or stored origin.
// Where the view is not needed, the tools sit on the stack and their functions are called
// directly. The last test brings its own view and host, so that repaint squares and the modified
// flag can be recorded. The asserts here hold both tool classes to being neither copyable nor
// assignable.
static_assert(!std::is_copy_constructible_v<CFunctionE_Ruler> && !std::is_copy_assignable_v<CFunctionE_Ruler>);
static_assert(!std::is_copy_constructible_v<CFunctionE_SetUserOrigin> &&
              !std::is_copy_assignable_v<CFunctionE_SetUserOrigin>);

class MeasureToolTest : public ToolTest {
protected:
  // The mil unit fixes the texts compared below: 100 board units are one mil. The snap flag is a
  // static of the view class, so it is shared by all views in the process and is set again before
  // each test.
  void SetUp() override {
    ToolTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    // No grid, so that the clicked points stay as they are.
    CBaseGraphicView::m_bSnapGrid = 0;
  }
};

TEST_F(MeasureToolTest, RulerShowsDistanceWhileMovingAndAtTheSecondClick) {
  auto* pRuler = new CFunctionE_Ruler;
  m_pMouse->Command(AddTool(pRuler));
  MoveToBoard(100000, 100000).LeftClick();
  EXPECT_EQ(pRuler->HasContent(), 1);
  MoveToBoard(110000, 100000);
  EXPECT_STREQ(m_pView->m_sStatus, "Distance:100.00(cx100.00,cy0.00)");
  MoveToBoard(110000, 110000).LeftClick();
  // Both legs are 100 mil, and the root of 100 * 100 + 100 * 100 is 141.42. The second click also
  // ends the measurement, so the next pair of clicks starts afresh.
  EXPECT_STREQ(m_pView->m_sStatus, "Distance:141.42(cx100.00,cy100.00)");
  EXPECT_EQ(pRuler->HasContent(), 0);
  // A second click on the first point measures 0.
  MoveToBoard(50000, 50000).LeftClick().LeftClick();
  EXPECT_STREQ(m_pView->m_sStatus, "Distance:0.00(cx0.00,cy0.00)");
}

TEST_F(MeasureToolTest, RulerMeasuresAcrossTheWholeCoordinateRange) {
  CUnitInfo unit(nullptr);
  unit.SetUnit(UNIT_MIL);
  // From INT_MIN + 1 to INT_MAX is 2 * 2147483647, so a plain int subtraction would overflow.
  const POINT low = {INT_MIN + 1, INT_MIN + 1};
  const POINT high = {INT_MAX, INT_MIN + 1};
  // 4294967294 board units are 42949672.94 mil: no wrap to a negative or small value.
  EXPECT_STREQ(CFunctionE_Ruler::FormatDistance(&unit, low, high), "Distance:42949672.94(cx42949672.94,cy0.00)");
}

TEST_F(MeasureToolTest, RightButtonCancelsAMeasurementOrLeavesTheMenuToTheView) {
  auto* pRuler = new CFunctionE_Ruler;
  m_pMouse->Command(AddTool(pRuler));
  const std::vector<uint32_t> before = Backing();
  MoveToBoard(100000, 100000).LeftClick();
  MoveToBoard(200000, 150000);
  EXPECT_NE(Backing(), before);
  m_pMouse->RightClick();
  EXPECT_EQ(pRuler->HasContent(), 0);
  EXPECT_EQ(m_pView->m_nContextMenus, 0);
  // With nothing left to cancel, the same button falls through to the view and the menu count goes
  // from 0 to 1.
  m_pMouse->RightClick();
  EXPECT_EQ(m_pView->m_nContextMenus, 1);
}

TEST_F(MeasureToolTest, XSwitchesTheWorkingAreaAndOtherKeysGoToTheView) {
  CFunctionE_Ruler ruler;
  CFunctionE_SetUserOrigin origin;
  // A result of 1 means the key was used, 0 leaves it to the view. Case matters, so 'x' is passed
  // on just like 'A'.
  for (CEditFunctionModuleObj* pTool : std::initializer_list<CEditFunctionModuleObj*>{&ruler, &origin}) {
    EXPECT_EQ(pTool->OnChar(&m_manager, nullptr, 'X'), 1);
    EXPECT_EQ(pTool->OnChar(&m_manager, nullptr, 'x'), 0);
    EXPECT_EQ(pTool->OnChar(&m_manager, nullptr, 'A'), 0);
  }
  CString sText;
  ASSERT_EQ(ruler.GetCommandStr(sText), 1);
  EXPECT_STREQ(sText, "Measure:Key down 'X' to show layer working area.");
  ASSERT_EQ(origin.GetCommandStr(sText), 1);
  EXPECT_STREQ(sText, "Set user origin:Key down 'X' to show layer working area.");
}

TEST_F(MeasureToolTest, UserOriginIsStoredFromTheClick) {
  auto* pOrigin = new CFunctionE_SetUserOrigin;
  m_pMouse->Command(AddTool(pOrigin));
  m_pView->SetAbsUserXY(0);
  MoveToBoard(120000, 80000).LeftClick();
  POINT origin = {0, 0};
  m_manager.GetGraphicData()->GetOrigin(&origin);
  EXPECT_EQ(origin.x, 120000);
  EXPECT_EQ(origin.y, 80000);
  EXPECT_EQ(pOrigin->OnRButtonDown(&m_manager, nullptr, CPoint(0, 0)), 0);
}

// A view that records its repaints and the modified flag, over a 1000-unit-a-pixel zoom.
class COriginView : public CRecordingGraphicWnd {
public:
  // 400 pixels over 400000 units and 300 over 300000 give the same scale on both axes, so eight
  // pixels are 8000 units in the checks.
  COriginView() : m_pZoom(CreateZoom()) {
    SIZE size = {400, 300};
    m_pZoom->SetClientSize(&size);
    RECT board = {0, 0, 400000, 300000};
    m_pZoom->SetViewRect(&board);
  }
  ~COriginView() { m_pZoom->Release(); }
  IZoom* GetZoom() override { return m_pZoom; }
  // Keeps only rectangles flagged as world coordinates; a repaint with a null rectangle is not
  // recorded.
  void Invalidate(RECT* pRect, BOOL bWorld) override {
    if (pRect != nullptr && bWorld) m_squares.push_back(*pRect);
  }
  IZoom* m_pZoom;
  std::vector<RECT> m_squares;
};

// Owns the graphic data it creates and releases it in the destructor.
class COriginHost : public CRecordingHost {
public:
  COriginHost() : m_pData(GetICreateGraphicObj()->CreateGraphicData()) {}
  ~COriginHost() { m_pData->Release(); }
  IGraphicData* GetGraphicData() override { return m_pData; }
  IGraphicData* m_pData;
};

TEST(UserOrigin, MarksTheBoardModifiedAndRepaintsBothMarksInUserCoordinates) {
  for (UINT nXYType : {0u, 1u}) {
    COriginView view;
    view.SetAbsUserXY(nXYType);
    COriginHost host;
    host.m_pGraphicWnd = &view;
    host.m_pData->SetOrigin(POINT{10000, 20000});
    CFunctionE_SetUserOrigin tool;
    tool.Moving(&host, CPoint(120, 80));
    tool.OnLButtonDown(&host, nullptr, CPoint(120, 80), false);
    POINT origin{};
    host.m_pData->GetOrigin(&origin);
    // The tool's own logical point is the reference, so the test does not rely on how the zoom
    // maps pixel (120, 80) to the board.
    const POINT expected = tool.GetLogic();
    EXPECT_EQ(origin.x, expected.x);
    EXPECT_EQ(origin.y, expected.y);
    EXPECT_TRUE(view.m_bModified);
    // Without user coordinates the origin is still stored and the board marked modified, but no
    // square is repainted.
    if (nXYType == 0) {
      EXPECT_TRUE(view.m_squares.empty());
      continue;
    }
    // Eight pixels around the new and the old origin.
    ASSERT_EQ(view.m_squares.size(), 2u);
    EXPECT_EQ(view.m_squares[0].left, expected.x - 8000);
    EXPECT_EQ(view.m_squares[0].right, expected.x + 8000);
    // The old origin was (10000, 20000), so its square starts at 10000 - 8000 = 2000 and 20000 -
    // 8000 = 12000.
    EXPECT_EQ(view.m_squares[1].left, 2000);
    EXPECT_EQ(view.m_squares[1].top, 12000);
  }
}

}  // namespace
