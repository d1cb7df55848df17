// CSelectedToOutputDlg: "Selected feature->output window": a tick per line; OK needs a tick.
#pragma once

#include <base/Array.h>
#include <ui/ListBox.h>

#include <vector>

#include "dialog/StrakelDialog.h"

class CSelectedToOutputDlg : public CStrakelDialog {
public:
  explicit CSelectedToOutputDlg(CWnd* pParent = nullptr);

  CStringArray m_asLines;
  /// One tick per line, filled on OK.
  std::vector<BYTE> m_checks;
  CCheckListBox m_listTypes;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
