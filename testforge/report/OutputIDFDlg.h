// COutputIDFDlg: "Output IDF": whether probes are written, the four probe lengths and the board
// thickness in the display unit, and the path of the pair.
#pragma once

#include "report/ReportDlg.h"

class CFunction_OutputIDF;

class COutputIDFDlg : public CReportFileDlg {
public:
  COutputIDFDlg();

  /// The command's settings in, lengths in the display unit.
  void TakeSettings(const CFunction_OutputIDF& module);
  /// The settings back, lengths in board units.
  void GiveSettings(CFunction_OutputIDF& module) const;

  BOOL m_bOutputProbe = TRUE;
  double m_fTestLength = 0;
  double m_fPressLength = 0;
  double m_fGuideLength = 0;
  double m_fOtherLength = 0;
  double m_fThickness = 0;
  CString m_sPath;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void EnableLengths();
};
