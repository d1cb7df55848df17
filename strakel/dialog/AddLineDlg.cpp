// The coloured-line dialog.
#include "AddLineDlg.h"

#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Takes a line width and colour from its caller, shows them in OnInitDialog, and in OnOK stores
// the chosen colour once the width has passed its checks.
CAddLineDlg::CAddLineDlg(CWnd* pParent) : CStrakelDialog(IDD_ADD_LINE, pParent) {}

BOOL CAddLineDlg::OnInitDialog() {
  m_colorButton.SubclassDlgItem(IDC_LINE_COLOR, this);
  CStrakelDialog::OnInitDialog();
  m_colorButton.SetColor(m_crLineColor);
  m_colorButton.EnableAutomaticButton(StrakelString(IDS_COLOR_AUTOMATIC), m_crLineColor);
  m_colorButton.EnableOtherButton(StrakelString(IDS_COLOR_OTHER));
  ShowLength(m_pUnitInfo, IDC_LINE_WIDTH, m_dLineWidth);
  return TRUE;
}

void CAddLineDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LINE_WIDTH, m_dLineWidth);
}

void CAddLineDlg::OnOK() {
  if (!UpdateData(TRUE) || m_dLineWidth < 0 || !FitsBoard(m_pUnitInfo, m_dLineWidth)) return;
  const COLORREF crChosen = m_colorButton.GetColor();
  // A colour of -1 means the automatic choice, which OnInitDialog set to the incoming
  // m_crLineColor, so that colour is kept.
  m_crLineColor = crChosen == static_cast<COLORREF>(-1) ? m_colorButton.GetAutomaticColor() : crChosen;
  EndDialog(IDOK);
}
