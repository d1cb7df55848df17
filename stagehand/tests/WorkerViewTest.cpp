// A worker command owns the board: while it adds, moves and deletes features the view keeps
// showing its last finished picture whatever the user does, commands stay disabled, the window
// does not close, and the worker reads the title through the user-interface thread; when it is
// done the view paints the new board. Run under ThreadSanitizer this shows the board is never
// read while the worker changes it.
#include "FrameFixture.h"
#include "ViewFixture.h"

#include <corekit/IZoom.h>
#include <corekit/WorkerBusy.h>
#include <base/Prompt.h>
#include <gdi/Bitmap.h>
#include <gdi/DC.h>
#include <strakel/ThreadFunctionModule.h>
#include <testing/PromptScript.h>
#include <ui/ClientDC.h>
#include <ui/CmdTarget.h>
#include <ui/Document.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using vx::test::Prompts;

constexpr UINT kWorkerCommand = 150;
constexpr int kPadCount = 100000;

// On a board of 100,000 pads: appends as many again to the same logic layer (its array
// reallocates while it grows), moves every tenth old pad and deletes every seventh.
class CPadWorker : public CThreadFunctionModule {
public:
  explicit CPadWorker(ILogicLayer* pLogic) : m_pLogic(pLogic) { SetID(kWorkerCommand); }
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override {
    m_sTitle = pInfo->GetGraphicWnd()->GetTitle();
    for (int i = 0; i < kPadCount; ++i) {
      // Halfway the worker lets the user act first (for ten seconds at most).
      for (int n = 0; i == kPadCount / 2 && !m_bGoOn.load() && n < 1000; ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      m_pLogic->AddPad()->SetCenterAndDCode(GridPoint(i, 350), 10);
      IPad* pOld = m_pLogic->GetPad(i);
      if (i % 10 == 0) pOld->SetCenter(GridPoint(i, 120));
      if (i % 7 == 0) pOld->SetDeleted(TRUE);
    }
    // Calls into the view run on the user-interface thread while the worker waits.
    POINT pt = GridPoint(kPadCount / 2, 0);
    IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
    pWnd->MoveToXY(&pt);
    pWnd->GetFocusPoint(&m_ptFocus, nullptr);
  }
  void GetDoingDescription(CString& sDescription) override { sDescription = "Adding pads"; }

  static POINT GridPoint(int i, int nOffset) {
    return POINT{20000 + (i % 400) * 700 + nOffset, 20000 + (i / 400) * 700};
  }

  ILogicLayer* m_pLogic;
  CString m_sTitle;
  POINT m_ptFocus = {0, 0};
  std::atomic<bool> m_bGoOn{false};
};

class CCountingView : public shtest::CTestView {
public:
  using CTestView::CTestView;
  void RefreshPreviewWnd(BOOL, CRect*) override { ++m_nRefreshes; }
  CDocument* GetParentDocument() override { return &m_doc; }

  int m_nRefreshes = 0;
  CDocument m_doc;
};

constexpr int kWidth = 240;
constexpr int kHeight = 180;

std::vector<COLORREF> Paint(CView* pView) {
  CClientDC screen(pView);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
  CBitmap* pOld = dc.SelectObject(&bitmap);
  pView->OnDraw(&dc);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < kHeight; y += 2)
    for (int x = 0; x < kWidth; x += 2) pixels.push_back(dc.GetPixel(x, y));
  dc.SelectObject(pOld);
  return pixels;
}

// What the user-interface thread sees while the worker runs, counted only for the moments the
// worker still held the board afterwards (it may finish at any time).
struct BusyObservations {
  int nFrames = 0;
  int nChangedFrames = 0;
  int nEnabledCommands = 0;
};

TEST(WorkerView, TheWorkerOwnsTheBoardUntilItIsDone) {
  CSystemManager manager(GetICreateGraphicObj());
  ILogicLayer* pLogic = shtest::AddRoundPadLayer(manager.GetGraphicData(), 300, RGB(0, 220, 0));
  for (int i = 0; i < kPadCount; ++i) pLogic->AddPad()->SetCenterAndDCode(CPadWorker::GridPoint(i, 0), 10);
  auto* pFrame = new shtest::CTestFrame(&manager);
  ASSERT_TRUE(pFrame->Create(nullptr, "Board", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  CFrameWnd& frame = *pFrame;
  auto* pView = new CCountingView(&manager);
  pView->m_sViewName = "WorkerView";
  pView->m_doc.SetTitle("board.vex");
  manager.SetGraphicWnd(pView);
  auto* pWorker = new CPadWorker(pLogic);
  pView->AddFunctionModule(pWorker);
  ASSERT_TRUE(pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &frame, AFX_IDW_PANE_FIRST));
  frame.SetActiveView(pView);
  pView->GetZoom()->SetViewRect(CRect(15000, 15000, 45000, 37500));

  const std::vector<COLORREF> before = Paint(pView);
  pView->OnCommandRange(kWorkerCommand);
  BusyObservations seen;
  auto observe = [&] {
    const std::vector<COLORREF> pixels = Paint(pView);
    pView->OnMouseMove(0, CPoint(seen.nFrames % kWidth, 50));
    pView->OnMouseWheel(0, 120, CPoint(100, 100));
    shtest::CStateCmdUI cmdUI;
    cmdUI.m_nID = kWorkerCommand;
    frame.OnCmdMsg(kWorkerCommand, CN_UPDATE_COMMAND_UI, &cmdUI);
    if (!CWorkerBusy::IsBusy()) return;
    ++seen.nFrames;
    seen.nChangedFrames += pixels != before ? 1 : 0;
    seen.nEnabledCommands += cmdUI.m_nEnabled != 0 ? 1 : 0;
  };
  // Halfway the user-interface thread shows a message box, whose modal loop keeps painting,
  // and the user tries to close the window.
  bool bAsked = false;
  Prompts().ExpectMessage([&](const vx::MessagePrompt&) {
    for (int i = 0; i < 5; ++i) observe();
    return IDOK;
  });
  Prompts().ExpectMessage(IDOK);
  while (CWorkerBusy::IsBusy()) {
    observe();
    if (!bAsked && seen.nFrames >= 3) {
      bAsked = true;
      AfxMessageBox("Still working?", MB_OK);
      frame.SendMessage(WM_CLOSE);
      pWorker->m_bGoOn = true;
    }
    AfxPumpMessagesUntil([] { return false; }, 2);
  }
  ASSERT_TRUE(AfxPumpMessagesUntil([pView] { return pView->m_nRefreshes > 0; }, 5000));
  EXPECT_GT(seen.nFrames, 0);
  EXPECT_EQ(seen.nChangedFrames, 0);
  EXPECT_EQ(seen.nEnabledCommands, 0);
  EXPECT_EQ(pWorker->m_sTitle, "board");
  EXPECT_EQ(pWorker->m_ptFocus.x, CPadWorker::GridPoint(kPadCount / 2, 0).x);
  EXPECT_EQ(pWorker->m_ptFocus.y, CPadWorker::GridPoint(kPadCount / 2, 0).y);
  EXPECT_TRUE(bAsked);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Processing...Adding pads, can not close.");
  EXPECT_NE(frame.GetSafeHwnd(), nullptr);
  EXPECT_EQ(pLogic->GetPadCount(), 2 * kPadCount);

  // The first picture after the run is the board as it now is: what a fresh view renders.
  const std::vector<COLORREF> after = Paint(pView);
  EXPECT_NE(after, before);
  auto* pFresh = new shtest::CTestView(&manager);
  pFresh->m_sViewName = "WorkerViewFresh";
  ASSERT_TRUE(pFresh->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &frame, 2));
  EXPECT_EQ(Paint(pFresh), after);

  manager.SetGraphicWnd(nullptr);
  pFresh->DestroyWindow();
  pView->DestroyWindow();
  frame.DestroyWindow();
  for (const char* name : {"WorkerView_Draws", "WorkerViewFresh_Draws"})
    std::filesystem::remove(std::filesystem::path(ICorekit::GetAppPath().GetString()) / "Setting" / name);
}

}  // namespace
