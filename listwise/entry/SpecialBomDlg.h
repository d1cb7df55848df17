// CSpecialBomDlg: "Input custom BOM": the report, a second report for the two layouts that
// read one, and the layout.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class CSpecialBomDlg : public CDialog {
public:
  CSpecialBomDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  int m_nFormat = 0;
  CString m_sPath;
  CString m_sSecondPath;

  /// The layout names in the order of the layout indices.
  static const char* const kLayoutNames[];

private:
  void OnBrowse(CString& sPath, const char* pszFilter);
  /// The second path is open only for the layouts that read a second report.
  void UpdateSecondPath();
};
