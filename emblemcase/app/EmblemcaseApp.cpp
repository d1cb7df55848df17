// The icon carrier's application, frame, document and view.
#include "app/EmblemcaseApp.h"

#include <base/ResourceScope.h>
#include <ui/CommandLineInfo.h>
#include <ui/Dialog.h>
#include <ui/SingleDocTemplate.h>
#include <ui/StdIds.h>

#include "res/EmblemcaseResource.h"

namespace {

// The message pane and the keyboard state panes.
const UINT kIndicators[] = {ID_SEPARATOR, IDS_EMBLEMCASE_CAPS, IDS_EMBLEMCASE_NUM, IDS_EMBLEMCASE_SCRL};

}  // namespace

// Starts a single-document program around an empty document and view. The macros here let the
// template registered in InitInstance create document, frame and view from their runtime classes.
// Creating the frame runs its OnCreate, which builds the menu bar, toolbar and status bar.
IMPLEMENT_DYNCREATE(CEmblemcaseDoc, CDocument)
IMPLEMENT_DYNCREATE(CEmblemcaseView, CView)
IMPLEMENT_DYNCREATE(CEmblemcaseFrame, CBCGPFrameWnd)

BEGIN_MESSAGE_MAP(CEmblemcaseApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

CEmblemcaseApp::CEmblemcaseApp() : CWinApp("Emblemcase") {}

BOOL CEmblemcaseApp::InitInstance() {
  // Comes first because the ids used below are looked up in this module.
  vx::SetDefaultResourceModule(&EmblemcaseResources());
  SetRegistryKey("Local AppWizard-Generated Applications");
  // Reads the list of up to four recent files, so the registry key has to be set before.
  LoadStdProfileSettings(4);
  AddDocTemplate(new CSingleDocTemplate(IDR_EMBLEMCASE, RUNTIME_CLASS(CEmblemcaseDoc), RUNTIME_CLASS(CEmblemcaseFrame),
                                        RUNTIME_CLASS(CEmblemcaseView)));
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // Without a file on the command line this opens a new document, which creates the frame that
  // m_pMainWnd refers to below.
  if (!ProcessShellCommand(cmdInfo)) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

void CEmblemcaseApp::OnAppAbout() {
  CDialog dlg(IDD_EMBLEMCASE_ABOUT);
  dlg.DoModal();
}

// Returning -1 from any step makes the creation of the window fail.
int CEmblemcaseFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  EnableDocking(CBRS_ALIGN_ANY);
  if (!m_wndMenuBar.Create(this)) return -1;
  DockControlBar(&m_wndMenuBar);
  if (!m_wndToolBar.Create(this, AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS | CBRS_FLYBY, AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_EMBLEMCASE))
    return -1;
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 4)) return -1;
  return 0;
}
