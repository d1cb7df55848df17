// CMapReportDlg: "Map report": the report table in a grid with the "Units" switch (disabled
// without step units) and "Save as", which writes the grid as an HTML table. It can be resized.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

class IIctGraphicData;

class CMapReportDlg : public CDialog {
public:
  CMapReportDlg(IIctGraphicData* pData, const CString& sTitle);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy) override;

  /// Fills the grid with the "Units" switch as it stands.
  void FillTable();
  /// Writes the grid under the caption and the view's title; FALSE when it cannot be written.
  BOOL SaveTo(CString sPath);

  CGridCtrl m_grid;
  BOOL m_bUnits = FALSE;

private:
  void OnSaveAs();

  IIctGraphicData* m_pData;
  CString m_sTitle;
};
