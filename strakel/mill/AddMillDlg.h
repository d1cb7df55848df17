// CAddMillDlg: "Add mill": the tool number and Z value of a new mill polygon, or that its outline
// is a void to cut into the polygon holding it.
#pragma once

#include "dialog/StrakelDialog.h"

class CAddMillDlg : public CStrakelDialog {
public:
  explicit CAddMillDlg(CWnd* pParent = nullptr);

  IUnitInfo* m_pUnitInfo = nullptr;
  int m_nTool = 1;
  double m_fZ = 0;  ///< display unit; 0 mills through
  int m_bVoid = FALSE;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// A polygon needs a tool from 1 and a Z from 0 within the board range; a void takes any
  /// values. Otherwise the dialog stays open without a message.
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  /// Tool and Z are typed only for a polygon.
  void ApplyVoid();
};
