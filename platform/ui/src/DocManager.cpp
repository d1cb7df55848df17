// CDocManager: templates, File New / Open and the document file dialog.
#include <ui/DocManager.h>
#include <ui/DocTemplate.h>
#include <ui/Document.h>
#include <ui/FileDialog.h>
#include <ui/WinApp.h>

#include <base/Prompt.h>

#include "UiResources.h"
#include "WndImpl.h"

#include <QDir>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Appends the template's type to a filter in the dialog's NUL-separated form; the first type
// added becomes the default extension.
void AppendFilterSuffix(std::string& filter, OPENFILENAME& ofn, const CDocTemplate* pTemplate, CString* pDefaultExt) {
  // A template that lacks either the extension or the filter name adds no entry and leaves the
  // count alone.
  CString name, ext;
  if (!pTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty() ||
      !pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty())
    return;
  // An empty default extension doubles as the sign that no type has been added yet. The extension
  // is stored without its dot, ".txt" as "txt".
  if (pDefaultExt != nullptr && pDefaultExt->IsEmpty()) {
    *pDefaultExt = ext.Left(1) == "." ? ext.Mid(1) : ext;
    // nMaxCustFilter serves as the running count of entries, and the filter index counts from one,
    // so this selects the entry about to be appended.
    ofn.nFilterIndex = ofn.nMaxCustFilter + 1;
  }
  filter += name.GetString();
  filter += '\0';
  filter += '*';
  filter += ext.GetString();
  filter += '\0';
  ++ofn.nMaxCustFilter;
}

// The profile value that keeps the folder of the document file last chosen in a file dialog.
constexpr char kFolderSection[] = "Settings";
constexpr char kFolderEntry[] = "LastFolder";

// The error_code overload makes a missing or unreadable path come back as false instead of
// throwing.
bool IsFolder(const CString& folder) {
  std::error_code ec;
  return !folder.IsEmpty() && std::filesystem::is_directory(folder.GetString(), ec);
}

// The folder of a document file, whole: a document named relatively is named from the working
// folder. Empty for no file.
CString FolderOf(const CString& path) {
  std::error_code ec;
  const std::filesystem::path whole =
      path.IsEmpty() ? std::filesystem::path() : std::filesystem::absolute(path.GetString(), ec);
  // With the working folder /work, "notes/a.txt" gives /work/notes. A failure to resolve the path
  // gives an empty string, which IsFolder and KeepFolderOf both turn away.
  return ec ? CString() : CString(whole.parent_path().c_str());
}

}  // namespace

// The manager owns its templates. GetNext moves the position on before the template is deleted.
CDocManager::~CDocManager() {
  for (POSITION pos = m_templateList.GetHeadPosition(); pos != nullptr;)
    delete static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

// Refusing a template already listed also keeps the destructor from deleting it twice. The order
// of adding counts: the first template serves File New and wins ties in OpenDocumentFile.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate != nullptr && m_templateList.Find(pTemplate) == nullptr) m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const {
  return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetDocumentCount() const {
  int n = 0;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
    const CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    // GetNextDoc is called here just to advance the position; its result is not needed.
    for (POSITION d = pTemplate->GetFirstDocPosition(); d != nullptr; pTemplate->GetNextDoc(d)) ++n;
  }
  return n;
}

void CDocManager::OnFileNew() {
  POSITION pos = GetFirstDocTemplatePosition();
  if (pos == nullptr) return;
  GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen() {
  CString fileName;
  if (!DoPromptFileName(fileName, vx::ui::IDS_OPEN, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
  OpenDocumentFile(fileName);
}

// Asks the templates in turn how well they fit the file and lets the best one open it. The result
// is null when no template offers itself.
CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName) {
  CDocTemplate* pBest = nullptr;
  CDocTemplate::Confidence best = CDocTemplate::noAttempt;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
    CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    CDocument* pOpen = nullptr;
    const CDocTemplate::Confidence match = pTemplate->MatchDocType(lpszFileName, pOpen);
    // A file that is already open yields its existing document, so it is not loaded a second time.
    if (match == CDocTemplate::yesAlreadyOpen) return pOpen;
    // The strict comparison leaves a tie with the template added earlier.
    if (match > best) {
      best = match;
      pBest = pTemplate;
    }
  }
  return pBest != nullptr ? pBest->OpenDocumentFile(lpszFileName) : nullptr;
}

// Takes the first folder that still exists: that of an open document, then the one stored in the
// profile, then the home folder. Documents without a path drop out because IsFolder refuses an
// empty name.
CString CDocManager::StartFolder() const {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
    const CDocTemplate* pTemplate = GetNextDocTemplate(pos);
    for (POSITION d = pTemplate->GetFirstDocPosition(); d != nullptr;) {
      const CString folder = FolderOf(pTemplate->GetNextDoc(d)->GetPathName());
      if (IsFolder(folder)) return folder;
    }
  }
  if (CWinApp* pApp = AfxGetApp()) {
    const CString stored = pApp->GetProfileString(kFolderSection, kFolderEntry, "");
    if (IsFolder(stored)) return stored;
  }
  return vx::ui::FromQt(QDir::homePath());
}

void CDocManager::KeepFolderOf(const CString& path) {
  CWinApp* pApp = AfxGetApp();
  const CString folder = FolderOf(path);
  // Skips the write when the stored folder is already the same.
  if (pApp == nullptr || folder.IsEmpty() || pApp->GetProfileString(kFolderSection, kFolderEntry, "") == folder) return;
  pApp->WriteProfileString(kFolderSection, kFolderEntry, folder);
}

// The file name is both the proposal and the result, and it stays unchanged when the dialog is
// cancelled. With a template given, its type alone is offered beside the entry for all files;
// otherwise those of all templates are.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate) {
  // The proposed name and the chosen path go whole through the dialog: a path cut to a buffer
  // would name another file, and replace it without a question.
  CFileDialog dlgFile(bOpenFileDialog, nullptr, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
  const CString title = vx::ui::UiString(nIDSTitle);
  dlgFile.m_ofn.Flags |= lFlags;
  // A std::string because the filter holds embedded NULs. The dialog structure keeps bare pointers
  // into this string, the default extension, the title and the start folder, so these locals must
  // live unchanged until DoModal returns.
  std::string filter;
  CString defaultExt;
  if (pTemplate != nullptr) {
    AppendFilterSuffix(filter, dlgFile.m_ofn, pTemplate, &defaultExt);
  } else {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
      AppendFilterSuffix(filter, dlgFile.m_ofn, GetNextDocTemplate(pos), &defaultExt);
  }
  filter += vx::ui::UiString(vx::ui::IDS_ALL_FILES).GetString();
  filter += '\0';
  filter += "*.*";
  filter += '\0';
  // The second NUL in a row ends the whole list.
  filter += '\0';
  ++dlgFile.m_ofn.nMaxCustFilter;
  dlgFile.m_ofn.lpstrFilter = filter.c_str();
  dlgFile.m_ofn.lpstrDefExt = defaultExt.IsEmpty() ? nullptr : defaultExt.GetString();
  dlgFile.m_ofn.lpstrTitle = title;
  const CString startFolder = StartFolder();
  dlgFile.m_ofn.lpstrInitialDir = startFolder;
  if (dlgFile.DoModal() != IDOK) return FALSE;
  fileName = dlgFile.GetPathName();
  KeepFolderOf(fileName);
  return TRUE;
}

// Stops at the first template that reports FALSE; documents saved before that remain saved.
BOOL CDocManager::SaveAllModified() {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
    if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
    GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}
