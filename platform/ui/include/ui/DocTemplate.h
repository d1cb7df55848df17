// CDocTemplate: what makes a kind of document: its resource (document strings, menu, icon...),
// and the run-time classes of its document, frame and view.
#pragma once

#include <ui/CmdTarget.h>

#include "platform_uiExport.h"

class CDocument;
class CFrameWnd;

class PLATFORM_UI_API CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

public:
  // The parts of the document string "title\ndocName\nfileNewName\nfilterName\nfilterExt\n
  // regFileTypeId\nregFileTypeName".
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

  ~CDocTemplate() override;

  UINT GetResourceID() const { return m_nIDResource; }
  /// Part `index` of the document string; FALSE when the string has no such part.
  virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;
  virtual void LoadTemplate();

  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  /// Opens lpszPathName, or makes a new document when it is null; null when that fails.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
};
