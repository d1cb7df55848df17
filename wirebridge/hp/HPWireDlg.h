// The dialogs of the wire report converters: CHPWireToAT6Dlg asks for the wire report and the
// output folder; CHPWireToGroundDlg adds the unit of the nails list.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class CHPWireToAT6Dlg : public CDialog {
public:
  CHPWireToAT6Dlg();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  CString m_sOutputDir;
  CString m_sWiresPath;

protected:
  explicit CHPWireToAT6Dlg(UINT nTemplate);
  virtual void ReadControls();
  virtual void ShowFields();

private:
  void OnBrowseWires();
  void OnBrowseOutputDir();
};

class CHPWireToGroundDlg : public CHPWireToAT6Dlg {
public:
  CHPWireToGroundDlg();

  /// 0 inches, 1 millimetres.
  int m_nUnit = 1;

protected:
  void ReadControls() override;
  void ShowFields() override;
};
