// The add-layer dialog.
#include "layer/AddLayerDlg.h"

#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/DataExchange.h>
#include <ui/Edit.h>

#include "res/NetLayerResource.h"

// Asks for a new layer's name, content and kind and leaves the answers in public members. The
// caller sets m_pLayerList before the dialog opens, because OnInitDialog already fills the combo
// from it. Clicking a kind refills the combo, and clicking empty or copy switches it off or on.
// Combo entries carry their layer-list index as item data, which OnOK turns into m_nCopyLayer.
CAddLayerDlg::CAddLayerDlg(CWnd* pParent) : CStrakelDialog(IDD_ADD_LAYER, pParent) {}

void CAddLayerDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ADD_LAYER_COPY_COMBO, m_comboCopy);
  DDX_Text(pDX, IDC_ADD_LAYER_NAME, m_sName);
  DDX_Radio(pDX, IDC_ADD_LAYER_EMPTY, m_nContent);
  // The value is the checked button's place in its group, so the button order must match the layer
  // kinds FillCopyCombo compares it with.
  DDX_Radio(pDX, IDC_ADD_LAYER_GRAPHIC, m_nKind);
  DDX_CBIndex(pDX, IDC_ADD_LAYER_COPY_COMBO, m_nCopyIndex);
}

BOOL CAddLayerDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  EnableCopyCombo();
  FillCopyCombo();
  auto* pName = static_cast<CEdit*>(GetDlgItem(IDC_ADD_LAYER_NAME));
  pName->SetFocus();
  pName->SetSel(0, -1);
  // FALSE keeps the focus set here; TRUE would let the dialog move it.
  return FALSE;
}

// The layers of the chosen kind, in list order; a previous choice stays, or moves to the last
// entry when the list became shorter.
void CAddLayerDlg::FillCopyCombo() {
  // Fetches the clicked kind and the current choice before the list is emptied.
  UpdateData(TRUE);
  m_comboCopy.ResetContent();
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    if (pLayer->GetLayerKind() != m_nKind) continue;
    CString sName;
    m_comboCopy.SetItemData(m_comboCopy.AddString(*pLayer->GetName(&sName)), static_cast<DWORD_PTR>(i));
  }
  // With entry 2 chosen and one layer of the new kind, the choice becomes 0; with none it becomes
  // -1, which OnOK refuses for a copy.
  if (m_nCopyIndex >= m_comboCopy.GetCount()) m_nCopyIndex = m_comboCopy.GetCount() - 1;
  m_comboCopy.SetCurSel(m_nCopyIndex);
}

void CAddLayerDlg::EnableCopyCombo() {
  m_comboCopy.EnableWindow(IsDlgButtonChecked(IDC_ADD_LAYER_COPY) == BST_CHECKED);
}

BOOL CAddLayerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_ADD_LAYER_EMPTY || nId == IDC_ADD_LAYER_COPY)) {
    EnableCopyCombo();
    return TRUE;
  }
  const bool bKind = nId == IDC_ADD_LAYER_GRAPHIC || nId == IDC_ADD_LAYER_DRILL || nId == IDC_ADD_LAYER_MILL ||
                     nId == IDC_ADD_LAYER_PANEL || nId == IDC_ADD_LAYER_TEST;
  if (HIWORD(wParam) == BN_CLICKED && bKind) {
    FillCopyCombo();
    return TRUE;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CAddLayerDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_sName.TrimLeft();
  if (m_sName.IsEmpty()) return;
  if (m_nContent == 1 && m_nCopyIndex < 0) return;
  m_nCopyLayer = m_nCopyIndex >= 0 ? static_cast<int>(m_comboCopy.GetItemData(m_nCopyIndex)) : -1;
  EndDialog(IDOK);
}
