// CAddLineDlg: "Add Line": the width and colour of coloured lines on a mill layer, the width in
// the display unit and not negative.
#pragma once

#include <ui/BCGPColorButton.h>

#include "StrakelDialog.h"

class CAddLineDlg : public CStrakelDialog {
public:
  explicit CAddLineDlg(CWnd* pParent = nullptr);

  COLORREF m_crLineColor = RGB(128, 128, 128);
  IUnitInfo* m_pUnitInfo = nullptr;
  double m_dLineWidth = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only for a width from 0 up to the board range; otherwise stays open without a message.
  void OnOK() override;

private:
  CBCGPColorButton m_colorButton;
};
