// CNormalTestConvertDlg: "Normal test data convert": the JET or TRI file to read, the MTS and
// IP5800 files to write, and the two options of the step normalisation.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class CNormalTestConvertDlg : public CDialog {
public:
  CNormalTestConvertDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  BOOL m_bMts = FALSE;
  CString m_sJetPath;
  CString m_sTriPath;
  CString m_sMtsPath;
  /// 0 JET, 1 TRI.
  int m_nInputType = 0;
  CString m_sIp5800Path;
  BOOL m_bIp5800 = FALSE;
  BOOL m_bAddIcGroundSteps = FALSE;
  BOOL m_bNotOutputNC = FALSE;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void OnChoiceChanged();
  void Browse(BOOL bOpen, const char* pszFilter, CString& sPath);
};
