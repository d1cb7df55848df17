// COutputPathDlg: "Output Path", the output folder of the flying-probe testers.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class COutputPathDlg : public CDialog {
public:
  COutputPathDlg();

  /// Set by the caller before DoModal; read back on IDOK as typed.
  CString m_sFolder;

  void DoDataExchange(CDataExchange* pDX) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
