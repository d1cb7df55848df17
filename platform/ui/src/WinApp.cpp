// CWinApp on the Qt application, the process entry and the user-interface thread
// helpers.
#include <base/Registry.h>
#include <base/SavesUnderWay.h>
#include <ui/CommandLineInfo.h>
#include <ui/Dialog.h>
#include <ui/DocManager.h>
#include <ui/Document.h>
#include <ui/RecentFileList.h>
#include <ui/StdIds.h>
#include <ui/PostToUi.h>
#include <ui/PrintJob.h>
#include <ui/WinApp.h>

#include "EndSignal.h"
#include "KeyDispatch.h"
#include "Peer.h"
#include "UiThread.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace vx::ui {
long OffThreadWidgetAccesses();
}

namespace {

CWinApp* g_pApp = nullptr;
// The depth of CWinApp::Run on the stack: the message loop PostQuitMessage ends.
int g_nRunDepth = 0;

// The program's arguments, as AfxWinInit received them.
std::vector<std::string>& CommandLine() {
  static std::vector<std::string> args;
  return args;
}

// Offers key and mouse-button events to PreTranslateMessage before their window sees them.
class CPreTranslateFilter : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    if ((t != QEvent::KeyPress && t != QEvent::MouseButtonPress) || vx::ui::IsRedispatching())
      return false;
    auto* w = qobject_cast<QWidget*>(watched);
    CWnd* pWnd = w != nullptr ? CWnd::FromHandlePermanent(vx::ui::HandleOf(w)) : nullptr;
    if (pWnd == nullptr || g_pApp == nullptr)
      return false;
    MSG msg{pWnd->m_hWnd, WM_NULL, 0, 0, 0, {0, 0}};
    if (t == QEvent::KeyPress) {
      // A key pressed with Alt is a system key, as the window itself receives it.
      auto* ke = static_cast<QKeyEvent*>(e);
      msg.message = (ke->modifiers() & Qt::AltModifier) != 0 ? WM_SYSKEYDOWN : WM_KEYDOWN;
      msg.wParam = vx::ui::VirtualKeyOf(ke->key());
    } else {
      auto* me = static_cast<QMouseEvent*>(e);
      msg.message = me->button() == Qt::RightButton ? WM_RBUTTONDOWN : me->button() == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
      msg.lParam = MAKELPARAM(static_cast<WORD>(me->position().x()), static_cast<WORD>(me->position().y()));
    }
    vx::ui::CPreTranslating offered(w, t == QEvent::KeyPress ? static_cast<QKeyEvent*>(e) : nullptr);
    return g_pApp->PreTranslateMessage(&msg) != FALSE;
  }
};

// TRUE while the main window is the one whose window on the X server was nGone.
bool IsMainWindowGone(WId nGone) {
  CWnd* pMain = AfxGetMainWnd();
  QWidget* w = pMain != nullptr ? vx::ui::WidgetOf(pMain->m_hWnd) : nullptr;
  return w != nullptr && w->internalWinId() == nGone;
}

// Destroys the main window when its window on the X server is no longer there: the window was
// destroyed from outside (another program's XDestroyWindow, its frame destroyed by the window
// manager). The program then ends as when its main window is destroyed. A window the program
// itself destroyed has no window of the X server any more, or another one, when the call runs.
// The word may come while a handler runs a box or a dialog over the window: as for SIGTERM, the
// boxes are closed first and the window is destroyed from the loop once their handlers have
// returned. It is destroyed, not closed: a close may be refused while a command works, or ask
// the user with a box, and there is no window left to hold either.
void DestroyMainWindowIfGone(WId nGone) {
  if (!IsMainWindowGone(nGone)) return;
  vx::ui::EndOnceNothingModal([nGone] {
    if (IsMainWindowGone(nGone)) AfxGetMainWnd()->DestroyWindow();
  });
}

// Sees the X server's word that a window is gone, and looks at it once the event is handled.
// The event was read on Qt's event-reader thread and handed to this thread by Qt, which orders
// that hand-over itself; its bytes are taken through a copy Qt makes, on Qt's side of the
// hand-over, and only the copy is read.
class CWindowGoneFilter : public QAbstractNativeEventFilter {
public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    // Every X event is at least 32 bytes long, more than a destroy notification's fields.
    const QByteArray bytes(static_cast<const char*>(message), sizeof(xcb_destroy_notify_event_t));
    xcb_destroy_notify_event_t notify;
    std::memcpy(&notify, bytes.constData(), sizeof notify);
    if ((notify.response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
    const WId nGone = notify.window;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [nGone] { DestroyMainWindowIfGone(nGone); },
                              Qt::QueuedConnection);
    return false;
  }
};

// Installed once, on the first application; it lives as long as the process.
void WatchMainWindowGone() {
  static CWindowGoneFilter* s_pFilter = nullptr;
  if (s_pFilter != nullptr) return;
  s_pFilter = new CWindowGoneFilter;
  QCoreApplication::instance()->installNativeEventFilter(s_pFilter);
}

// The xcb platform's connection to the X server; null on the other platforms.
xcb_connection_t* g_pDisplay = nullptr;

// Qt's xcb platform ends the process with exit(1) once its connection to the X server broke (the
// server closed it, as xkill, a desktop's force-quit or a dropped ssh -X session make it do, or
// the server ended), from inside whatever message loop runs on the user-interface thread. exit()
// would then run the destructors of the static objects, the application's among them, with the
// windows and the documents alive: they would be torn down against a dead connection and after
// Qt's own statics. A setting is written when it is made: what the settings store could not
// write yet gets its last try, what still cannot be is said on stderr, and the process ends at
// once, with that status. The user-interface thread's objects of thread storage are
// destroyed first of all when that thread calls exit(), before any static object.
class CEndOnLostDisplay {
public:
  CEndOnLostDisplay() = default;
  CEndOnLostDisplay(const CEndOnLostDisplay&) = delete;
  CEndOnLostDisplay& operator=(const CEndOnLostDisplay&) = delete;
  ~CEndOnLostDisplay() {
    if (g_pDisplay == nullptr || QCoreApplication::instance() == nullptr) return;
    if (xcb_connection_has_error(g_pDisplay) == 0) return;
    std::fflush(nullptr);
    RegWriteKeptAtEnd();
    vx::RemoveSavesUnderWay();
    std::_Exit(1);
  }
};

// Installed once, on the user-interface thread of the first application of the xcb platform.
void WatchDisplayLost() {
  auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* pX11 = pApp != nullptr ? pApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (g_pDisplay != nullptr || pX11 == nullptr || QThread::currentThread() != pApp->thread()) return;
  g_pDisplay = pX11->connection();
  static thread_local CEndOnLostDisplay s_end;
}

}  // namespace

int CWinApp::ExitInstance() { return 0; }
BOOL CWinApp::OnIdle(LONG) { return FALSE; }
CWnd* CWinApp::GetMainWnd() { return m_pMainWnd; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  for (CWnd* p = CWnd::FromHandlePermanent(pMsg->hwnd); p != nullptr; p = p->GetParent()) {
    if (p->PreTranslateMessage(pMsg))
      return TRUE;
    if (p == m_pMainWnd)
      break;
  }
  return FALSE;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  if (lpszAppName != nullptr) {
    m_sAppName = lpszAppName;
    m_pszAppName = m_sAppName.GetString();
  }
  g_pApp = this;
}

CWinApp::~CWinApp() {
  delete m_pDocManager;
  delete m_pRecentFileList;
  if (g_pApp == this)
    g_pApp = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, OnOpenRecentFile)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  if (m_pMainWnd == nullptr || QCoreApplication::instance() == nullptr)
    return ExitInstance();
  ++g_nRunDepth;
  QCoreApplication::exec();
  --g_nRunDepth;
  return ExitInstance();
}

// Qt's quit() first asks every top-level window to close and stays running while one is still
// shown; here each window answers a close through its own WM_CLOSE handling, so a modeless tool
// window left open kept the program running with its main window gone. exit() ends the loops
// without asking.
void PostQuitMessage(int nExitCode) {
  if (g_nRunDepth > 0) QCoreApplication::exit(nExitCode);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  m_sRegistryKey = lpszRegistryKey != nullptr ? lpszRegistryKey : "";
  m_pszRegistryKey = m_sRegistryKey.GetString();
  // With a registry key the profile name is the application name, as the desktop keeps it.
  m_sProfileName = m_pszAppName != nullptr ? m_pszAppName : "";
  m_pszProfileName = m_sProfileName.GetString();
  m_profile.SetRegistryKey(m_pszRegistryKey);
  m_profile.SetProfileName(m_pszProfileName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString s;
  s.LoadString(nIDRegistryKey);
  SetRegistryKey(s.GetString());
}

void CWinApp::OnProfileUnsaved() {}

BOOL CWinApp::ProfileWritten(BOOL bWritten) {
  if (bWritten) return TRUE;
  if (m_nProfileHolds > 0)
    m_bUnsavedWhileHeld = TRUE;
  else
    OnProfileUnsaved();
  return FALSE;
}

CProfileHold::CProfileHold(CWinApp& app) : m_app(app) {
  m_hold.emplace();
  ++m_app.m_nProfileHolds;
}

CProfileHold::~CProfileHold() {
  m_hold.reset();
  if (--m_app.m_nProfileHolds > 0 || !m_app.m_bUnsavedWhileHeld) return;
  m_app.m_bUnsavedWhileHeld = FALSE;
  m_app.OnProfileUnsaved();
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  return m_profile.GetProfileInt(lpszSection, lpszEntry, nDefault);
}
BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  return ProfileWritten(m_profile.WriteProfileInt(lpszSection, lpszEntry, nValue));
}
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  return m_profile.GetProfileString(lpszSection, lpszEntry, lpszDefault);
}
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  return ProfileWritten(m_profile.WriteProfileString(lpszSection, lpszEntry, lpszValue));
}
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  return m_profile.GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}
BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  return ProfileWritten(m_profile.WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes));
}
HKEY CWinApp::GetAppRegistryKey() { return m_profile.GetAppRegistryKey(); }
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) { return m_profile.GetSectionKey(lpszSection); }

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  delete m_pRecentFileList;
  m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d", static_cast<int>(nMaxMRU));
  m_pRecentFileList->ReadList();
  m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

const CStringArray& CWinApp::GetRecentFiles() const {
  static const CStringArray none;
  return m_pRecentFileList != nullptr ? m_pRecentFileList->GetFiles() : none;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (m_pDocManager == nullptr)
    m_pDocManager = new CDocManager;
  m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
  if (m_pRecentFileList == nullptr)
    return;
  m_pRecentFileList->AddStored(lpszPathName);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
  return m_pDocManager != nullptr && m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

BOOL CWinApp::SaveAllModified() { return m_pDocManager == nullptr || m_pDocManager->SaveAllModified(); }

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  if (m_pDocManager != nullptr)
    m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  const std::vector<std::string>& args = CommandLine();
  for (size_t i = 1; i < args.size(); ++i) {
    const char* p = args[i].c_str();
    const BOOL bFlag = AfxIsCommandLineSwitch(p);
    rCmdInfo.ParseParam(bFlag ? p + 1 : p, bFlag, i + 1 == args.size());
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
      return TRUE;
  }
}

void CWinApp::OnFileNew() {
  if (m_pDocManager != nullptr)
    m_pDocManager->OnFileNew();
}

void CWinApp::OnFilePrintSetup() { vx::PrintSetup(); }

void CWinApp::OnFileOpen() {
  if (m_pDocManager != nullptr)
    m_pDocManager->OnFileOpen();
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
  if (m_pRecentFileList == nullptr)
    return FALSE;
  const int nIndex = static_cast<int>(nID) - static_cast<int>(m_pRecentFileList->m_nStart);
  if (nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
    return FALSE;
  const CString path = (*m_pRecentFileList)[nIndex];
  // A recent file that no longer opens leaves the list.
  if (OpenDocumentFile(path) == nullptr) m_pRecentFileList->RemoveStored(path);
  return TRUE;
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd != nullptr)
    m_pMainWnd->PostMessage(WM_CLOSE);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return ::LoadCursor(nullptr, MAKEINTRESOURCE(nIDResource)); }
HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const { return ::LoadCursor(nullptr, lpszResourceName); }
HICON CWinApp::LoadIcon(UINT nIDResource) const { return ::LoadIcon(nullptr, MAKEINTRESOURCE(nIDResource)); }
HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const { return ::LoadIcon(nullptr, lpszResourceName); }

void CWinApp::DoWaitCursor(int nCode) { vx::ui::WaitCursor(nCode); }

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp != nullptr ? g_pApp->GetMainWnd() : nullptr; }


BOOL AfxWinInit(int& argc, char** argv) {
  CommandLine().assign(argv, argv + argc);
  if (QCoreApplication::instance() == nullptr) {
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    static CPreTranslateFilter filter;
    QCoreApplication::instance()->installEventFilter(&filter);
  }
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) vx::ui::InstallHandOver();
  WatchMainWindowGone();
  WatchDisplayLost();
  vx::ui::TakeEndSignalAsExit();
  // Qt set the process locale from the environment; the system's numbers and dates are C.
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  return TRUE;
}

int AfxWinMain(int argc, char** argv) {
  AfxWinInit(argc, argv);
  AfxInstallQtPrompts();
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr)
    return -1;
  if (argc > 0 && pApp->m_pszExeName == nullptr)
    pApp->m_pszExeName = argv[0];
  if (!pApp->InitInstance()) {
    if (pApp->m_pMainWnd != nullptr)
      pApp->m_pMainWnd->DestroyWindow();
    return pApp->ExitInstance();
  }
  return pApp->Run();
}

BOOL AfxIsUiThread() { return vx::ui::IsUiThread(); }

void AfxRunOnUiThread(const std::function<void()>& fn) { vx::ui::RunOnUiThread(fn); }

void AfxPostToUiThread(std::function<void()> fn) {
  if (vx::ui::IsUiThread()) {
    fn();
    return;
  }
  vx::ui::PostToUiThread(std::move(fn));
}

BOOL AfxPumpMessagesUntil(const std::function<bool()>& pred, DWORD nTimeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!pred()) {
    if (timer.elapsed() >= static_cast<qint64>(nTimeoutMs))
      return FALSE;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return TRUE;
}

long AfxGetOffThreadWidgetAccessCount() { return vx::ui::OffThreadWidgetAccesses(); }
