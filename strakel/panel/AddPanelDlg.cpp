// The "Add Panel" dialog.
#include "panel/AddPanelDlg.h"

#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include <algorithm>

#include "res/PanelResource.h"
#include "res/StrakelResource.h"

// Collects a path and a name from two edits and closes with IDOK only when both hold text. While
// the dialog is open, the edits hold the current values and m_sPath and m_sName catch up only in
// OnOK, so DeriveName reads the controls. Typing or browsing a path leads to DeriveName.
CAddPanelDlg::CAddPanelDlg(CWnd* pParent) : CStrakelDialog(IDD_ADD_PANEL, pParent) {}

CString CAddPanelDlg::NameOfPath(const CString& sPath) {
  // "C:\jobs\Top.PNL" gives "Top". A colon counts only without slashes, as in "C:Top.pnl"; with no
  // separator nCut stays -1 and Mid(0) takes everything.
  int nCut = std::max(sPath.ReverseFind('\\'), sPath.ReverseFind('/'));
  if (nCut < 0) nCut = sPath.ReverseFind(':');
  CString sName = sPath.Mid(nCut + 1);
  CString sEnd = sName.Right(4);
  sEnd.MakeLower();
  if (sEnd == ".pnl") sName = sName.Left(sName.GetLength() - 4);
  return sName;
}

void CAddPanelDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ADD_PANEL_PATH, m_sPath);
  DDX_Text(pDX, IDC_ADD_PANEL_NAME, m_sName);
}

BOOL CAddPanelDlg::OnInitDialog() {
  m_sName.Empty();
  CStrakelDialog::OnInitDialog();
  // Filling the edits in the base call can send EN_CHANGE and set the flag, so it is cleared
  // afterwards.
  m_bNameChanged = false;
  DeriveName();
  return TRUE;
}

void CAddPanelDlg::DeriveName() {
  if (m_bNameChanged) return;
  CString sPath;
  GetDlgItemText(IDC_ADD_PANEL_PATH, sPath);
  const CString sName = NameOfPath(sPath);
  CString sOld;
  GetDlgItemText(IDC_ADD_PANEL_NAME, sOld);
  if (sName != sOld) SetDlgItemText(IDC_ADD_PANEL_NAME, sName);
}

BOOL CAddPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nCode == BN_CLICKED && nId == IDC_ADD_PANEL_BROWSE) {
    Browse();
    return TRUE;
  }
  if (nCode == EN_CHANGE && nId == IDC_ADD_PANEL_PATH) {
    DeriveName();
    return TRUE;
  }
  if (nCode == EN_CHANGE && nId == IDC_ADD_PANEL_NAME) {
    m_bNameChanged = true;
    return TRUE;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CAddPanelDlg::Browse() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, StrakelString(IDS_PANEL_FILTER),
                  this);
  if (dlg.DoModal() != IDOK) return;
  SetDlgItemText(IDC_ADD_PANEL_PATH, dlg.GetPathName());
  DeriveName();
}

void CAddPanelDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_sPath.TrimRight();
  m_sName.TrimRight();
  if (m_sPath.IsEmpty() || m_sName.IsEmpty()) return;
  // Ends directly: another UpdateData would read the untrimmed texts back into the members.
  EndDialog(IDOK);
}
