// CInputTestDlg: "Input Test File": the nails, parts and pins lists, the ticks that choose which
// are read and the unit of their numbers.
#pragma once

#include <ui/Dialog.h>

class CInputTestDlg : public CDialog {
public:
  explicit CInputTestDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only when every ticked group has its paths.
  void OnOK() override;

  CString m_sNailsPath;
  CString m_sPartsPath;
  CString m_sPinsPath;
  int m_bReadNails = 0;
  int m_bReadParts = 0;
  int m_nUnit = 0;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateEnables();
  void Browse(int nPathId);
  /// After a nails list was chosen: parts.asc and pins.asc of its folder fill two empty paths.
  void FillCompanionPaths(const CString& sNailsPath);
};
