// The "Change mill" dialog.
#include "ChangeMillDlg.h"

#include <IUnitInfo.h>
#include <boardkeep/IMillLayer.h>
#include <ui/DataExchange.h>

#include <cmath>
#include <cstdlib>

#include "res/MillResource.h"

namespace {

// Edits the tool, Z and trim tool of several mill polygons at once. OnInitDialog lists the values
// in use as comma-joined text, a click on a box switches its edit on or off, and OnOK parses just
// the ticked edits into m_nTool, m_fZ and m_nTrimTool. A result therefore counts only when its
// flag is set. The edits are exchanged as strings, since a list such as "1,3" in an unticked edit
// must not be refused as a number.
CString JoinNumbers(const CArray<int, int>& values) {
  CString s;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    CString one;
    one.Format("%d", values[i]);
    s += (i ? "," : "") + one;
  }
  return s;
}

}  // namespace

CChangeMillDlg::CChangeMillDlg(CWnd* pParent) : CStrakelDialog(IDD_CHANGE_MILL, pParent) {}

BOOL CChangeMillDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  // The lists are written after the base call, whose data exchange would put the still empty
  // strings into the edits.
  SetDlgItemText(IDC_CHANGE_TOOL, JoinNumbers(m_aTools));
  SetDlgItemText(IDC_CHANGE_TRIM, JoinNumbers(m_aTrimTools));
  CString sZ;
  for (INT_PTR i = 0; i < m_aZ.GetSize() && m_pUnitInfo; ++i)
    sZ += (i ? "," : "") + m_pUnitInfo->ValueToString(m_aZ[i], kCurrentUnit, kUnitDecimals, FALSE, FALSE);
  SetDlgItemText(IDC_CHANGE_Z, sZ);
  ApplyChecks();
  return TRUE;
}

void CChangeMillDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CHANGE_TOOL_ON, m_bTool);
  DDX_Check(pDX, IDC_CHANGE_Z_ON, m_bZ);
  DDX_Text(pDX, IDC_CHANGE_TOOL, m_sTool);
  DDX_Text(pDX, IDC_CHANGE_Z, m_sZ);
  DDX_Text(pDX, IDC_CHANGE_TRIM, m_sTrimTool);
  DDX_Check(pDX, IDC_CHANGE_TRIM_ON, m_bTrimTool);
}

BOOL CChangeMillDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const bool bBox = nId == IDC_CHANGE_TOOL_ON || nId == IDC_CHANGE_Z_ON || nId == IDC_CHANGE_TRIM_ON;
  // UpdateData brings the new box states into the flags that ApplyChecks reads, so it has to run
  // first.
  if (bBox && HIWORD(wParam) == BN_CLICKED && UpdateData(TRUE)) ApplyChecks();
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CChangeMillDlg::ApplyChecks() {
  GetDlgItem(IDC_CHANGE_TOOL)->EnableWindow(m_bTool);
  GetDlgItem(IDC_CHANGE_TRIM)->EnableWindow(m_bTrimTool);
  GetDlgItem(IDC_CHANGE_Z)->EnableWindow(m_bZ);
}

bool CChangeMillDlg::IsTableTool(int nTool) const {
  // Without a layer no tool number is accepted.
  return m_pLayer && m_pLayer->GetTool(nTool, nullptr);
}

void CChangeMillDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_bTool) {
    if (!AfxReadTypedInt(m_sTool, m_nTool, GetDlgItem(IDC_CHANGE_TOOL)) || m_nTool < 1 || !IsTableTool(m_nTool)) return;
  }
  if (m_bZ) {
    if (!AfxReadTypedReal(m_sZ, m_fZ, GetDlgItem(IDC_CHANGE_Z)) || m_fZ < 0 || !FitsBoard(m_pUnitInfo, m_fZ)) return;
  }
  if (m_bTrimTool) {
    if (!AfxReadTypedInt(m_sTrimTool, m_nTrimTool, GetDlgItem(IDC_CHANGE_TRIM)) ||
        (m_nTrimTool != -1 && !IsTableTool(m_nTrimTool)))
      return;
  }
  EndDialog(IDOK);
}
