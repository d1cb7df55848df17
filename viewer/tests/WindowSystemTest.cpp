// The viewer and the X server, on Xvfb: the main window destroyed by another program ends the
// program, whatever tool window is open beside it, and the Go to bar takes the keyboard back,
// its text selected, once the box that refused its point is answered.
#include <BoxGrabber.h>
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/PromptService.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <strakel/NavigateCommands.h>
#include <strakel/ThreadFunctionModule.h>
#include <testing/HangGuard.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <atomic>

#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

#include "ViewerFixture.h"
#include "ViewerIds.h"
#include "navigate/JumpXYDlg.h"

namespace {

// Destroys a window of the X server as another program does, through a connection of its own,
// and waits for the server to have done it; TRUE when it has.
bool DestroyFromOutside(WId nWindow) {
  xcb_connection_t* pOther = xcb_connect(nullptr, nullptr);
  bool bDone = false;
  if (xcb_connection_has_error(pOther) == 0) {
    xcb_generic_error_t* pError =
        xcb_request_check(pOther, xcb_destroy_window_checked(pOther, static_cast<xcb_window_t>(nWindow)));
    bDone = pError == nullptr;
    std::free(pError);
  }
  xcb_disconnect(pOther);
  return bDone;
}

class WindowSystemChild : public vwtest::ViewerFixture {
protected:
  // Starts the viewer with the Go to bar open; the bar.
  CJumpXYDlg* StartWithGoToBar() {
    if (!Start({"/nologo"})) return nullptr;
    Frame()->MoveWindow(0, 0, 1024, 768);
    // Xvfb has no window manager: the window is made active as a desktop makes a new window.
    Frame()->SetForegroundWindow();
    Frame()->SendMessage(WM_COMMAND, vwtest::ID_GO_TO_XY);
    Settle();
    auto* pGo = dynamic_cast<CFunction_GoToXY*>(Frame()->FindFunctionModule(vwtest::ID_GO_TO_XY));
    return pGo != nullptr ? pGo->GetDialog() : nullptr;
  }
};

VX_CHILD_TEST_F(WindowSystemChild, TheMainWindowDestroyedFromOutsideEndsTheProgram, vx::test::kScreenshotOutVar) {
  CJumpXYDlg* pBar = StartWithGoToBar();
  ASSERT_NE(pBar, nullptr);
  ASSERT_TRUE(pBar->IsWindowVisible());
  const WId nFrame = reinterpret_cast<QWidget*>(Frame()->m_hWnd)->winId();
  ASSERT_TRUE(DestroyFromOutside(nFrame));
  EXPECT_EQ(RunToExitOrHang("the main window was destroyed"), 0);
}

// Let go by the test, which outlives the worker's module.
std::atomic<bool> g_bWorkerGoesOn{false};

// Reads the board's layers over and over until it is let go.
class CReadingWorker : public CThreadFunctionModule {
public:
  CReadingWorker() { SetID(33990); }
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override {
    m_bRunning = true;
    while (!g_bWorkerGoesOn.load()) {
      ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
      for (int n = 0; n < pList->GetLayerCount(); ++n) pList->GetLayer(n)->GetLayerType();
    }
  }
  void GetDoingDescription(CString& sDescription) override { sDescription = "Reading the board"; }
  std::atomic<bool> m_bRunning{false};
};

VX_CHILD_TEST_F(WindowSystemChild, TheMainWindowDestroyedWhileAWorkerRunsEndsTheProgram, vx::test::kScreenshotOutVar) {
  ASSERT_NE(StartWithGoToBar(), nullptr);
  auto* pWorker = new CReadingWorker;
  View()->AddFunctionModule(pWorker);
  View()->OnCommandRange(33990);
  ASSERT_TRUE(AfxPumpMessagesUntil([pWorker] { return pWorker->m_bRunning.load(); }, vx::test::kHangGuardMs));
  const WId nFrame = reinterpret_cast<QWidget*>(Frame()->m_hWnd)->winId();
  ASSERT_TRUE(DestroyFromOutside(nFrame));
  QTimer::singleShot(300, [] { g_bWorkerGoesOn = true; });
  EXPECT_EQ(RunToExitOrHang("the main window was destroyed while a worker ran"), 0);
}

VX_CHILD_TEST_F(WindowSystemChild, TheGoToBarTakesTheKeyboardBackAfterItsRefusal, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  vx::IPromptService* pScript = vx::SetPromptService(nullptr);
  AfxInstallQtPrompts();
  vx::IPromptService* pQt = vx::SetPromptService(pScript);
  CJumpXYDlg* pBar = StartWithGoToBar();
  ASSERT_NE(pBar, nullptr);
  auto* pField = reinterpret_cast<QLineEdit*>(pBar->GetDlgItem(vwtest::IDC_GO_TO_XY_TEXT)->m_hWnd);
  vx::test::CDialogDriver jump(pBar);
  jump.Type(vwtest::IDC_GO_TO_XY_TEXT, "1e308,5");
  // The keyboard is the bar's, as when a user typed there: the server tells it in its own time.
  ASSERT_TRUE(AfxPumpMessagesUntil([pField] { return pField->isActiveWindow(); }, vx::test::kHangGuardMs));
  vx::test::CBoxGrabber grabber;
  grabber.Next(vx::test::ShotPath(out, "box", "en"));
  vx::test::Prompts().ExpectMessage([pQt](const vx::MessagePrompt& m) { return pQt->ShowMessage(m); });
  jump.Press(IDOK);
  ASSERT_EQ(grabber.Texts().size(), 1u);
  EXPECT_TRUE(
      AfxPumpMessagesUntil([pField] { return pField->hasFocus() && pField->isActiveWindow(); }, vx::test::kHangGuardMs))
      << "the field has the keyboard";
  EXPECT_EQ(pField->selectedText().toStdString(), "1e308,5");
  vx::test::ShootWindow(pBar, vx::test::ShotPath(out, "refused", "en"));

  // A key the keyboard gives now reaches the field and replaces the refused text.
  if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  ASSERT_EQ(std::system("xdotool type 12,5"), 0);
  EXPECT_TRUE(AfxPumpMessagesUntil([pField] { return pField->text() == "12,5"; }, vx::test::kHangGuardMs))
      << "the typing reached the field: \"" << pField->text().toStdString() << "\"";
  Stop();
}

}  // namespace

TEST(WindowSystem, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the window system is not there";
  const char* const shots[] = {"box", "refused"};
  const char* const languages[] = {"en"};
  vx::test::ExpectShotsOnXvfb("WindowSystemChild.*", "window-system", shots, languages);
}
