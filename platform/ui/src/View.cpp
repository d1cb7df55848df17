// CView: the document's window in a frame and the view-then-document command route.
#include <ui/Document.h>
#include <ui/FrameWnd.h>
#include <ui/PaintDC.h>
#include <ui/View.h>

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
  for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent())
    if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
  return nullptr;
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr) pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnInitialUpdate() {
  OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  Invalidate(TRUE);
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::OnDraw(CDC*) {}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

BOOL CView::OnPreparePrinting(CPrintInfo*) {
  return FALSE;
}
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrepareDC(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::PostNcDestroy() {
  delete this;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra);
}
