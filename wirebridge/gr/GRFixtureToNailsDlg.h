// CGRFixtureToNailsDlg: the GenRad fixture to nails settings: the bottom report, the output
// folder, the nails unit, the drill files' number format, the groups to write and the NAR
// renumbering.
#pragma once

#include <base/String.h>
#include <datainput/FileFormatInfo.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class CGRFixtureToNailsDlg : public CDialog {
public:
  CGRFixtureToNailsDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  _FILE_FORMAT_INFO m_FileFormat = kDefaultFileFormat;
  BOOL m_bNoPin = TRUE;
  BOOL m_bTransferPin = TRUE;
  BOOL m_bPowerInjection = TRUE;
  BOOL m_bLED = TRUE;
  BOOL m_bSparePin = TRUE;
  BOOL m_bTestjetHole = TRUE;
  BOOL m_bToolingPin = TRUE;
  CCheckListBox m_ctlOutputContent;
  CString m_sBotFixturePath;
  /// 0 inch, 1 mm.
  int m_nUnit = 0;
  CString m_sOutputPath;
  BOOL m_bConvertNailByNar = FALSE;
  CString m_sNarPath;
  BOOL m_bNarByNet = FALSE;
  BOOL m_bPowerUseProbe = FALSE;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  BOOL* Option(int i);
  void OnBrowseFixture();
  void OnBrowseOutput();
  void OnBrowseNar();
  void OnConvertByNar();
};
