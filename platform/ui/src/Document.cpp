// CDocument: views, file handling with the safe save, the modified flag and the save question.
#include <ui/DocTemplate.h>
#include <ui/Document.h>
#include <ui/FrameWnd.h>
#include <ui/StdIds.h>
#include <ui/View.h>
#include <ui/WinApp.h>

#include <base/Archive.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>

#include "UiResources.h"

#include <filesystem>

namespace {

// Cuts after the last slash: "/a/b.txt" gives "b.txt". A path without a slash is returned whole.
CString FileNameOf(const CString& path) {
  const int slash = path.ReverseFind('/');
  return slash < 0 ? path : path.Mid(slash + 1);
}

// The path made absolute, so that the document and the recent-file list still name the file
// after the working folder changed.
CString FullPath(const CString& path) {
  // The error_code form of absolute reports failure in ec instead of throwing; the path is then
  // kept as it was given.
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path.GetString(), ec);
  return ec ? path : CString(full.lexically_normal().string());
}

// When Serialize throws, Close is skipped and the archive is destroyed while the exception passes;
// bNoFlushOnDelete keeps that destructor from flushing a half-done transfer.
void RunArchive(CDocument* pDoc, CFile& file, UINT nMode) {
  CArchive ar(&file, nMode | CArchive::bNoFlushOnDelete);
  pDoc->Serialize(ar);
  ar.Close();
}

}  // namespace

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
  if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

// A null title counts as empty. The frames are reached through the views, so a frame holding two
// views is updated twice, and a document without views updates none.
void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle != nullptr ? lpszTitle : "";
  for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
    CView* pView = GetNextView(pos);
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->OnUpdateFrameTitle(TRUE);
  }
}

// The title follows the file name, extension included: "/a/b.txt" titles the document "b.txt". A
// null or empty path clears both path and title and is not offered to the recent-file list.
void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  m_strPathName = lpszPathName != nullptr && *lpszPathName != '\0' ? FullPath(lpszPathName) : CString();
  SetTitle(FileNameOf(m_strPathName));
  if (bAddToMRU && !m_strPathName.IsEmpty() && AfxGetApp() != nullptr) AfxGetApp()->AddToRecentFileList(m_strPathName);
}

// The list entry and the view's back pointer are set together here and undone together in
// RemoveView. A null view or one already listed is ignored.
void CDocument::AddView(CView* pView) {
  if (pView == nullptr || m_viewList.Find(pView) != nullptr) return;
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  POSITION pos = m_viewList.Find(pView);
  if (pos == nullptr) return;
  m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
  // A document whose last view went away goes with it.
  if (m_viewList.IsEmpty() && m_bAutoDelete) OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const {
  return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
  return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

// The sender is skipped; with a null sender every view is updated. GetNextView moves pos on before
// the view is called.
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
    CView* pView = GetNextView(pos);
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::DeleteContents() {}

// The template's document name comes first; without a template, or when that name is missing or
// empty, the "untitled" text from the resources is used.
void CDocument::SetDefaultTitle() {
  CString title;
  if (m_pDocTemplate == nullptr || !m_pDocTemplate->GetDocString(title, CDocTemplate::docName) || title.IsEmpty())
    title = vx::ui::UiString(vx::ui::IDS_UNTITLED);
  SetTitle(title);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The file is opened before the old contents are dropped, so a failed open leaves the document as
// it was, while a failed load leaves it emptied. The path is not recorded here; that is
// SetPathName's work.
BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  CFile file;
  CFileException fe;
  if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
    ReportSaveLoadException(lpszPathName, &fe, FALSE, vx::ui::IDS_OPEN_FAILED);
    return FALSE;
  }
  DeleteContents();
  // The flag stays set for the length of the load and is cleared only when the load succeeds.
  SetModifiedFlag();
  try {
    RunArchive(this, file, CArchive::load);
  } catch (CException* e) {
    // Abort closes the file without throwing, so the error reported below is still the one that
    // stopped the load.
    file.Abort();
    DeleteContents();
    ReportSaveLoadException(lpszPathName, e, FALSE, vx::ui::IDS_OPEN_FAILED);
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  const CString target = lpszPathName != nullptr ? lpszPathName : "";
  CException* pError = nullptr;
  // The archive work is handed over as a callback. The modified flag is cleared only after the
  // whole save reports success, so a failed save still leads to the save question later.
  const BOOL bSaved = SaveArchiveReplacing(
      target,
      [this](CArchive& ar) {
        Serialize(ar);
        return TRUE;
      },
      &pError);
  if (!bSaved) {
    ReportSaveLoadException(target, pError, TRUE, vx::ui::IDS_SAVE_FAILED);
    // The exception is handed over through pError, so it is deleted here, after the report has
    // read its message. It may be null even though the save failed.
    if (pError != nullptr) pError->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // Closing the frames destroys the views, which leave this document; it stays until the end.
  const BOOL bAutoDelete = m_bAutoDelete;
  // With the flag still set, RemoveView would call this function again at the last view and delete
  // the document under the loop below.
  m_bAutoDelete = FALSE;
  // The head is fetched anew each time, since destroying one frame can take several views off the
  // list and would leave a stored position dangling.
  while (!m_viewList.IsEmpty()) {
    CView* pView = static_cast<CView*>(m_viewList.GetHead());
    CFrameWnd* pFrame = pView->GetParentFrame();
    // No window is left whose destruction would remove this view, so it is taken off by hand;
    // otherwise the loop would not end.
    if (pFrame == nullptr || pFrame->m_hWnd == nullptr) {
      RemoveView(pView);
      continue;
    }
    pFrame->DestroyWindow();
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

// TRUE means the caller may go on: nothing was modified, the user declined to save, or the save
// succeeded. Cancelling the file prompt or failing to write after a "yes" gives FALSE, which keeps
// the document open.
BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : FileNameOf(m_strPathName);
  if (name.IsEmpty()) name = vx::ui::UiString(vx::ui::IDS_UNTITLED);
  switch (AfxMessageBox(vx::ui::UiString(vx::ui::IDS_SAVE_CHANGES, name), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) {
  return SaveModified();
}

// A given name is saved to without asking; a null or empty one brings up the prompt, with the
// present path as the proposal. With bReplace FALSE the document keeps its old path and title.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  CString newName = lpszPathName != nullptr ? lpszPathName : "";
  if (newName.IsEmpty()) {
    newName = m_strPathName;
    if (bReplace && newName.IsEmpty()) {
      newName = m_strTitle;
      // The proposed name ends before the first of these characters: "Plan #2" is cut at index 4
      // to "Plan", and a template extension ".txt" makes it "Plan.txt".
      const int cut = newName.FindOneOf(" #%;/\\");
      if (cut >= 0) newName = newName.Left(cut);
      CString ext;
      if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
        newName += ext;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !pApp->DoPromptFileName(newName, vx::ui::IDS_SAVE_AS, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                                   FALSE, m_pDocTemplate))
      return FALSE;
  }
  BeginWaitCursor();
  const BOOL saved = OnSaveDocument(newName);
  EndWaitCursor();
  if (!saved) return FALSE;
  // The new path is taken on only after the write succeeded, so a failed save leaves the document
  // tied to its former file.
  if (bReplace) SetPathName(newName);
  return TRUE;
}

BOOL CDocument::DoFileSave() {
  return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

// The general text always appears; the exception's own reason follows on a new line when there is
// one. A null e is allowed.
void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL, UINT nIDPDefault) {
  CString text = vx::ui::UiString(nIDPDefault, lpszPathName);
  char reason[512] = "";
  if (e != nullptr && e->GetErrorMessage(reason, sizeof(reason)) && reason[0] != '\0') {
    text += "\n";
    text += reason;
  }
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The document's own handlers come first; only a command they leave unhandled reaches the
// template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
  return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra);
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  // The document may have deleted itself when this returns, so it has to be the last statement.
  OnCloseDocument();
}

void CDocument::OnFileSave() {
  DoFileSave();
}

void CDocument::OnFileSaveAs() {
  DoSave(nullptr);
}
