// CBrowseNetDlg: "Browse net": the number of the net to browse to, accepted only below the
// board's net count.
#pragma once

#include "StrakelDialog.h"

class CBrowseNetDlg : public CStrakelDialog {
public:
  explicit CBrowseNetDlg(CWnd* pParent = nullptr);

  int m_nNetCount = 0;
  int m_nNet = 0;

  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only for 0 <= net < net count; a text that is no number, or a net outside the board's,
  /// is refused with a message and the field focused. Without nets only Cancel closes it.
  void OnOK() override;
};
