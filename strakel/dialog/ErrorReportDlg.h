// CErrorReportDlg: "Error report": the messages an import collected, one a line and cut to 100
// characters, with a button that saves the lines as a text file. The dialog can be resized.
#pragma once

#include <base/Array.h>
#include <ui/ListBox.h>

#include "StrakelDialog.h"

class CErrorReportDlg : public CStrakelDialog {
public:
  /// The messages are not copied: they must outlive the dialog.
  explicit CErrorReportDlg(const CStringArray* pMessages, CWnd* pParent = nullptr);

  /// The longest part of a message that the list shows and saves.
  static constexpr int MAX_LINE = 100;
  static constexpr int LIST_EXTENT = 800;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;

private:
  void OnSaveAs();
  /// Writes the lines as shown to the file, through a temporary file renamed into place;
  /// FALSE when the file cannot be written.
  BOOL SaveLines(const CString& sPath);
  void PlaceButton(int nId, int nLeft, int nBottom);

  const CStringArray* m_pMessages;
  CListBox m_listMessages;
};
