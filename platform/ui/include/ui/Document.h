// CDocument: the data of a document with its views, its file (new, open, save, save as), its
// modified flag, title and path, and the question before unsaved changes are dropped. Saving
// writes a temporary file beside the target and renames it into place, so a failed save never
// leaves a half file where the good document was.
#pragma once

#include <base/Collections.h>
#include <ui/CmdTarget.h>

#include "platform_uiExport.h"

// The framework's message for a document that cannot be opened ("Failed to open document %1."),
// which a document that opens its file itself passes to ReportSaveLoadException.
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 25;

class CArchive;
class CDocTemplate;
class CException;
class CFrameWnd;
class CView;

class PLATFORM_UI_API CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

public:
  CDocument();
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  /// Sets the path and, from its file name, the title; with bAddToMRU the file joins the
  /// application's recent files.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  /// Empties the document (called before new and open, and when it closes).
  virtual void DeleteContents();
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  virtual void OnCloseDocument();
  /// Asks "Save changes to ...?" when modified: Yes saves (FALSE when that fails), No drops the
  /// changes, Cancel returns FALSE.
  virtual BOOL SaveModified();
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  /// Saves under lpszPathName, or asks for a name (save-as when bReplace) when it is null or
  /// empty; with bReplace the document takes the new name.
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  virtual BOOL DoFileSave();
  virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
  virtual void SetDefaultTitle();

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

  BOOL m_bAutoDelete = TRUE;

protected:
  void OnFileClose();
  void OnFileSave();
  void OnFileSaveAs();

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CPtrList m_viewList;
  BOOL m_bModified = FALSE;
  BOOL m_bEmbedded = FALSE;

  friend class CDocTemplate;

  DECLARE_MESSAGE_MAP()
};
