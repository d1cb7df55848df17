// CView: the document's window in a frame and the view-then-document command route.
#include <ui/Document.h>
#include <ui/FrameWnd.h>
#include <ui/PaintDC.h>
#include <ui/PrintJob.h>
#include <ui/StdIds.h>
#include <ui/View.h>

namespace {

// The print loop's view of a CView: its printing hooks and its document's title.
class CViewPrintClient final : public vx::IPrintClient {
public:
  // Only a reference is kept, so the view must outlive the client; the print commands below build
  // one on the stack for a single call.
  explicit CViewPrintClient(CView& view) : m_view(view) {}

  BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return m_view.OnPreparePrinting(pInfo); }
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_view.OnBeginPrinting(pDC, pInfo); }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override { m_view.OnPrepareDC(pDC, pInfo); }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { m_view.OnPrint(pDC, pInfo); }
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_view.OnEndPrinting(pDC, pInfo); }
  CString GetPrintTitle() override {
    if (m_view.GetDocument() != nullptr) return m_view.GetDocument()->GetTitle();
    CString sTitle;
    m_view.GetWindowText(sTitle);
    return sTitle;
  }

private:
  CView& m_view;
};

}  // namespace

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CView::CView() = default;

// Pairs with the AddView in OnCreate, so that the document does not go on holding a deleted view.
CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
  // The search starts at the parent and climbs, so windows between view and frame are passed over
  // and the nearest frame wins.
  for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent())
    if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
  return nullptr;
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The cast is unchecked: whoever creates the view must pass a CCreateContext or null here. With
  // no context or no document the view is still created, just not attached.
  auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr) pContext->m_pCurrentDoc->AddView(this);
  return 0;
}

// An override of OnUpdate must accept a null sender and a null hint object, as it gets them here.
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
  // Preparation comes before drawing so that what it sets on the DC applies to OnDraw.
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
  return DoPreparePrinting(pInfo);
}
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

// A view that does not say how many pages it has prints one.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  // A maximum of 0xFFFF is taken as no page count given: page 1 passes, and page 2 clears
  // m_bContinuePrinting. With a maximum of 3 the flag is left alone.
  if (pInfo != nullptr && pInfo->GetMaxPage() == 0xFFFF && pInfo->m_nCurPage > 1) pInfo->m_bContinuePrinting = FALSE;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
  OnDraw(pDC);
}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  // The vx:: is needed: unqualified, the name would find this member and recurse without end.
  return vx::DoPreparePrinting(pInfo);
}

void CView::OnFilePrint() {
  CViewPrintClient client(*this);
  vx::PrintDocument(client);
}

void CView::OnFilePrintDirect() {
  CViewPrintClient client(*this);
  vx::PrintDocument(client, TRUE);
}

void CView::OnFilePrintPreview() {
  CViewPrintClient client(*this);
  vx::PrintPreview(client);
}

// The view deletes itself, so it must be created with new and not be used or deleted by its owner
// afterwards.
void CView::PostNcDestroy() {
  delete this;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // The view's own handlers come first; the document is offered only what they leave.
  // ID_FILE_PRINT, being in the map above, stops here.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra);
}
