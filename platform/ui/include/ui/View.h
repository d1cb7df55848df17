// CView: a window that shows a document inside a frame. Commands reach the view first, then its
// document. Print (57607), print direct (57608) and print preview (57609) run the print loop on
// the printing hooks: by default the print dialog, one page unless OnPreparePrinting sets the
// range, and OnDraw for each page.
#pragma once

#include <ui/Wnd.h>

#include "platform_uiExport.h"

class CDocument;
class CFrameWnd;
class CPrintInfo;

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE)

class PLATFORM_UI_API CView : public CWnd {
  DECLARE_DYNAMIC(CView)

public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  /// Called by the frame once the view and its document are ready; the base runs OnUpdate.
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  virtual void OnDraw(CDC* pDC);

  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
  virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void PostNcDestroy() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

protected:
  /// Shows the print dialog of the job (not for previews and direct prints); FALSE when cancelled.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);

  CDocument* m_pDocument = nullptr;
  friend class CDocument;

  DECLARE_MESSAGE_MAP()
};
