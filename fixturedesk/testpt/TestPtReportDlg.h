// "Select report": the testability figures of the board in two tables, the nets behind a figure
// in the output pane ("Browse"), and both tables as an HTML report ("Save as...").
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

class CHtmlFile;
class ICreateGraphicObj;
class IIctGraphicData;
class IIctNetInfo;
class IOutputWnd;

class CTestPtReportDlg : public CDialog {
public:
  explicit CTestPtReportDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void FillTestPointGrid(IIctNetInfo* pInfo);
  void FillNetGrid(IIctNetInfo* pInfo);
  /// 1 in the ICT setting: TRUE; 2: FALSE; else the document's rules decide (FALSE without).
  BOOL GetNcPinFlag();
  /// Lists the nets behind the net-grid row of the current cell.
  void OnBrowse();
  void OnAllUnit();
  void OnSaveAs();
  BOOL WriteHtml(CString sPath, CString sHeading);
  void WriteGridTable(CHtmlFile& html, int nLabelId, CGridCtrl& grid);

  /// The flagged nets whose name is "NC_" (any case) and an integer, their flags cleared.
  int CountNcNets(CByteArray& flags);

  IIctGraphicData* m_pGraphicData = nullptr;
  ICreateGraphicObj* m_pCreateObj = nullptr;
  IOutputWnd* m_pOutput = nullptr;
  int m_nNcPinTest = 0;
  CString m_sJobName;
  int m_bAllUnit = 0;
  int m_nNormalUnits = 1;
  int m_nMirroredUnits = 0;

  CGridCtrl m_tpGrid;
  CGridCtrl m_netGrid;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void FillGrids();
  IIctNetInfo* MakeStatistics();
  bool CollectBrowseNets(IIctNetInfo* pInfo, int nRow, CByteArray& nets, CByteArray& marked);
};

/// Sets a report table up: one fixed header row and column, right-aligned row headers.
void InitReportGrid(CGridCtrl& grid, int nRows, int nCols, const CString* pRowHeaders, const CString* pColHeaders,
                    const int* pWidths);
