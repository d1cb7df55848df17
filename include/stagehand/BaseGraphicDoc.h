// CBaseGraphicDoc: the document base of every host. The board lives in the host services' board
// data root; the document loads and stores it through the root's serialisation, empties it with
// the document, reports a file it cannot read (with where the load stopped) and saves through
// its own file dialog, which opens in the job folder.
#pragma once

#include <ui/Document.h>

#include "StagehandExport.h"

class IFunctionModuleInfo;
class INavigateWnd;
class CDocTemplate;
class CRegularFile;
struct OPENFILENAME;

class STAGEHAND_API CBaseGraphicDoc : public CDocument {
public:
  explicit CBaseGraphicDoc(IFunctionModuleInfo* pInfo);

  BOOL OnNewDocument() override;
  /// Empties the board, the property pane's object and the navigator.
  void DeleteContents() override;
  /// Opens the file and reads it through Serialize; the board is emptied only when its own load
  /// begins, so a file refused before that leaves the open document whole. One message per
  /// failure. A path that names a folder, a FIFO or a device is refused without waiting: "Not a
  /// regular file, not read".
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  /// Reads or writes the board through DoSerialize; a refused file gives "File version error,
  /// Please update software." (unless the host said why already) and the archive exception.
  /// Both ways set the board's job name to the file's folder; a load refills the navigator,
  /// returns the view to its default tool and the zoom to no mirror.
  void Serialize(CArchive& ar) override;
  BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
  void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;

  /// The file dialog of the document: the template's type and all files, opening in the job
  /// folder when the board has one. TRUE with the choice in fileName.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nTitleId, DWORD flags, BOOL bOpen, CDocTemplate* pTemplate);
  /// The board's own serialisation; a host overrides it to add a header of its own and returns
  /// FALSE for a file it refuses. A load empties the document first.
  virtual BOOL DoSerialize(CArchive& ar);

  /// The folder of a stored path (before its last '/' or '\'); "/" for a file in the root; a
  /// path without a separator is kept whole.
  static CString JobNameOf(const CString& sPath);
  /// Adds the template's type to the filter ("name", NUL, "*ext", NUL) when it has both; the
  /// extension without its '.' goes to pDefaultExt and its entry is selected.
  static void _AfxAppendFilterSuffix(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, CString* pDefaultExt);

protected:
  IFunctionModuleInfo* m_pInfo;
  /// Set by a host's DoSerialize that has told the user why it stopped the load: the load then
  /// fails without a further message.
  BOOL m_bLoadReported = FALSE;

private:
  INavigateWnd* NavigateWnd() const;
  /// Says why the file did not open: not a regular file, or the system's reason (nErrno).
  void ReportOpenFailure(LPCTSTR lpszPathName, const CRegularFile& file, int nErrno);

  /// The board was emptied for the load under way.
  BOOL m_bBoardReplaced = FALSE;
};
