// CDocManager: the application's document templates, File New and File Open, and the file
// dialog that asks for a document's name.
#pragma once

#include <base/Collections.h>
#include <base/String.h>

#include "platform_uiExport.h"

class CDocTemplate;
class CDocument;

class PLATFORM_UI_API CDocManager {
public:
  CDocManager() = default;
  virtual ~CDocManager();
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  /// Takes the template (deleted with the manager).
  virtual void AddDocTemplate(CDocTemplate* pTemplate);
  int GetDocumentCount() const;
  POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;

  virtual void OnFileNew();
  virtual void OnFileOpen();
  /// The open document of that path, or the path opened by the template that suits it best.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  /// A file dialog (open or save) titled by string nIDSTitle, with the template's file type
  /// (or every template's, when null) and "All Files (*.*)"; fileName is the proposal and the
  /// answer.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);
  /// The folder a document file dialog starts in: the folder of the open document, else the one
  /// a document file was last chosen in (kept in the profile), else the user's home folder. A
  /// folder that is no longer there is passed over.
  CString StartFolder() const;
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);

private:
  /// Keeps the folder of a file chosen in a document file dialog in the profile, at once.
  static void KeepFolderOf(const CString& path);

  CPtrList m_templateList;
};
