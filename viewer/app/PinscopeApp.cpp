// The viewer's application object.
#include "app/PinscopeApp.h"

#include <base/Registry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <corekit/ICorekit.h>
#include <stagehand/KeptSettings.h>
#include <stagehand/SystemManager.h>
#include <ui/BCGPGlobalData.h>
#include <ui/CommandLineInfo.h>
#include <ui/Dialog.h>
#include <ui/SingleDocTemplate.h>
#include <ui/StdIds.h>

#include <cerrno>
#include <memory>

#include "app/StartTiming.h"
#include "doc/PinscopeDoc.h"
#include "frame/MainFrame.h"
#include "res/ViewerResource.h"
#include "splash/SplashWnd.h"
#include "view/PinscopeView.h"

namespace {

class CAboutDlg : public CDialog {
public:
  explicit CAboutDlg(const CString& sVersion) : CDialog(IDD_ABOUTBOX), m_sVersion(sVersion) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CString sText;
    sText.Format(ViewerString(IDS_VIEWER_VERSION_TEXT), m_sVersion.GetString());
    SetDlgItemText(IDC_ABOUT_VERSION, sText);
    return TRUE;
  }

private:
  CString m_sVersion;
};

// A write of the start that another program's hold of the settings store kept out (its lock
// taken while the viewer started) is told as one of a later change is, over the main window.
void TellStartKeptForLater() {
  const CRegStoreProblem problem = RegGetStoreProblem();
  if (problem.m_nError == EWOULDBLOCK && problem.m_sStore == RegStoreFilePath()) TellSettingsUnsaved();
}

}  // namespace

namespace {

std::unique_ptr<CSystemManager>& ManagerSlot() {
  static std::unique_ptr<CSystemManager> pManager;
  return pManager;
}

}  // namespace

CSystemManager& TheSystemManager() {
  std::unique_ptr<CSystemManager>& pManager = ManagerSlot();
  if (pManager == nullptr) pManager = std::make_unique<CSystemManager>(GetICreateGraphicObj());
  return *pManager;
}

void ReleaseSystemManager() {
  ManagerSlot().reset();
}

BEGIN_MESSAGE_MAP(CPinscopeApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

// The application name is the profile name below the registry key.
CPinscopeApp::CPinscopeApp() : CWinApp("Pinscope"), m_sVersion(VX_PRODUCT_VERSION) {
  TheSystemManager();
}

BOOL CPinscopeApp::InitInstance() {
  StartTiming::Mark(StartTiming::INIT_INSTANCE);
  // A settings box of the start comes over the main window, once it is shown.
  HoldSettingsBoxes(TRUE);
  vx::SetDefaultResourceModule(&ViewerResources());
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  CSplashWnd::EnableSplashScreen(cmdInfo.m_bShowSplash);
  vx::SetThreadLanguageFromMarkers();
  SetRegistryKey("Vexa-Cam");
  LoadStdProfileSettings(4);
  SetRegistryBase("Settings");
  InitContextMenuManager();
  InitKeyboardManager();
  InitSkinManager();
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPinscopeDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CPinscopeView)));
  if (!ProcessShellCommand(cmdInfo) && !OpenEmptyAfterFailedOpen(cmdInfo)) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  HoldSettingsBoxes(FALSE);
  TheSystemManager().OnInitialUpdate();
  ICorekit::RegIcon("Pinscope", ".vvw", "Emblemcase", 1);
  TellStartKeptForLater();
  m_bStarted = TRUE;
  return TRUE;
}

// A document named on the command line that does not open has had its one message; the user
// then gets the empty window, as after a failed File Open.
BOOL CPinscopeApp::OpenEmptyAfterFailedOpen(const CCommandLineInfo& cmdInfo) {
  if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen) return FALSE;
  CSplashWnd::EnableSplashScreen(FALSE);
  OnFileNew();
  return m_pMainWnd != nullptr;
}

int CPinscopeApp::ExitInstance() {
  // What the settings store still keeps has its last try; a start that showed no window still
  // tells what it could not keep, and a close what it lost.
  WriteKeptSettingsAtEnd();
  HoldSettingsBoxes(FALSE);
  BCGCBProCleanUp();
  const int nCode = CWinApp::ExitInstance();
  ReleaseSystemManager();
  return m_bStarted ? nCode : 1;
}

BOOL CPinscopeApp::PreTranslateMessage(MSG* pMsg) {
  if (CSplashWnd::PreTranslateAppMessage(pMsg)) return TRUE;
  return CWinApp::PreTranslateMessage(pMsg);
}

void CPinscopeApp::OnProfileUnsaved() {
  TellSettingsUnsaved();
}

void CPinscopeApp::OnAppAbout() {
  CAboutDlg dlg(m_sVersion);
  dlg.DoModal();
}
