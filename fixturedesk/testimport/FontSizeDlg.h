// CFontSizeDlg: "Font": the height of the texts the CAD XY import writes, as typed; a text that
// is no number is refused.
#pragma once

#include <ui/Dialog.h>

class CFontSizeDlg : public CDialog {
public:
  explicit CFontSizeDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CString m_sSize;
  /// The number m_sSize spells, after "OK".
  double m_dSize = 0;
};
