// The icon carrier's skeleton: an application with an empty document and view, a plain frame
// with a toolbar and a status bar, and an About box. It exists to hold the viewer document's
// icon; nothing in the system starts it.
#pragma once

#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPMenuBar.h>
#include <ui/BCGPStatusBar.h>
#include <ui/BCGPToolBar.h>
#include <ui/Document.h>
#include <ui/View.h>
#include <ui/WinApp.h>

class CEmblemcaseApp : public CWinApp {
public:
  CEmblemcaseApp();
  BOOL InitInstance() override;

protected:
  void OnAppAbout();
  DECLARE_MESSAGE_MAP()
};

class CEmblemcaseDoc : public CDocument {
  DECLARE_DYNCREATE(CEmblemcaseDoc)

public:
  void Serialize(CArchive&) override {}
};

class CEmblemcaseView : public CView {
  DECLARE_DYNCREATE(CEmblemcaseView)

public:
  void OnDraw(CDC*) override {}
};

class CEmblemcaseFrame : public CBCGPFrameWnd {
  DECLARE_DYNCREATE(CEmblemcaseFrame)

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

private:
  CBCGPMenuBar m_wndMenuBar;
  CBCGPToolBar m_wndToolBar;
  CBCGPStatusBar m_wndStatusBar;
};
