// CGRSpnToDrlDlg: "Genrad SPN->Drl": the SPN file and the drill file's number format.
#pragma once

#include <base/String.h>
#include <datainput/FileFormatInfo.h>
#include <ui/Dialog.h>

class CGRSpnToDrlDlg : public CDialog {
public:
  CGRSpnToDrlDlg();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  CString m_sSpnPath;
  _FILE_FORMAT_INFO m_FileFormat = kDefaultFileFormat;

private:
  void OnBrowseSpn();
  void OnDataFormat();
};
