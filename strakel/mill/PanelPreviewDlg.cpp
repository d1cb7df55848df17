// The "Panel preview" dialog.
#include "PanelPreviewDlg.h"

#include <boardkeep/ILayer.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <ui/DataExchange.h>

#include <set>
#include <string>

#include "res/StrakelResource.h"

// Offers one tick row per distinct layer name found in the live panels, ticked where LookupName
// already knows the name. Until OnOK the ticks live in the list box alone; the layer's own names
// are read once, in OnInitDialog. A null layer gives an empty list, and OK then just closes.
CPanelPreviewDlg::CPanelPreviewDlg(IPanelLayer* pLayer, CWnd* pParent)
    : CStrakelDialog(IDD_PANEL_PREVIEW, pParent), m_pLayer(pLayer) {}

void CPanelPreviewDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PANEL_LAYERS, m_listLayers);
  DDX_Control(pDX, IDC_ALL_ON, m_btnAllOn);
  DDX_Control(pDX, IDC_ALL_OFF, m_btnAllOff);
}

BOOL CPanelPreviewDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  SetButtonImage(m_btnAllOn, IDB_ALL_ON, IDS_TIP_ALL_ON);
  SetButtonImage(m_btnAllOff, IDB_ALL_OFF, IDS_TIP_ALL_OFF);
  std::set<std::string> seen;
  for (int p = 0; m_pLayer != nullptr && p < m_pLayer->GetPanelCount(); ++p) {
    IPanel* pPanel = m_pLayer->GetPanel(p);
    if (pPanel == nullptr || pPanel->IsDeleted()) continue;
    for (int i = 0; i < pPanel->GetLayerCount(); ++i) {
      ILayer* pPlaced = pPanel->GetLayer(i);
      CString sName;
      // GetName also fills sName, so this test must run before the row is added. A name placed by
      // several panels fails the insert the second time and gets no second row.
      if (pPlaced == nullptr || !seen.insert(pPlaced->GetName(&sName)->GetString()).second) continue;
      const int nRow = m_listLayers.AddString(sName);
      m_listLayers.SetCheck(nRow, m_pLayer->LookupName(sName) ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  return TRUE;
}

BOOL CPanelPreviewDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_ALL_ON) CheckAll(BST_CHECKED);
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_ALL_OFF) CheckAll(BST_UNCHECKED);
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CPanelPreviewDlg::CheckAll(int nCheck) {
  for (int i = 0; i < m_listLayers.GetCount(); ++i) m_listLayers.SetCheck(i, nCheck);
}

void CPanelPreviewDlg::OnOK() {
  if (m_pLayer != nullptr) {
    // Clearing first is what drops the unticked names. A name the layer held that no live panel
    // places has no row, so it goes as well.
    m_pLayer->RemoveAllNames();
    for (int i = 0; i < m_listLayers.GetCount(); ++i) {
      if (m_listLayers.GetCheck(i) == 0) continue;
      CString sName;
      m_listLayers.GetText(i, sName);
      m_pLayer->AddName(sName);
    }
  }
  EndDialog(IDOK);
}
