// CInputTextEditorDlg: the text-import setup: the chosen file's lines, the first and last line
// to read, the type of each field of a selected line, and on request the unit and scale of the
// values.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <ui/ListBox.h>
#include <ui/PropList.h>

#include "StrakelDialog.h"
#include "StrakelExport.h"

class STRAKEL_API CInputTextEditorDlg : public CStrakelDialog {
public:
  explicit CInputTextEditorDlg(CWnd* pParent = nullptr);

  /// The most lines shown and the longest part of a line shown; what lies beyond is not shown.
  static constexpr int MAX_LINES = 100000;
  static constexpr int MAX_LINE_LENGTH = 4096;
  static constexpr int LIST_EXTENT = 800;

  CString m_sTitle;
  CString m_sPath;
  int m_nBeginRow = 1;
  int m_nEndRow = 0;
  int m_nUnit = 0;
  int m_nScale = 0;
  BOOL m_bUnitWanted = FALSE;
  CString m_sDefaultExt;
  CString m_sFilter;
  CStringArray m_asTypeNames;
  CArray<int, int> m_aFieldTypes;
  int m_nLastSel = -1;
  CListBox m_listLines;
  CBCGPPropList m_listFields;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Collects the field types and closes.
  void OnOK() override;

  /// Shows the file's lines; "Fail to open file!" and nothing changed when it cannot be read.
  BOOL LoadLines(const CString& path);

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void OnBrowse();
  void OnRowButton(int& nRow);
  void OnSelectLine();
  void CollectTypes();
  void FillFields(const CString& line);
};

/// The lines of a text file as the setup shows them: at most nMaxLines lines, each cut to
/// nMaxLength bytes, NUL bytes shown as blanks; FALSE when the file cannot be opened, with
/// *pNotRegular set when the path names no regular file (a folder, a FIFO, a device).
BOOL ReadShownLines(const CString& path, int nMaxLines, int nMaxLength, CStringArray& lines,
                    BOOL* pNotRegular = nullptr);
