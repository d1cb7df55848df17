// The "Overlapped Component" dialog.
#include "flying/OverlappedComponentDlg.h"

#include <IOutputWnd.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <ui/DataExchange.h>

#include "res/FlyingResource.h"

// Lists the given parts in a check list, all unchecked at first, and returns the ticked ones in
// m_kept, which OnOK fills. Each row carries its part pointer as item data, so the choice is read
// from the rows themselves. The dialog does not delete the parts, which must outlive it.
COverlappedComponentDlg::COverlappedComponentDlg(std::vector<IPart*> parts, IOutputWnd* pOutput)
    : CDialog(IDD_OVERLAPPED_COMPONENT), m_parts(std::move(parts)), m_pOutput(pOutput) {}

BOOL COverlappedComponentDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SetCheckStyle(BS_AUTOCHECKBOX);
  for (IPart* pPart : m_parts) {
    CString sName;
    pPart->GetName(&sName);
    const int nIndex = m_list.AddString(sName);
    // The index returned by AddString is used because a sorted list may insert the row elsewhere
    // than at the end.
    m_list.SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pPart));
    m_list.SetCheck(nIndex, BST_UNCHECKED);
  }
  return TRUE;
}

void COverlappedComponentDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OVERLAP_LIST, m_list);
}

BOOL COverlappedComponentDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_OVERLAP_ALL_ON: CheckAll(BST_CHECKED); return TRUE;
    case IDC_OVERLAP_ALL_OFF: CheckAll(BST_UNCHECKED); return TRUE;
    case IDC_OVERLAP_OUTPUT: OutputList(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void COverlappedComponentDlg::CheckAll(int nCheck) {
  for (int i = 0; i < m_list.GetCount(); ++i) m_list.SetCheck(i, nCheck);
}

// Reports all the parts, ticked or not. The first pin's layer stands for the part, and a part
// without pins is reported with no layer.
void COverlappedComponentDlg::OutputList() {
  if (m_pOutput == nullptr) return;
  m_pOutput->OutputText(FlyingString(IDS_FLYING_CHECKING_OVERLAP), nullptr, nullptr);
  for (IPart* pPart : m_parts) {
    CString sName;
    pPart->GetName(&sName);
    ILayer* pLayer = pPart->GetPinCount() > 0 ? static_cast<ILayer*>(pPart->GetPinLayer(0)) : nullptr;
    m_pOutput->OutputText(" -- " + sName, pLayer, pPart);
  }
}

void COverlappedComponentDlg::OnOK() {
  // Cleared first so that a second OK does not add parts twice; the checks are read before the
  // base class closes the dialog.
  m_kept.clear();
  for (int i = 0; i < m_list.GetCount(); ++i)
    if (m_list.GetCheck(i) == BST_CHECKED) m_kept.push_back(reinterpret_cast<IPart*>(m_list.GetItemData(i)));
  CDialog::OnOK();
}
