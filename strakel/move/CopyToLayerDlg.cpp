// The Copy/Cut to layer dialog.
#include "CopyToLayerDlg.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/DataExchange.h>
#include <ui/ListCtrl.h>
#include <ui/WinDefs.h>

#include "res/StrakelResource.h"

// Offers the layers that a selection can be copied or cut to and returns the choice in public
// members. Layers already checked are left out of the list, so the caller must check the source
// layers before opening the dialog. The ticked rows come back as layer list indices, which are
// valid only while the order of that list stays the same.
CCopyToLayerDlg::CCopyToLayerDlg(ILayerList* pLayerList, UINT nLayerKind)
    : CStrakelDialog(IDD_COPY_TO_LAYER), m_pLayerList(pLayerList), m_nLayerKind(nLayerKind) {}

BOOL CCopyToLayerDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_COPY_LAYERS));
  pList->SetExtendedStyle(LVS_EX_CHECKBOXES);
  pList->InsertColumn(0, "", LVCFMT_LEFT, 300);
  for (int i = 0; i < m_pLayerList->GetLayerCount(); ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    const int nKind = pLayer->GetLayerKind();
    const bool bOffered =
        static_cast<UINT>(nKind) == m_nLayerKind || (m_nLayerKind == LAYER_KIND_GRAPHIC && nKind == LAYER_KIND_TEST);
    if (!bOffered || pLayer->IsChecked()) continue;
    CString sName;
    pLayer->GetName(&sName);
    const int nItem = pList->InsertItem(pList->GetItemCount(), sName);
    // Rows and layer indices differ once a layer is skipped: with layers 0 and 2 offered, row 1
    // carries 2.
    pList->SetItemData(nItem, static_cast<DWORD_PTR>(i));
  }
  EnableTarget();
  return TRUE;
}

void CCopyToLayerDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_COPY_EXISTING, m_nTarget);
  DDX_Text(pDX, IDC_COPY_NEW_NAME, m_sNewLayerName);
  DDX_Radio(pDX, IDC_COPY_ACTION, m_nAction);
}

BOOL CCopyToLayerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nId = LOWORD(wParam);
  // UpdateData has to run first, since EnableTarget reads m_nTarget and not the radio buttons.
  if ((nId == IDC_COPY_EXISTING || nId == IDC_COPY_NEW) && HIWORD(wParam) == BN_CLICKED && UpdateData(TRUE))
    EnableTarget();
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CCopyToLayerDlg::EnableTarget() {
  GetDlgItem(IDC_COPY_LAYERS)->EnableWindow(m_nTarget == 0);
  GetDlgItem(IDC_COPY_NEW_NAME)->EnableWindow(m_nTarget == 1);
}

void CCopyToLayerDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_sNewLayerName.Trim();
  m_arrLayerIndex.RemoveAll();
  auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_COPY_LAYERS));
  for (int i = 0; i < pList->GetItemCount(); ++i) {
    if (pList->GetCheck(i)) m_arrLayerIndex.Add(static_cast<int>(pList->GetItemData(i)));
  }
  // Returning without EndDialog keeps the dialog open until there is a name or a tick.
  if (m_nTarget == 1 ? m_sNewLayerName.IsEmpty() : m_arrLayerIndex.IsEmpty()) return;
  EndDialog(IDOK);
}
