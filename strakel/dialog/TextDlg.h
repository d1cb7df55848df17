// CTextDlg: "Texts": a text shown read-only in a box that fills the resizable dialog, with
// "Close" and "Save as".
#pragma once

#include "StrakelDialog.h"

class CTextDlg : public CStrakelDialog {
public:
  explicit CTextDlg(CWnd* pParent = nullptr);
  ~CTextDlg() override = default;

  CString m_sText;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSize(UINT nType, int cx, int cy) override;
  /// Places the buttons at the top right and the text box in the rest of a cx by cy client area.
  void RecalcLayout(int cx, int cy);

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void OnButtonSaveAs();
};

/// Writes the text as a text file (a line feed as carriage return and line feed) through a
/// temporary file renamed into place; the message that failed, 0 when written.
UINT WriteTextFile(const CString& path, const CString& text);
