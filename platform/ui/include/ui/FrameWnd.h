// CFrameWnd: the main window of a document: the menu, accelerators, icon and title of its
// resource (LoadFrame), its view in the middle, control bars around it, the command route
// (active view and its document, the frame, the application) and the update of its bars.
#pragma once

#include <ui/Accelerator.h>
#include <ui/Menu.h>
#include <ui/Wnd.h>

#include <memory>

#include "platform_uiExport.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;
struct CRuntimeClass;

namespace vx::ui {
class FrameLayout;
}

// What a document template hands the frame and view it creates.
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L

class PLATFORM_UI_API CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

public:
  CFrameWnd();
  ~CFrameWnd() override;

  static const CRect rectDefault;

  /// Creates the frame from resource nIDResource: its title (the first part of the document
  /// string), menu, accelerators and icon (each optional), and the view of pContext.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  /// Shows a text in the first status-bar pane (the status bar with id AFX_IDW_STATUS_BAR).
  void SetMessageText(LPCTSTR lpszText);
  /// The frame's menu of its resource (the menu bar shows it); null when it has none.
  CMenu* GetMenu() const;
  HMENU m_hMenuDefault = nullptr;
  HACCEL m_hAccelTable = nullptr;
  /// The frame's title before the document name.
  CString m_strTitle;

  /// Runs the update handlers of every bar's buttons and panes (done on a timer while shown).
  virtual void UpdateControlBars();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnClose() override;
  void OnDestroy() override;
  void PostNcDestroy() override;

  /// The layout behind the frame's peer (view in the middle, bars around); the layer's own use.
  vx::ui::FrameLayout& Layout() const { return *m_pLayout; }

  /// The standard View/Toolbar (59392) and View/Status Bar (59393) commands: the bar with that
  /// id is shown when hidden and hidden when shown; its menu item is checked while it shows.
  BOOL OnBarCheck(UINT nID);
  void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  CWnd* CreateView(CCreateContext* pContext, UINT nID = 0xE900);

  UINT m_nIDHelp = 0;
  CView* m_pActiveView = nullptr;
  CMenu m_menuDefault;

  DECLARE_MESSAGE_MAP()

private:
  std::unique_ptr<vx::ui::FrameLayout> m_pLayout;
};
