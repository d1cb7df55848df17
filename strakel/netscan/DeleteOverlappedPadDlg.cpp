// CDeleteOverlappedPadDlg: layer choice, tolerance and the contained-pad option.
#include "netscan/DeleteOverlappedPadDlg.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Fills a check list with the graphic layers of m_pLayerList and turns the ticked rows into
// m_arrSelected, which is indexed by layer number. The layer list must be set before the dialog
// opens, because OnInitDialog reads it once.
CDeleteOverlappedPadDlg::CDeleteOverlappedPadDlg(CWnd* pParent) : CDialog(IDD_DELETE_OVERLAPPED_PAD, pParent) {}

void CDeleteOverlappedPadDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OVERLAP_LAYERS, m_layers);
  DDX_Text(pDX, IDC_OVERLAP_TOLERANCE, m_fTolerance);
  DDX_Check(pDX, IDC_OVERLAP_CONTAINED, m_bIncludeContained);
}

BOOL CDeleteOverlappedPadDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_layers.SetCheckStyle(BS_AUTOCHECKBOX);
  const int nLayers = m_pLayerList != nullptr ? m_pLayerList->GetLayerCount() : 0;
  m_arrSelected.SetSize(nLayers);
  for (int i = 0; i < nLayers; ++i) {
    m_arrSelected[i] = 0;
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    CString sName;
    pLayer->GetName(&sName);
    // Other layer kinds get no row, so row and layer number drift apart: with graphic layers 0 and
    // 2, row 1 must carry 2.
    const int nItem = m_layers.AddString(sName);
    m_layers.SetItemData(nItem, static_cast<DWORD_PTR>(i));
  }
  return TRUE;
}

void CDeleteOverlappedPadDlg::OnOK() {
  bool bAny = false;
  for (int k = 0; k < m_layers.GetCount(); ++k) {
    if (m_layers.GetCheck(k) == 0) continue;
    const auto nLayer = static_cast<INT_PTR>(m_layers.GetItemData(k));
    if (nLayer < m_arrSelected.GetSize()) m_arrSelected[nLayer] = 1;
    bAny = true;
  }
  // With nothing ticked the dialog stays open, as the closing base call is not reached.
  if (!bAny) return;
  CDialog::OnOK();
}
