// "Assign Probe".
#include "testpt/AssignProbeDlg.h"

#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <fixturedesk/ProbeTypes.h>
#include <ui/DataExchange.h>

#include "res/FixturedeskResource.h"

// Lets the user choose sides and options, editing the excluded probe types as text. OnInitDialog
// formats the array into that text before the base class fills the controls; OnOK reads the
// controls back and parses the text into the array.
CAssignProbeDlg::CAssignProbeDlg(CWnd* pParent) : CDialog(IDD_ASSIGN_PROBE, pParent) {}

INT_PTR CAssignProbeDlg::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

BOOL CAssignProbeDlg::OnInitDialog() {
  if (m_aNoUseNailTypes.IsEmpty()) m_bNoUseSomeProbe = 0;
  m_sNoUseNailTypes = FormatProbeTypes(m_aNoUseNailTypes);
  CDialog::OnInitDialog();
  // Comes after the base call because it reads the check box, which must already show
  // m_bNoUseSomeProbe.
  OnNotUseSomeProbe();
  return TRUE;
}

void CAssignProbeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_AP_TOP, m_bTop);
  DDX_Check(pDX, IDC_AP_BOTTOM, m_bBottom);
  DDX_Check(pDX, IDC_AP_DIP_BY_BOM, m_bAnalyzePartSetup);
  DDX_Check(pDX, IDC_AP_NOT_USE_PROBES, m_bNoUseSomeProbe);
  DDX_Text(pDX, IDC_AP_PROBE_TYPES, m_sNoUseNailTypes);
  DDX_Check(pDX, IDC_AP_NAIL_ACCESS, m_bCollisionProbePart);
  DDX_Check(pDX, IDC_AP_BACKUP_DIP, m_bPriorBak);
}

BOOL CAssignProbeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
  // The base call may have ended the dialog, so its state is tested before any control is touched.
  if (LOWORD(wParam) == IDC_AP_NOT_USE_PROBES && m_hWnd != nullptr && !IsModalEnded()) OnNotUseSomeProbe();
  return bHandled;
}

void CAssignProbeDlg::OnNotUseSomeProbe() {
  const BOOL bChecked = IsDlgButtonChecked(IDC_AP_NOT_USE_PROBES) != 0;
  GetDlgItem(IDC_AP_PROBE_TYPES)->EnableWindow(bChecked);
}

void CAssignProbeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!m_bTop && !m_bBottom) {
    AfxMessageBox(FixturedeskString(IDS_NO_SIDE_CHOSEN), MB_OK);
    return;
  }
  // With the box cleared the text is dropped unparsed, so a bad list cannot block OK.
  if (!m_bNoUseSomeProbe) {
    m_aNoUseNailTypes.RemoveAll();
  } else if (!ParseProbeTypes(m_sNoUseNailTypes, m_aNoUseNailTypes)) {
    AfxMessageBox(FixturedeskString(IDS_PROBE_TYPE_INCORRECT), MB_OK);
    return;
  }
  EndDialog(IDOK);
}
