// CPinscopeApp: the read-only viewer's application object: the language, the registry key and
// recent files, the docking workspace, the single-document template, the command line, the
// file-type registration of viewer documents, the splash window and the About box.
#pragma once

#include <ui/BCGPWorkspace.h>
#include <ui/WinApp.h>

class CCommandLineInfo;
class CSystemManager;

class CPinscopeApp : public CWinApp, public CBCGPWorkspace {
public:
  CPinscopeApp();

  BOOL InitInstance() override;
  /// Non-zero when the start failed (no main window could be made).
  int ExitInstance() override;
  /// The splash window sees every key and mouse press first and may swallow it.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  /// The recent files or the window layout the settings store did not take: told once.
  void OnProfileUnsaved() override;

  /// The product version shown by the About box and the splash window.
  const CString& GetVersionText() const { return m_sVersion; }

protected:
  void OnAppAbout();

  DECLARE_MESSAGE_MAP()

private:
  BOOL OpenEmptyAfterFailedOpen(const CCommandLineInfo& cmdInfo);

  CString m_sVersion;
  BOOL m_bStarted = FALSE;
};

/// The host services of the program, made with the data model's factory when first asked for.
CSystemManager& TheSystemManager();
/// Destroys the host services once the windows are gone (a display unit the settings lack is
/// written), while the settings store they write to still exists.
void ReleaseSystemManager();
