// The viewer document output dialog on an X server (Xvfb): the layer list with ticks, the texts,
// the masked password and the image buttons.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <testforge/OutputView.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "DrawBoard.h"
#include "ViewHost.h"
#include "res/TestforgeResource.h"

namespace {

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(OutputViewScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  tftest::CViewHost host;
  host.m_wnd.m_sTitle = "B12";
  host.m_pRoot->SetJobName("/jobs/B12");
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM, LAYER_TYPE_SIGNAL}) {
    IPhysicLayer* pLayer = bktest::CDrawBoard::AddLayerTo(host.m_pRoot->GetLayerList(), nType, 0xFF, 0xFF);
    CString sName;
    sName.Format("Layer %d", nType);
    pLayer->SetName(sName);
  }
  CFunction_OutputView view;
  vx::test::Prompts().ExpectDialog(IDD_OUTPUT_VIEW, vx::test::DriveDialog([out](vx::test::CDialogDriver& d) {
                                     d.Press(IDC_VIEW_ALL_ON);
                                     d.Type(IDC_VIEW_CORP_NAME, "Vexa Ltd");
                                     d.Type(IDC_VIEW_WORK_NO, "W-42");
                                     d.Type(IDC_VIEW_DESCRIPTION, "Fixture B12");
                                     d.Type(IDC_VIEW_PASSWORD, "secret");
                                     vx::test::ShowAndShootDialogIn(d.Dialog(), out, "en");
                                     d.Press(IDCANCEL);
                                   }));
  view.OnCommand(&host);
}

TEST(OutputViewScreenshot, DialogUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("OutputViewScreenshotChild.*", "vexa-output-view");
}

}  // namespace
