// The dialogs of the wire report converters.
#include "hp/HPWireDlg.h"

#include <corekit/ICorekit.h>
#include <ui/FileDialog.h>

#include "res/WirebridgeResource.h"
#include "text/OutputFolder.h"

namespace {

constexpr char kWiresFilter[] = "Wires files (*.*)|*.*||";

}  // namespace

CHPWireToAT6Dlg::CHPWireToAT6Dlg() : CDialog(IDD_HP_WIRE_TO_AT6) {}

// Lets a derived dialog bring its own template. That template needs the same path and browse
// controls, as the code here addresses them by their IDs.
CHPWireToAT6Dlg::CHPWireToAT6Dlg(UINT nTemplate) : CDialog(nTemplate) {}

BOOL CHPWireToAT6Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // ShowFields is virtual, so a derived dialog fills its extra controls in this call too.
  ShowFields();
  return TRUE;
}

void CHPWireToAT6Dlg::ShowFields() {
  SetDlgItemText(IDC_HPW_WIRES_PATH, m_sWiresPath);
  SetDlgItemText(IDC_HPW_OUTPUT_PATH, m_sOutputDir);
}

void CHPWireToAT6Dlg::ReadControls() {
  GetDlgItemText(IDC_HPW_WIRES_PATH, m_sWiresPath);
  GetDlgItemText(IDC_HPW_OUTPUT_PATH, m_sOutputDir);
}

BOOL CHPWireToAT6Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_HPW_WIRES_BROWSE: OnBrowseWires(); return TRUE;
    case IDC_HPW_OUTPUT_BROWSE: OnBrowseOutputDir(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CHPWireToAT6Dlg::OnBrowseWires() {
  CFileDialog dlg(TRUE, nullptr, nullptr, kSaveFileFlags, kWiresFilter, this);
  if (dlg.DoModal() != IDOK) return;
  // Reads the controls first, because ShowFields below rewrites them and would discard typed text.
  // In a derived dialog this also keeps its own fields.
  ReadControls();
  m_sWiresPath = dlg.GetPathName();
  const int nSeparator = LastSeparator(m_sWiresPath);
  // The report's folder is a suggestion for an empty field and does not replace a folder already
  // entered.
  if (m_sOutputDir.IsEmpty() && nSeparator >= 0) m_sOutputDir = m_sWiresPath.Left(nSeparator);
  ShowFields();
}

void CHPWireToAT6Dlg::OnBrowseOutputDir() {
  ReadControls();
  CString sTitle;
  GetDlgItemText(IDC_HPW_OUTPUT_LABEL, sTitle);
  if (ICorekit::ShowBrowseDirectoryDlg(m_sOutputDir, sTitle)) ShowFields();
}

// Both paths are needed: an empty folder would write the files at the file system's root.
void CHPWireToAT6Dlg::OnOK() {
  ReadControls();
  // Trim changes its string, so the test works on copies: a text of blanks counts as empty, while
  // the members keep the paths as typed.
  CString sWires = m_sWiresPath;
  CString sFolder = m_sOutputDir;
  if (sWires.Trim().IsEmpty() || sFolder.Trim().IsEmpty()) return;
  CDialog::OnOK();
}

CHPWireToGroundDlg::CHPWireToGroundDlg() : CHPWireToAT6Dlg(IDD_HP_WIRE_TO_GROUND) {}

// Adds the unit to the base fields. The base call is needed, or the paths would not be shown.
void CHPWireToGroundDlg::ShowFields() {
  CHPWireToAT6Dlg::ShowFields();
  CheckDlgButton(IDC_HPW_INCH, m_nUnit == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_HPW_MM, m_nUnit != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// The counterpart of ShowFields: a field added to one must be added to the other, or browsing
// would reset it.
void CHPWireToGroundDlg::ReadControls() {
  CHPWireToAT6Dlg::ReadControls();
  m_nUnit = IsDlgButtonChecked(IDC_HPW_MM) == BST_CHECKED ? 1 : 0;
}
