// CSingleDocTemplate: the one document and its frame.
#include <ui/Document.h>
#include <ui/FrameWnd.h>
#include <ui/SingleDocTemplate.h>
#include <ui/View.h>
#include <ui/WinApp.h>

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc != nullptr) m_pOnlyDoc->OnCloseDocument();
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
  return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(static_cast<intptr_t>(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const {
  CDocument* pDoc = rPos != nullptr ? m_pOnlyDoc : nullptr;
  rPos = nullptr;
  return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  pDocument->SetDefaultTitle();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDoc = m_pOnlyDoc;
  CFrameWnd* pFrame = nullptr;
  bool bCreated = false;
  if (pDoc != nullptr) {
    if (!pDoc->SaveModified()) return nullptr;
    CView* pView = nullptr;
    POSITION pos = pDoc->GetFirstViewPosition();
    if (pos != nullptr) pView = pDoc->GetNextView(pos);
    pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
  } else {
    pDoc = CreateNewDocument();
    if (pDoc == nullptr) return nullptr;
    bCreated = true;
    pFrame = CreateNewFrame(pDoc, nullptr);
    if (pFrame == nullptr) {
      RemoveDocument(pDoc);
      delete pDoc;
      return nullptr;
    }
  }
  if (lpszPathName == nullptr) {
    SetDefaultTitle(pDoc);
    if (!pDoc->OnNewDocument()) {
      if (bCreated) pFrame->DestroyWindow();
      return nullptr;
    }
  } else {
    // A document the failed open did not touch (the file would not open) stays as it was; one
    // it emptied or half read becomes a new document. A new frame goes with its document.
    const BOOL bWasModified = pDoc->IsModified();
    pDoc->SetModifiedFlag(FALSE);
    if (!pDoc->OnOpenDocument(lpszPathName)) {
      if (bCreated) {
        pFrame->DestroyWindow();
      } else if (!pDoc->IsModified()) {
        pDoc->SetModifiedFlag(bWasModified);
      } else {
        // The views drew the contents now gone: they show the empty document at once.
        SetDefaultTitle(pDoc);
        pDoc->OnNewDocument();
        pDoc->UpdateAllViews(nullptr);
      }
      return nullptr;
    }
    pDoc->SetPathName(lpszPathName);
  }
  CWinApp* pApp = AfxGetApp();
  if (bCreated && pApp != nullptr && pApp->m_pMainWnd == nullptr) pApp->m_pMainWnd = pFrame;
  InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
  return pDoc;
}
