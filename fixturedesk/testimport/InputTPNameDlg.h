// CInputTPNameDlg: "Input TestPoint Name": the radius of the test-point circles and the offset
// added to every position, in the display unit, and the wiring map's "Tip setting".
#pragma once

#include <base/String.h>
#include <ui/Dialog.h>

class IUnitInfo;

class CInputTPNameDlg : public CDialog {
public:
  explicit CInputTPNameDlg(IUnitInfo* pUnitInfo);

  IUnitInfo* m_pUnitInfo;
  double m_dRadius = 0;
  double m_dOffsetX = 0;
  double m_dOffsetY = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CString m_sRadius;
  CString m_sOffsetX;
  CString m_sOffsetY;
  double m_dTypedRadius = 0;
  double m_dTypedX = 0;
  double m_dTypedY = 0;
};
