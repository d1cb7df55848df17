// CScanNetDlg: the precision trackbar of the net analysis.
#include "netscan/ScanNetDlg.h"

#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Keeps the trackbar, m_nPosition and the precision text in step: the data exchange loads the
// slider, and scrolling reads it back and rewrites the text.
CScanNetDlg::CScanNetDlg(CWnd* pParent) : CDialog(IDD_SCAN_NET, pParent) {}

void CScanNetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SCAN_PRECISION, m_slider);
  // The range goes in before DDX_Slider sets the position, which a trackbar clamps to its range.
  if (!pDX->m_bSaveAndValidate) m_slider.SetRange(1, 20);
  DDX_Slider(pDX, IDC_SCAN_PRECISION, m_nPosition);
}

BOOL CScanNetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowPrecision();
  return TRUE;
}

void CScanNetDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
  m_nPosition = m_slider.GetPos();
  ShowPrecision();
}

void CScanNetDlg::ShowPrecision() {
  CString sText;
  // Position 11 shows (21 - 11) * 0.1 = 1.0 mil.
  sText.Format("%1.1f mil", (21 - m_nPosition) * 0.1);
  SetDlgItemText(IDC_SCAN_PRECISION_TEXT, sText);
}
