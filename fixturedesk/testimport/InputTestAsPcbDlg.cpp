// "Input Test File as PCB".
#include "testimport/InputTestAsPcbDlg.h"

#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <ui/DataExchange.h>
#include <wireweave/IMapTool.h>

#include "res/FixturedeskResource.h"

// Asks for a hole size and a step, both exchanged directly with public members. DoModal keeps the
// module's resources selected while the dialog runs, so its template is found there. The first
// exchange writes the plain number, which OnInitDialog replaces by the unit-formatted text when a
// unit object is set.
CInputTestAsPcbDlg::CInputTestAsPcbDlg(CWnd* pParent) : CDialog(IDD_INPUT_AS_PCB, pParent) {}

INT_PTR CInputTestAsPcbDlg::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

BOOL CInputTestAsPcbDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pUnitInfo != nullptr) {
    const long nSize = m_pUnitInfo->ValueFromUnit(m_dHoleSize, kCurrentUnit);
    SetDlgItemText(IDC_AS_PCB_HOLE_SIZE, m_pUnitInfo->ValueToString(nSize, kCurrentUnit, kCurrentUnit, FALSE, FALSE));
  }
  return TRUE;
}

void CInputTestAsPcbDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_AS_PCB_HOLE_SIZE, m_dHoleSize);
  DDX_Text(pDX, IDC_AS_PCB_STEP, m_nStepText);
}

BOOL CInputTestAsPcbDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
  // The base handler may have closed the dialog, as on OK or Cancel, so nothing more is done then.
  if (m_hWnd == nullptr || IsModalEnded()) return bHandled;
  if (LOWORD(wParam) == IDC_TIP_SETTING && HIWORD(wParam) == BN_CLICKED) IMapTool::TidyStepTextParaDlg(m_pUnitInfo);
  return bHandled;
}

void CInputTestAsPcbDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The negated comparison also refuses a NaN.
  if (!(m_dHoleSize > 0.0) || m_nStepText < 1) return;
  EndDialog(IDOK);
}
