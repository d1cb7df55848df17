// The logic-layer edit dialog.
#include "LogicLayerEditDlg.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

namespace {
// The controls that compose mode uses; discompose mode uses only the layer combo box.
constexpr int kComposeControls[] = {IDC_LOGIC_COMPOSE_LIST,  IDC_LOGIC_CANDIDATES, IDC_LOGIC_TO_COMPOSE,
                                    IDC_LOGIC_TO_CANDIDATES, IDC_LOGIC_UP,         IDC_LOGIC_DOWN,
                                    IDC_LOGIC_NEW_NAME};
}  // namespace

// Fills two controls from the board's graphic layers, one for each mode, and on OK turns the
// user's choice into layer-list indices for the caller. Entries carry their layer index as item
// data, which travels with them as they move between the candidate and compose lists or change
// order. In compose mode the row order and the checks are the result, read from the list only on
// OK. The caller sets m_pLayerList before the dialog runs; without it the controls stay empty.
CLogicLayerEditDlg::CLogicLayerEditDlg(CWnd* pParent) : CStrakelDialog(IDD_LOGIC_LAYER_EDIT, pParent) {}

void CLogicLayerEditDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LOGIC_DOWN, m_btnDown);
  DDX_Control(pDX, IDC_LOGIC_UP, m_btnUp);
  DDX_Control(pDX, IDC_LOGIC_LAYER_COMBO, m_comboLayers);
  DDX_Control(pDX, IDC_LOGIC_COMPOSE_LIST, m_listCompose);
  DDX_Control(pDX, IDC_LOGIC_CANDIDATES, m_listCandidates);
  DDX_CBIndex(pDX, IDC_LOGIC_LAYER_COMBO, m_nDiscomposeSel);
  DDX_Radio(pDX, IDC_LOGIC_MODE_COMPOSE, m_nMode);
  DDX_Text(pDX, IDC_LOGIC_NEW_NAME, m_sNewName);
}

BOOL CLogicLayerEditDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  SetButtonImage(m_btnDown, IDB_DOWN, IDS_TIP_DOWN);
  SetButtonImage(m_btnUp, IDB_UP, IDS_TIP_UP);
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    ILayer* pLayer = m_pLayerList->GetLayer(i);
    // This test has to come before the cast below, since only a graphic layer is treated as an
    // IPhysicLayer. The item data keeps i because skipped layers make rows and indices differ: if
    // layer 1 of three is not graphic, layer 2 can be candidate row 1 and still yields index 2.
    if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    const int nLogic = static_cast<IPhysicLayer*>(pLayer)->GetLogicLayerCount();
    CString sName;
    pLayer->GetName(&sName);
    if (nLogic > 1) m_comboLayers.SetItemData(m_comboLayers.AddString(sName), static_cast<DWORD_PTR>(i));
    if (nLogic == 1) m_listCandidates.SetItemData(m_listCandidates.AddString(sName), static_cast<DWORD_PTR>(i));
  }
  CRect rc;
  m_listCandidates.GetWindowRect(&rc);
  m_listCandidates.SetHorizontalExtent(2 * rc.Width());
  m_listCompose.SetHorizontalExtent(2 * rc.Width());
  // The base class ran data exchange while the combo box was still empty, so the initial selection
  // is set here. It must precede EnableForMode, whose UpdateData reads the combo box back into
  // m_nDiscomposeSel.
  m_comboLayers.SetCurSel(m_nDiscomposeSel);
  EnableForMode();
  return TRUE;
}

BOOL CLogicLayerEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_LOGIC_MODE_COMPOSE:
      case IDC_LOGIC_MODE_DISCOMPOSE: EnableForMode(); break;
      case IDC_LOGIC_TO_COMPOSE: MoveRight(); break;
      case IDC_LOGIC_TO_CANDIDATES: MoveLeft(); break;
      case IDC_LOGIC_UP: Swap(-1); break;
      case IDC_LOGIC_DOWN: Swap(1); break;
      default: break;
    }
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CLogicLayerEditDlg::EnableForMode() {
  UpdateData(TRUE);
  const BOOL bCompose = m_nMode == MODE_COMPOSE;
  for (int nId : kComposeControls) GetDlgItem(nId)->EnableWindow(bCompose);
  m_comboLayers.EnableWindow(!bCompose);
}

// Called after a row is deleted, so nIndex now names the row that followed it. Deleting row 3 of
// rows 0 to 3 leaves three rows, and row 2 is selected.
void CLogicLayerEditDlg::KeepSelection(CListBox& list, int nIndex) {
  if (list.GetCount() == 0) return;
  list.SetCurSel(nIndex < list.GetCount() ? nIndex : list.GetCount() - 1);
}

void CLogicLayerEditDlg::MoveRight() {
  const int nSel = m_listCandidates.GetCurSel();
  if (nSel < 0) return;
  CString sName;
  m_listCandidates.GetText(nSel, sName);
  const int nItem = m_listCompose.AddString(sName);
  m_listCompose.SetItemData(nItem, m_listCandidates.GetItemData(nSel));
  // A layer enters the composition as positive. MoveLeft does not carry the check over, so moving
  // a layer out and back resets it.
  m_listCompose.SetCheck(nItem, BST_CHECKED);
  m_listCandidates.DeleteString(static_cast<UINT>(nSel));
  KeepSelection(m_listCandidates, nSel);
}

void CLogicLayerEditDlg::MoveLeft() {
  const int nSel = m_listCompose.GetCurSel();
  if (nSel < 0) return;
  CString sName;
  m_listCompose.GetText(nSel, sName);
  const int nItem = m_listCandidates.AddString(sName);
  m_listCandidates.SetItemData(nItem, m_listCompose.GetItemData(nSel));
  m_listCompose.DeleteString(static_cast<UINT>(nSel));
  KeepSelection(m_listCompose, nSel);
}

void CLogicLayerEditDlg::Swap(int nOffset) {
  const int nSel = m_listCompose.GetCurSel();
  const int nOther = nSel + nOffset;
  if (nSel < 0 || nOther < 0 || nOther >= m_listCompose.GetCount()) return;
  CString sName;
  m_listCompose.GetText(nSel, sName);
  const DWORD_PTR nData = m_listCompose.GetItemData(nSel);
  const int nCheck = m_listCompose.GetCheck(nSel);
  // Data and check are read before this because deleting the row discards them. nOther needs no
  // correction for the gap: moving row 1 down gives 2, and inserting there puts it after the row
  // that slid up to 1.
  m_listCompose.DeleteString(static_cast<UINT>(nSel));
  m_listCompose.InsertString(nOther, sName);
  m_listCompose.SetItemData(nOther, nData);
  m_listCompose.SetCheck(nOther, nCheck);
  m_listCompose.SetCurSel(nOther);
}

void CLogicLayerEditDlg::OnOK() {
  UpdateData(TRUE);
  if (m_nMode == MODE_DISCOMPOSE) {
    const int nSel = m_comboLayers.GetCurSel();
    if (nSel < 0) return;
    m_nDiscomposeLayer = static_cast<int>(m_comboLayers.GetItemData(nSel));
    EndDialog(IDOK);
    return;
  }
  // An empty name or an empty list keeps the dialog open and leaves the result arrays untouched.
  if (m_sNewName.IsEmpty() || m_listCompose.GetCount() == 0) return;
  m_arLayerIndex.RemoveAll();
  m_arPolarity.RemoveAll();
  for (int i = 0; i < m_listCompose.GetCount(); ++i) {
    m_arLayerIndex.Add(static_cast<int>(m_listCompose.GetItemData(i)));
    m_arPolarity.Add(m_listCompose.GetCheck(i) != 0 ? 1 : 0);
  }
  EndDialog(IDOK);
}
