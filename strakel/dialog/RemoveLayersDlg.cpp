// The remove-layers dialog.
#include "RemoveLayersDlg.h"

#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Shows a check box row for each layer and on OK copies the checks to the layers' own checked
// marks. Rows match layers by position alone, so the list box has to keep insertion order and the
// layer list must not change while the dialog is open. The caller sets m_pLayerList first; without
// it the list stays empty and OK does nothing.
CRemoveLayersDlg::CRemoveLayersDlg(CWnd* pParent) : CStrakelDialog(IDD_REMOVE_LAYERS, pParent) {}

void CRemoveLayersDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_REMOVE_LAYER_LIST, m_listLayers);
  DDX_Control(pDX, IDC_ALL_ON, m_btnAllOn);
  DDX_Control(pDX, IDC_ALL_OFF, m_btnAllOff);
}

BOOL CRemoveLayersDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  SetButtonImage(m_btnAllOn, IDB_ALL_ON, IDS_TIP_ALL_ON);
  SetButtonImage(m_btnAllOff, IDB_ALL_OFF, IDS_TIP_ALL_OFF);
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    CString sName;
    m_listLayers.SetCheck(m_listLayers.AddString(*m_pLayerList->GetLayer(i)->GetName(&sName)), BST_UNCHECKED);
  }
  return TRUE;
}

BOOL CRemoveLayersDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_ALL_ON) CheckAll(BST_CHECKED);
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_ALL_OFF) CheckAll(BST_UNCHECKED);
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CRemoveLayersDlg::CheckAll(int nCheck) {
  for (int i = 0; i < m_listLayers.GetCount(); ++i) m_listLayers.SetCheck(i, nCheck);
}

void CRemoveLayersDlg::OnOK() {
  if (m_pLayerList == nullptr) return;
  bool bAny = false;
  for (int i = 0; i < m_pLayerList->GetLayerCount(); ++i) {
    // A layer without a row counts as unchecked. The marks are written even when nothing is
    // checked, which also clears marks set earlier.
    const int nCheck = i < m_listLayers.GetCount() ? m_listLayers.GetCheck(i) : 0;
    m_pLayerList->GetLayer(i)->SetChecked(nCheck);
    bAny = bAny || nCheck != 0;
  }
  if (bAny) EndDialog(IDOK);
}
