// The "Output Okano", "Output Tescon", "Output Takaya", "Output san xing" and "Output Src"
// dialogs.
#include "vendor/StepListDlg.h"

#include <testforge/OutputIctTest.h>
#include <ui/DataExchange.h>

#include "res/StepListResource.h"

// Moves the user's choices between the command's COutputIctOptions and the check boxes of three
// dialog classes. FromOptions fills the members before the dialog is shown, DoDataExchange carries
// them to and from the controls, and ToOptions writes them back. The dialogs share option fields
// such as m_bAddNP, so a choice confirmed in one is what another shows next.
CStepOptionsDlg::CStepOptionsDlg(UINT nTemplate) : CDialog(nTemplate) {}

bool CStepOptionsDlg::HasIcBox() const {
  return GetTemplateId() == IDD_OUTPUT_OKANO;
}

void CStepOptionsDlg::FromOptions(const COutputIctOptions& o) {
  m_bAddNP = o.m_bAddNP;
  m_bAddNC = o.m_bAddNC;
  m_bAddNameHead = o.m_bAddNameHead;
  m_bOutputDiodeInReverse = o.m_bOutputDiodeInReverse;
  m_bIcToTx3 = o.m_bIcToTx3;
}

void CStepOptionsDlg::ToOptions(COutputIctOptions& o) const {
  o.m_bAddNP = m_bAddNP;
  o.m_bAddNC = m_bAddNC;
  o.m_bAddNameHead = m_bAddNameHead;
  o.m_bOutputDiodeInReverse = m_bOutputDiodeInReverse;
  // Dialogs without the box leave the stored Okano choice as it was.
  if (HasIcBox()) o.m_bIcToTx3 = m_bIcToTx3;
}

void CStepOptionsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_STEP_ADD_NP, m_bAddNP);
  DDX_Check(pDX, IDC_STEP_ADD_NC, m_bAddNC);
  DDX_Check(pDX, IDC_STEP_NAME_HEAD, m_bAddNameHead);
  DDX_Check(pDX, IDC_STEP_DIODE_REVERSE, m_bOutputDiodeInReverse);
  // The control exists in the Okano template only, so the exchange must not look for it in the
  // others.
  if (HasIcBox()) DDX_Check(pDX, IDC_OKANO_IC_TO_TX3, m_bIcToTx3);
}

COutputSanXingDlg::COutputSanXingDlg() : CDialog(IDD_OUTPUT_SANXING) {}

void COutputSanXingDlg::FromOptions(const COutputIctOptions& o) {
  m_bOutputConnectorShort = o.m_bOutputConnectorShort;
  m_bOutputIcShort = o.m_bOutputIcShort;
  m_bOutputNP = o.m_bOutputNP;
  m_bAddNP = o.m_bAddNP;
}

void COutputSanXingDlg::ToOptions(COutputIctOptions& o) const {
  o.m_bOutputConnectorShort = m_bOutputConnectorShort;
  o.m_bOutputIcShort = m_bOutputIcShort;
  o.m_bOutputNP = m_bOutputNP;
  o.m_bAddNP = m_bAddNP;
}

void COutputSanXingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SANXING_CONNECTOR_SHORT, m_bOutputConnectorShort);
  DDX_Check(pDX, IDC_SANXING_IC_SHORT, m_bOutputIcShort);
  DDX_Check(pDX, IDC_SANXING_OUTPUT_NP, m_bOutputNP);
  DDX_Check(pDX, IDC_SANXING_ADD_NP, m_bAddNP);
}

COutputSrcDlg::COutputSrcDlg() : CDialog(IDD_OUTPUT_SRC) {}

void COutputSrcDlg::FromOptions(const COutputIctOptions& o) {
  // Brings a stored number down to the two radio buttons: 0 stays 0, and 5 becomes 1.
  m_nSrcFileType = o.m_nSrcFileType != 0 ? 1 : 0;
  m_bAddNC = o.m_bAddNC;
  m_bAddNP = o.m_bAddNP;
}

void COutputSrcDlg::ToOptions(COutputIctOptions& o) const {
  o.m_nSrcFileType = m_nSrcFileType;
  o.m_bAddNC = m_bAddNC;
  o.m_bAddNP = m_bAddNP;
}

void COutputSrcDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // DDX_Radio exchanges the zero-based index of the chosen button, so IDC_SRC_NORMAL has to be the
  // first of its group and the button order fixes the stored number.
  DDX_Radio(pDX, IDC_SRC_NORMAL, m_nSrcFileType);
  DDX_Check(pDX, IDC_SRC_ADD_NC, m_bAddNC);
  DDX_Check(pDX, IDC_SRC_ADD_NP, m_bAddNP);
}
