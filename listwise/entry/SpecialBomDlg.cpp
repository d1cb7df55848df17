// The "Input custom BOM" dialog.
#include "entry/SpecialBomDlg.h"

#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/ListwiseResource.h"

namespace {

// Asks for the report, its layout and, for two of the layouts, a second report. Values move
// between controls and members through UpdateData, which calls DoDataExchange, so a handler reads
// the controls before it uses or changes a member. The index in the layout list is the number
// CreateBomReader switches on, so the two must keep the same order.
constexpr char kReportFilter[] = "Text Files(*.txt)|*.txt;*.bom|All files (*.*)|*.*||";
constexpr char kSecondReportFilter[] = "Text Files(*.txt)|*.txt|All files (*.*)|*.*||";

}  // namespace

const char* const CSpecialBomDlg::kLayoutNames[] = {
    "Pipe paged report",    "Item list report",      "Tab export list",      "Numbered item report",
    "Fixed column report",  "Wide column report",    "Quoted column report", "Boxed table report",
    "Section list",         "Location block report", "Part number table",    "Insertion block report",
    "Position text report", "Paired row list",       "Named column list",    "Item sequence table",
    "Page header report",
};

CSpecialBomDlg::CSpecialBomDlg() : CDialog(IDD_SPECIAL_BOM) {}

BOOL CSpecialBomDlg::OnInitDialog() {
  // The names go in before the base class runs, because its data exchange selects entry m_nFormat,
  // which must exist by then. UpdateSecondPath comes last, as it reads the selection back.
  auto* pFormats = static_cast<CComboBox*>(GetDlgItem(IDC_SPECIAL_BOM_FORMAT));
  for (const char* pszName : kLayoutNames) pFormats->AddString(pszName);
  CDialog::OnInitDialog();
  UpdateSecondPath();
  return TRUE;
}

void CSpecialBomDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_SPECIAL_BOM_FORMAT, m_nFormat);
  DDX_Text(pDX, IDC_SPECIAL_BOM_PATH, m_sPath);
  DDX_Text(pDX, IDC_SPECIAL_BOM_SECOND_PATH, m_sSecondPath);
}

BOOL CSpecialBomDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nCode = HIWORD(wParam);
  switch (LOWORD(wParam)) {
    case IDC_SPECIAL_BOM_BROWSE:
      if (nCode != BN_CLICKED) break;
      OnBrowse(m_sPath, kReportFilter);
      return TRUE;
    case IDC_SPECIAL_BOM_SECOND_BROWSE:
      if (nCode != BN_CLICKED) break;
      OnBrowse(m_sSecondPath, kSecondReportFilter);
      return TRUE;
    case IDC_SPECIAL_BOM_FORMAT:
      if (nCode != CBN_SELCHANGE) break;
      UpdateSecondPath();
      return TRUE;
    default: break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSpecialBomDlg::OnBrowse(CString& sPath, const char* pszFilter) {
  CFileDialog dlg(TRUE, nullptr, nullptr, kSaveFileFlags, pszFilter, this);
  if (dlg.DoModal() != IDOK) return;
  // Fetches what was typed in the other fields, which the write-back below would overwrite. It
  // must come before the assignment, since sPath is itself a member that this call refills.
  UpdateData(TRUE);
  sPath = dlg.GetPathName();
  UpdateData(FALSE);
}

void CSpecialBomDlg::UpdateSecondPath() {
  UpdateData(TRUE);
  // These two numbers are the cases in CreateBomReader that take a second path.
  const BOOL bSecond = m_nFormat == 3 || m_nFormat == 5;
  GetDlgItem(IDC_SPECIAL_BOM_SECOND_PATH)->EnableWindow(bSecond);
  GetDlgItem(IDC_SPECIAL_BOM_SECOND_BROWSE)->EnableWindow(bSecond);
}

void CSpecialBomDlg::OnOK() {
  UpdateData(TRUE);
  // Without the base call the dialog stays open until a path is given.
  if (m_sPath.IsEmpty()) return;
  CDialog::OnOK();
}
