// COutputCadXYDlg: "Output CAD XY": the source (the job's components or two text layers), the
// unit, the sort, the optional columns, one file per side, unit names, and the path.
#pragma once

#include <ui/ComboBox.h>

#include "report/ReportDlg.h"

class CFunction_OutputCadXY;
class ILayerList;

class COutputCadXYDlg : public CReportFileDlg {
public:
  COutputCadXYDlg();

  void TakeSettings(const CFunction_OutputCadXY& module);
  void GiveSettings(CFunction_OutputCadXY& module) const;

  /// The graphic layers offered for source 1; may be null.
  ILayerList* m_pLayerList = nullptr;
  int m_nUnit = 1;
  int m_nSortBy = 0;
  int m_nSrc = 0;
  BOOL m_bBySide = FALSE;
  BOOL m_bFootprint = TRUE;
  BOOL m_bValue = TRUE;
  BOOL m_bSerial = FALSE;
  BOOL m_bWithUnit = TRUE;
  /// Layer indexes of the two text layers; a list left without a choice keeps its value.
  int m_nFirstLayer = -1;
  int m_nSecondLayer = -1;
  CString m_sPath;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void EnableLayers();

  CComboBox m_first;
  CComboBox m_second;
  CString m_sBrowsed;
};
