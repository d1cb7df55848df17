// CPressBarPartDlg: "Press bar setting": the press-bar component list in a multi-line box,
// accepted when it is blank or names existing components.
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class IPartManager;

class CPressBarPartDlg : public CDialog {
public:
  CPressBarPartDlg();

  /// The list text; set before DoModal, read back on IDOK.
  CString m_sList;
  IPartManager* m_pParts = nullptr;

  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
