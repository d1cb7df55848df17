// The dialogs of the tip commands: "Tip setting" (the six tip parameters, lengths in the
// display unit), "Set nail and tip" (start nail, spacing and the group-dependent choices) and
// "Overlap-checking" (which checks run).
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

#include <wireweave/TidyStepTextPara.h>

class IUnitInfo;

class CTipSettingDlg : public CDialog {
public:
  CTipSettingDlg(const TIDY_STEP_TEXT_PARA& para, IUnitInfo* pUnitInfo);

  /// The parameters as the dialog left them; changed only by OK.
  TIDY_STEP_TEXT_PARA m_para;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  CString ShowLength(int nValue) const;
  bool TakeLength(int nId, const CString& sText, int& nValue);

  IUnitInfo* m_pUnitInfo;
  CString m_sHeight;
  CString m_sLineLength;
  int m_bVertText = 0;
  int m_bNotTidyNoPlace = 0;
  int m_bAutoDownSize = 0;
  int m_bIgnoreLineCross = 0;
};

class CSetNailTipDlg : public CDialog {
public:
  /// nGroup: the number kind of the clicked point (4 shows the shared number, 3 the transfer
  /// choices); bStartEnabled FALSE greys "Start nail:".
  CSetNailTipDlg(int nGroup, BOOL bStartEnabled, IUnitInfo* pUnitInfo);

  int m_nStart = 1;
  int m_nStep = kDefaultTextStep;
  int m_bShare = 0;
  int m_nShare = 0;
  int m_bReferTp = 1;
  int m_bOtherSide = 0;
  TIDY_STEP_TEXT_PARA m_para;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateControls();

  int m_nGroup;
  BOOL m_bStartEnabled;
  IUnitInfo* m_pUnitInfo;
};

class COverlapCheckDlg : public CDialog {
public:
  COverlapCheckDlg();

  int m_bTipTip = 1;
  int m_bTipLine = 0;
  int m_bAssist = 1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void UpdateControls();
};
