// The "Input Test File" dialog.
#include "testimport/InputTestDlg.h"

#include <base/Path.h>
#include <base/ResourceScope.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include <algorithm>

#include "res/FixturedeskResource.h"

namespace {

// Collects the paths of three lists, two ticks and a unit choice, and checks them for completeness
// before closing. The ticks drive which controls are enabled, read straight from the check boxes
// because the members change only during a data exchange. Choosing a nails file can fill the other
// two paths from the same folder. OnOK pulls the controls into the members, trims the paths and
// closes only if the ticked groups are complete.
bool IsEmptyText(CWnd* pDlg, int nId) {
  CString sText;
  pDlg->GetDlgItemText(nId, sText);
  sText.Trim();
  return sText.IsEmpty();
}

/// The path of a file beside sPath, when it exists; empty otherwise.
CString Beside(const CString& sPath, const char* pszName) {
  // Either slash may separate folders. For "C:\jobs\nails.asc" the last one is at 7, so Left(8)
  // keeps "C:\jobs\"; with no slash the result is -1, Left(0) is empty and the bare name is looked
  // up.
  const int nSlash = std::max(sPath.ReverseFind('/'), sPath.ReverseFind('\\'));
  const CString sFile = sPath.Left(nSlash + 1) + pszName;
  return PathFileExists(sFile) ? sFile : CString();
}

}  // namespace

CInputTestDlg::CInputTestDlg(CWnd* pParent) : CDialog(IDD_INPUT_TEST, pParent) {}

INT_PTR CInputTestDlg::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

BOOL CInputTestDlg::OnInitDialog() {
  // The base call must come first: its data exchange sets the check boxes that UpdateEnables
  // reads.
  CDialog::OnInitDialog();
  UpdateEnables();
  return TRUE;
}

void CInputTestDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_INPUT_NAILS_PATH, m_sNailsPath);
  DDX_Text(pDX, IDC_INPUT_PARTS_PATH, m_sPartsPath);
  DDX_Text(pDX, IDC_INPUT_PINS_PATH, m_sPinsPath);
  DDX_Check(pDX, IDC_INPUT_READ_NAILS, m_bReadNails);
  DDX_Check(pDX, IDC_INPUT_READ_PARTS, m_bReadParts);
  // The value is the index of the chosen button in the group that starts at the inch button, so 0
  // means inch.
  DDX_Radio(pDX, IDC_INPUT_INCH, m_nUnit);
}

BOOL CInputTestDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  switch (nId) {
    case IDC_INPUT_NAILS_BROWSE: Browse(IDC_INPUT_NAILS_PATH); return TRUE;
    case IDC_INPUT_PARTS_BROWSE: Browse(IDC_INPUT_PARTS_PATH); return TRUE;
    case IDC_INPUT_PINS_BROWSE: Browse(IDC_INPUT_PINS_PATH); return TRUE;
    default: break;
  }
  // The base handler runs first and its result is returned unchanged; the enabling then follows
  // the new state of the tick.
  const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
  if (nId == IDC_INPUT_READ_NAILS || nId == IDC_INPUT_READ_PARTS) UpdateEnables();
  return bHandled;
}

void CInputTestDlg::UpdateEnables() {
  const BOOL bNails = IsDlgButtonChecked(IDC_INPUT_READ_NAILS) != 0;
  const BOOL bParts = IsDlgButtonChecked(IDC_INPUT_READ_PARTS) != 0;
  GetDlgItem(IDC_INPUT_NAILS_PATH)->EnableWindow(bNails);
  GetDlgItem(IDC_INPUT_NAILS_BROWSE)->EnableWindow(bNails);
  // The pins controls follow the parts tick because OnOK demands both paths for that group.
  for (int nId : {IDC_INPUT_PARTS_PATH, IDC_INPUT_PARTS_BROWSE, IDC_INPUT_PINS_PATH, IDC_INPUT_PINS_BROWSE})
    GetDlgItem(nId)->EnableWindow(bParts);
}

void CInputTestDlg::Browse(int nPathId) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, FixturedeskString(IDS_TEST_FILE_FILTER), this);
  if (dlg.DoModal() != IDOK) return;
  const CString sPath = dlg.GetPathName();
  SetDlgItemText(nPathId, sPath);
  if (nPathId == IDC_INPUT_NAILS_PATH) FillCompanionPaths(sPath);
}

void CInputTestDlg::FillCompanionPaths(const CString& sNailsPath) {
  // One path already present blocks both fills, so a pair the user has begun is not mixed with
  // files of another folder.
  if (!IsEmptyText(this, IDC_INPUT_PARTS_PATH) || !IsEmptyText(this, IDC_INPUT_PINS_PATH)) return;
  SetDlgItemText(IDC_INPUT_PARTS_PATH, Beside(sNailsPath, "parts.asc"));
  SetDlgItemText(IDC_INPUT_PINS_PATH, Beside(sNailsPath, "pins.asc"));
}

void CInputTestDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Trimming before the checks makes a path of blanks count as empty, and the caller receives the
  // trimmed text.
  m_sNailsPath.Trim();
  m_sPartsPath.Trim();
  m_sPinsPath.Trim();
  if (m_bReadNails && m_sNailsPath.IsEmpty()) return;
  if (m_bReadParts && (m_sPartsPath.IsEmpty() || m_sPinsPath.IsEmpty())) return;
  EndDialog(IDOK);
}
