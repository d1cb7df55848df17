// The document base: the board's load and store, its emptying and the document's file dialog.
#include <stagehand/BaseGraphicDoc.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <INavigateWnd.h>
#include <IPropertyGrid.h>
#include <base/Archive.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <stagehand/SystemManager.h>
#include <ui/DocTemplate.h>
#include <ui/FileDialog.h>

#include <algorithm>
#include <cerrno>

#include "res/StagehandResource.h"

namespace {

// A message with, on its second line, where the last load stopped when it failed.
CString WithLoadError(const CString& sText) {
  const CString sWhere = CLoadError::Describe();
  return sWhere.IsEmpty() ? sText : sText + "\n" + sWhere;
}

// The cause of a failed load as the user reads it: where the load stopped and why.
class CLoadFailure : public CException {
public:
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const override {
    return CopyMessage(CLoadError::Describe(), lpszError, nMaxError, pnHelpContext);
  }
};

// The cause of a refused open: the path names a folder, a FIFO or a device, not a document.
class CNotRegularFailure : public CException {
public:
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const override {
    return CopyMessage(CTextLineFile::NotRegularText(), lpszError, nMaxError, pnHelpContext);
  }
};

CString JobNameOfBoard(IGraphicData* pData) {
  CString sJob;
  if (pData != nullptr) pData->GetJobName(&sJob);
  return sJob;
}

}  // namespace

CBaseGraphicDoc::CBaseGraphicDoc(IFunctionModuleInfo* pInfo) : m_pInfo(pInfo) {}

BOOL CBaseGraphicDoc::OnNewDocument() {
  return CDocument::OnNewDocument();
}

void CBaseGraphicDoc::DeleteContents() {
  if (IGraphicData* pData = m_pInfo->GetGraphicData(); pData != nullptr) pData->ResetContent();
  if (IPropertyGrid* pGrid = m_pInfo->GetPropertyGrid(); pGrid != nullptr)
    pGrid->SetFocusObject(nullptr, nullptr, nullptr);
  if (INavigateWnd* pNavigate = NavigateWnd(); pNavigate != nullptr) pNavigate->ResetContent();
  CDocument::DeleteContents();
}

INavigateWnd* CBaseGraphicDoc::NavigateWnd() const {
  auto* pManager = dynamic_cast<CSystemManager*>(m_pInfo);
  return pManager != nullptr ? pManager->GetNavigateWnd() : nullptr;
}

// The open document stays as it was until the board itself starts to load: a file that will not
// open, or whose header the host refuses, leaves the job the user had. Only a board that failed
// half-way is emptied, and the modified flag then tells the template that the document is gone.
BOOL CBaseGraphicDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  m_bLoadReported = FALSE;
  m_bBoardReplaced = FALSE;
  // Only a regular file is read: a FIFO would wait for a writer, a device never ends.
  CRegularFile file;
  if (!file.OpenRegular(lpszPathName)) {
    ReportOpenFailure(lpszPathName, file, errno);
    return FALSE;
  }
  try {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    file.Abort();
    if (m_bBoardReplaced) {
      DeleteContents();
      SetModifiedFlag();
    }
    ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    e->Delete();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CBaseGraphicDoc::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    CLoadError::Reset();
    m_bLoadReported = FALSE;
  }
  if (!DoSerialize(ar)) {
    if (!m_bLoadReported) AfxMessageBox(WithLoadError(StagehandString(IDS_STAGEHAND_VERSION_ERROR)), MB_OK);
    m_bLoadReported = TRUE;
    AfxThrowArchiveException(0);
  }
  if (IGraphicData* pData = m_pInfo->GetGraphicData(); pData != nullptr && ar.GetFile() != nullptr)
    pData->SetJobName(JobNameOf(ar.GetFile()->GetFilePath()));
  if (!ar.IsLoading()) return;
  // The navigator lists the new job's objects once the program has drawn it.
  if (INavigateWnd* pNavigate = NavigateWnd(); pNavigate != nullptr) pNavigate->Refill();
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  pWnd->NormalEditState();
  if (IZoom* pZoom = pWnd->GetZoom(); pZoom != nullptr) pZoom->SetMirrorMode(0);
}

BOOL CBaseGraphicDoc::DoSerialize(CArchive& ar) {
  if (ar.IsLoading()) {
    DeleteContents();
    m_bBoardReplaced = TRUE;
  }
  // A damaged file throws from inside the board's load; the holder drops the options then too.
  CQvRef<IValueRecord> options(m_pInfo->GetCreateGraphicObj()->CreateValueRecord());
  options->SetValue2(1);
  options->SetValue1(0);
  if (!m_pInfo->GetGraphicData()->Serialize(ar, options.Get())) AfxThrowArchiveException(0);
  return TRUE;
}

CString CBaseGraphicDoc::JobNameOf(const CString& sPath) {
  const int nCut = std::max(sPath.ReverseFind('/'), sPath.ReverseFind('\\'));
  if (nCut < 0) return sPath;
  return sPath.Left(nCut == 0 ? 1 : nCut);
}

BOOL CBaseGraphicDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  CString sNewName = lpszPathName != nullptr ? lpszPathName : "";
  if (sNewName.IsEmpty()) {
    sNewName = m_strPathName;
    if (bReplace && sNewName.IsEmpty()) {
      sNewName = m_strTitle;
      if (const int nCut = sNewName.FindOneOf(" #%;/\\"); nCut >= 0) sNewName = sNewName.Left(nCut);
      CString sExt;
      if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(sExt, CDocTemplate::filterExt)) sNewName += sExt;
    }
    const UINT nTitle = bReplace ? IDS_STAGEHAND_SAVE_AS : IDS_STAGEHAND_SAVE_COPY;
    if (!DoPromptFileName(sNewName, nTitle, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FALSE, m_pDocTemplate))
      return FALSE;
  }
  // The save goes through a temporary file: a failure leaves any earlier file as it was.
  BeginWaitCursor();
  const BOOL bSaved = OnSaveDocument(sNewName);
  EndWaitCursor();
  if (!bSaved) return FALSE;
  if (bReplace) SetPathName(sNewName);
  return TRUE;
}

void CBaseGraphicDoc::ReportOpenFailure(LPCTSTR lpszPathName, const CRegularFile& file, int nErrno) {
  if (file.IsNotRegular()) {
    CNotRegularFailure why;
    CDocument::ReportSaveLoadException(lpszPathName, &why, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return;
  }
  CFileException fe(CFileException::ErrnoToException(nErrno), nErrno, file.GetFilePath());
  CDocument::ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
}

void CBaseGraphicDoc::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
  if (!bSaving && m_bLoadReported) return;
  if (bSaving || !CLoadError::HasFailed()) {
    CDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
    return;
  }
  CLoadFailure where;
  CDocument::ReportSaveLoadException(lpszPathName, &where, bSaving, nIDPDefault);
}

BOOL CBaseGraphicDoc::DoPromptFileName(CString& fileName, UINT nTitleId, DWORD flags, BOOL bOpen,
                                       CDocTemplate* pTemplate) {
  // The proposed name and the chosen path go whole through the dialog: a path cut to a buffer
  // would name another file, and replace it without a question.
  CFileDialog dlg(bOpen, nullptr, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  dlg.m_ofn.Flags |= flags;
  const CString sTitle = StagehandString(nTitleId);
  dlg.m_ofn.lpstrTitle = sTitle;
  CString sFilter;
  CString sDefaultExt;
  if (pTemplate != nullptr) _AfxAppendFilterSuffix(sFilter, dlg.m_ofn, pTemplate, &sDefaultExt);
  sFilter += StagehandString(IDS_STAGEHAND_ALL_FILES);
  sFilter += '\0';
  sFilter += "*.*";
  sFilter += '\0';
  sFilter += '\0';
  ++dlg.m_ofn.nMaxCustFilter;
  dlg.m_ofn.lpstrFilter = sFilter.GetString();
  dlg.m_ofn.lpstrDefExt = sDefaultExt.IsEmpty() ? nullptr : sDefaultExt.GetString();
  const CString sJob = JobNameOfBoard(m_pInfo->GetGraphicData());
  if (!sJob.IsEmpty()) dlg.m_ofn.lpstrInitialDir = sJob;
  if (dlg.DoModal() != IDOK) return FALSE;
  fileName = dlg.GetPathName();
  return TRUE;
}

void CBaseGraphicDoc::_AfxAppendFilterSuffix(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate,
                                             CString* pDefaultExt) {
  CString sExt;
  CString sName;
  if (!pTemplate->GetDocString(sExt, CDocTemplate::filterExt) || sExt.IsEmpty() ||
      !pTemplate->GetDocString(sName, CDocTemplate::filterName) || sName.IsEmpty())
    return;
  if (pDefaultExt != nullptr) {
    *pDefaultExt = sExt.Left(1) == "." ? sExt.Mid(1) : sExt;
    ofn.nFilterIndex = ofn.nMaxCustFilter + 1;
  }
  filter += sName;
  filter += '\0';
  filter += '*';
  filter += sExt;
  filter += '\0';
  ++ofn.nMaxCustFilter;
}
