// CWinApp on the Qt application, the process entry and the user-interface thread
// helpers.
#include <ui/Dialog.h>
#include <ui/WinApp.h>

#include "Peer.h"
#include "UiThread.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

#include <clocale>

namespace vx::ui {
long OffThreadWidgetAccesses();
}

namespace {

CWinApp* g_pApp = nullptr;

// Offers key and mouse-button events to PreTranslateMessage before their window sees them.
class CPreTranslateFilter : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::KeyPress && t != QEvent::MouseButtonPress)
      return false;
    auto* w = qobject_cast<QWidget*>(watched);
    CWnd* pWnd = w != nullptr ? CWnd::FromHandlePermanent(vx::ui::HandleOf(w)) : nullptr;
    if (pWnd == nullptr || g_pApp == nullptr)
      return false;
    MSG msg{pWnd->m_hWnd, WM_NULL, 0, 0, 0, {0, 0}};
    if (t == QEvent::KeyPress) {
      msg.message = WM_KEYDOWN;
      msg.wParam = vx::ui::VirtualKeyOf(static_cast<QKeyEvent*>(e)->key());
    } else {
      auto* me = static_cast<QMouseEvent*>(e);
      msg.message = me->button() == Qt::RightButton ? WM_RBUTTONDOWN : me->button() == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
      msg.lParam = MAKELPARAM(static_cast<WORD>(me->position().x()), static_cast<WORD>(me->position().y()));
    }
    return g_pApp->PreTranslateMessage(&msg) != FALSE;
  }
};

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
  if (g_pApp == this)
    g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  if (m_pMainWnd == nullptr || QCoreApplication::instance() == nullptr)
    return ExitInstance();
  static CPreTranslateFilter filter;
  QCoreApplication::instance()->installEventFilter(&filter);
  QCoreApplication::exec();
  QCoreApplication::instance()->removeEventFilter(&filter);
  return ExitInstance();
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

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  return m_profile.GetProfileInt(lpszSection, lpszEntry, nDefault);
}
BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  return m_profile.WriteProfileInt(lpszSection, lpszEntry, nValue);
}
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  return m_profile.GetProfileString(lpszSection, lpszEntry, lpszDefault);
}
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  return m_profile.WriteProfileString(lpszSection, lpszEntry, lpszValue);
}
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  return m_profile.GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}
BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  return m_profile.WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}
HKEY CWinApp::GetAppRegistryKey() { return m_profile.GetAppRegistryKey(); }
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) { return m_profile.GetSectionKey(lpszSection); }

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  m_recentFiles.RemoveAll();
  for (UINT i = 1; i <= nMaxMRU; ++i) {
    CString entry;
    entry.Format("File%u", i);
    const CString path = GetProfileString("Recent File List", entry, "");
    if (!path.IsEmpty())
      m_recentFiles.Add(path);
  }
  m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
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
  if (QCoreApplication::instance() == nullptr) {
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) vx::ui::InstallHandOver();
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
