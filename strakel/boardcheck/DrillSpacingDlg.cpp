// The "Drill spacing" dialog.
#include "boardcheck/DrillSpacingDlg.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

CDrillSpacingDlg::CDrillSpacingDlg() : CStrakelDialog(IDD_DRILL_SPACING) {}

void CDrillSpacingDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  // The exchange attaches the list box object to its control, and OnInitDialog relies on that when
  // it fills the list after its base call.
  DDX_Control(pDX, IDC_DRILL_SPACING_LAYERS, m_listDrlLayers);
  DDX_Check(pDX, IDC_DRILL_SPACING_OVERLAPPED, m_bAllowOverlapped);
  DDX_Text(pDX, IDC_DRILL_SPACING_VALUE, m_dSpacing);
}

BOOL CDrillSpacingDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  m_listDrlLayers.SetCheckStyle(BS_AUTOCHECKBOX);
  const int nLayers = m_pLayerList != nullptr ? m_pLayerList->GetLayerCount() : 0;
  for (int i = 0; i < nLayers; ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_DRILL) continue;
    CString sName;
    pLayer->GetName(&sName);
    const int nItem = m_listDrlLayers.AddString(sName);
    // List positions and layer indices differ because other kinds of layer are left out. With
    // drill layers at 0, 2 and 5, the item added for layer 2 carries 2, which OnOK hands on.
    m_listDrlLayers.SetItemData(nItem, static_cast<DWORD_PTR>(i));
  }
  ShowLength(m_pUnitInfo, IDC_DRILL_SPACING_VALUE, m_dSpacing);
  return TRUE;
}

void CDrillSpacingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // An earlier OK that was refused may have left entries here, and without clearing them layers
  // would be listed twice.
  m_arrDrlLayers.RemoveAll();
  for (int i = 0; i < m_listDrlLayers.GetCount(); ++i) {
    if (m_listDrlLayers.GetCheck(i) != 0) m_arrDrlLayers.Add(static_cast<int>(m_listDrlLayers.GetItemData(i)));
  }
  // Written as a negated comparison so that a NaN is refused too, which a test for 0 or less would
  // let through.
  if (m_arrDrlLayers.GetSize() == 0 || !(m_dSpacing > 0) || !FitsBoard(m_pUnitInfo, m_dSpacing)) return;
  EndDialog(IDOK);
}
