// The XOR feedback of the tools leaves the view's backing picture exactly as it was once it is
// erased: after rubber bands, polygons, snap marks and cross-hairs, after partial repaints that
// cross the feedback, and whether the right button drops it or another tool takes over.
#include "ToolFixture.h"

#include <strakel/FunctionE_SelectArea.h>
#include <strakel/FunctionE_ZoomArea.h>

#include <vector>

namespace {

// A two-click tool whose 'X' key switches the snap rectangle.
class CSnapRectTool : public CFunctionE_ZoomArea {
public:
  void TrackRectDone(CRect&, IFunctionModuleInfo*) override {}
  int OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) override {
    if (nChar != 'x') return 0;
    SnapRectSwitch(pInfo);
    return 1;
  }
};

class XorFeedbackTest : public sktest::ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    AddPad(AddGraphicLayer(30000, TRUE), 300000, 220000);
    m_nSelect = AddTool(new CFunctionE_SelectArea(0));
    m_nZoom = AddTool(new CSnapRectTool);
    m_nOther = AddTool(new CFunctionE_SelectArea(0));
    Repaint();
    m_board = Backing();
    CBaseGraphicView::m_nSnapMode = 1;
    m_pView->SetCursorType(1);
  }
  // A repaint of the rectangle (40, 40)-(220, 200), which the feedback crosses.
  void RepaintAcross() {
    const RECT dirty = {40, 40, 220, 200};
    Repaint(&dirty);
  }
  int Differing() {
    const std::vector<uint32_t> now = Backing();
    int n = 0;
    for (size_t i = 0; i < now.size(); ++i) n += now[i] != m_board[i];
    return n;
  }

  std::vector<uint32_t> m_board;
  UINT m_nSelect = 0;
  UINT m_nZoom = 0;
  UINT m_nOther = 0;
};

TEST_F(XorFeedbackTest, RectangleDroppedByTheRightButton) {
  m_pView->OnSelectRect();
  m_pMouse->Command(m_nSelect);
  // Near the origin (a snap cross), then away from it.
  MoveToBoard(4000, 3000);
  MoveToBoard(60000, 50000).LeftClick();
  EXPECT_EQ(Differing(), 0) << "the click takes the marks with the point it drops";
  MoveToBoard(180000, 170000);
  RepaintAcross();
  MoveToBoard(5000, 2000);
  MoveToBoard(200000, 120000);
  EXPECT_GT(Differing(), 0);
  m_pMouse->RightClick();
  EXPECT_EQ(Differing(), 0);
}

TEST_F(XorFeedbackTest, PolygonLeftWhenAnotherToolTakesOver) {
  m_pView->OnSelectPoly();
  m_pMouse->Command(m_nSelect);
  MoveToBoard(60000, 60000).LeftClick();
  MoveToBoard(200000, 80000).LeftClick();
  MoveToBoard(4000, 4000);
  MoveToBoard(150000, 190000).LeftClick();
  RepaintAcross();
  MoveToBoard(90000, 230000);
  EXPECT_GT(Differing(), 0);
  m_pMouse->Command(m_nOther);
  EXPECT_EQ(Differing(), 0);
}

TEST_F(XorFeedbackTest, PolygonClosedByTheRightButtonAfterARepaint) {
  m_pView->SetCursorType(2);
  m_pView->OnSelectPoly();
  m_pMouse->Command(m_nSelect);
  MoveToBoard(60000, 60000).LeftClick();
  MoveToBoard(200000, 80000).LeftClick();
  RepaintAcross();
  MoveToBoard(150000, 190000).LeftClick();
  MoveToBoard(120000, 150000);
  RepaintAcross();
  MoveToBoard(110000, 140000).RightClick();
  EXPECT_EQ(Differing(), 0);
}

TEST_F(XorFeedbackTest, SnapRectangleGoesWithTheToolThatShowedIt) {
  m_pMouse->Command(m_nZoom);
  m_pMouse->Char('x');
  // The switch repaints the whole view.
  Repaint();
  EXPECT_GT(Differing(), 0);
  MoveToBoard(290000, 210000).LeftClick();
  MoveToBoard(120000, 90000);
  RepaintAcross();
  MoveToBoard(100000, 80000);
  m_pMouse->Command(m_nOther);
  // What XOR cannot take back is repainted.
  Repaint();
  EXPECT_EQ(Differing(), 0);
}

}  // namespace
