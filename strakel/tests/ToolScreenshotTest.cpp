// The tools' feedback on an X server (Xvfb), captured from the screen: an open rectangle and a
// selection polygon, the snap rectangle, the grid dots and the cross-hair over a small board.
// The capture runs in a child process of this test binary with the xcb platform.
#include "ToolFixture.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <corekit/ICorekit.h>
#include <strakel/FunctionE_SelectArea.h>
#include <ui/WinApp.h>

#include <cstdlib>

namespace {

// A selection tool with grid snapping whose 'X' key switches the snap rectangle.
class CGridSelectTool : public CFunctionE_SelectArea {
public:
  CGridSelectTool() { m_bGrid = TRUE; }
  int OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) override {
    if (nChar != 'x') return 0;
    SnapRectSwitch(pInfo);
    return 1;
  }
};

class ToolScreenshotChild : public sktest::ToolTest {};

VX_CHILD_TEST_F(ToolScreenshotChild, FeedbackOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const Layer layer = AddGraphicLayer(24000, TRUE);
  for (int i = 0; i < 4; ++i) AddPad(layer, 80000 + i * 70000, 90000);
  AddPad(layer, 300000, 230000);
  m_pView->GetDraw()->SetGridStep(20000);
  m_pView->SetCursorType(1);
  CBaseGraphicView::m_nSnapMode = 1;
  m_pMouse->Command(AddTool(new CGridSelectTool));
  m_pMouse->Char('x');
  m_pView->Invalidate(nullptr, FALSE);
  EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
  m_pView->OnSelectPoly();
  MoveToBoard(40000, 150000).LeftClick();
  MoveToBoard(180000, 140000).LeftClick();
  MoveToBoard(220000, 270000).LeftClick();
  MoveToBoard(90000, 250000);
  m_pView->OnSelectRect();
  MoveToBoard(250000, 40000).LeftClick();
  MoveToBoard(370000, 170000);
  EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
  const vx::test::CShot shot = vx::test::ShootWindow(&m_frame, out);
  // The five red pads on the background; the feedback is drawn inverted, the background's
  // inverse on it, and the cross-hair spans the view across and down.
  const COLORREF crInverse = RGB(255, 255, 161);
  const CRect view = vx::test::AreaInShot(&m_frame, m_pView);
  vx::test::ExpectBoardIn(shot, view, RGB(0, 0, 94), {RGB(220, 40, 40), crInverse}, 1500);
  int nFullRows = 0, nFullColumns = 0;
  for (int y = view.top; y < view.bottom; ++y)
    nFullRows += shot.Count(crInverse, CRect(view.left, y, view.right, y + 1)) > view.Width() / 2 ? 1 : 0;
  for (int x = view.left; x < view.right; ++x)
    nFullColumns += shot.Count(crInverse, CRect(x, view.top, x + 1, view.bottom)) > view.Height() / 2 ? 1 : 0;
  EXPECT_GE(nFullRows, 1);
  EXPECT_GE(nFullColumns, 1);
}

TEST(ToolScreenshot, FeedbackUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ToolScreenshotChild.*", "vexa-tools");
}

}  // namespace
