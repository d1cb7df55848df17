// CProbeReportDlg: "Probe report": the probe count table in a grid with the "Units" and
// "Include backup probe" switches, saved as an HTML table. The dialog can be resized.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

class ILayerList;
class IProbeDB;

class CProbeReportDlg : public CDialog {
public:
  CProbeReportDlg();

  // Set by the caller before DoModal.
  ILayerList* m_pLayers = nullptr;
  IProbeDB* m_pProbeDB = nullptr;
  CString m_sTitle;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;

  /// Fills the grid from the board with the switches as they stand.
  void BuildTable();
  /// Writes the grid to the file; FALSE when it cannot be written.
  BOOL SaveTo(CString sPath);

  CGridCtrl m_grid;
  BOOL m_bUnits = FALSE;
  BOOL m_bBackup = FALSE;

private:
  void OnSaveAs();
};
