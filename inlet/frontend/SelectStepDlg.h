// CSelectStepDlg: the choice of one step of an ODB++ job that holds several.
#pragma once

#include <base/Collections.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class CSelectStepDlg : public CDialog {
public:
  CSelectStepDlg(const CStringArray* pNames, int nPreselect);

  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_nSelect;  ///< the preselection, and the choice after OK

private:
  const CStringArray* m_pNames;
  CListBox m_list;
};
