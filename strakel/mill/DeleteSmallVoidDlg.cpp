// The "Delete small-void" dialog.
#include "mill/DeleteSmallVoidDlg.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Asks for a mill layer and an area limit. OnInitDialog lists the mill layers alone and stores
// each one's layer-list index as item data, since combo positions and layer indexes differ. OnOK
// turns the chosen position back into m_nLayer.
CDeleteSmallVoidDlg::CDeleteSmallVoidDlg() : CStrakelDialog(IDD_DELETE_SMALL_VOID) {}

void CDeleteSmallVoidDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SMALL_VOID_LAYER, m_comboLayers);
  DDX_Text(pDX, IDC_SMALL_VOID_AREA, m_dArea);
  if (pDX->m_bSaveAndValidate) m_nLayerIndex = m_comboLayers.GetCurSel();
}

BOOL CDeleteSmallVoidDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  const int nLayers = m_pLayerList != nullptr ? m_pLayerList->GetLayerCount() : 0;
  for (int i = 0; i < nLayers; ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_MILL) continue;
    CString sName;
    pLayer->GetName(&sName);
    const int nItem = m_comboLayers.AddString(sName);
    m_comboLayers.SetItemData(nItem, static_cast<DWORD_PTR>(i));
  }
  return TRUE;
}

void CDeleteSmallVoidDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Written as a negated range, the test refuses NaN as well. m_nLayerIndex is -1 with nothing
  // chosen and must be tested before the item data is read.
  if (!(m_dArea > 0 && m_dArea <= MAX_AREA) || m_nLayerIndex < 0) return;
  m_nLayer = static_cast<int>(m_comboLayers.GetItemData(m_nLayerIndex));
  EndDialog(IDOK);
}
