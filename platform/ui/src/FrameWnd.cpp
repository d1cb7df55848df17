// CFrameWnd: creation from a resource, the view, the command route, accelerators and closing.
#include <ui/BCGPBaseControlBar.h>
#include <ui/Document.h>
#include <ui/FrameWnd.h>
#include <ui/StdIds.h>
#include <ui/View.h>
#include <ui/WinApp.h>

#include <base/ResourceModule.h>

#include "FrameLayout.h"
#include "ResourceText.h"

namespace {

// Learns whether a command is enabled without running it.
class CTestCmdUI : public CCmdUI {
public:
  // Starts as TRUE so that a command whose update handler never calls Enable still counts as
  // enabled when OnCommand reads it.
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  // This and the two methods below do nothing because only the enabled state is asked for. A
  // handler such as OnUpdateControlBarMenu can run against this object without touching a real
  // menu item.
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCTSTR) override {}
};

// Create uses this size when it is given an empty rectangle, which is what LoadFrame passes as
// rectDefault.
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 700;

}  // namespace

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(0, 0, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_pLayout(std::make_unique<vx::ui::FrameLayout>(this)) {}

CFrameWnd::~CFrameWnd() {
  if (m_hAccelTable != nullptr) DestroyAcceleratorTable(m_hAccelTable);
}

// One resource ID names the title string, accelerators, menu and icon. A missing accelerator
// table, menu or icon is skipped, but a table or menu that exists and does not load makes the call
// fail before a window is made.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString docString;
  docString.LoadString(nIDResource);
  // Only the text before the first newline is the title: "Editor\nPlan" gives "Editor". With no
  // newline the whole string is used.
  const int nl = docString.Find('\n');
  m_strTitle = nl < 0 ? docString : docString.Left(nl);
  if (vx::ui::HasResource(RT_ACCELERATOR, nIDResource) && m_hAccelTable == nullptr) {
    m_hAccelTable = LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
    if (m_hAccelTable == nullptr) return FALSE;
  }
  const bool hasMenu = vx::ui::HasResource(RT_MENU, nIDResource);
  if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd,
              hasMenu ? MAKEINTRESOURCE(nIDResource) : nullptr, 0, pContext))
    return FALSE;
  if (vx::ui::HasResource(RT_ICON, nIDResource)) SetIcon(::LoadIcon(nullptr, MAKEINTRESOURCE(nIDResource)), TRUE);
  return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  if (lpszMenuName != nullptr) {
    // The name must come from MAKEINTRESOURCE, as the pointer is turned back into a number here.
    // The menu is only loaded and remembered; GetMenu hands it out.
    if (!m_menuDefault.LoadMenu(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszMenuName)))) return FALSE;
    m_hMenuDefault = m_menuDefault.m_hMenu;
  }
  CRect rc(rect);
  if (rc.IsRectEmpty()) rc.SetRect(0, 0, kDefaultWidth, kDefaultHeight);
  // A title already set, as by LoadFrame, wins over the window name. OnUpdateFrameTitle builds
  // each caption from it.
  if (m_strTitle.IsEmpty() && lpszWindowName != nullptr) m_strTitle = lpszWindowName;
  // WS_CHILD is taken out so that the frame is a top-level window even under a parent. The context
  // travels as the creation parameter, where OnCreate picks it up again.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~static_cast<DWORD>(WS_CHILD), rc, pParentWnd, 0,
                  pContext);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  return CWnd::PreCreateWindow(cs);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The layout must be built before OnCreateClient, because CreateView hands the new view to it.
  // Returning -1 gives up the creation.
  if (CWnd::OnCreate(lpCreateStruct) == -1 || !m_pLayout->Build()) return -1;
  if (!OnCreateClient(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams))) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  // A frame without a view class is allowed, so this counts as success and the middle stays empty.
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return TRUE;
  return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  auto* pView = dynamic_cast<CWnd*>(pObject);
  if (pView == nullptr) {
    delete pObject;
    return nullptr;
  }
  if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) {
    // The object is deleted here only when no window is attached to it, since the end of a window
    // may delete its object, as PostNcDestroy does for the frame.
    if (pView->m_hWnd == nullptr) delete pView;
    return nullptr;
  }
  m_pLayout->SetCentral(pView);
  return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* pOld = m_pActiveView;
  if (pOld == pViewNew) return;
  // Switched before the views are told, so a view that asks the frame during OnActivateView
  // already finds the new one. The old view hears first, then the new.
  m_pActiveView = pViewNew;
  if (!bNotify) return;
  if (pOld != nullptr) pOld->OnActivateView(FALSE, pViewNew, pOld);
  if (pViewNew != nullptr) pViewNew->OnActivateView(TRUE, pViewNew, pOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
  return m_pActiveView != nullptr ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  // When no view has been made active yet, the one CreateView made under the first pane ID is
  // taken.
  if (m_pActiveView == nullptr)
    if (auto* pView = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST))) SetActiveView(pView);
  // The view is filled before the frame is shown, so it does not appear empty first.
  if (m_pActiveView != nullptr) m_pActiveView->OnInitialUpdate();
  OnUpdateFrameTitle(TRUE);
  if (bMakeVisible) {
    ShowWindow(SW_SHOW);
    UpdateWindow();
  }
  // The view of the document just opened takes the keys, as its activation gives it.
  if (m_pActiveView != nullptr) m_pActiveView->SetFocus();
}

// With FWS_ADDTOTITLE and a document called "Plan", a frame titled "Editor" reads "Plan - Editor".
// m_strTitle stays as it is, so repeated calls do not pile up names.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* pDoc = GetActiveDocument();
  CString title = m_strTitle;
  if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) != 0 && pDoc != nullptr && !pDoc->GetTitle().IsEmpty())
    title = pDoc->GetTitle() + " - " + m_strTitle;
  SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.GetString()));
}

// Nothing to work out here: the Qt layout built by FrameLayout places the bars and the view.
void CFrameWnd::RecalcLayout(BOOL) {}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
  if (CWnd* pBar = GetDlgItem(AFX_IDW_STATUS_BAR))
    pBar->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszText != nullptr ? lpszText : ""));
}

CMenu* CFrameWnd::GetMenu() const {
  return m_hMenuDefault != nullptr ? CMenu::FromHandle(m_hMenuDefault) : nullptr;
}

void CFrameWnd::UpdateControlBars() {
  SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return FALSE;
  return m_hAccelTable != nullptr && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // The order is view, frame, application, and the first to handle the command ends the search. A
  // view can therefore take over a command that the frame also handles.
  if (m_pActiveView != nullptr && m_pActiveView->OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  CWinApp* pApp = AfxGetApp();
  return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A non-zero lParam is a control's window, so this is a control's notification and skips the
  // enabled test.
  if (lParam != 0) return CWnd::OnCommand(wParam, lParam);
  // A menu item or accelerator (code 1) is a plain command; one whose command has become
  // disabled does nothing.
  CTestCmdUI state;
  state.m_nID = LOWORD(wParam);
  state.DoUpdate(this, TRUE);
  // TRUE reports the command as handled, so a disabled one goes no further.
  if (!state.m_bEnabled) return TRUE;
  // The accelerator's code 1 is replaced by CN_COMMAND, so a key and a menu item reach the same
  // handler.
  return CWnd::OnCommand(MAKEWPARAM(LOWORD(wParam), CN_COMMAND), 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  // A bar's command ID is also its child window ID, so one handler serves both bars. FALSE when
  // there is no such bar lets the command go on.
  auto* pBar = dynamic_cast<CBCGPBaseControlBar*>(GetDlgItem(static_cast<int>(nID)));
  if (pBar == nullptr) return FALSE;
  pBar->ShowControlBar(!pBar->IsVisible(), FALSE, FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  auto* pBar = dynamic_cast<CBCGPBaseControlBar*>(GetDlgItem(static_cast<int>(pCmdUI->m_nID)));
  if (pBar == nullptr) {
    pCmdUI->ContinueRouting();
    return;
  }
  pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnClose() {
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr && pApp->m_pMainWnd == this) {
    // Asked before anything closes: one refusal leaves the documents and the frame open.
    if (!pApp->SaveAllModified()) return;
    pApp->CloseAllDocuments(FALSE);
    // Closing the documents can destroy this frame, and PostNcDestroy then clears m_pMainWnd and
    // deletes the object. The test reads the application, not a member, and leaves at once.
    if (pApp->m_pMainWnd == nullptr) return;
  } else if (CDocument* pDoc = GetActiveDocument()) {
    if (!pDoc->CanCloseFrame(this)) return;
    // The document may take this frame down with it, so nothing of the frame is used afterwards.
    pDoc->OnCloseDocument();
    return;
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // The timer stops first, so no bar update runs while the windows go. Clearing the view next
  // keeps OnCmdMsg from routing to it.
  m_pLayout->Stop();
  m_pActiveView = nullptr;
  CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr && pApp->m_pMainWnd == this) {
    pApp->m_pMainWnd = nullptr;
    ::PostQuitMessage(0);
  }
  // Must stay last, as no member exists after it. A frame must therefore be made with new.
  delete this;
}
