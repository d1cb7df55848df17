// CTestabilityReportDlg: "Testability Report": the report file, the job texts printed at its
// top, the sections with their limits, the report unit and the two hand-made net lists.
// CNetNameDlg: "Net name": one net list edited as names, one a line.
#pragma once

#include <base/Array.h>
#include <base/String.h>

#include "report/ReportDlg.h"

class CFunction_TestabilityReport;
class IGraphicData;

class CNetNameDlg : public CDialog {
public:
  CNetNameDlg();

  IGraphicData* m_pGraphicData = nullptr;
  CArray<int, int> m_aNets;
  CString m_sText;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};

class CTestabilityReportDlg : public CReportFileDlg {
public:
  CTestabilityReportDlg();

  /// The command's settings in: the limits in the display unit, the job name from the board view.
  void TakeSettings(const CFunction_TestabilityReport& module, IUnitInfo* pUnitInfo, IGraphicData* pData,
                    const CString& sJobName);
  /// The settings back: the limits in board units.
  void GiveSettings(CFunction_TestabilityReport& module) const;

  CArray<int, int> m_aExcludeNets;
  CArray<int, int> m_aNeedCheckNets;
  IGraphicData* m_pGraphicData = nullptr;
  int m_nNailTypeSign = 0;
  CString m_sJobName;
  CString m_sFilePath;
  CString m_sFileType;
  CString m_sTestType;
  CString m_sVersion;
  CString m_sWorkNo;
  CString m_sUnitCount;
  int m_bAccessNetInfo = 0;
  int m_bFixtureInfo = 0;
  int m_bFootDetail = 0;
  int m_bInaccessNetInfo = 0;
  int m_bNetInfo = 0;
  int m_bNetlist = 0;
  int m_bPartInfo = 0;
  int m_bSmallNailNets = 0;
  int m_bNailMissingUnusePin = 0;
  int m_bMinPad = 0;
  double m_fMinPadSize = 0.0;
  int m_bOutputInaccessToWnd = 0;
  int m_bUseFootName = 0;
  int m_nUnit = 1;
  int m_bEnglish = 0;
  CString m_sNailTypes;
  int m_bNetProbeNumRequest = 0;
  double m_fMinTPToPin = 0.0;
  double m_fMinTPToSmd = 0.0;
  int m_bMinTPToSmdPin = 0;
  int m_bGndTpBGA = 0;
  int m_bGndTpCount = 0;
  int m_nGndTpCount = 0;
  int m_bNetsWithOneFoot = 0;
  /// The path Browse chose last; a typed path other than it is asked about before OK.
  CString m_sBrowsedPath;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void ApplyEnabling();
  void RenewCaption(int nId, int nCount);
  void EditNetList(int nButton, CArray<int, int>& nets);
  void BrowsePath();
};
