// A job's first picture in the viewer: it is drawn without waiting for the drawing engine's
// indexes or the navigator, is the very picture drawn through the indexes, and the work it did
// not wait for follows it once. A worker command that takes the board meanwhile keeps that work
// waiting, and the view shows its last picture at once while the worker runs. On a first start,
// with no window layout stored, the first picture is the whole board, as Home shows it.
#include <boardkeep/IDraw.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IReg.h>
#include <corekit/IZoom.h>
#include <corekit/WorkerBusy.h>
#include <gdi/Bitmap.h>
#include <gdi/DC.h>
#include <strakel/ThreadFunctionModule.h>
#include <testing/HangGuard.h>
#include <ui/ClientDC.h>
#include <ui/TreeCtrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "SyntheticBoard.h"
#include "ViewerFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kNavigatorTree = 100;
constexpr UINT kWorkerCommand = 33990;
constexpr COLORREF kViewBack = 0x5E0000;

void Synthetic(IIctGraphicData* pRoot) {
  pRoot->GetVectorFont()->Load();
  bktest::BuildSyntheticBoard(pRoot);
}

// Deletes every pad and line of the board, then waits until it is let go.
class CHoldingWorker : public CThreadFunctionModule {
public:
  CHoldingWorker() { SetID(kWorkerCommand); }
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override {
    ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
    for (int n = 0; n < pList->GetLayerCount(); ++n) {
      auto* pLayer = dynamic_cast<IPhysicLayer*>(pList->GetLayer(n));
      for (int k = 0; pLayer != nullptr && k < pLayer->GetLogicLayerCount(); ++k) {
        ILogicLayer* pLogic = pLayer->GetLogicLayer(k);
        for (int i = 0; i < pLogic->GetPadCount(); ++i) pLogic->GetPad(i)->SetDeleted(TRUE);
        for (int i = 0; i < pLogic->GetLineCount(); ++i) pLogic->GetLine(i)->SetDeleted(TRUE);
      }
    }
    m_bMoved = true;
    while (!m_bGoOn.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  void GetDoingDescription(CString& sDescription) override { sDescription = "Holding the board"; }

  std::atomic<bool> m_bMoved{false};
  std::atomic<bool> m_bGoOn{false};
};

class FirstPictureTest : public vwtest::ViewerFixture {
protected:
  void SetUp() override {
    ViewerFixture::SetUp();
    ASSERT_TRUE(vwtest::WriteDocument(m_doc, Synthetic));
    ASSERT_TRUE(Start({"/nologo"}));
    Frame()->MoveWindow(0, 0, 800, 600);
    Settle();
  }

  // What the view's OnDraw paints now, as the window system asks for it.
  std::vector<COLORREF> Paint() {
    CRect client;
    View()->GetClientRect(&client);
    CClientDC screen(View());
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    View()->OnDraw(&dc);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.Height(); ++y)
      for (int x = 0; x < client.Width(); ++x) pixels.push_back(dc.GetPixel(x, y));
    dc.SelectObject(pOld);
    return pixels;
  }

  // Opens the job and shows a corner of it, which the engine draws through its indexes once
  // they are built; nothing is painted yet.
  void OpenZoomedIn() {
    ASSERT_NE(m_pApp->OpenDocumentFile(m_doc.c_str()), nullptr);
    RECT board;
    ASSERT_TRUE(View()->GetDraw()->GetDrawRect(Data(), &board));
    const LONG w = (board.right - board.left) / 6;
    const LONG h = (board.bottom - board.top) / 6;
    RECT corner = {board.left + w, board.top + h, board.left + 2 * w, board.top + 2 * h};
    View()->GetZoom()->SetViewRect(&corner);
  }

  static IGraphicData* Data() { return TheSystemManager().GetGraphicData(); }
  UINT NavigatorCount() {
    return static_cast<CTreeCtrl*>(Frame()->GetNavigateBar().GetDlgItem(kNavigatorTree))->GetCount();
  }
  static size_t Drawn(const std::vector<COLORREF>& pixels) {
    return pixels.size() - static_cast<size_t>(std::count(pixels.begin(), pixels.end(), kViewBack));
  }

  fs::path m_doc = vwtest::TempFolder("first-picture") / "synthetic.vvw";
};

}  // namespace

TEST_F(FirstPictureTest, TheFirstPictureIsTheIndexedOneAndTheWorkItSkippedFollowsOnce) {
  OpenZoomedIn();
  EXPECT_EQ(NavigatorCount(), 0u);
  const std::vector<COLORREF> first = Paint();
  EXPECT_GT(Drawn(first), first.size() / 50);
  Settle();
  // The indexes were built after the picture and the navigator lists the job.
  EXPECT_EQ(View()->GetDraw()->BuildIndexes(Data()), 0);
  EXPECT_GT(NavigatorCount(), 0u);
  EXPECT_TRUE(Paint() == first);
}

TEST_F(FirstPictureTest, AWorkerTakingTheBoardKeepsTheWorkWaitingAndTheLastPictureShowing) {
  auto* pWorker = new CHoldingWorker;
  View()->AddFunctionModule(pWorker);
  View()->GetModules().Add(pWorker);
  OpenZoomedIn();
  const std::vector<COLORREF> first = Paint();
  // The worker starts before the work the first picture posted is handled.
  View()->OnCommandRange(kWorkerCommand);
  ASSERT_TRUE(AfxPumpMessagesUntil([&] { return pWorker->m_bMoved.load(); }, vx::test::kHangGuardMs));
  for (int i = 0; i < 3; ++i) {
    View()->Invalidate(nullptr, FALSE);
    Settle();
    ASSERT_TRUE(CWorkerBusy::IsBusy());
    EXPECT_TRUE(Paint() == first);
    EXPECT_EQ(NavigatorCount(), 0u);
  }
  pWorker->m_bGoOn = true;
  ASSERT_TRUE(AfxPumpMessagesUntil([] { return !CWorkerBusy::IsBusy(); }, vx::test::kHangGuardMs));
  const std::vector<COLORREF> after = Paint();
  Settle();
  EXPECT_LT(Drawn(after), Drawn(first) / 2) << Drawn(after) << " of " << Drawn(first);
  EXPECT_EQ(View()->GetDraw()->BuildIndexes(Data()), 0);
  EXPECT_GT(NavigatorCount(), 0u);
}

namespace {

// The world rectangle the view shows now.
CRect Shown(CPinscopeView* pView) {
  CRect client;
  pView->GetClientRect(&client);
  pView->GetZoom()->DPtoLP(&client);
  client.NormalizeRect();
  return client;
}

class FirstStartTest : public vwtest::ViewerFixture {};

}  // namespace

// The docked panes narrow the view after the window first shows: the first picture is fitted to
// the view's real size.
TEST_F(FirstStartTest, TheFirstPictureOfADocumentIsTheWholeBoard) {
  const fs::path doc = vwtest::TempFolder("first-start") / "synthetic.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(doc, Synthetic));
  IReg::RegDeleteKeyTree("Vexa-Cam\\Pinscope");
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  const CRect first = Shown(View());
  View()->OnZoomHome();
  Settle();
  EXPECT_EQ(first, Shown(View()));
}
