// A worker command owns the board: while it adds, moves and deletes features the view keeps
// showing its last finished picture, routes no command, and the worker reads the title through
// the user-interface thread; when it is done the view paints the new board.
#include "ViewFixture.h"

#include <corekit/IZoom.h>
#include <corekit/WorkerBusy.h>
#include <gdi/Bitmap.h>
#include <gdi/DC.h>
#include <strakel/ThreadFunctionModule.h>
#include <ui/ClientDC.h>
#include <ui/CmdTarget.h>
#include <ui/Document.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr UINT kWorkerCommand = 34001;
constexpr int kPadCount = 100000;

// Fills a new layer with a grid of pads, moves every tenth and deletes every seventh.
class CPadWorker : public CThreadFunctionModule {
public:
  CPadWorker() { SetID(kWorkerCommand); }
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override {
    m_sTitle = pInfo->GetGraphicWnd()->GetTitle();
    ILogicLayer* pLogic = shtest::AddRoundPadLayer(pInfo->GetGraphicData(), 3000, RGB(0, 220, 0));
    for (int i = 0; i < kPadCount; ++i) {
      IPad* pPad = pLogic->AddPad();
      pPad->SetCenterAndDCode(POINT{20000 + (i % 400) * 700, 20000 + (i / 400) * 700}, 10);
      if (i % 10 == 0) pPad->SetCenter(POINT{20000 + (i % 400) * 700 + 100, 20000 + (i / 400) * 700});
      if (i % 7 == 0) pPad->SetDeleted(TRUE);
    }
  }
  void GetDoingDescription(CString& sDescription) override { sDescription = "Adding pads"; }

  CString m_sTitle;
};

class CCountingView : public shtest::CTestView {
public:
  using CTestView::CTestView;
  void RefreshPreviewWnd(BOOL, CRect*) override { ++m_nRefreshes; }
  CDocument* GetParentDocument() override { return &m_doc; }

  int m_nRefreshes = 0;
  CDocument m_doc;
};

std::vector<COLORREF> Paint(CWnd* pView, int nWidth, int nHeight) {
  CClientDC screen(pView);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, nWidth, nHeight);
  CBitmap* pOld = dc.SelectObject(&bitmap);
  static_cast<CView*>(pView)->OnDraw(&dc);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < nHeight; y += 4)
    for (int x = 0; x < nWidth; x += 4) pixels.push_back(dc.GetPixel(x, y));
  dc.SelectObject(pOld);
  return pixels;
}

TEST(WorkerView, TheWorkerOwnsTheBoardUntilItIsDone) {
  CSystemManager manager(GetICreateGraphicObj());
  shtest::AddPadLayer(manager.GetGraphicData(), POINT{100000, 100000}, 60000, RGB(220, 0, 0));
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 180), nullptr, 0));
  auto* pView = new CCountingView(&manager);
  pView->m_sViewName = "WorkerView";
  pView->m_doc.SetTitle("board.vex");
  manager.SetGraphicWnd(pView);
  auto* pWorker = new CPadWorker;
  pView->AddFunctionModule(pWorker);
  ASSERT_TRUE(pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 240, 180), &frame, 1));
  pView->GetZoom()->SetViewRect(CRect(0, 0, 300000, 300000));

  const std::vector<COLORREF> before = Paint(pView, 240, 180);
  pView->OnCommandRange(kWorkerCommand);
  int nFramesWhileBusy = 0;
  while (CWorkerBusy::IsBusy()) {
    const std::vector<COLORREF> pixels = Paint(pView, 240, 180);
    pView->OnMouseMove(0, CPoint(nFramesWhileBusy % 240, 50));
    shtest::CStateCmdUI cmdUI;
    cmdUI.m_nID = kWorkerCommand;
    pView->OnUpdateCommandRange(&cmdUI);
    // Only what was seen before the worker let go counts: it may finish at any moment.
    if (!CWorkerBusy::IsBusy()) break;
    EXPECT_EQ(pixels, before);
    EXPECT_EQ(cmdUI.m_nEnabled, 0);
    ++nFramesWhileBusy;
    AfxPumpMessagesUntil([] { return false; }, 5);
  }
  ASSERT_TRUE(AfxPumpMessagesUntil([pView] { return pView->m_nRefreshes > 0; }, 5000));
  EXPECT_EQ(pWorker->m_sTitle, "board");
  EXPECT_GT(nFramesWhileBusy, 0);
  EXPECT_NE(Paint(pView, 240, 180), before);

  manager.SetGraphicWnd(nullptr);
  pView->DestroyWindow();
  std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" / "WorkerView_Draws");
}

}  // namespace
