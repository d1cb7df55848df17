// The DXF output dialog.
#include "OutputDXFDlg.h"

#include <base/Path.h>
#include <base/Prompt.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "../res/DxfMillResource.h"
#include "../res/StrakelResource.h"

// Asks for the DXF file, the unit and the board layers to write, and hands them to the caller in
// public members. The layer list holds one row per layer in the board's order, so the rows checked
// at OK are stored as layer indices. The path can be typed or chosen through Browse, and
// m_bFromBrowse tells OnOK which way it came.
COutputDXFDlg::COutputDXFDlg(CWnd* pParent) : CStrakelDialog(IDD_OUTPUT_DXF, pParent) {}

void COutputDXFDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DXF_LAYERS, m_listLayers);
  DDX_Text(pDX, IDC_DXF_PATH, m_sPath);
  DDX_CBIndex(pDX, IDC_DXF_UNIT, m_nUnit);
}

BOOL COutputDXFDlg::OnInitDialog() {
  // The unit rows go in before the base call, whose data exchange selects row m_nUnit: 0 is inch
  // and 1 millimetre. The layer list has to wait until after it, as that same exchange attaches
  // m_listLayers to its control.
  auto* pUnits = static_cast<CComboBox*>(GetDlgItem(IDC_DXF_UNIT));
  pUnits->AddString(StrakelString(IDS_UNIT_INCH));
  pUnits->AddString(StrakelString(IDS_UNIT_MM));
  CStrakelDialog::OnInitDialog();
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    CString sName;
    m_listLayers.SetCheck(m_listLayers.AddString(*m_pLayerList->GetLayer(i)->GetName(&sName)), BST_UNCHECKED);
  }
  return TRUE;
}

BOOL COutputDXFDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DXF_BROWSE) {
    Browse();
    return TRUE;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void COutputDXFDlg::Browse() {
  constexpr DWORD kFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  CFileDialog dlg(FALSE, "dxf", nullptr, kFlags, "DXF Files(*.dxf)|*.dxf|All files (*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK) return;
  // Typed values are fetched first; otherwise the UpdateData(FALSE) that shows the new path would
  // put older member values back into the other controls.
  UpdateData(TRUE);
  m_sPath = dlg.GetPathName();
  UpdateData(FALSE);
  // The file dialog has already asked about overwriting the chosen file, so OnOK does not ask
  // again.
  m_bFromBrowse = 1;
}

void COutputDXFDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CArray<int, int> checked;
  for (int i = 0; i < m_listLayers.GetCount(); ++i)
    if (m_listLayers.GetCheck(i) != 0) checked.Add(i);
  // Without a path or a checked layer the dialog stays open. The checks are gathered in a local
  // array, and m_checked changes only when the dialog is about to close.
  if (m_sPath.IsEmpty() || checked.IsEmpty()) return;
  if (!m_bFromBrowse && PathFileExists(vx::NormalizePath(m_sPath)) &&
      AfxMessageBox(StrakelString(IDS_FILE_EXIST) + "--" + m_sPath, MB_YESNO) != IDYES)
    return;
  m_checked.Copy(checked);
  EndDialog(IDOK);
}
