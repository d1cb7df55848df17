// The "Output HP3070" dialog.
#include "hp/OutputHP3070Dlg.h"

#include <testforge/OutputIctTest.h>
#include <ui/DataExchange.h>

#include "res/HPResource.h"

// Carries the HP 3070 choices between the command's options and the dialog's controls. FromOptions
// fills the members before the dialog opens, DoDataExchange moves them to and from the controls,
// and ToOptions stores them afterwards.
COutputHP3070Dlg::COutputHP3070Dlg() : CDialog(IDD_OUTPUT_HP3070) {}

void COutputHP3070Dlg::FromOptions(const COutputIctOptions& o) {
  // Any index other than 1 becomes 0, so that one of the two radio buttons is selected.
  m_nUnitIndex = o.m_nHPUnitIndex == 1 ? 1 : 0;
  m_bAllUnits = o.m_bHPAllUnits;
  m_bTransistorToPinLibrary = o.m_bTransistorToPinArray;
  m_bSignSensor = o.m_bOutputSensorSign;
  m_bDiodeAC = o.m_bHPDiodeAC;
}

void COutputHP3070Dlg::ToOptions(COutputIctOptions& o) const {
  o.m_nHPUnitIndex = m_nUnitIndex;
  o.m_bHPAllUnits = m_bAllUnits;
  o.m_bTransistorToPinArray = m_bTransistorToPinLibrary;
  o.m_bOutputSensorSign = m_bSignSensor;
  o.m_bHPDiodeAC = m_bDiodeAC;
}

BOOL COutputHP3070Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDC_HP_ALL_UNITS)->EnableWindow(m_bHasUnits);
  // Clears a choice kept from another board and shows it; the base call above must have run first,
  // so that the controls exist.
  if (!m_bHasUnits) {
    m_bAllUnits = FALSE;
    UpdateData(FALSE);
  }
  return TRUE;
}

void COutputHP3070Dlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_HP_INCH, m_nUnitIndex);
  DDX_Check(pDX, IDC_HP_ALL_UNITS, m_bAllUnits);
  DDX_Check(pDX, IDC_HP_TRANSISTOR_PIN_LIBRARY, m_bTransistorToPinLibrary);
  DDX_Check(pDX, IDC_HP_SIGN_SENSOR, m_bSignSensor);
  DDX_Check(pDX, IDC_HP_DIODE_AC, m_bDiodeAC);
}
