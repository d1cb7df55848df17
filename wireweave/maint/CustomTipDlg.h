// CCustomTipDlg: "Custom tip": the nail number, the custom tip text and the nail groups it is
// given to. OK is taken only with a group checked and a text left after its leading blanks.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class CCustomTipDlg : public CDialog {
public:
  CCustomTipDlg();

  int m_nNumber = 0;
  CString m_sTip;
  BOOL m_bTestPoints = TRUE;
  BOOL m_bPressBars = TRUE;
  BOOL m_bTransition = TRUE;

  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
