// The drawing tools' results on an X server (Xvfb), captured from the screen: a line chain, a
// pad, a rounded rectangle, a circle, a surface, a fillet, a dimension and a text, with a
// rectangle preview open mid-drag. The capture runs in a child process with the xcb platform.
#include "ToolFixture.h"

#include <DialogScript.h>
#include <IUnitInfo.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IVectorFont.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_Add2LineArc.h>
#include <strakel/FunctionE_AddCircle.h>
#include <strakel/FunctionE_AddDist.h>
#include <strakel/FunctionE_AddLine.h>
#include <strakel/FunctionE_AddPad.h>
#include <strakel/FunctionE_AddRect.h>
#include <strakel/FunctionE_AddSurface.h>
#include <strakel/FunctionE_AddText.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>

#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

class DrawToolScreenshotChild : public sktest::ToolTest {};

VX_CHILD_TEST_F(DrawToolScreenshotChild, ResultsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
  m_manager.GetGraphicData()->GetVectorFont()->Load();
  AddGraphicLayer(2000, TRUE);
  m_dcodePane.m_nSelNo = 10;
  m_pMouse->Command(AddTool(new CFunctionE_AddLine));
  MoveToBoard(40000, 40000).LeftClick();
  MoveToBoard(140000, 40000).LeftClick();
  MoveToBoard(140000, 120000).LeftClick();
  m_pMouse->RightClick();
  m_pMouse->Command(AddTool(new CFunctionE_Add2LineArc));
  MoveToBoard(90000, 40000).LeftClick();
  MoveToBoard(140000, 80000).LeftClick();
  MoveToBoard(120000, 60000).LeftClick();
  m_pMouse->Command(AddTool(new CFunctionE_AddPad));
  MoveToBoard(20000, 200000).LeftClick();
  m_pMouse->Command(AddTool(new CFunctionE_AddCircle));
  MoveToBoard(320000, 200000).LeftClick();
  MoveToBoard(380000, 200000).LeftClick();
  MoveToBoard(350000, 250000).LeftClick();
  m_pMouse->Command(AddTool(new CFunctionE_AddSurface));
  MoveToBoard(180000, 150000).LeftClick();
  MoveToBoard(260000, 150000).LeftClick();
  MoveToBoard(220000, 220000).LeftClick();
  m_pMouse->RightClick();
  m_pMouse->Command(AddTool(new CFunctionE_AddDist));
  MoveToBoard(20000, 260000).LeftClick();
  MoveToBoard(160000, 260000).LeftClick();
  MoveToBoard(90000, 285000).LeftClick();
  Prompts().ExpectDialog(IDD_TEXT_OPTION, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_TEXT_CONTENT, "VEXA");
                           d.Press(IDOK);
                         }));
  m_pMouse->Command(AddTool(new CFunctionE_AddText("Vexa-Cam\\StrakelTest\\Screenshot")));
  MoveToBoard(30000, 140000).LeftClick();
  m_pMouse->RightClick();
  auto* pRect = new CFunctionE_AddRect;
  m_pMouse->Command(AddTool(pRect));
  Prompts().ExpectDialog(IDD_INPUT_RADIO, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_RADIO_VALUE, "100");
                           d.Press(IDOK);
                         }));
  m_pMouse->Char('R');
  MoveToBoard(200000, 30000).LeftClick();
  MoveToBoard(300000, 90000).LeftClick();
  m_pView->Invalidate(nullptr, FALSE);
  EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
  // The next rectangle, open mid-drag.
  MoveToBoard(310000, 20000).LeftClick();
  MoveToBoard(390000, 120000);
  EXPECT_TRUE(vx::test::WaitUntilShown(&m_frame));
  const vx::test::CShot shot = vx::test::ShootWindow(&m_frame, out);
  // What the tools added, in the layer's yellow (the surface alone some 2500 pixels), the text
  // and the measurement in red, on the background.
  const CRect view = vx::test::AreaInShot(&m_frame, m_pView);
  vx::test::ExpectBoardIn(shot, view, RGB(0, 0, 94), {RGB(230, 200, 40)}, 4000);
  EXPECT_GT(shot.Count(RGB(220, 40, 40), view), 200);
}

TEST(DrawToolScreenshot, ResultsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("DrawToolScreenshotChild.*", "vexa-draw-tools");
}

}  // namespace
