// The file dialogs of the NAR compare, the balance test report and the press-bar report. Each
// takes its command's values in its public members, and gives them back there on IDOK.
#pragma once

#include <base/Array.h>
#include <ui/ListBox.h>

#include "report/ReportDlg.h"

class IPartManager;

/// "Output NAR compare File": the NAR file read, the compare file written, two options, the unit.
class COutputNarMapDlg : public CReportFileDlg {
public:
  COutputNarMapDlg();

  CString m_sNarPath;
  CString m_sComparePath;
  BOOL m_bReferF = FALSE;
  BOOL m_bUpdateNails = FALSE;
  /// 0 mm, 1 inch.
  int m_nUnit = 0;

  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CString m_sBrowsed;
};

/// "Balance test report": all or some of the live components, the path, the no-pin option.
class COutputBalanceTestReportDlg : public CReportFileDlg {
public:
  COutputBalanceTestReportDlg();

  IPartManager* m_pParts = nullptr;
  /// Part indexes in list order (filled on OK).
  CArray<int, int> m_chosen;
  BOOL m_bIgnoreNoPin = FALSE;
  CString m_sPath;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void EnableList();

  CCheckListBox m_parts;
  CString m_sBrowsed;
};

/// "Press-bar report": what to ignore, the unit, the two distances and the path.
class COutputPressBarReportDlg : public CReportFileDlg {
public:
  COutputPressBarReportDlg();

  BOOL m_bIgnoreMH = FALSE;
  BOOL m_bIgnoreDip = FALSE;
  BOOL m_bIgnoreTP = TRUE;
  /// 0 inch, 1 mm, 2 mil.
  int m_nUnit = 1;
  double m_fDipDist = 0;
  double m_fSmdDist = 0;
  CString m_sPath;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CString m_sBrowsed;
};
