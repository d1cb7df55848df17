// The SPN to drill dialog.
#include "spn/GRSpnToDrlDlg.h"

#include <ui/FileDialog.h>

#include "res/WirebridgeResource.h"
#include "spn/DrillFormat.h"

namespace {

constexpr char kSpnFilter[] = "Genrad SPN files (*.spn)|*.spn|All files (*.*)|*.*||";

}  // namespace

CGRSpnToDrlDlg::CGRSpnToDrlDlg() : CDialog(IDD_GR_SPN_TO_DRL) {}

BOOL CGRSpnToDrlDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_SPN_PATH, m_sSpnPath);
  return TRUE;
}

// Only clicks on the two buttons named below are handled here; OK and Cancel must reach the base
// class.
BOOL CGRSpnToDrlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_SPN_BROWSE: OnBrowseSpn(); return TRUE;
    case IDC_SPN_DATA_FORMAT: OnDataFormat(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CGRSpnToDrlDlg::OnBrowseSpn() {
  CFileDialog dlg(TRUE, nullptr, nullptr, kSaveFileFlags, kSpnFilter, this);
  if (dlg.DoModal() != IDOK) return;
  m_sSpnPath = dlg.GetPathName();
  SetDlgItemText(IDC_SPN_PATH, m_sSpnPath);
}

// Changes this dialog's member at once, but the command copies it back only after OK, so Cancel
// still drops the edit.
void CGRSpnToDrlDlg::OnDataFormat() {
  EditDrillFormat(m_FileFormat);
}

// Reads the path again because it may have been typed. An empty one skips the base call, so the
// dialog stays open.
void CGRSpnToDrlDlg::OnOK() {
  GetDlgItemText(IDC_SPN_PATH, m_sSpnPath);
  if (m_sSpnPath.IsEmpty()) return;
  CDialog::OnOK();
}
