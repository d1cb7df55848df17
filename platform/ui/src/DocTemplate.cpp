// CDocTemplate: document strings and the creation of documents and frames.
#include <ui/DocTemplate.h>
#include <ui/Document.h>
#include <ui/FrameWnd.h>
#include <ui/View.h>

#include <cstdio>

// Ties a document class, a frame class and a view class to one resource id and creates the objects
// on demand through their runtime classes. The resource string, loaded by the constructor, holds
// newline-separated fields that GetDocString cuts out and MatchDocType uses to judge a file by its
// extension. Saving, closing and matching walk the template's documents through
// GetFirstDocPosition and GetNextDoc. A new document gets its pointer back to the template before
// it is handed to the caller.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
  // A string already loaded is kept, so repeated calls do no work.
  if (m_strDocStrings.IsEmpty())
    m_strDocStrings.LoadString(m_nIDResource);
}

// Skips as many newlines as the index says, then cuts up to the next one or the end. In
// "Main\nDoc\nText" index 1 starts at 5, ends at 8 and gives "Doc". Too few fields give FALSE, but
// an empty field gives TRUE, so callers test for emptiness as well.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const {
  rString.Empty();
  int start = 0;
  for (int i = 0; i < index; ++i) {
    const int nl = m_strDocStrings.Find('\n', start);
    if (nl < 0)
      return FALSE;
    start = nl + 1;
  }
  const int end = m_strDocStrings.Find('\n', start);
  rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return TRUE;
}

// Sets just the back pointer; the document is not entered in a list here.
void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* pObject = m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr;
  auto* pDoc = dynamic_cast<CDocument*>(pObject);
  if (pDoc == nullptr) {
    std::fprintf(stderr, "platform_ui: the document class of template %u cannot be created\n", m_nIDResource);
    // The original pointer is kept beside the cast one so that an object of the wrong class can
    // still be freed.
    delete pObject;
    return nullptr;
  }
  AddDocument(pDoc);
  return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  // Lives on the stack, so it is valid just for the duration of the LoadFrame call below.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  CObject* pObject = m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr;
  auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
  if (pFrame == nullptr) {
    std::fprintf(stderr, "platform_ui: the frame class of template %u cannot be created\n", m_nIDResource);
    delete pObject;
    return nullptr;
  }
  // A frame that fails to load has destroyed (and deleted) itself when it got a window.
  if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    if (pFrame->m_hWnd == nullptr)
      delete pFrame;
    return nullptr;
  }
  return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified() {
  for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
    if (!GetNextDoc(pos)->SaveModified())
      return FALSE;
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // The position has moved on before the document is told to close.
  for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
    GetNextDoc(pos)->OnCloseDocument();
}

// The match pointer is set for yesAlreadyOpen and null otherwise. Open paths are compared exactly,
// while the extension ignores case, so "A.TXT" is native to ".txt".
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  for (POSITION pos = GetFirstDocPosition(); pos != nullptr;) {
    CDocument* pDoc = GetNextDoc(pos);
    if (lpszPathName != nullptr && pDoc->GetPathName() == lpszPathName) {
      rpDocMatch = pDoc;
      return yesAlreadyOpen;
    }
  }
  CString ext;
  const CString path = lpszPathName != nullptr ? lpszPathName : "";
  if (GetDocString(ext, filterExt) && !ext.IsEmpty() && path.GetLength() >= ext.GetLength() &&
      path.Right(ext.GetLength()).CompareNoCase(ext) == 0)
    return yesAttemptNative;
  // Also the answer for a null path or a template without an extension, so an unknown file type
  // still finds a template to try it.
  return yesAttemptForeign;
}
