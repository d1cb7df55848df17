// A worker command owns the board: while it adds, moves and deletes features the view keeps
// showing its last finished picture whatever the user does, commands stay disabled, the window
// does not close, and the worker reads the title through the user-interface thread; when it is
// done the view paints the new board. The panes leave the board alone as well: edits in each of
// them are dropped, the layer pane's rebuild and the preview's features wait until the worker is
// done. Run under ThreadSanitizer this shows the board is never read while the worker changes it.
#include "FrameFixture.h"
#include "PaneHost.h"
#include "ViewFixture.h"

#include <WindowGrab.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <corekit/IZoom.h>
#include <corekit/WorkerBusy.h>
#include <base/Prompt.h>
#include <gdi/Bitmap.h>
#include <gdi/DC.h>
#include <panes/LayerListBox.h>
#include <panes/PreviewCanvas.h>
#include <panes/OutputListBox.h>
#include <stagehand/DCodeManagerBar.h>
#include <stagehand/LayerBar.h>
#include <stagehand/OutputBar.h>
#include <stagehand/PartBar.h>
#include <stagehand/PreviewBar.h>
#include <stagehand/PropertyGridBar.h>
#include <strakel/ThreadFunctionModule.h>
#include <testing/PromptScript.h>
#include <ui/ClientDC.h>
#include <ui/CmdTarget.h>
#include <ui/Document.h>
#include <ui/GridCtrl.h>
#include <ui/Prop.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>
#include <testing/HangGuard.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "dcode/DCodeList.h"
#include "res/DCodePaneResources.h"
#include "res/StagehandResource.h"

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
      // Halfway the worker lets the user act first (until the hang guard at most).
      for (DWORD n = 0; i == kPadCount / 2 && !m_bGoOn.load() && n < vx::test::kHangGuardMs / 10; ++n)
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
  ASSERT_TRUE(AfxPumpMessagesUntil([pView] { return pView->m_nRefreshes > 0; }, vx::test::kHangGuardMs));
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

// While the user acts in the panes: announces a new layer, then keeps renaming the first layer
// and moving the pad the preview shows until it is told to end.
class CLayerWorker : public CThreadFunctionModule {
public:
  CLayerWorker(ILayerList* pList, IPad* pPad) : m_pList(pList), m_pPad(pPad) { SetID(kWorkerCommand); }
  void OnThreadCommand(IFunctionModuleInfo*) override {
    m_pList->CreateLayer(LAYER_KIND_GRAPHIC)->SetName("NEW");
    m_pList->NotifyCallBacks(nullptr);
    m_bAnnounced = true;
    for (int i = 0; !m_bGoOn.load() && i < static_cast<int>(vx::test::kHangGuardMs); ++i) {
      m_pList->GetLayer(0)->SetName(i % 2 == 0 ? "TOP-" : "TOP");
      m_pPad->SetCenter(POINT{110000 + (i % 2) * 5000, 100000});
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_pList->GetLayer(0)->SetName("TOP");
    m_pPad->SetCenter(POINT{130000, 100000});
  }
  void GetDoingDescription(CString& sDescription) override { sDescription = "Adding a layer"; }

  ILayerList* m_pList;
  IPad* m_pPad;
  std::atomic<bool> m_bAnnounced{false};
  std::atomic<bool> m_bGoOn{false};
};

// The board of the panes: TOP (one pad that is also the pin of part C1) and BOTTOM (the work
// layer, D-codes 10 and the unused 11), with a pane of each kind that changes or shows it.
class WorkerPanesTest : public ::testing::Test {
protected:
  void SetUp() override {
    Prompts().Reset();
    IGraphicData* pData = m_host.Data();
    m_pPad = shtest::AddPadLayer(pData, POINT{100000, 100000}, 20000, RGB(0, 220, 0));
    m_pTop = Layer(0);
    m_pTop->SetName("TOP");
    shtest::AddRoundPadLayer(pData, 1000, RGB(0, 0, 220));
    m_pBottom = static_cast<IPhysicLayer*>(Layer(1));
    m_pBottom->SetName("BOTTOM");
    m_pBottom->GetDCodeManager()->AddRect(2000, 1000, 0, 11, 0);
    IPart* pPart = static_cast<IIctGraphicData*>(pData)->GetPartManager()->CreatePart(nullptr);
    pPart->SetName("C1");
    pPart->AddPin(m_pPad, 1, static_cast<IPhysicLayer*>(m_pTop));
    pPart->CalcRects();
    m_pPart = pPart;
    MakePanes();
  }
  void MakePanes() {
    CSystemManager& manager = m_host.m_manager;
    manager.SetPropertyGrid(&m_property);
    manager.SetPreviewWnd(&m_preview);
    manager.SetDCodeManagerWnd(&m_dcode);
    manager.SetPartWnd(&m_parts);
    manager.SetOutputWnd(&m_output);
    ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Panes", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0));
    struct Pane {
      CBCGPDockingControlBar* pBar;
      const char* pszCaption;
      CRect rect;
    };
    const Pane panes[] = {
        {&m_layers, "Layer", CRect(0, 0, 300, 200)},      {&m_property, "Property", CRect(300, 0, 600, 200)},
        {&m_preview, "Preview", CRect(600, 0, 800, 200)}, {&m_dcode, "D-code", CRect(0, 200, 300, 400)},
        {&m_parts, "Parts", CRect(300, 200, 900, 400)},   {&m_output, "Output", CRect(0, 400, 600, 600)}};
    m_layers.SetFunctionModuleInfo(&manager);
    m_property.SetFunctionModuleInfo(&manager);
    m_preview.SetFunctionModuleInfo(&manager);
    m_dcode.SetFunctionModuleInfo(&manager);
    m_parts.SetFunctionModuleInfo(&manager);
    m_output.SetFunctionModuleInfo(&manager);
    UINT nId = 5001;
    for (const Pane& pane : panes)
      ASSERT_TRUE(pane.pBar->Create(pane.pszCaption, &m_owner, pane.rect, TRUE, nId++, WS_CHILD | WS_VISIBLE));
    m_preview.GetCanvas().MoveWindow(0, 0, 200, 200);
    Layers()->NotifyCallBacks(nullptr);
    m_property.SetFocusObject(m_pBottom, nullptr, nullptr);
    Layers()->SetCurrentLayer(1);
    m_dcode.SetFocusLayer(m_pBottom);
    for (int r = 0; r < m_dcode.GetList().GetItemCount(); ++r)
      if (m_dcode.GetList().GetItemData(r) == 11) m_dcode.GetList().Click(r);
    m_parts.Update(nullptr);
    const POINT pt{50000, 50000};
    m_output.OutputPos("TOP here", m_pTop, const_cast<POINT*>(&pt));
    CPtrArray features;
    features.Add(m_pPad);
    m_preview.ViewFeatures(&features, m_pTop);
  }
  void TearDown() override {
    CSystemManager& manager = m_host.m_manager;
    manager.SetPropertyGrid(&m_host.m_grid);
    manager.SetPreviewWnd(nullptr);
    manager.SetDCodeManagerWnd(nullptr);
    manager.SetPartWnd(nullptr);
    manager.SetOutputWnd(nullptr);
    m_owner.DestroyWindow();
    Prompts().Reset();
  }

  ILayerList* Layers() { return m_host.Data()->GetLayerList(); }
  ILayer* Layer(int i) { return Layers()->GetLayer(i); }
  std::string Name(ILayer* pLayer) {
    CString s;
    pLayer->GetName(&s);
    return s.GetString();
  }
  /// The preview's picture as a person sees it.
  std::vector<COLORREF> PreviewPixels() {
    CPreviewCanvas& canvas = m_preview.GetCanvas();
    const std::string sPath = ::testing::TempDir() + "worker-preview.png";
    // Grabbing paints what the canvas would show a person.
    EXPECT_TRUE(vx::test::GrabWindowToPng(&canvas, sPath.c_str()));
    CClientDC screen(&canvas);
    CRect client;
    canvas.GetClientRect(&client);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &screen, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.Height(); y += 2)
      for (int x = 0; x < client.Width(); x += 2) pixels.push_back(dc.GetPixel(x, y));
    dc.SelectObject(pOld);
    std::filesystem::remove(sPath);
    return pixels;
  }
  std::vector<COLORREF> RepaintPreview() {
    m_preview.GetCanvas().Invalidate(TRUE);
    return PreviewPixels();
  }
  /// Every edit a person can make in the panes, each of which changes the board when it is let through.
  void EditEveryPane() {
    constexpr int h = CLayerListBox::kRowHeight;
    m_layers.GetList().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(h + 5, h + h / 2));
    m_layers.SendMessage(WM_COMMAND, ID_LAYER_ALL_ON);
    m_layers.SendMessage(WM_COMMAND, ID_LAYER_DELETE);
    CBCGPPropList& list = m_property.GetPropList();
    for (CBCGPProp* pProp : list.GetVisibleRows()) {
      if (pProp->IsGroup() || !pProp->IsEnabled() || pProp->GetValue().ToString() != "BOTTOM") continue;
      if (CWnd* pEditor = list.EditItem(pProp)) pEditor->SetWindowText("EDITED");
      list.EndEditItem(TRUE);
      break;
    }
    m_dcode.SendMessage(WM_COMMAND, ID_DCODE_REMOVE);
    if (CWnd* pEditor = m_parts.GetGrid().EditCell(1, 1)) pEditor->SetWindowText("X9");
    m_parts.GetGrid().EndEditing(TRUE);
    CRect row;
    m_output.GetList()->GetItemRect(0, &row);
    m_output.GetList()->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(row.left + 2, row.top + 2));
    AfxPumpMessagesUntil([] { return false; }, 50);
  }
  /// What the edits would change: BOTTOM's display, work state and name, D-code 11, the part's
  /// name and the layer count.
  std::string Board() {
    CString sPart;
    m_pPart->GetName(&sPart);
    const bool bDCode =
        m_pBottom->GetDCodeManager()->GetDCodeInfo(11, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) != FALSE;
    return Name(m_pBottom) + (m_pBottom->IsVisible() ? " shown" : " hidden") + (m_pBottom->IsCurrent() ? " work" : "") +
           (bDCode ? " D11 " : " ") + sPart.GetString() + " " + std::to_string(Layers()->GetLayerCount());
  }

  shtest::CPaneHost m_host;
  ILayer* m_pTop = nullptr;
  IPhysicLayer* m_pBottom = nullptr;
  IPad* m_pPad = nullptr;
  IPart* m_pPart = nullptr;
  CWnd m_owner;
  CLayerBar m_layers;
  CPropertyGridBar m_property;
  CPreviewBar m_preview;
  CDCodeManagerBar m_dcode;
  CPartBar m_parts;
  COutputBar m_output;
};

TEST_F(WorkerPanesTest, EditsAreDroppedAndRebuildsWaitWhileTheWorkerRuns) {
  const std::vector<COLORREF> before = RepaintPreview();
  ASSERT_NE(std::count(before.begin(), before.end(), RGB(255, 0, 0)), 0) << "the pad in red";
  ASSERT_EQ(m_layers.GetList().GetCount(), 2);
  CLayerWorker worker(Layers(), m_pPad);
  // However the test ends, the worker is done before the board goes.
  struct EndRun {
    CLayerWorker& worker;
    ~EndRun() {
      worker.m_bGoOn = true;
      AfxPumpMessagesUntil([] { return !CWorkerBusy::IsBusy(); }, vx::test::kHangGuardMs);
    }
  } endRun{worker};
  worker.OnCommand(&m_host.m_manager);
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return worker.m_bAnnounced.load(); }, vx::test::kHangGuardMs));

  EditEveryPane();
  EXPECT_EQ(m_layers.GetList().GetCount(), 2) << "the rebuild waits for the worker";
  EXPECT_EQ(RepaintPreview(), before) << "the preview keeps its last picture";
  shtest::CStateCmdUI cmdUI;
  cmdUI.m_nID = ID_LAYER_DELETE;
  m_layers.OnCmdMsg(ID_LAYER_DELETE, CN_UPDATE_COMMAND_UI, &cmdUI);
  EXPECT_EQ(cmdUI.m_nEnabled, 0) << "the pane's commands are disabled";
  const bool bStillBusy = CWorkerBusy::IsBusy();
  worker.m_bGoOn = true;
  ASSERT_TRUE(bStillBusy) << "the edits were made after the worker was done";
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return m_layers.GetList().GetCount() == 3; }, vx::test::kHangGuardMs));
  EXPECT_EQ(Board(), "BOTTOM shown work D11 C1 3");
  EXPECT_TRUE(Prompts().GetShown().empty());
  EXPECT_EQ(m_layers.GetList().GetRow(2)->sName, "NEW");
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return PreviewPixels() != before; }, vx::test::kHangGuardMs))
      << "features drawn again";

  // Once the worker is done the panes take edits again.
  m_layers.GetList().SendMessage(WM_LBUTTONDOWN, 0,
                                 MAKELPARAM(CLayerListBox::kRowHeight + 5, CLayerListBox::kRowHeight * 3 / 2));
  EXPECT_FALSE(m_pBottom->IsVisible());
}

}  // namespace
