// The application object: CWinApp on a Qt application, the global accessors and
// the program entry that runs InitInstance, the message loop and ExitInstance.
#pragma once

#include <base/Collections.h>
#include <base/ProfileStore.h>
#include <ui/Wnd.h>

#include <functional>
#include <optional>

#include "platform_uiExport.h"

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;

// The application object of a program with windows (worker threads are base's CWinThread).
class PLATFORM_UI_API CWinApp : public CCmdTarget {
public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  CWnd* m_pMainWnd = nullptr;

  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  HINSTANCE m_hInstance = nullptr;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  /// The message loop; returns ExitInstance's code.
  virtual int Run();
  /// Offered every key-down and mouse-button-down message before its window gets it; TRUE
  /// swallows it. The base offers it to the window and its parents up to the main window.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL OnIdle(LONG lCount);
  virtual CWnd* GetMainWnd();

  // Profile settings under HKEY_CURRENT_USER\Software\<registry key>\<application>.
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCTSTR lpszSection);
  /// Called when a WriteProfile call did not reach the settings store (the store names its
  /// trouble on standard error); a program tells its user here. The base does nothing.
  virtual void OnProfileUnsaved();
  /// Reads the recent-file list (section "Recent File List", entries "File1"...) and the
  /// preview setting ("Settings", "PreviewPages").
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  /// The recent files, newest first.
  const CStringArray& GetRecentFiles() const;
  UINT m_nNumPreviewPages = 0;

  // Documents. The standard commands New (57600), Open (57601), the recent files (57616 on) and
  // Exit (57665) are handled here.
  /// Takes the template (deleted with the application).
  void AddDocTemplate(CDocTemplate* pTemplate);
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  /// Puts the path first in the recent files and stores the list.
  virtual void AddToRecentFileList(LPCTSTR lpszPathName);
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  /// Parses the program's arguments into rCmdInfo, one ParseParam per argument.
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  /// Makes a new document, or opens the one named; FALSE when that fails.
  virtual BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  CDocManager* m_pDocManager = nullptr;
  CRecentFileList* m_pRecentFileList = nullptr;

  void OnFileNew();
  void OnFileOpen();
  BOOL OnOpenRecentFile(UINT nID);
  void OnAppExit();
  /// The print setup dialog (57606): the printer, paper and resolution of later prints.
  void OnFilePrintSetup();

  HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadIcon(LPCTSTR lpszResourceName) const;
  void DoWaitCursor(int nCode);

protected:
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);

  DECLARE_MESSAGE_MAP()

private:
  friend class CProfileHold;

  /// bWritten, after OnProfileUnsaved when it is FALSE (once the store is no longer held).
  BOOL ProfileWritten(BOOL bWritten);

  CString m_sAppName;
  CString m_sRegistryKey;
  CString m_sProfileName;
  CProfileStore m_profile;
  int m_nProfileHolds = 0;
  BOOL m_bUnsavedWhileHeld = FALSE;  // a write was not kept while the store was held
};

/// Holds the settings store while it lives (as CRegistryHold), so that the application's profile
/// reads and writes meanwhile form one change that no other program's comes between. A write the
/// store does not keep is told (OnProfileUnsaved) once, when the last hold ends, so that no other
/// program waits for the store while this one's user reads about it.
class PLATFORM_UI_API CProfileHold {
public:
  explicit CProfileHold(CWinApp& app);
  ~CProfileHold();
  CProfileHold(const CProfileHold&) = delete;
  CProfileHold& operator=(const CProfileHold&) = delete;

private:
  CWinApp& m_app;
  std::optional<CRegistryHold> m_hold;
};

PLATFORM_UI_API CWinApp* AfxGetApp();
PLATFORM_UI_API CWnd* AfxGetMainWnd();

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
