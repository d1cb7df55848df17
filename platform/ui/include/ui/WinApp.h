// The application object: CWinThread and CWinApp on a Qt application, the global accessors and
// the program entry that runs InitInstance, the message loop and ExitInstance.
#pragma once

#include <ui/Wnd.h>

#include <functional>

#include "platform_uiExport.h"

class PLATFORM_UI_API CWinThread : public CCmdTarget {
public:
  CWnd* m_pMainWnd = nullptr;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual int Run();
  /// Offered every key and mouse message before its window gets it; TRUE swallows the message.
  /// The base offers it to the window and its parents up to the main window.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL OnIdle(LONG lCount);
  virtual CWnd* GetMainWnd();
};

class PLATFORM_UI_API CWinApp : public CWinThread {
public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  HINSTANCE m_hInstance = nullptr;

  BOOL InitInstance() override;
  int Run() override;

  HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
  void DoWaitCursor(int nCode);

protected:
  void SetRegistryKey(LPCTSTR lpszRegistryKey);

private:
  CString m_sAppName;
  CString m_sRegistryKey;
  CString m_sProfileName;
};

PLATFORM_UI_API CWinApp* AfxGetApp();
PLATFORM_UI_API CWnd* AfxGetMainWnd();
PLATFORM_UI_API CWinThread* AfxGetThread();

/// Creates the Qt application for this process when there is none (the calling thread becomes
/// the user-interface thread) and restores the C locale for numbers and dates, which Qt's start
/// set from the environment. Tests call it once; AfxWinMain calls it for the programs.
PLATFORM_UI_API BOOL AfxWinInit(int& argc, char** argv);

/// The program entry: AfxWinInit, then the application object's InitInstance, Run (the message
/// loop, when InitInstance succeeded) and ExitInstance; returns the exit code.
PLATFORM_UI_API int AfxWinMain(int argc, char** argv);

/// TRUE on the user-interface thread.
PLATFORM_UI_API BOOL AfxIsUiThread();

/// Runs fn on the user-interface thread and waits for it (directly when already there).
PLATFORM_UI_API void AfxRunOnUiThread(const std::function<void()>& fn);

/// Handles pending events of the user-interface thread until pred() holds or nTimeoutMs pass;
/// TRUE when pred() held. Used where the user-interface thread waits for a worker.
PLATFORM_UI_API BOOL AfxPumpMessagesUntil(const std::function<bool()>& pred, DWORD nTimeoutMs);

/// How many times a widget was touched off the user-interface thread (always 0 in sound code).
PLATFORM_UI_API long AfxGetOffThreadWidgetAccessCount();
