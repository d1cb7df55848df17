// CDataFormatDlg: the Data Format dialog, the editor of one number-format record. The import
// dialog also shows its wheel controls and reads its two "Apply to all" boxes.
#pragma once

#include <base/Collections.h>
#include <datainput/FileFormatInfo.h>
#include <ui/ComboBox.h>
#include <ui/Dialog.h>

class CDataFormatDlg : public CDialog {
public:
  CDataFormatDlg();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  _FILE_FORMAT_INFO m_info = kDefaultFileFormat;  ///< the record being edited
  int m_nOfferNone = 0;                           ///< > 0 offers the zero mode "None"
  CStringArray m_wheelNames;                      ///< wheel files to associate; empty hides the controls
  int m_nWheel = -1;                              ///< index in m_wheelNames, -1 none
  int m_bApplyAll = 0;
  int m_bWheelApplyAll = 0;

private:
  /// The control values, filled from the record at start and written back on OK.
  int m_nCoordinate = 0;
  int m_nUnit = 0;
  int m_nZero = 0;
  int m_nDecimal = 0;
  int m_nInteger = 0;
  int m_nArc = 0;
  int m_nToolUnit = 0;
  int m_nCharset = 0;
  CComboBox m_wheelCombo;
};
