// CPressReportDlg: "Press report": every region or only those whose force difference passes a
// comparison, and the region grid size.
#pragma once

#include <ui/Dialog.h>

class CFunction_PressReport;
class IUnitInfo;

class CPressReportDlg : public CDialog {
public:
  CPressReportDlg(CFunction_PressReport& module, IUnitInfo* pUnits, long nStep);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  long m_nStep;

private:
  void EnableByType();

  CFunction_PressReport& m_module;
  IUnitInfo* m_pUnits;
};

/// Shows the dialog; on OK the module holds the options and nStep the grid size in board units.
bool ShowPressReportDlg(CFunction_PressReport& module, IUnitInfo* pUnits, long& nStep);
