// The viewer and the X server, on Xvfb: the main window destroyed by another program ends the
// program, whatever tool window is open beside it and whatever box, dialog or menu a handler runs
// over it, the settings chosen before kept; the Go to bar takes the keyboard back, its text
// selected, once the box that refused its point is answered. The program whose connection to the
// X server is closed by another (as xkill does) ends at once, with nothing torn down against the
// dead connection and its settings kept.
#include <BoxGrabber.h>
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/PromptService.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IVectorFont.h>
#include <corekit/IReg.h>
#include <stagehand/UnitInfo.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <strakel/NavigateCommands.h>
#include <strakel/ThreadFunctionModule.h>
#include <testing/HangGuard.h>
#include <ui/Dialog.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SyntheticBoard.h"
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

namespace fs = std::filesystem;

constexpr char kSystemSettingKey[] = "Vexa-Cam\\Stagehand\\SystemManager\\Setting";

// The display unit in the settings store.
DWORD UnitInStore() {
  DWORD nUnit = 99;
  HKEY hKey = IReg::GetRegLoadKey(kSystemSettingKey);
  if (hKey != nullptr) {
    IReg::RegLoadDWord(hKey, "nUnit", nUnit);
    RegCloseKey(hKey);
  }
  return nUnit;
}

// The viewer program started on this display with its standard output and error on a pipe.
class CViewerProgram {
public:
  CViewerProgram(const std::vector<std::string>& args, std::vector<std::string> env) {
    std::vector<std::string> argv{std::string(VX_PROGRAM_DIR) + "/Vexa-Pinscope"};
    argv.insert(argv.end(), args.begin(), args.end());
    for (char** p = environ; *p != nullptr; ++p) env.emplace_back(*p);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    const std::vector<char*> pArgs = Pointers(argv);
    const std::vector<char*> pEnv = Pointers(env);
    if (posix_spawn(&m_pid, pArgs[0], &actions, nullptr, pArgs.data(), pEnv.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    m_nOut = fds[0];
  }
  ~CViewerProgram() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_nOut >= 0) close(m_nOut);
  }
  CViewerProgram(const CViewerProgram&) = delete;
  CViewerProgram& operator=(const CViewerProgram&) = delete;

  pid_t Pid() const { return m_pid; }
  const std::string& Output() const { return m_sOut; }

  /// Reads the program's output until it holds `pszText`; FALSE when the output ends first.
  bool ReadUntil(const char* pszText) {
    while (m_sOut.find(pszText) == std::string::npos) {
      if (!ReadMore()) return false;
    }
    return true;
  }

  /// Reads the program's output to its end and waits for the program; its wait status, -1 when
  /// its output did not end.
  int WaitForEnd() {
    while (ReadMore()) {
    }
    int nStatus = -1;
    if (m_pid <= 0 || !m_bEnded || waitpid(m_pid, &nStatus, 0) != m_pid) return -1;
    m_pid = -1;
    return nStatus;
  }

private:
  static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  // One read of the output; FALSE at its end, or when nothing comes within the hang guard.
  bool ReadMore() {
    pollfd ready{m_nOut, POLLIN, 0};
    if (m_nOut < 0 || poll(&ready, 1, static_cast<int>(vx::test::kHangGuardMs)) != 1) return false;
    char buf[4096];
    const ssize_t nRead = read(m_nOut, buf, sizeof buf);
    m_bEnded = nRead == 0;
    if (nRead <= 0) return false;
    m_sOut.append(buf, static_cast<size_t>(nRead));
    return true;
  }

  pid_t m_pid = -1;
  int m_nOut = -1;
  bool m_bEnded = false;
  std::string m_sOut;
};

// A top-level window of the X server that the process nPid made; 0 when there is none.
xcb_window_t WindowOfProcess(xcb_connection_t* pConnection, pid_t nPid) {
  const xcb_atom_t nPidAtom = [pConnection] {
    xcb_intern_atom_reply_t* pAtom =
        xcb_intern_atom_reply(pConnection, xcb_intern_atom(pConnection, 1, 11, "_NET_WM_PID"), nullptr);
    const xcb_atom_t nAtom = pAtom != nullptr ? pAtom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(pAtom);
    return nAtom;
  }();
  const xcb_window_t nRoot = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
  xcb_query_tree_reply_t* pTree = xcb_query_tree_reply(pConnection, xcb_query_tree(pConnection, nRoot), nullptr);
  if (pTree == nullptr) return 0;
  xcb_window_t nFound = 0;
  const xcb_window_t* pChildren = xcb_query_tree_children(pTree);
  for (int i = 0; i < xcb_query_tree_children_length(pTree) && nFound == 0; ++i) {
    xcb_get_property_reply_t* pProperty = xcb_get_property_reply(
        pConnection, xcb_get_property(pConnection, 0, pChildren[i], nPidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    if (pProperty != nullptr && xcb_get_property_value_length(pProperty) == 4 &&
        *static_cast<const uint32_t*>(xcb_get_property_value(pProperty)) == static_cast<uint32_t>(nPid))
      nFound = pChildren[i];
    std::free(pProperty);
  }
  std::free(pTree);
  return nFound;
}

// The viewer showing a document, its connection to the X server then closed by another program:
// the program ends with the status of a lost display, without a crash or a sanitizer's report,
// and the setting kept before is still there. Its output goes to this run's log.
VX_CHILD_TEST(DisplayLostChild, TheViewerEndsWhenItsConnectionIsClosed, vx::test::kScreenshotOutVar) {
  const fs::path dir = vwtest::TempFolder("display-lost");
  const fs::path doc = dir / "board.vvw";
  ASSERT_TRUE(vwtest::WriteDocument(doc, [](IIctGraphicData* pRoot) {
    pRoot->GetVectorFont()->Load();
    bktest::BuildSyntheticBoard(pRoot);
  }));
  const std::string sStore = (dir / "registry.reg").string();
  ::setenv("VEXA_REGISTRY", sStore.c_str(), 1);
  HKEY hKey = IReg::GetRegStoreKey(kSystemSettingKey);
  ASSERT_NE(hKey, nullptr);
  IReg::RegStoreDWord(hKey, "nUnit", UNIT_MIL);
  RegCloseKey(hKey);

  CViewerProgram viewer({"/nologo", doc.string()}, {"VEXA_VIEWER_TIMING=1"});
  ASSERT_GT(viewer.Pid(), 0);
  ASSERT_TRUE(viewer.ReadUntil("viewer-timing:")) << "the document was not shown:\n" << viewer.Output();
  xcb_connection_t* pConnection = xcb_connect(nullptr, nullptr);
  const xcb_window_t nWindow = WindowOfProcess(pConnection, viewer.Pid());
  xcb_disconnect(pConnection);
  ASSERT_NE(nWindow, 0u);
  ASSERT_TRUE(vx::test::KillClientOfWindow(nWindow));

  const int nStatus = viewer.WaitForEnd();
  const std::string& sOut = viewer.Output();
  ASSERT_TRUE(WIFEXITED(nStatus)) << "wait status " << nStatus << ":\n" << sOut;
  EXPECT_EQ(WEXITSTATUS(nStatus), 1) << sOut;
  EXPECT_NE(sOut.find("The X11 connection broke"), std::string::npos) << sOut;
  for (const char* pszReport : {"Sanitizer", "runtime error", "malloc", "corrupt"})
    EXPECT_EQ(sOut.find(pszReport), std::string::npos) << pszReport << " in:\n" << sOut;
  EXPECT_EQ(UnitInStore(), static_cast<DWORD>(UNIT_MIL));
  fs::remove_all(dir);
}

constexpr UINT ID_UNIT_INCH = 34055;
constexpr UINT ID_BROWSE_NET_MODE = 33007;
constexpr UINT ID_BROWSE_NET_TO = 33012;
constexpr int IDC_BROWSE_NET_NO = 1013;
constexpr int kSignSize = 4400;

// The real boxes and dialogs of Qt in place of the test's script while it lives.
class CQtPrompts {
public:
  CQtPrompts() : m_pBefore(vx::SetPromptService(nullptr)) { AfxInstallQtPrompts(); }
  ~CQtPrompts() { vx::SetPromptService(m_pBefore); }
  CQtPrompts(const CQtPrompts&) = delete;
  CQtPrompts& operator=(const CQtPrompts&) = delete;

private:
  vx::IPromptService* m_pBefore;
};

// The modal window on the screen, as the program's window of it; null when none is up.
CWnd* ModalUp() {
  QWidget* pModal = QApplication::activeModalWidget();
  return pModal != nullptr ? CWnd::FromHandlePermanent(reinterpret_cast<HWND>(pModal)) : nullptr;
}

bool MessageBoxUp() {
  return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
}

// The Browse net dialog, known by its net field; null when it is not up.
CDialog* BrowseNetDialogUp() {
  auto* pDialog = dynamic_cast<CDialog*>(ModalUp());
  return pDialog != nullptr && pDialog->GetDlgItem(IDC_BROWSE_NET_NO) != nullptr ? pDialog : nullptr;
}

// What the user does next once the screen shows what the one before opened.
struct CStep {
  std::function<bool()> isUp;
  std::function<void()> then;
};

// The main window destroyed by another program while a handler runs a box, a dialog or a menu:
// the program ends as when its window is destroyed with nothing open, and the settings chosen
// before are there at the next start.
class DestroyedUnderChild : public WindowSystemChild {
protected:
  // Starts the viewer on a board with nets, a unit and a sign size chosen; TRUE when both were
  // kept.
  bool StartChoosingSettings() {
    const fs::path doc = vwtest::TempFolder("destroyed-under") / "board.vvw";
    EXPECT_TRUE(vwtest::WriteDocument(doc, [](IIctGraphicData* pRoot) {
      pRoot->GetVectorFont()->Load();
      bktest::BuildSyntheticBoard(pRoot);
      pRoot->SetNetCount(std::max(pRoot->GetNetCount(), 9));
    }));
    HKEY hKey = IReg::GetRegStoreKey(kSystemSettingKey);
    if (hKey == nullptr) return false;
    IReg::RegStoreDWord(hKey, "nUnit", UNIT_MIL);
    RegCloseKey(hKey);
    if (!Start({"/nologo", doc.string()})) return false;
    Frame()->MoveWindow(0, 0, 1024, 768);
    Frame()->SetForegroundWindow();
    Frame()->SendMessage(WM_COMMAND, ID_UNIT_INCH);
    View()->GetDraw()->SetBackupTpSignSize(kSignSize);
    const fs::path draws = fs::path(VX_PROGRAM_DIR) / "Setting" / "View_Draws";
    return AfxPumpMessagesUntil([&draws] { return fs::exists(draws); }, vx::test::kHangGuardMs) &&
           UnitInStore() == static_cast<DWORD>(UNIT_INCH);
  }

  // Takes the steps from the program's message loop, each once the one before has opened what it
  // waits for; once the last has, the main window is destroyed from outside. Runs the program to
  // its end and starts it again: the settings chosen are there.
  void ExpectEndOnDestroy(std::vector<CStep> steps, const char* pszUnder) {
    const WId nFrame = reinterpret_cast<QWidget*>(Frame()->m_hWnd)->winId();
    bool bDestroyed = false;
    steps.back().then = [&bDestroyed, nFrame] { bDestroyed = DestroyFromOutside(nFrame); };
    size_t nNext = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&steps, &nNext, &bDestroyed, pszUnder] {
      if (nNext == steps.size() || !steps[nNext].isUp()) return;
      // Taken from a timer of its own: a step that opens a box runs its loop there, and this
      // watch goes on looking meanwhile. The window is still there when the handler returns.
      QTimer::singleShot(0, [then = steps[nNext++].then, &bDestroyed, pszUnder] {
        then();
        if (bDestroyed) {
          EXPECT_NE(AfxGetMainWnd(), nullptr) << "torn down under the handler of " << pszUnder;
        }
      });
    });
    watch.start(10);
    const std::string sAfter = std::string("the main window was destroyed under ") + pszUnder;
    EXPECT_EQ(RunToExitOrHang(sAfter.c_str()), 0);
    EXPECT_TRUE(bDestroyed) << pszUnder;
    ASSERT_TRUE(Start({"/nologo"}));
    EXPECT_EQ(TheSystemManager().GetUnitInfo()->GetUnit(), static_cast<UINT>(UNIT_INCH)) << pszUnder;
    EXPECT_EQ(View()->GetDraw()->GetBackupTpSignSize(), kSignSize) << pszUnder;
    EXPECT_EQ(Stop(), 0);
  }

  // The steps that open Edit > Browse net > Go to..., the board browsed net by net.
  std::vector<CStep> OpenBrowseNetTo() {
    Frame()->SendMessage(WM_COMMAND, ID_BROWSE_NET_MODE);
    EXPECT_NE(View()->GetDraw()->GetBrowseNetMode(), 0);
    return {{[] { return true; }, [this] { Frame()->SendMessage(WM_COMMAND, ID_BROWSE_NET_TO); }}};
  }
};

// The refusal box of the Go to bar's OK, its handler still to give the field the keyboard.
VX_CHILD_TEST_F(DestroyedUnderChild, TheGoToRefusal, vx::test::kScreenshotOutVar) {
  const CQtPrompts qt;
  ASSERT_TRUE(StartChoosingSettings());
  Frame()->SendMessage(WM_COMMAND, vwtest::ID_GO_TO_XY);
  auto* pGo = dynamic_cast<CFunction_GoToXY*>(Frame()->FindFunctionModule(vwtest::ID_GO_TO_XY));
  ASSERT_NE(pGo, nullptr);
  vx::test::CDialogDriver jump(pGo->GetDialog());
  jump.Type(vwtest::IDC_GO_TO_XY_TEXT, "1e308,5");
  ExpectEndOnDestroy({{[] { return true; }, [&jump] { jump.Press(IDOK); }}, {MessageBoxUp, {}}}, "the Go to refusal");
}

// The command's modal dialog, its handler still to write the status bar.
VX_CHILD_TEST_F(DestroyedUnderChild, TheBrowseNetDialog, vx::test::kScreenshotOutVar) {
  const CQtPrompts qt;
  ASSERT_TRUE(StartChoosingSettings());
  std::vector<CStep> steps = OpenBrowseNetTo();
  steps.push_back({[] { return BrowseNetDialogUp() != nullptr; }, {}});
  ExpectEndOnDestroy(std::move(steps), "Browse net > Go to...");
}

// The box that refuses a net the board does not have, over the command's dialog.
VX_CHILD_TEST_F(DestroyedUnderChild, TheBrowseNetRefusal, vx::test::kScreenshotOutVar) {
  const CQtPrompts qt;
  ASSERT_TRUE(StartChoosingSettings());
  std::vector<CStep> steps = OpenBrowseNetTo();
  steps.push_back({[] { return BrowseNetDialogUp() != nullptr; },
                   [] {
                     vx::test::CDialogDriver browse(BrowseNetDialogUp());
                     browse.Type(IDC_BROWSE_NET_NO, "99999");
                     browse.Press(IDOK);
                   }});
  steps.push_back({MessageBoxUp, {}});
  ExpectEndOnDestroy(std::move(steps), "the refusal box of Browse net > Go to...");
}

// The navigate pane's menu, its handler still to send the command chosen to the pane.
VX_CHILD_TEST_F(DestroyedUnderChild, TheNavigatePaneMenu, vx::test::kScreenshotOutVar) {
  const CQtPrompts qt;
  ASSERT_TRUE(StartChoosingSettings());
  CNavigateBar& pane = Frame()->GetNavigateBar();
  ExpectEndOnDestroy({{[] { return true; }, [&pane] { pane.ShowTreeMenu(CPoint(100, 100)); }},
                      {[] { return QApplication::activePopupWidget() != nullptr; }, {}}},
                     "the navigate pane's menu");
}

// Runs the children matching pszFilter in one program on Xvfb; its log is shown where it fails.
void ExpectChildrenPassOnXvfb(const char* pszFilter, const char* pszRun) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the window system is not there";
  const fs::path log = vwtest::TempFolder(pszRun) / "run";
  const int nStatus = vx::test::RunOnXvfb(pszFilter, log.string());
  EXPECT_EQ(nStatus, 0) << vx::test::ChildFailed(log.string());
  fs::remove_all(log.parent_path());
}

}  // namespace

TEST(DisplayLost, UnderXvfb) {
  ExpectChildrenPassOnXvfb("DisplayLostChild.*", "display-lost-run");
}

TEST(WindowSystem, UnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the window system is not there";
  const char* const shots[] = {"box", "refused"};
  const char* const languages[] = {"en"};
  vx::test::ExpectShotsOnXvfb("WindowSystemChild.*", "window-system", shots, languages);
}

// Each child ends its program through the destroyed window: a crash or a sanitizer's report ends
// the run of the children with it.
TEST(DestroyedUnder, UnderXvfb) {
  ExpectChildrenPassOnXvfb("DestroyedUnderChild.*", "destroyed-under-run");
}
