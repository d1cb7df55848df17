// The main frame on an X server (Xvfb): the menu bar, a toolbar made by the frame, the board
// view showing a small board, and the status bar with unit, coordinates and a running progress.
#include "FrameFixture.h"
#include "ViewFixture.h"

#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <gdi/ImageFiles.h>
#include <stagehand/UnitInfo.h>
#include <ui/StdIds.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The view the frame makes in its middle, on the host services of the running test.
class CShotView : public shtest::CTestView {
  DECLARE_DYNCREATE(CShotView)

public:
  CShotView() : shtest::CTestView(s_pManager) { m_sViewName = "FrameScreenshot"; }
  static CSystemManager* s_pManager;
};

CSystemManager* CShotView::s_pManager = nullptr;
IMPLEMENT_DYNCREATE(CShotView, CView)

constexpr UINT kMenuId = 300;
constexpr UINT kToolBarId = 301;

const char kMenu[] =
    "MENU\n"
    "BEGIN\n"
    "  POPUP \"&File\"\n"
    "  BEGIN\n"
    "    MENUITEM \"&Open...\", 57601\n"
    "  END\n"
    "  POPUP \"&Edit\"\n"
    "  BEGIN\n"
    "    MENUITEM \"&Undo\", 57643\n"
    "    MENUITEM \"&Redo\", 57644\n"
    "  END\n"
    "  POPUP \"&View\"\n"
    "  BEGIN\n"
    "    MENUITEM \"Default setting\", 32800\n"
    "  END\n"
    "END\n";

const char kToolBar[] =
    "TOOLBAR 16, 15\n"
    "BEGIN\n"
    "  BUTTON 57601\n"
    "  SEPARATOR\n"
    "  BUTTON 57643\n"
    "  BUTTON 57644\n"
    "END\n";

// Three 16 x 15 buttons: a coloured square each on the transparent grey.
std::vector<BYTE> ButtonImages() {
  const COLORREF colours[] = {RGB(220, 180, 40), RGB(40, 90, 200), RGB(200, 40, 40)};
  const int nWidth = 16 * 3;
  std::vector<DWORD> bits(static_cast<size_t>(nWidth * 15), 0x00C0C0C0u);
  for (int i = 0; i < 3; ++i)
    for (int y = 2; y < 13; ++y)
      for (int x = 2; x < 14; ++x)
        bits[static_cast<size_t>(y * nWidth + i * 16 + x)] =
            (GetRValue(colours[i]) << 16) | (GetGValue(colours[i]) << 8) | GetBValue(colours[i]);
  HBITMAP hBitmap = ::CreateBitmap(nWidth, 15, 1, 32, bits.data());
  std::vector<BYTE> data;
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

const std::vector<BYTE> kImages = ButtonImages();

const vx::ResourceEntry kResources[] = {
    {RT_MENU, kMenuId, 0, kMenu, sizeof(kMenu) - 1},
    {RT_TOOLBAR, kToolBarId, 0, kToolBar, sizeof(kToolBar) - 1},
    {RT_BITMAP, kToolBarId, 0, kImages.data(), kImages.size()},
};

const CResourceModule& ShotResources() {
  static const CResourceModule module("FrameShot", {}, kResources);
  return module;
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(FrameScreenshotChild, ShowFrameOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CResourceScope scope(ShotResources());
  CSystemManager manager(GetICreateGraphicObj());
  shtest::BuildSmallBoard(manager.GetGraphicData());
  manager.GetGraphicData()->SetJobName("/jobs/b1");
  CShotView::s_pManager = &manager;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(CShotView);
  auto* pFrame = new shtest::CTestFrame(&manager);
  ASSERT_TRUE(pFrame->Create(nullptr, "Board", WS_OVERLAPPEDWINDOW, CRect(10, 10, 810, 610), nullptr,
                             MAKEINTRESOURCE(kMenuId), 0, &context));
  CBCGPToolBar toolBar;
  ASSERT_TRUE(pFrame->CreateToolBar(toolBar, AFX_IDW_TOOLBAR + 1, kToolBarId, nullptr, TRUE));
  auto* pView = dynamic_cast<CShotView*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
  ASSERT_NE(pView, nullptr);
  manager.SetGraphicWnd(pView);
  pFrame->SetActiveView(pView);
  pFrame->ShowWindow(SW_SHOW);
  pFrame->RecalcLayout();
  pFrame->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Board"));
  pFrame->UpdateUnitStr();
  pFrame->UpdateXYTypeStr();
  pFrame->UpdateSnapStr();
  pFrame->PostMessage(WM_SHOWXY, 160000, 130000);
  pFrame->Show(TRUE);
  pFrame->SetPos(60);
  pFrame->SetText("Drawing");
  pView->ZoomHome();
  EXPECT_TRUE(vx::test::WaitUntilShown(pFrame));
  const vx::test::CShot shot = vx::test::ShootWindow(pFrame, out);
  const CRect view = vx::test::AreaInShot(pFrame, pView);
  vx::test::ExpectBoardIn(shot, view, RGB(0, 0, 94), {RGB(220, 40, 40), RGB(230, 200, 40), RGB(40, 200, 40)}, 3000);
  // Below the view, the status bar's texts: unit, coordinates, the progress text.
  EXPECT_GT(shot.CountDark(CRect(0, view.bottom, shot.GetSize().cx, shot.GetSize().cy)), 300);
  manager.SetGraphicWnd(nullptr);
  pFrame->DestroyWindow();
  std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" /
                          "FrameScreenshot_Draws");
}

TEST(FrameScreenshot, FrameUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("FrameScreenshotChild.*", "vexa-frame");
}

}  // namespace
