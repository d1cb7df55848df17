// COneTypeFileDlg: "Input File" and "Save file": the files of one type in the folder that every
// file type shares (remembered in the registry), chosen by name, with "Other" for the standard
// file dialogs. The save dialog also takes a new file's name.
#pragma once

#include <base/Collections.h>
#include <ui/ListBox.h>

#include "StrakelDialog.h"

class COneTypeFileDlg : public CStrakelDialog {
public:
  COneTypeFileDlg(BOOL bSave, const CString& description, const CString& extension, CWnd* pParent = nullptr);

  /// The remembered folder: "m_sPath" of the dialogs' registry key, else the program folder's
  /// Custom folder.
  static CString LoadFolder();

  BOOL m_bSave;
  CString m_sDescription;
  CString m_sExtension;  ///< without the dot
  CString m_sResultPath;
  CString m_sFolder;
  CString m_sName;  ///< the save dialog's new name
  int m_nSel = -1;
  CStringArray m_asPaths;  ///< the full paths of the listed files, in list order
  CListBox m_listFiles;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void FillList();
  void OnBrowse();
  void OnOther();
  void OnDoubleClick();
  void OnSaveOK();
  /// Takes the path as the result, remembers the shown folder and closes.
  void Choose(const CString& path);
};
