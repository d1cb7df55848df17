// The two choices of the D-code study: CRecordKindDlg ("Record") asks what kind of line the
// chosen report line is; CLoadTemplateDlg ("Load Template") picks a saved template of the
// template folder. Both take their entry with OK or a double click.
#pragma once

#include <ui/Dialog.h>

#include <vector>

class CRecordKindDlg : public CDialog {
public:
  CRecordKindDlg();

  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_sChosen;
  int m_nChosen = -1;

protected:
  DECLARE_MESSAGE_MAP()
};

class CLoadTemplateDlg : public CDialog {
public:
  explicit CLoadTemplateDlg(const CString& sFolder);

  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_sFolder;
  CString m_sChosenPath;  ///< folder, "/", name and ".atr"
  int m_nChosen = -1;

protected:
  DECLARE_MESSAGE_MAP()
};
