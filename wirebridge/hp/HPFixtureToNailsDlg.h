// CHPFixtureToNailsDlg: "HP3070 Fixture to Nails": the fixture file, the output folder and the
// unit of the nails lists.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class CHPFixtureToNailsDlg : public CDialog {
public:
  CHPFixtureToNailsDlg();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  CString m_sFixturePath;
  /// 0 inch, 1 mm.
  int m_nNailUnit = 0;
  CString m_sOutputPath;

private:
  void ReadControls();
  void ShowFields();
  void OnBrowseFixture();
  void OnBrowseOutputDir();
};
