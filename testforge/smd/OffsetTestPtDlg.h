// COffsetTestPtDlg: "Test position offset": the SMD offset table as one line of text and the
// package types whose parts have their test points moved.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

class IUnitInfo;

class COffsetTestPtDlg : public CDialog {
public:
  COffsetTestPtDlg();

  // Set by the caller before DoModal; read back on IDOK.
  /// The package type codes of the ticked items, in list order (filled on OK).
  CDWordArray m_packageTypes;
  IUnitInfo* m_pUnitInfo = nullptr;
  CArray<int, int> m_aSmdOffsetThreshold;
  CArray<int, int> m_aSmdOffset;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  CCheckListBox m_packages;
  CString m_sSmdOffset;
};
