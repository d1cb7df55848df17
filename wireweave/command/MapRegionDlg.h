// CMapRegionDlg: "Region setting": the map region grid, its start corner, the grid labels, the
// region line type, the frame text size in the display unit and the nail-number spacing of
// step units. It works on a copy of the ICT parameter block, taken back by the caller on OK.
#pragma once

#include <base/String.h>
#include <boardkeep/IIctGraphicData.h>
#include <ui/ComboBox.h>
#include <ui/Dialog.h>

class IUnitInfo;

class CMapRegionDlg : public CDialog {
public:
  CMapRegionDlg(const ICT_PARA& para, IUnitInfo* pUnitInfo);

  /// The block as the dialog left it; changed only by OK.
  ICT_PARA m_para;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  bool TakeFrameTextSize();

  IUnitInfo* m_pUnitInfo;
  CComboBox m_lineType;
  int m_nCountX = 1;
  int m_nCountY = 1;
  int m_nLeftToRight = 0;
  int m_nBottomToTop = 0;
  int m_nDigitsAcross = 0;
  int m_nDigitsDown = 0;
  int m_bRotateFirst = 0;
  int m_bRotateSecond = 0;
  int m_nSpacingTp = 0;
  int m_nSpacingPress = 0;
  int m_nSpacingTurn = 0;
  int m_bNotForSecond = 0;
  CString m_sFrameText;
  CString m_sFrameTextShown;
};
